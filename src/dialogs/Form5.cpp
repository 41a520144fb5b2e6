/*
 * Constructs a bare dialog around a borrowed reference to the state.
 */
#include "dialogs/Form5.h"

Form5::Form5(etat_application& etat, QWidget* parent) : QDialog(parent), etat_(etat) {
    setObjectName(QStringLiteral("Form5"));
}
