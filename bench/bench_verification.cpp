// The check of the real province file with the shipped English language file, against its peer
// in the same run: verifier_codes.py, the same code look-ups in Python with a set of folded
// codes a table. Medians of 21 runs of the check and of 7 runs of the script.

#include "core/lang/langue.h"
#include "core/province/fichier_provinces.h"
#include "core/tools/verification.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <algorithm>
#include <cstdio>
#include <vector>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QString source = QStringLiteral(TAVELMOOR_SOURCE);
    const QString fichier = source + QStringLiteral("/tests/data/real/Province.csv");
    etat_application etat;
    etat.dossier_programme = source + QStringLiteral("/lang");
    etat.reglages.fixer(cle_reglage::lan, QStringLiteral("english.lng"));
    if (!lire_langue(etat).ok || !etat.document.lire_fichier(fichier).ok) {
        std::printf("the real files could not be read\n");
        return 1;
    }
    std::vector<double> check;
    size_t problemes = 0;
    for (int k = 0; k < 21; ++k) {
        QElapsedTimer chrono;
        chrono.start();
        problemes = verifier_provinces(etat).size();
        check.push_back(chrono.nsecsElapsed() / 1e6);
    }
    std::vector<double> python;
    for (int k = 0; k < 7; ++k) {
        QProcess p;
        p.start(QStringLiteral("python3"),
                {source + QStringLiteral("/bench/verifier_codes.py"),
                 etat.dossier_programme + QStringLiteral("/english.lng"), fichier});
        if (!p.waitForFinished(60000)) return 1;
        python.push_back(
            QString::fromUtf8(p.readAllStandardOutput()).section(u' ', 0, 0).toDouble());
    }
    std::sort(check.begin(), check.end());
    std::sort(python.begin(), python.end());
    std::printf("check of the real file (%zu problems): median %.3f ms (min %.3f, max %.3f)\n",
                problemes, check[10], check.front(), check.back());
    std::printf("Python's look-ups of the same codes: median %.3f ms (min %.3f, max %.3f)\n",
                python[3], python.front(), python.back());
    std::printf("Python / check: %.2f (goal >= 10)\n", python[3] / check[10]);
    return 0;
}
