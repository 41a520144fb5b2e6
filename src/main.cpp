#include "app/MDIForm1.h"
#include "app/etat_application.h"

#include <QApplication>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Tavelmoor"));
    QApplication::setApplicationVersion(QStringLiteral(TAVELMOOR_VERSION));

    etat_application etat;
    etat.dossier_programme = QCoreApplication::applicationDirPath();
    MDIForm1 fenetre(etat);
    fenetre.form_load();
    fenetre.show();
    return app.exec();
}
