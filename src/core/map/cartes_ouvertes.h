#pragma once
// The maps open in the map window: the three bitmaps, the game map point of their top-left
// pixel, and the province index of the id map once it is made.

#include <QString>
#include <memory>

class index_provinces;

// One set of map files, as the map files dialog confirms it.
struct jeu_cartes {
    QString carte1, carte2, fichier_id;
    double coord_x = 0;
    qint16 coord_y = 0;
    bool operator==(const jeu_cartes&) const = default;
};

struct cartes_ouvertes : jeu_cartes {
    const jeu_cartes& jeu() const { return *this; }
    void fixer_jeu(const jeu_cartes& j) { static_cast<jeu_cartes&>(*this) = j; }
    // Null before the index of the id map shown is made, and while it is being made.
    std::shared_ptr<const index_provinces> index;
};

// The set that opening `choisi` in place of `ouvert` leaves open: an empty map 2 keeps the one
// that was open.
inline jeu_cartes jeu_a_ouvrir(const jeu_cartes& choisi, const jeu_cartes& ouvert) {
    jeu_cartes j = choisi;
    if (j.carte2.isEmpty()) j.carte2 = ouvert.carte2;
    return j;
}
