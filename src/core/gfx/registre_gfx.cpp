/*
 * Keeps the sprite sets of each kind and two separate layers of choice: the marks on the menu
 * items and the hidden flags. A click changes both layers, whereas `cacher` touches only the flags
 * and `choisir_premiers` only the marks. The methods that change the choice emit `choix_change`
 * last, once the new state is complete, so that listeners can read it back at once.
 */
#include "core/gfx/registre_gfx.h"

#include "common/texte.h"

namespace {

// The room of each kind's table and its Graphisme items, by kind.
struct mesures_genre {
    const char16_t* nom;
    int capacite;
    qint16 items;
};
// Indexed by the value of `genre_gfx`, so the rows must follow the order of that enum.
constexpr mesures_genre mesures[nb_genres_gfx] = {
    {u"ville", 6, 3},
    {u"armées", 12, 4},
    {u"port", 4, 2},
    {u"manuf", 4, 2},
};

} // namespace

QString nom_genre_gfx(genre_gfx g) {
    return QString::fromUtf16(mesures[size_t(g)].nom);
}

std::optional<genre_gfx> genre_gfx_nomme(QStringView nom) {
    for (genre_gfx g : genres_gfx)
        if (egal_sans_casse(nom, QStringView(mesures[size_t(g)].nom))) return g;
    return std::nullopt;
}

registre_gfx::registre_gfx() {
    for (genre_gfx g : genres_gfx) {
        ensembles_genre& e = genres_[size_t(g)];
        // The room is set once here; `recommencer` resets the counts without resizing.
        e.table.resize(size_t(mesures[size_t(g)].capacite));
        e.max = mesures[size_t(g)].items;
    }
}

void registre_gfx::recommencer() {
    for (genre_gfx g : genres_gfx) {
        genres_[size_t(g)].nb = 0;
        genres_[size_t(g)].max = mesures[size_t(g)].items;
    }
    nb_fichiers = 0;
    caches_ = {};
    cache_dessin_ = false;
    emit choix_change();
}

// The result is a slot counted from 0. The hidden flag is not consulted, so a hidden kind still
// has its chosen set.
int registre_gfx::ensemble_choisi(genre_gfx g) const {
    const std::array<bool, max_items_genre>& c = coches_[size_t(g)];
    for (int k = 0; k < genres_[size_t(g)].max && k < max_items_genre; ++k)
        if (c[size_t(k)]) return k;
    return -1;
}

// With item 2 marked, a click on 3 clears 2, marks 3 and shows the kind; a second click on 3
// clears it and hides the kind. An index that matches no item clears all the marks and leaves the
// hidden flag alone.
void registre_gfx::choisir(genre_gfx g, int index) {
    std::array<bool, max_items_genre>& c = coches_[size_t(g)];
    for (int k = 1; k <= genres_[size_t(g)].max && k <= max_items_genre; ++k) {
        bool& coche = c[size_t(k - 1)];
        if (k == index) {
            coche = !coche;
            caches_[size_t(g)] = !coche;
        } else {
            coche = false;
        }
    }
    emit choix_change();
}

void registre_gfx::choisir_dessins() {
    dessin_coche_ = !dessin_coche_;
    cache_dessin_ = !dessin_coche_;
    emit choix_change();
}

void registre_gfx::choisir_premiers(const std::array<bool, nb_genres_gfx>& possibles,
                                    bool dessins) {
    // Other marks are not cleared, yet item 1 becomes the choice because `ensemble_choisi` stops
    // at the first mark.
    for (genre_gfx g : genres_gfx)
        if (possibles[size_t(g)]) coches_[size_t(g)][0] = true;
    if (dessins) dessin_coche_ = true;
    emit choix_change();
}

void registre_gfx::reprendre_ensembles() {
    for (genre_gfx g : genres_gfx) {
        // The first slot alone decides whether the kind counts as having sets.
        const bool vide = genres_[size_t(g)].table[0].nom.isEmpty();
        caches_[size_t(g)] = vide;
        // Item 1 is the set in use from now on; marks left on other items stay.
        if (!vide) coches_[size_t(g)][0] = true;
    }
    cache_dessin_ = dessins_ok != 1;
    emit choix_change();
}

void registre_gfx::cacher(genre_gfx g, bool cache) {
    caches_[size_t(g)] = cache;
    emit choix_change();
}

void registre_gfx::cacher_dessins(bool cache) {
    cache_dessin_ = cache;
    emit choix_change();
}

// Copies everything by value, and the order of the list must follow the members of `releve`.
// `bitmaps_signalees` is not part of it, so bitmaps already reported stay so after `remettre`.
registre_gfx::releve registre_gfx::relever() const {
    return {genres_, fichiers, nb_fichiers,   dessins_ok,
            coches_, caches_,  dessin_coche_, cache_dessin_};
}

void registre_gfx::remettre(const releve& r) {
    genres_ = r.genres;
    fichiers = r.fichiers;
    nb_fichiers = r.nb_fichiers;
    dessins_ok = r.dessins_ok;
    coches_ = r.coches;
    caches_ = r.caches;
    dessin_coche_ = r.dessin_coche;
    cache_dessin_ = r.cache_dessin;
    emit choix_change();
}
