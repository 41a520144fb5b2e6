// The recovery journal's costs: the time it adds on the window's thread to an edit into the 2018
// provinces (the same edit timed with and without a journal, in the same run), the size of the
// journal after 1,000 steps, and the time to read and replay a journal of 10,000 steps.

#include "core/province/colonnes.h"
#include "core/session/journal.h"
#include "rapport_bench.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <memory>

namespace {

QTemporaryDir* dossier = nullptr;

QString fichier() {
    return dossier->filePath(QStringLiteral("Province.csv"));
}

// Every cell filled, every province selected, as in a real table.
QByteArray octets_table() {
    QByteArray o;
    for (int id = 1; id <= id_max; ++id) {
        o += QByteArray::number(id);
        for (int c = 1; c < nb_colonnes; ++c)
            o += ";Valeur" + QByteArray::number(c) + '-' + QByteArray::number(id % 7);
        o += "\r\n";
    }
    return o;
}

const QByteArray& octets() {
    static const QByteArray o = octets_table();
    return o;
}

void preparer(document_provinces& d) {
    d.lire_octets(octets());
    drapeaux_selection tout;
    for (int id = 1; id <= id_max; ++id)
        tout.fixer(id, 1);
    d.choisir(tout);
}

// One edit into the 2018 provinces: the religion set to one of two codes, in turn.
void editer(document_provinces& d, int& n) {
    const ecriture_colonne e{col::religion,
                             n++ % 2 ? QStringLiteral("sunni") : QStringLiteral("catholic")};
    d.ecrire_selection(QStringLiteral("Religion"), {&e, 1});
}

void edition(benchmark::State& s, bool avec_journal) {
    document_provinces d;
    preparer(d);
    std::unique_ptr<journal_provinces> j;
    if (avec_journal) {
        j = std::make_unique<journal_provinces>(d);
        j->commencer(dossier->path(), fichier(), octets());
        j->attendre();
    }
    int n = 0;
    for (auto _ : s)
        editer(d, n);
    if (j) j->attendre();
}
void edition_sans_journal(benchmark::State& s) {
    edition(s, false);
}
void edition_avec_journal(benchmark::State& s) {
    edition(s, true);
}

// A session of `n` steps of the kinds a user makes: one cell typed, a value into 2018
// provinces every 50 steps, an undo and a redo now and then.
qint64 seance(int n, document_provinces& d, journal_provinces& j) {
    preparer(d);
    j.commencer(dossier->path(), fichier(), octets());
    int k = 0;
    for (int i = 0; i < n; ++i) {
        if (i % 50 == 49) {
            editer(d, k);
        } else if (i % 20 == 10 && d.pile().canUndo()) {
            d.pile().undo();
        } else if (i % 20 == 11 && d.pile().canRedo()) {
            d.pile().redo();
        } else {
            const ecriture_cellule e{1 + i % id_max, col::nom_province,
                                     QStringLiteral("Nom %1").arg(i)};
            d.agir(QStringLiteral("Nom"), {&e, 1});
        }
    }
    j.attendre();
    return QFileInfo(journal_provinces::chemin_journal(dossier->path())).size();
}

void restauration(benchmark::State& s) {
    QByteArray journal;
    {
        document_provinces d;
        journal_provinces j(d);
        seance(10000, d, j);
        QFile f(journal_provinces::chemin_journal(dossier->path()));
        if (f.open(QIODevice::ReadOnly)) journal = f.readAll();
    }
    const QByteArray empreinte = identifier_fichier(fichier(), octets()).empreinte;
    for (auto _ : s) {
        document_provinces d;
        d.lire_octets(octets());
        const journal_lu lu = lire_journal(journal);
        const reprise_journal r = rejouer_journal(d, lu, empreinte);
        benchmark::DoNotOptimize(r.evenements_rejoues);
        s.counters["pas"] = double(d.pile().count());
    }
    s.counters["octets"] = double(journal.size());
}

} // namespace

BENCHMARK(edition_sans_journal)->Unit(benchmark::kMillisecond);
BENCHMARK(edition_avec_journal)->Unit(benchmark::kMillisecond);
BENCHMARK(restauration)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QTemporaryDir d;
    dossier = &d;
    QFile f(fichier());
    if (f.open(QIODevice::WriteOnly)) f.write(octets());
    f.close();
    {
        document_provinces doc;
        journal_provinces j(doc);
        const qint64 taille = seance(1000, doc, j);
        std::printf("journal after 1,000 steps (one cell each, a value into 2018 provinces every "
                    "50th, undos and redos): %lld bytes (%.1f kB)\n",
                    static_cast<long long>(taille), taille / 1024.0);
    }
    rapport_bench rapport;
    const bool ok = lancer_benchmarks(argc, argv, rapport);
    const double sans = rapport.temps["edition_sans_journal"];
    const double avec = rapport.temps["edition_avec_journal"];
    std::printf("an edit into 2018 provinces: %.3f ms without the journal, %.3f ms with it: "
                "%.3f ms added on the window's thread (ratio %.3f)\n",
                sans, avec, avec - sans, sans > 0 ? avec / sans : 0.0);
    std::printf("restore of 10,000 steps: %.1f ms\n", rapport.temps["restauration"]);
    return ok ? 0 : 1;
}
