/*
 * Links a column to its language texts: the table of its codes, its caption and the code of its
 * editing steps. The kinds built in regles_cellules.cpp take their code tables from here, while
 * the captions come back through `texte_tableau` there.
 */
#include "core/province/textes_colonnes.h"

#include "core/province/colonnes.h"
#include "core/province/regles_cellules.h"

// Gives a pointer to a member, not a table: the caller applies it to whichever catalogue is in
// use.
table_langue catalogue_langue::*table_codes(int colonne) {
    switch (colonne) {
    case col::religion:
        return &catalogue_langue::religions;
    case col::culture:
        return &catalogue_langue::cultures;
    case col::climat:
        return &catalogue_langue::climats;
    case col::terrain:
        return &catalogue_langue::terrains;
    case col::serge:
        return &catalogue_langue::serges;
    case col::production:
        return &catalogue_langue::productions;
    case col::cot:
        return &catalogue_langue::cots;
    case col::dc:
    case col::dt:
        return &catalogue_langue::dcs;
    case col::tol:
        return &catalogue_langue::tols;
    case col::aire:
        return &catalogue_langue::aires;
    case col::région:
        return &catalogue_langue::regions;
    case col::continent:
        return &catalogue_langue::continents;
    default:
        return nullptr;
    }
}

table_langue catalogue_langue::*table_codes_options(QStringView groupe) {
    if (groupe == u"tot") return &catalogue_langue::tots;
    const int c = colonne_du_controle(groupe);
    // A control that is no option array gives null, even when its column holds codes, as a combo's
    // does.
    if (c < 0 || colonne_nommee_de(c).genre != genre_colonne::options) return nullptr;
    return table_codes(c);
}

QString legende_colonne(const catalogue_langue& langue, int colonne) {
    return texte_tableau(langue, colonne_nommee_de(colonne).nom);
}

QString code_etape_colonne(int colonne, bool retrait) {
    // For a column named income the result is "income" or "retrait_income"; an invalid column
    // gives an empty name, or the prefix alone.
    const QString nom =
        colonne_valide(colonne) ? colonne_nommee_de(colonne).nom.toString() : QString();
    return retrait ? QStringLiteral("retrait_") + nom : nom;
}
