/*
 * Files each province element under a square cell of the game map, so that a search by zone reads
 * few positions. Positions are read from the province table as leading numbers and kept in a flat
 * array indexed by element. An element read at least once sits in exactly one list, that of its
 * cell or the one for positions off the grid. Updates move an element between lists only when its
 * numbers change, and searches read these lists without going back to the table.
 */
#include "core/gfx/index_overlay.h"

#include "common/texte.h"
#include "core/gfx/overlay.h"

#include <algorithm>
#include <cmath>

namespace {

// The side of a cell in game map units: a screenful at 100 % spans a few dozen cells.
constexpr double cote_cellule = 128;
// Positions beyond this are kept out of the grid (their cell number would overflow).
constexpr double limite_grille = 1e12;

// A NaN fails both comparisons, so it counts as outside and never reaches the integer conversion.
bool dans_grille(double x, double y) {
    return std::abs(x) < limite_grille && std::abs(y) < limite_grille;
}

qint64 cellule_de(double v) {
    // Rounding down keeps cells equal across zero: -1 falls in cell -1, where truncation would put
    // it in cell 0 with 0 to 127.
    return qint64(std::floor(v / cote_cellule));
}

} // namespace

void index_overlay::construire(const table_provinces& provinces) {
    // Clearing every `lue` along with the lists makes the pass below file each element anew, with
    // nothing to take out first.
    positions_.assign(size_t(nb_ids) * nb_elements_province, position{});
    cellules_.clear();
    hors_grille_.clear();
    QList<int> tous;
    tous.reserve(nb_ids);
    for (int id = 0; id < nb_ids; ++id)
        tous << id;
    mettre_a_jour(provinces, tous);
}

void index_overlay::retirer(int element) {
    // The cell is recomputed from the stored position, so this must run before x and y are
    // overwritten.
    const position& p = positions_[size_t(element)];
    std::vector<int>* liste = &hors_grille_;
    if (p.rangee) {
        auto it = cellules_.find(cle(cellule_de(p.x), cellule_de(p.y)));
        if (it == cellules_.end()) return;
        liste = &it->second;
    }
    auto trouve = std::find(liste->begin(), liste->end(), element);
    if (trouve != liste->end()) liste->erase(trouve);
    // Dropping emptied cells keeps the map's size equal to the cells in use, which `chercher`
    // weighs against the zone.
    if (p.rangee && liste->empty()) cellules_.erase(cle(cellule_de(p.x), cellule_de(p.y)));
}

void index_overlay::ranger(int element) {
    position& p = positions_[size_t(element)];
    p.rangee = dans_grille(p.x, p.y);
    if (p.rangee)
        cellules_[cle(cellule_de(p.x), cellule_de(p.y))].push_back(element);
    else
        hors_grille_.push_back(element);
}

void index_overlay::mettre_a_jour(const table_provinces& provinces, const QList<int>& ids) {
    if (positions_.empty()) positions_.assign(size_t(nb_ids) * nb_elements_province, position{});
    for (int id : ids) {
        if (!id_valide(id)) continue;
        for (int k = 0; k < nb_elements_province; ++k) {
            const int element = id * nb_elements_province + k;
            const colonnes_position c = colonnes_element(k);
            const double x = nombre_en_tete(provinces.cellule(id, c.x));
            const double y = nombre_en_tete(provinces.cellule(id, c.y));
            position& p = positions_[size_t(element)];
            // Read once, already placed: the same numbers leave it where it is.
            const bool deja = p.lue;
            // NaN differs from itself, hence the explicit tests.
            if (deja && (p.x == x || (std::isnan(p.x) && std::isnan(x))) &&
                (p.y == y || (std::isnan(p.y) && std::isnan(y))))
                continue;
            if (deja) retirer(element);
            p.x = x;
            p.y = y;
            p.lue = true;
            ranger(element);
        }
    }
}

void index_overlay::chercher(const QRectF& zone, std::vector<int>& elements) const {
    elements.clear();
    auto dedans = [&zone](const position& p) {
        return p.x >= zone.left() && p.x <= zone.right() && p.y >= zone.top() &&
               p.y <= zone.bottom();
    };
    for (int e : hors_grille_)
        if (dedans(positions_[size_t(e)])) elements.push_back(e);
    if (zone.width() >= 0 && zone.height() >= 0 && dans_grille(zone.left(), zone.top()) &&
        dans_grille(zone.right(), zone.bottom())) {
        const qint64 cx0 = cellule_de(zone.left()), cx1 = cellule_de(zone.right());
        const qint64 cy0 = cellule_de(zone.top()), cy1 = cellule_de(zone.bottom());
        // A zone wider than the cells in use is cheaper to answer from the cells themselves.
        if ((cx1 - cx0 + 1) * (cy1 - cy0 + 1) > qint64(cellules_.size())) {
            for (const auto& [c, liste] : cellules_)
                for (int e : liste)
                    if (dedans(positions_[size_t(e)])) elements.push_back(e);
        } else {
            for (qint64 cy = cy0; cy <= cy1; ++cy)
                for (qint64 cx = cx0; cx <= cx1; ++cx) {
                    auto it = cellules_.find(cle(cx, cy));
                    if (it == cellules_.end()) continue;
                    for (int e : it->second)
                        if (dedans(positions_[size_t(e)])) elements.push_back(e);
                }
        }
    }
    // Lists and hash map follow no element order, so the promised drawing order comes from this
    // sort.
    std::sort(elements.begin(), elements.end());
}
