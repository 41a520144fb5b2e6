/*
 * Turns stored settings and typed text into folders, file names and warning texts for a chooser.
 * The functions are independent and share no state except the list of drawing names, which is
 * built on first use. Where the disk is consulted, a path is first put into "/" form and looked up
 * without regard to case, and only then tested as a folder.
 */
#include "core/settings/chemins_choix.h"

#include "core/lang/langue.h"

#include "common/cp1252.h"
#include "common/fichiers.h"
#include "common/texte.h"

#include <QDir>
#include <QFileInfo>
#include <cmath>

QString dossier_a_ouvrir(const QString& reglage) {
    QString chemin = QDir::fromNativeSeparators(chemin_natif(reglage));
#ifdef Q_OS_WIN
    // "c:" alone means the drive itself.
    if (chemin.size() == 2 && chemin[1] == u':') chemin += u'/';
#endif
    if (!chemin.isEmpty() && QDir::isAbsolutePath(chemin)) {
        // A setting written by hand may differ in case from the folder on disk.
        QString essai = QDir::cleanPath(QDir::fromNativeSeparators(trouver_sans_casse(chemin)));
        // Climbs one level at a time until a folder exists: "/a/b/c" gives "/a" when neither
        // "/a/b/c" nor "/a/b" is there. At the root the parent is the same text, and the break
        // keeps the loop from running forever.
        while (!essai.isEmpty()) {
            const QFileInfo info(essai);
            if (info.isDir()) return QDir::cleanPath(info.absoluteFilePath());
            const QString parent = QDir::cleanPath(essai + QStringLiteral("/.."));
            if (parent == essai) break;
            essai = parent;
        }
    }
    return QDir::homePath();
}

QString couper_apres_dossier(const QString& reglage) {
    // A missing separator gives -1, so the larger index is the last separator of either kind:
    // "c:\gfx/a.csv" gives "c:\gfx/".
    const qsizetype fin = std::max(reglage.lastIndexOf(u'\\'), reglage.lastIndexOf(u'/'));
    return fin < 0 ? QString() : reglage.left(fin + 1);
}

int lecteur_du_dossier(const QStringList& lecteurs, const QString& dossier) {
    const QString d = QDir::fromNativeSeparators(dossier);
    int meilleur = 0;
    qsizetype longueur = -1;
    for (int i = 0; i < lecteurs.size(); ++i) {
        const QString racine = QDir::fromNativeSeparators(lecteurs[i]);
        // The longest matching root wins, since roots can nest: with "/" and "/mnt/", the folder
        // "/mnt/maps" matches both and gets the index of "/mnt/". Between equal lengths the first
        // stays.
        if (commence_par_sans_casse(d, racine) && racine.size() > longueur) {
            meilleur = i;
            longueur = racine.size();
        }
    }
    return meilleur;
}

const QStringList& dessins_terrain() {
    static const QStringList noms = [] {
        QStringList l;
        for (const char* famille : {"desert", "forest", "ice", "marsh", "mountain"})
            for (int n = 0; n <= 7; ++n)
                l << QStringLiteral("%1%2.bmp").arg(QLatin1String(famille)).arg(n);
        return l;
    }();
    return noms;
}

int compter_dessins_terrain(const QStringList& noms) {
    int trouves = 0;
    for (const QString& dessin : dessins_terrain())
        for (const QString& nom : noms)
            if (egal_sans_casse(nom, dessin)) {
                ++trouves;
                break;
            }
    return trouves;
}

QString nom_avec_csv(const QString& nom) {
    return contient_sans_casse(nom, u".csv") ? nom : nom + QStringLiteral(".csv");
}

QString refus_nom_saisi(const catalogue_langue& langue, const QString& nom) {
    if (nom.isEmpty()) return langue.message(message_numerote::rien_choisi);
    if (nom.contains(u'"')) return texte_erreur(langue, erreur_guillemet);
    return {};
}

QString refus_chemin(const catalogue_langue& langue, const QString& chemin) {
    if (cp1252_representable(chemin) && !chemin.contains(u'"')) return {};
    return texte_erreur(langue, erreur_chemin_hors_code).arg(chemin);
}

chemin_tape lire_chemin_tape(const QString& texte, const QString& dossier_courant) {
    chemin_tape c;
    const QString t = texte.trimmed();
    const QString chemin = QDir::fromNativeSeparators(chemin_natif(t));
    c.est_chemin =
        !t.isEmpty() && (t.contains(u'/') || t.contains(u'\\') || QDir::isAbsolutePath(chemin));
    if (!c.est_chemin) return c;
    const QString complet = QDir::cleanPath(QDir(dossier_courant).absoluteFilePath(chemin));
    const QString trouve = QDir::fromNativeSeparators(trouver_sans_casse(complet));
    if (QFileInfo(trouve).isDir()) {
        c.dossier = trouve;
        c.dossier_existe = true;
        return c;
    }
    // No folder has this path, so its last part becomes the file name, whether or not such a file
    // exists: "maps/new.csv" typed in "/data" gives the folder "/data/maps" and the name
    // "new.csv".
    const QFileInfo info(trouve);
    c.dossier = QDir::cleanPath(info.path());
    c.dossier_existe = QFileInfo(c.dossier).isDir();
    c.nom = info.fileName();
    return c;
}
