/*
 * Constructs a bare dialog, with the application state held by reference.
 */
#include "dialogs/frmAbout.h"

frmAbout::frmAbout(etat_application& etat, QWidget* parent) : QDialog(parent), etat_(etat) {
    setObjectName(QStringLiteral("frmAbout"));
}
