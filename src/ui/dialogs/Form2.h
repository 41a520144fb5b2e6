#pragma once
// The map files dialog: the paths of map 1, map 2 and the id map, and the game map point of
// the bitmaps' top-left pixel. `exec()` is Accepted once "OK" took them, and `cartes()` then
// gives the set to open. Cancel (its button, Escape or the frame) leaves everything as it was.

#include "core/lang/catalogue_langue.h"
#include "core/map/cartes_ouvertes.h"
#include "core/settings/reglages_programme.h"

#include <QDialog>

class QLineEdit;
class registre_gfx;
struct choix_retenus;

// What the dialog reads and changes: the texts, the bitmap chooser's setting and registry, the
// last confirmed set it starts from, and the maps open (map 2 kept when none is typed).
struct acces_form2 {
    const catalogue_langue& langue;
    reglages_programme& reglages;
    registre_gfx& gfx;
    const choix_retenus& retenus;
    const cartes_ouvertes& cartes;
};

class Form2 : public QDialog {
    Q_OBJECT
public:
    explicit Form2(const acces_form2& acces, QWidget* parent = nullptr);

    // The set confirmed: the maps typed, the open map 2 kept when none is typed.
    const jeu_cartes& cartes() const { return cartes_; }

    // Closing otherwise than by "OK" puts back the bitmap folder that the chooser moved.
    void done(int resultat) override;

private:
    void command2_click(int index);
    void command1_click();

    const acces_form2 acces_;
    // What the chooser changes, as it stood when the dialog opened.
    QString bmp_avant_;
    jeu_cartes cartes_;
    QLineEdit* text1_[3] = {};
    QLineEdit* text3_ = nullptr;
    QLineEdit* text4_ = nullptr;
};
