/*
 * Constructs a bare dialog; the application state stays owned by the caller.
 */
#include "gfx/Form3.h"

Form3::Form3(etat_application& etat, QWidget* parent) : QDialog(parent), etat_(etat) {
    setObjectName(QStringLiteral("Form3"));
}
