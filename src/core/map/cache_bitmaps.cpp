#include "core/map/cache_bitmaps.h"

#include "common/fichiers.h"

#include <QFileInfo>

void cache_bitmaps::nouvelle_passe() {
    ++passe_;
    echecs_.clear();
    echecs_notes_.clear();
}

void cache_bitmaps::fixer_actif(bool actif) {
    actif_ = actif;
    if (!actif_) entrees_.clear();
}

void cache_bitmaps::lire(bitmap& b) {
    ++lectures_;
    // The overlay copies the pixels as they are: the reader's opaque format makes every copy a
    // plain one, with no conversion at each repaint.
    b.image = lire_bitmap(b.fichier, b.echec);
}

void cache_bitmaps::noter_echec(const bitmap& b) {
    if (echecs_notes_.contains(b.chemin)) return;
    echecs_notes_.insert(b.chemin);
    echecs_ << b;
}

const cache_bitmaps::bitmap& cache_bitmaps::charger(const QString& chemin) {
    if (!actif_) {
        temporaire_ = bitmap{};
        temporaire_.chemin = chemin;
        temporaire_.fichier = trouver_sans_casse(chemin);
        lire(temporaire_);
        if (!temporaire_.ok()) noter_echec(temporaire_);
        return temporaire_;
    }

    entree& e = entrees_[chemin];
    if (e.passe != passe_) {
        e.passe = passe_;
        // The file found last time, while it is still there, spares a look through its folder
        // (a name written in another letter case than on disk needs one).
        QString fichier = e.b.fichier;
        QFileInfo info(fichier);
        if (fichier.isEmpty() || !info.isFile()) {
            fichier = trouver_sans_casse(chemin);
            info = QFileInfo(fichier);
        }
        const bool existe = info.isFile();
        const QDateTime modification = existe ? info.lastModified() : QDateTime();
        const qint64 taille = existe ? info.size() : -1;
        const bool deja_lu = !e.b.chemin.isNull();
        if (!deja_lu || fichier != e.b.fichier || modification != e.modification ||
            taille != e.taille) {
            e.b.chemin = chemin;
            e.b.fichier = fichier;
            e.modification = modification;
            e.taille = taille;
            if (existe) {
                lire(e.b);
            } else {
                // Nothing to read: the file is looked for again at the next repaint.
                e.b.image = QImage();
                e.b.echec = {};
                e.b.echec.g = QFileInfo::exists(fichier) ? echec_bitmap::illisible
                                                         : echec_bitmap::introuvable;
            }
        }
    }
    if (!e.b.ok()) noter_echec(e.b);
    return e.b;
}
