#include "core/province/regles_cellules.h"

#include "common/texte.h"
#include "core/lang/langue.h"
#include "core/province/affichage.h"
#include "core/province/edition_panneau.h"

#include <QLocale>
#include <array>
#include <utility>

namespace {

using s = sorte_tableau;

// The language table whose codes fill a code column; the dt options carry the DC_ codes.
table_langue catalogue_langue::*table_codes(int c) {
    switch (c) {
    case col::religion:
        return &catalogue_langue::religions;
    case col::culture:
        return &catalogue_langue::cultures;
    case col::climat:
        return &catalogue_langue::climats;
    case col::terrain:
        return &catalogue_langue::terrains;
    case col::serge:
        return &catalogue_langue::serges;
    case col::production:
        return &catalogue_langue::productions;
    case col::cot:
        return &catalogue_langue::cots;
    case col::dc:
    case col::dt:
        return &catalogue_langue::dcs;
    case col::tol:
        return &catalogue_langue::tols;
    case col::aire:
        return &catalogue_langue::aires;
    case col::région:
        return &catalogue_langue::regions;
    case col::continent:
        return &catalogue_langue::continents;
    default:
        return nullptr;
    }
}

std::array<colonne_tableau, nb_colonnes> construire_colonnes() {
    std::array<colonne_tableau, nb_colonnes> t{};
    for (const colonne_nommee& n : colonnes_nommees()) {
        colonne_tableau& c = t[size_t(n.colonne)];
        switch (n.genre) {
        case genre_colonne::texte:
            // Texts that the panel writes as typed; positions and drawing numbers come from
            // the map and are only shown here.
            c.sorte = n.edition == regle_edition::texte ? s::texte : s::lecture;
            c.numerique = n.colonne != col::nom_province && n.colonne != col::nom_ville;
            break;
        case genre_colonne::curseur:
            c.sorte = s::decimale;
            c.numerique = true;
            break;
        case genre_colonne::options:
        case genre_colonne::combo:
            c.sorte = s::code;
            c.codes = table_codes(n.colonne);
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

// French texts used when the language file has none.
constexpr texte_defaut textes_francais[] = {
    {u"nom_province", u"Nom"},
    {u"cote", u"Côtière"},
    {u"religion", u"Religion"},
    {u"culture", u"Culture"},
    {u"taille", u"Modif. taille"},
    {u"pashas", u"Pachas"},
    {u"climat", u"Climat"},
    {u"glace", u"Glace"},
    {u"orage", u"Tempête"},
    {u"galeres", u"Galères"},
    {u"manpower", u"Main-d’œuvre"},
    {u"income", u"Revenus"},
    {u"terrain", u"Terrain"},
    {u"tot_espagne", u"Tordesillas Espagne"},
    {u"tot_portugal", u"Tordesillas Portugal"},
    {u"serge", u"SERG"},
    {u"mine_or", u"Mine d'or"},
    {u"mine", u"Valeur de mine"},
    {u"production", u"Production"},
    {u"production_plus", u"Augmentable"},
    {u"cot", u"Centre de commerce"},
    {u"dc", u"Difficulté colonisation"},
    {u"natif", u"Guerriers natifs"},
    {u"férocité", u"Férocité"},
    {u"efficacité", u"Efficacité natifs"},
    {u"dt", u"Difficulté comptoir"},
    {u"tol", u"Tolérance natifs"},
    {u"ville_x", u"Ville X"},
    {u"ville_y", u"Ville Y"},
    {u"armées_x", u"Armée X"},
    {u"armées_y", u"Armée Y"},
    {u"port_x", u"Port X"},
    {u"port_y", u"Port Y"},
    {u"manuf_x", u"Manufacture X"},
    {u"manuf_y", u"Manufacture Y"},
    {u"port_mer", u"Mer du port"},
    {u"dessin1_x", u"Dessin 1 X"},
    {u"dessin1_y", u"Dessin 1 Y"},
    {u"dessin1_variante", u"Dessin 1 N°"},
    {u"dessin2_x", u"Dessin 2 X"},
    {u"dessin2_y", u"Dessin 2 Y"},
    {u"dessin2_variante", u"Dessin 2 N°"},
    {u"dessin3_x", u"Dessin 3 X"},
    {u"dessin3_y", u"Dessin 3 Y"},
    {u"dessin3_variante", u"Dessin 3 N°"},
    {u"dessin4_x", u"Dessin 4 X"},
    {u"dessin4_y", u"Dessin 4 Y"},
    {u"dessin4_variante", u"Dessin 4 N°"},
    {u"aire", u"Aire"},
    {u"région", u"Région"},
    {u"continent", u"Continent"},
    {u"nom_ville", u"Nom de la ville"},
    {u"rivière0", u"Rivière adj 1"},
    {u"rivière1", u"Rivière adj 2"},
    {u"rivière2", u"Rivière adj 3"},
    {u"reserve", u"Réserve"},
    {u"libre_1", u"Libre 1"},
    {u"libre_2", u"Libre 2"},
    {u"code_inconnu", u"Code absent du fichier de langue : %1"},
    {u"aucun", u"—"},
    {u"id", u"Id"},
    {u"montrer_toutes", u"Montrer toutes les colonnes"},
    {u"filtre", u"Filtre : mots, culture=french, income>5"},
    {u"filtre_colonne", u"Aucune colonne ne s'appelle « %1 »."},
    {u"filtre_nombre", u"« %1 » n'est pas un nombre, et la colonne « %2 » se compare en nombres."},
    {u"filtre_sans_valeur", u"Il manque une valeur après « %1 »."},
    {u"filtre_sans_colonne", u"Il manque une colonne devant « %1 »."},
    {u"filtre_ouvrante", u"Une parenthèse n'est pas fermée."},
    {u"filtre_fermante", u"Une parenthèse fermante n'en ferme aucune."},
    {u"filtre_ou", u"« or » demande une condition de chaque côté."},
    {u"filtre_expression", u"Une expression après « = » ne se lit pas ici."},
    {u"filtre_compte", u"%1 sur %2"},
    {u"refus_colonne", u"La colonne « %1 » ne se modifie pas dans le tableau."},
    {u"refus_caractere", u"« %1 » contient un caractère que le fichier ne peut pas garder "
                         u"(« ; », saut de ligne, ou hors de sa page de code)."},
    {u"refus_code", u"« %1 » n'est ni un code ni un texte de la colonne « %2 »."},
    {u"refus_case", u"La colonne « %1 » prend « %2 » ou « %3 », pas « %4 »."},
    {u"collage_refuse", u"Rien n'a été collé. Ligne %1 du bloc, colonne « %2 » : %3"},
    {u"collage_lignes", u"Rien n'a été collé : le bloc a %1 lignes pour %2 provinces."},
    {u"collage_colonnes", u"Rien n'a été collé : le bloc a %1 colonnes et le tableau n'en "
                          u"montre que %2 depuis la cellule courante."},
    {u"refus_longueur", u"La valeur a %1 caractères ; une cellule en tient au plus %2."},
    {u"collage_trop_grand", u"Rien n'a été collé : le collage écrirait %1 Mo de texte, plus que "
                            u"les %2 Mo qu'il peut prendre."},
};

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
    static const std::array<colonne_tableau, nb_colonnes> t = construire_colonnes();
    return t[size_t(colonne)];
}

QString texte_tableau(const catalogue_langue& etat, QStringView code) {
    const QString t =
        texte_ou_defaut(etat, &catalogue_langue::textes_tableau, code, textes_francais);
    if (!t.isEmpty()) return t;
    return code.toString();
}

bool cellule_cochee(int colonne, QStringView cellule) {
    return colonne == col::cote ? case_cote_cochee(cellule) : case_nombre_cochee(cellule);
}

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
    return {};
}

verdict_valeur verifier_valeur(const catalogue_langue& etat, int colonne, QStringView valeur) {
    const colonne_tableau& c = colonne_tableau_de(colonne);
    const QString nom = texte_tableau(etat, colonne_nommee_de(colonne).nom);
    if (c.sorte == s::lecture) return refus(texte_tableau(etat, u"refus_colonne").arg(nom));
    // Told by its length: the text itself would not fit a message.
    if (valeur.size() > longueur_cellule_max) {
        const QLocale l(QLocale::English);
        return refus(texte_tableau(etat, u"refus_longueur")
                         .arg(l.toString(qlonglong(valeur.size())),
                              l.toString(qlonglong(longueur_cellule_max))));
    }
    const QString v = valeur.toString();
    // The value as the refusal quotes it.
    const QString montree = valeur_montree(etat, valeur);
    if (texte_refuse(valeur)) return refus(texte_tableau(etat, u"refus_caractere").arg(montree));
    switch (c.sorte) {
    case s::lecture:
        return {};
    case s::texte:
        return accord({{colonne, v}});
    case s::decimale: {
        const paire_decimale& p = colonne == col::férocité ? paire_ferocite : paire_efficacite;
        const saisie_decimale d = verifier_decimale(p, valeur);
        if (!d.acceptee) return refus(etat.textes_mess[size_t(p.message)]);
        return accord({{colonne, d.texte}});
    }
    case s::code: {
        // The code as the language file spells it, given either as a code or as its text.
        const table_langue& t = etat.*(c.codes);
        std::optional<QString> code;
        for (const paire_langue& p : t.entrees)
            if (!p.code.isEmpty() && egal_sans_casse(p.code, valeur)) {
                code = p.code;
                break;
            }
        if (!code && !valeur.isEmpty()) code = code_pour_texte(t, valeur);
        if (!code || code->isEmpty())
            return refus(texte_tableau(etat, u"refus_code").arg(montree, nom));
        if (c.groupe.isEmpty()) return accord({{colonne, *code}});
        return accord(en_colonnes(ecritures_option(c.groupe, *code)));
    }
    case s::coche: {
        const auto [non, oui] = textes_coche(colonne);
        if (egal_sans_casse(valeur, oui)) {
            if (colonne == col::tot_espagne || colonne == col::tot_portugal)
                return verifier_bascule(colonne, false);
            return accord({{colonne, oui}});
        }
        if (egal_sans_casse(valeur, non)) return accord({{colonne, non}});
        return refus(texte_tableau(etat, u"refus_case").arg(nom, oui, non, montree));
    }
    }
    return {};
}
