#pragma once
// The file and folder chooser.

#include "app/etat_application.h"

#include <QDialog>

class Form4 : public QDialog {
    Q_OBJECT
public:
    Form4(etat_application& etat, QWidget* parent = nullptr);

private:
    etat_application& etat_;
};
