// The province panel refreshed for the whole table: every province selected, every cell
// filled. Once with identical cells (each comparison settled at once), once with cells that
// differ only in letter case (each comparison folds case), and the selection text "1-2018",
// which reads the list and refreshes the panel. Then an edit of one column of the 2018
// provinces made outside the panel (as the table, a script or an undo makes it), which the
// panel follows, against the panel's whole refresh measured in the same run.

#include "core/province/affichage.h"
#include "core/province/colonnes.h"
#include "core/province/edition.h"
#include "rapport_bench.h"
#include "ui/main/MDIForm1.h"
#include "ui/panel/panneau_ui.h"

#include <QApplication>
#include <memory>

namespace {

std::unique_ptr<etat_application> etat;
std::unique_ptr<MDIForm1> fenetre;

void remplir(bool casse_alternee) {
    for (int id = 1; id <= id_max; ++id)
        for (int c = 0; c < nb_colonnes; ++c) {
            QString t = QStringLiteral("Valeur%1").arg(c);
            if (casse_alternee && id % 2) t = t.toUpper();
            etat->document.remplir(id, c, t);
        }
    etat->document.effacer_choix();
    for (int id = 1; id <= id_max; ++id)
        etat->document.fixer_choix(id, 1);
}

void affiche_cellules_identiques(benchmark::State& s) {
    remplir(false);
    for (auto _ : s)
        fenetre->panneau()->affiche_selection();
}

void affiche_casse_alternee(benchmark::State& s) {
    remplir(true);
    for (auto _ : s)
        fenetre->panneau()->affiche_selection();
}

// The shared values alone, without the widgets, for comparison.
void valeurs_seules(benchmark::State& s) {
    remplir(true);
    for (auto _ : s)
        benchmark::DoNotOptimize(valeurs_partagees(etat->provinces, etat->province_choisie));
}

void lire_selection_tout(benchmark::State& s) {
    remplir(true);
    for (auto _ : s)
        fenetre->panneau()->lire_selection(QStringLiteral("1-2018"));
}

// One step written into the culture of the 2018 selected provinces, until the events it
// posted have run.
void edition_une_colonne(benchmark::State& s) {
    remplir(true);
    fenetre->panneau()->affiche_selection();
    int tour = 0;
    for (auto _ : s) {
        changement(etat->document, *etat, col::culture, QStringLiteral("cul%1").arg(tour++ % 2));
        QCoreApplication::processEvents();
    }
}

} // namespace

BENCHMARK(affiche_cellules_identiques)->Unit(benchmark::kMillisecond);
BENCHMARK(affiche_casse_alternee)->Unit(benchmark::kMillisecond);
BENCHMARK(valeurs_seules)->Unit(benchmark::kMillisecond);
BENCHMARK(lire_selection_tout)->Unit(benchmark::kMillisecond);
BENCHMARK(edition_une_colonne)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    etat = std::make_unique<etat_application>();
    for (int k = 0; k < etat->religions.capacite(); ++k)
        etat->religions.entrees[size_t(k)] = {QStringLiteral("Valeur2"), QStringLiteral("R")};
    fenetre = std::make_unique<MDIForm1>(*etat);
    fenetre->panneau()->remplir_depuis_langue();
    fenetre->show();
    rapport_bench rapport;
    const bool ok = lancer_benchmarks(argc, argv, rapport);
    std::printf("load of the machine: %s\n", charge_machine().constData());
    if (rapport.temps.count("edition_une_colonne") && rapport.temps.count("affiche_casse_alternee"))
        std::printf("an edit of one column outside the panel: %.3f ms; the panel's whole "
                    "refresh alone: %.3f ms (ratio %.2f)\n",
                    rapport.temps["edition_une_colonne"], rapport.temps["affiche_casse_alternee"],
                    rapport.temps["affiche_casse_alternee"] / rapport.temps["edition_une_colonne"]);
    fenetre.reset();
    etat.reset();
    return ok ? 0 : 1;
}
