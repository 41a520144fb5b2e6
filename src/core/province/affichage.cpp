#include "core/province/affichage.h"

#include "common/texte.h"
#include "core/province/textes_colonnes.h"

#include <cmath>
#include <optional>

namespace {

// Exact equality first: it settles the common case (every cell alike) without folding case.
bool meme_valeur(QStringView a, QStringView b) {
    return a == b || egal_sans_casse(a, b);
}

std::array<liaison_colonne, nb_colonnes> construire_liaisons() {
    std::array<liaison_colonne, nb_colonnes> l{};
    for (const colonne_nommee& c : colonnes_nommees()) {
        liaison_colonne& liaison = l[size_t(c.colonne)];
        liaison.genre = c.genre;
        liaison.controle = c.controle;
        liaison.facteur = c.facteur;
        // The language table behind each combo box.
        if (c.genre == genre_colonne::combo) liaison.table = table_codes(c.colonne);
    }
    return l;
}

} // namespace

const std::array<liaison_colonne, nb_colonnes>& liaisons_colonnes() {
    static const std::array<liaison_colonne, nb_colonnes> l = construire_liaisons();
    return l;
}

void valeurs_partagees(const table_provinces& provinces, const drapeaux_selection& choisies,
                       std::span<const int> colonnes, std::array<QString, nb_colonnes>& valeurs) {
    // Where each column stands: still at the "premier" marker, holding a value, or mixed.
    // Keeping this beside the value spares comparing every cell with the marker; a cell that
    // itself reads "premier" leaves the column at the marker, as the marker's text would.
    enum class etape : unsigned char { premier, valeur, mixte };
    std::array<etape, nb_colonnes> etapes;
    etapes.fill(etape::premier);
    // The views point into the table, which nothing writes while this runs. Beside the value,
    // the last cell found equal to it only without regard to case: a cell identical to that
    // one is equal too, so a column whose cells come in a few spellings folds case once per
    // spelling rather than once per province. Until such a cell is met there is none: an
    // empty view would match an empty cell, which differs from a filled one like any text.
    std::array<QStringView, nb_colonnes> v{};
    std::array<std::optional<QStringView>, nb_colonnes> autre_casse{};
    for (int id = 0; id < nb_ids; ++id) {
        if (!choisies.choisie(id)) continue;
        for (const int c : colonnes) {
            etape& e = etapes[size_t(c)];
            if (e == etape::mixte) continue; // once the provinces differ, the column is settled
            const QStringView cellule = provinces.cellule(id, c);
            if (e == etape::premier) {
                v[size_t(c)] = cellule;
                if (!meme_valeur(cellule, marque_premier)) e = etape::valeur;
            } else if (const auto& a = autre_casse[size_t(c)];
                       cellule == v[size_t(c)] || (a && cellule == *a)) {
                continue;
            } else if (egal_sans_casse(v[size_t(c)], cellule)) {
                autre_casse[size_t(c)] = cellule;
            } else {
                e = etape::mixte;
            }
        }
    }
    for (const int c : colonnes) {
        if (etapes[size_t(c)] == etape::valeur)
            valeurs[size_t(c)] = v[size_t(c)].toString();
        else if (etapes[size_t(c)] == etape::mixte)
            valeurs[size_t(c)] = marque_null.toString();
        else
            valeurs[size_t(c)] = QString();
    }
}

std::array<QString, nb_colonnes> valeurs_partagees(const table_provinces& provinces,
                                                   const drapeaux_selection& choisies) {
    static const std::array<int, nb_colonnes> toutes = [] {
        std::array<int, nb_colonnes> t{};
        for (int c = 0; c < nb_colonnes; ++c)
            t[size_t(c)] = c;
        return t;
    }();
    std::array<QString, nb_colonnes> resultat;
    valeurs_partagees(provinces, choisies, toutes, resultat);
    return resultat;
}

bool valeur_mixte(QStringView v) {
    return egal_sans_casse(v, marque_null);
}

QString texte_affiche(QStringView v) {
    return valeur_mixte(v) ? QString() : v.toString();
}

int option_affichee(const QStringList& codes, QStringView v) {
    int choisie = -1;
    for (int k = 0; k < codes.size(); ++k)
        if (egal_sans_casse(codes[k], v)) choisie = k;
    return choisie;
}

lignes_codes::lignes_codes(const table_langue& table) {
    index_.reserver(table.capacite());
    // A code given twice keeps its first line.
    for (int k = 0; k < table.capacite(); ++k)
        index_.ajouter(table.entrees[size_t(k)].code, k);
}

bool case_cote_cochee(QStringView v) {
    return egal_sans_casse(v, u"coastal");
}

bool case_nombre_cochee(QStringView v) {
    return nombre_en_tete(v) == 1.0;
}

int position_bornee(double position) {
    if (!(position > curseur_min)) return curseur_min; // also a value that is not a number
    if (position > curseur_max) return curseur_max;
    return int(position);
}

affichage_curseur curseur_affiche(QStringView v, int facteur) {
    if (valeur_mixte(v)) return {0, QString()};
    const QString texte = v.isEmpty() ? QStringLiteral("0") : v.toString();
    return {position_bornee(std::floor(nombre_en_tete(texte) * facteur)), texte};
}

namespace {

// A Tordesillas cell that reads as the number 1; of one character, only "1" does.
bool tient_un(QStringView cellule) {
    return cellule.size() == 1 ? cellule[0] == u'1' : nombre_en_tete(cellule) == 1.0;
}

} // namespace

QString code_tordesillas(QStringView espagne, QStringView portugal) {
    const bool s = tient_un(espagne);
    const bool p = tient_un(portugal);
    if (s && !p) return QStringLiteral("ESPAGNE");
    if (p && !s) return QStringLiteral("PORTUGAL");
    return QStringLiteral("0");
}
