/*
 * Turns a user's edit into one named step of the province document. The edit functions only choose
 * the step code and hand the texts on; the document makes the step and its name. That name joins
 * two catalogue texts: one for what was written, and one that places it in a phrase for one
 * province or for several. Nothing is kept here between calls.
 */
#include "core/province/edition.h"
#include "core/province/textes_colonnes.h"

#include "common/texte.h"
#include "core/province/colonnes.h"

namespace {

// The codes of every step the program names; the language records give their texts.
constexpr QStringView codes_des_etapes[] = {
    u"une_province",
    u"provinces",
    u"origine",
    u"collage",
    u"nom_province",
    u"cote",
    u"religion",
    u"culture",
    u"taille",
    u"climat",
    u"glace",
    u"orage",
    u"galeres",
    u"manpower",
    u"income",
    u"terrain",
    u"tot_portugal",
    u"serge",
    u"mine",
    u"production",
    u"production_plus",
    u"cot",
    u"dc",
    u"natif",
    u"férocité",
    u"efficacité",
    u"dt",
    u"tol",
    u"dessin1_variante",
    u"dessin2_variante",
    u"dessin3_variante",
    u"dessin4_variante",
    u"aire",
    u"région",
    u"continent",
    u"nom_ville",
    u"rivière0",
    u"rivière1",
    u"rivière2",
    u"ville_x",
    u"armées_x",
    u"port_x",
    u"port_mer",
    u"manuf_x",
    u"dessin1_x",
    u"dessin2_x",
    u"dessin3_x",
    u"dessin4_x",
    u"retrait_ville_x",
    u"retrait_armées_x",
    u"retrait_port_mer",
    u"retrait_manuf_x",
    u"retrait_dessin1_x",
    u"retrait_dessin2_x",
    u"retrait_dessin3_x",
    u"retrait_dessin4_x",
    u"placer_manquants",
};

} // namespace

QString texte_etape(const catalogue_langue& langue, QStringView code) {
    const QString t = texte_record(langue, &catalogue_langue::etapes, code);
    if (!t.isEmpty()) return t;
    // A code without a text still names its step.
    return code.toString();
}

QStringList codes_etapes() {
    QStringList codes;
    for (QStringView c : codes_des_etapes)
        codes << c.toString();
    return codes;
}

QString nom_etape(const catalogue_langue& langue, QStringView code, int nb, int id) {
    const QString quoi = texte_etape(langue, code);
    // A single province is shown by its id, several by their number: nb 1 with id 7 shows 7, while
    // nb 12 shows 12 and leaves the id unused. Both values go into one arg call, so a "%2" inside
    // the step's own text is not taken for a marker.
    if (nb == 1) return texte_etape(langue, u"une_province").arg(quoi, QString::number(id));
    return texte_etape(langue, u"provinces").arg(quoi, QString::number(nb));
}

bool changement(document_provinces& document, const catalogue_langue& langue,
                std::span<const ecriture_colonne> ecritures) {
    // The step is named after the first column, so front() below needs at least one write.
    if (ecritures.empty()) return false;
    return document.ecrire_selection_nommee(langue, code_etape_colonne(ecritures.front().colonne),
                                            ecritures);
}

bool changement(document_provinces& document, const catalogue_langue& langue, int colonne,
                const QString& valeur) {
    // The span covers this local, so it is valid only until the call returns.
    const ecriture_colonne e{colonne, valeur};
    return changement(document, langue, std::span(&e, 1));
}

bool ecrire_editions(document_provinces& document, const catalogue_langue& langue, QStringView code,
                     const std::vector<cellule_editee>& cellules) {
    return document.agir_nomme(langue, code, cellules);
}
