#pragma once
// A small world for the overlay tests: a program folder of the test's own with a sprite folder
// ("gfx", bitmaps in "gfx/bmp") and a terrain drawings folder ("dessins"), an id map painted
// with province colours, and helpers that write bitmaps and fill the table and the sets.

#include "core/gfx/overlay.h"
#include "core/gfx/registre_gfx.h"
#include "core/map/couleur_id.h"
#include "core/province/colonnes.h"
#include "core/session/etat_application.h"

#include <QDir>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

namespace monde_overlay {

// A bitmap whose first `premiere_largeur` columns are `premiere` and the rest `reste`, so that
// a test can tell the first frame from the others.
inline QImage bitmap_deux_tons(int w, int h, int premiere_largeur, QRgb premiere, QRgb reste) {
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(reste);
    QPainter p(&image);
    p.fillRect(0, 0, premiere_largeur, h, QColor::fromRgb(premiere));
    return image;
}

struct monde {
    QTemporaryDir dossier;
    etat_application etat;
    QImage carte_id;

    explicit monde(QSize taille = QSize(400, 300), int province_fond = 1) {
        QDir(dossier.path()).mkpath(QStringLiteral("gfx/bmp"));
        QDir(dossier.path()).mkpath(QStringLiteral("dessins"));
        etat.dossier_programme = dossier.path();
        etat.GFX = dossier.filePath(QStringLiteral("gfx"));
        etat.GFX2 = dossier.filePath(QStringLiteral("dessins"));
        carte_id = QImage(taille, QImage::Format_RGB32);
        carte_id.fill(rgb_pour_id(province_fond));
        // Every row starts empty: terrain 0, no position (an empty cell reads 0, which is off
        // the map), and drawing variants 0.
        for (int id = 0; id < nb_ids; ++id)
            for (int c : {col::dessin1_variante, col::dessin2_variante, col::dessin3_variante,
                          col::dessin4_variante})
                etat.document.remplir(id, c, u"0");
    }

    void peindre_province(const QRect& r, int id) {
        QPainter p(&carte_id);
        p.fillRect(r, QColor::fromRgb(rgb_pour_id(id)));
    }

    // Writes the sprite bitmap "gfx/bmp/<fichier>" and puts a set into slot `slot` of the kind.
    void ensemble(const QString& genre, int slot, const QString& nom, const QString& fichier,
                  const QImage& image, int ox, int oy, int frames) {
        if (!image.isNull())
            image.save(dossier.filePath(QStringLiteral("gfx/bmp/") + fichier), "BMP");
        ensembles_genre& vue = etat.gfx[*genre_gfx_nomme(genre)];
        gfx_sprite& s = vue.table[size_t(slot)];
        s.bitmap = etat.GFX + QStringLiteral("\\bmp\\") + fichier;
        s.nom = nom;
        s.origine_x = qint16(ox);
        s.origine_y = qint16(oy);
        s.frames = qint16(frames);
        vue.nb = qint16(std::max<int>(vue.nb, slot + 1));
    }

    QString chemin_dessin(const QString& fichier) const {
        return dossier.filePath(QStringLiteral("dessins/") + fichier);
    }
    void dessin(const QString& fichier, const QImage& image) {
        image.save(chemin_dessin(fichier), "BMP");
    }

    void position(int id, int colonne_x, double x, double y) {
        etat.document.remplir(id, colonne_x, QString::number(x));
        etat.document.remplir(id, colonne_x + 1, QString::number(y));
    }

    // The sets chosen as by the first item of every kind, unless told otherwise.
    choix_overlay choix(std::array<int, 4> emplacements = {0, 0, 0, 0}) const {
        choix_overlay c;
        c.slot = emplacements;
        c.zone = carte_id.size();
        const QImage id = carte_id;
        c.province_sous = [id](double x, double y) {
            const int px = int(std::floor(x)), py = int(std::floor(y));
            if (!id.valid(px, py)) return 4095;
            return couleur_en_id(qint32(id.pixel(px, py) & 0xFFFFFF));
        };
        return c;
    }
};

} // namespace monde_overlay
