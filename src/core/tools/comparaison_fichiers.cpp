/*
 * Turns the results of comparing, merging or listing province files into lines of text; it reads
 * no file and prints nothing itself. The three list builders take tables, file images and results
 * already computed, and return a QStringList that the command line writes out. They share the
 * helpers above them for the fixed texts, the field names and the quoted cells. Arrays of line
 * numbers are indexed by province id.
 */
#include "core/tools/comparaison_fichiers.h"

#include "common/cp1252.h"
#include "common/texte.h"
#include "core/province/affichage.h"
#include "core/province/colonnes.h"
#include "core/province/regles_cellules.h"

namespace {

QString citation(QStringView texte) {
    return QStringLiteral("“%1”").arg(texte);
}

QString entete(const QString& chemin, int ligne, int id, QStringView nom) {
    // One call with every part: a "%" in a path is not taken for a place to fill.
    return QStringLiteral("%1:%2: id %3 (%4): ")
        .arg(chemin, QString::number(ligne), QString::number(id), nom.toString());
}

} // namespace

// Falls back to the code when the catalogue has no such record. A code holds no place marker, so a
// caller's arg() then leaves the values out of the line.
QString texte_comparer(const catalogue_langue& langue, QStringView code) {
    const QString t = texte_record(langue, &catalogue_langue::textes_comparer, code);
    if (!t.isEmpty()) return t;
    return code.toString();
}

QString nom_champ_compare(const catalogue_langue& langue, int champ) {
    const QString nom = nom_champ(champ);
    return nom.isEmpty() ? texte_comparer(langue, u"champ").arg(champ) : nom;
}

// Fields count from 0 and columns from 1 field later, so field 1 is column 0. A field outside the
// columns read, an empty text, or a column without a code table gets the quotes alone.
QString cellule_citee(const catalogue_langue& langue, int champ, QStringView texte) {
    QString c = citation(texte);
    const int colonne = champ - 1;
    if (colonne < 0 || colonne >= nb_colonnes_lues || texte.isEmpty()) return c;
    const colonne_tableau& ct = colonne_tableau_de(colonne);
    if (ct.sorte != sorte_tableau::code || !ct.codes) return c;
    const table_langue& table = langue.*(ct.codes);
    // The lookup goes by the cell's text and gives a negative row for an unknown code, which is
    // then shown without parentheses.
    const int ligne = lignes_codes(table).ligne(texte);
    if (ligne >= 0 && !table.entrees[size_t(ligne)].texte.isEmpty())
        c += QStringLiteral(" (%1)").arg(table.entrees[size_t(ligne)].texte);
    return c;
}

QStringList lignes_difference(const catalogue_langue& langue, const comparaison_provinces& c,
                              const table_provinces& ancien, const table_provinces& nouveau,
                              const QString& chemin_ancien, const std::vector<int>& lignes_ancien,
                              const QString& chemin_nouveau,
                              const std::vector<int>& lignes_nouveau) {
    QStringList lignes;
    const QString seul_ancien = texte_comparer(langue, u"seulement_ancien"),
                  seul_nouveau = texte_comparer(langue, u"seulement_nouveau");
    // The three lists are each in id order: they are told together in that order.
    size_t a = 0, n = 0, k = 0;
    while (a < c.seulement_ancien.size() || n < c.seulement_nouveau.size() ||
           k < c.cellules.size()) {
        // A list that has run out yields nb_ids, above the ids in use, so it loses to those with
        // entries left. With old-only 5, new-only 3 and a changed cell in 4, the turns go 3, 4, 5.
        const int id_a = a < c.seulement_ancien.size() ? c.seulement_ancien[a] : nb_ids;
        const int id_n = n < c.seulement_nouveau.size() ? c.seulement_nouveau[n] : nb_ids;
        const int id_k = k < c.cellules.size() ? c.cellules[k].id : nb_ids;
        if (id_a <= id_n && id_a <= id_k) {
            lignes << entete(chemin_ancien, lignes_ancien[size_t(id_a)], id_a,
                             ancien.cellule(id_a, col::nom_province)) +
                          seul_ancien;
            ++a;
        } else if (id_n <= id_k) {
            lignes << entete(chemin_nouveau, lignes_nouveau[size_t(id_n)], id_n,
                             nouveau.cellule(id_n, col::nom_province)) +
                          seul_nouveau;
            ++n;
        } else {
            // One cell is taken a turn, so a province with three changed cells gets three lines in
            // a row.
            const difference_cellule& d = c.cellules[k++];
            lignes << entete(chemin_nouveau, lignes_nouveau[size_t(d.id)], d.id,
                             nouveau.cellule(d.id, col::nom_province)) +
                          QStringLiteral("%1: %2 → %3")
                              .arg(nom_champ_compare(langue, d.champ),
                                   cellule_citee(langue, d.champ, d.ancien),
                                   cellule_citee(langue, d.champ, d.nouveau));
        }
    }
    // Added even when nothing differs, so identical files still give this one line.
    lignes << texte_comparer(langue, u"total").arg(c.nb_provinces()).arg(c.cellules.size());
    return lignes;
}

QStringList lignes_conflits(const catalogue_langue& langue, const resultat_fusion& r,
                            const version_provinces& nous, const version_provinces& eux,
                            const QString& chemin_nous) {
    QStringList lignes;
    // No total here, unlike the differences: a merge without conflicts tells nothing.
    if (r.conflits.empty()) return lignes;
    const std::vector<int> numeros = lignes_des_ids(nous.image.octets());
    for (const conflit_fusion& f : r.conflits) {
        // A province that our file no longer has takes its name from theirs; the path and line
        // number remain those of our file.
        const table_provinces& t = nous.image.a_ligne(f.id) ? nous.table : eux.table;
        QString l =
            entete(chemin_nous, numeros[size_t(f.id)], f.id, t.cellule(f.id, col::nom_province));
        switch (f.genre) {
        case conflit_fusion::cellule:
            // The three values go in by one arg() call, so a "%1" inside a cell is not filled by
            // the next value.
            l += nom_champ_compare(langue, f.champ) + QStringLiteral(": ") +
                 texte_comparer(langue, u"conflit")
                     .arg(citation(f.base), citation(f.nous), citation(f.eux));
            break;
        case conflit_fusion::supprimee_par_nous:
            l += texte_comparer(langue, u"supprimee_par_nous");
            break;
        case conflit_fusion::supprimee_par_eux:
            l += texte_comparer(langue, u"supprimee_par_eux");
            break;
        }
        lignes << l;
    }
    lignes << texte_comparer(langue, u"conflits").arg(r.conflits.size());
    return lignes;
}

QStringList lignes_cellules(const catalogue_langue& langue, const version_provinces& v) {
    QStringList lignes;
    for (int id = 1; id <= id_max; ++id) {
        if (!v.image.a_ligne(id)) continue;
        // Holds no line number, so moving a province within the file leaves its lines unchanged.
        // The name is in each of them, so a renaming alters them all.
        const QString debut =
            QStringLiteral("id %1 (%2): ")
                .arg(QString::number(id), v.table.cellule(id, col::nom_province).toString());
        for (int c = 0; c < nb_colonnes_lues; ++c)
            lignes << debut + nom_champ_compare(langue, c + 1) + QStringLiteral(": ") +
                          citation(v.table.cellule(id, c));
        // The table stops at the columns read; the fields after them come from the line's own
        // bytes, decoded from cp1252, so that a change there shows too.
        const std::vector<QByteArrayView> fin =
            champs_depuis(v.image.texte_ligne(id), premier_champ_non_lu);
        for (size_t k = 0; k < fin.size(); ++k)
            lignes << debut + nom_champ_compare(langue, premier_champ_non_lu + int(k)) +
                          QStringLiteral(": ") + citation(cp1252_vers_texte(fin[k]));
    }
    return lignes;
}
