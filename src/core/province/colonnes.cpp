/*
 * Holds the one description of the province columns as a compile-time table: for each column its
 * name, the control bound to it, the kind of that control, its editing rule and its slider factor.
 * A row's position in the table is its column number, and the build checks this, so code holding a
 * column number can index the table directly. Lookups the other way, from a control or a column
 * name, walk the rows from the start and give -1 when nothing matches. A separate test tells which
 * cell text stands for "none" in the columns that have such a word. Nothing here changes at run
 * time.
 */
#include "core/province/colonnes.h"

#include "common/texte.h"

namespace {

using g = genre_colonne;
using r = regle_edition;

constexpr std::array<colonne_nommee, nb_colonnes> table{{
    {col::nom_province, u"nom_province", 1, u"nom_province", g::texte, r::texte, 0},
    {col::cote, u"cote", 2, u"cote", g::cote, r::case_, 0},
    {col::religion, u"religion", 3, u"religion", g::options, r::option, 0},
    {col::culture, u"culture", 4, u"culture", g::combo, r::combo, 0},
    {col::taille, u"taille", 5, u"taille", g::texte, r::texte, 0},
    {col::pashas, u"pashas", 6, {}, g::aucun, r::aucune, 0},
    {col::climat, u"climat", 7, u"climat", g::options, r::option, 0},
    {col::glace, u"glace", 8, u"océan(0)", g::nombre, r::case_, 0},
    {col::orage, u"orage", 9, u"océan(1)", g::nombre, r::case_, 0},
    {col::galeres, u"galeres", 10, u"océan(2)", g::nombre, r::case_, 0},
    {col::manpower, u"manpower", 11, u"manpower", g::texte, r::texte, 0},
    {col::income, u"income", 12, u"income", g::texte, r::texte, 0},
    {col::terrain, u"terrain", 13, u"terrain", g::options, r::option, 0},
    {col::tot_espagne, u"tot_espagne", 14, u"tot", g::tordesillas, r::avec_autre, 0},
    {col::tot_portugal, u"tot_portugal", 15, u"tot", g::tordesillas, r::option, 0},
    {col::serge, u"serge", 16, u"serge", g::options, r::option, 0},
    {col::mine_or, u"mine_or", 17, {}, g::aucun, r::avec_autre, 0},
    {col::mine, u"mine", 18, u"mine", g::texte, r::texte, 0},
    {col::production, u"production", 19, u"production", g::options, r::option, 0},
    {col::production_plus, u"production_plus", 20, u"production_plus", g::nombre, r::case_, 0},
    {col::cot, u"cot", 21, u"cot", g::options, r::option, 0},
    {col::dc, u"dc", 22, u"dc", g::options, r::option, 0},
    {col::natif, u"natif", 23, u"natif", g::texte, r::texte, 0},
    {col::férocité, u"férocité", 24, u"férocité", g::curseur, r::decimale, 4},
    {col::efficacité, u"efficacité", 25, u"efficacité", g::curseur, r::decimale, 10},
    {col::dt, u"dt", 26, u"dt", g::options, r::option, 0},
    {col::tol, u"tol", 27, u"tol", g::options, r::option, 0},
    {col::ville_x, u"ville_x", 28, u"ville(0)", g::texte, r::position, 0},
    {col::ville_y, u"ville_y", 29, u"ville(1)", g::texte, r::position, 0},
    {col::armées_x, u"armées_x", 30, u"armée(0)", g::texte, r::position, 0},
    {col::armées_y, u"armées_y", 31, u"armée(1)", g::texte, r::position, 0},
    {col::port_x, u"port_x", 32, u"portc(0)", g::texte, r::position, 0},
    {col::port_y, u"port_y", 33, u"portc(1)", g::texte, r::position, 0},
    {col::manuf_x, u"manuf_x", 34, u"manufacture(0)", g::texte, r::position, 0},
    {col::manuf_y, u"manuf_y", 35, u"manufacture(1)", g::texte, r::position, 0},
    {col::port_mer, u"port_mer", 36, u"Port(0)", g::texte, r::position, 0},
    {col::dessin1_x, u"dessin1_x", 37, u"dessin(0)", g::texte, r::position, 0},
    {col::dessin1_y, u"dessin1_y", 38, u"dessin(1)", g::texte, r::position, 0},
    {col::dessin1_variante, u"dessin1_variante", 39, u"dessin_c(39)", g::texte, r::variante, 0},
    {col::dessin2_x, u"dessin2_x", 40, u"dessin(2)", g::texte, r::position, 0},
    {col::dessin2_y, u"dessin2_y", 41, u"dessin(3)", g::texte, r::position, 0},
    {col::dessin2_variante, u"dessin2_variante", 42, u"dessin_c(42)", g::texte, r::variante, 0},
    {col::dessin3_x, u"dessin3_x", 43, u"dessin(4)", g::texte, r::position, 0},
    {col::dessin3_y, u"dessin3_y", 44, u"dessin(5)", g::texte, r::position, 0},
    {col::dessin3_variante, u"dessin3_variante", 45, u"dessin_c(45)", g::texte, r::variante, 0},
    {col::dessin4_x, u"dessin4_x", 46, u"dessin(6)", g::texte, r::position, 0},
    {col::dessin4_y, u"dessin4_y", 47, u"dessin(7)", g::texte, r::position, 0},
    {col::dessin4_variante, u"dessin4_variante", 48, u"dessin_c(48)", g::texte, r::variante, 0},
    {col::aire, u"aire", 49, u"aire", g::combo, r::combo, 0},
    {col::région, u"région", 50, u"région", g::combo, r::combo, 0},
    {col::continent, u"continent", 51, u"continent", g::options, r::option, 0},
    {col::nom_ville, u"nom_ville", 52, u"nom_ville", g::texte, r::texte, 0},
    {col::rivière0, u"rivière0", 53, u"rivière0", g::texte, r::texte, 0},
    {col::rivière1, u"rivière1", 54, u"rivière1", g::texte, r::texte, 0},
    {col::rivière2, u"rivière2", 55, u"rivière2", g::texte, r::texte, 0},
    {col::reserve, u"reserve", 56, {}, g::aucun, r::aucune, 0},
    {col::libre_1, u"libre_1", -1, {}, g::aucun, r::aucune, 0},
    {col::libre_2, u"libre_2", -1, {}, g::aucun, r::aucune, 0},
}};

// Evaluated by the compiler for the static_assert below, so two swapped rows stop the build
// instead of giving a column its neighbour's control.
constexpr bool table_en_ordre() {
    for (int c = 0; c < nb_colonnes; ++c)
        if (table[size_t(c)].colonne != c) return false;
    return true;
}
static_assert(table_en_ordre(), "every column at its own index");

} // namespace

// The table has static storage and its texts are views of literals, so the reference, and any view
// copied out of a row as construire_liaisons does, stay valid for the whole run.
const std::array<colonne_nommee, nb_colonnes>& colonnes_nommees() {
    return table;
}

// The match is exact, case included. For a control that two columns share, the lower column wins:
// "tot" gives tot_espagne, never tot_portugal.
int colonne_du_controle(QStringView controle) {
    // Without the empty test, an empty name would match the first row that has no control, pashas,
    // instead of giving -1.
    for (const colonne_nommee& c : table)
        if (!controle.isEmpty() && c.controle == controle) return c.colonne;
    return -1;
}

// The word depends on the column, so "-" counts for aire but not for terrain. Cells are compared
// as text, not as numbers: "0" counts for religion, "00" does not.
bool valeur_aucune(int colonne, QStringView v) {
    switch (colonne) {
    case col::religion:
        return v == u"0";
    case col::culture:
        // The words made of letters are matched without regard to case, so "NONE" counts as well
        // as "none".
        return egal_sans_casse(v, u"none");
    case col::production:
        return egal_sans_casse(v, u"nothing");
    case col::aire:
    case col::région:
    case col::continent:
        return v == u"-";
    default:
        return false;
    }
}

// Exact match on the column name, accents and case included: "région" is found, "Région" and
// "region" give -1. No row has an empty name, so an empty text gives -1 without a test of its own.
int colonne_de_nom(QStringView nom) {
    for (const colonne_nommee& c : table)
        if (c.nom == nom) return c.colonne;
    return -1;
}
