/*
 * Builds an invented world from one seed: coasts, provinces, their numbering and the points where
 * things stand in them. The stages depend on their order and hand on arrays with one entry per
 * pixel: mer gives the class, growth from seeds gives region labels, merging and sorting turn
 * those into ids, and distances then place city, army and port. Region labels count from 0 and ids
 * from 1, so the two must not be mixed. One generator feeds both the noise seed and the
 * scattering, which makes the order of its draws part of the result.
 */
#include "monde.h"

#include "hasard.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>

namespace demo {

namespace {

constexpr int W = largeur_carte;
constexpr int H = hauteur_carte;
constexpr std::size_t N = std::size_t(W) * H;

// Pixels are stored row by row; the way back, used throughout, is x = i % W and y = i / W.
inline std::size_t indice(int x, int y) {
    return std::size_t(y) * W + std::size_t(x);
}

// One rounded mass of land before its coast is roughened.
struct masse {
    // Centre and radii of an ellipse, in map pixels.
    double cx, cy, rx, ry;
    // Ends up as an index into the continent votes, so it must stay below nb_continents.
    int continent;
};

// The shape of the invented world: five continents and a few islands.
const masse masses[] = {
    {430, 330, 290, 215, amerique}, {610, 820, 165, 255, amerique}, {860, 585, 70, 38, amerique},
    {1150, 300, 205, 135, europe},  {975, 190, 48, 70, europe},     {1225, 790, 215, 265, afrique},
    {1545, 985, 42, 72, afrique},   {1760, 385, 425, 245, asie},    {2255, 520, 50, 95, asie},
    {2065, 905, 185, 118, oceanie}, {2290, 1030, 62, 40, oceanie},  {1900, 720, 95, 45, oceanie},
};

// Connected parts (4 neighbours) of the pixels whose class is `classe`: the part of every such
// pixel (-1 elsewhere), the size of each part and whether it touches the map's edge.
struct parties {
    std::vector<int> numero;
    // This and bord are indexed by the part numbers held in numero.
    std::vector<std::int64_t> taille;
    std::vector<bool> bord;
};

// Flood fill from each pixel not yet numbered, in reading order. The explicit stack replaces
// recursion, which would go far too deep on a continent.
parties trouver_parties(const std::vector<std::uint8_t>& mer, std::uint8_t classe) {
    parties p;
    p.numero.assign(N, -1);
    std::vector<std::size_t> pile;
    for (std::size_t depart = 0; depart < N; ++depart) {
        if (mer[depart] != classe || p.numero[depart] >= 0) continue;
        const int n = int(p.taille.size());
        p.taille.push_back(0);
        p.bord.push_back(false);
        p.numero[depart] = n;
        pile.push_back(depart);
        while (!pile.empty()) {
            const std::size_t i = pile.back();
            pile.pop_back();
            ++p.taille[std::size_t(n)];
            const int x = int(i % W), y = int(i / W);
            if (x == 0 || y == 0 || x == W - 1 || y == H - 1) p.bord[std::size_t(n)] = true;
            const int dx[] = {1, -1, 0, 0}, dy[] = {0, 0, 1, -1};
            for (int k = 0; k < 4; ++k) {
                const int nx = x + dx[k], ny = y + dy[k];
                if (nx < 0 || ny < 0 || nx >= W || ny >= H) continue;
                const std::size_t j = indice(nx, ny);
                if (mer[j] == classe && p.numero[j] < 0) {
                    // Numbered on being pushed, not on being popped, so a pixel enters the stack
                    // once and is counted once in taille.
                    p.numero[j] = n;
                    pile.push_back(j);
                }
            }
        }
    }
    return p;
}

// Seeds scattered over the pixels of one class, no two closer than `ecart`, at most `nombre`.
std::vector<std::size_t> disperser(const std::vector<std::size_t>& pixels, int nombre, double ecart,
                                   hasard& h) {
    std::vector<std::size_t> graines;
    // Seeds are filed in square cells of side int(ecart), so that checking the 3 by 3 cells around
    // a candidate is enough. With ecart 50.7 the side is 50, and pixels two cells apart are at
    // least 51 apart.
    const int cote = std::max(1, int(ecart));
    const int gx = W / cote + 1, gy = H / cote + 1;
    std::vector<std::vector<std::size_t>> grille(std::size_t(gx) * gy);
    const double ecart2 = ecart * ecart;
    // The limit on attempts ends the loop when no room is left, so fewer than `nombre` seeds may
    // come back; an empty pixel list gives none.
    for (int essai = 0; essai < 200000 && int(graines.size()) < nombre && !pixels.empty();
         ++essai) {
        const std::size_t i = pixels[std::size_t(h.entier(int(pixels.size())))];
        const int x = int(i % W), y = int(i / W);
        const int cx = x / cote, cy = y / cote;
        bool libre = true;
        for (int yy = std::max(0, cy - 1); libre && yy <= std::min(gy - 1, cy + 1); ++yy)
            for (int xx = std::max(0, cx - 1); libre && xx <= std::min(gx - 1, cx + 1); ++xx)
                for (std::size_t j : grille[std::size_t(yy) * gx + xx]) {
                    const double ddx = double(int(j % W) - x), ddy = double(int(j / W) - y);
                    if (ddx * ddx + ddy * ddy < ecart2) {
                        libre = false;
                        break;
                    }
                }
        if (!libre) continue;
        graines.push_back(i);
        grille[std::size_t(cy) * gx + cx].push_back(i);
    }
    return graines;
}

// The pixel of a part closest to the part's mean point.
std::size_t milieu_de_partie(const parties& p, int n) {
    // The part must own at least one pixel or c would stay 0; trouver_parties creates no empty
    // part.
    double sx = 0, sy = 0, c = 0;
    for (std::size_t i = 0; i < N; ++i)
        if (p.numero[i] == n) {
            sx += double(i % W);
            sy += double(i / W);
            ++c;
        }
    sx /= c;
    sy /= c;
    // The mean can fall outside a curved part, even in the other class, so a second pass looks for
    // the part's own pixel nearest to it.
    std::size_t meilleur = 0;
    double d_min = std::numeric_limits<double>::max();
    for (std::size_t i = 0; i < N; ++i)
        if (p.numero[i] == n) {
            const double dx = double(i % W) - sx, dy = double(i / W) - sy;
            if (dx * dx + dy * dy < d_min) {
                d_min = dx * dx + dy * dy;
                meilleur = i;
            }
        }
    return meilleur;
}

// Chamfer distance (3 straight, 4 diagonal) from the pixels marked 0; others start very far.
void chanfrein(std::vector<std::uint32_t>& d) {
    auto pas = [&](int x, int y, int dx, int dy, std::uint32_t cout) {
        const int nx = x + dx, ny = y + dy;
        if (nx < 0 || ny < 0 || nx >= W || ny >= H) return;
        // The starting value for far pixels must leave room for this addition: the largest 32-bit
        // value would wrap round to a tiny distance, which is why callers start from half of it.
        const std::uint32_t v = d[indice(nx, ny)] + cout;
        if (v < d[indice(x, y)]) d[indice(x, y)] = v;
    };
    // The forward pass uses neighbours already visited, to the left and in the row above; the
    // backward pass mirrors it, and together they carry distances in every direction. A pixel two
    // across and one down gets 3 + 4 = 7, or 2.33 pixels against a true 2.24.
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) {
            pas(x, y, -1, 0, 3);
            pas(x, y, 0, -1, 3);
            pas(x, y, -1, -1, 4);
            pas(x, y, 1, -1, 4);
        }
    for (int y = H - 1; y >= 0; --y)
        for (int x = W - 1; x >= 0; --x) {
            pas(x, y, 1, 0, 3);
            pas(x, y, 0, 1, 3);
            pas(x, y, 1, 1, 4);
            pas(x, y, -1, 1, 4);
        }
}

double distance(QPoint a, QPoint b) {
    const double dx = a.x() - b.x(), dy = a.y() - b.y();
    return std::sqrt(dx * dx + dy * dy);
}

// The pixel of `pixels` that is farthest from the border and from the points already chosen,
// the border counting fully and the other points at the weight `poids`.
QPoint choisir_point(const std::vector<std::size_t>& pixels, const std::vector<std::uint32_t>& bord,
                     const std::vector<QPoint>& deja, double poids) {
    // The list must not be empty; its first pixel is also the starting answer.
    QPoint meilleur(int(pixels.front() % W), int(pixels.front() / W));
    double score_max = -1;
    for (std::size_t i : pixels) {
        const QPoint p(int(i % W), int(i / W));
        // Chamfer units are thirds of a pixel. A pixel 20 from the border and 30 from a chosen
        // point scores min(20, 0.5 * 30) = 15 at weight 0.5, and on a tie the earlier pixel stays.
        double score = bord[i] / 3.0;
        for (const QPoint& q : deja)
            score = std::min(score, poids * distance(p, q));
        if (score > score_max) {
            score_max = score;
            meilleur = p;
        }
    }
    return meilleur;
}

} // namespace

monde_demo generer_monde(std::uint64_t graine) {
    hasard h(graine);
    // The first draw seeds the noise, with offsets 1 to 5 separating its uses; later draws scatter
    // the seeds.
    const std::uint64_t g = h.suivant();

    // 1. Land and sea, each land pixel with its continent.
    std::vector<std::uint8_t> mer(N, 1), continent(N, europe);
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) {
            // Moving the sample point by up to 90 pixels in x and y bends the ellipses into
            // irregular coasts.
            const double ox = (bruit_fractal(x / 260.0, y / 260.0, g + 1, 3) - 0.5) * 180;
            const double oy = (bruit_fractal(x / 260.0, y / 260.0, g + 2, 3) - 0.5) * 180;
            const double wx = x + ox, wy = y + oy;
            double meilleur = -1e9;
            int c = europe;
            for (const masse& m : masses) {
                const double dx = (wx - m.cx) / m.rx, dy = (wy - m.cy) / m.ry;
                // 1 at a mass's centre, 0 on its ellipse and negative outside. The largest value
                // wins, and its continent is kept for sea pixels too, so sea provinces can vote on
                // a continent later.
                const double s = 1 - std::sqrt(dx * dx + dy * dy);
                if (s > meilleur) {
                    meilleur = s;
                    c = m.continent;
                }
            }
            // Lies between -0.475 and 0.475, so it decides land or sea just in a band around the
            // ellipses.
            const double relief = (bruit_fractal(x / 110.0, y / 110.0, g + 3, 5) - 0.5) * 0.95;
            // A rim of sea 24 pixels wide joins the waters along the edge into one part, so a
            // water part that misses the edge is a lake. It also keeps land off the edge.
            const bool marge = x < 24 || y < 24 || x >= W - 24 || y >= H - 24;
            mer[indice(x, y)] = (meilleur + relief > 0 && !marge) ? 0 : 1;
            continent[indice(x, y)] = std::uint8_t(c);
        }

    // 2. No speck of an island, no pond: tiny islands sink, small lakes fill in.
    {
        const parties terres = trouver_parties(mer, 0);
        for (std::size_t i = 0; i < N; ++i)
            if (terres.numero[i] >= 0 && terres.taille[std::size_t(terres.numero[i])] < 600)
                mer[i] = 1;
        // Computed after the small islands have sunk, so that an island lost in a lake counts
        // towards the lake's size.
        const parties eaux = trouver_parties(mer, 1);
        for (std::size_t i = 0; i < N; ++i)
            if (eaux.numero[i] >= 0 && !eaux.bord[std::size_t(eaux.numero[i])] &&
                eaux.taille[std::size_t(eaux.numero[i])] < 4000)
                mer[i] = 0;
    }
    // Numbered afresh, because sinking and filling have changed the parts.
    const parties terres = trouver_parties(mer, 0);
    const parties eaux = trouver_parties(mer, 1);

    // 3. Seeds: many on land, fewer and farther apart at sea; every island and every lake has
    // at least one.
    std::vector<std::size_t> pixels_terre, pixels_mer;
    for (std::size_t i = 0; i < N; ++i)
        (mer[i] ? pixels_mer : pixels_terre).push_back(i);
    const int nb_terre = 205, nb_mer = 88;
    // The spacing is 0.78 of the side of the square each seed would have to itself: 1,025,000 land
    // pixels over 205 seeds give 5,000 each, a side of 70.7 and a spacing of 55. Land is scattered
    // before sea, as both draw from h.
    std::vector<std::size_t> graines = disperser(
        pixels_terre, nb_terre, 0.78 * std::sqrt(double(pixels_terre.size()) / nb_terre), h);
    {
        std::vector<std::size_t> graines_mer =
            disperser(pixels_mer, nb_mer, 0.78 * std::sqrt(double(pixels_mer.size()) / nb_mer), h);
        graines.insert(graines.end(), graines_mer.begin(), graines_mer.end());
    }
    for (const parties* p : {&terres, &eaux}) {
        // Growth does not cross between land and sea, so a part without a seed would keep the
        // label -1, which later steps use as an index.
        std::vector<bool> semee(p->taille.size(), false);
        for (std::size_t i : graines)
            if (p->numero[i] >= 0) semee[std::size_t(p->numero[i])] = true;
        for (int n = 0; n < int(p->taille.size()); ++n)
            if (!semee[std::size_t(n)]) graines.push_back(milieu_de_partie(*p, n));
    }

    // 4. Provinces grow from their seeds over their own class of pixels, each step costing a
    // noisy amount, so that the borders wander. Growing keeps every province in one piece.
    std::vector<int> etiquette(N, -1);
    {
        std::vector<std::uint32_t> dist(N, std::numeric_limits<std::uint32_t>::max());
        std::vector<std::uint8_t> cout(N);
        for (int y = 0; y < H; ++y)
            for (int x = 0; x < W; ++x) {
                const double b = 0.6 * bruit_fractal(x / 45.0, y / 45.0, g + 4, 2) +
                                 0.4 * bruit_fractal(x / 9.0, y / 9.0, g + 5, 2);
                // Stretches the noise about its middle so that costs use the whole range from 1 to
                // 14: b = 0.6 becomes 0.74, and the cost 1 + 10 = 11.
                const double etale = std::clamp((b - 0.5) * 2.4 + 0.5, 0.0, 0.999);
                cout[indice(x, y)] = std::uint8_t(1 + int(etale * 14));
            }
        // Must exceed the highest step cost, 14, so that a pixel reached from distance d does not
        // land in the bucket being emptied: at d = 20, bucket 4, new entries go to buckets 5 to 15
        // and 0 to 2.
        constexpr int nb_seaux = 16;
        std::vector<std::vector<std::size_t>> seaux(nb_seaux);
        for (std::size_t s = 0; s < graines.size(); ++s) {
            dist[graines[s]] = 0;
            etiquette[graines[s]] = int(s);
            seaux[0].push_back(graines[s]);
        }
        // Counts entries in the buckets, outdated ones included; d steps past empty buckets until
        // none remain.
        std::size_t en_attente = graines.size();
        for (std::uint32_t d = 0; en_attente > 0; ++d) {
            auto& seau = seaux[d % nb_seaux];
            for (std::size_t k = 0; k < seau.size(); ++k) {
                const std::size_t i = seau[k];
                --en_attente;
                // A pixel is pushed again when a cheaper path turns up; the older, dearer entry is
                // dropped here.
                if (dist[i] != d) continue;
                const int x = int(i % W), y = int(i / W);
                const int dx[] = {1, -1, 0, 0}, dy[] = {0, 0, 1, -1};
                for (int v = 0; v < 4; ++v) {
                    const int nx = x + dx[v], ny = y + dy[v];
                    if (nx < 0 || ny < 0 || nx >= W || ny >= H) continue;
                    const std::size_t j = indice(nx, ny);
                    if (mer[j] != mer[i]) continue;
                    const std::uint32_t nd = d + cout[j];
                    if (nd < dist[j]) {
                        dist[j] = nd;
                        etiquette[j] = etiquette[i];
                        seaux[nd % nb_seaux].push_back(j);
                        ++en_attente;
                    }
                }
            }
            seau.clear();
        }
    }

    // 5. Provinces too small to click comfortably join the neighbour of the same class with
    // which they share the longest border.
    const int nb_regions = int(graines.size());
    {
        // Points a region to the one that absorbed it, or to itself while it stands alone; racine
        // follows the links to the survivor.
        std::vector<int> vers(static_cast<std::size_t>(nb_regions));
        for (int r = 0; r < nb_regions; ++r)
            vers[std::size_t(r)] = r;
        auto racine = [&](int r) {
            while (vers[std::size_t(r)] != r)
                r = vers[std::size_t(r)];
            return r;
        };
        // A merged province may still be too small, so areas and borders are measured again for up
        // to eight rounds, ending early when nothing changes.
        for (int tour = 0; tour < 8; ++tour) {
            std::vector<std::int64_t> aire(std::size_t(nb_regions), 0);
            std::vector<std::map<int, int>> frontieres(static_cast<std::size_t>(nb_regions));
            for (int y = 0; y < H; ++y)
                for (int x = 0; x < W; ++x) {
                    const int a = racine(etiquette[indice(x, y)]);
                    ++aire[std::size_t(a)];
                    // Checking right and below meets each pair of pixels once; the contact is then
                    // credited to both regions.
                    if (x + 1 < W) {
                        const int b = racine(etiquette[indice(x + 1, y)]);
                        if (a != b && mer[indice(x, y)] == mer[indice(x + 1, y)]) {
                            ++frontieres[std::size_t(a)][b];
                            ++frontieres[std::size_t(b)][a];
                        }
                    }
                    if (y + 1 < H) {
                        const int b = racine(etiquette[indice(x, y + 1)]);
                        if (a != b && mer[indice(x, y)] == mer[indice(x, y + 1)]) {
                            ++frontieres[std::size_t(a)][b];
                            ++frontieres[std::size_t(b)][a];
                        }
                    }
                }
            bool change = false;
            for (int r = 0; r < nb_regions; ++r) {
                if (racine(r) != r || aire[std::size_t(r)] == 0) continue;
                const bool en_mer = mer[graines[std::size_t(r)]] != 0;
                if (aire[std::size_t(r)] >= (en_mer ? 3000 : 900)) continue;
                int cible = -1, longueur = 0;
                // A neighbour absorbed earlier in this round is passed over, which prevents loops:
                // once 4 has joined 7, region 7 cannot join 4. With equal borders the lowest label
                // wins, since the map is ordered.
                for (const auto& [voisine, l] : frontieres[std::size_t(r)])
                    if (racine(voisine) == voisine && l > longueur) {
                        cible = voisine;
                        longueur = l;
                    }
                // A small island that forms a single province has no neighbour of its class and
                // stays as it is.
                if (cible < 0) continue;
                vers[std::size_t(r)] = cible;
                change = true;
            }
            if (!change) break;
        }
        for (std::size_t i = 0; i < N; ++i)
            etiquette[i] = racine(etiquette[i]);
    }

    // 6. Ids 1 upwards: land first, then sea, each in reading order of bands of the map.
    std::vector<int> restantes;
    // A region has survived if its own seed pixel still carries its label.
    for (int r = 0; r < nb_regions; ++r)
        if (etiquette[graines[std::size_t(r)]] == r) restantes.push_back(r);
    std::sort(restantes.begin(), restantes.end(), [&](int a, int b) {
        const std::size_t ia = graines[std::size_t(a)], ib = graines[std::size_t(b)];
        const auto cle = [](std::size_t i, std::uint8_t m) {
            // Class comes first, 0 for land, then bands of 150 rows, then x: a land seed at (900,
            // 310), band 2, precedes one at (100, 460), band 3. The final y separates seeds in the
            // same column, so the order has no ties.
            return std::make_tuple(m, int(i / W) / 150, int(i % W), int(i / W));
        };
        return cle(ia, mer[ia]) < cle(ib, mer[ib]);
    });
    // Absorbed regions keep 0, which no pixel picks up, because the labels were replaced by their
    // survivors.
    std::vector<int> id_de_region(std::size_t(nb_regions), 0);
    for (std::size_t k = 0; k < restantes.size(); ++k)
        id_de_region[std::size_t(restantes[k])] = int(k) + 1;

    monde_demo monde;
    monde.etiquettes.resize(N);
    for (std::size_t i = 0; i < N; ++i)
        monde.etiquettes[i] = id_de_region[std::size_t(etiquette[i])];
    const int nb_provinces = int(restantes.size());
    monde.provinces.resize(std::size_t(nb_provinces));

    // 7. Distances: to the nearest other province (for placing things well inside) and, for
    // sea pixels, to the nearest land.
    std::vector<std::uint32_t> bord(N, std::numeric_limits<std::uint32_t>::max() / 2);
    std::vector<std::uint32_t> vers_terre(N, std::numeric_limits<std::uint32_t>::max() / 2);
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) {
            const std::size_t i = indice(x, y);
            if (!mer[i]) vers_terre[i] = 0;
            // The map's edge counts as a border; skipping the rest also keeps the neighbour reads
            // below inside the array.
            if (x == 0 || y == 0 || x == W - 1 || y == H - 1) {
                bord[i] = 3;
                continue;
            }
            const int e = monde.etiquettes[i];
            if (monde.etiquettes[i - 1] != e || monde.etiquettes[i + 1] != e ||
                monde.etiquettes[i - W] != e || monde.etiquettes[i + W] != e)
                bord[i] = 3;
        }
    {
        // The border pixels are at distance 1; the chamfer counts from the pixels outside.
        for (auto& v : bord)
            if (v == 3) v = 0;
        // Measures from the border pixels, reset to 0; adding 3 afterwards makes them one pixel
        // deep, so a pixel two straight steps further in gets 6 + 3 = 9, or 3 pixels.
        chanfrein(bord);
        for (auto& v : bord)
            v += 3;
        chanfrein(vers_terre);
        monde.distance_terre.resize(N);
        // Brings thirds back to whole pixels, rounding down, and caps the result so that it fits
        // in 16 bits; land pixels get 0.
        for (std::size_t i = 0; i < N; ++i)
            monde.distance_terre[i] =
                std::uint16_t(std::min<std::uint32_t>(vers_terre[i] / 3, 65535));
    }

    // 8. Each province: its pixels, size, neighbours, and the points where things stand.
    std::vector<std::vector<std::size_t>> pixels(static_cast<std::size_t>(nb_provinces) + 1);
    for (std::size_t i = 0; i < N; ++i)
        pixels[std::size_t(monde.etiquettes[i])].push_back(i);
    std::vector<std::map<int, std::vector<std::size_t>>> contacts(
        static_cast<std::size_t>(nb_provinces) + 1);
    for (int y = 1; y < H - 1; ++y)
        for (int x = 1; x < W - 1; ++x) {
            const std::size_t i = indice(x, y);
            const int e = monde.etiquettes[i];
            for (std::size_t j : {i - 1, i + 1, i - W, i + W}) {
                const int f = monde.etiquettes[j];
                if (f != e) {
                    auto& liste = contacts[std::size_t(e)][f];
                    // A pixel can touch the same neighbour on two sides. Its contacts are handled
                    // one after the other, so comparing with the last entry is enough to keep it
                    // single.
                    if (liste.empty() || liste.back() != i) liste.push_back(i);
                }
            }
        }

    for (int id = 1; id <= nb_provinces; ++id) {
        province_demo& p = monde.provinces[std::size_t(id) - 1];
        const auto& px = pixels[std::size_t(id)];
        p.id = id;
        p.aire = std::int64_t(px.size());
        p.mer = mer[px.front()] != 0;
        // Relies on eaux still matching mer, which has not changed since the parts were numbered.
        p.lac = p.mer && !eaux.bord[std::size_t(eaux.numero[px.front()])];
        int x0 = W, y0 = H, x1 = 0, y1 = 0;
        std::array<std::int64_t, nb_continents> votes{};
        for (std::size_t i : px) {
            x0 = std::min(x0, int(i % W));
            x1 = std::max(x1, int(i % W));
            y0 = std::min(y0, int(i / W));
            y1 = std::max(y1, int(i / W));
            ++votes[continent[i]];
        }
        p.cadre = QRect(QPoint(x0, y0), QPoint(x1, y1));
        // Takes the continent with the most pixels; a tie goes to the lowest number.
        p.continent = int(std::max_element(votes.begin(), votes.end()) - votes.begin());

        std::vector<QPoint> deja;
        // The order matters: the city takes the deepest point, and each later point also keeps
        // away from those already in deja. At weight 0.5, a point 40 pixels away counts like a
        // border 20 away.
        p.centre = choisir_point(px, bord, deja, 1.0);
        p.ville = p.centre;
        deja.push_back(p.ville);
        p.armee = choisir_point(px, bord, deja, 0.5);
        deja.push_back(p.armee);
        p.manuf = choisir_point(px, bord, deja, 0.5);
        deja.push_back(p.manuf);
        for (auto& d : p.dessins) {
            d = choisir_point(px, bord, deja, 0.6);
            deja.push_back(d);
        }

        int mer_longue = 0;
        std::size_t longueur = 0;
        for (const auto& [voisine, liste] : contacts[std::size_t(id)]) {
            p.voisines.push_back(voisine);
            const bool voisine_en_mer = mer[pixels[std::size_t(voisine)].front()] != 0;
            // Keeps the sea province with the most contact pixels, the lowest id on a tie. Lakes
            // count as sea here, so a lakeside province can have a port.
            if (!p.mer && voisine_en_mer && liste.size() > longueur) {
                longueur = liste.size();
                mer_longue = voisine;
            }
        }
        if (mer_longue > 0) {
            // The port stands on the coast facing that sea, on the side nearest the city, a few
            // pixels inland so that it is plainly in its own province.
            p.cotiere = true;
            p.mer_port = mer_longue;
            const auto& cote = contacts[std::size_t(id)][mer_longue];
            QPoint c(int(cote.front() % W), int(cote.front() / W));
            double d_min = std::numeric_limits<double>::max();
            for (std::size_t i : cote) {
                const QPoint q(int(i % W), int(i / W));
                const double d = distance(q, p.ville);
                if (d < d_min) {
                    d_min = d;
                    c = q;
                }
            }
            p.port = c;
            const double l = distance(c, p.ville);
            // Steps from the coast pixel towards the city, trying 4 pixels and then fewer, and
            // keeps the coast pixel if none of these lies in the province. From (100, 200) with
            // the city at (100, 240), the first try is (100, 204). The test on l avoids dividing
            // by zero when the city is that very pixel.
            for (int t = 4; t > 0 && l > 0; --t) {
                const QPoint q(int(std::lround(c.x() + t * (p.ville.x() - c.x()) / l)),
                               int(std::lround(c.y() + t * (p.ville.y() - c.y()) / l)));
                if (monde.id_en(q.x(), q.y()) == id) {
                    p.port = q;
                    break;
                }
            }
        }
    }
    return monde;
}

} // namespace demo
