/*
 * Judges a text given for a column of a province and answers with a verdict: the cells to write,
 * or the reason for the refusal. The traits of the columns are built once from the named columns,
 * and `verifier_valeur` picks its check by the kind found there. `verifier_bascule` answers for a
 * check box switched over, and the value check calls it for the Tordesillas sides. Nothing here
 * writes into the table: the caller applies the writes of an accepted verdict.
 */
#include "core/province/regles_cellules.h"

#include "common/texte.h"
#include "core/lang/langue.h"
#include "core/province/affichage.h"
#include "core/province/edition_panneau.h"
#include "core/province/textes_colonnes.h"

#include <QLocale>
#include <array>
#include <utility>

namespace {

using s = sorte_tableau;

// Sorts the genre of each named column into a table kind. A column that no entry names would keep
// the defaults, read-only and not numeric.
std::array<colonne_tableau, nb_colonnes> construire_colonnes() {
    std::array<colonne_tableau, nb_colonnes> t{};
    for (const colonne_nommee& n : colonnes_nommees()) {
        colonne_tableau& c = t[size_t(n.colonne)];
        switch (n.genre) {
        case genre_colonne::texte:
            // Texts that the panel writes as typed; positions and drawing numbers come from
            // the map and are only shown here.
            c.sorte = n.edition == regle_edition::texte ? s::texte : s::lecture;
            // Only the two name columns compare as words; the other columns of this genre compare
            // as numbers, even the read-only ones.
            c.numerique = n.colonne != col::nom_province && n.colonne != col::nom_ville;
            break;
        case genre_colonne::curseur:
            c.sorte = s::decimale;
            c.numerique = true;
            break;
        case genre_colonne::options:
        case genre_colonne::combo:
            c.sorte = s::code;
            // `verifier_valeur` follows this pointer without testing it, so a new options or combo
            // column also needs its case in `table_codes`.
            c.codes = table_codes(n.colonne);
            // The group sends an accepted code through `ecritures_option`; a combo column leaves
            // it empty and writes its own cell alone.
            if (n.genre == genre_colonne::options) c.groupe = n.controle;
            break;
        case genre_colonne::cote:
        case genre_colonne::nombre:
        case genre_colonne::tordesillas:
            c.sorte = s::coche;
            c.numerique = true;
            break;
        case genre_colonne::aucun:
            c.sorte = s::lecture;
            c.numerique = n.colonne == col::pashas || n.colonne == col::mine_or;
            break;
        }
    }
    return t;
}

// The two texts a check column stores, unchecked then checked.
std::pair<QString, QString> textes_coche(int c) {
    if (c == col::cote) return {QStringLiteral("inland"), QStringLiteral("coastal")};
    return {QStringLiteral("0"), QStringLiteral("1")};
}

verdict_valeur refus(QString raison) {
    verdict_valeur v;
    v.raison = std::move(raison);
    return v;
}

verdict_valeur accord(std::vector<ecriture_colonne> e) {
    verdict_valeur v;
    v.accepte = true;
    v.ecritures = std::move(e);
    return v;
}

std::vector<ecriture_colonne> en_colonnes(const std::vector<ecriture>& e) {
    std::vector<ecriture_colonne> r;
    for (const ecriture& w : e)
        r.push_back({w.colonne, w.valeur});
    return r;
}

} // namespace

const colonne_tableau& colonne_tableau_de(int colonne) {
    // Built at the first call and shared by all later ones, so the returned reference stays valid.
    // The index is not checked: `colonne` must be 0..57.
    static const std::array<colonne_tableau, nb_colonnes> t = construire_colonnes();
    return t[size_t(colonne)];
}

QString texte_tableau(const catalogue_langue& langue, QStringView code) {
    const QString t = texte_record(langue, &catalogue_langue::textes_tableau, code);
    if (!t.isEmpty()) return t;
    return code.toString();
}

bool cellule_cochee(int colonne, QStringView cellule) {
    return colonne == col::cote ? case_cote_cochee(cellule) : case_nombre_cochee(cellule);
}

// The argument is the state before the click, so the writes are those of the opposite state:
// `tot_espagne` with false asks the "tot" group for ESPAGNE, with true for "0".
verdict_valeur verifier_bascule(int colonne, bool cochee_avant) {
    switch (colonne) {
    case col::tot_espagne:
        return accord(en_colonnes(ecritures_option(u"tot", cochee_avant ? u"0" : u"ESPAGNE")));
    case col::tot_portugal:
        return accord(en_colonnes(ecritures_option(u"tot", cochee_avant ? u"0" : u"PORTUGAL")));
    default:
        break;
    }
    if (auto w = ecriture_case(colonne_nommee_de(colonne).controle, cochee_avant))
        return accord({{w->colonne, w->valeur}});
    // No check box writes this column: the verdict stays refused, with an empty reason.
    return {};
}

verdict_valeur verifier_valeur(const catalogue_langue& langue, int colonne, QStringView valeur) {
    const colonne_tableau& c = colonne_tableau_de(colonne);
    const QString nom = legende_colonne(langue, colonne);
    if (c.sorte == s::lecture) return refus(texte_tableau(langue, u"refus_colonne").arg(nom));
    // Told by its length: the text itself would not fit a message.
    if (valeur.size() > longueur_cellule_max) {
        const QLocale l(QLocale::English);
        return refus(texte_tableau(langue, u"refus_longueur")
                         .arg(l.toString(qlonglong(valeur.size())),
                              l.toString(qlonglong(longueur_cellule_max))));
    }
    const QString v = valeur.toString();
    // The value as the refusal quotes it.
    const QString montree = valeur_montree(langue, valeur);
    // Tested before the kinds, so that no branch below accepts a text holding a refused character.
    if (texte_refuse(valeur)) return refus(texte_tableau(langue, u"refus_caractere").arg(montree));
    switch (c.sorte) {
    case s::lecture:
        return {};
    case s::texte:
        return accord({{colonne, v}});
    case s::decimale: {
        // The pair is followed without a test: every decimal column must have one.
        const paire_decimale& p = *paire_de_colonne(colonne);
        const saisie_decimale d = verifier_decimale(p, valeur);
        if (!d.acceptee) return refus(langue.message(p.message));
        // The cell gets the text that the check returned, which need not be the one typed.
        return accord({{colonne, d.texte}});
    }
    case s::code: {
        // The code as the language file spells it, given either as a code or as its text.
        const table_langue& t = langue.*(c.codes);
        std::optional<QString> code;
        // Codes are tried before texts, so a value that is both the code of one entry and the text
        // of another means the code. Case is ignored but not kept: "abc" typed for a code ABC
        // writes ABC.
        for (const paire_langue& p : t.entrees)
            if (!p.code.isEmpty() && egal_sans_casse(p.code, valeur)) {
                code = p.code;
                break;
            }
        if (!code && !valeur.isEmpty()) code = code_pour_texte(t, valeur);
        // An empty value ends here too: it matches no code and is not looked up as a text.
        if (!code || code->isEmpty())
            return refus(texte_tableau(langue, u"refus_code").arg(montree, nom));
        if (c.groupe.isEmpty()) return accord({{colonne, *code}});
        return accord(en_colonnes(ecritures_option(c.groupe, *code)));
    }
    case s::coche: {
        const auto [non, oui] = textes_coche(colonne);
        if (egal_sans_casse(valeur, oui)) {
            // Checking a side writes what its button writes for the whole "tot" group. A "0" does
            // not pass here: it is accepted below and writes its own cell only.
            if (colonne == col::tot_espagne || colonne == col::tot_portugal)
                return verifier_bascule(colonne, false);
            return accord({{colonne, oui}});
        }
        if (egal_sans_casse(valeur, non)) return accord({{colonne, non}});
        return refus(texte_tableau(langue, u"refus_case").arg(nom, oui, non, montree));
    }
    }
    return {};
}
