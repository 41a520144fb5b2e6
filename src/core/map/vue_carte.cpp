/*
 * Converts between map and screen pixels at a fixed list of zooms, and paints the map and its
 * marks into a 32-bit image. The image being painted shows the screen from `origine` on, so each
 * painter subtracts that point before writing. Conversions use whole-number fractions and sample
 * at the middle of a screen pixel, which keeps sizes, rectangles and copied pixels in agreement.
 * From 100 % up the map is copied pixel by pixel; below, `peindre_carte` draws from the copies
 * that `reduire_carte` made beforehand, or from the map itself when they are missing or too
 * coarse. Marks are drawn afterwards, over the map.
 */
#include "core/map/vue_carte.h"

#include "core/map/couleur_id.h"
#include "core/map/lecture_carte.h"

#include <QPainter>
#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>

namespace {

// Kept in increasing order: `zoom_ajuste` walks it from the end and stops at the first zoom that
// fits. Fractions keep zooms such as 2/3 exact, which a floating-point factor would not.
constexpr std::array<facteur_zoom, nb_zooms> zooms = {{{1, 16},
                                                       {1, 12},
                                                       {1, 8},
                                                       {1, 6},
                                                       {1, 4},
                                                       {1, 3},
                                                       {1, 2},
                                                       {2, 3},
                                                       {1, 1},
                                                       {3, 2},
                                                       {2, 1},
                                                       {3, 1},
                                                       {4, 1},
                                                       {6, 1},
                                                       {8, 1}}};

// Divisions rounded down and up, for any sign of a (b > 0).
qint64 division_bas(qint64 a, qint64 b) {
    // Integer division drops the fraction towards zero, which would round a negative quotient up.
    // For -5 over 3, (5 + 2) / 3 is 2, so the result is -2 and not -1.
    return a >= 0 ? a / b : -((-a + b - 1) / b);
}
qint64 division_haut(qint64 a, qint64 b) {
    // Rounding down the opposite and changing its sign rounds up: 5 over 3 becomes -(-2), that is
    // 2.
    return -division_bas(-a, b);
}

// The pixels of a bitmap's rows as 32-bit colours, read in place for the usual formats (32-bit,
// 24-bit, 8-bit indexed), so that a map is never converted whole for a paint.
class lecteur_lignes {
public:
    // The format is examined once here, so that `pixel` has only a small switch to go through for
    // each pixel.
    explicit lecteur_lignes(const QImage& image) : image_(image) {
        switch (image_.format()) {
        case QImage::Format_RGB32:
        case QImage::Format_ARGB32:
        case QImage::Format_ARGB32_Premultiplied:
            sorte_ = sorte::rgb32;
            break;
        case QImage::Format_RGB888:
            sorte_ = sorte::rgb888;
            break;
        case QImage::Format_BGR888:
            sorte_ = sorte::bgr888;
            break;
        case QImage::Format_Indexed8:
            sorte_ = sorte::indexee;
            table_ = image_.colorTable();
            // An indexed image may have fewer than 256 colours while its bytes can hold any value
            // up to 255. Filling the table with black keeps every byte a valid index.
            table_.resize(256, qRgb(0, 0, 0));
            break;
        default:
            sorte_ = sorte::autre;
            break;
        }
    }
    // For the other formats, `ligne` is only the row number.
    QRgb pixel(const uchar* ligne, int x) const {
        switch (sorte_) {
        case sorte::rgb32:
            // The top byte is forced to 255 because RGB32 and ARGB32 images may hold something
            // else there; the colour itself is taken as stored.
            return reinterpret_cast<const QRgb*>(ligne)[x] | 0xff000000u;
        case sorte::rgb888:
            return qRgb(ligne[3 * x], ligne[3 * x + 1], ligne[3 * x + 2]);
        case sorte::bgr888:
            return qRgb(ligne[3 * x + 2], ligne[3 * x + 1], ligne[3 * x]);
        case sorte::indexee:
            return table_[ligne[x]] | 0xff000000u;
        case sorte::autre:
            break;
        }
        // The pointer is turned back into the row number that `ligne` put in it. It must never be
        // read through.
        return image_.pixel(x, int(reinterpret_cast<quintptr>(ligne))) | 0xff000000u;
    }
    const uchar* ligne(int y) const {
        if (sorte_ == sorte::autre) return reinterpret_cast<const uchar*>(quintptr(y));
        return image_.constScanLine(y);
    }

private:
    enum class sorte { rgb32, rgb888, bgr888, indexee, autre };
    // Holding the image by value shares its pixels and keeps them alive as long as the reader, so
    // row pointers stay valid.
    QImage image_;
    sorte sorte_ = sorte::autre;
    QList<QRgb> table_;
};

// Half the size (rounded up), each pixel the mean of the two by two pixels it stands for.
QImage moitie(const QImage& source, const std::atomic<bool>* arret) {
    // With an odd size the last column or row has no partner, and the `std::min` below pairs it
    // with itself. A width of 5 gives 3 columns, the last one made from column 4 twice.
    const int w = (source.width() + 1) / 2, h = (source.height() + 1) / 2;
    QImage r(w, h, QImage::Format_RGB32);
    // A null source has size 0 and ends here too, so calls can be chained without testing the
    // result in between.
    if (r.isNull()) return r;
    const lecteur_lignes lecteur(source);
    for (int y = 0; y < h; ++y) {
        // The stop request is looked at once a row, and a null image tells the caller that the
        // work was abandoned.
        if (arret && arret->load(std::memory_order_relaxed)) return QImage();
        const int y0 = 2 * y, y1 = std::min(2 * y + 1, source.height() - 1);
        const uchar* l0 = lecteur.ligne(y0);
        const uchar* l1 = lecteur.ligne(y1);
        auto* sortie = reinterpret_cast<QRgb*>(r.scanLine(y));
        for (int x = 0; x < w; ++x) {
            const int x0 = 2 * x, x1 = std::min(2 * x + 1, source.width() - 1);
            const QRgb a = lecteur.pixel(l0, x0), b = lecteur.pixel(l0, x1);
            const QRgb c = lecteur.pixel(l1, x0), d = lecteur.pixel(l1, x1);
            // Adding 2 before dividing by 4 rounds to the nearest value: 10, 10, 11, 11 sum to 42
            // and give 11 instead of 10.
            const int rouge = (qRed(a) + qRed(b) + qRed(c) + qRed(d) + 2) / 4;
            const int vert = (qGreen(a) + qGreen(b) + qGreen(c) + qGreen(d) + 2) / 4;
            const int bleu = (qBlue(a) + qBlue(b) + qBlue(c) + qBlue(d) + 2) / 4;
            sortie[x] = qRgb(rouge, vert, bleu);
        }
    }
    return r;
}

} // namespace

facteur_zoom zoom_numero(int index) {
    // An index outside the list gives the nearest end, so callers need not check it.
    return zooms[size_t(std::clamp(index, 0, nb_zooms - 1))];
}

QString texte_zoom(int index) {
    return QString::number(100.0 * zoom_numero(index).valeur(), 'g', 3) + QStringLiteral(" %");
}

// Tries the zooms from the largest down and keeps the first at which the whole map fits in both
// directions. The smallest is returned untested, even when the map overflows the window.
int zoom_ajuste(QSize carte, QSize fenetre) {
    for (int i = nb_zooms - 1; i > 0; --i) {
        const QSize t = taille_ecran(carte, zoom_numero(i));
        if (t.width() <= fenetre.width() && t.height() <= fenetre.height()) return i;
    }
    return 0;
}

// Gives the map pixel under the middle of screen pixel `s`: (s + 1/2) / z, with both terms doubled
// to stay in integers. At 3/2, screen pixels 0, 1, 2, 3 read map pixels 0, 1, 1, 2.
qint64 carte_depuis_ecran(qint64 s, facteur_zoom z) {
    return division_bas((2 * s + 1) * z.den, 2 * qint64(z.num));
}

// Inverse of the function above: the first screen pixel whose middle falls on map pixel `m` or
// later. At 3/2, m = 1 gives 1 and m = 2 gives 3, so map pixel 1 covers screen pixels 1 and 2.
// Changing the rounding of one function requires changing the other.
qint64 ecran_depuis_carte(qint64 m, facteur_zoom z) {
    return division_haut(2 * m * z.num - z.den, 2 * qint64(z.den));
}

QPoint carte_depuis_ecran(QPoint s, facteur_zoom z) {
    return QPoint(int(carte_depuis_ecran(s.x(), z)), int(carte_depuis_ecran(s.y(), z)));
}

// Counts the screen pixels whose middle falls on the map. A width of 10 at 1/4 gives 2, since a
// third column would read map pixel 10, just past the edge.
QSize taille_ecran(QSize carte, facteur_zoom z) {
    return QSize(int(ecran_depuis_carte(carte.width(), z)),
                 int(ecran_depuis_carte(carte.height(), z)));
}

QRect rect_ecran(const QRect& carte, facteur_zoom z) {
    const qint64 g = ecran_depuis_carte(carte.left(), z);
    const qint64 h = ecran_depuis_carte(carte.top(), z);
    // The far edges are computed from the first pixel after the rectangle, so rectangles that
    // touch on the map also touch on screen, without gap or overlap. Below 100 % a small rectangle
    // may contain no sampled pixel and come out empty: at 1/4, map pixel 0 alone does.
    const qint64 d = ecran_depuis_carte(qint64(carte.right()) + 1, z);
    const qint64 b = ecran_depuis_carte(qint64(carte.bottom()) + 1, z);
    return QRect(int(g), int(h), int(d - g), int(b - h));
}

QRect rect_carte(const QRect& ecran, facteur_zoom z) {
    // An empty rectangle has no last pixel to convert. Otherwise both corners are inclusive, and
    // the result spans the map pixels read by the first and last screen pixels.
    if (ecran.isEmpty()) return {};
    return QRect(carte_depuis_ecran(ecran.topLeft(), z),
                 carte_depuis_ecran(ecran.bottomRight(), z));
}

// Copies the `source` part of `image` as though its top left corner lay at map pixel `coin`,
// taking the nearest pixel without smoothing. `image` may therefore be just a piece of the map.
void copier_au_zoom(QImage& cible, QPoint origine, const QImage& image, const QRect& source,
                    QPoint coin, facteur_zoom z) {
    const QRect src = source & image.rect();
    if (src.isEmpty() || cible.isNull() || cible.depth() != 32) return;
    // The source is clipped to the image: its corner moves with it.
    coin += src.topLeft() - source.topLeft();
    // Only screen pixels inside both the enlarged source and the target remain, which keeps the
    // column and row numbers computed below within the image.
    const QRect ecran = rect_ecran(QRect(coin, src.size()), z) & QRect(origine, cible.size());
    if (ecran.isEmpty()) return;
    const lecteur_lignes lecteur(image);

    // The source column of each screen column, found once for the whole copy.
    std::vector<int> colonnes(size_t(ecran.width()));
    for (int i = 0; i < ecran.width(); ++i)
        colonnes[size_t(i)] = int(carte_depuis_ecran(ecran.left() + i, z)) - coin.x() + src.left();

    // No source row is -1, so the first screen row is always read from the image.
    int ligne_precedente = -1;
    QRgb* precedente = nullptr;
    const size_t octets = size_t(ecran.width()) * sizeof(QRgb);
    for (int y = ecran.top(); y <= ecran.bottom(); ++y) {
        const int ligne_source = int(carte_depuis_ecran(y, z)) - coin.y() + src.top();
        auto* sortie =
            reinterpret_cast<QRgb*>(cible.scanLine(y - origine.y())) + (ecran.left() - origine.x());
        // When enlarged, several screen rows show the same map row: at 4/1, one is converted and
        // the next three are copied from it.
        if (ligne_source == ligne_precedente) {
            std::memcpy(sortie, precedente, octets);
            continue;
        }
        const uchar* entree = lecteur.ligne(ligne_source);
        for (int i = 0; i < ecran.width(); ++i)
            sortie[i] = lecteur.pixel(entree, colonnes[size_t(i)]);
        ligne_precedente = ligne_source;
        precedente = sortie;
    }
}

// Prepares the copies at 1/4, 1/8 and 1/16, each halved from the one before. The result holds all
// three or none, which is what `peindre_carte` tests before using them.
reductions_carte reduire_carte(const QImage& carte, const std::atomic<bool>* arret) {
    reductions_carte r;
    if (carte.isNull()) return r;
    // The half-size copy is only a step and is not kept: zooms between 1/4 and 1 are drawn from
    // the map itself.
    QImage courante = moitie(moitie(carte, arret), arret);
    for (int k = 0; k < 3 && !courante.isNull(); ++k) {
        r.images.push_back(courante);
        if (k < 2) courante = moitie(courante, arret);
    }
    // A stop or a failed allocation leaves too few copies; those already made are dropped, so that
    // a partial set is never used.
    if (r.images.size() != 3 || (arret && arret->load())) r.images.clear();
    return r;
}

void peindre_carte(QImage& cible, QPoint origine, const QImage& carte,
                   const reductions_carte* reductions, facteur_zoom z) {
    if (z.num >= z.den) {
        copier_au_zoom(cible, origine, carte, carte.rect(), QPoint(0, 0), z);
        return;
    }
    // The smallest copy that still holds at least one pixel for each screen pixel.
    const QImage* image = &carte;
    // Tried from the coarsest down. At 1/12, 16 is too coarse and 8 is chosen; at 1/3 none
    // qualifies and the map itself serves with divisor 1.
    int diviseur = 1;
    if (reductions && reductions->images.size() == 3) {
        const int diviseurs[3] = {4, 8, 16};
        for (int k = 2; k >= 0; --k)
            if (qint64(diviseurs[k]) * z.num <= z.den) {
                image = &reductions->images[size_t(k)];
                diviseur = diviseurs[k];
                break;
            }
    }
    if (qint64(diviseur) * z.num == z.den) {
        // One pixel of the copy for each screen pixel: a plain copy.
        QPainter p(&cible);
        // Source mode replaces the target's pixels instead of blending with what they held.
        p.setCompositionMode(QPainter::CompositionMode_Source);
        p.drawImage(QPoint(0, 0), *image, QRect(origine, cible.size()));
        return;
    }
    // Between two copies: smoothed from the finer one (bilinear, which the painter does fast
    // on 32-bit images; the copies below keep it from skipping whole rows of the map).
    QPainter p(&cible);
    p.setCompositionMode(QPainter::CompositionMode_Source);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    // At 1/12 with the 1/8 copy this is 1.5. The source rectangle stays in floating point, since
    // `origine` times such a scale need not fall on a whole pixel.
    const double echelle = double(z.den) / (double(z.num) * diviseur); // copy pixels a screen pixel
    const QRectF source(origine.x() * echelle, origine.y() * echelle, cible.width() * echelle,
                        cible.height() * echelle);
    p.drawImage(QRectF(QPointF(0, 0), QSizeF(cible.size())), *image, source);
}

double diametre_marque_ecran(facteur_zoom z) {
    // Without the lower limit of two screen pixels, marks would vanish at small zooms.
    return std::max(diametre_marque * z.valeur(), 2.0);
}

namespace {

// Draws one mark centred on map pixel `pt`.
class pinceau_marques {
public:
    // `bits()` gives the painter direct access to the target's pixels, so the image must outlive
    // it and must not be reassigned or copied while marks are being drawn.
    pinceau_marques(QImage& cible, QPoint origine, facteur_zoom z)
        : origine_(origine), z_(z.valeur()), d_(diametre_marque_ecran(z)),
          cote_(std::max(2, int(std::lround(d_)))), bornes_(cible.rect()), pixels_(cible.bits()),
          pas_ligne_(cible.bytesPerLine()) {}
    // How far from a mark's map pixel its drawing reaches, in map pixels.
    int portee_carte() const { return int(std::ceil(d_ / 2 / z_)) + 1; }
    void marquer(QPoint pt);

private:
    QPoint origine_;
    double z_, d_;
    int cote_;
    QRect bornes_;
    uchar* pixels_; // the rows, found once: a whole-world view draws a third of a million marks
    qsizetype pas_ligne_;
    QRgb* ligne(int y) const { return reinterpret_cast<QRgb*>(pixels_ + y * pas_ligne_); }
};

void pinceau_marques::marquer(QPoint pt) {
    const QRgb noir = qRgb(0, 0, 0);
    // The mark is centred on the middle of its map pixel.
    const double cx = (pt.x() + 0.5) * z_ - origine_.x();
    const double cy = (pt.y() + 0.5) * z_ - origine_.y();
    if (d_ < 4) {
        // Too small to be round: a square of at least two pixels a side.
        const int g = int(std::floor(cx - cote_ / 2.0 + 0.5));
        const int h = int(std::floor(cy - cote_ / 2.0 + 0.5));
        const int x0 = std::max(g, 0), x1 = std::min(g + cote_, bornes_.width());
        const int y0 = std::max(h, 0), y1 = std::min(h + cote_, bornes_.height());
        for (int y = y0; y < y1; ++y) {
            QRgb* l = ligne(y);
            for (int x = x0; x < x1; ++x)
                l[x] = noir;
        }
        return;
    }
    const double r2 = d_ * d_ / 4;
    // The two extra pixels make up for rounding the corner down; the distance test below decides
    // which pixels of the box are really painted.
    const QRect boite = QRect(int(std::floor(cx - d_ / 2)), int(std::floor(cy - d_ / 2)),
                              int(std::ceil(d_)) + 2, int(std::ceil(d_)) + 2) &
                        bornes_;
    for (int y = boite.top(); y <= boite.bottom(); ++y) {
        const double dy = y + 0.5 - cy;
        QRgb* l = ligne(y);
        for (int x = boite.left(); x <= boite.right(); ++x) {
            const double dx = x + 0.5 - cx;
            if (dx * dx + dy * dy <= r2) l[x] = noir;
        }
    }
}

} // namespace

void peindre_marques(QImage& cible, QPoint origine, const std::vector<QPoint>& points,
                     facteur_zoom z) {
    if (cible.isNull() || cible.depth() != 32) return;
    pinceau_marques pinceau(cible, origine, z);
    for (const QPoint& pt : points)
        pinceau.marquer(pt);
}

void peindre_marques_selection(QImage& cible, QPoint origine, const QImage& carte_id, QSize zone,
                               const drapeaux_selection& choisies, facteur_zoom z) {
    // Nothing chosen, nothing to mark: the id map is not read at all.
    if (cible.isNull() || cible.depth() != 32 || choisies.aucune()) return;
    pinceau_marques pinceau(cible, origine, z);
    const int portee = pinceau.portee_carte();
    // The view is widened by a mark's reach, because a mark centred just outside it may still show
    // in part. `marquer` cuts off whatever falls outside the target.
    const QRect vue =
        rect_carte(QRect(origine, cible.size()), z).adjusted(-portee, -portee, portee, portee);
    if (carte_id.depth() != 32) {
        for (const QPoint& pt : points_marques(carte_id, zone, vue, choisies))
            pinceau.marquer(pt);
        return;
    }
    // Grid points outside the id map read no colour and are never marked.
    const QRect r = vue & QRect(QPoint(0, 0), zone) & carte_id.rect();
    if (r.isEmpty()) return;
    // Rounds up to the next multiple of the step, counted from the map's corner and not the
    // view's, so marks stay on the same map pixels when the view moves. With a step of 8, 17 would
    // give 24 and 16 would stay.
    auto premier = [](int v) {
        return v <= 0 ? 0 : (v + pas_marques - 1) / pas_marques * pas_marques;
    };
    for (int y = premier(r.top()); y <= r.bottom(); y += pas_marques) {
        const auto* ligne = reinterpret_cast<const QRgb*>(carte_id.constScanLine(y));
        QRgb precedente = 0;
        // `connue` is needed because 0 is also a real colour: without it, a row starting in black
        // would skip the lookup.
        bool connue = false, marquee = false;
        for (int x = premier(r.left()); x <= r.right(); x += pas_marques) {
            const QRgb c = ligne[x] & 0xffffffu;
            // Neighbouring grid points often share a province, so the id is decoded only when the
            // colour changes. The id is checked before it is looked up in the selection.
            if (!connue || c != precedente) {
                const int p = couleur_en_id(qint32(c));
                marquee = id_valide(p) && choisies.choisie(p);
                precedente = c;
                connue = true;
            }
            if (marquee) pinceau.marquer(QPoint(x, y));
        }
    }
}
