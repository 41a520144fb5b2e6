/*
 * Declares a dialog that borrows the application state, which must outlive it.
 */
#pragma once
// The map files dialog.

#include "app/etat_application.h"

#include <QDialog>

class Form2 : public QDialog {
    Q_OBJECT
public:
    Form2(etat_application& etat, QWidget* parent = nullptr);

private:
    etat_application& etat_;
};
