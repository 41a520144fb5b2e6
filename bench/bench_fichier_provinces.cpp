// Reading and writing a full province file (2018 data lines, every field filled), against the
// floor of copying the same bytes from file to file without parsing.

#include "common/fichiers.h"
#include "core/province/fichier_provinces.h"
#include "core/province/image_fichier_provinces.h"
#include "rapport_bench.h"

#include <QFile>
#include <QTemporaryDir>

namespace {

QTemporaryDir* dossier = nullptr;
QString source, cible, copie;

void preparer() {
    dossier = new QTemporaryDir;
    source = dossier->filePath(QStringLiteral("Province.csv"));
    cible = dossier->filePath(QStringLiteral("ecrit.csv"));
    copie = dossier->filePath(QStringLiteral("copie.csv"));
    table_provinces t;
    const QString noms[] = {QStringLiteral("Lisboa"), QString::fromUtf8("Gaspésie"),
                            QStringLiteral("Tver"), QString::fromUtf8("Zürich")};
    for (int id = 1; id <= id_max; ++id) {
        const int x = 100 + (id * 37) % 18000, y = 50 + (id * 53) % 7000;
        const QString valeurs[55] = {noms[id % 4] + QString::number(id),
                                     QStringLiteral("coastal"),
                                     QStringLiteral("catholic"),
                                     QStringLiteral("portugese"),
                                     QStringLiteral("0"),
                                     QStringLiteral("0"),
                                     QStringLiteral("3"),
                                     QStringLiteral("0"),
                                     QStringLiteral("1"),
                                     QStringLiteral("1"),
                                     QStringLiteral("4"),
                                     QStringLiteral("6"),
                                     QStringLiteral("0"),
                                     QStringLiteral("0"),
                                     QStringLiteral("1"),
                                     QStringLiteral("0"),
                                     QStringLiteral("0"),
                                     QStringLiteral("2"),
                                     QStringLiteral("wine"),
                                     QStringLiteral("1"),
                                     QStringLiteral("-3"),
                                     QStringLiteral("9"),
                                     QStringLiteral("200"),
                                     QStringLiteral("2.5"),
                                     QStringLiteral("1.2"),
                                     QStringLiteral("3"),
                                     QStringLiteral("9"),
                                     QString::number(x),
                                     QString::number(y),
                                     QString::number(x + 20),
                                     QString::number(y + 15),
                                     QString::number(x - 12),
                                     QString::number(y + 9),
                                     QString::number(x + 30),
                                     QString::number(y - 8),
                                     QString::number(id % 300 + 1500),
                                     QString::number(x + 5),
                                     QString::number(y + 5),
                                     QStringLiteral("3"),
                                     QString::number(x - 5),
                                     QString::number(y - 5),
                                     QStringLiteral("1"),
                                     QString::number(x + 9),
                                     QString::number(y - 9),
                                     QStringLiteral("7"),
                                     QString::number(x - 9),
                                     QString::number(y + 9),
                                     QStringLiteral("0"),
                                     QStringLiteral("Iberia"),
                                     QStringLiteral("Western Europe"),
                                     QStringLiteral("Europe"),
                                     QStringLiteral("Ville ") + QString::number(id),
                                     QString::number(id + 1),
                                     QStringLiteral("0"),
                                     QStringLiteral("0")};
        for (int c = 0; c < 55; ++c)
            t.ecrire(id, c, valeurs[c]);
    }
    ecrire_fichier_provinces(source, t);
}

void lecture(benchmark::State& s) {
    table_provinces t;
    for (auto _ : s) {
        auto r = lire_fichier_provinces(source, t);
        benchmark::DoNotOptimize(r);
    }
}

void ecriture(benchmark::State& s) {
    table_provinces t;
    lire_fichier_provinces(source, t);
    for (auto _ : s) {
        auto r = ecrire_fichier_provinces(cible, t);
        benchmark::DoNotOptimize(r);
    }
}

// A read as the program makes it: the table, and the file's bytes kept for the save that keeps
// its layout.
void lecture_avec_image(benchmark::State& s) {
    table_provinces t;
    for (auto _ : s) {
        QByteArray octets;
        lire_fichier_entier(source, octets, taille_max::provinces);
        appliquer_octets_provinces(octets, t);
        image_fichier_provinces image(std::move(octets), t);
        benchmark::DoNotOptimize(image);
    }
}

// That save after three edits.
void ecriture_tel_quel(benchmark::State& s) {
    table_provinces t;
    QByteArray octets;
    lire_fichier_entier(source, octets, taille_max::provinces);
    appliquer_octets_provinces(octets, t);
    const image_fichier_provinces image(octets, t);
    t.ecrire(1, 0, u"Klondike");
    t.ecrire(812, 27, u"1234");
    t.ecrire(2018, 48, u"Côte-Nord");
    for (auto _ : s) {
        auto r = ecrire_fichier_sur(cible, image.octets_tel_quel(t));
        benchmark::DoNotOptimize(r);
    }
}

void copie_sans_analyse(benchmark::State& s) {
    for (auto _ : s) {
        QByteArray octets;
        lire_fichier_entier(source, octets, taille_max::provinces);
        auto r = ecrire_fichier_sur(copie, octets);
        benchmark::DoNotOptimize(r);
    }
}

} // namespace

BENCHMARK(lecture)->Unit(benchmark::kMillisecond);
BENCHMARK(ecriture)->Unit(benchmark::kMillisecond);
BENCHMARK(lecture_avec_image)->Unit(benchmark::kMillisecond);
BENCHMARK(ecriture_tel_quel)->Unit(benchmark::kMillisecond);
BENCHMARK(copie_sans_analyse)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    preparer();
    std::printf("file size: %lld bytes\n", (long long)QFile(source).size());
    rapport_bench rapport;
    if (!lancer_benchmarks(argc, argv, rapport)) return 1;
    const double plancher = rapport.temps["copie_sans_analyse"];
    if (plancher > 0)
        std::printf("read / copy floor: %.2f   write / copy floor: %.2f\n",
                    rapport.temps["lecture"] / plancher, rapport.temps["ecriture"] / plancher);
    delete dossier;
    return 0;
}
