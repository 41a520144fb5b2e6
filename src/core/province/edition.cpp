#include "core/province/edition.h"

#include "common/texte.h"
#include "core/province/colonnes.h"

namespace {

// French names used when the language file has none.
constexpr texte_defaut textes_francais[] = {
    {u"une_province", u"%1 (province %2)"},
    {u"provinces", u"%1 (%2 provinces)"},
    {u"origine", u"Table lue"},
    {u"collage", u"Collage"},
    {u"nom_province", u"Nom de la province"},
    {u"cote", u"Côtier"},
    {u"religion", u"Religion"},
    {u"culture", u"Culture"},
    {u"taille", u"Modification taille"},
    {u"climat", u"Climat"},
    {u"glace", u"Glace"},
    {u"orage", u"Tempête"},
    {u"galeres", u"Galères"},
    {u"manpower", u"Main-d’œuvre"},
    {u"income", u"Revenus"},
    {u"terrain", u"Type de terrain"},
    {u"tot_portugal", u"Traité de Tordesillas"},
    {u"serge", u"SERG"},
    {u"mine", u"Valeur de mine"},
    {u"production", u"Production"},
    {u"production_plus", u"Augmentable"},
    {u"cot", u"Centre de commerce"},
    {u"dc", u"Difficulté colonisation"},
    {u"natif", u"Nb guerriers natifs"},
    {u"férocité", u"Férocité"},
    {u"efficacité", u"Efficacité natifs"},
    {u"dt", u"Difficulté impl. compt"},
    {u"tol", u"Tolérance des natifs"},
    {u"dessin1_variante", u"N° du dessin 1"},
    {u"dessin2_variante", u"N° du dessin 2"},
    {u"dessin3_variante", u"N° du dessin 3"},
    {u"dessin4_variante", u"N° du dessin 4"},
    {u"aire", u"Aire"},
    {u"région", u"Région"},
    {u"continent", u"Continent"},
    {u"nom_ville", u"Nom de la ville"},
    {u"rivière0", u"Rivière adj 1"},
    {u"rivière1", u"Rivière adj 2"},
    {u"rivière2", u"Rivière adj 3"},
    {u"ville_x", u"Position de la ville"},
    {u"armées_x", u"Position de l'armée"},
    {u"port_x", u"Position du port"},
    {u"port_mer", u"Mer du port"},
    {u"manuf_x", u"Position de la manufacture"},
    {u"dessin1_x", u"Position du dessin 1"},
    {u"dessin2_x", u"Position du dessin 2"},
    {u"dessin3_x", u"Position du dessin 3"},
    {u"dessin4_x", u"Position du dessin 4"},
    {u"retrait_ville_x", u"Ville retirée"},
    {u"retrait_armées_x", u"Armée retirée"},
    {u"retrait_port_mer", u"Port retiré"},
    {u"retrait_manuf_x", u"Manufacture retirée"},
    {u"retrait_dessin1_x", u"Dessin 1 retiré"},
    {u"retrait_dessin2_x", u"Dessin 2 retiré"},
    {u"retrait_dessin3_x", u"Dessin 3 retiré"},
    {u"retrait_dessin4_x", u"Dessin 4 retiré"},
    {u"placer_manquants", u"Positions manquantes placées"},
};

} // namespace

QString texte_etape(const catalogue_langue& etat, QStringView code) {
    const QString t = texte_ou_defaut(etat, &catalogue_langue::etapes, code, textes_francais);
    if (!t.isEmpty()) return t;
    // A code without a text still names its step.
    return code.toString();
}

QStringList codes_etapes() {
    QStringList codes;
    for (const texte_defaut& t : textes_francais)
        codes << t.code.toString();
    return codes;
}

QString nom_etape(const catalogue_langue& etat, QStringView code, int nb, int id) {
    const QString quoi = texte_etape(etat, code);
    if (nb == 1) return texte_etape(etat, u"une_province").arg(quoi, QString::number(id));
    return texte_etape(etat, u"provinces").arg(quoi, QString::number(nb));
}

bool changement(document_provinces& document, const catalogue_langue& langue,
                std::span<const ecriture_colonne> ecritures) {
    if (ecritures.empty()) return false;
    const drapeaux_selection& choix = document.selection();
    int nb = 0, premier = -1;
    for (int id = 0; id < nb_ids; ++id)
        if (choix.choisie(id)) {
            if (premier < 0) premier = id;
            ++nb;
        }
    if (nb == 0) return false;
    const int c = ecritures.front().colonne;
    const QStringView code = colonne_valide(c) ? colonne_nommee_de(c).nom : QStringView();
    return document.ecrire_selection(nom_etape(langue, code, nb, premier), ecritures);
}

bool changement(document_provinces& document, const catalogue_langue& langue, int colonne,
                const QString& valeur) {
    const ecriture_colonne e{colonne, valeur};
    return changement(document, langue, std::span(&e, 1));
}

bool ecrire_editions(document_provinces& document, const catalogue_langue& langue, QStringView code,
                     const std::vector<cellule_editee>& cellules) {
    int nb = 0, premier = -1, dernier = -1;
    for (const cellule_editee& c : cellules)
        if (c.id != dernier) {
            if (premier < 0) premier = c.id;
            dernier = c.id;
            ++nb;
        }
    return document.agir(nom_etape(langue, code, nb, premier), cellules);
}
