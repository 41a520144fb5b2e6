// The check of the real province file with the shipped English language file, against its peer
// in the same run: verifier_codes.py, the same code look-ups in Python with a set of folded
// codes a table. Both the check alone and what the user waits for (the whole `tavelmoor
// --check FILE` process, wall time) are set against the script's look-ups and against its whole
// run; the parts of the command line (the language files, the reading, the check, the output)
// are measured apart, and `tavelmoor --help` gives the cost of a process that checks nothing.
//
// Then `--check --maps` on the world id map (18944 x 7296): the process's wall and CPU time,
// and the same beyond the id map's decoding, measured alone in this process; beside it the
// neighbours that the check asks of the map against the map window's whole index.
//
// An earlier build of the program may be named as the only argument: its processes are timed
// in the same run, as the figures before.

#include "carte_monde.h"
#include "common/fichiers.h"
#include "core/lang/langue.h"
#include "core/map/index_provinces.h"
#include "core/map/lecture_carte.h"
#include "core/map/voisins_provinces.h"
#include "core/province/fichier_provinces.h"
#include "core/session/etat_application.h"
#include "core/tools/ligne_commande.h"
#include "core/tools/verification.h"
#include "rapport_bench.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <ctime>
#include <fcntl.h>
#include <functional>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

double cpu_processus_ms() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

struct serie {
    std::vector<double> v;
    double mediane() const {
        std::vector<double> t = v;
        std::sort(t.begin(), t.end());
        return t.empty() ? 0 : t[t.size() / 2];
    }
    double min() const { return v.empty() ? 0 : *std::min_element(v.begin(), v.end()); }
    double max() const { return v.empty() ? 0 : *std::max_element(v.begin(), v.end()); }
};

void montrer(const char* quoi, const serie& s, const char* unite = "ms") {
    std::printf("  %-58s median %9.3f %s (min %.3f, max %.3f, %zu runs)\n", quoi, s.mediane(),
                unite, s.min(), s.max(), s.v.size());
}

// A run of another program, its standard output kept in `sortie` (a file: a long output
// cannot block it), its error output dropped.
struct execution {
    double mur_ms = 0;
    double cpu_ms = 0; // user and system time of the process and its threads
    QByteArray sortie;
};

execution executer(const QStringList& arguments, const QString& fichier_sortie) {
    std::vector<QByteArray> a;
    for (const QString& s : arguments)
        a.push_back(s.toLocal8Bit());
    std::vector<char*> argv;
    for (QByteArray& s : a)
        argv.push_back(s.data());
    argv.push_back(nullptr);
    const QByteArray chemin_sortie = fichier_sortie.toLocal8Bit();
    execution e;
    QElapsedTimer chrono;
    chrono.start();
    const pid_t pid = fork();
    if (pid == 0) {
        const int out = open(chemin_sortie.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        const int nul = open("/dev/null", O_WRONLY);
        dup2(out, 1);
        dup2(nul, 2);
        execvp(argv[0], argv.data());
        _exit(127);
    }
    int etat = 0;
    rusage r{};
    wait4(pid, &etat, 0, &r);
    e.mur_ms = chrono.nsecsElapsed() / 1e6;
    e.cpu_ms = (r.ru_utime.tv_sec + r.ru_stime.tv_sec) * 1e3 +
               (r.ru_utime.tv_usec + r.ru_stime.tv_usec) / 1e3;
    QFile f(fichier_sortie);
    if (f.open(QIODevice::ReadOnly)) e.sortie = f.readAll();
    return e;
}

double mesurer_ms(const std::function<void()>& f) {
    QElapsedTimer chrono;
    chrono.start();
    f();
    return chrono.nsecsElapsed() / 1e6;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QString source = QStringLiteral(TAVELMOOR_SOURCE);
    const QString fichier = source + QStringLiteral("/tests/data/real/Province.csv");
    const QString programme = QCoreApplication::applicationDirPath() + QStringLiteral("/tavelmoor");
    const QString ancien = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString();
    const QString langue = source + QStringLiteral("/lang/english.lng");
    QTemporaryDir dossier;
    const QString sortie = dossier.filePath(QStringLiteral("sortie.txt"));
    std::printf("load before: %s\n", charge_machine().constData());

    etat_application etat;
    etat.dossier_programme = source + QStringLiteral("/lang");
    etat.reglages.fixer(cle_reglage::lan, QStringLiteral("english.lng"));
    // The first reading of a process also reads the carried language file.
    const double langue_premiere = mesurer_ms([&] { lire_langue(etat); });
    if (!etat.document.lire_fichier(fichier).ok) {
        std::printf("the real file could not be read\n");
        return 1;
    }

    // The parts of the command line, each in this process, warm.
    serie s_langue, s_lecture, s_check, s_commande;
    size_t problemes = 0;
    FILE* nul = std::fopen("/dev/null", "w");
    for (int k = 0; k < 21; ++k) {
        s_check.v.push_back(
            mesurer_ms([&] { problemes = verifier_provinces(etat, etat.provinces).size(); }));
        etat_application e;
        e.dossier_programme = etat.dossier_programme;
        e.reglages.fixer(cle_reglage::lan, etat.reglages.lan());
        s_langue.v.push_back(mesurer_ms([&] { lire_langue(e); }));
        s_lecture.v.push_back(mesurer_ms([&] {
            QByteArray octets;
            lire_fichier_entier(fichier, octets, taille_max::provinces);
            e.document.lire_octets(octets);
        }));
        s_commande.v.push_back(mesurer_ms([&] {
            executer_ligne_commande({QStringLiteral("--check"), fichier}, etat.dossier_programme,
                                    nul, nul);
        }));
    }

    // The processes, interleaved so that a change of the machine's load falls on all alike.
    serie s_py_recherche, s_py_mur, s_proc, s_aide, s_ancien;
    for (int k = 0; k < 11; ++k) {
        const execution py =
            executer({QStringLiteral("python3"),
                      source + QStringLiteral("/bench/verifier_codes.py"), langue, fichier},
                     sortie);
        s_py_recherche.v.push_back(QString::fromUtf8(py.sortie).section(u' ', 0, 0).toDouble());
        s_py_mur.v.push_back(py.mur_ms);
        s_proc.v.push_back(
            executer({programme, QStringLiteral("--check"), fichier}, sortie).mur_ms);
        s_aide.v.push_back(executer({programme, QStringLiteral("--help")}, sortie).mur_ms);
        if (!ancien.isEmpty())
            s_ancien.v.push_back(
                executer({ancien, QStringLiteral("--check"), fichier}, sortie).mur_ms);
    }

    std::printf("\ntavelmoor --check on the real file (%zu problems)\n", problemes);
    montrer("the check itself (in this process)", s_check);
    montrer("reading the language file (first time in a process)", serie{{langue_premiere}});
    montrer("reading the language file (again)", s_langue);
    montrer("reading the province file", s_lecture);
    montrer("the whole command, output included (in this process)", s_commande);
    montrer("the whole process: tavelmoor --check FILE", s_proc);
    montrer("a process that checks nothing: tavelmoor --help", s_aide);
    if (!ancien.isEmpty()) montrer("the earlier build: --check FILE", s_ancien);
    montrer("Python: its look-ups alone", s_py_recherche);
    montrer("Python: the whole script", s_py_mur);
    const double check = s_check.mediane(), proc = s_proc.mediane(),
                 py_r = s_py_recherche.mediane(), py_m = s_py_mur.mediane();
    std::printf("  ratios (Python / ours, medians of this run):\n");
    std::printf("    Python's look-ups / the check:        %7.2f (goal >= 10)\n", py_r / check);
    std::printf("    Python's whole run / the check:       %7.2f\n", py_m / check);
    std::printf("    Python's look-ups / the whole process: %6.2f\n", py_r / proc);
    std::printf("    Python's whole run / the whole process: %5.2f\n", py_m / proc);
    if (!ancien.isEmpty())
        std::printf("    the earlier build's process / ours:   %7.2f\n", s_ancien.mediane() / proc);
    std::printf("  of the process, outside the command: %.3f ms (the libraries' loading, the "
                "application, the exit)\n",
                proc - s_commande.mediane());

    // --check --maps on the world id map.
    const QString carte = dossier.filePath(QStringLiteral("id.bmp"));
    fabriquer_carte_id().save(carte);
    serie s_decodage_mur, s_decodage_cpu, s_voisins_mur, s_voisins_cpu, s_index_mur, s_index_cpu;
    bool memes_voisins = true;
    {
        // Once before the figures: the file into the page cache, the first allocation.
        QImage image;
        charger_bitmap(carte, image);
    }
    const QStringList cartes = {QStringLiteral("--check"), fichier,
                                QStringLiteral("--maps"),  carte,
                                QStringLiteral("0"),       QStringLiteral("0")};
    // The whole command in this process beside a decoding just before it: what it costs beyond
    // the decoding, one pair at a time, so that both figures of a pair meet the same load.
    serie s_apres_mur, s_apres_cpu;
    for (int k = 0; k < 5; ++k) {
        QImage image;
        double c = cpu_processus_ms();
        s_decodage_mur.v.push_back(mesurer_ms([&] { charger_bitmap(carte, image); }));
        s_decodage_cpu.v.push_back(cpu_processus_ms() - c);
        index_provinces voisins, index;
        c = cpu_processus_ms();
        s_voisins_mur.v.push_back(mesurer_ms([&] { voisins = index_des_voisins(image); }));
        s_voisins_cpu.v.push_back(cpu_processus_ms() - c);
        c = cpu_processus_ms();
        s_index_mur.v.push_back(mesurer_ms([&] { index = construire_index(image); }));
        s_index_cpu.v.push_back(cpu_processus_ms() - c);
        for (int id = 0; id < 4096; ++id)
            memes_voisins = memes_voisins && voisins.fiche(id).voisins == index.fiche(id).voisins;
        image = QImage();
        c = cpu_processus_ms();
        const double mur =
            mesurer_ms([&] { executer_ligne_commande(cartes, etat.dossier_programme, nul, nul); });
        s_apres_mur.v.push_back(mur - s_decodage_mur.v.back());
        s_apres_cpu.v.push_back(cpu_processus_ms() - c - s_decodage_cpu.v.back());
    }
    serie s_maps_mur, s_maps_cpu, s_ancien_mur, s_ancien_cpu;
    for (int k = 0; k < 7; ++k) {
        const execution e = executer(QStringList{programme} + cartes, sortie);
        s_maps_mur.v.push_back(e.mur_ms);
        s_maps_cpu.v.push_back(e.cpu_ms);
        if (!ancien.isEmpty()) {
            const execution a = executer(QStringList{ancien} + cartes, sortie);
            s_ancien_mur.v.push_back(a.mur_ms);
            s_ancien_cpu.v.push_back(a.cpu_ms);
        }
    }
    std::printf("\ntavelmoor --check --maps on the world id map\n");
    montrer("decoding the id map: wall (in this process)", s_decodage_mur);
    montrer("decoding the id map: CPU", s_decodage_cpu);
    montrer("the neighbours the check asks for: wall", s_voisins_mur);
    montrer("the neighbours the check asks for: CPU", s_voisins_cpu);
    montrer("the map window's whole index (as before): wall", s_index_mur);
    montrer("the map window's whole index (as before): CPU", s_index_cpu);
    std::printf("  the same neighbours in both: %s\n", memes_voisins ? "yes" : "NO");
    montrer("the command in this process beyond its decoding: wall", s_apres_mur);
    montrer("the command in this process beyond its decoding: CPU", s_apres_cpu);
    std::printf("  in this process, beyond the decoding: CPU / wall %.2f (medians; goal <= 1.2)\n",
                s_apres_cpu.mediane() / s_apres_mur.mediane());
    montrer("the whole process: wall", s_maps_mur);
    montrer("the whole process: CPU", s_maps_cpu);
    // Beyond the decoding, from the least disturbed runs (the minimums) and from the medians.
    auto au_dela = [&](const char* quoi, const serie& mur, const serie& cpu) {
        const double m_min = mur.min() - s_decodage_mur.min(),
                     c_min = cpu.min() - s_decodage_cpu.min(),
                     m_med = mur.mediane() - s_decodage_mur.mediane(),
                     c_med = cpu.mediane() - s_decodage_cpu.mediane();
        std::printf("  %s beyond the decoding: minimums wall %.1f ms, CPU %.1f ms, CPU / wall "
                    "%.2f; medians wall %.1f ms, CPU %.1f ms, CPU / wall %.2f (goal <= 1.2)\n",
                    quoi, m_min, c_min, c_min / m_min, m_med, c_med, c_med / m_med);
    };
    au_dela("ours", s_maps_mur, s_maps_cpu);
    if (!ancien.isEmpty()) {
        montrer("the earlier build: wall", s_ancien_mur);
        montrer("the earlier build: CPU", s_ancien_cpu);
        au_dela("the earlier build", s_ancien_mur, s_ancien_cpu);
    }
    std::printf("load after: %s\n", charge_machine().constData());
    return 0;
}
