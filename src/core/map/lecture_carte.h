#pragma once
// Reading the map bitmaps: loading them, the colour under a point of the id map, the province
// it encodes, and the grid of selection marks that a repaint of the shown map draws.

#include "core/lang/catalogue_langue.h"
#include "core/map/lire_bmp.h"
#include "core/province/table_provinces.h"

#include <QImage>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <array>
#include <atomic>
#include <vector>

// Loads a bitmap in any format that QImage reads, in the opaque 32-bit format of the map
// window. On failure `image` is null and the failure says why (see `raison_bitmap`).
echec_bitmap charger_bitmap(const QString& chemin, QImage& image);
// The reason of a failure as the user reads it, in the language file's words.
QString raison_bitmap(const catalogue_langue& langue, const echec_bitmap& echec);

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
    echec_bitmap echec;
};

// An opening of the maps in two steps: every file examined (header, size on disk, memory
// needed), then decoded. Between the two the caller may let go of the maps it shows, so that
// one set of bitmaps is in memory at a time.
struct ouverture_cartes {
    std::array<QString, 3> chemins;         // map 1, map 2 (may be empty), the id map
    std::vector<bitmap_examine> fichiers;   // each file once
    std::array<int, 3> fichier{-1, -1, -1}; // the examined file of each map, -1 for none
};
// Examines the files of the three maps; the failures are those of every file named.
std::vector<echec_carte> examiner_cartes(const QString& carte1, const QString& carte2,
                                         const QString& fichier_id, ouverture_cartes& ouverture);
// Map 1 and the id map were found readable: the maps can be decoded.
bool cartes_ouvrables(const std::vector<echec_carte>& echecs);
// Decodes the examined files, the three at once and each among several threads; `avance`
// counts the bytes done out of `octets_a_decoder(ouverture)`. A failed map 2 is left null;
// a failed map 1 or id map leaves all three null.
std::vector<echec_carte> decoder_cartes(const ouverture_cartes& ouverture, bitmaps_carte& bitmaps,
                                        std::atomic<qint64>* avance = nullptr, int fils = 0);
qint64 octets_a_decoder(const ouverture_cartes& ouverture);
// Both steps at once.
std::vector<echec_carte> charger_cartes(const QString& carte1, const QString& carte2,
                                        const QString& fichier_id, bitmaps_carte& bitmaps);

// The one warning of an opening: every map that failed with its reason, and map 1 or map 2
// when its size is not the id map's (positions taken on it would not match). Empty when there
// is nothing to tell.
QString texte_ouverture_cartes(const catalogue_langue& langue, const ouverture_cartes& ouverture,
                               const std::vector<echec_carte>& echecs);
