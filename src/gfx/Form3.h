/*
 * Declares a dialog that holds the application state by reference, never by copy.
 */
#pragma once
// The graphics location dialog.

#include "app/etat_application.h"

#include <QDialog>

class Form3 : public QDialog {
    Q_OBJECT
public:
    Form3(etat_application& etat, QWidget* parent = nullptr);

private:
    etat_application& etat_;
};
