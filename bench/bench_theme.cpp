// The map coloured by a column on the world map of 18944 x 7296 pixels, in a viewport of a full
// HD screen: switching to a column until the view is repainted, the repaint at every zoom from
// 1/16 to 8 with every province selected and with the full overlay, an edit of 500 provinces
// until repainted, and the export of the whole map at 1/4. Beside each coloured figure, map 1's
// own repaint in the same run.

#include "carte_monde.h"
#include "core/province/colonnes.h"
#include "core/theme/theme_carte.h"
#include "overlay_monde.h"
#include "rapport_bench.h"
#include "ui/main/MDIForm1.h"
#include "ui/main/theme_ui.h"
#include "ui/map/Form1.h"

#include <QApplication>
#include <QDir>
#include <QMdiArea>
#include <QTemporaryDir>
#include <cstdio>

namespace {

constexpr int ecran_l = 1920, ecran_h = 1080;
constexpr int nb_cultures = 60;

QTemporaryDir* dossier = nullptr;
etat_application* etat = nullptr;
MDIForm1* fenetre = nullptr;

Form1* carte() {
    return fenetre->form1();
}

void preparer() {
    dossier = new QTemporaryDir;
    const QString chemin_id = dossier->filePath(QStringLiteral("id.bmp"));
    fabriquer_carte_id().save(chemin_id);
    etat = new etat_application;
    etat->dossier_programme = dossier->path();
    // Map 1 is the id map itself: one bitmap decoded once.
    etat->cartes.carte1 = chemin_id;
    etat->cartes.fichier_id = chemin_id;
    // Sixty cultures, as a language file gives them, spread over the provinces, and incomes.
    for (int k = 0; k < nb_cultures; ++k)
        etat->cultures.entrees[size_t(k)] = {QStringLiteral("c%1").arg(k),
                                             QStringLiteral("Culture %1").arg(k)};
    etat->cultures.nb = nb_cultures;
    for (int id = 1; id <= id_max; ++id) {
        etat->document.remplir(id, col::nom_province, QStringLiteral("P%1").arg(id));
        etat->document.remplir(id, col::culture, QStringLiteral("c%1").arg((id * 7) % nb_cultures));
        etat->document.remplir(id, col::income, QString::number((id * 37) % 101 / 4.0));
        etat->document.fixer_choix(id, 1);
    }
    preparer_overlay_monde(dossier->path(), *etat);
    fenetre = new MDIForm1(*etat);
    fenetre->options();
    fenetre->show();
    QApplication::processEvents();
    const QSize vue = fenetre->zone_mdi()->viewport()->size();
    fenetre->resize(fenetre->size() + QSize(ecran_l, ecran_h) - vue);
    QApplication::processEvents();
    fenetre->afficher_cartes();
    carte()->attendre_reductions();
}

int index_de(int num, int den) {
    for (int i = 0; i < nb_zooms; ++i)
        if (zoom_numero(i) == facteur_zoom{num, den}) return i;
    return zoom_100;
}

void regler_vue(int index, bool normal) {
    etat->outil.mode = normal ? mode_outil::normal : mode_outil::ville;
    carte()->fixer_zoom(index);
    carte()->centrer_sur(largeur / 2.0, hauteur / 2.0);
    QApplication::processEvents();
}

// From another column to this one, the legend filled and the view repainted (the coloured
// picture repaints itself when the column changes).
void bascule_colonne(benchmark::State& s) {
    regler_vue(zoom_100, true);
    bool culture = true;
    for (auto _ : s) {
        fenetre->couleurs()->choisir(culture ? QStringLiteral("culture")
                                             : QStringLiteral("income"));
        culture = !culture;
    }
}

// The repaint of the whole view at a zoom, every province selected (mode 0) or the full
// overlay (mode 1); `theme` 0 is map 1, 1 the map coloured by culture.
void repeinte(benchmark::State& s) {
    fenetre->couleurs()->choisir(s.range(3) ? QStringLiteral("culture") : QString());
    regler_vue(index_de(int(s.range(0)), int(s.range(1))), s.range(2) == 0);
    image_carte* image = s.range(3) ? carte()->Picture_theme() : carte()->Picture1();
    for (auto _ : s)
        image->repaint();
    etat->outil.mode = mode_outil::normal;
}

// One step writing a culture into 500 provinces, undone at the next: the classes, the legend
// and the view follow each.
void edition_500(benchmark::State& s) {
    fenetre->couleurs()->choisir(QStringLiteral("culture"));
    regler_vue(zoom_100, true);
    std::vector<ecriture_cellule> e;
    for (int id = 1; id <= 500; ++id)
        e.push_back({id * 4, col::culture, QStringLiteral("c59")});
    bool annuler = false;
    for (auto _ : s) {
        if (annuler)
            etat->document.pile().undo();
        else
            etat->document.agir(QStringLiteral("culture"), e);
        annuler = !annuler;
    }
}

void export_quart(benchmark::State& s) {
    fenetre->couleurs()->choisir(QStringLiteral("culture"));
    etat->outil.mode = mode_outil::normal;
    for (auto _ : s) {
        const QImage image = carte()->image_exportee(index_de(1, 4));
        benchmark::DoNotOptimize(image.constBits());
    }
}

void arguments_zoom(benchmark::internal::Benchmark* b) {
    for (int theme : {0, 1})
        for (int mode : {0, 1})
            for (auto [num, den] :
                 {std::pair{1, 16}, {1, 8}, {1, 4}, {1, 2}, {1, 1}, {2, 1}, {4, 1}, {8, 1}})
                b->Args({num, den, mode, theme});
}

} // namespace

BENCHMARK(bascule_colonne)->Unit(benchmark::kMillisecond);
BENCHMARK(repeinte)->Apply(arguments_zoom)->Unit(benchmark::kMillisecond);
BENCHMARK(edition_500)->Unit(benchmark::kMillisecond);
BENCHMARK(export_quart)->Unit(benchmark::kMillisecond)->Iterations(3);

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    preparer();
    rapport_bench rapport;
    if (!lancer_benchmarks(argc, argv, rapport)) return 1;
    std::printf("switching to a column until repainted: %.2f ms (goal < 50 ms)\n",
                rapport.temps["bascule_colonne"]);
    std::printf("edit of 500 provinces until repainted: %.2f ms (goal < 10 ms)\n",
                rapport.temps["edition_500"]);
    std::printf("export of the whole map at 1/4: %.0f ms\n", rapport.temps["export_quart"]);
    delete fenetre;
    delete etat;
    delete dossier;
    return 0;
}
