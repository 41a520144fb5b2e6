/*
 * Translates what the user does in a control of the province panel into writes of a text to a
 * numbered field, and checks typed text before it is used. Nothing here touches the table: the
 * functions return the writes, a code or a verdict, and the caller applies them. Field numbers
 * start at 1, one more than the column numbers of liaisons_colonnes: religion is column 2 there
 * and field 3 here.
 */
#include "panel/edition_panneau.h"

#include "common/cp1252.h"
#include "common/texte.h"
#include "panel/affichage.h"

#include <array>

namespace {

struct champ_nomme {
    QStringView nom;
    int champ;
};

constexpr std::array<champ_nomme, 10> champs_options{{{u"religion", 3},
                                                      {u"climat", 7},
                                                      {u"terrain", 13},
                                                      {u"serge", 16},
                                                      {u"production", 19},
                                                      {u"cot", 21},
                                                      {u"dc", 22},
                                                      {u"dt", 26},
                                                      {u"tol", 27},
                                                      {u"continent", 51}}};

constexpr std::array<champ_nomme, 10> champs_textes{{{u"nom_province", 1},
                                                     {u"taille", 5},
                                                     {u"manpower", 11},
                                                     {u"income", 12},
                                                     {u"mine", 18},
                                                     {u"natif", 23},
                                                     {u"nom_ville", 52},
                                                     {u"rivière0", 53},
                                                     {u"rivière1", 54},
                                                     {u"rivière2", 55}}};

// Returns 0 for an unknown name, which no real field uses as they start at 1. Names are compared
// exactly, case and accents included.
template <size_t n> int champ_de(const std::array<champ_nomme, n>& table, QStringView nom) {
    for (const champ_nomme& c : table)
        if (c.nom == nom) return c.champ;
    return 0;
}

constexpr int champ_portugal = 15;
constexpr int champ_espagne = 14;
constexpr int champ_mine_or = 17;
constexpr int champ_production = 19;

} // namespace

// Returns the writes for one chosen option, in the order to apply them. An unknown group, or an
// unknown code in "tot", gives an empty list, so nothing changes.
std::vector<ecriture> ecritures_option(QStringView groupe, QStringView code) {
    const QString c = code.toString();
    // One choice covers two fields, and each known code sets both, so a change of side also clears
    // the other one. code_tordesillas reads the pair back.
    if (groupe == u"tot") {
        // Portugal first, then Spain.
        if (egal_sans_casse(code, u"PORTUGAL"))
            return {{QStringLiteral("1"), champ_portugal}, {QStringLiteral("0"), champ_espagne}};
        if (egal_sans_casse(code, u"ESPAGNE"))
            return {{QStringLiteral("0"), champ_portugal}, {QStringLiteral("1"), champ_espagne}};
        if (egal_sans_casse(code, u"0"))
            return {{QStringLiteral("0"), champ_portugal}, {QStringLiteral("0"), champ_espagne}};
        return {};
    }
    if (groupe == u"production") {
        // The gold field follows the production: "gold" writes 1 to field 17, any other code
        // writes 0. Without the 0, a province that stops producing gold would keep its flag.
        const bool or_ = egal_sans_casse(code, u"gold");
        return {{c, champ_production},
                {or_ ? QStringLiteral("1") : QStringLiteral("0"), champ_mine_or}};
    }
    const int champ = champ_de(champs_options, groupe);
    if (champ == 0) return {};
    return {{c, champ}};
}

// Takes the state before the click, so the value returned is the opposite one: a ticked "cote"
// gives "inland".
std::optional<ecriture> ecriture_case(QStringView controle, bool cochee_avant) {
    if (controle == u"cote")
        return ecriture{cochee_avant ? QStringLiteral("inland") : QStringLiteral("coastal"), 2};
    const QString un = QStringLiteral("1"), zero = QStringLiteral("0");
    if (controle == u"production_plus") return ecriture{cochee_avant ? zero : un, 20};
    // The three boxes fill fields 8 to 10: "océan(2)" gives 8 + 2 = 10.
    for (int k = 0; k < 3; ++k)
        if (controle == QStringLiteral("océan(%1)").arg(k))
            return ecriture{cochee_avant ? zero : un, 8 + k};
    return std::nullopt;
}

int champ_texte(QStringView controle) {
    return champ_de(champs_textes, controle);
}

bool caractere_refuse(QChar c) {
    return c == u';' || c == u'\n' || c == u'\r' || c == QChar::LineSeparator ||
           c == QChar::ParagraphSeparator || !cp1252_representable(c);
}

// An empty text passes, since there is no character to refuse.
bool texte_refuse(QStringView texte) {
    for (QChar c : texte)
        if (caractere_refuse(c)) return true;
    return false;
}

// The first entry whose text matches wins when two share a text. No value means no match, which
// differs from a match whose code is empty.
std::optional<QString> code_pour_texte(const table_langue& table, QStringView texte) {
    for (const paire_langue& p : table.entrees)
        if (egal_sans_casse(p.texte, texte)) return p.code;
    return std::nullopt;
}

saisie_decimale verifier_decimale(const paire_decimale& paire, QStringView texte) {
    const double x = nombre_en_tete(texte);
    // Written as a negated range so that NaN, which fails both comparisons, is refused too.
    if (!(x >= 0 && x <= paire.maximum)) return {};
    saisie_decimale r;
    r.acceptee = true;
    r.texte = texte.toString();
    const qsizetype virgule = r.texte.indexOf(u',');
    // The decimal comma becomes a point in the text kept, and the position is computed from that
    // text: "2,5" is kept as "2.5", which at a factor of 10 stands for position 25.
    if (virgule >= 0) r.texte[virgule] = u'.';
    r.position = position_bornee(arrondi_pair(nombre_en_tete(r.texte) * paire.facteur));
    return r;
}

QString texte_curseur(const paire_decimale& paire, int position) {
    // Divides as double to keep the fraction: position 7 at a factor of 10 gives 0.7.
    return texte_nombre(double(position) / paire.facteur);
}
