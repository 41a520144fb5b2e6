/*
 * Converts between the coordinates kept in the province cells and the pixels of the id map, which
 * differ by the map's `coord_x` and `coord_y`. One way finds the pixel to show for a province; the
 * other fills missing positions from the index, as cell edits that are returned and not applied
 * here. The summary then counts those same edits.
 */
#include "core/tools/positions_manquantes.h"

#include "common/texte.h"
#include "core/province/colonnes.h"
#include "core/tools/verification.h"

#include <algorithm>

std::optional<QPointF> point_a_montrer(const table_provinces& provinces,
                                       const cartes_ouvertes& cartes, int id) {
    const position_carte ville = lire_position(provinces, id, col::ville_x);
    // With `coord_x` at 100, a city at x 350 is at pixel 250. A city whose cells are not numbers
    // falls through to the index.
    if (ville.presente && ville.nombres)
        return QPointF(ville.x - cartes.coord_x, ville.y - cartes.coord_y);
    if (cartes.index && cartes.index->presente(id)) return QPointF(cartes.index->fiche(id).point);
    return std::nullopt;
}

std::vector<cellule_editee> positions_a_placer(const document_provinces& document,
                                               const cartes_ouvertes& cartes,
                                               const index_provinces& index) {
    std::vector<cellule_editee> cellules;
    for (int id = 1; id <= id_max; ++id) {
        if (!document.selection().choisie(id) || !index.presente(id)) continue;
        const QPoint p = index.fiche(id).point;
        // The three positions share this point, so a y that does not fit 16 bits skips the whole
        // province.
        const std::optional<qint16> y = en_entier16(double(cartes.coord_y) + p.y());
        if (!y) continue; // as a click there would be refused
        const QString x = texte_nombre(cartes.coord_x + p.x());
        for (int colonne : {col::ville_x, col::armées_x, col::manuf_x})
            if (position_manquante(document.table(), id, colonne)) {
                // Both cells are written even when only one was missing, since x and y must come
                // from the same point; `bilan_placement` relies on this pairing.
                cellules.push_back({id, colonne, x});
                cellules.push_back({id, colonne + 1, QString::number(*y)});
            }
    }
    return cellules;
}

QString bilan_placement(const catalogue_langue& langue,
                        const std::vector<cellule_editee>& cellules) {
    // Each position is its x cell and its y cell.
    const int positions = int(cellules.size()) / 2;
    if (positions == 0) return texte_verif(langue, u"rien_a_placer");
    std::vector<int> ids;
    for (const cellule_editee& c : cellules)
        ids.push_back(c.id);
    // `std::unique` only drops neighbours, hence the sort: ids 9, 9, 4, 4, 4, 4 are three
    // positions in two provinces.
    std::sort(ids.begin(), ids.end());
    const int provinces = int(std::unique(ids.begin(), ids.end()) - ids.begin());
    // Tested before the single province, which is also true of a single position.
    if (positions == 1) return texte_verif(langue, u"placee_une");
    if (provinces == 1) return texte_verif(langue, u"placees_une_province").arg(positions);
    return texte_verif(langue, u"placees").arg(positions).arg(provinces);
}
