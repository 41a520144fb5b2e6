#include "app/MDIForm1.h"
#include "app/etat_application.h"

#include <QApplication>
#include <QTimer>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Tavelmoor"));
    QApplication::setApplicationVersion(QStringLiteral(TAVELMOOR_VERSION));

    etat_application etat;
    etat.dossier_programme = QCoreApplication::applicationDirPath();
    MDIForm1 fenetre(etat);
    fenetre.form_load();
    fenetre.show();
    // A province file named on the command line is read once the window is up.
    QTimer::singleShot(0, &fenetre,
                       [&fenetre] { fenetre.lire_en_argument(QCoreApplication::arguments()); });
    return app.exec();
}
