#pragma once
// The full overlay of the world map's benchmarks: sprite sets of every kind and the terrain
// drawings, at the sizes of the game's own, and the eight elements of every province around
// the middle of its cell of carte_monde.h.

#include "carte_monde.h"
#include "core/session/etat_application.h"
#include "elements_overlay.h"

namespace {

// In the folder `racine`, for `etat_monde`.
void preparer_overlay_monde(const QString& racine, etat_application& etat_monde) {
    preparer_graphismes(racine, etat_monde);
    etat_monde.gfx.dessins_ok = 1;
    constexpr int colonnes = 58;
    const double cl = double(largeur) / colonnes, ch = double(hauteur) / 35;
    for (int id = 1; id <= id_max; ++id) {
        const int r = (id - 1) / colonnes, c = (id - 1) % colonnes;
        const int cx = int(c * cl + cl / 2), cy = int(r * ch + ch / 2);
        poser_elements_overlay(etat_monde.document, id, cx, cy);
    }
}

} // namespace
