// The province table dock over 2018 full rows, as the user waits for it: a click on a column
// header that sorts by a number column and by a text column (the first sort after an edit, so
// that the column's keys are worked out anew; also with every other row selected), each against
// Qt's sorting proxy over a standard model of the same rows, one keystroke in the filter line, and
// an edit into the 2018 selected provinces until the screen of rows has repainted. Each figure runs
// from the event to the end of the repaint.

#include "core/province/colonnes.h"
#include "core/province/edition.h"
#include "core/table/filtre_tableau.h"
#include "provinces_remplies.h"
#include "rapport_bench.h"
#include "ui/main/MDIForm1.h"
#include "ui/table/tableau_ui.h"

#include <QAction>
#include <QApplication>
#include <QDockWidget>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QSortFilterProxyModel>
#include <QStandardItemModel>
#include <QWindow>
#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <string>

namespace {

std::unique_ptr<etat_application> etat;
std::unique_ptr<MDIForm1> fenetre;
fenetre_tableau* tableau = nullptr;
int tour = 0;

using horloge = std::chrono::steady_clock;

void remplir() {
    remplir_provinces(*etat, true);
    emit etat->document.table_lue();
}

// Counts the paints of the view's rows, so that a figure shows it includes one.
class compte_peintures : public QObject {
public:
    int n = 0;
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::Paint) ++n;
        return false;
    }
};
compte_peintures peintures;

void attendre_peinture() {
    QCoreApplication::processEvents();
}

// The peer: Qt's own sorting proxy over a QStandardItemModel of the same rows, in a view of
// the same size and font. Number columns hold doubles, as the proxy compares them as numbers.
std::unique_ptr<QStandardItemModel> pair_modele;
std::unique_ptr<QSortFilterProxyModel> pair_filtre;
std::unique_ptr<QTableView> pair_vue;

void preparer_pair() {
    modele_tableau& m = *tableau->modele();
    pair_modele = std::make_unique<QStandardItemModel>(m.rowCount(), m.columnCount());
    for (int l = 0; l < m.rowCount(); ++l)
        for (int c = 0; c < m.columnCount(); ++c) {
            const cle_cellule& k = m.cle(l, c);
            auto* item = new QStandardItem;
            if (k.classe == cle_cellule::nombre)
                item->setData(k.valeur, Qt::DisplayRole);
            else
                item->setData(m.texte_montre(l, c), Qt::DisplayRole);
            pair_modele->setItem(l, c, item);
        }
    pair_filtre = std::make_unique<QSortFilterProxyModel>();
    pair_filtre->setSourceModel(pair_modele.get());
    pair_filtre->setDynamicSortFilter(true);
    pair_vue = std::make_unique<QTableView>();
    pair_vue->setModel(pair_filtre.get());
    pair_vue->setSortingEnabled(true);
    pair_vue->sortByColumn(-1, Qt::AscendingOrder);
    pair_vue->setWordWrap(false);
    pair_vue->setSelectionBehavior(QAbstractItemView::SelectRows);
    pair_vue->verticalHeader()->setDefaultSectionSize(
        tableau->vue()->verticalHeader()->defaultSectionSize());
    pair_vue->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    for (int c = 0; c < m.columnCount(); ++c)
        pair_vue->setColumnWidth(c, tableau->vue()->columnWidth(c));
    pair_vue->resize(tableau->vue()->size());
    pair_vue->show();
    for (int k = 0; k < 200 && !(pair_vue->windowHandle() && pair_vue->windowHandle()->isExposed());
         ++k)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    attendre_peinture();
}

// A click on a column's header, after an untimed edit of that column (its keys are dropped):
// the figure runs from the click to the end of the repaint, and the counters split it into the
// sort (until the click has been handled) and the repaint that follows.
struct parts_tri {
    double tri = 0, peinture = 0;
    long n = 0;
};
std::map<std::string, parts_tri> parts; // by benchmark, over all its repetitions

void cliquer(benchmark::State& s, const std::string& nom, QTableView* vue, int colonne,
             const std::function<void()>& editer) {
    QHeaderView* entete = vue->horizontalHeader();
    double tri = 0, peinture = 0;
    for (auto _ : s) {
        editer();
        attendre_peinture();
        const QPoint p(entete->sectionViewportPosition(colonne) + 4, entete->height() / 2);
        const auto debut = horloge::now();
        for (QEvent::Type t : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
            QMouseEvent m(t, p, entete->viewport()->mapToGlobal(p), Qt::LeftButton,
                          t == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, {});
            QApplication::sendEvent(entete->viewport(), &m);
        }
        const auto trie = horloge::now();
        attendre_peinture();
        const auto fin = horloge::now();
        tri += std::chrono::duration<double, std::milli>(trie - debut).count();
        peinture += std::chrono::duration<double, std::milli>(fin - trie).count();
        s.SetIterationTime(std::chrono::duration<double>(fin - debut).count());
    }
    parts_tri& p = parts[nom];
    p.tri += tri;
    p.peinture += peinture;
    p.n += long(s.iterations());
    s.counters["tri_ms"] = benchmark::Counter(tri, benchmark::Counter::kAvgIterations);
    s.counters["peinture_ms"] = benchmark::Counter(peinture, benchmark::Counter::kAvgIterations);
    s.counters["lignes"] = vue->model()->rowCount();
}
void trier(benchmark::State& s, const std::string& nom, int colonne) {
    cliquer(s, nom, tableau->vue(), colonne, [colonne] {
        const ecriture_cellule e{1 + tour % 2018, colonne, QString::number(tour)};
        ++tour;
        etat->document.agir(QStringLiteral("bench"), std::span(&e, 1));
    });
}
void trier_pair(benchmark::State& s, const std::string& nom, int colonne) {
    cliquer(s, nom, pair_vue.get(), colonne, [colonne] {
        QStandardItem* item = pair_modele->item(tour % 2018, colonne);
        if (item->data(Qt::DisplayRole).typeId() == QMetaType::Double)
            item->setData(double(tour), Qt::DisplayRole);
        else
            item->setData(QString::number(tour), Qt::DisplayRole);
        ++tour;
    });
}
// Every other province selected, in the program (through the document) and in the peer's view.
void choisir_une_sur_deux(bool oui) {
    drapeaux_selection choix;
    if (oui)
        for (int id = 1; id <= id_max; id += 2)
            choix.fixer(id, 1);
    etat->document.choisir(choix);
    // The peer's rows are the program's rows: the odd ids are its even source rows.
    QItemSelection selection;
    const int derniere = pair_filtre->columnCount() - 1;
    for (int l = 0; oui && l < pair_filtre->rowCount(); ++l)
        if (pair_filtre->mapToSource(pair_filtre->index(l, 0)).row() % 2 == 0)
            selection.select(pair_filtre->index(l, 0), pair_filtre->index(l, derniere));
    pair_vue->selectionModel()->select(selection, QItemSelectionModel::ClearAndSelect);
    attendre_peinture();
}
void tri_choisies_nombre(benchmark::State& s) {
    choisir_une_sur_deux(true);
    trier(s, "tri_choisies_nombre", col::income);
    choisir_une_sur_deux(false);
}
void tri_choisies_nombre_qt(benchmark::State& s) {
    choisir_une_sur_deux(true);
    trier_pair(s, "tri_choisies_nombre_qt", col::income);
    choisir_une_sur_deux(false);
}
void tri_colonne_nombre(benchmark::State& s) {
    trier(s, "tri_colonne_nombre", col::income);
}
void tri_colonne_texte(benchmark::State& s) {
    trier(s, "tri_colonne_texte", col::nom_province);
}
void tri_colonne_nombre_qt(benchmark::State& s) {
    trier_pair(s, "tri_colonne_nombre_qt", col::income);
}
void tri_colonne_texte_qt(benchmark::State& s) {
    trier_pair(s, "tri_colonne_texte_qt", col::nom_province);
}

// One letter typed into the filter line (the word searched in every shown column), then the
// untimed backspace that takes it away. `apres_lecture`: the first keystroke after a file was
// read, when no column's keys are known yet.
void frappe(benchmark::State& s, bool apres_lecture) {
    QLineEdit* ligne = tableau->ligne_filtre();
    // After a read the line is empty (a filter would have worked the keys out at the read).
    ligne->setText(apres_lecture ? QString() : QStringLiteral("par"));
    attendre_peinture();
    int lignes = 0;
    for (auto _ : s) {
        if (apres_lecture) {
            emit etat->document.table_lue();
            attendre_peinture();
        }
        const auto debut = horloge::now();
        // After a read, a letter that no cell holds: every column's keys are worked out.
        const QString lettre = apres_lecture ? QStringLiteral("j") : QStringLiteral("i");
        QKeyEvent touche(QEvent::KeyPress, apres_lecture ? Qt::Key_J : Qt::Key_I, Qt::NoModifier,
                         lettre);
        QApplication::sendEvent(ligne, &touche);
        attendre_peinture();
        s.SetIterationTime(std::chrono::duration<double>(horloge::now() - debut).count());
        lignes = tableau->filtre()->rowCount();
        QKeyEvent retour(QEvent::KeyPress, Qt::Key_Backspace, Qt::NoModifier);
        QApplication::sendEvent(ligne, &retour);
        attendre_peinture();
    }
    s.counters["lignes"] = lignes;
    ligne->clear();
    attendre_peinture();
}
// What the table adds to reading a file: its rows made anew and its columns fitted to the
// new texts, until it has repainted.
void table_lue(benchmark::State& s) {
    for (auto _ : s) {
        const auto debut = horloge::now();
        emit etat->document.table_lue();
        attendre_peinture();
        s.SetIterationTime(std::chrono::duration<double>(horloge::now() - debut).count());
    }
}
void frappe_filtre(benchmark::State& s) {
    frappe(s, false);
}
void frappe_filtre_apres_lecture(benchmark::State& s) {
    frappe(s, true);
}

// A code written into the culture of the 2018 selected provinces (one step, as the panel or
// the table writes it), until the shown rows have repainted.
void edition_2018_et_peinture(benchmark::State& s) {
    fenetre->lire_selection(QStringLiteral("1-2018"));
    attendre_peinture();
    const int avant = peintures.n;
    for (auto _ : s) {
        const auto debut = horloge::now();
        changement(etat->document, *etat, col::culture, QStringLiteral("cul%1").arg(tour++ % 2));
        attendre_peinture();
        s.SetIterationTime(std::chrono::duration<double>(horloge::now() - debut).count());
    }
    s.counters["choisies"] = etat->document.nb_choisies();
    s.counters["peintures"] =
        benchmark::Counter(peintures.n - avant, benchmark::Counter::kAvgIterations);
}

} // namespace

BENCHMARK(tri_colonne_nombre)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(tri_colonne_texte)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(tri_colonne_nombre_qt)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(tri_colonne_texte_qt)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(tri_choisies_nombre)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(tri_choisies_nombre_qt)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(frappe_filtre)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(frappe_filtre_apres_lecture)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(table_lue)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(edition_2018_et_peinture)->UseManualTime()->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    etat = std::make_unique<etat_application>();
    fenetre = std::make_unique<MDIForm1>(*etat);
    fenetre->resize(1600, 1000);
    fenetre->show();
    fenetre->action(QStringLiteral("tableau_menu"))->trigger();
    tableau = fenetre->findChild<fenetre_tableau*>();
    tableau->vue()->viewport()->installEventFilter(&peintures);
    remplir();
    tableau->langue_lue();
    // The figures count only once the window is on screen and paints.
    for (int k = 0; k < 200 && !(fenetre->windowHandle() && fenetre->windowHandle()->isExposed());
         ++k) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    attendre_peinture();
    const QTableView* v = tableau->vue();
    std::printf("table shown: %s, %d x %d pixels, columns %d to %d and rows %d to %d in sight\n",
                v->isVisible() ? "yes" : "no", v->viewport()->width(), v->viewport()->height(),
                v->columnAt(0), v->columnAt(v->viewport()->width() - 1), v->rowAt(0),
                v->rowAt(v->viewport()->height() - 1));
    preparer_pair();
    rapport_bench rapport;
    const bool ok = lancer_benchmarks(argc, argv, rapport);
    std::printf("load of the machine: %s\n", charge_machine().constData());
    for (const char* quoi : {"colonne_nombre", "colonne_texte", "choisies_nombre"}) {
        const std::string nous = std::string("tri_") + quoi;
        if (!rapport.temps.count(nous) || !rapport.temps.count(nous + "_qt")) continue;
        std::printf("sort by a %s column, click to repaint: %.2f ms against Qt's proxy %.2f ms, "
                    "ratio %.2f (goal <= 1)\n",
                    quoi, rapport.temps[nous], rapport.temps[nous + "_qt"],
                    rapport.temps[nous] / rapport.temps[nous + "_qt"]);
        const parts_tri a = parts[nous], b = parts[nous + "_qt"];
        if (a.n == 0 || b.n == 0) continue;
        std::printf("  the sort alone %.2f ms against %.2f ms (ratio %.2f); the repaint alone "
                    "%.2f ms against %.2f ms (ratio %.2f)\n",
                    a.tri / a.n, b.tri / b.n, (a.tri / a.n) / (b.tri / b.n), a.peinture / a.n,
                    b.peinture / b.n, (a.peinture / a.n) / (b.peinture / b.n));
    }
    pair_vue.reset();
    pair_filtre.reset();
    pair_modele.reset();
    fenetre.reset();
    etat.reset();
    return ok ? 0 : 1;
}
