#include "core/tools/verification.h"

#include "core/province/colonnes.h"
#include "core/province/textes_colonnes.h"

#include "common/index_sans_casse.h"
#include "common/texte.h"
#include "core/map/couleur_id.h"
#include "core/map/lecture_carte.h"
#include "core/map/saisie_position.h"
#include "core/province/affichage.h"
#include "core/province/edition_panneau.h"
#include "core/province/lignes_fixes.h"
#include "core/province/nombres_colonnes.h"

#include <QHash>
#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <optional>

namespace {

using g = genre_probleme;

// The check's words for a number cell whose text is no number, or nothing when it is one.
QString dire_pas_nombre(const catalogue_langue& langue, const regle_nombre& r, QStringView v) {
    if (est_nombre(v, r.entier)) return {};
    const bool decimal = r.entier && est_nombre(v, false);
    return texte_verif(langue, decimal ? u"pas_entier" : u"pas_nombre")
        .arg(nom_colonne(r.colonne), v.toString());
}

bool ligne_donnee(const table_provinces& p, int id) {
    return p.longueur_colonnes(id, nb_colonnes_lues) > 0;
}

// A number cell's text read once: whether it is a number as the game writes it (an optional
// "-", ASCII digits, and for a decimal "." and digits), whether a whole one, and the value of
// a whole number short enough to be held exactly on the way.
struct forme_nombre {
    bool nombre = false;
    bool entier = false;
    bool valeur_lue = false;
    bool negatif = false;
    quint64 chiffres = 0; // the whole number's digits, when `valeur_lue`
    // A decimal's digits before its point, when at most 18 of them.
    bool avant_point_lu = false;
    quint64 avant_point = 0;
    double valeur() const { return negatif ? -double(chiffres) : double(chiffres); }
};

[[gnu::always_inline]] inline forme_nombre lire_forme(QStringView t) {
    const char16_t* d = t.utf16();
    const qsizetype n = t.size();
    forme_nombre f;
    // Most number cells are one digit.
    if (n == 1 && unsigned(d[0]) - u'0' < 10u)
        return {true, true, true, false, quint64(d[0] - u'0')};
    f.negatif = n > 0 && d[0] == u'-';
    const qsizetype debut = f.negatif ? 1 : 0;
    qsizetype i = debut;
    quint64 v = 0;
    for (; i < n && unsigned(d[i]) - u'0' < 10u; ++i)
        v = v * 10 + (d[i] - u'0');
    if (i == debut) return f;
    if (i == n) {
        f.nombre = f.entier = true;
        // Up to 18 digits the integer is exact, and its conversion rounds as reading the text
        // as a decimal would.
        f.valeur_lue = i - debut <= 18;
        f.chiffres = v;
        return f;
    }
    if (d[i] != u'.') return f;
    f.avant_point_lu = i - debut <= 18;
    f.avant_point = v;
    const qsizetype apres = ++i;
    while (i < n && unsigned(d[i]) - u'0' < 10u)
        ++i;
    f.nombre = i > apres && i == n;
    return f;
}

// What the decimal box's own check says of a number cell, its text read once: a whole number is
// its value, and a positive decimal whose whole part is not the (whole) maximum is decided by
// that part alone; a negative one or one on the maximum is read as the box reads it.
bool decimale_dans_bornes(const paire_decimale& paire, const forme_nombre& f, QStringView v) {
    const double maximum = paire.maximum;
    if (f.valeur_lue) return f.valeur() >= 0 && f.valeur() <= maximum;
    if (f.avant_point_lu && !f.negatif && maximum == std::floor(maximum) &&
        double(f.avant_point) != maximum)
        return double(f.avant_point) < maximum;
    return decimale_acceptee(paire, v);
}

// Whether the cells (x, y) of the position at `colonne_x` hold one, as `lire_position` says.
bool position_presente(QStringView x, QStringView y, int colonne_x) {
    if (x.isEmpty() || y.isEmpty() || x == u"-1" || y == u"-1") return false;
    const bool port_ou_dessin = colonne_x == col::port_x || colonne_x >= col::dessin1_x;
    return !(port_ou_dessin && ((x == u"0" && y == u"0") || (x == u"-100" && y == u"-100")));
}

// The same characters: the look-up of a short text, without a call.
inline bool memes(QStringView a, QStringView b) {
    if (a.size() != b.size()) return false;
    for (qsizetype i = 0; i < a.size(); ++i)
        if (a.utf16()[i] != b.utf16()[i]) return false;
    return true;
}

class verificateur {
public:
    verificateur(const catalogue_langue& langue, const table_provinces& provinces,
                 const carte_verifiee* carte)
        : langue_(langue), p_(provinces), carte_(carte) {
        // Each table's codes folded once, for every column that takes its codes from it.
        const auto& liaisons = liaisons_colonnes();
        for (int c = 0; c < nb_colonnes; ++c) {
            const liaison_colonne& l = liaisons[size_t(c)];
            if (l.genre == genre_liaison::combo || l.genre == genre_liaison::options)
                if (auto table = table_codes(c))
                    colonnes_codes_.push_back({c, &codes_de(langue_.*table)});
        }
        codes_tot_ = &codes_de(langue_.tots);
        for (const regle_nombre& r : regles_nombres())
            regles_.push_back(entiers_pris(r));
    }

    std::vector<probleme> executer() {
        for (int id = 1; id <= id_max; ++id) {
            if (!ligne_donnee(p_, id)) continue;
            verifier_controles(id);
            verifier_codes(id);
            verifier_nombres(id);
            verifier_positions(id);
            verifier_port(id);
        }
        verifier_noms();
        std::stable_sort(resultat_.begin(), resultat_.end(),
                         [](const probleme& a, const probleme& b) {
                             if (a.id != b.id) return a.id < b.id;
                             return unsigned(a.colonne) < unsigned(b.colonne);
                         });
        return std::move(resultat_);
    }

private:
    // The texts of the problems, each looked up in the language file once a check.
    enum modele {
        m_code_absent,
        m_pas_nombre,
        m_pas_entier,
        m_hors_bornes,
        m_hors_carte,
        m_autre_province,
        m_port_pas_mer,
        m_port_pas_voisin,
        m_port_sans_mer,
        m_nom_double,
        m_controle,
        nb_modeles
    };
    const QString& t(modele m) {
        static constexpr QStringView codes[nb_modeles] = {
            u"code_absent",   u"pas_nombre",     u"pas_entier",   u"hors_bornes",
            u"hors_carte",    u"autre_province", u"port_pas_mer", u"port_pas_voisin",
            u"port_sans_mer", u"nom_double",     u"controle"};
        std::optional<QString>& texte = modeles_[size_t(m)];
        if (!texte) texte = texte_verif(langue_, codes[m]);
        return *texte;
    }

    void ajouter(int id, int colonne, g genre, const QString& texte) {
        resultat_.push_back({id, colonne, genre, texte});
    }

    // The codes a table offers, as the views find them.
    const lignes_codes& codes_de(const table_langue& table) {
        auto i = index_tables_.find(&table);
        if (i == index_tables_.end()) i = index_tables_.emplace(&table, lignes_codes(table)).first;
        return i->second;
    }

    // The game and a terminal would take such a byte as a command; the panel never writes one.
    void verifier_controles(int id) {
        // The row's text at once: only a row that holds one is looked at cell by cell.
        if (premier_controle(p_.cellules_jointes(id, nb_colonnes)) < 0) return;
        for (int c = 0; c < nb_colonnes; ++c) {
            const QStringView v = p_.cellule(id, c);
            if (const qsizetype i = premier_controle(v); i >= 0)
                ajouter(id, c, g::caractere_controle,
                        t(m_controle).arg(nom_colonne(c), controles_echappes(v.sliced(i, 1))));
        }
    }

    // The same code of a column missing in many rows (a culture the language file lacks) has
    // one text, made once.
    const QString& texte_code_absent(int c, QStringView v) {
        QHash<QStringView, QString>& deja = textes_absents_[size_t(c)];
        auto i = deja.find(v);
        if (i == deja.end()) i = deja.insert(v, t(m_code_absent).arg(nom_colonne(c), v.toString()));
        return *i;
    }

    void verifier_codes(int id) {
        const table_provinces::vue_ligne ligne = p_.ligne_entiere(id);
        // A combo box offers every entry, an option array every code of its buttons: both are
        // the table's codes, compared without case.
        for (colonne_code& cc : colonnes_codes_) {
            const QStringView v = ligne.cellule(cc.colonne);
            // A column holds few texts, most of them in many rows: each text's verdict is kept
            // by the column, in a small table by a cheap key of the text.
            verdict_code& vu = cc.vus[cle_verdict(v)];
            if (!vu.connu || !memes(v, vu.texte)) {
                vu.texte = v;
                vu.connu = true;
                vu.offert =
                    (!v.isEmpty() && cc.codes->ligne(v) >= 0) || valeur_aucune(cc.colonne, v);
            }
            if (!vu.offert)
                ajouter(id, cc.colonne, g::code_absent, texte_code_absent(cc.colonne, v));
        }
        // Tordesillas: the two columns show as one button, whose code must be offered. There
        // are three codes, each looked up once.
        const QString code =
            code_tordesillas(ligne.cellule(col::tot_espagne), ligne.cellule(col::tot_portugal));
        auto tot = std::find_if(codes_tot_vus_.begin(), codes_tot_vus_.end(),
                                [&](const std::pair<QString, bool>& c) { return c.first == code; });
        if (tot == codes_tot_vus_.end())
            tot = codes_tot_vus_.insert(tot, {code, codes_tot_->ligne(code) >= 0});
        if (!tot->second)
            ajouter(id,
                    nombre_en_tete(ligne.cellule(col::tot_portugal)) == 1.0 ? col::tot_portugal
                                                                            : col::tot_espagne,
                    g::code_absent, t(m_code_absent).arg(nom_colonne(col::tot_espagne), code));
    }

    // Nearly every number cell is a few digits, with a "-" where a position is not set, taken
    // when the value is within the rule's bounds for whole numbers: only the other cells are
    // read in full.
    void verifier_nombres(int id) {
        const table_provinces::vue_ligne ligne = p_.ligne_entiere(id);
        for (const regle_entiers& re : regles_) {
            const QStringView v = ligne.cellule(re.colonne);
            if (!re.pris(v)) verifier_nombre(id, *re.r, v);
        }
    }

    enum class avis_nombre { bon, pas_nombre, pas_entier, hors_bornes };

    static avis_nombre juger_nombre(const regle_nombre& r, QStringView v) {
        if (v.isEmpty() && r.vide_permis) return avis_nombre::bon;
        const forme_nombre f = lire_forme(v);
        if (!f.nombre) return avis_nombre::pas_nombre;
        if (r.entier && !f.entier) return avis_nombre::pas_entier;
        bool refuse = false;
        if (r.paire) {
            refuse = !decimale_dans_bornes(*r.paire, f, v);
        } else if (r.minimum || r.maximum) {
            const double x = f.valeur_lue ? f.valeur() : valeur_nombre(v);
            refuse = (r.minimum && x < *r.minimum) || (r.maximum && x > *r.maximum);
        }
        return refuse ? avis_nombre::hors_bornes : avis_nombre::bon;
    }

    void verifier_nombre(int id, const regle_nombre& r, QStringView v) {
        const avis_nombre avis = juger_nombre(r, v);
        switch (avis) {
        case avis_nombre::bon:
            return;
        case avis_nombre::pas_nombre:
        case avis_nombre::pas_entier:
            ajouter(id, r.colonne, g::pas_nombre,
                    t(avis == avis_nombre::pas_entier ? m_pas_entier : m_pas_nombre)
                        .arg(nom_colonne(r.colonne), v.toString()));
            return;
        case avis_nombre::hors_bornes:
            ajouter(id, r.colonne, g::hors_bornes,
                    t(m_hors_bornes)
                        .arg(nom_colonne(r.colonne), v.toString(),
                             r.minimum ? texte_nombre(*r.minimum) : QString(),
                             r.maximum ? texte_nombre(*r.maximum) : QString()));
            return;
        }
    }

    void verifier_positions(int id) {
        if (!carte_ || !carte_->carte_id) return;
        for (int cx : {col::ville_x, col::armées_x, col::port_x, col::manuf_x, col::dessin1_x,
                       col::dessin2_x, col::dessin3_x, col::dessin4_x}) {
            const position_carte pos = lire_position(p_, id, cx);
            if (!pos.presente || !pos.nombres) continue;
            const double px = pos.x - carte_->coord_x, py = pos.y - carte_->coord_y;
            const qint32 couleur = lire_couleur(*carte_->carte_id, px, py);
            if (couleur < 0) {
                ajouter(id, cx, g::hors_carte,
                        t(m_hors_carte)
                            .arg(nom_colonne(cx), p_.cellule(id, cx).toString(),
                                 p_.cellule(id, cx + 1).toString()));
                continue;
            }
            const int sous = couleur_en_id(couleur);
            if (sous != id)
                ajouter(id, cx, g::autre_province,
                        t(m_autre_province)
                            .arg(nom_colonne(cx), p_.cellule(id, cx).toString(),
                                 p_.cellule(id, cx + 1).toString(), QString::number(sous)));
        }
    }

    void verifier_port(int id) {
        if (!position_presente(p_.cellule(id, col::port_x), p_.cellule(id, col::port_y),
                               col::port_x))
            return;
        const QStringView mer = p_.cellule(id, col::port_mer);
        if (mer.isEmpty() || mer == u"0") {
            ajouter(id, col::port_mer, g::port_sans_mer, t(m_port_sans_mer));
            return;
        }
        if (!lire_forme(mer).entier) return; // told as a number cell already
        const int n = mer.toInt();
        if (n < 1 || n > id_max || p_.cellule(n, col::terrain) != u"5") {
            ajouter(id, col::port_mer, g::port_pas_mer, t(m_port_pas_mer).arg(mer.toString()));
            return;
        }
        if (carte_ && carte_->index && !carte_->index->touche(id, n))
            ajouter(id, col::port_mer, g::port_pas_voisin,
                    t(m_port_pas_voisin).arg(mer.toString()));
    }

    // Each province whose name another one has too is told the other's id: the first
    // province of the name is told the second, every later one the first.
    void verifier_noms() {
        index_sans_casse premiers; // the first id of every name
        premiers.reserver(nb_ids);
        std::vector<int> seconds(nb_ids, 0);     // the second id of a name, by its first
        std::vector<std::pair<int, int>> autres; // a later id and the first of its name
        for (int id = 1; id <= id_max; ++id) {
            if (!ligne_donnee(p_, id)) continue;
            const QStringView nom = p_.cellule(id, col::nom_province);
            if (nom.isEmpty()) continue;
            const int premier = premiers.ajouter(nom, id);
            if (premier == id) continue;
            if (!seconds[size_t(premier)]) seconds[size_t(premier)] = id;
            autres.emplace_back(id, premier);
        }
        QHash<int, QString> textes; // by the id told
        auto texte = [&](int autre) -> const QString& {
            auto i = textes.find(autre);
            if (i == textes.end()) i = textes.insert(autre, t(m_nom_double).arg(autre));
            return *i;
        };
        for (int id = 1; id <= id_max; ++id)
            if (const int second = seconds[size_t(id)])
                ajouter(id, col::nom_province, g::nom_double, texte(second));
        for (const auto& [id, premier] : autres)
            ajouter(id, col::nom_province, g::nom_double, texte(premier));
    }

    struct verdict_code {
        QStringView texte;
        bool connu = false;
        bool offert = false;
    };
    static constexpr size_t nb_verdicts = 64;
    // The length and three characters: the codes of a column mostly differ in one of them.
    static size_t cle_verdict(QStringView v) {
        const qsizetype n = v.size();
        if (n == 0) return 0;
        const char16_t* d = v.utf16();
        return (size_t(n) * 5 + d[0] * 3 + d[n / 2] * 7 + d[n - 1]) % nb_verdicts;
    }
    struct colonne_code {
        int colonne;
        const lignes_codes* codes;
        std::array<verdict_code, nb_verdicts> vus{};
    };

    // A number rule and the whole numbers of at most nine digits that it takes: from `bas` to
    // `haut` (none when `bas` > `haut`), and every negative one when it has no bounds.
    struct regle_entiers {
        const regle_nombre* r;
        int colonne = 0;
        quint32 bas = 0, haut = 0;
        bool negatifs = false;
        bool vide_permis = false;
        // Taken for sure; false leaves the cell to the rule itself.
        bool pris(QStringView v) const {
            const char16_t* d = v.utf16();
            const qsizetype n = v.size();
            if (n < 1 || n > 9) return n == 0 && vide_permis;
            quint32 x = 0;
            for (qsizetype i = 0; i < n; ++i) {
                const unsigned chiffre = unsigned(d[i]) - u'0';
                if (chiffre >= 10u) return negatifs && i == 0 && d[0] == u'-' && entier_apres(d, n);
                x = x * 10 + chiffre;
            }
            return x >= bas && x <= haut;
        }
        static bool entier_apres(const char16_t* d, qsizetype n) {
            if (n < 2) return false;
            for (qsizetype i = 1; i < n; ++i)
                if (unsigned(d[i]) - u'0' >= 10u) return false;
            return true;
        }
    };

    static regle_entiers entiers_pris(const regle_nombre& r) {
        std::optional<double> minimum = r.minimum, maximum = r.maximum;
        if (r.paire) { // the box takes 0..maximum
            minimum = 0.0;
            maximum = r.paire->maximum;
        }
        constexpr double plus_grand = 999'999'999;
        const double bas = minimum ? std::max(0.0, std::ceil(*minimum)) : 0.0;
        const double haut = maximum ? std::min(plus_grand, std::floor(*maximum)) : plus_grand;
        const bool negatifs = !minimum && !maximum;
        if (bas > haut) return {&r, r.colonne, 1, 0, negatifs, r.vide_permis};
        return {&r, r.colonne, quint32(bas), quint32(haut), negatifs, r.vide_permis};
    }

    const catalogue_langue& langue_;
    const table_provinces& p_;
    std::vector<regle_entiers> regles_;
    const carte_verifiee* carte_;
    std::map<const table_langue*, lignes_codes> index_tables_;
    std::vector<colonne_code> colonnes_codes_;
    const lignes_codes* codes_tot_ = nullptr;
    std::vector<std::pair<QString, bool>> codes_tot_vus_; // each code met, and whether offered
    std::array<std::optional<QString>, nb_modeles> modeles_;
    std::array<QHash<QStringView, QString>, nb_colonnes> textes_absents_;
    std::vector<probleme> resultat_;
};

} // namespace

QString raison_pas_nombre(const catalogue_langue& langue, int colonne, QStringView texte) {
    if (texte.isEmpty()) return {};
    if (const regle_nombre* r = regle_nombre_de(colonne)) return dire_pas_nombre(langue, *r, texte);
    return {};
}

QString resume_problemes(const catalogue_langue& langue, const std::vector<probleme>& problemes) {
    if (problemes.empty()) return texte_verif(langue, u"aucun");
    // The kinds in their order, each with its count; the kinds not found are left out.
    static constexpr std::pair<genre_probleme, QStringView> genres[] = {
        {g::code_absent, u"genre_code_absent"},
        {g::pas_nombre, u"genre_pas_nombre"},
        {g::hors_bornes, u"genre_hors_bornes"},
        {g::hors_carte, u"genre_hors_carte"},
        {g::autre_province, u"genre_autre_province"},
        {g::port_pas_mer, u"genre_port_pas_mer"},
        {g::port_pas_voisin, u"genre_port_pas_voisin"},
        {g::port_sans_mer, u"genre_port_sans_mer"},
        {g::nom_double, u"genre_nom_double"},
        {g::caractere_controle, u"genre_caractere_controle"},
    };
    QStringList parts;
    for (const auto& [genre_lie, code] : genres) {
        // A copy of the binding: clang 14, which builds the fuzz targets, cannot capture one.
        const auto genre = genre_lie;
        const auto n = std::count_if(problemes.begin(), problemes.end(),
                                     [genre](const probleme& p) { return p.genre == genre; });
        if (n > 0)
            parts << texte_verif(langue, u"resume_genre").arg(texte_verif(langue, code)).arg(n);
    }
    return texte_verif(langue, u"resume")
        .arg(problemes.size())
        .arg(parts.join(QStringLiteral("; ")));
}

QColor couleur_probleme() {
    return QColor(0xb0, 0x20, 0x20);
}

QString nom_colonne(int colonne) {
    static const QStringList noms = QString::fromLatin1(ligne_entete).split(u';');
    return noms.value(colonne + 1);
}

QString texte_verif(const catalogue_langue& langue, QStringView code) {
    return texte_record(langue, &catalogue_langue::verifs, code);
}

position_carte lire_position(const table_provinces& provinces, int id, int colonne_x) {
    const QStringView x = provinces.cellule(id, colonne_x),
                      y = provinces.cellule(id, colonne_x + 1);
    position_carte pos;
    if (!position_presente(x, y, colonne_x)) return pos;
    pos.presente = true;
    pos.nombres = est_nombre(x, false) && est_nombre(y, false);
    if (pos.nombres) {
        pos.x = valeur_nombre(x);
        pos.y = valeur_nombre(y);
    }
    return pos;
}

bool position_manquante(const table_provinces& provinces, int id, int colonne_x) {
    const QStringView x = provinces.cellule(id, colonne_x),
                      y = provinces.cellule(id, colonne_x + 1);
    return x.isEmpty() || y.isEmpty() || x == u"-1" || y == u"-1";
}

std::vector<probleme> verifier_provinces(const catalogue_langue& langue,
                                         const table_provinces& provinces,
                                         const carte_verifiee* carte) {
    return verificateur(langue, provinces, carte).executer();
}
