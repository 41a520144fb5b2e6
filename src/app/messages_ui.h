#pragma once
// The one helper through which every message box of the program is shown.

#include <QMessageBox>
#include <QString>

class QWidget;

// A warning: exclamation icon, OK, title "Tavelmoor".
void avertir(QWidget* parent, const QString& texte);
// A question: question icon, Yes and No, `defaut` as the default button. True for Yes.
bool demander(QWidget* parent, const QString& texte, QMessageBox::StandardButton defaut);
