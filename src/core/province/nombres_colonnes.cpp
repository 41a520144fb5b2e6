/*
 * Builds one table of rules for the numeric columns: whether a column takes whole numbers only,
 * and its bounds if it has them. Several bounds are not written here but found by running the
 * functions that produce the cell texts and keeping the extremes. The table is made on first use
 * and then shared by the lookups. Two text helpers stand apart from it: one checks the form of a
 * number, the other converts it.
 */
#include "core/province/nombres_colonnes.h"

#include "common/texte.h"
#include "core/province/affichage.h"
#include "core/province/colonnes.h"

#include <algorithm>
#include <charconv>

QString variante_suivante(QStringView cellule) {
    const double n = nombre_en_tete(cellule);
    if (n >= 7) return QStringLiteral("0");
    return texte_nombre(n + 1);
}

namespace {

// The smallest and largest of the values that the panel's controls write into a column.
struct etendue {
    // Both stay empty until a first value is added, so a column that no control writes gets a rule
    // without bounds.
    std::optional<double> minimum, maximum;
    void ajouter(const QString& v) {
        const double x = v.toDouble();
        minimum = minimum ? std::min(*minimum, x) : x;
        maximum = maximum ? std::max(*maximum, x) : x;
    }
};

etendue valeurs_ecrites(int colonne, const liaison_colonne& l) {
    etendue e;
    auto garder = [&](const std::vector<ecriture>& ecritures) {
        // One option can write several columns; only its writes to this column count.
        for (const ecriture& w : ecritures)
            if (w.colonne == colonne) e.ajouter(w.valeur);
    };
    if (l.genre == genre_liaison::nombre) {
        for (bool cochee : {false, true})
            if (const auto w = ecriture_case(l.controle, cochee)) garder({*w});
    } else if (l.genre == genre_liaison::tordesillas) {
        for (const char16_t* code : {u"PORTUGAL", u"ESPAGNE", u"0"})
            garder(ecritures_option(u"tot", QStringView(code)));
    }
    return e;
}

// The variants that position entry cycles through, from "0" back to "0".
etendue variantes() {
    etendue e;
    QString v = QStringLiteral("0");
    e.ajouter(v);
    // Steps of one from "0" reach 7, which wraps to "0" and ends the loop, giving bounds 0 and 7.
    // The cap ends it should the wrap never come.
    for (int k = 0; k < 100; ++k) {
        v = variante_suivante(v);
        if (v == u"0") break;
        e.ajouter(v);
    }
    return e;
}

std::vector<regle_nombre> construire_regles() {
    std::vector<regle_nombre> r;
    const auto& liaisons = liaisons_colonnes();
    for (int c = 0; c < nb_colonnes; ++c) {
        const liaison_colonne& l = liaisons[size_t(c)];
        if (l.genre == genre_liaison::nombre || l.genre == genre_liaison::tordesillas) {
            const etendue e = valeurs_ecrites(c, l);
            r.push_back({c, true, e.minimum, e.maximum});
        } else if (const paire_decimale* p = paire_de_colonne(c)) {
            r.push_back({c, false, 0.0, p->maximum, false, p});
        }
    }
    for (int c : {col::taille, col::pashas, col::manpower, col::income, col::mine, col::natif})
        r.push_back({c, true, std::nullopt, std::nullopt});
    {
        etendue mine;
        for (const char16_t* code : {u"gold", u"grai"})
            for (const ecriture& w : ecritures_option(u"production", QStringView(code)))
                if (w.colonne == col::mine_or) mine.ajouter(w.valeur);
        r.push_back({col::mine_or, true, mine.minimum, mine.maximum});
    }
    for (int c = col::ville_x; c <= col::manuf_y; ++c)
        r.push_back({c, false, std::nullopt, std::nullopt});
    r.push_back({col::port_mer, true, 0.0, double(id_max)});
    const etendue v = variantes();
    // Four groups of x, y and variant, three columns apart: d = 2 starts at dessin1_x + 6.
    for (int d = 0; d < 4; ++d) {
        r.push_back({col::dessin1_x + 3 * d, false, std::nullopt, std::nullopt});
        r.push_back({col::dessin1_y + 3 * d, false, std::nullopt, std::nullopt});
        r.push_back({col::dessin1_variante + 3 * d, true, v.minimum, v.maximum});
    }
    // The game's own file leaves the river links of some provinces empty.
    for (int c = col::rivière0; c <= col::rivière2; ++c)
        r.push_back({c, true, 0.0, double(id_max), true});
    // The groups above are pushed out of column order. Keep one rule per column: the sort does not
    // fix the order of equals, and the lookup returns the first.
    std::sort(r.begin(), r.end(),
              [](const regle_nombre& a, const regle_nombre& b) { return a.colonne < b.colonne; });
    return r;
}

} // namespace

const std::vector<regle_nombre>& regles_nombres() {
    static const std::vector<regle_nombre> r = construire_regles();
    return r;
}

const regle_nombre* regle_nombre_de(int colonne) {
    for (const regle_nombre& r : regles_nombres())
        if (r.colonne == colonne) return &r;
    return nullptr;
}

// Checks form, not bounds: "-12" passes, "", "-", "+3", ".5" and "12." do not, and "3.50" passes
// only when `entier` is false.
bool est_nombre(QStringView t, bool entier) {
    qsizetype i = 0;
    if (i < t.size() && t[i] == u'-') ++i;
    const qsizetype debut = i;
    // isDigit also takes digits of other scripts; the limit of 128 keeps ASCII ones.
    while (i < t.size() && t[i].isDigit() && t[i].unicode() < 128)
        ++i;
    if (i == debut) return false;
    if (i == t.size()) return true;
    if (entier || t[i] != u'.') return false;
    const qsizetype apres = ++i;
    while (i < t.size() && t[i].isDigit() && t[i].unicode() < 128)
        ++i;
    return i > apres && i == t.size();
}

// Expects text that est_nombre accepts: narrowing to char is exact only for ASCII. Short text is
// parsed on the stack, without allocating.
double valeur_nombre(QStringView t) {
    char tampon[64];
    if (t.size() >= qsizetype(sizeof tampon)) return t.toString().toDouble();
    for (qsizetype i = 0; i < t.size(); ++i)
        tampon[i] = char(t[i].unicode());
    double x = 0;
    std::from_chars(tampon, tampon + t.size(), x);
    return x;
}
