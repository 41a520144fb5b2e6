#pragma once
// The full overlay of the world map's benchmarks: sprite sets of every kind and the terrain
// drawings, at the sizes of the game's own, and the eight elements of every province around
// the middle of its cell of carte_monde.h.

#include "carte_monde.h"
#include "core/gfx/registre_gfx.h"
#include "core/session/etat_application.h"
#include "elements_overlay.h"

#include <QDir>
#include <QImage>

namespace {

// In the folder `racine`, for `etat_monde`.
void preparer_overlay_monde(const QString& racine, etat_application& etat_monde) {
    const QDir dossier_monde(racine);
    QDir(racine).mkpath(QStringLiteral("gfx/bmp"));
    QDir(racine).mkpath(QStringLiteral("dessins"));
    etat_monde.GFX = dossier_monde.filePath(QStringLiteral("gfx"));
    etat_monde.GFX2 = dossier_monde.filePath(QStringLiteral("dessins"));
    etat_monde.gfx.dessins_ok = 1;
    auto bitmap = [](int w, int h, QRgb c) {
        QImage i(w, h, QImage::Format_RGB888);
        i.fill(c);
        return i;
    };
    auto ensemble = [&](const QString& genre, const QString& fichier, const QImage& image, int ox,
                        int oy, int frames) {
        image.save(dossier_monde.filePath(QStringLiteral("gfx/bmp/") + fichier), "BMP");
        ensembles_genre& vue = etat_monde.gfx[*genre_gfx_nomme(genre)];
        vue.table[0] = {etat_monde.GFX + QStringLiteral("\\bmp\\") + fichier, genre, qint16(ox),
                        qint16(oy), qint16(frames)};
        vue.nb = 1;
    };
    ensemble(QStringLiteral("ville"), QStringLiteral("ville.bmp"), bitmap(40, 34, qRgb(200, 0, 0)),
             20, 17, 1);
    ensemble(QString::fromUtf8("armées"), QStringLiteral("armee.bmp"),
             bitmap(96, 40, qRgb(0, 0, 200)), 16, 30, 3);
    ensemble(QStringLiteral("port"), QStringLiteral("port.bmp"), bitmap(32, 28, qRgb(0, 90, 200)),
             16, 14, 1);
    ensemble(QStringLiteral("manuf"), QStringLiteral("manuf.bmp"), bitmap(30, 30, qRgb(90, 0, 90)),
             15, 15, 1);
    const char* familles[5] = {"plains", "forest", "mountain", "desert", "marsh"};
    for (int f = 0; f < 5; ++f)
        for (int v = 0; v < 8; ++v)
            bitmap(128, 48, qRgb(30 * f, 100 + 10 * v, 40))
                .save(
                    dossier_monde.filePath(
                        QStringLiteral("dessins/%1%2.bmp").arg(QLatin1String(familles[f])).arg(v)),
                    "BMP");
    constexpr int colonnes = 58;
    const double cl = double(largeur) / colonnes, ch = double(hauteur) / 35;
    for (int id = 1; id <= id_max; ++id) {
        const int r = (id - 1) / colonnes, c = (id - 1) % colonnes;
        const int cx = int(c * cl + cl / 2), cy = int(r * ch + ch / 2);
        poser_elements_overlay(etat_monde.document, id, cx, cy);
    }
}

} // namespace
