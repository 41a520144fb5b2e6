#include "ui/map/Form1.h"

#include "common/fichiers.h"
#include "core/gfx/overlay.h"
#include "core/gfx/registre_gfx.h"
#include "core/lang/langue.h"
#include "core/map/cartes_ouvertes.h"
#include "core/province/document_provinces.h"
#include "core/settings/reglages_programme.h"

#include <QAction>
#include <QMainWindow>
#include <QPainter>
#include <QTimer>

// `ajout_graph`: the sprite overlay of the position-entry modes, drawn over the exposed part of
// the checked map picture. The plan says what to copy; the bitmaps come from the window's
// cache, so a repaint reads only files that are new or have changed.

void Form1::ajout_graph(QPainter& p, const QRect& expose) {
    dessiner_plan(p, plan_visible(expose));
}

plan_overlay Form1::plan_visible(const QRect& expose) {
    choix_overlay choix;
    for (genre_gfx g : genres_gfx)
        choix.slot[size_t(g)] = liens_.gfx.ensemble_choisi(g);
    choix.zone = picture_id2_.size();
    choix.province_sous = [this](double x, double y) { return province_sous(picture_id2_, x, y); };
    choix.expose = expose;
    choix.index = &index_;
    choix.marge = marge_overlay_;

    cache_overlay_.nouvelle_passe();
    plan_overlay plan = plan_ajout_graph(donnees_overlay_de(liens_.document.table(), liens_.gfx,
                                                            liens_.reglages.gfx2(), liens_.cartes),
                                         choix, cache_overlay_);
    if (plan.portee > marge_overlay_) {
        // A copy reaches farther than the index was asked to look: look again, farther.
        marge_overlay_ = plan.portee;
        choix.marge = marge_overlay_;
        plan = plan_ajout_graph(donnees_overlay_de(liens_.document.table(), liens_.gfx,
                                                   liens_.reglages.gfx2(), liens_.cartes),
                                choix, cache_overlay_);
    }
    if (!plan.derniere_bitmap.isNull()) image_temp_ = plan.derniere_bitmap;

    // Each file that cannot be read is told once in the run, after the repaint and without a
    // box: a box would run other events in the middle of painting, and take the keys the user
    // types while zooming.
    for (const cache_bitmaps::bitmap& b : cache_overlay_.echecs_de_la_passe()) {
        const QString chemin = chemin_natif(b.chemin);
        if (liens_.gfx.bitmaps_signalees.contains(chemin)) continue;
        liens_.gfx.bitmaps_signalees << chemin;
        bitmaps_a_signaler_ << texte_erreur(liens_.langue, erreur_bitmap_illisible).arg(chemin) +
                                   QStringLiteral(" (") + raison_bitmap(liens_.langue, b.echec) +
                                   u')';
    }
    if (!bitmaps_a_signaler_.isEmpty() && !signalement_prevu_) {
        signalement_prevu_ = true;
        QTimer::singleShot(0, this, [this] {
            signalement_prevu_ = false;
            const QStringList textes = bitmaps_a_signaler_;
            bitmaps_a_signaler_.clear();
            emit bitmaps_illisibles(textes);
        });
    }
    return plan;
}
