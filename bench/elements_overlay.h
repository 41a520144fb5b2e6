/*
 * Writes small plain-coloured BMP files under a caller's folder, points the settings at them and
 * registers one sprite set per kind, then fills a province's cells with positions around a centre.
 * The first function works on the session state and the disk, the second only on the document's
 * cells. They meet through numbers: the terrain and variant values written to a province stay
 * within the five families of eight drawings saved here.
 */
#pragma once
// The overlay of the map benchmarks: a sprite set of every kind and the terrain drawings, at the
// sizes of the game's own, and a province's terrain and eight elements (city, army, port,
// manufactory, four drawings) around a centre.

#include "core/gfx/registre_gfx.h"
#include "core/province/colonnes.h"
#include "core/province/document_provinces.h"
#include "core/session/etat_application.h"

#include <QDir>
#include <QImage>
#include <QString>

// In the folder `racine`, which the settings of `etat` name for the sprites and the drawings.
inline void preparer_graphismes(const QString& racine, etat_application& etat) {
    const QDir dossier(racine);
    // QImage::save creates no folder, so both must exist before the first image is written.
    dossier.mkpath(QStringLiteral("gfx/bmp"));
    dossier.mkpath(QStringLiteral("dessins"));
    etat.reglages.fixer(cle_reglage::gfx, dossier.filePath(QStringLiteral("gfx")));
    etat.reglages.fixer(cle_reglage::gfx2, dossier.filePath(QStringLiteral("dessins")));
    auto bitmap = [](int w, int h, QRgb c) {
        QImage i(w, h, QImage::Format_RGB888);
        i.fill(c);
        return i;
    };
    // Reads the gfx folder back from the settings, which must therefore be set first. The genre
    // must be one that genre_gfx_nomme knows, as its result is dereferenced unchecked.
    auto ensemble = [&](const QString& genre, const QString& fichier, const QImage& image, int ox,
                        int oy, int frames) {
        image.save(dossier.filePath(QStringLiteral("gfx/bmp/") + fichier), "BMP");
        ensembles_genre& vue = etat.gfx[*genre_gfx_nomme(genre)];
        vue.table[0] = {etat.reglages.gfx() + QStringLiteral("\\bmp\\") + fichier, genre,
                        qint16(ox), qint16(oy), qint16(frames)};
        vue.nb = 1;
    };
    ensemble(QStringLiteral("ville"), QStringLiteral("ville.bmp"), bitmap(40, 34, qRgb(200, 0, 0)),
             20, 17, 1);
    // Three frames in 96 pixels make 32 each, so the x offset 16 is the middle of one frame, not
    // of the bitmap.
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
                    dossier.filePath(
                        QStringLiteral("dessins/%1%2.bmp").arg(QLatin1String(familles[f])).arg(v)),
                    "BMP");
}

// Nothing is clamped: x spans cx - 90 to cx + 90, y spans cy - 80 to cy + 50.
inline void poser_elements_overlay(document_provinces& document, int id, int cx, int cy) {
    // Relies on each y column directly following its x column.
    auto poser = [&](int colonne, int x, int y) {
        document.remplir(id, colonne, QString::number(x));
        document.remplir(id, colonne + 1, QString::number(y));
    };
    document.remplir(id, col::terrain, QString::number(id % 5));
    poser(col::ville_x, cx, cy);
    poser(col::armées_x, cx + 50, cy + 40);
    poser(col::port_x, cx - 60, cy + 50);
    poser(col::manuf_x, cx + 60, cy - 50);
    // The four drawings' column groups must be evenly spaced, since this one stride reaches them
    // all.
    const int pas = col::dessin2_x - col::dessin1_x;
    for (int d = 0; d < 4; ++d) {
        poser(col::dessin1_x + pas * d, cx - 90 + 60 * d, cy - 80 + 40 * (d % 2));
        // For id 7 the variants are 7, 0, 1, 2.
        document.remplir(id, col::dessin1_variante + pas * d, QString::number((id + d) % 8));
    }
}
