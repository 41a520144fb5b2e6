#include "map/Form1.h"

#include "app/MDIForm1.h"

Form1::Form1(etat_application& etat, MDIForm1& principale, QWidget* parent)
    : QMdiSubWindow(parent), etat_(etat), principale_(principale) {
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("Form1"));
}
