#pragma once
// The name prompt: asks for the display name under which a sprite definition file is added.
// `exec()` is Accepted once a name is confirmed, which `nom()` then gives; closing by the frame
// confirms no name.

#include "core/lang/catalogue_langue.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

class Form5 : public QDialog {
    Q_OBJECT
public:
    Form5(const catalogue_langue& langue, QWidget* parent = nullptr);

    // The name confirmed, taken as typed (blanks included); empty while none is.
    const QString& nom() const { return nom_; }

private:
    void ok_click();

    const catalogue_langue& langue_;
    QLabel* label_ = nullptr;
    QLineEdit* texte_ = nullptr;
    QPushButton* ok_ = nullptr;
    QString nom_;
};
