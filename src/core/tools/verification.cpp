#include "core/tools/verification.h"

#include "core/province/colonnes.h"
#include "core/province/textes_colonnes.h"

#include "common/texte.h"
#include "core/map/couleur_id.h"
#include "core/map/lecture_carte.h"
#include "core/map/saisie_position.h"
#include "core/province/affichage.h"
#include "core/province/edition_panneau.h"
#include "core/province/lignes_fixes.h"
#include "core/province/nombres_colonnes.h"

#include <QHash>
#include <QSet>
#include <algorithm>
#include <map>
#include <optional>

namespace {

using g = genre_probleme;

// The codes of a language table folded as the comparison without case folds them, made once a
// table for the whole check: a cell's code is then one look-up.
class codes_plies {
public:
    bool contient(const table_langue& t, QStringView code) {
        auto i = tables_.find(&t);
        if (i == tables_.end()) {
            codes c;
            for (const paire_langue& p : t.entrees) {
                c.tels_quels.insert(QStringView(p.code));
                c.plies.insert(p.code.toCaseFolded());
            }
            i = tables_.emplace(&t, std::move(c)).first;
        }
        // Most cells spell their code as the file does: no folding needed for them.
        return i->second.tels_quels.contains(code) ||
               i->second.plies.contains(code.toString().toCaseFolded());
    }

private:
    struct codes {
        QSet<QStringView> tels_quels; // views into the table's own codes
        QSet<QString> plies;
    };
    std::map<const table_langue*, codes> tables_;
};

// The check's words for a number cell whose text is no number, or nothing when it is one.
QString dire_pas_nombre(const etat_application& etat, const regle_nombre& r, QStringView v) {
    if (est_nombre(v, r.entier)) return {};
    const bool decimal = r.entier && est_nombre(v, false);
    return texte_verif(etat, decimal ? u"pas_entier" : u"pas_nombre")
        .arg(nom_colonne(r.colonne), v.toString());
}

bool ligne_donnee(const table_provinces& p, int id) {
    return p.longueur_colonnes(id, nb_colonnes_lues) > 0;
}

class verificateur {
public:
    verificateur(const etat_application& etat, const carte_verifiee* carte)
        : etat_(etat), p_(etat.provinces), carte_(carte) {}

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
    void ajouter(int id, int colonne, g genre, const QString& texte) {
        resultat_.push_back({id, colonne, genre, texte});
    }
    QString t(QStringView code) const { return texte_verif(etat_, code); }

    // The game and a terminal would take such a byte as a command; the panel never writes one.
    void verifier_controles(int id) {
        for (int c = 0; c < nb_colonnes; ++c) {
            const QStringView v = p_.cellule(id, c);
            const auto i = std::find_if(v.begin(), v.end(), caractere_controle);
            if (i != v.end())
                ajouter(
                    id, c, g::caractere_controle,
                    t(u"controle").arg(nom_colonne(c), controles_echappes(QStringView(&*i, 1))));
        }
    }

    void verifier_code(int id, int c, const table_langue& table) {
        const QStringView v = p_.cellule(id, c);
        if (valeur_aucune(c, v)) return;
        // A combo box offers every entry, an option array every code of its buttons: both are
        // the table's codes, compared without case.
        const bool offert = !v.isEmpty() && codes_.contient(table, v);
        if (!offert)
            ajouter(id, c, g::code_absent, t(u"code_absent").arg(nom_colonne(c), v.toString()));
    }

    void verifier_codes(int id) {
        const auto& liaisons = liaisons_colonnes();
        for (int c = 0; c < nb_colonnes; ++c) {
            const liaison_colonne& l = liaisons[size_t(c)];
            if (l.genre == genre_liaison::combo || l.genre == genre_liaison::options)
                if (auto table = table_codes(c)) verifier_code(id, c, etat_.*table);
        }
        // Tordesillas: the two columns show as one button, whose code must be offered.
        const QString code =
            code_tordesillas(p_.cellule(id, col::tot_espagne), p_.cellule(id, col::tot_portugal));
        if (!codes_.contient(etat_.tots, code))
            ajouter(id,
                    nombre_en_tete(p_.cellule(id, col::tot_portugal)) == 1.0 ? col::tot_portugal
                                                                             : col::tot_espagne,
                    g::code_absent, t(u"code_absent").arg(nom_colonne(col::tot_espagne), code));
    }

    void verifier_nombres(int id) {
        for (const regle_nombre& r : regles_nombres()) {
            const QStringView v = p_.cellule(id, r.colonne);
            if (v.isEmpty() && r.vide_permis) continue;
            if (QString pas_nombre = dire_pas_nombre(etat_, r, v); !pas_nombre.isEmpty()) {
                ajouter(id, r.colonne, g::pas_nombre, std::move(pas_nombre));
                continue;
            }
            const double x = valeur_nombre(v);
            const bool refuse =
                r.paire ? !verifier_decimale(*r.paire, v).acceptee
                        : (r.minimum && x < *r.minimum) || (r.maximum && x > *r.maximum);
            if (refuse)
                ajouter(id, r.colonne, g::hors_bornes,
                        t(u"hors_bornes")
                            .arg(nom_colonne(r.colonne), v.toString(),
                                 r.minimum ? texte_nombre(*r.minimum) : QString(),
                                 r.maximum ? texte_nombre(*r.maximum) : QString()));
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
            const QString x = p_.cellule(id, cx).toString(), y = p_.cellule(id, cx + 1).toString();
            if (couleur < 0) {
                ajouter(id, cx, g::hors_carte, t(u"hors_carte").arg(nom_colonne(cx), x, y));
                continue;
            }
            const int sous = couleur_en_id(couleur);
            if (sous != id)
                ajouter(id, cx, g::autre_province,
                        t(u"autre_province").arg(nom_colonne(cx), x, y, QString::number(sous)));
        }
    }

    void verifier_port(int id) {
        if (!lire_position(p_, id, col::port_x).presente) return;
        const QStringView mer = p_.cellule(id, col::port_mer);
        if (mer.isEmpty() || mer == u"0") {
            ajouter(id, col::port_mer, g::port_sans_mer, t(u"port_sans_mer"));
            return;
        }
        if (!est_nombre(mer, true)) return; // told as a number cell already
        const int n = mer.toInt();
        if (n < 1 || n > id_max || p_.cellule(n, col::terrain) != u"5") {
            ajouter(id, col::port_mer, g::port_pas_mer, t(u"port_pas_mer").arg(mer.toString()));
            return;
        }
        if (carte_ && carte_->index && !carte_->index->touche(id, n))
            ajouter(id, col::port_mer, g::port_pas_voisin,
                    t(u"port_pas_voisin").arg(mer.toString()));
    }

    void verifier_noms() {
        QHash<QString, std::vector<int>> par_nom;
        for (int id = 1; id <= id_max; ++id) {
            if (!ligne_donnee(p_, id)) continue;
            const QStringView nom = p_.cellule(id, col::nom_province);
            if (!nom.isEmpty()) par_nom[nom.toString().toCaseFolded()].push_back(id);
        }
        for (const std::vector<int>& ids : std::as_const(par_nom)) {
            if (ids.size() < 2) continue;
            for (int id : ids) {
                const int autre = id == ids[0] ? ids[1] : ids[0];
                ajouter(id, col::nom_province, g::nom_double, t(u"nom_double").arg(autre));
            }
        }
    }

    const etat_application& etat_;
    const table_provinces& p_;
    const carte_verifiee* carte_;
    codes_plies codes_;
    std::vector<probleme> resultat_;
};

} // namespace

QString raison_pas_nombre(const etat_application& etat, int colonne, QStringView texte) {
    if (texte.isEmpty()) return {};
    if (const regle_nombre* r = regle_nombre_de(colonne)) return dire_pas_nombre(etat, *r, texte);
    return {};
}

QString resume_problemes(const etat_application& etat, const std::vector<probleme>& problemes) {
    if (problemes.empty()) return texte_verif(etat, u"aucun");
    // The kinds in their order, each with its count; the kinds not found are left out.
    static constexpr std::pair<genre_probleme, QStringView> genres[] = {
        {g::code_absent, u"genre_code_absent"},         {g::pas_nombre, u"genre_pas_nombre"},
        {g::hors_bornes, u"genre_hors_bornes"},         {g::hors_carte, u"genre_hors_carte"},
        {g::autre_province, u"genre_autre_province"},   {g::port_pas_mer, u"genre_port_pas_mer"},
        {g::port_pas_voisin, u"genre_port_pas_voisin"}, {g::port_sans_mer, u"genre_port_sans_mer"},
        {g::nom_double, u"genre_nom_double"},
    };
    QStringList parts;
    for (const auto& [genre_lie, code] : genres) {
        // A copy of the binding: clang 14, which builds the fuzz targets, cannot capture one.
        const auto genre = genre_lie;
        const auto n = std::count_if(problemes.begin(), problemes.end(),
                                     [genre](const probleme& p) { return p.genre == genre; });
        if (n > 0) parts << texte_verif(etat, u"resume_genre").arg(texte_verif(etat, code)).arg(n);
    }
    return texte_verif(etat, u"resume").arg(problemes.size()).arg(parts.join(QStringLiteral("; ")));
}

QColor couleur_probleme() {
    return QColor(0xb0, 0x20, 0x20);
}

QString nom_colonne(int colonne) {
    static const QStringList noms = QString::fromLatin1(ligne_entete).split(u';');
    return noms.value(colonne + 1);
}

QString texte_verif(const etat_application& etat, QStringView code) {
    return texte_record(etat, &catalogue_langue::verifs, code);
}

position_carte lire_position(const table_provinces& provinces, int id, int colonne_x) {
    const QStringView x = provinces.cellule(id, colonne_x),
                      y = provinces.cellule(id, colonne_x + 1);
    position_carte pos;
    if (x.isEmpty() || y.isEmpty() || x == u"-1" || y == u"-1") return pos;
    const bool port_ou_dessin = colonne_x == col::port_x || colonne_x >= col::dessin1_x;
    if (port_ou_dessin && ((x == u"0" && y == u"0") || (x == u"-100" && y == u"-100"))) return pos;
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

std::vector<probleme> verifier_provinces(const etat_application& etat,
                                         const carte_verifiee* carte) {
    return verificateur(etat, carte).executer();
}
