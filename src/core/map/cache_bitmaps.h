#pragma once
// The bitmaps that the overlay copies onto the map: sprite bitmaps and terrain drawings, each
// read once and kept as long as its file stays the same. A file is looked at again (its name
// without regard to case, its modification time and size) once per repaint, so a repaint
// reads only the files that are new or have changed since they were read, and always draws
// what the current sets, variants and files name.

#include "core/map/lire_bmp.h"

#include <QDateTime>
#include <QImage>
#include <QList>
#include <QSet>
#include <QString>
#include <unordered_map>

class cache_bitmaps {
public:
    // What a request gives: the bitmap ready for a plain copy (opaque), or a null image and
    // why the file cannot be read (told to the user through `raison_bitmap`).
    struct bitmap {
        QString chemin;  // the path as it was asked for
        QString fichier; // the file found for it, without regard to case
        QImage image;
        echec_bitmap echec;
        bool ok() const { return !image.isNull(); }
    };

    // Begins a repaint: each file is checked once more, at its first request in this pass.
    void nouvelle_passe();
    // The bitmap that `chemin` names (written with "\" or "/", in any letter case). The
    // reference stays valid until the next request.
    const bitmap& charger(const QString& chemin);

    // Off: every request reads its file anew (only for measuring what the cache saves).
    void fixer_actif(bool actif);
    bool actif() const { return actif_; }

    // The requests of the current pass that failed, each path once, in the order first met.
    const QList<bitmap>& echecs_de_la_passe() const { return echecs_; }

    // Files read from disk since the cache was made (each read of a file counts).
    qint64 lectures() const { return lectures_; }

private:
    struct entree {
        bitmap b;
        QDateTime modification;
        qint64 taille = -1;
        quint64 passe = 0; // the pass in which the file was last checked
    };
    void lire(bitmap& b);
    void noter_echec(const bitmap& b);

    std::unordered_map<QString, entree> entrees_;
    QList<bitmap> echecs_;
    QSet<QString> echecs_notes_;
    bitmap temporaire_; // the answer when the cache is off
    quint64 passe_ = 1;
    qint64 lectures_ = 0;
    bool actif_ = true;
};
