// Reading and writing a full province file (2018 data lines, every field filled), against the
// floor of copying the same bytes from file to file without parsing.

#include "common/fichiers.h"
#include "core/province/fichier_provinces.h"
#include "core/province/image_fichier_provinces.h"
#include "rapport_bench.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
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

// A save into a folder of `s.range(0)` other files, noting its temporary file in the program's
// data folder as the program does: the cost must not grow with the folder.
void ecriture_dans_un_dossier(benchmark::State& s, int autres) {
    static QTemporaryDir* dossiers[2] = {nullptr, nullptr};
    QTemporaryDir*& d = dossiers[autres > 0];
    if (!d) {
        d = new QTemporaryDir;
        for (int i = 0; i < autres; ++i) {
            QFile f(d->filePath(QStringLiteral("Province.csv.%1").arg(i, 6, 10, QLatin1Char('0'))));
            f.open(QIODevice::WriteOnly);
        }
    }
    QByteArray octets;
    lire_fichier_entier(source, octets, taille_max::provinces);
    const QString chemin = d->filePath(QStringLiteral("Province.csv"));
    const options_ecriture options{dossier->path(), false, false};
    for (auto _ : s) {
        auto r = ecrire_fichier_sur(chemin, octets, options);
        benchmark::DoNotOptimize(r);
    }
}

void ecriture_dossier_vide(benchmark::State& s) {
    ecriture_dans_un_dossier(s, 0);
}
void ecriture_dossier_20000(benchmark::State& s) {
    ecriture_dans_un_dossier(s, 20000);
}

// What every save did before in such a folder, to find the toolkit's leftovers: the folder
// listed and a file info made for each entry.
void ancienne_recherche_des_restes(benchmark::State& s) {
    QTemporaryDir d;
    for (int i = 0; i < 20000; ++i) {
        QFile f(d.filePath(QStringLiteral("Province.csv.%1").arg(i, 6, 10, QLatin1Char('0'))));
        f.open(QIODevice::WriteOnly);
    }
    for (auto _ : s) {
        const QFileInfoList infos = QDir(d.path()).entryInfoList(QDir::Files | QDir::Hidden);
        qint64 n = 0;
        for (const QFileInfo& i : infos)
            n += i.fileName().startsWith(QStringLiteral("Province.csv.")) && i.isFile();
        benchmark::DoNotOptimize(n);
    }
}

} // namespace

BENCHMARK(ecriture_dossier_vide)->Unit(benchmark::kMillisecond);
BENCHMARK(ecriture_dossier_20000)->Unit(benchmark::kMillisecond);
BENCHMARK(ancienne_recherche_des_restes)->Unit(benchmark::kMillisecond);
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
    if (plancher > 0)
        std::printf("layout-keeping save / copy floor: %.2f\n",
                    rapport.temps["ecriture_tel_quel"] / plancher);
    const double vide = rapport.temps["ecriture_dossier_vide"];
    if (vide > 0)
        std::printf("save in a folder of 20000 files / in an empty one: %.2f   (the listing "
                    "each save made before: %.2f of the empty-folder save)\n",
                    rapport.temps["ecriture_dossier_20000"] / vide,
                    rapport.temps["ancienne_recherche_des_restes"] / vide);
    delete dossier;
    return 0;
}
