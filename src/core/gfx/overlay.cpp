/*
 * Turns the stored positions of the provinces into an ordered list of bitmap copies, then paints
 * that list. `plan_ajout_graph` picks the elements to look at, from a full walk or from the index,
 * and drops those that are hidden, barred by terrain or off the map. `placer` then chooses the
 * bitmap and works out the copy, and `element_de` turns the result into a list entry.
 * `ajout_graphique` sends a single element through the same two steps. An element is known by its
 * number 0..7, which is at once its enum value, its row in `elements_province` and its rank in the
 * drawing order, so the three must stay in step.
 */
#include "core/gfx/overlay.h"

#include "common/fichiers.h"
#include "common/texte.h"
#include "core/gfx/index_overlay.h"
#include "core/gfx/registre_gfx.h"
#include "core/province/colonnes.h"
#include "core/province/table_provinces.h"

#include <algorithm>
#include <cmath>

// The result holds references to the table, the registry and the folder name, so all three must
// outlive it; only the offsets are stored by value.
donnees_overlay donnees_overlay_de(const table_provinces& provinces, const registre_gfx& gfx,
                                   const QString& dossier_dessins, const jeu_cartes& cartes) {
    return {provinces, gfx, dossier_dessins, cartes.coord_x, double(cartes.coord_y)};
}

namespace {

// The elements of a province in their drawing order.
enum class genre_element { dessin1, dessin2, dessin3, dessin4, port, manuf, ville, armées };

struct description_element {
    genre_element genre;
    const char16_t* nom;
    int colonne_x;
    int colonne_y;
};

// Terrain drawings first, the army last; a drawing's variant sits right after its position.
constexpr description_element elements_province[8] = {
    {genre_element::dessin1, u"dessin1", col::dessin1_x, col::dessin1_y},
    {genre_element::dessin2, u"dessin2", col::dessin2_x, col::dessin2_y},
    {genre_element::dessin3, u"dessin3", col::dessin3_x, col::dessin3_y},
    {genre_element::dessin4, u"dessin4", col::dessin4_x, col::dessin4_y},
    {genre_element::port, u"port", col::port_x, col::port_y},
    {genre_element::manuf, u"manuf", col::manuf_x, col::manuf_y},
    {genre_element::ville, u"ville", col::ville_x, col::ville_y},
    {genre_element::armées, u"armées", col::armées_x, col::armées_y},
};

constexpr int colonne_terrain = col::terrain;

// Relies on the four drawings being the first values of the enum.
bool est_dessin(genre_element g) {
    return g <= genre_element::dessin4;
}

// Has a meaning for the drawings only; `placer` calls it after `est_dessin`.
int colonne_variante(genre_element g) {
    return elements_province[int(g)].colonne_y + 1;
}

// The default branch serves the army, but a drawing would fall into it too, so callers test
// `est_dessin` first.
genre_gfx genre_sprite_de(genre_element g) {
    switch (g) {
    case genre_element::port:
        return genre_gfx::port;
    case genre_element::manuf:
        return genre_gfx::manuf;
    case genre_element::ville:
        return genre_gfx::ville;
    default:
        return genre_gfx::armées;
    }
}

// "Cache" means hidden here, not stored: the four drawings share one flag, and each sprite kind
// has its own.
bool cache_de(const donnees_overlay& e, genre_element g) {
    if (est_dessin(g)) return e.gfx.cache_dessin();
    return e.gfx.cache(genre_sprite_de(g));
}

// Strictly inside the map area: a point on its first row or column is outside.
bool dans_zone(double x, double y, QSize zone) {
    // The bounds are compared without rounding, so 0.3 is inside while 0 is not. A default `QSize`
    // measures -1 by -1 and therefore accepts no point.
    return 0 < x && x < zone.width() && 0 < y && y < zone.height();
}

// The terrain family 0..5 of a cell, or -1 for any other value (fractions included).
int famille_terrain(QStringView cellule) {
    const double t = nombre_en_tete(cellule);
    for (int f = 0; f <= 5; ++f)
        if (t == f) return f;
    return -1;
}

// The bitmaps of one plan. Each set's bitmap and each usual drawing ("0".."7" variants) is
// asked of the cache once per plan; with the cache off, every element asks anew.
class bitmaps_du_plan {
public:
    // The cache's mode is read once, here. Pointers are remembered only while it is on, because
    // with it off a later load overwrites the bitmap that an earlier reference named.
    bitmaps_du_plan(const QString& dossier, cache_bitmaps& cache)
        : dossier_(dossier), cache_(cache), memoire_(cache.actif()) {}

    // `famille` indexes the array unchecked and must be 0..5, which `placer` ensures. A variant
    // such as "12" or an empty one has no place in the array and goes to the cache on each call.
    const cache_bitmaps::bitmap& dessin(int famille, QStringView variante) {
        if (memoire_ && variante.size() == 1 && variante[0] >= u'0' && variante[0] <= u'7') {
            const cache_bitmaps::bitmap*& b =
                dessins_[size_t(famille)][size_t(variante[0].unicode() - u'0')];
            if (!b) b = &cache_.charger(chemin_dessin(famille, variante));
            return *b;
        }
        return cache_.charger(chemin_dessin(famille, variante));
    }

    // The memory is keyed by kind alone, not by path. That holds because `choix.slot` gives a kind
    // one single set for the whole plan.
    const cache_bitmaps::bitmap& sprite(genre_gfx g, const QString& chemin) {
        if (!memoire_) return cache_.charger(chemin);
        const cache_bitmaps::bitmap*& b = sprites_[size_t(g)];
        if (!b) b = &cache_.charger(chemin);
        return *b;
    }

private:
    QString chemin_dessin(int famille, QStringView variante) const {
        return joindre_chemin(dossier_, nom_dessin_terrain(famille, variante));
    }

    QString dossier_;
    cache_bitmaps& cache_;
    bool memoire_;
    std::array<std::array<const cache_bitmaps::bitmap*, 8>, 6> dessins_{};
    std::array<const cache_bitmaps::bitmap*, 4> sprites_{};
};

// Where one element's copy goes; `b` is its bitmap, null when it was left out before any
// bitmap was looked at.
struct placement {
    const cache_bitmaps::bitmap* b = nullptr;
    QRect source;
    QPoint cible;
    bool dessine = false;
};

// Each early return leaves `dessine` false, but `b` is set as soon as a bitmap was asked for.
// Callers can thus keep the last bitmap loaded even when the element itself is not drawn.
placement placer(const donnees_overlay& donnees, const choix_overlay& choix,
                 bitmaps_du_plan& bitmaps, double x, double y, genre_element genre) {
    placement pl;
    if (est_dessin(genre)) {
        // The drawing takes its terrain and variant from the province under its point.
        const int p = choix.province_sous ? choix.province_sous(x, y) : -1;
        if (!id_valide(p)) return pl;
        const int famille = famille_terrain(donnees.provinces.cellule(p, colonne_terrain));
        if (famille < 0) return pl;
        pl.b = &bitmaps.dessin(famille, donnees.provinces.cellule(p, colonne_variante(genre)));
        if (!pl.b->ok()) return pl;
        // For a bitmap of 100 by 40 placed at (200, 150), a frame is 50 wide, so the corner is
        // (200 - 25, 150 - 20) = (175, 130) and the source is 50 by 40. The quarter of the width
        // is half of one frame.
        const int w = pl.b->image.width();
        const int h = pl.b->image.height();
        // Two frames side by side: the left one, centred on the point.
        const double coin_x = x - w / 4.0;
        const double coin_y = y - h / 2.0;
        // The corner must be inside as well as the point: a drawing that would start left of or
        // above the map is dropped whole, while one that runs over the right or bottom edge is
        // kept.
        if (!dans_zone(coin_x, coin_y, choix.zone)) return pl;
        pl.source = QRect(0, 0, qRound(w / 2.0), h);
        pl.cible = QPoint(qRound(coin_x), qRound(coin_y));
    } else {
        const genre_gfx g = genre_sprite_de(genre);
        const ensembles_genre& t = donnees.gfx[g];
        const int slot = choix.slot[size_t(g)];
        // The slot is -1 when no item of the kind is marked; the element is then left out before
        // any bitmap is loaded.
        if (slot < 0 || slot >= t.capacite()) return pl;
        const gfx_sprite& s = t.table[size_t(slot)];
        if (s.nom.isEmpty()) return pl; // an empty slot holds no set
        pl.b = &bitmaps.sprite(g, s.bitmap);
        if (!pl.b->ok()) return pl;
        // The sprite's origin, a point of its frame, lands on the position.
        const double coin_x = x - s.origine_x;
        const double coin_y = y - s.origine_y;
        if (!dans_zone(coin_x, coin_y, choix.zone)) return pl;
        // Also keeps the division below from dividing by zero.
        if (s.frames <= 0) return pl; // no frame width to take
        // Takes the first frame of a row: a bitmap 96 wide with 6 frames gives a source 16 wide.
        pl.source =
            QRect(0, 0, qRound(double(pl.b->image.width()) / s.frames), pl.b->image.height());
        pl.cible = QPoint(qRound(coin_x), qRound(coin_y));
    }
    // Rounding can leave no width at all: 3 pixels shared by 8 frames give 0.375, rounded to 0,
    // and nothing is drawn.
    pl.dessine = !pl.source.isEmpty();
    return pl;
}

// The names are converted once, on the first call, and the returned reference stays valid for the
// rest of the run.
const QString& nom_genre(genre_element g) {
    static const std::array<QString, 8> noms = [] {
        std::array<QString, 8> n;
        for (int k = 0; k < 8; ++k)
            n[size_t(k)] = QString::fromUtf16(elements_province[k].nom);
        return n;
    }();
    return noms[size_t(g)];
}

// Needs a placement whose `dessine` is true, since `b` is followed without a test. The `QImage` is
// implicitly shared, so listing it copies no pixels.
element_overlay element_de(const placement& pl, genre_element genre, int province) {
    element_overlay el;
    el.genre = nom_genre(genre);
    el.province = province;
    el.chemin = pl.b->chemin;
    el.image = pl.b->image;
    el.source = pl.source;
    el.cible = pl.cible;
    return el;
}

std::optional<genre_element> genre_nomme(QStringView genre) {
    for (const description_element& d : elements_province)
        if (egal_sans_casse(genre, QStringView(d.nom))) return d.genre;
    return std::nullopt;
}

} // namespace

// An element out of range is brought to the nearest end, so -3 gives the first drawing and 12 the
// army, and the table is not read out of bounds.
colonnes_position colonnes_element(int element) {
    const description_element& d = elements_province[std::clamp(element, 0, 7)];
    return {d.colonne_x, d.colonne_y};
}

// The variant is appended as it stands; an empty one for terrain 0 gives "plains.bmp".
QString nom_dessin_terrain(int terrain, QStringView variante) {
    static const char16_t* const familles[6] = {u"plains", u"forest", u"mountain",
                                                u"desert", u"marsh",  u"ice"};
    if (terrain < 0 || terrain > 5) return {};
    QString nom = QString::fromUtf16(familles[terrain]);
    nom.append(variante);
    nom.append(u".bmp");
    return nom;
}

// Here x and y are already map pixels, so no offset is subtracted. The hidden flags and the
// terrain rule of the whole plan are not consulted, and the entry carries province 0 because no
// row is involved.
std::optional<element_overlay> ajout_graphique(const donnees_overlay& donnees,
                                               const choix_overlay& choix, cache_bitmaps& cache,
                                               double x, double y, QStringView genre,
                                               QImage* derniere_bitmap) {
    const std::optional<genre_element> g = genre_nomme(genre);
    if (!g) return std::nullopt;
    bitmaps_du_plan bitmaps(donnees.dossier_dessins, cache);
    const placement pl = placer(donnees, choix, bitmaps, x, y, *g);
    // Comes before the `dessine` test so that the caller gets the bitmap even when the copy falls
    // outside the map.
    if (pl.b && pl.b->ok() && derniere_bitmap) *derniere_bitmap = pl.b->image;
    if (!pl.dessine) return std::nullopt;
    return element_de(pl, *g, 0);
}

// The painter belongs to the caller, so its composition mode is put back afterwards.
void dessiner_plan(QPainter& p, const plan_overlay& plan) {
    const QPainter::CompositionMode avant = p.compositionMode();
    p.setCompositionMode(QPainter::CompositionMode_Source);
    for (const element_overlay& e : plan.elements)
        p.drawImage(e.cible, e.image, e.source);
    p.setCompositionMode(avant);
}

plan_overlay plan_ajout_graph(const donnees_overlay& donnees, const choix_overlay& choix,
                              cache_bitmaps& cache) {
    plan_overlay plan;
    bitmaps_du_plan bitmaps(donnees.dossier_dessins, cache);
    QImage derniere; // kept apart from the cache, which the off mode overwrites
    // With the cache on, a pointer to the last bitmap is enough and its image is taken once, at
    // the end.
    const cache_bitmaps::bitmap* derniere_lue = nullptr;
    bool cache_genre[8];
    for (int k = 0; k < 8; ++k)
        cache_genre[k] = cache_de(donnees, elements_province[k].genre);

    // One element of province i, whose terrain allows it.
    auto traiter = [&](int i, int k) {
        if (cache_genre[k]) return;
        const description_element& d = elements_province[k];
        // Stored positions are made relative to the open maps: 1250 with an offset of 1000 gives
        // pixel 250.
        const double px =
            nombre_en_tete(donnees.provinces.cellule(i, d.colonne_x)) - donnees.coord_x;
        const double py =
            nombre_en_tete(donnees.provinces.cellule(i, d.colonne_y)) - donnees.coord_y;
        // Tested before any bitmap is touched, so elements off the map cost no file.
        if (!dans_zone(px, py, choix.zone)) return;
        const placement pl = placer(donnees, choix, bitmaps, px, py, d.genre);
        if (pl.b && pl.b->ok()) {
            if (cache.actif())
                derniere_lue = pl.b;
            else
                derniere = pl.b->image;
        }
        if (!pl.dessine) return;
        const QRect r(pl.cible, pl.source.size());
        // `QRect::right()` and `bottom()` name the last pixel inside, hence the + 1 to reach the
        // true edge. The copy of 50 by 40 at (175, 130) for the point (200, 150) reaches 25
        // sideways and 20 up and down, so 25 is kept.
        const double portee = std::max({std::abs(r.left() - px), std::abs(r.right() + 1 - px),
                                        std::abs(r.top() - py), std::abs(r.bottom() + 1 - py)});
        plan.portee = std::max(plan.portee, int(std::ceil(portee)));
        // Tested after the reach is updated, so `portee` also counts the copies that miss the
        // exposed part.
        if (!choix.expose.isNull() && !r.intersects(choix.expose)) return;
        plan.elements.push_back(element_de(pl, d.genre, i));
    };
    // Land terrains carry every element; terrain 5 only the army.
    auto premier_element = [&](int i, double& t) {
        t = nombre_en_tete(donnees.provinces.cellule(i, colonne_terrain));
        // Written as a negation so that a NaN is refused too. Returning 8 leaves the province
        // without any element, as no number reaches it.
        if (!(t >= 0 && t <= 5)) return nb_elements_province;
        return t <= 4 ? 0 : 7;
    };

    if (choix.index && !choix.expose.isNull()) {
        // Only the elements stored near the exposed part, in the same order as the full walk.
        const QRectF pres = QRectF(choix.expose.adjusted(-choix.marge, -choix.marge,
                                                         choix.marge + 1, choix.marge + 1))
                                .translated(donnees.coord_x, donnees.coord_y);
        // An index entry packs province and element as i * 8 + k: 103 is province 12, element 7,
        // its army.
        std::vector<int> candidats;
        choix.index->chercher(pres, candidats);
        int province = -1, premier = nb_elements_province;
        double t = 0;
        for (int e : candidats) {
            const int i = e / nb_elements_province, k = e % nb_elements_province;
            // Successive candidates of one province share a single reading of its terrain.
            if (i != province) {
                province = i;
                premier = premier_element(i, t);
            }
            if (k >= premier) traiter(i, k);
        }
    } else {
        for (int i = 0; i < nb_ids; ++i) {
            double t = 0;
            const int premier = premier_element(i, t);
            for (int k = premier; k < nb_elements_province; ++k)
                traiter(i, k);
        }
    }
    // Only one of the two is ever filled, according to the cache's mode; with no bitmap loaded the
    // result is a null image.
    plan.derniere_bitmap = derniere_lue ? derniere_lue->image : derniere;
    return plan;
}
