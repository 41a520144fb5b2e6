#pragma once
// The map's modes and the position entry: what a released click writes into the province table
// in each mode. Pure rules, so that every case is checked without a window.

#include "core/map/outil_carte.h"
#include "core/province/document_provinces.h"
#include "core/province/nombres_colonnes.h"

#include <QString>
#include <QStringView>
#include <vector>

// Mouse buttons and modifier keys as the map's handlers number them.
inline constexpr int bouton_gauche = 1, bouton_droit = 2, bouton_milieu = 4;
inline constexpr int touche_maj = 1, touche_ctrl = 2, touche_alt = 4;

// One item of the Mode menu.
struct mode_carte {
    mode_outil mode;
    QStringView item; // objectName of the menu item
    int texte_barre;  // index into `bar` shown in Bar(1)
    bool panneau;     // the province panel is shown in this mode
};
// The six modes in menu order, "normal" first.
const std::vector<mode_carte>& modes_carte();
// The mode whose name equals `mode` without regard to case, or null.
const mode_carte* trouver_mode(QStringView mode);
const mode_carte& trouver_mode(mode_outil mode);

// A button released on the map in a position-entry mode.
struct clic_carte {
    mode_outil mode = mode_outil::normal;
    int bouton = 0;
    int touches = 0;  // Shift 1 + Ctrl 2 + Alt 4
    int province = 0; // the id decoded under the release point
    double coord_x = 0;
    qint16 coord_y = 0;
    double clic_x = 0; // the press point, which is the position written
    qint16 clic_y = 0;
    int etape_port = 0;
    int province_port = 0;
};

struct effet_clic {
    std::vector<ecriture_cellule> ecritures; // in the order they are made
    int etape_port = 0;
    int province_port = 0;
    bool redessiner = false;
};

// What the click does, given the cells as they are before it. A click that matches no rule,
// lands on id 0 or on an id beyond the table, or whose y position does not fit 16 bits
// writes nothing and leaves the port step as it was.
effet_clic saisie_position(const clic_carte& clic, const table_provinces& provinces);
