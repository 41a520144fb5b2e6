// Writes the program's icon as PNG files for the desktop, one per size:
//   ecrire-icone <folder> <size>...   gives <folder>/<size>/tavelmoor.png
// The icon is the one the about box shows, drawn by the program itself.

#include "core/gfx/icone.h"
#include "common/fichiers.h"

#include <QBuffer>
#include <QDir>
#include <QTextStream>

int main(int argc, char** argv) {
    if (argc < 3) {
        QTextStream(stderr) << "usage: ecrire-icone <folder> <size>...\n";
        return 2;
    }
    const QDir dossier(QString::fromLocal8Bit(argv[1]));
    for (int i = 2; i < argc; ++i) {
        const int taille = QByteArray(argv[i]).toInt();
        const QString sous = QString::number(taille);
        if (taille <= 0 || !dossier.mkpath(sous)) return 1;
        QByteArray octets;
        QBuffer tampon(&octets);
        tampon.open(QIODevice::WriteOnly);
        if (!icone_programme(taille).save(&tampon, "PNG")) return 1;
        const QString chemin = dossier.filePath(sous + QStringLiteral("/tavelmoor.png"));
        const resultat_fichier r = ecrire_fichier_sur(chemin, octets);
        if (!r.ok) {
            QTextStream(stderr) << chemin << ": " << r.raison << "\n";
            return 1;
        }
    }
    return 0;
}
