// The history on the whole table, as the user meets it: an option pressed with the 2018
// provinces selected (one step that changes 2018 cells), Annuler and Rétablir of such a step,
// and the resident memory that 1,000 such steps keep.

#include "ui/main/MDIForm1.h"
#include "ui/panel/panneau_ui.h"
#include "core/province/colonnes.h"
#include "rapport_bench.h"

#include <QAction>
#include <QApplication>
#include <QMouseEvent>
#include <QRadioButton>
#include <QUndoStack>
#include <chrono>
#include <memory>

namespace {

std::unique_ptr<etat_application> etat;
std::unique_ptr<MDIForm1> fenetre;
int pressions = 0;

// Every cell filled; the religions differ from one province to the next, as in a real table.
void remplir() {
    for (int id = 1; id <= id_max; ++id)
        for (int c = 0; c < nb_colonnes; ++c)
            etat->document.remplir(id, c, QStringLiteral("Valeur%1-%2").arg(c).arg(id % 7));
    for (int id = 1; id <= id_max; ++id)
        etat->document.remplir(id, col::religion, etat->religions.entrees[size_t(id % 11)].code);
    fenetre->panneau()->lire_selection(QStringLiteral("1-2018"));
}

// A press on religion(0) or religion(1), in turn, so that every press changes all 2018 cells.
void presser() {
    auto* b = fenetre->panneau()->findChild<QRadioButton*>(
        QStringLiteral("religion(%1)").arg(pressions++ % 2));
    const QPointF point(8, b->height() / 2);
    for (QEvent::Type t : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
        QMouseEvent e(t, point, b->mapToGlobal(point), Qt::LeftButton,
                      t == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, {});
        QApplication::sendEvent(b, &e);
    }
}

void une_action(benchmark::State& s) {
    remplir();
    for (auto _ : s)
        presser();
    s.counters["etapes"] = double(etat->document.pile().count());
}

// Annuler timed alone: each is followed by an untimed Rétablir (and the other way round).
void historique(benchmark::State& s, bool arriere) {
    remplir();
    presser();
    QAction* annuler = fenetre->action(QStringLiteral("annuler"));
    QAction* retablir = fenetre->action(QStringLiteral("retablir"));
    for (auto _ : s) {
        if (!arriere) annuler->trigger();
        const auto debut = std::chrono::steady_clock::now();
        (arriere ? annuler : retablir)->trigger();
        const auto fin = std::chrono::steady_clock::now();
        if (arriere) retablir->trigger();
        s.SetIterationTime(std::chrono::duration<double>(fin - debut).count());
    }
}
void annuler(benchmark::State& s) {
    historique(s, true);
}
void retablir(benchmark::State& s) {
    historique(s, false);
}

// 1,000 steps into 2018 provinces, then the memory they hold.
void memoire_de_l_historique() {
    etat->document.pile().clear();
    remplir();
    const long avant = memoire_residente_ko("VmRSS:");
    for (int k = 0; k < 1000; ++k)
        presser();
    const long apres = memoire_residente_ko("VmRSS:");
    std::printf("history of %d steps into %d provinces: resident %.1f MB before, %.1f MB after "
                "(%.1f MB for the history, %.1f kB a step); peak %.1f MB\n",
                int(etat->document.pile().count()), etat->document.nb_choisies(), avant / 1024.0,
                apres / 1024.0, (apres - avant) / 1024.0, double(apres - avant) / 1000.0,
                memoire_residente_ko("VmHWM:") / 1024.0);
}

} // namespace

BENCHMARK(une_action)->Unit(benchmark::kMillisecond);
BENCHMARK(annuler)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(retablir)->UseManualTime()->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    etat = std::make_unique<etat_application>();
    for (int k = 0; k < etat->religions.capacite(); ++k)
        etat->religions.entrees[size_t(k)] = {QStringLiteral("rel%1").arg(k),
                                              QStringLiteral("R%1").arg(k)};
    fenetre = std::make_unique<MDIForm1>(*etat);
    fenetre->panneau()->remplir_depuis_langue();
    fenetre->show();
    memoire_de_l_historique();
    rapport_bench rapport;
    const bool ok = lancer_benchmarks(argc, argv, rapport);
    fenetre.reset();
    etat.reset();
    return ok ? 0 : 1;
}
