#pragma once
// The about box: the program's icon, title and version.

#include "core/lang/catalogue_langue.h"

#include <QDialog>

class frmAbout : public QDialog {
    Q_OBJECT
public:
    frmAbout(const catalogue_langue& langue, QWidget* parent = nullptr);

private:
    const catalogue_langue& langue_;
};
