#pragma once
// The about box: the program's icon, title and version.

#include "core/session/etat_application.h"

#include <QDialog>

class frmAbout : public QDialog {
    Q_OBJECT
public:
    frmAbout(etat_application& etat, QWidget* parent = nullptr);

private:
    etat_application& etat_;
};
