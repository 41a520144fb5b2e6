#pragma once
// The map at a zoom: the zoom steps, which map pixel each screen pixel shows, and the drawing
// of a part of the map, of the selection marks and of the overlay's copies onto a screen image.
//
// Screen pixel s (counted from the map's top-left corner on the screen) shows map pixel
// floor((s + 1/2) / z): the map pixel under the screen pixel's centre. Picking and drawing use
// this one rule, so the pixel a click reads is the pixel the user sees under the pointer.

#include "core/province/table_provinces.h"

#include <QImage>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>
#include <atomic>
#include <vector>

// A zoom as a fraction: num / den screen pixels per map pixel.
struct facteur_zoom {
    int num = 1;
    int den = 1;
    double valeur() const { return double(num) / den; }
    bool unite() const { return num == den; }
    friend bool operator==(facteur_zoom, facteur_zoom) = default;
};

// From 1/16 to 8, each step 4/3 or 3/2 times the one before (about the square root of two).
inline constexpr int nb_zooms = 15;
inline constexpr int zoom_100 = 8;
facteur_zoom zoom_numero(int index); // index clamped to 0..nb_zooms - 1
// The zoom as the status bar shows it, for example "150 %" or "6.25 %".
QString texte_zoom(int index);
// The largest zoom at which a map of `carte` pixels fits inside `fenetre` (the smallest zoom
// when none does).
int zoom_ajuste(QSize carte, QSize fenetre);

// One axis of the transform. Negative screen positions (left of the map) give negative pixels.
qint64 carte_depuis_ecran(qint64 s, facteur_zoom z);
// The first screen pixel that shows map pixel m or a later one: the left edge of pixel m.
qint64 ecran_depuis_carte(qint64 m, facteur_zoom z);
QPoint carte_depuis_ecran(QPoint s, facteur_zoom z);
QSize taille_ecran(QSize carte, facteur_zoom z);
// The screen pixels that show the map pixels of `carte`, and the map pixels shown by `ecran`.
QRect rect_ecran(const QRect& carte, facteur_zoom z);
QRect rect_carte(const QRect& ecran, facteur_zoom z);

// Copies the pixels `source` of `image`, whose top-left pixel lies on map pixel `coin`, onto
// `cible`, an image of the screen whose top-left pixel is screen pixel `origine`: every screen
// pixel takes the one map pixel it shows (nearest neighbour), pixels replaced as they are.
void copier_au_zoom(QImage& cible, QPoint origine, const QImage& image, const QRect& source,
                    QPoint coin, facteur_zoom z);

// Reduced copies of a map bitmap for the zooms below 1/2: a quarter, an eighth and a sixteenth
// of its size, each pixel the mean of the pixels it stands for. Empty when `arret` is raised.
struct reductions_carte {
    std::vector<QImage> images; // divisors 4, 8, 16, in that order
};
reductions_carte reduire_carte(const QImage& carte, const std::atomic<bool>* arret = nullptr);

// Draws the part of `carte` that `cible` covers (its top-left pixel at screen pixel `origine`)
// at zoom z: nearest neighbour from 1 up, smooth below, from the best reduced copy when there
// is one.
void peindre_carte(QImage& cible, QPoint origine, const QImage& carte,
                   const reductions_carte* reductions, facteur_zoom z);

// The screen diameter of a selection mark at zoom z: the mark scaled, never under 2 pixels.
double diametre_marque_ecran(facteur_zoom z);
// Draws black selection marks centred on the map pixels `points` onto `cible` (top-left at
// screen pixel `origine`).
void peindre_marques(QImage& cible, QPoint origine, const std::vector<QPoint>& points,
                     facteur_zoom z);
// The marks of the selection that reach `cible`: the points that points_marques gives for the
// map pixels shown, each drawn as peindre_marques draws it, read straight from the id map's
// rows so that a view of the whole world with every province selected stays quick.
void peindre_marques_selection(QImage& cible, QPoint origine, const QImage& carte_id, QSize zone,
                               const drapeaux_selection& choisies, facteur_zoom z);
