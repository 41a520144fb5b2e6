/*
 * Scans the id map in horizontal bands, one thread each, gathering per id the pixel count,
 * coordinate sums, box and contacts. The rows where bands meet are compared next, and the bands
 * are merged into the first. A second threaded pass then gives each id present a point of its own:
 * its rounded centroid, or the nearest pixel found by a ring search. The threads only read the
 * image, and each writes to its own gathering or to the entries of its own ids, so no lock is
 * needed.
 */
#include "core/map/index_provinces.h"

#include "core/map/couleur_id.h"

#include <algorithm>
#include <bitset>
#include <cmath>
#include <limits>
#include <memory>
#include <thread>

namespace {

// Matches the 4096 entries of the index and the 12-bit range of decoded ids, which are therefore
// used as subscripts without a check.
constexpr int nb_id = 4096;

// What one band of rows gathers: sums per id, and the pairs of ids seen side by side.
struct releve {
    std::vector<qint64> pixels, somme_x, somme_y;
    // Boxes start inverted, minima at the largest int and maxima at -1, so that the first pixel of
    // an id sets all four sides.
    std::vector<int> x0, y0, x1, y1;
    // A set is allocated at the id's first contact; allocating all of them would take 2 MB a band
    // (4096 * 4096 bits).
    std::vector<std::unique_ptr<std::bitset<nb_id>>> voisins;
    releve()
        : pixels(nb_id), somme_x(nb_id), somme_y(nb_id), x0(nb_id, std::numeric_limits<int>::max()),
          y0(nb_id, std::numeric_limits<int>::max()), x1(nb_id, -1), y1(nb_id, -1), voisins(nb_id) {
    }
    // Records the pair both ways, which keeps the neighbour relation symmetric whichever side was
    // seen first. Callers pass two different ids.
    void contact(int a, int b) {
        if (!voisins[size_t(a)]) voisins[size_t(a)] = std::make_unique<std::bitset<nb_id>>();
        if (!voisins[size_t(b)]) voisins[size_t(b)] = std::make_unique<std::bitset<nb_id>>();
        voisins[size_t(a)]->set(size_t(b));
        voisins[size_t(b)]->set(size_t(a));
    }
};

// The ids of one row, decoded once per run of a colour.
void decoder_ligne(const QRgb* ligne, int largeur, quint16* ids) {
    QRgb precedente = 0;
    // -1 forces the first pixel to be decoded: the initial colour 0 is also a real one, black, and
    // could not tell that nothing was read yet.
    int id = -1;
    for (int x = 0; x < largeur; ++x) {
        const QRgb c = ligne[x] & 0xFFFFFF;
        if (id < 0 || c != precedente) {
            precedente = c;
            id = couleur_en_id(qint32(c));
        }
        ids[x] = quint16(id);
    }
}

// Rows [debut, fin) of the map; the contacts with the row above `debut` are left to the caller.
void relever(const QImage& image, int debut, int fin, releve& r) {
    const int largeur = image.width();
    std::vector<quint16> courante(static_cast<size_t>(largeur)), dessus(courante.size());
    for (int y = debut; y < fin; ++y) {
        decoder_ligne(reinterpret_cast<const QRgb*>(image.constScanLine(y)), largeur,
                      courante.data());
        int x = 0;
        while (x < largeur) {
            const int id = courante[size_t(x)];
            int fin_run = x + 1;
            while (fin_run < largeur && courante[size_t(fin_run)] == id)
                ++fin_run;
            const qint64 n = fin_run - x;
            const size_t i = size_t(id);
            r.pixels[i] += n;
            // Sum of the run's columns as an arithmetic series: columns 3 to 5 (x = 3, fin_run =
            // 6, n = 3) give 8 * 3 / 2 = 12. The product is even for any n, so the division loses
            // nothing.
            r.somme_x[i] += (qint64(x) + fin_run - 1) * n / 2;
            r.somme_y[i] += qint64(y) * n;
            r.x0[i] = std::min(r.x0[i], x);
            r.x1[i] = std::max(r.x1[i], fin_run - 1);
            r.y0[i] = std::min(r.y0[i], y);
            r.y1[i] = std::max(r.y1[i], y);
            // The run stopped because the id changed, so the next pixel is a neighbour.
            if (fin_run < largeur) r.contact(id, courante[size_t(fin_run)]);
            x = fin_run;
        }
        // On the band's first row `dessus` still holds zeros, which would read as contacts with id
        // 0.
        if (y > debut) {
            for (int k = 0; k < largeur; ++k)
                if (courante[size_t(k)] != dessus[size_t(k)])
                    r.contact(courante[size_t(k)], dessus[size_t(k)]);
        }
        std::swap(courante, dessus);
    }
}

int id_pixel(const QImage& image, int x, int y) {
    return couleur_en_id(
        qint32(reinterpret_cast<const QRgb*>(image.constScanLine(y))[x] & 0xFFFFFF));
}

// The pixel of `id` nearest to `centre`, searched in growing square rings inside the box: a ring
// at distance r holds no pixel nearer than r, so the search ends once r passes the best found.
QPoint point_le_plus_proche(const QImage& image, int id, QPoint centre, const QRect& boite) {
    QPoint meilleur = boite.topLeft();
    qint64 meilleure = std::numeric_limits<qint64>::max();
    // The distance to the farthest side of the box, so that the last ring reaches its corners.
    // `centre` must lie inside the box.
    const int rayon_max = std::max({centre.x() - boite.left(), boite.right() - centre.x(),
                                    centre.y() - boite.top(), boite.bottom() - centre.y()});
    auto essayer = [&](int x, int y) {
        if (!boite.contains(x, y) || id_pixel(image, x, y) != id) return;
        const qint64 dx = x - centre.x(), dy = y - centre.y();
        const qint64 d = dx * dx + dy * dy;
        // Equal distances go to the smaller y, then the smaller x, so the result does not depend
        // on the order in which a ring is walked.
        if (d < meilleure ||
            (d == meilleure && (y < meilleur.y() || (y == meilleur.y() && x < meilleur.x())))) {
            meilleure = d;
            meilleur = {x, y};
        }
    };
    for (int r = 0; r <= rayon_max; ++r) {
        // The comparison is strict so that ties on the next ring are still seen: with a best
        // squared distance of 4, ring 2 is searched and ring 3 ends the loop.
        if (meilleure != std::numeric_limits<qint64>::max() && qint64(r) * r > meilleure) break;
        for (int x = centre.x() - r; x <= centre.x() + r; ++x) {
            essayer(x, centre.y() - r);
            if (r > 0) essayer(x, centre.y() + r);
        }
        // The corners were tried with the horizontal sides; at r = 0 this loop does not run.
        for (int y = centre.y() - r + 1; y <= centre.y() + r - 1; ++y) {
            essayer(centre.x() - r, y);
            essayer(centre.x() + r, y);
        }
    }
    return meilleur;
}

} // namespace

const fiche_province& index_provinces::fiche(int id) const {
    // Static, so that the reference returned for an unknown id stays valid. The size test below
    // also covers a default-built index, which has no entries.
    static const fiche_province vide;
    if (id < 0 || size_t(id) >= fiches_.size()) return vide;
    return fiches_[size_t(id)];
}

bool index_provinces::touche(int a, int b) const {
    // Needs the ascending order in which construire_index fills the list. An id outside the index
    // has an empty list and touches nothing.
    const std::vector<int>& v = fiche(a).voisins;
    return std::binary_search(v.begin(), v.end(), b);
}

QImage carte_id_32_bits(const QImage& carte_id) {
    // Both formats store a pixel as one QRgb word, which the scans rely on when they cast a row;
    // the alpha byte is masked off there.
    const bool deja =
        carte_id.format() == QImage::Format_RGB32 || carte_id.format() == QImage::Format_ARGB32;
    return deja ? carte_id : carte_id.convertToFormat(QImage::Format_RGB32);
}

index_provinces construire_index(const QImage& source) {
    index_provinces index(source.size());
    // A null map gives 4096 empty entries. It must leave before the band count, whose clamp needs
    // at least one row.
    if (source.isNull()) return index;
    const QImage image = carte_id_32_bits(source);
    const int hauteur = image.height(), largeur = image.width();

    // Bands of rows of at least some 256 kilopixels each, one thread a band.
    const int coeurs = int(std::max(1u, std::min(8u, std::thread::hardware_concurrency())));
    // A map of 1024 by 1024 gives 4 bands if the processor has as many threads. The bound by
    // `hauteur` keeps every band at one row or more.
    const int bandes =
        std::clamp(int(qint64(largeur) * hauteur / (256 * 1024)), 1, std::min(coeurs, hauteur));
    std::vector<releve> releves(static_cast<size_t>(bandes));
    std::vector<int> limites(static_cast<size_t>(bandes) + 1);
    // Each band ends where the next begins, so every row is read once: 10 rows in 4 bands give 0,
    // 2, 5, 7, 10.
    for (int b = 0; b <= bandes; ++b)
        limites[size_t(b)] = int(qint64(hauteur) * b / bandes);
    {
        std::vector<std::thread> fils;
        for (int b = 1; b < bandes; ++b)
            fils.emplace_back(relever, std::cref(image), limites[size_t(b)], limites[size_t(b) + 1],
                              std::ref(releves[size_t(b)]));
        // The calling thread takes band 0 itself. All must be joined before the merge reads what
        // they gathered.
        relever(image, limites[0], limites[1], releves[0]);
        for (std::thread& f : fils)
            f.join();
    }
    // The rows where two bands meet.
    releve& total = releves[0];
    {
        std::vector<quint16> a(static_cast<size_t>(largeur)), b(a.size());
        for (int k = 1; k < bandes; ++k) {
            // Row y - 1 belongs to band k - 1 and row y to band k, so neither thread compared
            // them.
            const int y = limites[size_t(k)];
            decoder_ligne(reinterpret_cast<const QRgb*>(image.constScanLine(y - 1)), largeur,
                          a.data());
            decoder_ligne(reinterpret_cast<const QRgb*>(image.constScanLine(y)), largeur, b.data());
            for (int x = 0; x < largeur; ++x)
                if (a[size_t(x)] != b[size_t(x)]) total.contact(a[size_t(x)], b[size_t(x)]);
        }
    }
    for (int k = 1; k < bandes; ++k) {
        const releve& r = releves[size_t(k)];
        for (size_t i = 0; i < nb_id; ++i) {
            if (r.voisins[i]) {
                if (!total.voisins[i]) total.voisins[i] = std::make_unique<std::bitset<nb_id>>();
                *total.voisins[i] |= *r.voisins[i];
            }
            if (r.pixels[i] == 0) continue;
            total.pixels[i] += r.pixels[i];
            total.somme_x[i] += r.somme_x[i];
            total.somme_y[i] += r.somme_y[i];
            total.x0[i] = std::min(total.x0[i], r.x0[i]);
            total.x1[i] = std::max(total.x1[i], r.x1[i]);
            total.y0[i] = std::min(total.y0[i], r.y0[i]);
            total.y1[i] = std::max(total.y1[i], r.y1[i]);
        }
    }

    std::vector<int> presentes;
    for (int id = 0; id < nb_id; ++id) {
        const size_t i = size_t(id);
        fiche_province& f = index.fiches()[i];
        // Walking the ids upwards leaves the list sorted, as touche requires.
        if (total.voisins[i])
            for (int v = 0; v < nb_id; ++v)
                if (total.voisins[i]->test(size_t(v))) f.voisins.push_back(v);
        // An absent id keeps its default entry and stays out of `presentes`, which also spares the
        // centroid a division by zero.
        if (total.pixels[i] == 0) continue;
        f.pixels = total.pixels[i];
        f.boite = QRect(QPoint(total.x0[i], total.y0[i]), QPoint(total.x1[i], total.y1[i]));
        presentes.push_back(id);
    }
    // The points inside: most centroids fall in their province; the others are searched for,
    // shared among the threads.
    auto placer = [&](size_t debut, size_t pas) {
        // Each thread takes every `pas`-th id, so no two write the same entry: with 5 ids and 2
        // threads, one takes ranks 0, 2, 4 and the other 1, 3.
        for (size_t k = debut; k < presentes.size(); k += pas) {
            const size_t i = size_t(presentes[k]);
            fiche_province& f = index.fiches()[i];
            // Rounds the mean to the nearest pixel, halves upwards: a sum of 7 over 2 pixels gives
            // 4.
            const QPoint centre(int(std::floor(double(total.somme_x[i]) / double(f.pixels) + 0.5)),
                                int(std::floor(double(total.somme_y[i]) / double(f.pixels) + 0.5)));
            // id_pixel reads without a bounds check and the ring search starts from this point, so
            // it has to be in the box.
            const QPoint c(std::clamp(centre.x(), f.boite.left(), f.boite.right()),
                           std::clamp(centre.y(), f.boite.top(), f.boite.bottom()));
            f.point = id_pixel(image, c.x(), c.y()) == int(i)
                          ? c
                          : point_le_plus_proche(image, int(i), c, f.boite);
        }
    };
    {
        std::vector<std::thread> fils;
        for (int b = 1; b < bandes; ++b)
            fils.emplace_back(placer, size_t(b), size_t(bandes));
        placer(0, size_t(bandes));
        for (std::thread& f : fils)
            f.join();
    }
    return index;
}
