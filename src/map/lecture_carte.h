#pragma once
// Reading the map bitmaps: loading them, the colour under a point of the id map, the province
// it encodes, and the grid of selection marks that a repaint of the shown map draws.

#include "common/fichiers.h"
#include "province/table_provinces.h"

#include <QImage>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <vector>

// Loads a bitmap in any format that QImage reads, at its own size and pixel format. Maps of a
// whole world are far larger than Qt's default decoding limit, so the limit is raised for this
// read only. On failure `image` is null and the reason names what went wrong.
resultat_fichier charger_bitmap(const QString& chemin, QImage& image);

// `lire_couleur`: the colour of the id map's pixel under (x, y) as R * 65536 + G * 256 + B, or
// -1 for a point outside the bitmap (the pixel that holds the point is read).
qint32 lire_couleur(const QImage& carte_id, double x, double y);
// The province id 0..4095 under (x, y): couleur_en_id(lire_couleur(x, y)).
int province_sous(const QImage& carte_id, double x, double y);

// The marks grid: one sample every 20 pixels from (0, 0), each drawn as a point 10 pixels across.
inline constexpr int pas_marques = 20;
inline constexpr int diametre_marque = 10;

// The grid points of `zone` (Picture1's area) whose province is selected and whose mark can
// reach `expose`, row by row, left to right. Ids that are not rows of the province table are
// never marked. A colour is decoded only when it differs from the previous sample's along a row.
std::vector<QPoint> points_marques(const QImage& carte_id, QSize zone, const QRect& expose,
                                   const drapeaux_selection& choisies);

// The three bitmaps of the map window. A file named twice is decoded once and shared.
struct bitmaps_carte {
    QImage carte1, carte2, id;
};
// A bitmap that could not be read: 1 map 1, 2 map 2, 3 the id map.
struct echec_carte {
    int carte;
    QString chemin;
    QString raison;
};
// Reads map 1 and the id map, then map 2 when it is named. Map 1 and the id map are needed:
// the first of them that fails ends the reading. A failed map 2 is reported and left null.
std::vector<echec_carte> charger_cartes(const QString& carte1, const QString& carte2,
                                        const QString& fichier_id, bitmaps_carte& bitmaps);
