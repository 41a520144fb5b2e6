#pragma once
// The one helper through which every message box of the program is shown.

#include <QMessageBox>
#include <QString>

class QWidget;
struct etat_application;

// A warning: exclamation icon, OK, title "Tavelmoor".
void avertir(QWidget* parent, const QString& texte);
// A question: question icon, Yes and No, `defaut` as the default button. True for Yes. The
// two buttons take their captions from the language file ("question.Yes", "question.No").
bool demander(QWidget* parent, const etat_application& etat, const QString& texte,
              QMessageBox::StandardButton defaut);
// A question with a way back: Yes (the default), No and Cancel, Escape answering Cancel. The
// Cancel button takes its caption from the program's own record `bouton_annuler`. Returns the
// button chosen.
QMessageBox::StandardButton demander_ou_annuler(QWidget* parent, const etat_application& etat,
                                                const QString& texte);
