// The map bitmap reader on any bytes, the file named as map 1, map 2 and the id map: what it
// accepts has the size its header gives, the pixels that Qt's reader gives for the same file,
// the same pixels at every reading, and decodes to province ids under every point; what it
// refuses has a reason.

#include "core/session/etat_application.h"
#include "commun_fuzz.h"
#include "core/map/couleur_id.h"
#include "core/map/lecture_carte.h"

#include <QImageReader>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* donnees, size_t taille) {
    // A few million pixels at most: the bytes of one input could otherwise ask for gigabytes.
    fixer_limite_decodage(qint64(16) << 20);
    const QString chemin = fuzz::dossier() + QStringLiteral("/carte.bmp");
    EXIGER(fuzz::ecrire(chemin, fuzz::octets(donnees, taille)));

    ouverture_cartes ouverture;
    const std::vector<echec_carte> examen = examiner_cartes(chemin, chemin, chemin, ouverture);
    EXIGER(ouverture.fichiers.size() == 1);
    const bitmap_examine& b = ouverture.fichiers[0];
    EXIGER(examen.empty() == b.echec.ok());
    const etat_application etat;
    for (const echec_carte& e : examen)
        EXIGER(!raison_bitmap(etat, e.echec).isEmpty());
    if (!examen.empty()) return 0;

    bitmaps_carte bitmaps;
    const std::vector<echec_carte> echecs = decoder_cartes(ouverture, bitmaps, nullptr, 3);
    if (!echecs.empty()) {
        // Only Qt's reader may still fail once the header and the size were found good.
        EXIGER(!b.simple);
        EXIGER(bitmaps.carte1.isNull() && bitmaps.id.isNull());
        return 0;
    }
    const QImage& id = bitmaps.id;
    EXIGER(id.format() == QImage::Format_RGB32);
    EXIGER(!id.isNull());
    EXIGER(bitmaps.carte1.constBits() == id.constBits());
    EXIGER(bitmaps.carte2.constBits() == id.constBits());

    if (b.simple) {
        EXIGER(id.size() == b.taille);
        QImageReader lecteur(chemin);
        QImage qt;
        EXIGER(lecteur.read(&qt));
        qt = qt.convertToFormat(QImage::Format_RGB32);
        EXIGER(qt.size() == id.size());
        for (int y = 0; y < id.height(); ++y)
            EXIGER(std::memcmp(qt.constScanLine(y), id.constScanLine(y), size_t(id.width()) * 4) ==
                   0);
    }
    // A second reading gives the same pixels: none is left unwritten.
    bitmaps_carte encore;
    EXIGER(decoder_cartes(ouverture, encore, nullptr, 2).empty());
    EXIGER(encore.id == id);
    for (int y = 0; y < id.height(); y += 7)
        for (int x = 0; x < id.width(); x += 5) {
            const int p = province_sous(id, x + 0.5, y + 0.5);
            EXIGER(p >= 0 && p <= 4095);
        }
    drapeaux_selection toutes;
    for (int p = 1; p <= id_max; ++p)
        toutes.fixer(p, 1);
    const QSize zone(std::min(id.width(), 2000), std::min(id.height(), 2000));
    for (const QPoint& p : points_marques(id, zone, QRect(QPoint(), zone), toutes))
        EXIGER(id_valide(province_sous(id, p.x(), p.y())));
    return 0;
}
