/*
 * Constructs a bare dialog that borrows the application state by reference.
 */
#include "dialogs/Form2.h"

Form2::Form2(etat_application& etat, QWidget* parent) : QDialog(parent), etat_(etat) {
    setObjectName(QStringLiteral("Form2"));
}
