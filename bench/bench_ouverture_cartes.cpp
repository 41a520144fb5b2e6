// Opening the three world maps (18944 x 7296 pixels, 24-bit files): the program's own opening
// (every file examined, then decoded) with 1, 3, 6 and 15 decoding threads and the program's
// default, against a plain sequential read of the same three files one after the other, taken
// in turn in the same run. Warm: the files in the page cache; cold: each file's pages dropped
// before every figure (posix_fadvise POSIX_FADV_DONTNEED once its pages are on disk), which
// leaves the other programs' pages alone. `fincore` (util-linux), when present, shows what is
// left of the files in the cache. Each figure also gives the process's CPU time: on a busy
// machine the opening waits for processors more than for the disk. Arguments: [runs] (default
// 5).

#include "carte_monde.h"
#include "core/map/lecture_carte.h"
#include "rapport_bench.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <ctime>
#include <fcntl.h>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

// The file's pages out of the page cache: written to disk first, as dirty pages stay.
bool refroidir(const QString& chemin) {
    const int fd = ::open(QFile::encodeName(chemin).constData(), O_RDONLY);
    if (fd < 0) return false;
    ::fdatasync(fd);
    const bool ok = ::posix_fadvise(fd, 0, 0, POSIX_FADV_DONTNEED) == 0;
    ::close(fd);
    return ok;
}

// The peer: the three files read one after the other in chunks of 4 MB, nothing decoded.
double lecture_sequentielle(const QStringList& chemins) {
    QByteArray tampon(4 << 20, Qt::Uninitialized);
    QElapsedTimer chrono;
    chrono.start();
    qint64 total = 0;
    for (const QString& c : chemins) {
        QFile f(c);
        if (!f.open(QIODevice::ReadOnly | QIODevice::Unbuffered)) return -1;
        for (qint64 n; (n = f.read(tampon.data(), tampon.size())) > 0;)
            total += n;
    }
    const double s = chrono.nsecsElapsed() / 1e9;
    benchmark::DoNotOptimize(total);
    return s;
}

// The program's opening: the files examined, then decoded with `fils` threads (0: its default).
double ouvrir(const QStringList& chemins, int fils) {
    QElapsedTimer chrono;
    chrono.start();
    ouverture_cartes o;
    bitmaps_carte b;
    if (!cartes_ouvrables(examiner_cartes(chemins[0], chemins[1], chemins[2], o))) return -1;
    if (!decoder_cartes(o, b, nullptr, fils).empty() || b.id.isNull()) return -1;
    const double s = chrono.nsecsElapsed() / 1e9;
    return s;
}

double cpu_processus() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) + t.tv_nsec / 1e9;
}

double mediane_de(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

struct serie {
    std::string nom;
    int fils; // -1: the sequential read
    std::vector<double> secondes, cpu;
    double mediane() const { return mediane_de(secondes); }
};

void fincore(const QStringList& chemins) {
    const QString outil = QStandardPaths::findExecutable(QStringLiteral("fincore"));
    if (outil.isEmpty()) return;
    QProcess p;
    p.start(outil, chemins);
    p.waitForFinished();
    std::printf("%s", p.readAllStandardOutput().constData());
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const int tours = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
    QTemporaryDir dossier;
    const QStringList chemins = {dossier.filePath(QStringLiteral("carte1.bmp")),
                                 dossier.filePath(QStringLiteral("carte2.bmp")),
                                 dossier.filePath(QStringLiteral("id.bmp"))};
    {
        const QImage id = fabriquer_carte_id();
        vue_de(id, 1).save(chemins[0]);
        vue_de(id, 2).save(chemins[1]);
        id.save(chemins[2]);
    }
    qint64 octets = 0;
    for (const QString& c : chemins)
        octets += QFile(c).size();
    std::printf("three files of %dx%d pixels, %.0f MB in all; %d runs; load before: %s\n", largeur,
                hauteur, octets / 1048576.0, tours, charge_machine().constData());

    for (bool froid : {false, true}) {
        std::vector<serie> series = {{"sequential read", -1, {}, {}}, {"1 thread", 1, {}, {}},
                                     {"3 threads", 3, {}, {}},        {"6 threads", 6, {}, {}},
                                     {"15 threads", 15, {}, {}},      {"default", 0, {}, {}}};
        if (!froid) { // the files in the cache once before the warm figures
            lecture_sequentielle(chemins);
        }
        bool refroidi = true;
        // Each run starts one figure further, so that no figure always follows the same one.
        for (int t = 0; t < tours; ++t)
            for (size_t k = 0; k < series.size(); ++k) {
                serie& s = series[(k + size_t(t)) % series.size()];
                if (froid)
                    for (const QString& c : chemins)
                        refroidi = refroidir(c) && refroidi;
                if (froid && t == 0 && k == 0) fincore(chemins);
                const double c = cpu_processus();
                const double x =
                    s.fils < 0 ? lecture_sequentielle(chemins) : ouvrir(chemins, s.fils);
                s.cpu.push_back(cpu_processus() - c);
                if (x < 0) {
                    std::printf("the files could not be read\n");
                    return 1;
                }
                s.secondes.push_back(x);
            }
        if (froid && !refroidi) std::printf("the pages of the files could not be dropped\n");
        std::printf("%s (%s), load now %s:\n", froid ? "cold" : "warm",
                    froid ? "pages dropped by posix_fadvise before each figure" : "files cached",
                    charge_machine().constData());
        const double pair = series[0].mediane();
        for (const serie& s : series) {
            const auto [mn, mx] = std::minmax_element(s.secondes.begin(), s.secondes.end());
            std::printf("  %-16s median %.3f s (min %.3f, max %.3f), CPU %.3f s, %.0f MB/s; "
                        "ratio to the sequential read %.2f%s\n",
                        s.nom.c_str(), s.mediane(), *mn, *mx, mediane_de(s.cpu),
                        octets / 1048576.0 / s.mediane(), s.mediane() / pair,
                        froid && s.fils >= 0 ? " (goal <= 1.2)" : "");
        }
    }
    return 0;
}
