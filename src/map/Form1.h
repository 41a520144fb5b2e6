#pragma once
// The map window: an MDI child that shows map 1, map 2 or the id map.

#include "app/etat_application.h"

#include <QMdiSubWindow>

class MDIForm1;

class Form1 : public QMdiSubWindow {
    Q_OBJECT
public:
    Form1(etat_application& etat, MDIForm1& principale, QWidget* parent = nullptr);

private:
    etat_application& etat_;
    MDIForm1& principale_;
};
