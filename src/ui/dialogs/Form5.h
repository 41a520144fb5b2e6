#pragma once
// The name prompt: asks for the display name under which a sprite definition file is added.
// `exec()` is Accepted once a name is confirmed, which `nom()` then gives; closing by the frame
// confirms no name.

#include "core/session/etat_application.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

class Form5 : public QDialog {
    Q_OBJECT
public:
    Form5(etat_application& etat, QWidget* parent = nullptr);

    // The name confirmed, taken as typed (blanks included); empty while none is.
    const QString& nom() const { return nom_; }

private:
    void ok_click();

    etat_application& etat_;
    QLabel* label_ = nullptr;
    QLineEdit* texte_ = nullptr;
    QPushButton* ok_ = nullptr;
    QString nom_;
};
