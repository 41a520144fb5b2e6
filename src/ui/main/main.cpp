#include "core/session/etat_application.h"
#include "core/tools/ligne_commande.h"
#include "ui/main/MDIForm1.h"

#include <QApplication>
#include <QCoreApplication>
#include <QTimer>
#include <cstdio>
#include <optional>

namespace {

// The command line runs without any window, so without a display: only a core application.
std::optional<int> traiter_arguments(int argc, char** argv) {
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    if (!ligne_commande_demandee(arguments)) return std::nullopt;
    QCoreApplication app(argc, argv);
    return executer_ligne_commande(arguments, QCoreApplication::applicationDirPath(), stdout,
                                   stderr);
}

} // namespace

int main(int argc, char** argv) {
    if (const std::optional<int> etat_sortie = traiter_arguments(argc, argv)) return *etat_sortie;

    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Tavelmoor"));
    QApplication::setApplicationVersion(QStringLiteral(TAVELMOOR_VERSION));

    etat_application etat;
    etat.dossier_programme = QCoreApplication::applicationDirPath();
    MDIForm1 fenetre(etat);
    fenetre.form_load();
    fenetre.show();
    // Once the window is up: the edits of a run that did not end normally, then a province file
    // named on the command line.
    QTimer::singleShot(0, &fenetre,
                       [&fenetre] { fenetre.demarrer(QCoreApplication::arguments()); });
    return app.exec();
}
