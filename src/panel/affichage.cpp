#include "panel/affichage.h"

#include "common/texte.h"

#include <cmath>
#include <optional>

namespace {

// Exact equality first: it settles the common case (every cell alike) without folding case.
bool meme_valeur(QStringView a, QStringView b) {
    return a == b || egal_sans_casse(a, b);
}

std::array<liaison_colonne, nb_colonnes> construire_liaisons() {
    using g = genre_liaison;
    std::array<liaison_colonne, nb_colonnes> l{};
    auto lier = [&l](int c, g genre, QStringView controle) {
        l[size_t(c)].genre = genre;
        l[size_t(c)].controle = controle;
    };
    lier(0, g::texte, u"nom_province");
    lier(1, g::cote, u"cote");
    lier(2, g::options, u"religion");
    lier(3, g::combo, u"culture");
    l[3].table = &etat_application::cultures;
    lier(4, g::texte, u"taille");
    lier(6, g::options, u"climat");
    lier(7, g::nombre, u"océan(0)");
    lier(8, g::nombre, u"océan(1)");
    lier(9, g::nombre, u"océan(2)");
    lier(10, g::texte, u"manpower");
    lier(11, g::texte, u"income");
    lier(12, g::options, u"terrain");
    lier(13, g::tordesillas, u"tot");
    lier(14, g::tordesillas, u"tot");
    lier(15, g::options, u"serge");
    lier(17, g::texte, u"mine");
    lier(18, g::options, u"production");
    lier(19, g::nombre, u"production_plus");
    lier(20, g::options, u"cot");
    lier(21, g::options, u"dc");
    lier(22, g::texte, u"natif");
    lier(23, g::curseur, u"férocité");
    l[23].facteur = 4;
    lier(24, g::curseur, u"efficacité");
    l[24].facteur = 10;
    lier(25, g::options, u"dt");
    lier(26, g::options, u"tol");
    lier(27, g::texte, u"ville(0)");
    lier(28, g::texte, u"ville(1)");
    lier(29, g::texte, u"armée(0)");
    lier(30, g::texte, u"armée(1)");
    lier(31, g::texte, u"portc(0)");
    lier(32, g::texte, u"portc(1)");
    lier(33, g::texte, u"manufacture(0)");
    lier(34, g::texte, u"manufacture(1)");
    lier(35, g::texte, u"Port(0)");
    lier(36, g::texte, u"dessin(0)");
    lier(37, g::texte, u"dessin(1)");
    lier(38, g::texte, u"dessin_c(39)");
    lier(39, g::texte, u"dessin(2)");
    lier(40, g::texte, u"dessin(3)");
    lier(41, g::texte, u"dessin_c(42)");
    lier(42, g::texte, u"dessin(4)");
    lier(43, g::texte, u"dessin(5)");
    lier(44, g::texte, u"dessin_c(45)");
    lier(45, g::texte, u"dessin(6)");
    lier(46, g::texte, u"dessin(7)");
    lier(47, g::texte, u"dessin_c(48)");
    lier(48, g::combo, u"aire");
    l[48].table = &etat_application::aires;
    lier(49, g::combo, u"région");
    l[49].table = &etat_application::regions;
    lier(50, g::options, u"continent");
    lier(51, g::texte, u"nom_ville");
    lier(52, g::texte, u"rivière0");
    lier(53, g::texte, u"rivière1");
    lier(54, g::texte, u"rivière2");
    return l;
}

} // namespace

const std::array<liaison_colonne, nb_colonnes>& liaisons_colonnes() {
    static const std::array<liaison_colonne, nb_colonnes> l = construire_liaisons();
    return l;
}

std::array<QString, nb_colonnes> valeurs_partagees(const table_provinces& provinces,
                                                   const drapeaux_selection& choisies) {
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
        for (int c = 0; c < nb_colonnes; ++c) {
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
    std::array<QString, nb_colonnes> resultat;
    for (int c = 0; c < nb_colonnes; ++c) {
        if (etapes[size_t(c)] == etape::valeur)
            resultat[size_t(c)] = v[size_t(c)].toString();
        else if (etapes[size_t(c)] == etape::mixte)
            resultat[size_t(c)] = marque_null.toString();
    }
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

int ligne_combo(const table_langue& table, QStringView v) {
    for (int k = 0; k < table.capacite(); ++k)
        if (egal_sans_casse(table.entrees[size_t(k)].code, v)) return k;
    return -1;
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

QString code_tordesillas(QStringView espagne, QStringView portugal) {
    const bool s = nombre_en_tete(espagne) == 1.0;
    const bool p = nombre_en_tete(portugal) == 1.0;
    if (s && !p) return QStringLiteral("ESPAGNE");
    if (p && !s) return QStringLiteral("PORTUGAL");
    return QStringLiteral("0");
}
