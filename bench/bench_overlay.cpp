// The sprite overlay on a world-sized map (18944 x 7296): every province 1..2018 carries its
// eight elements inside the map, with a set of every kind and the terrain drawings. Measured:
// the overlay of a whole repaint of Picture1, the overlay of a screen-sized exposed rectangle,
// the same two as the map window paints them (map bitmap then overlay), and the whole overlay
// again with the bitmap cache off, every element reading its file anew. The overlay's elements
// are looked up by area, so a screen-sized exposure costs what it shows.

#include "core/gfx/overlay.h"
#include "core/gfx/registre_gfx.h"
#include "core/map/couleur_id.h"
#include "core/province/colonnes.h"
#include "elements_overlay.h"
#include "rapport_bench.h"
#include "ui/main/MDIForm1.h"
#include "ui/map/Form1.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QPainter>
#include <QTemporaryDir>

namespace {

constexpr int largeur = 18944, hauteur = 7296;
constexpr int colonnes = 64, lignes = 32; // 2048 cells, provinces 1..2018 in the first ones
constexpr int cellule_l = largeur / colonnes, cellule_h = hauteur / lignes;
const QRect ecran(8000, 3000, 1920, 1080);

QTemporaryDir* dossier = nullptr;
etat_application* etat = nullptr;
MDIForm1* principale = nullptr;
Form1* carte = nullptr;

void preparer() {
    dossier = new QTemporaryDir;
    etat = new etat_application;
    etat->dossier_programme = dossier->path();
    etat->outil.mode = mode_outil::ville;

    preparer_graphismes(dossier->path(), *etat);

    bitmaps_carte cartes;
    cartes.carte1 = QImage(largeur, hauteur, QImage::Format_RGB32);
    cartes.carte1.fill(qRgb(120, 140, 110));
    cartes.id = QImage(largeur, hauteur, QImage::Format_RGB32);
    {
        QPainter p(&cartes.id);
        for (int r = 0; r < lignes; ++r)
            for (int c = 0; c < colonnes; ++c) {
                const int id = 1 + r * colonnes + c;
                p.fillRect(c * cellule_l, r * cellule_h, cellule_l, cellule_h,
                           QColor::fromRgb(rgb_pour_id(id <= id_max ? id : 0)));
            }
    }

    // Each province's elements around its cell's centre, all inside the cell.
    for (int id = 1; id <= id_max; ++id) {
        const int r = (id - 1) / colonnes, c = (id - 1) % colonnes;
        const int cx = c * cellule_l + cellule_l / 2, cy = r * cellule_h + cellule_h / 2;
        poser_elements_overlay(etat->document, id, cx, cy);
    }

    principale = new MDIForm1(*etat);
    // Map 1 shown and the first set of every kind drawn, as opening the maps chooses them.
    etat->gfx.choisir_premiers({true, true, true, true}, false);
    principale->montrer_choix();
    carte = new Form1({etat->document, *etat, etat->gfx, etat->reglages, etat->cartes, etat->outil},
                      1, principale->theme(), cartes);
    // The reduced copies are made aside: done before anything is measured.
    carte->attendre_reductions();
}

// The overlay alone, drawn the way a repaint of `expose` draws it.
void overlay(benchmark::State& s, const QRect& expose, bool avec_cache) {
    QImage cible(expose.size(), QImage::Format_RGB32);
    cible.fill(0); // a painted surface already exists: its pages are not counted
    carte->cache_overlay().fixer_actif(avec_cache);
    for (auto _ : s) {
        QPainter p(&cible);
        p.translate(-expose.topLeft());
        carte->ajout_graph(p, expose);
    }
    carte->cache_overlay().fixer_actif(true);
}

// Picture1 painted as the window paints it: its bitmap, then the overlay.
void repaint_picture1(benchmark::State& s, const QRect& expose) {
    QImage cible(expose.size(), QImage::Format_RGB32);
    cible.fill(0);
    for (auto _ : s)
        carte->Picture1()->render(&cible, QPoint(), QRegion(expose));
}

void overlay_complet(benchmark::State& s) {
    overlay(s, QRect(0, 0, largeur, hauteur), true);
}
void overlay_ecran(benchmark::State& s) {
    overlay(s, ecran, true);
}
void overlay_complet_sans_cache(benchmark::State& s) {
    overlay(s, QRect(0, 0, largeur, hauteur), false);
}
void picture1_complet(benchmark::State& s) {
    repaint_picture1(s, QRect(0, 0, largeur, hauteur));
}
void picture1_ecran(benchmark::State& s) {
    repaint_picture1(s, ecran);
}

} // namespace

BENCHMARK(overlay_complet)->Unit(benchmark::kMillisecond);
BENCHMARK(overlay_ecran)->Unit(benchmark::kMillisecond);
BENCHMARK(overlay_complet_sans_cache)->Unit(benchmark::kMillisecond);
BENCHMARK(picture1_complet)->Unit(benchmark::kMillisecond);
BENCHMARK(picture1_ecran)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    preparer();
    {
        // What the plan holds, for the record.
        QImage cible(1, 1, QImage::Format_RGB32);
        QPainter p(&cible);
        carte->cache_overlay().nouvelle_passe();
        const qint64 avant = carte->cache_overlay().lectures();
        carte->ajout_graph(p, QRect(0, 0, largeur, hauteur));
        choix_overlay choix;
        choix.slot = {0, 0, 0, 0};
        choix.zone = carte->Picture_id2().size();
        choix.province_sous = [](double x, double y) {
            return province_sous(carte->Picture_id2(), x, y);
        };
        const plan_overlay plan =
            plan_ajout_graph(donnees_overlay_de(*etat), choix, carte->cache_overlay());
        std::printf("map %dx%d, %zu copies a repaint, bitmaps read at the first repaint: %lld\n",
                    largeur, hauteur, plan.elements.size(),
                    (long long)(carte->cache_overlay().lectures() - avant));
    }
    rapport_bench rapport;
    if (!lancer_benchmarks(argc, argv, rapport)) return 1;
    const double avec = rapport.temps["overlay_complet"];
    if (avec > 0)
        std::printf("whole overlay, cache off / cache on: %.1f\n",
                    rapport.temps["overlay_complet_sans_cache"] / avec);
    delete carte;
    delete principale;
    delete etat;
    delete dossier;
    return 0;
}
