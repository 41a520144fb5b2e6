#include "common/fichiers.h"

#include "common/texte.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <cerrno>

QString refus_fichier(const QString& chemin, qint64 limite) {
    const QFileInfo info(chemin);
    if (!info.exists()) return {}; // opening tells the system's own reason
    if (info.isDir()) return QStringLiteral("Is a directory");
    // A device or a FIFO would be read without end, or block the program on opening.
    if (!info.isFile()) return QStringLiteral("Not a regular file");
    if (info.size() > limite)
        return QStringLiteral("The file holds %1 bytes, more than the %2 that a file of this kind "
                              "may hold")
            .arg(info.size())
            .arg(limite);
    return {};
}

resultat_fichier lire_fichier_entier(const QString& chemin, QByteArray& octets, qint64 limite) {
    octets.clear();
    if (const QString refus = refus_fichier(chemin, limite); !refus.isEmpty())
        return {false, refus};
    QFile f(chemin);
    if (!f.open(QIODevice::ReadOnly)) return {false, f.errorString()};
    // At most one byte past the limit: a file that grew since it was looked at is still refused.
    octets = f.read(limite + 1);
    if (f.error() != QFileDevice::NoError) {
        octets.clear();
        return {false, f.errorString()};
    }
    if (octets.size() > limite) {
        octets.clear();
        return {false, refus_fichier(chemin, limite)};
    }
    return {};
}

namespace {

// Writes all the bytes, trying again for the rest after a short write: the next attempt fails
// outright and carries the system's reason (a full disk, a size limit).
template <class Fichier> resultat_fichier ecrire_tout(Fichier& f, const QByteArray& octets) {
    for (qsizetype ecrit = 0; ecrit < octets.size();) {
        const qint64 n = f.write(octets.constData() + ecrit, octets.size() - ecrit);
        if (n <= 0) return {false, f.errorString()};
        ecrit += qsizetype(n);
    }
    return {};
}

// The toolkit names its temporary file after the target, a point and six random letters; a
// save killed before its end leaves it there.
bool reste_de_sauvegarde(const QString& nom, const QString& cible) {
    if (nom.size() != cible.size() + 7 || !nom.startsWith(cible) || nom[cible.size()] != u'.')
        return false;
    int majuscules = 0;
    bool minuscule_en_tete = false;
    for (qsizetype i = cible.size() + 1; i < nom.size(); ++i) {
        const char16_t c = nom[i].unicode();
        const bool majuscule = c >= u'A' && c <= u'Z';
        if (!majuscule && !(c >= u'a' && c <= u'z')) return false;
        majuscules += majuscule;
        if (i == cible.size() + 1) minuscule_en_tete = !majuscule;
    }
    // A word that the user may have given a copy ("backup", "BACKUP", "Backup") is never
    // taken for one: the toolkit's letters mix both cases but in a few names out of a hundred.
    const bool mot = majuscules == 0 || majuscules == 6 || (majuscules == 1 && !minuscule_en_tete);
    return !mot;
}

void retirer_restes(const QString& chemin) {
    const QFileInfo cible(chemin);
    QDir dossier = cible.absoluteDir();
    // Listed whole: the target's name may hold characters that a name filter reads as
    // wildcards.
    const QStringList noms =
        dossier.entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::NoSort);
    for (const QString& nom : noms)
        if (reste_de_sauvegarde(nom, cible.fileName())) dossier.remove(nom);
}

} // namespace

resultat_fichier ecrire_fichier_sur(const QString& chemin, const QByteArray& octets) {
    QSaveFile f(chemin);
    // A folder that refuses new files leaves no room for the temporary file: the toolkit then
    // writes the existing file in place. Everywhere else the old file stays whole until the
    // new one is complete.
    f.setDirectWriteFallback(true);
    if (!f.open(QIODevice::WriteOnly)) {
        const int erreur = errno;
        // The toolkit falls back only when the folder denies access; a folder that root may
        // not change (marked immutable) answers "not permitted" and gets the same fallback.
        if (erreur != EPERM || !QFileInfo(chemin).isFile()) return {false, f.errorString()};
        QFile direct(chemin);
        if (!direct.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return {false, direct.errorString()};
        const resultat_fichier r = ecrire_tout(direct, octets);
        if (!r.ok) return r;
        if (!direct.flush()) return {false, direct.errorString()};
        return {};
    }
    const resultat_fichier r = ecrire_tout(f, octets);
    if (!r.ok) {
        f.cancelWriting();
        return r;
    }
    if (!f.commit()) return {false, f.errorString()};
    retirer_restes(chemin);
    return {};
}

QString chemin_natif(const QString& chemin) {
    QString c = chemin;
    c.replace(u'\\', u'/');
    return QDir::toNativeSeparators(c);
}

QString joindre_chemin(const QString& dossier, const QString& nom) {
    QString d = chemin_natif(dossier);
    if (d.isEmpty()) return chemin_natif(nom);
    if (!d.endsWith(QDir::separator())) d += QDir::separator();
    QString n = chemin_natif(nom);
    while (n.startsWith(QDir::separator()))
        n.remove(0, 1);
    return d + n;
}

QString trouver_sans_casse(const QString& chemin) {
    const QString natif = QDir::fromNativeSeparators(chemin_natif(chemin));
    if (natif.isEmpty() || QFileInfo::exists(natif)) return QDir::toNativeSeparators(natif);
    const QStringList parties = natif.split(u'/');
    QString courant = natif.startsWith(u'/') ? QStringLiteral("/") : QString();
    bool perdu = false;
    for (int i = 0; i < parties.size(); ++i) {
        const QString& partie = parties[i];
        if (partie.isEmpty()) continue;
        QString essai = courant.isEmpty()        ? partie
                        : courant.endsWith(u'/') ? courant + partie
                                                 : courant + u'/' + partie;
        if (!perdu && !QFileInfo::exists(essai)) {
            QDir dossier(courant.isEmpty() ? QStringLiteral(".") : courant);
            const QStringList noms = dossier.entryList(QDir::AllEntries | QDir::Hidden |
                                                       QDir::System | QDir::NoDotAndDotDot);
            QString trouve;
            for (const QString& nom : noms)
                if (egal_sans_casse(nom, partie)) {
                    trouve = nom;
                    break;
                }
            if (trouve.isEmpty())
                perdu = true;
            else
                essai = courant.isEmpty()        ? trouve
                        : courant.endsWith(u'/') ? courant + trouve
                                                 : courant + u'/' + trouve;
        }
        courant = essai;
    }
    if (perdu) return QDir::toNativeSeparators(natif);
    return QDir::toNativeSeparators(courant);
}
