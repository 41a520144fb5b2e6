// Start-up of the main window up to its first showing, with a "config.txt" that names 25
// sprite definition files (the most the settings keep) and the shipped English language file:
// the settings, the 25 sprite files, the Langue menu, the language file, the panel's lists
// and captions, the Graphisme menu, then the window shown and exposed. Goal: under 300 ms.
// The first start of the process (fonts, styles and plugins loaded cold) is printed apart.

#include "common/fichiers.h"
#include "core/gfx/registre_gfx.h"
#include "core/session/config_programme.h"
#include "core/settings/reglages.h"
#include "rapport_bench.h"
#include "ui/main/MDIForm1.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QWindow>
#include <cstdio>
#include <memory>

namespace {

QTemporaryDir* dossier = nullptr;

// 25 sprite files spread over the four kinds so that every table has room and no kind is
// left without a set: start-up then shows no message box.
bool preparer() {
    dossier = new QTemporaryDir;
    const QString langue =
        joindre_chemin(QCoreApplication::applicationDirPath(), QStringLiteral("english.lng"));
    if (!QFile::copy(langue, dossier->filePath(QStringLiteral("english.lng")))) {
        std::fprintf(stderr, "no english.lng beside the benchmark (%s)\n", qPrintable(langue));
        return false;
    }
    QByteArray config = "\"GFX\",\"" + dossier->path().toUtf8() +
                        "\",0\r\n"
                        "\"GFX2\",\"c:\",0\r\n\"CSV\",\"c:\",0\r\n\"CSV2\",\"c:\",0\r\n"
                        "\"BMP\",\"c:\",0\r\n\"LAN\",\"english.lng\",0\r\n";
    const struct {
        const char* genre;
        int nombre;
    } genres[] = {{"ville", 6}, {"armées", 12}, {"port", 4}, {"manuf", 3}};
    int n = 0;
    for (const auto& g : genres)
        for (int i = 0; i < g.nombre; ++i, ++n) {
            const QString chemin = dossier->filePath(QStringLiteral("sprite%1.spr").arg(n));
            const QByteArray spr = "Sprite = {\n\tBitmap = \"sprite" + QByteArray::number(n) +
                                   ".bmp\"\n\tOrigin = { x = 14 y = 16 }\n\tFrames = 1\n}\n";
            if (!ecrire_fichier_sur(chemin, spr).ok) return false;
            config += "\"" + QByteArray(g.genre) + "\",\"" + chemin.toUtf8() + "\",\"Jeu " +
                      QByteArray::number(n) + "\"\r\n";
        }
    // The settings file is 8-bit: "armées" in Windows-1252.
    config.replace("armées", "arm\xe9"
                             "es");
    return ecrire_fichier_sur(dossier->filePath(QStringLiteral("config.txt")), config).ok;
}

// One start: a fresh state and window, loaded, shown and exposed.
std::unique_ptr<MDIForm1> demarrer(etat_application& etat) {
    etat.dossier_programme = dossier->path();
    auto fenetre = std::make_unique<MDIForm1>(etat);
    fenetre->form_load();
    fenetre->show();
    while (!fenetre->windowHandle() || !fenetre->windowHandle()->isExposed())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    QCoreApplication::processEvents();
    return fenetre;
}

void demarrage(benchmark::State& s) {
    for (auto _ : s) {
        s.PauseTiming();
        auto etat = std::make_unique<etat_application>();
        s.ResumeTiming();
        auto fenetre = demarrer(*etat);
        s.PauseTiming();
        if (etat->gfx.nb_fichiers != 25) s.SkipWithError("the 25 sprite files were not read");
        fenetre.reset();
        etat.reset();
        s.ResumeTiming();
    }
}

// The settings and the 25 sprite files alone, without any window.
void reglages_seuls(benchmark::State& s) {
    for (auto _ : s) {
        s.PauseTiming();
        auto etat = std::make_unique<etat_application>();
        etat->dossier_programme = dossier->path();
        s.ResumeTiming();
        benchmark::DoNotOptimize(lire_reglages(etat->dossier_programme, etat->reglages, etat->gfx));
        s.PauseTiming();
        etat.reset();
        s.ResumeTiming();
    }
}

} // namespace

BENCHMARK(demarrage)->Unit(benchmark::kMillisecond);
BENCHMARK(reglages_seuls)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Tavelmoor"));
    QApplication::setApplicationVersion(QStringLiteral(TAVELMOOR_VERSION));
    if (!preparer()) return 1;
    {
        QElapsedTimer chrono;
        chrono.start();
        etat_application etat;
        auto fenetre = demarrer(etat);
        std::printf("first start of the process: %.1f ms (%d sprite files read)\n",
                    chrono.nsecsElapsed() / 1e6, int(etat.gfx.nb_fichiers));
    }
    rapport_bench rapport;
    const bool ok = lancer_benchmarks(argc, argv, rapport);
    delete dossier;
    return ok ? 0 : 1;
}
