/*
 * Turns bitmap files into images and samples the id map to find provinces. charger_cartes reads
 * the files through charger_bitmap and leaves either a usable set or an empty one. lire_couleur is
 * the single place where a pixel is read; province_sous and points_marques both pass its colour to
 * couleur_en_id, so a point under the mouse and a mark on the grid follow the same rule.
 */
#include "map/lecture_carte.h"

#include "map/couleur_id.h"

#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <cmath>

namespace {

// Large enough for a 32-bit world map several times the size of the game's own.
constexpr int limite_decodage_mo = 4096;

// Restores Qt's process-wide decoding limit when the read is over.
class limite_decodage {
public:
    limite_decodage() : ancienne_(QImageReader::allocationLimit()) {
        // A limit of 0 means no limit in Qt, so it is left alone; setting 4096 there would tighten
        // it.
        if (ancienne_ != 0 && ancienne_ < limite_decodage_mo)
            QImageReader::setAllocationLimit(limite_decodage_mo);
    }
    ~limite_decodage() { QImageReader::setAllocationLimit(ancienne_); }

private:
    int ancienne_;
};

int premier_multiple(int depuis, int pas) {
    if (depuis <= 0) return 0;
    // Rounds up to the grid: with a step of 20, 15 gives 34 / 20 * 20 = 20, and 40 stays 40.
    return (depuis + pas - 1) / pas * pas;
}

} // namespace

resultat_fichier charger_bitmap(const QString& chemin, QImage& image) {
    // Cleared first, so that a file that cannot be opened also leaves a null image.
    image = QImage();
    QFile fichier(chemin_natif(chemin));
    if (!fichier.open(QIODevice::ReadOnly)) return {false, fichier.errorString()};
    limite_decodage limite;
    QImageReader lecteur(&fichier);
    if (!lecteur.read(&image) || image.isNull()) {
        image = QImage();
        return {false, lecteur.errorString()};
    }
    return {};
}

qint32 lire_couleur(const QImage& carte_id, double x, double y) {
    if (!(x >= 0 && y >= 0)) return -1; // also refuses NaN
    const double fx = std::floor(x), fy = std::floor(y);
    // Compared as doubles, before the conversion to int, which is undefined for a value too large
    // for it. In a bitmap 10 wide, 9.7 reads pixel 9 and 10.0 is refused.
    if (fx >= carte_id.width() || fy >= carte_id.height()) return -1;
    const QRgb c = carte_id.pixel(int(fx), int(fy));
    return qint32((qRed(c) << 16) | (qGreen(c) << 8) | qBlue(c));
}

int province_sous(const QImage& carte_id, double x, double y) {
    return couleur_en_id(lire_couleur(carte_id, x, y));
}

std::vector<QPoint> points_marques(const QImage& carte_id, QSize zone, const QRect& expose,
                                   const drapeaux_selection& choisies) {
    std::vector<QPoint> points;
    // A mark centred just outside the exposed rectangle still paints into it.
    const int portee = diametre_marque / 2 + 1;
    const QRect r = expose.adjusted(-portee, -portee, portee, portee) & QRect(QPoint(0, 0), zone);
    if (r.isEmpty()) return points;
    const int x0 = premier_multiple(r.left(), pas_marques);
    const int y0 = premier_multiple(r.top(), pas_marques);
    for (int y = y0; y <= r.bottom(); y += pas_marques) {
        // Starting each row segment afresh gives the same marks as one scan of the whole map:
        // the remembered colour only spares decoding, the flag depends on the colour alone.
        qint32 precedente = -1;
        bool marquee = false;
        for (int x = x0; x <= r.right(); x += pas_marques) {
            const qint32 c = lire_couleur(carte_id, x, y);
            if (c != precedente) {
                const int p = couleur_en_id(c);
                // The range test comes first, so that choisie is not asked about an id outside the
                // table.
                marquee = id_valide(p) && choisies.choisie(p);
                precedente = c;
            }
            if (marquee) points.emplace_back(x, y);
        }
    }
    return points;
}

namespace {

QString identite_fichier(const QString& chemin) {
    // The canonical path is empty for a file that does not exist; the plain path then stands in,
    // and the read reports the reason.
    const QString canonique = QFileInfo(chemin_natif(chemin)).canonicalFilePath();
    return canonique.isEmpty() ? chemin_natif(chemin) : canonique;
}

} // namespace

std::vector<echec_carte> charger_cartes(const QString& carte1, const QString& carte2,
                                        const QString& fichier_id, bitmaps_carte& bitmaps) {
    bitmaps = {};
    std::vector<echec_carte> echecs;
    std::vector<std::pair<QString, QImage>> deja_lus;
    auto charger = [&](int numero, const QString& chemin, QImage& image) {
        const QString identite = identite_fichier(chemin);
        for (const auto& [chemin_lu, image_lue] : deja_lus)
            if (chemin_lu == identite) {
                // QImage shares its pixels between copies, so this costs no second decoding.
                image = image_lue;
                return true;
            }
        const resultat_fichier r = charger_bitmap(chemin, image);
        if (!r.ok) {
            echecs.push_back({numero, chemin, r.raison});
            return false;
        }
        deja_lus.emplace_back(identite, image);
        return true;
    };
    // A failure on map 1 skips the id map, and whatever was loaded is dropped.
    if (!charger(1, carte1, bitmaps.carte1) || !charger(3, fichier_id, bitmaps.id)) {
        bitmaps = {};
        return echecs;
    }
    // The result is ignored because a failure is already in echecs: a list that is not empty can
    // still come with a usable map 1 and id map.
    if (!carte2.isEmpty()) charger(2, carte2, bitmaps.carte2);
    return echecs;
}
