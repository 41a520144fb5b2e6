#pragma once
// The name prompt: asks for the display name under which a sprite definition file is added.
// A confirmed name goes into `nom_gfx`; closing by the frame leaves `nom_gfx` as it was.

#include "core/session/etat_application.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

class Form5 : public QDialog {
    Q_OBJECT
public:
    Form5(etat_application& etat, QWidget* parent = nullptr);

private:
    void ok_click();

    etat_application& etat_;
    QLabel* label_ = nullptr;
    QLineEdit* texte_ = nullptr;
    QPushButton* ok_ = nullptr;
};
