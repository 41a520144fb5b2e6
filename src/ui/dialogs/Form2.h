#pragma once
// The map files dialog: the paths of map 1, map 2 and the id map, and the game map point of
// the bitmaps' top-left pixel. Its result travels through `retour_dialogue`: 0 confirmed,
// 1 cancelled (2 only while "OK" is closing it). Cancel (its button, Escape or the frame)
// leaves everything as it was.

#include "core/session/etat_application.h"

#include <QDialog>

class QLineEdit;

class Form2 : public QDialog {
    Q_OBJECT
public:
    Form2(etat_application& etat, QWidget* parent = nullptr);

    // Closing in any way settles `retour_dialogue`: confirmed only after "OK".
    void done(int resultat) override;

private:
    void command2_click(int index);
    void command1_click();

    etat_application& etat_;
    // What the chooser changes, as it stood when the dialog opened.
    QString bmp_avant_, cle_avant_;
    QLineEdit* text1_[3] = {};
    QLineEdit* text3_ = nullptr;
    QLineEdit* text4_ = nullptr;
};
