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
#include <algorithm>
#include <chrono>
#include <fcntl.h>
#include <map>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

// Times the reading and writing of province files, partly on a generated file and partly on the
// real one, and sets each against a cheaper way of moving the same bytes. preparer fills these
// paths and writes the generated file, so main calls it before any benchmark. Plain benchmarks
// report through rapport.temps, while the paired ones go through en_paire, which times two actions
// in the same loop and leaves their medians in `paires`. main reads both stores at the end to
// print the ratios. Saves go to files in temporary folders; the real file is only read.
QTemporaryDir* dossier = nullptr;
QString source, cible, copie;
// The game's published file, on which the layout-keeping save is measured.
const QString reel = QStringLiteral(TAVELMOOR_REEL "/Province.csv");

void preparer() {
    dossier = new QTemporaryDir;
    source = dossier->filePath(QStringLiteral("Province.csv"));
    cible = dossier->filePath(QStringLiteral("ecrit.csv"));
    copie = dossier->filePath(QStringLiteral("copie.csv"));
    table_provinces t;
    // The accented letters lie outside ASCII, so names also exercise the text conversion on
    // reading and writing.
    const QString noms[] = {QStringLiteral("Lisboa"), QString::fromUtf8("Gaspésie"),
                            QStringLiteral("Tver"), QString::fromUtf8("Zürich")};
    for (int id = 1; id <= id_max; ++id) {
        // x stays within 100 to 18099 and y within 50 to 7049, so the offsets added or taken below
        // never give a negative position. Id 1 gives x = 137 and y = 103; id 2018 wraps around to
        // x = 2766 and y = 2004.
        const int x = 100 + (id * 37) % 18000, y = 50 + (id * 53) % 7000;
        // The names turn with the id: 1 gives "Gaspésie1", 4 comes back to "Lisboa4". The order of
        // the entries is that of the table's columns, 0 to 54.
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
    // Written by the program's own writer, so the benchmarks that read `source` meet the layout
    // that writer produces.
    ecrire_fichier_provinces(source, t);
}

void lecture(benchmark::State& s) {
    // One table serves all iterations and is overwritten by each read, which keeps its
    // construction out of the time.
    table_provinces t;
    for (auto _ : s) {
        auto r = lire_fichier_provinces(source, t);
        benchmark::DoNotOptimize(r);
    }
}

void ecriture(benchmark::State& s) {
    table_provinces t;
    // The table is filled before the loop, so that only the writing is timed.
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
        // The table is read from the bytes before they are moved into the image on the next line;
        // after the move `octets` can no longer be relied on.
        appliquer_octets_provinces(octets, t);
        image_fichier_provinces image(std::move(octets), t);
        benchmark::DoNotOptimize(image);
    }
}

// The real file read as the program reads it, then three cells edited.
struct fichier_edite {
    table_provinces table;
    image_fichier_provinces image;
    fichier_edite() {
        QByteArray octets;
        lire_fichier_entier(reel, octets, taille_max::provinces);
        appliquer_octets_provinces(octets, table);
        // The image is built while the table still matches the bytes. The edits come after it, so
        // table and image differ by exactly these cells when a save is asked for.
        image = image_fichier_provinces(std::move(octets), table);
        // One edit each near the start, in the middle and towards the end of the ids: a name, a
        // number and a text with an accent.
        table.ecrire(1, 0, u"Klondike");
        table.ecrire(812, 27, u"1234");
        table.ecrire(1614, 48, u"Côte-Nord");
    }
};

// File > Save keeping the layout, as the program makes it: the bytes, the count of the edits
// without a place, the safe write noted in the data folder, the state of the disk kept.
void enregistrer_tel_quel(const fichier_edite& f) {
    const QByteArray octets = f.image.octets_tel_quel(f.table);
    const int sans_place = f.image.provinces_sans_place(f.table);
    auto r = ecrire_fichier_sur(cible, octets, {dossier->path(), false, false});
    // Taken after the write, since it describes the file as this save left it.
    const etat_disque e = etat_disque_de(cible, octets);
    benchmark::DoNotOptimize(r);
    benchmark::DoNotOptimize(sans_place);
    benchmark::DoNotOptimize(e);
}

// Its floor: the same bytes written over a file and flushed to the disk (as `cp` does onto
// a file that is there), or into a new file (`nouveau`, the old one removed beforehand).
void ecrire_simplement(const QByteArray& octets, const QString& cible_copie = copie) {
    const QByteArray chemin = QFile::encodeName(cible_copie);
    // The flags serve both uses: an existing file is cut to zero length and written over, a
    // missing one is created. The mode 0644 counts only in the second case.
    const int fd = ::open(chemin.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    ssize_t n = ::write(fd, octets.constData(), size_t(octets.size()));
    ::fdatasync(fd);
    ::close(fd);
    benchmark::DoNotOptimize(n);
}

// The real file's bytes through the program's reader, with its checks (a regular file within
// the size of a province file).
QByteArray lire_octets_reels() {
    QByteArray octets;
    lire_fichier_entier(reel, octets, taille_max::provinces);
    return octets;
}

// Sizes the buffer from the file's length and fills it with a single read. Leaving the buffer
// uninitialized spares a fill that the read would overwrite at once.
QByteArray lire_simplement(const QString& chemin) {
    QByteArray octets(QFileInfo(chemin).size(), Qt::Uninitialized);
    const int fd = ::open(QFile::encodeName(chemin).constData(), O_RDONLY | O_CLOEXEC);
    ssize_t n = ::read(fd, octets.data(), size_t(octets.size()));
    ::close(fd);
    benchmark::DoNotOptimize(n);
    return octets;
}

void ecriture_tel_quel(benchmark::State& s) {
    // Built once: saving takes it as const, so the three edits are still pending in every
    // iteration.
    const fichier_edite f;
    for (auto _ : s)
        enregistrer_tel_quel(f);
}

// Two ways of doing the same work measured in the same iterations, one after the other and in
// turn first, so that the load of the shared machine weighs on both alike; the medians and
// their ratio are printed at the end.
struct paire {
    double premier = 0, second = 0; // medians, ms
};
// Keyed by the name given to en_paire, which main looks up again. The library may run a benchmark
// function several times while it settles the iteration count; each run replaces the entry, so the
// last one is what gets printed.
std::map<std::string, paire> paires;

// Takes a copy, so sorting leaves the caller's samples in order. No samples give 0, and an even
// count gives the upper of the two middle values: 1, 2, 3, 9 gives 3.
double mediane(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// `avant_b` prepares the ground for `b` and runs right before it, outside both measured spans. It
// still falls inside the benchmark's own iteration, so the time the library reports covers a, the
// preparation and b together; the useful figures are the counters set at the end. The default type
// of P is needed because a default argument takes no part in deduction; the empty lambda converts
// to that function pointer.
template <class A, class B, class P = void (*)()>
void en_paire(
    benchmark::State& s, const char* nom, A&& a, B&& b, P&& avant_b = [] {}) {
    using horloge = std::chrono::steady_clock;
    std::vector<double> ta, tb;
    bool a_d_abord = true;
    for (auto _ : s) {
        // A steady clock never steps back, so a change of the system time can't distort a span.
        auto mesurer = [](auto&& f) {
            const auto t0 = horloge::now();
            f();
            return std::chrono::duration<double, std::milli>(horloge::now() - t0).count();
        };
        // The first iteration runs a, preparation, b; the second preparation, b, a; and so on.
        // Each iteration adds one sample to both lists, so they keep the same length.
        if (a_d_abord) {
            ta.push_back(mesurer(a));
            avant_b();
            tb.push_back(mesurer(b));
        } else {
            avant_b();
            tb.push_back(mesurer(b));
            ta.push_back(mesurer(a));
        }
        a_d_abord = !a_d_abord;
    }
    const paire p{mediane(ta), mediane(tb)};
    s.counters["premier_ms"] = p.premier;
    s.counters["second_ms"] = p.second;
    // This is the ratio of the two medians, not the median of the ratios: 6 ms against 4 ms gives
    // 1.5. A second median of zero gives 0 instead of a division by zero.
    s.counters["rapport"] = p.second > 0 ? p.premier / p.second : 0;
    paires[nom] = p;
}

void paire_enregistrement_tel_quel_copie(benchmark::State& s) {
    const fichier_edite f;
    // The bytes are made once for the plain write, whereas the save builds them anew each time;
    // the ratio therefore includes that building.
    const QByteArray octets = f.image.octets_tel_quel(f.table);
    en_paire(
        s, "paire_enregistrement_tel_quel_copie", [&] { enregistrer_tel_quel(f); },
        [&] { ecrire_simplement(octets); });
}

void paire_enregistrement_tel_quel_nouveau(benchmark::State& s) {
    const fichier_edite f;
    const QByteArray octets = f.image.octets_tel_quel(f.table);
    const QString nouveau = dossier->filePath(QStringLiteral("nouveau.csv"));
    // The file is removed in the preparation step, so deleting it isn't charged to the plain
    // write. On the very first pass there is nothing to remove, and QFile::remove merely returns
    // false.
    en_paire(
        s, "paire_enregistrement_tel_quel_nouveau", [&] { enregistrer_tel_quel(f); },
        [&] { ecrire_simplement(octets, nouveau); }, [&] { QFile::remove(nouveau); });
}

void paire_octets_tel_quel_disposition_jeu(benchmark::State& s) {
    // Both sides work in memory on the same edited table, so no disk time enters this ratio.
    const fichier_edite f;
    en_paire(
        s, "paire_octets_tel_quel_disposition_jeu",
        [&] { benchmark::DoNotOptimize(f.image.octets_tel_quel(f.table)); },
        [&] { benchmark::DoNotOptimize(octets_fichier_provinces(f.table)); });
}

void paire_image_analyse(benchmark::State& s) {
    const QByteArray octets = lire_octets_reels();
    table_provinces lue;
    appliquer_octets_provinces(octets, lue);
    en_paire(
        s, "paire_image_analyse",
        [&] { benchmark::DoNotOptimize(image_fichier_provinces(octets, lue)); },
        [&] {
            // A new table for each parse, so its construction is counted here, unlike in
            // `lecture`.
            table_provinces t;
            appliquer_octets_provinces(octets, t);
            benchmark::DoNotOptimize(t);
        });
}

void paire_lecture_octets_simple(benchmark::State& s) {
    // Both sides read the same file, so the system's file cache helps whichever comes second; the
    // alternating order spreads that advantage over both.
    en_paire(
        s, "paire_lecture_octets_simple", [] { benchmark::DoNotOptimize(lire_octets_reels()); },
        [] { benchmark::DoNotOptimize(lire_simplement(reel)); });
}

// Uses the same whole-file read and safe write as the program but parses nothing. main divides the
// times of `lecture` and `ecriture` by this one.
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
QTemporaryDir* dossier_de(int autres) {
    static QTemporaryDir* dossiers[2] = {nullptr, nullptr};
    // One slot for 0 files and one for any other count, and a slot is filled only once. A second
    // non-zero count would get the folder made for the first, so callers have to agree on one,
    // here 20000. The reference lets the assignment below fill the static slot.
    QTemporaryDir*& d = dossiers[autres > 0];
    if (!d) {
        d = new QTemporaryDir;
        for (int i = 0; i < autres; ++i) {
            // The number is padded to six digits, so 42 gives "Province.csv.000042". Opening for
            // writing is enough to create the empty file, and the QFile closes it at the end of
            // each turn.
            QFile f(d->filePath(QStringLiteral("Province.csv.%1").arg(i, 6, 10, QLatin1Char('0'))));
            f.open(QIODevice::WriteOnly);
        }
    }
    return d;
}

void ecriture_dans_un_dossier(benchmark::State& s, int autres) {
    // The folder is made or found before the loop, so creating its files is never timed. From the
    // first save on it also holds Province.csv, which later saves replace.
    QTemporaryDir* d = dossier_de(autres);
    QByteArray octets;
    lire_fichier_entier(source, octets, taille_max::provinces);
    const QString chemin = d->filePath(QStringLiteral("Province.csv"));
    const options_ecriture options{dossier->path(), false, false};
    for (auto _ : s) {
        auto r = ecrire_fichier_sur(chemin, octets, options);
        benchmark::DoNotOptimize(r);
    }
}

// The registration macro takes a function with the state alone, and each wrapper's name becomes
// the key under which main finds its time.
void ecriture_dossier_vide(benchmark::State& s) {
    ecriture_dans_un_dossier(s, 0);
}
void ecriture_dossier_20000(benchmark::State& s) {
    ecriture_dans_un_dossier(s, 20000);
}

// The two saves in turn, in the same iterations.
void paire_dossier_20000_vide(benchmark::State& s) {
    QByteArray octets;
    lire_fichier_entier(source, octets, taille_max::provinces);
    // Both folders are the ones the two separate benchmarks use, already filled if those ran
    // earlier, and in any case made before the timing starts.
    const QString plein = dossier_de(20000)->filePath(QStringLiteral("Province.csv"));
    const QString vide = dossier_de(0)->filePath(QStringLiteral("Province.csv"));
    const options_ecriture options{dossier->path(), false, false};
    en_paire(
        s, "paire_dossier_20000_vide",
        [&] { benchmark::DoNotOptimize(ecrire_fichier_sur(plein, octets, options)); },
        [&] { benchmark::DoNotOptimize(ecrire_fichier_sur(vide, octets, options)); });
}

// What every save did before in such a folder, to find the toolkit's leftovers: the folder
// listed and a file info made for each entry.
void ancienne_recherche_des_restes(benchmark::State& s) {
    // A folder of its own, removed when the function returns. It is filled again at every call by
    // the library, but before the timed loop.
    QTemporaryDir d;
    for (int i = 0; i < 20000; ++i) {
        QFile f(d.filePath(QStringLiteral("Province.csv.%1").arg(i, 6, 10, QLatin1Char('0'))));
        f.open(QIODevice::WriteOnly);
    }
    for (auto _ : s) {
        const QFileInfoList infos = QDir(d.path()).entryInfoList(QDir::Files | QDir::Hidden);
        qint64 n = 0;
        // The prefix ends with a dot, so Province.csv itself would not count. All the files made
        // above match, which brings n to 20000.
        for (const QFileInfo& i : infos)
            n += i.fileName().startsWith(QStringLiteral("Province.csv.")) && i.isFile();
        benchmark::DoNotOptimize(n);
    }
}

} // namespace

// The library runs benchmarks in the order of these lines, so the folder saves come first.
BENCHMARK(ecriture_dossier_vide)->Unit(benchmark::kMillisecond);
BENCHMARK(ecriture_dossier_20000)->Unit(benchmark::kMillisecond);
BENCHMARK(paire_dossier_20000_vide)->Unit(benchmark::kMillisecond);
BENCHMARK(ancienne_recherche_des_restes)->Unit(benchmark::kMillisecond);
BENCHMARK(lecture)->Unit(benchmark::kMillisecond);
BENCHMARK(ecriture)->Unit(benchmark::kMillisecond);
BENCHMARK(lecture_avec_image)->Unit(benchmark::kMillisecond);
BENCHMARK(ecriture_tel_quel)->Unit(benchmark::kMillisecond);
BENCHMARK(copie_sans_analyse)->Unit(benchmark::kMillisecond);
BENCHMARK(paire_enregistrement_tel_quel_copie)->Unit(benchmark::kMillisecond);
BENCHMARK(paire_enregistrement_tel_quel_nouveau)->Unit(benchmark::kMillisecond);
BENCHMARK(paire_octets_tel_quel_disposition_jeu)->Unit(benchmark::kMillisecond);
BENCHMARK(paire_image_analyse)->Unit(benchmark::kMillisecond);
BENCHMARK(paire_lecture_octets_simple)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    // Must come first: the line below measures `source`, and the benchmarks need the paths.
    preparer();
    std::printf("file size: %lld bytes   load: %s\n", (long long)QFile(source).size(),
                charge_machine().constData());
    rapport_bench rapport;
    if (!lancer_benchmarks(argc, argv, rapport)) return 1;
    // The test before the division covers a run that gave no time for the plain copy, for instance
    // when a filter left it out. With 6 ms for a read and 3 ms for the copy, the line shows 2.00.
    const double plancher = rapport.temps["copie_sans_analyse"];
    if (plancher > 0)
        std::printf("read / copy floor: %.2f   write / copy floor: %.2f\n",
                    rapport.temps["lecture"] / plancher, rapport.temps["ecriture"] / plancher);
    // The first text of each entry must be spelled exactly as in the matching en_paire call,
    // because an entry that isn't found is skipped without a word. The lines are printed in this
    // order, whatever order the benchmarks ran in.
    const std::pair<const char*, const char*> titres[] = {
        {"paire_enregistrement_tel_quel_copie",
         "layout-keeping save of the real file (3 cells edited) / plain write + fdatasync"},
        {"paire_enregistrement_tel_quel_nouveau",
         "the same save / plain write + fdatasync into a new file"},
        {"paire_octets_tel_quel_disposition_jeu",
         "building the layout-keeping bytes / building the game layout's"},
        {"paire_dossier_20000_vide", "a save in a folder of 20000 files / in an empty one"},
        {"paire_image_analyse", "the read's file image / the parse (real file)"},
        {"paire_lecture_octets_simple", "the file's bytes read with the checks / a plain read"}};
    // find is used rather than the index operator, which would add an empty pair for a benchmark
    // that didn't run. The second median is checked because it is the divisor.
    for (const auto& [nom, titre] : titres)
        if (const auto p = paires.find(nom); p != paires.end() && p->second.second > 0)
            std::printf("%s: %.3f / %.3f ms = %.2f (medians of paired runs)\n", titre,
                        p->second.premier, p->second.second, p->second.premier / p->second.second);
    const double vide = rapport.temps["ecriture_dossier_vide"];
    if (vide > 0)
        std::printf("save in a folder of 20000 files / in an empty one: %.2f   (the listing "
                    "each save made before: %.2f of the empty-folder save)\n",
                    rapport.temps["ecriture_dossier_20000"] / vide,
                    rapport.temps["ancienne_recherche_des_restes"] / vide);
    // Deletes the folder with the generated file and what the saves wrote into it.
    delete dossier;
    return 0;
}
