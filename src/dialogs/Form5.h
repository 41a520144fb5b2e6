/*
 * Declares a dialog whose state reference is borrowed and must outlive it.
 */
#pragma once
// The name prompt.

#include "app/etat_application.h"

#include <QDialog>

class Form5 : public QDialog {
    Q_OBJECT
public:
    Form5(etat_application& etat, QWidget* parent = nullptr);

private:
    etat_application& etat_;
};
