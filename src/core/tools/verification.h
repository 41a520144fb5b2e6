#pragma once
// The checks of the whole province table: codes that the language file does not offer, number
// cells that are not numbers or lie outside what the panel accepts, positions outside the map or
// on another province, ports and their sea provinces, and names used twice. The same list feeds
// the window's check dock and the command line.

#include "core/lang/catalogue_langue.h"
#include "core/map/index_provinces.h"
#include "core/province/table_provinces.h"

#include <QColor>
#include <QImage>
#include <QString>
#include <vector>

enum class genre_probleme {
    code_absent,
    pas_nombre,
    hors_bornes,
    hors_carte,
    autre_province,
    port_pas_mer,
    port_pas_voisin,
    port_sans_mer,
    nom_double,
    caractere_controle, // a cell, or the id field of its line, holds a control character
};

struct probleme {
    int id = 0;
    int colonne = -1; // -1: the province as a whole
    genre_probleme genre = genre_probleme::code_absent;
    QString texte; // in the language file's words
    bool operator==(const probleme&) const = default;
};

// The id map with its index and the offset of its top-left pixel on the game's map.
struct carte_verifiee {
    const QImage* carte_id = nullptr;
    const index_provinces* index = nullptr;
    double coord_x = 0;
    double coord_y = 0;
};

// Every problem of rows 1..2018, by id, then column (the province-wide ones last). Rows whose
// cells 0..54 are all empty were not given by the file and are passed over. Without `carte`,
// the checks that need the map are left out.
std::vector<probleme> verifier_provinces(const catalogue_langue& langue,
                                         const table_provinces& provinces,
                                         const carte_verifiee* carte = nullptr);

// Why a number cell's text is not a number, in the check's words, at once for the views that
// show it; empty when it is one, when it is empty, or when the column holds no number.
QString raison_pas_nombre(const catalogue_langue& langue, int colonne, QStringView texte);
// One line of counts per kind of problem, in the language file's words ("no problem" when
// the list is empty).
QString resume_problemes(const catalogue_langue& langue, const std::vector<probleme>& problemes);

// The colour of a value that the check would report, wherever a view marks one.
QColor couleur_probleme();

// The name of a column as the file's header gives it.
QString nom_colonne(int colonne);

// The language text of a "VERIF_" key, from the file read or the carried one.
QString texte_verif(const catalogue_langue& langue, QStringView code);

// A point of the game's map for the pixel (x, y) of the id map, and back.
struct position_carte {
    bool presente = false; // the cells hold a position (not a "none" value)
    bool nombres = false;  // both cells are numbers
    double x = 0, y = 0;
};
// The position held by the cells (colonne_x, colonne_x + 1). "-1" or an empty cell in either
// means none; for the port and the drawings so do the game's own "0", "0" and "-100", "-100".
position_carte lire_position(const table_provinces& provinces, int id, int colonne_x);
// Whether a city, army or manufactory position is missing ("-1" or empty in either cell).
bool position_manquante(const table_provinces& provinces, int id, int colonne_x);
