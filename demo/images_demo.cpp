/*
 * Paints the demo's pictures in memory and returns them; the caller writes them to disk. The three
 * maps come from one pass over the pixels of the generated world, which reads each pixel's
 * province and its description. Sprites pass through one builder that lays out the frames and
 * calls a drawing function per frame, while the terrain drawings call theirs twice, once per
 * season, with a generator seeded alike. Maps and terrain drawings share one table of ground
 * colours, indexed by terrain code, so a change there alters both. Colours stay in floating point
 * until they are stored or handed to the painter.
 */
#include "images_demo.h"

#include "hasard.h"

#include "core/map/couleur_id.h"

#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <QTransform>
#include <algorithm>
#include <cmath>

namespace demo {

namespace {

constexpr int W = largeur_carte;
constexpr int H = hauteur_carte;

// Channels run from 0 to 255 but are kept as doubles, so that several blends and shadings can
// follow one another without rounding at each step; en_qrgb rounds once at the end.
struct rgb {
    double r, g, b;
};

// The ground colour of each terrain code on the terrain map; the terrain drawings are painted
// on the same colour so that they sit in the map without a visible square.
const rgb sol[6] = {
    {178, 196, 116}, // plains
    {92, 138, 78},   // forest
    {154, 138, 116}, // mountains
    {226, 206, 150}, // desert
    {126, 148, 108}, // marsh
    {206, 224, 236}, // ice (the drawings of the sea)
};
const rgb mer_basse = {118, 176, 210}, mer_profonde = {38, 84, 148};

// Gives a at t = 0 and b at t = 1. t is not clamped, so callers bound it themselves.
rgb melange(rgb a, rgb b, double t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}
// A factor above 1 brightens: the grain of the terrain map goes up to 1.05 and the mountain relief
// up to 1.2.
rgb assombrir(rgb a, double f) {
    return {a.r * f, a.g * f, a.b * f};
}
// Unpacks 0xRRGGBB and ignores higher bits: 0x204060 gives 32, 64, 96.
rgb depuis(unsigned c) {
    return {double((c >> 16) & 0xff), double((c >> 8) & 0xff), double(c & 0xff)};
}
// Rounds to the nearest integer, then clamps: 254.6 and 270 both give 255. qRgb sets the alpha
// byte to 255, which Format_RGB32 expects in pixels written directly to its rows.
QRgb en_qrgb(rgb c) {
    auto borne = [](double v) { return std::clamp(int(std::lround(v)), 0, 255); };
    return qRgb(borne(c.r), borne(c.g), borne(c.b));
}
QColor couleur(rgb c) {
    return QColor::fromRgb(en_qrgb(c));
}

} // namespace

// Province ids start at 1 and the descriptions are indexed by id - 1, so `d` must have been made
// from this same `monde`. Each pixel depends only on the world and on its right and lower
// neighbours, never on pixels already painted.
cartes_demo dessiner_cartes(const monde_demo& monde, const descriptions_demo& d) {
    cartes_demo c;
    c.id = QImage(W, H, QImage::Format_RGB32);
    c.terrain = QImage(W, H, QImage::Format_RGB32);
    c.politique = QImage(W, H, QImage::Format_RGB32);
    for (int y = 0; y < H; ++y) {
        // Format_RGB32 stores each pixel as one 32-bit QRgb, which is what makes this cast valid;
        // another format would need another way to write pixels.
        auto* ligne_id = reinterpret_cast<QRgb*>(c.id.scanLine(y));
        auto* ligne_t = reinterpret_cast<QRgb*>(c.terrain.scanLine(y));
        auto* ligne_p = reinterpret_cast<QRgb*>(c.politique.scanLine(y));
        // Distance from the middle row as a fraction: 0 at the equator of the map, 1 on the top
        // row.
        const double lat = std::abs(y - H / 2.0) / (H / 2.0);
        for (int x = 0; x < W; ++x) {
            const int id = monde.id_en(x, y);
            const province_demo& p = monde.province(id);
            const description_province& dp = d.provinces[std::size_t(id) - 1];
            // The id map gets the bare colour of the id, with no border or shading, so every pixel
            // still stands for exactly one province.
            ligne_id[x] = rgb_pour_id(id);

            // Looking only right and down draws a border one pixel wide, on the left or upper
            // province's side. In the last column and row the missing neighbour is replaced by the
            // pixel's own id, so the edge of the map is not a border and nothing is read outside
            // it.
            const int droite = x + 1 < W ? monde.id_en(x + 1, y) : id;
            const int dessous = y + 1 < H ? monde.id_en(x, y + 1) : id;
            // The right neighbour wins when both differ; coast and country tests below then look
            // at that one province alone.
            const int autre = droite != id ? droite : dessous;
            const bool frontiere = autre != id;
            const bool cote = frontiere && monde.province(autre).mer != p.mer;

            // Terrain map: the ground with a little grain, the sea shaded by depth.
            rgb t;
            if (p.mer) {
                // Depth follows the distance to land and levels off at 70. The square root makes
                // it darken fastest near the shore: a distance of 17.5 gives 0.25, hence already
                // half of the deep colour.
                const double prof =
                    std::min(1.0, monde.distance_terre[std::size_t(y) * W + x] / 70.0);
                t = melange(mer_basse, mer_profonde, std::sqrt(prof));
                // Sea near the top and bottom turns to ice gradually: nothing at 0.86, 24% at
                // 0.90, and 84% at the very edge.
                if (lat > 0.86) t = melange(t, sol[5], std::min(1.0, (lat - 0.86) * 6));
            } else {
                // Noise on a 5-pixel lattice, scaled to a factor between 0.93 and 1.05. The seeds
                // 77 and 78 are constants, so the grain does not change with the seed of the
                // world.
                const double grain = bruit_fractal(x / 5.0, y / 5.0, 77, 2);
                t = assombrir(sol[dp.terrain], 0.93 + 0.12 * grain);
                // Mountains get a second, broader noise on an 18-pixel lattice, multiplied over
                // the grain by 0.8 to 1.2, which reads as ridges.
                if (dp.terrain == 2) {
                    const double crete = bruit_fractal(x / 18.0, y / 18.0, 78, 3);
                    t = assombrir(t, 0.8 + 0.4 * crete);
                }
            }
            // The coast must be tested first: every coast pixel is also a border pixel and would
            // otherwise get the paler or darker province line.
            if (cote)
                t = {52, 58, 66};
            else if (frontiere)
                t = p.mer ? melange(t, {255, 255, 255}, 0.18) : assombrir(t, 0.62);
            ligne_t[x] = en_qrgb(t);

            // Political map: one colour per country, country borders darker than provinces'.
            rgb q;
            if (p.mer) {
                q = {168, 202, 226};
                if (frontiere) q = {196, 218, 236};
            } else {
                // The country is looked up for land only; a sea province's `pays` is never used as
                // an index here.
                q = melange(depuis(d.pays[std::size_t(dp.pays)].couleur), {255, 255, 255}, 0.12);
                if (frontiere) {
                    const description_province& da = d.provinces[std::size_t(autre) - 1];
                    q = (da.pays != dp.pays) ? rgb{34, 30, 30} : assombrir(q, 0.7);
                }
            }
            // This must stay last. On a coast one of the two provinces is sea, so the country
            // comparison above has no meaning there and its result is overwritten.
            if (cote) q = {28, 44, 84};
            ligne_p[x] = en_qrgb(q);
        }
    }
    return c;
}

namespace {

const rgb fond_sprite = {243, 234, 210};
const rgb cadre_sprite = {120, 96, 64};

// A blank strip of frames, each on the cream background with a thin frame of its own.
QImage bande(int l, int h, int frames) {
    // Frames lie side by side in one picture: three frames of 28 pixels make a strip 84 wide.
    QImage image(l * frames, h, QImage::Format_RGB32);
    image.fill(en_qrgb(fond_sprite));
    QPainter p(&image);
    p.setPen(couleur(cadre_sprite));
    // A one-pixel pen covers one pixel more than the rectangle's size, so l - 1 and h - 1 keep the
    // line inside its own frame.
    for (int f = 0; f < frames; ++f)
        p.drawRect(f * l, 0, l - 1, h - 1);
    return image;
}

QPolygonF polygone(std::initializer_list<QPointF> points) {
    return QPolygonF(QList<QPointF>(points));
}

// Here and in the other sprites, most outlines sit on half coordinates: with antialiasing, a
// one-pixel line centred on .5 fills a single row or column instead of blurring over two.
void bourg(QPainter& p, int f) {
    p.setPen(QPen(QColor(90, 60, 40), 1));
    p.setBrush(QColor(214, 192, 150));
    p.drawRect(QRectF(3.5, 15.5, 9, 8));
    p.drawRect(QRectF(16.5, 17.5, 8, 6));
    p.setBrush(QColor(176, 62, 42));
    p.drawPolygon(polygone({{2.5, 15.5}, {8, 9.5}, {13.5, 15.5}}));
    p.drawPolygon(polygone({{15.5, 17.5}, {20.5, 12.5}, {25.5, 17.5}}));
    p.setBrush(QColor(162, 160, 150));
    p.drawRect(QRectF(11.5, 7.5, 5, 16));
    p.setBrush(QColor(60, 60, 70));
    p.drawRect(QRectF(6.5, 18.5, 2, 2));
    p.drawRect(QRectF(19.5, 19.5, 2, 2));
    p.drawRect(QRectF(13, 10, 2, 3));
    p.setPen(QPen(QColor(70, 50, 40), 1));
    p.drawLine(QPointF(14, 7.5), QPointF(14, 1.5));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(40, 90, 190));
    // The flag's tip moves from (20, 1.7) to (19, 2.5) to (18, 3.3) over the three frames, while
    // the edge on the pole stays put.
    const double bout = 20 - f, ondule = 2.5 + 0.8 * (f - 1);
    p.drawPolygon(polygone({{14, 1.5}, {bout, ondule}, {14, 5}}));
    p.setPen(QPen(QColor(110, 90, 60), 1));
    p.drawLine(QPointF(1.5, 24.5), QPointF(26.5, 24.5));
}

void citadelle(QPainter& p, int f) {
    p.setPen(QPen(QColor(70, 70, 70), 1));
    p.setBrush(QColor(156, 156, 150));
    p.drawRect(QRectF(3.5, 14.5, 25, 11));
    for (int k = 0; k < 7; ++k)
        p.drawRect(QRectF(3.5 + k * 4, 12.5, 2, 2));
    p.setBrush(QColor(128, 128, 124));
    p.drawRect(QRectF(10.5, 6.5, 11, 19));
    for (int k = 0; k < 3; ++k)
        p.drawRect(QRectF(10.5 + k * 4.5, 4.5, 2, 2));
    p.setBrush(QColor(48, 40, 36));
    // Angles are in sixteenths of a degree. Half a turn from 0 keeps the upper half of the
    // ellipse, so the gate has its arch at y = 18.5 and its flat base at 23.5.
    p.drawChord(QRectF(13.5, 18.5, 5, 10), 0, 180 * 16);
    p.setPen(QPen(QColor(60, 50, 40), 1));
    p.drawLine(QPointF(16, 4.5), QPointF(16, 0.5));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(200, 40, 40));
    // The two outer corners move in opposite directions, so the free end goes from 3.8 pixels tall
    // to 2, then 0.2.
    const double ondule = 0.9 * (f - 1);
    p.drawPolygon(
        polygone({{16, 0.5}, {22, 1.5 + ondule}, {21, 2.5}, {22, 3.5 - ondule}, {16, 4}}));
    p.setPen(QPen(QColor(110, 90, 60), 1));
    p.drawLine(QPointF(1.5, 26.5), QPointF(30.5, 26.5));
}

void infanterie(QPainter& p, int f) {
    // Foot offsets for each frame, the legs always opposite and together in the odd frames. The
    // tables hold four entries, so this sprite cannot have more than four frames without extending
    // them.
    static const int pas_gauche[] = {-2, 0, 2, 0}, pas_droite[] = {2, 0, -2, 0};
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(180, 166, 130));
    p.drawEllipse(QRectF(5, 24, 14, 3));
    p.setPen(QPen(QColor(30, 30, 30), 2));
    p.drawLine(QPointF(11, 18), QPointF(11 + pas_gauche[f], 25));
    p.drawLine(QPointF(13, 18), QPointF(13 + pas_droite[f], 25));
    p.setPen(QPen(QColor(30, 30, 60), 1));
    p.setBrush(QColor(40, 70, 160));
    p.drawRect(QRectF(8.5, 9.5, 7, 9));
    p.setPen(QPen(QColor(240, 240, 240), 1));
    p.drawLine(QPointF(9, 10), QPointF(15, 17));
    p.drawLine(QPointF(15, 10), QPointF(9, 17));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(232, 192, 152));
    p.drawEllipse(QPointF(12, 6.5), 3, 3);
    p.setBrush(QColor(25, 25, 25));
    p.drawRect(QRectF(7.5, 2, 9, 2.5));
    p.setPen(QPen(QColor(100, 60, 30), 1.5));
    p.drawLine(QPointF(17.5, 2 + (f % 2)), QPointF(17.5, 20));
    p.setPen(QPen(QColor(170, 170, 180), 1));
    p.drawLine(QPointF(17.5, 0.5 + (f % 2)), QPointF(17.5, 2.5 + (f % 2)));
}

void cavalerie(QPainter& p, int f) {
    // One row per frame, one column per leg; the legs are straight in frames 1 and 3. As with the
    // infantry, the row count limits the number of frames.
    static const double jambes[4][4] = {{-2, 2, -1, 2}, {0, 0, 0, 0}, {2, -2, 1, -2}, {0, 0, 0, 0}};
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(180, 166, 130));
    p.drawEllipse(QRectF(4, 22, 22, 3));
    p.setPen(QPen(QColor(80, 50, 30), 2));
    const double xs[] = {8, 11, 19, 22};
    for (int k = 0; k < 4; ++k)
        p.drawLine(QPointF(xs[k], 17), QPointF(xs[k] + jambes[f][k], 23.5));
    p.setPen(QPen(QColor(70, 45, 25), 1));
    p.setBrush(QColor(126, 84, 52));
    p.drawEllipse(QRectF(5.5, 11.5, 19, 8));
    p.drawPolygon(polygone({{21, 13}, {24, 6}, {28.5, 8}, {27.5, 10}, {24.5, 10}, {24, 15}}));
    p.drawLine(QPointF(6, 13), QPointF(2.5, 19 - (f % 2)));
    p.setPen(QPen(QColor(60, 20, 20), 1));
    p.setBrush(QColor(190, 40, 40));
    p.drawRect(QRectF(12.5, 4.5, 5, 8));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(232, 192, 152));
    p.drawEllipse(QPointF(15, 2.8), 2.2, 2.2);
    p.setPen(QPen(QColor(200, 200, 210), 1.2));
    // Radians above the horizontal. The sine is subtracted because y grows downwards; at 0.9 the
    // tip comes out at y = -0.27 and the clip of faire_sprite trims it.
    const double angle = (f % 2) ? 0.5 : 0.9;
    p.drawLine(QPointF(17.5, 6), QPointF(17.5 + 8 * std::cos(angle), 6 - 8 * std::sin(angle)));
}

void quai(QPainter& p, int f) {
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(70, 130, 190));
    p.drawRect(QRectF(1, 18, 22, 5));
    p.setPen(QPen(QColor(190, 220, 240), 1));
    for (int k = 0; k < 3; ++k) {
        // The wavelets start at 2, 9 and 16, then at 5, 12 and 19 in the second frame; the last
        // one ends at 22, still on the water.
        const double x = 2 + k * 7 + (f ? 3 : 0);
        p.drawLine(QPointF(x, 20.5), QPointF(x + 3, 20.5));
    }
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(30, 40, 70), 2));
    p.drawEllipse(QPointF(12, 4), 2.2, 2.2);
    p.drawLine(QPointF(12, 6.5), QPointF(12, 17));
    p.drawLine(QPointF(8, 9), QPointF(16, 9));
    // From 200 to 340 degrees, counted anticlockwise from three o'clock, which is the bottom curve
    // of the ellipse.
    p.drawArc(QRectF(6, 8, 12, 10), 200 * 16, 140 * 16);
    p.drawLine(QPointF(6.5, 12.5), QPointF(5, 14.5));
    p.drawLine(QPointF(17.5, 12.5), QPointF(19, 14.5));
}

void phare(QPainter& p, int f) {
    p.setPen(QPen(QColor(80, 80, 80), 1));
    p.setBrush(QColor(130, 126, 120));
    p.drawEllipse(QRectF(2.5, 24.5, 15, 5));
    p.setBrush(QColor(246, 246, 240));
    p.drawPolygon(polygone({{6, 25}, {14, 25}, {12.5, 9}, {7.5, 9}}));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(200, 40, 40));
    // The corners follow the slope of the tower: its left side goes from x = 6 at y = 25 to 7.5 at
    // y = 9, so about 6.6 at y = 19. Changing the tower's shape means recomputing both bands.
    p.drawPolygon(polygone({{6.6, 19}, {13.4, 19}, {13.0, 15.5}, {7.0, 15.5}}));
    p.drawPolygon(polygone({{7.3, 12.5}, {12.7, 12.5}, {12.5, 10.5}, {7.5, 10.5}}));
    p.setPen(QPen(QColor(80, 80, 80), 1));
    p.setBrush(f == 0 ? QColor(255, 226, 60) : QColor(170, 150, 80));
    p.drawRect(QRectF(7.5, 5.5, 5, 3.5));
    p.setBrush(QColor(190, 40, 40));
    p.drawPolygon(polygone({{6.5, 5.5}, {10, 2}, {13.5, 5.5}}));
    // Rays appear only in the lit frame 0, in step with the lamp's colour above.
    if (f == 0) {
        p.setPen(QPen(QColor(250, 210, 40), 1));
        p.drawLine(QPointF(5.5, 6.5), QPointF(1, 5));
        p.drawLine(QPointF(14.5, 6.5), QPointF(19, 5));
        p.drawLine(QPointF(5.5, 8), QPointF(1, 9.5));
        p.drawLine(QPointF(14.5, 8), QPointF(19, 9.5));
    }
}

void atelier(QPainter& p, int f) {
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(170, 170, 170));
    // Smoke is painted before the chimney so that the chimney covers its foot. Over three frames
    // this puff rises from y = 3.5 to 2.3 and widens from a radius of 1.5 to 2.3.
    p.drawEllipse(QPointF(18.5 + f * 0.5, 3.5 - f * 0.6), 1.5 + f * 0.4, 1.4 + f * 0.4);
    p.drawEllipse(QPointF(20.5 + f, 1.5 - f * 0.3), 0.8 + f * 0.3, 0.8 + f * 0.3);
    p.setPen(QPen(QColor(60, 30, 20), 1));
    p.setBrush(QColor(70, 60, 60));
    p.drawRect(QRectF(16.5, 5.5, 3, 8));
    p.setBrush(QColor(172, 92, 62));
    p.drawRect(QRectF(2.5, 13.5, 21, 9));
    p.setBrush(QColor(110, 70, 60));
    // One polygon makes three roof teeth, each 7 wide with a vertical left side; closing it draws
    // the common base line.
    p.drawPolygon(polygone({{2.5, 13.5},
                            {2.5, 9.5},
                            {9.5, 13.5},
                            {9.5, 9.5},
                            {16.5, 13.5},
                            {16.5, 9.5},
                            {23.5, 13.5}}));
    p.setBrush(QColor(250, 220, 120));
    for (int k = 0; k < 3; ++k)
        p.drawRect(QRectF(4.5 + k * 6.5, 16.5, 3, 3));
    p.setPen(QPen(QColor(110, 90, 60), 1));
    p.drawLine(QPointF(1.5, 23.5), QPointF(24.5, 23.5));
}

void moulin(QPainter& p, int f) {
    p.setPen(QPen(QColor(90, 70, 50), 1));
    p.setBrush(QColor(226, 210, 176));
    p.drawPolygon(polygone({{8.5, 26}, {17.5, 26}, {15.5, 11}, {10.5, 11}}));
    p.setBrush(QColor(120, 70, 50));
    p.drawPolygon(polygone({{9.5, 11.5}, {13, 7.5}, {16.5, 11.5}}));
    p.drawRect(QRectF(11.5, 21.5, 3, 4.5));
    p.save();
    // The origin moves to the hub so that the rotations turn the sails around it. They add up from
    // sail to sail, hence the save and restore around the whole group.
    p.translate(13, 10);
    // Four sails look the same after a quarter turn, and four frames of 22.5 degrees make exactly
    // that: 10, 32.5, 55, 77.5, then 100, which looks like 10 again. Another frame count needs
    // another step.
    p.rotate(f * 22.5 + 10);
    p.setPen(QPen(QColor(70, 50, 30), 1));
    p.setBrush(QColor(240, 236, 222));
    for (int k = 0; k < 4; ++k) {
        p.drawRect(QRectF(1, -1.5, 10, 3));
        p.rotate(90);
    }
    p.restore();
    p.setBrush(QColor(70, 50, 30));
    p.drawEllipse(QPointF(13, 10), 1.2, 1.2);
}

// `l` and `h` are the size of one frame, and the origin is in pixels of that frame. `dessin`
// receives a frame number from 0 to frames - 1 and paints as if its frame began at (0, 0).
sprite_demo faire_sprite(const char* genre, const char* nom, const char* base, int l, int h,
                         int frames, int ox, int oy, void (*dessin)(QPainter&, int)) {
    sprite_demo s;
    s.genre = QString::fromUtf8(genre);
    s.nom = QString::fromUtf8(nom);
    s.fichier_spr = QString::fromUtf8(base) + QStringLiteral(".spr");
    s.fichier_bmp = QString::fromUtf8(base) + QStringLiteral(".bmp");
    s.origine_x = ox;
    s.origine_y = oy;
    s.frames = frames;
    s.image = bande(l, h, frames);
    QPainter p(&s.image);
    p.setRenderHint(QPainter::Antialiasing, true);
    for (int f = 0; f < frames; ++f) {
        // Saving and restoring for each frame drops the shift, the clip and whatever pen or brush
        // the drawing left, so shifts do not add up.
        p.save();
        p.translate(f * l, 0);
        // Set after the shift, so it is in frame coordinates. Leaving out one pixel on each side
        // protects the border drawn by `bande` and keeps a drawing out of the next frame.
        p.setClipRect(1, 1, l - 2, h - 2);
        dessin(p, f);
        p.restore();
    }
    return s;
}

} // namespace

// The numbers are frame width and height, frame count, then origin. The origin lies at mid-width
// near the foot of the drawing: (14, 24) for Bourg, whose ground line is at 24.5. The file base
// names must differ, since the generator writes each sprite to files named after them.
std::vector<sprite_demo> dessiner_sprites() {
    return {
        faire_sprite("ville", "Bourg", "ville_bourg", 28, 28, 3, 14, 24, bourg),
        faire_sprite("ville", "Citadelle", "ville_citadelle", 32, 30, 3, 16, 26, citadelle),
        faire_sprite("armées", "Infanterie", "armee_infanterie", 24, 28, 4, 12, 26, infanterie),
        faire_sprite("armées", "Cavalerie", "armee_cavalerie", 30, 26, 4, 15, 24, cavalerie),
        faire_sprite("port", "Ancre", "port_ancre", 24, 24, 2, 12, 18, quai),
        faire_sprite("port", "Phare", "port_phare", 20, 30, 2, 10, 27, phare),
        faire_sprite("manuf", "Atelier", "manuf_atelier", 26, 26, 3, 13, 23, atelier),
        faire_sprite("manuf", "Moulin", "manuf_moulin", 26, 28, 4, 13, 26, moulin),
    };
}

// Each arg() fills the lowest marker left, so the calls must keep the order of the markers. The
// bitmap is named without a folder, although the generator stores it in gfx/bmp.
QByteArray texte_spr(const sprite_demo& s) {
    const QString t = QStringLiteral("Sprite = {\n"
                                     "\tBitmap = \"%1\"\n"
                                     "\tOrigin = { x = %2 y = %3 }\n"
                                     "\tFrames = %4\n"
                                     "\tSpeed = 4\n"
                                     "\tStatic = no\n"
                                     "}\n")
                          .arg(s.fichier_bmp)
                          .arg(s.origine_x)
                          .arg(s.origine_y)
                          .arg(s.frames);
    return t.toLatin1();
}

namespace {

constexpr int cote_dessin = 32;

// Draws 3 to 6 trees, round ones for variants 0 to 3 and firs from 4 on. `neige` changes only
// colours and snow caps: the random draws are the same either way, which keeps the trees in place
// between seasons.
void arbres(QPainter& p, hasard& h, int variante, bool neige) {
    const int n = 3 + variante % 4;
    const bool sapins = variante >= 4;
    for (int k = 0; k < n; ++k) {
        const double x = 5 + h.reel() * 22, y = 10 + h.reel() * 16, t = 0.8 + h.reel() * 0.5;
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(96, 64, 40));
        p.drawRect(QRectF(x - 0.8, y, 1.6, 4 * t));
        if (sapins) {
            p.setBrush(QColor(34, 84, 48));
            p.drawPolygon(polygone({{x - 4.5 * t, y + 1}, {x, y - 9 * t}, {x + 4.5 * t, y + 1}}));
            if (neige) {
                p.setBrush(QColor(245, 248, 252));
                p.drawPolygon(
                    polygone({{x - 2 * t, y - 4.5 * t}, {x, y - 9 * t}, {x + 2 * t, y - 4.5 * t}}));
            }
        } else {
            // Round trees get no snow; the flag turns their foliage brown instead.
            p.setBrush(neige ? QColor(170, 120, 50) : QColor(50, 110, 52));
            p.drawEllipse(QPointF(x, y - 3 * t), 4 * t, 3.6 * t);
            p.setBrush(neige ? QColor(200, 150, 60) : QColor(74, 138, 66));
            p.drawEllipse(QPointF(x - 1, y - 4 * t), 2 * t, 1.8 * t);
        }
    }
}

void montagnes(QPainter& p, hasard& h, int variante, bool neige) {
    const int n = 1 + variante % 3;
    for (int k = 0; k < n; ++k) {
        // Peaks are spread from x = 6 to 26, with up to 1.5 of jitter: two stand at 6 and 26,
        // three at 6, 16 and 26. A lone peak goes to 16, and its separate case avoids dividing by
        // zero.
        const double x = 6 + (n == 1 ? 10 : k * 20.0 / (n - 1)) + h.reel() * 3 - 1.5;
        const double base = 27 - h.reel() * 3, haut = 6 + h.reel() * 8, demi = 6 + h.reel() * 3;
        p.setPen(QPen(QColor(80, 70, 60), 0.8));
        p.setBrush(QColor(130, 116, 98));
        p.drawPolygon(polygone({{x - demi, base}, {x, haut}, {x + demi, base}}));
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(100, 88, 74));
        p.drawPolygon(polygone({{x, haut}, {x + demi, base}, {x + 1, base}}));
        p.setBrush(QColor(246, 248, 250));
        // The fraction of the height under snow. Used both across and down, it puts the cap's
        // corners on the slopes: with a summit at 9, a base at 27 and a half-width of 6, 0.3 gives
        // y = 14.4 and x ± 1.8. The last point, at 0.7 of that drop, notches the lower edge.
        const double neige_f = neige ? 0.55 : 0.3;
        p.drawPolygon(polygone({{x - demi * neige_f, haut + (base - haut) * neige_f},
                                {x, haut},
                                {x + demi * neige_f, haut + (base - haut) * neige_f},
                                {x, haut + (base - haut) * neige_f * 0.7}}));
    }
}

void dunes(QPainter& p, hasard& h, int variante, bool nuit) {
    p.setBrush(Qt::NoBrush);
    const int n = 2 + variante % 3;
    for (int k = 0; k < n; ++k) {
        // Each dune has its own band of 18 / n pixels plus a little jitter, so they spread down
        // the square instead of piling up.
        const double x = 3 + h.reel() * 16, y = 8 + k * (18.0 / n) + h.reel() * 3;
        p.setPen(QPen(nuit ? QColor(176, 150, 100) : QColor(196, 164, 100), 1.4));
        p.drawArc(QRectF(x, y, 12 + h.reel() * 6, 8), 20 * 16, 140 * 16);
    }
    if (variante % 2) {
        const double x = 8 + h.reel() * 16, y = 22;
        p.setPen(QPen(QColor(40, 120, 50), 2));
        p.drawLine(QPointF(x, y), QPointF(x, y - 9));
        p.drawLine(QPointF(x - 3, y - 6), QPointF(x - 3, y - 3));
        p.drawLine(QPointF(x - 3, y - 3), QPointF(x, y - 3));
        p.drawLine(QPointF(x + 3, y - 7), QPointF(x + 3, y - 5));
        p.drawLine(QPointF(x + 3, y - 5), QPointF(x, y - 5));
    }
}

void marais(QPainter& p, hasard& h, int variante, bool gel) {
    const int n = 2 + variante % 3;
    for (int k = 0; k < n; ++k) {
        const double x = 4 + h.reel() * 18, y = 8 + h.reel() * 16;
        p.setPen(Qt::NoPen);
        p.setBrush(gel ? QColor(214, 228, 236) : QColor(84, 124, 136));
        p.drawEllipse(QRectF(x, y, 8 + h.reel() * 5, 3 + h.reel() * 2));
    }
    const int roseaux = 4 + variante;
    for (int k = 0; k < roseaux; ++k) {
        const double x = 3 + h.reel() * 26, y = 10 + h.reel() * 18;
        p.setPen(QPen(QColor(58, 82, 40), 1));
        p.drawLine(QPointF(x, y), QPointF(x + (h.reel() - 0.5) * 2, y - 5));
        p.setPen(QPen(QColor(110, 70, 40), 1.6));
        p.drawLine(QPointF(x + 0.2, y - 4), QPointF(x + 0.3, y - 5.5));
    }
}

void plaines(QPainter& p, hasard& h, int variante, bool automne) {
    // Among the eight variants, 0, 3 and 6 have a field, 1 and 5 a house, and 2, 4 and 7 only
    // tufts of grass.
    if (variante % 3 == 0) {
        p.setPen(Qt::NoPen);
        p.setBrush(automne ? QColor(190, 150, 80) : QColor(222, 206, 110));
        p.drawPolygon(polygone({{6, 18}, {20, 14}, {26, 20}, {12, 25}}));
        p.setPen(QPen(automne ? QColor(160, 120, 60) : QColor(190, 170, 80), 1));
        // The furrows join the points at one, two and three quarters of the field's left and right
        // sides: a side from (6, 18) to (12, 25) advances by 1.5 and 1.75 per quarter.
        for (int k = 1; k < 4; ++k)
            p.drawLine(QPointF(6 + k * 1.5, 18 + k * 1.75), QPointF(20 + k * 1.5, 14 + k * 1.5));
    }
    if (variante % 4 == 1) {
        p.setPen(QPen(QColor(90, 60, 40), 1));
        p.setBrush(QColor(214, 192, 150));
        p.drawRect(QRectF(12.5, 13.5, 7, 5));
        p.setBrush(QColor(176, 62, 42));
        p.drawPolygon(polygone({{11.5, 13.5}, {16, 9.5}, {20.5, 13.5}}));
    }
    const int touffes = 4 + variante;
    p.setPen(QPen(automne ? QColor(150, 120, 50) : QColor(96, 130, 56), 1));
    for (int k = 0; k < touffes; ++k) {
        const double x = 3 + h.reel() * 26, y = 8 + h.reel() * 20;
        p.drawLine(QPointF(x, y), QPointF(x - 1.5, y - 3));
        p.drawLine(QPointF(x, y), QPointF(x, y - 3.5));
        p.drawLine(QPointF(x, y), QPointF(x + 1.5, y - 3));
    }
}

void banquise(QPainter& p, hasard& h, int variante, bool fissure) {
    const int n = 2 + variante % 4;
    for (int k = 0; k < n; ++k) {
        const double cx = 6 + h.reel() * 20, cy = 7 + h.reel() * 18, r = 3 + h.reel() * 4;
        QPolygonF bloc;
        for (int s = 0; s < 6; ++s) {
            // Corners are 60 degrees apart, about 1.05 radians, and the jitter stays under 0.6, so
            // they keep their order and the outline cannot cross itself. The 0.7 on y below
            // flattens the block.
            const double a = s * M_PI / 3 + h.reel() * 0.6, rr = r * (0.7 + 0.5 * h.reel());
            bloc << QPointF(cx + rr * std::cos(a), cy + rr * std::sin(a) * 0.7);
        }
        p.setPen(QPen(QColor(150, 180, 200), 0.8));
        p.setBrush(QColor(250, 252, 255));
        p.drawPolygon(bloc);
        if (fissure) {
            p.setPen(QPen(QColor(140, 170, 196), 0.8));
            p.drawLine(QPointF(cx - r * 0.5, cy), QPointF(cx + r * 0.4, cy + r * 0.3));
        }
    }
}

} // namespace

std::vector<dessin_terrain> dessiner_terrains() {
    struct famille {
        const char* nom;
        int terrain;
        void (*dessin)(QPainter&, hasard&, int, bool);
    };
    // The number is the terrain code: it picks the ground colour in `sol` and enters the seed, so
    // changing it changes both background and layout.
    const famille familles[] = {
        {"desert", 3, dunes}, {"forest", 1, arbres},      {"ice", 5, banquise},
        {"marsh", 4, marais}, {"mountain", 2, montagnes}, {"plains", 0, plaines},
    };
    std::vector<dessin_terrain> dessins;
    for (const famille& fa : familles)
        for (int v = 0; v < 8; ++v) {
            dessin_terrain d;
            d.fichier = QString::fromLatin1(fa.nom) + QString::number(v) + QStringLiteral(".bmp");
            d.image = QImage(2 * cote_dessin, cote_dessin, QImage::Format_RGB32);
            d.image.fill(en_qrgb(sol[fa.terrain]));
            QPainter p(&d.image);
            p.setRenderHint(QPainter::Antialiasing, true);
            // Both frames place the same things; the right one shows them in another season.
            for (int f = 0; f < 2; ++f) {
                // Built anew for each frame from the same seed, so both receive the same sequence;
                // marsh variant 2 uses 4 * 131 + 2 * 7 + 3 = 541. A drawing function must
                // therefore never draw a number in one season only, or everything after it would
                // shift between the frames.
                hasard h(std::uint64_t(fa.terrain) * 131 + std::uint64_t(v) * 7 + 3);
                p.save();
                p.translate(f * cote_dessin, 0);
                // Stops trees or dunes that overhang one square from spilling into the other
                // frame.
                p.setClipRect(0, 0, cote_dessin, cote_dessin);
                fa.dessin(p, h, v, f == 1);
                p.restore();
            }
            dessins.push_back(std::move(d));
        }
    return dessins;
}

} // namespace demo
