#pragma once
// Two province files side by side: the cells that differ, by id and field, and the lines that
// only one of them has. A cell is a field of the line that supplies its id: fields 1..55 as the
// reader put them into the table, the fields after them (which the reader leaves) as the
// line holds them. A field that a line lacks counts as the empty text.

#include "core/province/image_fichier_provinces.h"
#include "core/province/table_provinces.h"

#include <QString>
#include <vector>

// The first field the reader leaves, and the first one past the game's 59.
inline constexpr int premier_champ_non_lu = 56;
inline constexpr int premier_champ_en_plus = 59;

struct difference_cellule {
    int id = 0;
    int champ = 0; // 1..55: column champ - 1 of the table; 56 and after: the line's own fields
    QString ancien;
    QString nouveau;
    bool operator==(const difference_cellule&) const = default;
};

struct comparaison_provinces {
    std::vector<difference_cellule> cellules; // by id, then field
    std::vector<int> seulement_ancien;        // ids that only the old file has a line for
    std::vector<int> seulement_nouveau;       // ids that only the new file has a line for
    bool identiques() const {
        return cellules.empty() && seulement_ancien.empty() && seulement_nouveau.empty();
    }
    // The distinct ids that differ in any way.
    int nb_provinces() const;
};

comparaison_provinces comparer_provinces(const table_provinces& ancien,
                                         const image_fichier_provinces& image_ancien,
                                         const table_provinces& nouveau,
                                         const image_fichier_provinces& image_nouveau);

// The differing cells of one province whose both files have a line, by field.
std::vector<difference_cellule> comparer_province(int id, const table_provinces& ancien,
                                                  const image_fichier_provinces& image_ancien,
                                                  const table_provinces& nouveau,
                                                  const image_fichier_provinces& image_nouveau);

// The fields of a line from `premier` on, as it holds them.
std::vector<QByteArrayView> champs_depuis(QByteArrayView ligne, int premier);

// The name of a field in the header of the game's layout; a name the header gives several
// fields is followed by its rank ("Terrain x 2"). Empty for a field whose header is empty and
// for the fields past the 59th.
QString nom_champ(int champ);
