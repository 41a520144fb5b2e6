#pragma once
// The province index of an id map: for every id painted on it, how many pixels it covers, its
// bounding box, a point inside it and the ids that touch it. Made once per opened id map; the
// find, the checks and the placement of missing positions read it.

#include <QImage>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <vector>

struct fiche_province {
    qint64 pixels = 0; // 0: the id is not on the map
    QRect boite;       // bounding box, in pixels of the id map
    // The pixel nearest to the centroid that belongs to the province: the centroid itself when
    // it lies inside (a ring or a crescent has its centroid outside).
    QPoint point;
    std::vector<int> voisins; // ids that share an edge with it, ascending
};

class index_provinces {
public:
    index_provinces() = default;
    explicit index_provinces(QSize taille) : taille_(taille), fiches_(4096) {}

    QSize taille() const { return taille_; }
    // The entry of an id 0..4095; an empty one for any other value.
    const fiche_province& fiche(int id) const;
    bool presente(int id) const { return fiche(id).pixels > 0; }
    bool touche(int a, int b) const;

    std::vector<fiche_province>& fiches() { return fiches_; }

private:
    QSize taille_;
    std::vector<fiche_province> fiches_;
};

// Builds the index in one pass over the bitmap (split over a few threads on a large map). Pixels
// touch across their four sides; every colour is decoded as `couleur_en_id` does.
index_provinces construire_index(const QImage& carte_id);

// The id map in 32-bit pixels, as the index builders read it (shared, not copied, when it is so).
QImage carte_id_32_bits(const QImage& carte_id);
