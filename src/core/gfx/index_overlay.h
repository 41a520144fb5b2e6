#pragma once
// The overlay's elements by where they lie: the stored position of each of the eight elements
// of every province, read once and kept in cells of the game map, so that a repaint looks only
// at the elements near the part of the map in sight. Whatever edit changes positions tells the
// index which provinces it changed; nothing else is reread.

#include "core/province/table_provinces.h"

#include <QList>
#include <QRectF>
#include <unordered_map>
#include <vector>

class index_overlay {
public:
    // Reads the positions of every province.
    void construire(const table_provinces& provinces);
    // Rereads the positions of the provinces `ids` (ids outside the table are skipped).
    void mettre_a_jour(const table_provinces& provinces, const QList<int>& ids);
    // The elements whose stored position (game map coordinates) lies inside `zone`, edges
    // included, as province * 8 + element (the element's drawing order), in increasing order:
    // the order in which the overlay draws them.
    void chercher(const QRectF& zone, std::vector<int>& elements) const;

private:
    struct position {
        double x = 0, y = 0;
        bool lue = false;    // read from the table at least once
        bool rangee = false; // in a cell (else in hors_grille_)
    };
    static qint64 cle(qint64 cx, qint64 cy) { return (cx << 32) ^ (cy & 0xffffffff); }
    void ranger(int element);
    void retirer(int element);

    std::vector<position> positions_;
    std::unordered_map<qint64, std::vector<int>> cellules_;
    // Positions too far out for a cell (or not numbers a cell can hold): always looked at.
    std::vector<int> hors_grille_;
};
