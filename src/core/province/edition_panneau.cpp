/*
 * Works out what the province panel's controls write, without touching the document. Controls that
 * follow a common rule are looked up by name in the column table, while the "tot" and "production"
 * groups and the coast box have cases of their own. A decimal box checks the typed text first,
 * then derives the text to write and the slider position from it; the slider goes back to a text
 * by the inverse division.
 */
#include "core/province/edition_panneau.h"

#include "common/cp1252.h"
#include "common/texte.h"
#include "core/province/affichage.h"

#include <array>

namespace {

// The column that the control `nom` writes by the rule `regle`, or -1.
int colonne_ecrite(QStringView nom, regle_edition regle) {
    // The rule must match as well as the name, so a control is found only through the function for
    // its kind.
    for (const colonne_nommee& c : colonnes_nommees())
        if (c.edition == regle && c.controle == nom) return c.colonne;
    return -1;
}

} // namespace

std::vector<ecriture> ecritures_option(QStringView groupe, QStringView code) {
    const QString c = code.toString();
    if (groupe == u"tot") {
        // Portugal first, then Spain.
        if (egal_sans_casse(code, u"PORTUGAL"))
            return {{QStringLiteral("1"), col::tot_portugal},
                    {QStringLiteral("0"), col::tot_espagne}};
        if (egal_sans_casse(code, u"ESPAGNE"))
            return {{QStringLiteral("0"), col::tot_portugal},
                    {QStringLiteral("1"), col::tot_espagne}};
        if (egal_sans_casse(code, u"0"))
            return {{QStringLiteral("0"), col::tot_portugal},
                    {QStringLiteral("0"), col::tot_espagne}};
        return {};
    }
    if (groupe == u"production") {
        // The flag is written for every good, so choosing another one after gold puts it back to
        // 0.
        const bool or_ = egal_sans_casse(code, u"gold");
        return {{c, col::production},
                {or_ ? QStringLiteral("1") : QStringLiteral("0"), col::mine_or}};
    }
    const int colonne = colonne_ecrite(groupe, regle_edition::option);
    if (colonne < 0) return {};
    return {{c, colonne}};
}

std::optional<ecriture> ecriture_case(QStringView controle, bool cochee_avant) {
    const int colonne = colonne_ecrite(controle, regle_edition::case_);
    if (colonne < 0) return std::nullopt;
    // The coast column holds words instead of 0 and 1; either way the press writes the opposite of
    // the state before it.
    if (colonne == col::cote)
        return ecriture{cochee_avant ? QStringLiteral("inland") : QStringLiteral("coastal"),
                        colonne};
    return ecriture{cochee_avant ? QStringLiteral("0") : QStringLiteral("1"), colonne};
}

int colonne_texte(QStringView controle) {
    return colonne_ecrite(controle, regle_edition::texte);
}

std::optional<QString> code_pour_texte(const table_langue& table, QStringView texte) {
    for (const paire_langue& p : table.entrees)
        if (egal_sans_casse(p.texte, texte)) return p.code;
    return std::nullopt;
}

bool decimale_acceptee(const paire_decimale& paire, QStringView texte) {
    const double x = nombre_en_tete(texte);
    return x >= 0 && x <= paire.maximum;
}

saisie_decimale verifier_decimale(const paire_decimale& paire, QStringView texte) {
    // The check reads the text as typed, before its comma is turned: "1,5" counts as 1 here.
    if (!decimale_acceptee(paire, texte)) return {};
    saisie_decimale r;
    r.acceptee = true;
    r.texte = texte.toString();
    const qsizetype virgule = r.texte.indexOf(u',');
    if (virgule >= 0) r.texte[virgule] = u'.';
    // The text is read again after the replacement: with a facteur of 10, "1.5" gives 15, where
    // the first reading would have given 10.
    r.position = position_bornee(arrondi_pair(nombre_en_tete(r.texte) * paire.facteur));
    return r;
}

QString texte_curseur(const paire_decimale& paire, int position) {
    // The division is done in double, or the fraction would be lost: 7 / 4 must give 1.75.
    return texte_nombre(double(position) / paire.facteur);
}
