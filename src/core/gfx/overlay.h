#pragma once
// The sprite overlay as a plan: from the province table, the hidden flags, the sets chosen in
// the Graphisme menu and the map area, the ordered list of bitmap copies that a repaint makes
// in a position-entry mode. The map window only carries the list out.

#include "core/gfx/genre_gfx.h"
#include "core/map/cache_bitmaps.h"
#include "core/map/cartes_ouvertes.h"

#include <QImage>
#include <QPainter>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>
#include <array>
#include <functional>
#include <optional>
#include <vector>

class index_overlay;
class registre_gfx;
class table_provinces;

// What the plan reads besides the windows' choices: the province table, the sprite registry,
// the terrain drawings' folder (GFX2) and the offset subtracted from the stored positions.
struct donnees_overlay {
    const table_provinces& provinces;
    const registre_gfx& gfx;
    const QString& dossier_dessins;
    double coord_x = 0;
    double coord_y = 0;
};
// The plan's data for the maps open with the offset of `cartes`.
donnees_overlay donnees_overlay_de(const table_provinces& provinces, const registre_gfx& gfx,
                                   const QString& dossier_dessins, const jeu_cartes& cartes);

// The eight elements of a province, in drawing order (terrain drawings 1 to 4, port,
// manufactory, city, army), and the columns of their positions.
inline constexpr int nb_elements_province = 8;
struct colonnes_position {
    int x, y;
};
colonnes_position colonnes_element(int element);

// What the windows tell the plan besides the shared state.
struct choix_overlay {
    // Per sprite kind (indexed by genre_gfx), the slot of the first checked Graphisme item of
    // that kind, or -1 when none is checked.
    std::array<int, nb_genres_gfx> slot{-1, -1, -1, -1};
    // The map area: the size of the id map. Every position test is made against it.
    QSize zone;
    // The province id (0..4095) under a pixel of the maps.
    std::function<int(double x, double y)> province_sous;
    // Only the copies that meet this rectangle are listed; a null rectangle lists them all.
    QRect expose;
    // With an index, only the elements whose position lies within `marge` pixels of `expose`
    // are looked at: `marge` must reach as far from a position as any copy does.
    const index_overlay* index = nullptr;
    int marge = 0;
};

// One copy: `source` of the element's bitmap (from its top-left corner) onto the map at
// `cible`, pixel for pixel.
struct element_overlay {
    QString genre;    // "dessin1".."dessin4", "port", "manuf", "ville", "armées"
    int province = 0; // the row whose position is drawn
    QString chemin;   // the bitmap's path as the set or the drawings folder names it
    QImage image;
    QRect source;
    QPoint cible;
    QRect rectangle() const { return QRect(cible, source.size()); }
};

struct plan_overlay {
    std::vector<element_overlay> elements;
    // The bitmap of the last element handled (the map window's staging picture).
    QImage derniere_bitmap;
    // How far from its position the farthest copy of the plan reaches, in pixels.
    int portee = 0;
};

// `ajout_graphique`: the copy that draws one element of kind `genre` at the map pixel (x, y),
// or nothing when the element is left out. `derniere_bitmap` receives the element's bitmap
// whenever one was loaded for it.
std::optional<element_overlay> ajout_graphique(const donnees_overlay& donnees,
                                               const choix_overlay& choix, cache_bitmaps& cache,
                                               double x, double y, QStringView genre,
                                               QImage* derniere_bitmap = nullptr);

// `ajout_graph`: the whole overlay, provinces 0..2018 in order, each province's elements in
// their drawing order (terrain drawings first, the army last).
plan_overlay plan_ajout_graph(const donnees_overlay& donnees, const choix_overlay& choix,
                              cache_bitmaps& cache);

// Carries the plan out in order: each copy replaces the map's pixels under it (no blending).
void dessiner_plan(QPainter& p, const plan_overlay& plan);

// The name of a terrain drawing's file for terrain t (0..5) and a variant text, for example
// "mountain5.bmp"; empty for any other terrain.
QString nom_dessin_terrain(int terrain, QStringView variante);
