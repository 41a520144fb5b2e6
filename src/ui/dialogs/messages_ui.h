#pragma once
// The one helper through which every message box of the program is shown.

#include <QList>
#include <QMessageBox>
#include <QString>

class QWidget;
struct catalogue_langue;

// A warning: exclamation icon, OK, title "Tavelmoor". A long text (a list of problems) shows
// its first lines and puts the rest in the box's details, so that the box stays within the
// screen; the details button takes its captions from the language file when `langue` is given,
// else the carried French ones.
void avertir(QWidget* parent, const QString& texte);
void avertir(QWidget* parent, const catalogue_langue& langue, const QString& texte);
// A question: question icon, Yes and No, `defaut` as the default button. True for Yes. The
// two buttons take their captions from the language file ("question.Yes", "question.No").
bool demander(QWidget* parent, const catalogue_langue& langue, const QString& texte,
              QMessageBox::StandardButton defaut);
// A question with a way back: Yes (the default), No and Cancel, Escape answering Cancel. The
// Cancel button takes its caption from the program's own record `bouton_annuler`. Returns the
// button chosen.
QMessageBox::StandardButton demander_ou_annuler(QWidget* parent, const catalogue_langue& langue,
                                                const QString& texte);
// A question whose buttons say what they do: each button is a standard one (so that the
// answer is known whatever its words) given with its caption; Cancel, when offered, keeps its
// own caption and answers Escape. Returns the button chosen (Cancel when the box was closed).
struct bouton_question {
    QMessageBox::StandardButton bouton;
    QString legende; // empty: the button's usual caption
};
QMessageBox::StandardButton demander_choix(QWidget* parent, const catalogue_langue& langue,
                                           const QString& texte,
                                           const QList<bouton_question>& boutons,
                                           QMessageBox::StandardButton defaut);
