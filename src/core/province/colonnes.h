#pragma once
// The 58 columns of the province table, named once. The rest of the program says
// `col::religion`, never 2; the file's field numbers appear only in the table below.

#include "core/province/table_provinces.h"

#include <QStringView>
#include <array>

namespace col {
enum : int {
    nom_province,
    cote,
    religion,
    culture,
    taille,
    pashas,
    climat,
    glace,
    orage,
    galeres,
    manpower,
    income,
    terrain,
    tot_espagne,
    tot_portugal,
    serge,
    mine_or,
    mine,
    production,
    production_plus,
    cot,
    dc,
    natif,
    férocité,
    efficacité,
    dt,
    tol,
    ville_x,
    ville_y,
    armées_x,
    armées_y,
    port_x,
    port_y,
    manuf_x,
    manuf_y,
    port_mer,
    dessin1_x,
    dessin1_y,
    dessin1_variante,
    dessin2_x,
    dessin2_y,
    dessin2_variante,
    dessin3_x,
    dessin3_y,
    dessin3_variante,
    dessin4_x,
    dessin4_y,
    dessin4_variante,
    aire,
    région,
    continent,
    nom_ville,
    rivière0,
    rivière1,
    rivière2,
    reserve,
    libre_1,
    libre_2,
};
} // namespace col
static_assert(col::libre_2 + 1 == nb_colonnes);

// Columns read from a file line (fields 1..55) and written to it (fields 1..56).
inline constexpr int nb_colonnes_lues = col::rivière2 + 1;
inline constexpr int nb_colonnes_ecrites = col::reserve + 1;

// How the panel shows a column, and so how an edit of its control is turned into cell texts.
enum class genre_colonne {
    aucun,       // not shown
    texte,       // text box or label: shown as is, mixed shows empty
    cote,        // check box checked for "coastal"
    options,     // option array: the button carrying the value as its code
    combo,       // combo box: the text of the first language entry carrying the value
    nombre,      // check box checked when the value reads as exactly 1
    curseur,     // decimal text box and its slider
    tordesillas, // the tot buttons, from the two Tordesillas columns together
};

// What writes a column.
enum class regle_edition {
    aucune,    // never written by the user
    texte,     // the text typed, by Enter or on leaving the box
    option,    // the code of the option pressed
    case_,     // the text of the check box's new state
    combo,     // the code of the entry picked
    decimale,  // a checked decimal number, by Enter or by the slider
    position,  // a map click in a position mode
    variante,  // a map click in the drawing mode, or a click on the panel's number
    avec_autre // written together with another column (gold mine, Tordesillas)
};

struct colonne_nommee {
    int colonne;
    QStringView nom;      // the name in `col`, also the code of the step that writes it
    int champ;            // the field of a file line that holds it (0 is the id); -1 for none
    QStringView controle; // the panel's control (an option array's name without index)
    genre_colonne genre;
    regle_edition edition;
    int facteur; // slider pairs: slider position = value x facteur
};

// The table, indexed by column.
const std::array<colonne_nommee, nb_colonnes>& colonnes_nommees();
inline const colonne_nommee& colonne_nommee_de(int colonne) {
    return colonnes_nommees()[size_t(colonne)];
}
// The column of a name, or -1.
int colonne_de_nom(QStringView nom);
// Whether `v` is one of the values that the game's own file holds for "none" in a column (its sea
// provinces and wastelands): accepted by the check and shown as "none" by every view.
bool valeur_aucune(int colonne, QStringView v);
// The first column shown by the panel's control `controle` (objectName), or -1.
int colonne_du_controle(QStringView controle);
