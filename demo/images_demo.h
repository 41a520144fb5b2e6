#pragma once
// The pictures of the demo game folder: the three maps, the sprites with their definition
// files, and the terrain drawings.

#include "monde.h"
#include "provinces_demo.h"

#include <QImage>
#include <QString>
#include <vector>

namespace demo {

struct cartes_demo {
    QImage id, terrain, politique;
};
cartes_demo dessiner_cartes(const monde_demo& monde, const descriptions_demo& d);

// One sprite of the game: its definition file in "gfx", its bitmap (frames side by side) in
// "gfx/bmp", and the kind and name under which the editor's settings list it.
struct sprite_demo {
    QString genre; // "ville", "armées", "port", "manuf"
    QString nom;
    QString fichier_spr, fichier_bmp;
    int origine_x = 0, origine_y = 0, frames = 1;
    QImage image;
};
std::vector<sprite_demo> dessiner_sprites();
// The text of a sprite's definition file, in the game's syntax.
QByteArray texte_spr(const sprite_demo& s);

// One terrain drawing: "plains3.bmp" and the like, two frames side by side.
struct dessin_terrain {
    QString fichier;
    QImage image;
};
std::vector<dessin_terrain> dessiner_terrains();

} // namespace demo
