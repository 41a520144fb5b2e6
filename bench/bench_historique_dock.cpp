// The history dock as the user meets it: the cost of an edit with Edit > History open or shut
// at 1,000, 10,000 and 100,000 steps, the opening of the dock, and a click far back in it.
// Qt's own undo view over the same stack runs beside it in the same run as the peer.
// Edits one after another (a key held, a value typed into cell after cell) are timed to the
// end of the event loop's turn each makes; the History catches up once a frame, so an edit
// made alone is timed too, up to the History's drawing of it, in CPU time.

#include "core/province/colonnes.h"
#include "rapport_bench.h"
#include "ui/main/MDIForm1.h"
#include "ui/main/vue_historique.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QDockWidget>
#include <QEventLoop>
#include <QTimer>
#include <QUndoStack>
#include <QUndoView>
#include <chrono>
#include <memory>

namespace {

std::unique_ptr<etat_application> etat;
std::unique_ptr<MDIForm1> fenetre;
std::unique_ptr<QUndoView> vue_qt;
int numero = 0;

enum vue_ouverte { aucune, dock, vue_de_qt };

QDockWidget* dock_historique() {
    return fenetre->findChild<QDockWidget*>(QStringLiteral("dock_historique"));
}

void fermer_tout() {
    dock_historique()->hide();
    if (vue_qt) vue_qt->hide();
    QApplication::processEvents();
}

// `n` steps of one cell each, made with every view shut.
void preparer(int n) {
    fermer_tout();
    vue_qt.reset();
    etat->document.pile().clear();
    for (int k = 0; k < n; ++k) {
        const ecriture_cellule e{1 + k % id_max, col::income, QString::number(numero++)};
        etat->document.agir(QStringLiteral("Revenus"), std::span(&e, 1));
    }
}

void ouvrir(vue_ouverte v) {
    if (v == dock) dock_historique()->show();
    if (v == vue_de_qt) {
        if (!vue_qt) vue_qt = std::make_unique<QUndoView>(&etat->document.pile());
        vue_qt->resize(300, 600);
        vue_qt->show();
    }
    QApplication::processEvents();
}

// One edit as the user makes it: the step through the document, then the event loop's turn
// in which every open view, the History among them, draws what changed (the user's next key
// waits for that turn).
void editer() {
    const ecriture_cellule e{7, col::income, QString::number(numero++)};
    etat->document.agir(QStringLiteral("Revenus"), std::span(&e, 1));
    QApplication::processEvents();
}

void edition(benchmark::State& s, vue_ouverte v) {
    preparer(int(s.range(0)));
    ouvrir(v);
    // The first edits after the untimed run of steps pay the allocator's one-off tidying of
    // what that run freed (up to some 50 ms once at 100,000 steps), which would land on
    // whichever variant runs first: they are made before the clock starts.
    for (int k = 0; k < 20; ++k)
        editer();
    for (auto _ : s)
        editer();
    fermer_tout();
}
// One edit, then the loop left to run until the History has drawn it: the CPU time is the
// edit's whole cost (the wait is idle).
void edition_isolee(benchmark::State& s, vue_ouverte v) {
    preparer(int(s.range(0)));
    ouvrir(v);
    for (int k = 0; k < 20; ++k)
        editer();
    for (auto _ : s) {
        editer();
        QEventLoop boucle;
        QTimer::singleShot(vue_historique::delai_rafraichissement + 10, &boucle, &QEventLoop::quit);
        boucle.exec();
    }
    fermer_tout();
}
void edition_isolee_sans_historique(benchmark::State& s) {
    edition_isolee(s, aucune);
}
void edition_isolee_avec_historique(benchmark::State& s) {
    edition_isolee(s, dock);
}

void edition_sans_historique(benchmark::State& s) {
    edition(s, aucune);
}
void edition_avec_historique(benchmark::State& s) {
    edition(s, dock);
}
void edition_avec_vue_de_qt(benchmark::State& s) {
    edition(s, vue_de_qt);
}

void ouverture(benchmark::State& s, vue_ouverte v) {
    preparer(int(s.range(0)));
    for (auto _ : s) {
        const auto debut = std::chrono::steady_clock::now();
        ouvrir(v);
        const auto fin = std::chrono::steady_clock::now();
        s.SetIterationTime(std::chrono::duration<double>(fin - debut).count());
        fermer_tout();
    }
}
void ouverture_historique(benchmark::State& s) {
    ouverture(s, dock);
}
void ouverture_vue_de_qt(benchmark::State& s) {
    ouverture(s, vue_de_qt);
}

// 10,000 steps, each into every one of the 2018 provinces, then a jump from the last to the
// first and back, timed each way: through the document's jump, and step by step as the stack
// runs them; the peer is putting back a whole copy of the table.
struct historique_long {
    table_provinces depart, arrivee;
    historique_long() {
        fermer_tout();
        vue_qt.reset();
        etat->document.pile().clear();
        for (int id = 1; id <= id_max; ++id)
            for (int c = 0; c < nb_colonnes; ++c)
                etat->document.remplir(id, c, QStringLiteral("v%1-%2").arg(c).arg(id % 7));
        depart = etat->document.table();
        drapeaux_selection tout;
        for (int id = 1; id <= id_max; ++id)
            tout.fixer(id, 1);
        etat->document.choisir(tout);
        for (int k = 0; k < 10000; ++k) {
            const ecriture_colonne e{col::income + k % 3, QString::number(k)};
            etat->document.ecrire_selection(QStringLiteral("Revenus"), std::span(&e, 1));
        }
        arrivee = etat->document.table();
    }
};
historique_long& long_historique() {
    static historique_long h;
    return h;
}

void saut(benchmark::State& s, bool pas_a_pas) {
    historique_long& h = long_historique();
    QUndoStack& pile = etat->document.pile();
    for (auto _ : s) {
        const auto debut = std::chrono::steady_clock::now();
        if (pas_a_pas)
            pile.setIndex(pile.index() == 0 ? pile.count() : 0);
        else
            etat->document.aller_a(pile.index() == 0 ? pile.count() : 0);
        QApplication::processEvents();
        const auto fin = std::chrono::steady_clock::now();
        s.SetIterationTime(std::chrono::duration<double>(fin - debut).count());
    }
    etat->document.aller_a(pile.count());
    if (!(etat->document.table().cellules_jointes(5, nb_colonnes) ==
          h.arrivee.cellules_jointes(5, nb_colonnes)))
        s.SkipWithError("the jump did not give the table of its target");
}
void saut_de_10000_etapes(benchmark::State& s) {
    saut(s, false);
}
void saut_pas_a_pas(benchmark::State& s) {
    saut(s, true);
}
void copie_de_la_table(benchmark::State& s) {
    historique_long& h = long_historique();
    for (auto _ : s) {
        etat->document.remplir_table(h.depart);
        benchmark::DoNotOptimize(etat->document.table().cellule(5, 0).size());
    }
    etat->document.remplir_table(h.arrivee);
}

// Keeps each run's time by its full name, arguments included.
class rapport_complet : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& r : runs) {
            temps[r.benchmark_name()] = r.GetAdjustedRealTime();
            temps_cpu[r.benchmark_name()] = r.GetAdjustedCPUTime();
        }
    }
    std::map<std::string, double> temps, temps_cpu;
};

} // namespace

BENCHMARK(edition_sans_historique)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->Iterations(200)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(edition_avec_historique)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->Iterations(200)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(edition_avec_vue_de_qt)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->Iterations(10)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(edition_isolee_sans_historique)
    ->Arg(100000)
    ->Iterations(60)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(edition_isolee_avec_historique)
    ->Arg(100000)
    ->Iterations(60)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(ouverture_historique)
    ->Arg(100000)
    ->Iterations(10)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(ouverture_vue_de_qt)
    ->Arg(100000)
    ->Iterations(3)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(saut_de_10000_etapes)->Iterations(6)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(copie_de_la_table)->Unit(benchmark::kMillisecond);
BENCHMARK(saut_pas_a_pas)->Iterations(2)->UseManualTime()->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    etat = std::make_unique<etat_application>();
    fenetre = std::make_unique<MDIForm1>(*etat);
    fenetre->show();
    rapport_complet rapport;
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks(&rapport);
    benchmark::Shutdown();
    const bool ok = true;
    auto ratio_de = [&](const std::map<std::string, double>& temps, const char* quoi, const char* a,
                        const char* b) {
        const auto i = temps.find(a), j = temps.find(b);
        if (i != temps.end() && j != temps.end() && j->second > 0)
            std::printf("%s / %s (%s): %.2f\n", a, b, quoi, i->second / j->second);
    };
    auto ratio = [&](const char* a, const char* b) { ratio_de(rapport.temps, "wall", a, b); };
    auto ratio_cpu = [&](const char* a, const char* b) {
        ratio_de(rapport.temps_cpu, "CPU", a, b);
    };
    for (const char* n : {"1000", "10000", "100000"}) {
        const std::string avec = std::string("edition_avec_historique/") + n + "/iterations:200",
                          sans = std::string("edition_sans_historique/") + n + "/iterations:200",
                          qt = std::string("edition_avec_vue_de_qt/") + n + "/iterations:10";
        ratio(avec.c_str(), sans.c_str());
        ratio_cpu(avec.c_str(), sans.c_str());
        ratio(qt.c_str(), sans.c_str());
        ratio_cpu(qt.c_str(), sans.c_str());
    }
    ratio_cpu("edition_isolee_avec_historique/100000/iterations:60",
              "edition_isolee_sans_historique/100000/iterations:60");
    ratio("saut_de_10000_etapes/iterations:6/manual_time", "copie_de_la_table");
    ratio("saut_pas_a_pas/iterations:2/manual_time",
          "saut_de_10000_etapes/iterations:6/manual_time");
    vue_qt.reset();
    fenetre.reset();
    etat.reset();
    return ok ? 0 : 1;
}
