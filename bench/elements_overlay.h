#pragma once
// The overlay of a benchmark province: its terrain and its eight elements (city, army, port,
// manufactory, four drawings) around a centre, as the map benchmarks place them.

#include "core/province/colonnes.h"
#include "core/province/document_provinces.h"

#include <QString>

inline void poser_elements_overlay(document_provinces& document, int id, int cx, int cy) {
    auto poser = [&](int colonne, int x, int y) {
        document.remplir(id, colonne, QString::number(x));
        document.remplir(id, colonne + 1, QString::number(y));
    };
    document.remplir(id, col::terrain, QString::number(id % 5));
    poser(col::ville_x, cx, cy);
    poser(col::armées_x, cx + 50, cy + 40);
    poser(col::port_x, cx - 60, cy + 50);
    poser(col::manuf_x, cx + 60, cy - 50);
    const int pas = col::dessin2_x - col::dessin1_x;
    for (int d = 0; d < 4; ++d) {
        poser(col::dessin1_x + pas * d, cx - 90 + 60 * d, cy - 80 + 40 * (d % 2));
        document.remplir(id, col::dessin1_variante + pas * d, QString::number((id + d) % 8));
    }
}
