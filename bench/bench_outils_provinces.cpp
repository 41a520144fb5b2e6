// The whole-table tools on the world map of 18944 x 7296 pixels and 2018 provinces: making the
// province index (what the worker thread does once the maps open), a full check with the map,
// and one keystroke in the find box (the search, the list refilled and painted).

#include "carte_monde.h"
#include "common/texte.h"
#include "core/lang/langue.h"
#include "core/map/index_provinces.h"
#include "core/tools/recherche.h"
#include "core/tools/verification.h"
#include "rapport_bench.h"
#include "ui/main/MDIForm1.h"
#include "ui/panel/recherche_ui.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListView>
#include <cstdio>
#include <memory>

namespace {

QImage* carte = nullptr;
index_provinces* index_monde = nullptr;
etat_application* etat = nullptr;
MDIForm1* fenetre = nullptr;

// Names of two or three syllables, some accented, all different.
QString nom_de(int id) {
    static const char16_t* syllabes[] = {u"al",  u"bé",  u"cor", u"dun", u"év", u"fa",
                                         u"gör", u"hal", u"is",  u"jo",  u"ka", u"lü",
                                         u"mor", u"nor", u"ost", u"pré"};
    QString nom;
    for (int k = id; k > 0 || nom.isEmpty(); k /= 16)
        nom += QString::fromUtf16(syllabes[k % 16]);
    nom[0] = nom[0].toUpper();
    return nom;
}

// 2018 provinces with nothing wrong: their codes from the language file, every position at
// the province's point of the index.
void remplir_table() {
    for (int id = 1; id <= id_max; ++id) {
        const QPoint p = index_monde->fiche(id).point;
        const QString x = QString::number(p.x()), y = QString::number(p.y());
        QStringList c = {nom_de(id), "inland", "catholic", "french", "0",  "0",  "3", "0", "0",
                         "0",        "5",      "6",        "0",      "0",  "0",  "0", "0", "0",
                         "grai",     "0",      "0",        "0",      "0",  "0",  "0", "0", "0",
                         x,          y,        x,          y,        "-1", "-1", x,   y,   "0"};
        for (int d = 0; d < 4; ++d)
            c << x << y << QString::number(d);
        c << "France"
          << "Western Europe"
          << "Europe" << nom_de(id + 3000) << "0"
          << "0"
          << "0";
        for (int col = 0; col < int(c.size()); ++col)
            etat->document.remplir(id, col, c[col]);
    }
}

void index_carte(benchmark::State& s) {
    for (auto _ : s) {
        const index_provinces i = construire_index(*carte);
        benchmark::DoNotOptimize(i.fiche(1).pixels);
    }
}

void verification_complete(benchmark::State& s) {
    const carte_verifiee c{carte, index_monde, 0, 0};
    size_t n = 0;
    for (auto _ : s)
        n = verifier_provinces(*etat, etat->provinces, &c).size();
    s.counters["problemes"] = double(n);
}

void verification_sans_carte(benchmark::State& s) {
    for (auto _ : s)
        benchmark::DoNotOptimize(verifier_provinces(*etat, etat->provinces).size());
}

void frappe(QWidget* cible, int touche, const QString& texte) {
    QKeyEvent appui(QEvent::KeyPress, touche, Qt::NoModifier, texte);
    QApplication::sendEvent(cible, &appui);
    QKeyEvent relache(QEvent::KeyRelease, touche, Qt::NoModifier, texte);
    QApplication::sendEvent(cible, &relache);
}

// One letter typed into the empty box, `e`, which most names hold: the search over the 2018
// provinces, the list refilled, shown and painted. The box is emptied again outside the time.
void frappe_recherche(benchmark::State& s) {
    auto* r = fenetre->findChild<recherche_ui*>();
    QLineEdit* boite = r->boite();
    boite->setFocus();
    boite->clear();
    QApplication::processEvents();
    size_t trouves = 0;
    for (auto _ : s) {
        frappe(boite, Qt::Key_E, QStringLiteral("e"));
        r->liste()->repaint();
        trouves = r->trouves().size();
        s.PauseTiming();
        frappe(boite, Qt::Key_Backspace, QString());
        QApplication::processEvents();
        s.ResumeTiming();
    }
    s.counters["trouves"] = double(trouves);
}

// The search alone, without the list: the part of a keystroke that the logic takes.
void recherche_seule(benchmark::State& s) {
    recherche_provinces r;
    size_t n = 0;
    for (auto _ : s)
        n = r.chercher(etat->provinces, u"e").size();
    s.counters["trouves"] = double(n);
}

// A keystroke that narrows a search already typed: "mor" to "mora".
void frappe_recherche_affinee(benchmark::State& s) {
    auto* r = fenetre->findChild<recherche_ui*>();
    QLineEdit* boite = r->boite();
    boite->setFocus();
    boite->setText(QStringLiteral("mor"));
    QApplication::processEvents();
    size_t trouves = 0;
    for (auto _ : s) {
        frappe(boite, Qt::Key_A, QStringLiteral("a"));
        r->liste()->repaint();
        trouves = r->trouves().size();
        s.PauseTiming();
        frappe(boite, Qt::Key_Backspace, QString());
        QApplication::processEvents();
        s.ResumeTiming();
    }
    s.counters["trouves"] = double(trouves);
}

} // namespace

BENCHMARK(index_carte)->Unit(benchmark::kMillisecond)->Iterations(3)->Repetitions(5);
BENCHMARK(verification_complete)->Unit(benchmark::kMillisecond)->Repetitions(5);
BENCHMARK(verification_sans_carte)->Unit(benchmark::kMillisecond)->Repetitions(5);
BENCHMARK(recherche_seule)->Unit(benchmark::kMillisecond)->Repetitions(5);
BENCHMARK(frappe_recherche)->Unit(benchmark::kMillisecond)->Repetitions(5);
BENCHMARK(frappe_recherche_affinee)->Unit(benchmark::kMillisecond)->Repetitions(5);

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    carte = new QImage(fabriquer_carte_id());
    index_monde = new index_provinces(construire_index(*carte));
    etat = new etat_application;
    etat->dossier_programme = QCoreApplication::applicationDirPath();
    etat->reglages.fixer(cle_reglage::lan, QStringLiteral("english.lng"));
    if (!lire_langue(*etat).ok) {
        std::printf("english.lng is missing beside the benchmark\n");
        return 1;
    }
    remplir_table();
    fenetre = new MDIForm1(*etat);
    fenetre->show();
    QApplication::processEvents();

    rapport_bench rapport;
    if (!lancer_benchmarks(argc, argv, rapport)) return 1;
    std::printf("index %.0f ms (goal < 500 ms); full check with the map %.1f ms (goal < 200 ms); "
                "find keystroke %.2f ms, narrowing %.2f ms (goal < 5 ms)\n",
                rapport.temps["index_carte"], rapport.temps["verification_complete"],
                rapport.temps["frappe_recherche"], rapport.temps["frappe_recherche_affinee"]);
    delete fenetre;
    delete etat;
    delete index_monde;
    delete carte;
    return 0;
}
