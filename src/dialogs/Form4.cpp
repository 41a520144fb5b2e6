/*
 * Constructs a bare dialog that keeps only a reference to the state.
 */
#include "dialogs/Form4.h"

Form4::Form4(etat_application& etat, QWidget* parent) : QDialog(parent), etat_(etat) {
    setObjectName(QStringLiteral("Form4"));
}
