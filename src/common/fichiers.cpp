#include "common/fichiers.h"

#include "common/texte.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

resultat_fichier lire_fichier_entier(const QString& chemin, QByteArray& octets) {
    octets.clear();
    QFileInfo info(chemin);
    if (info.isDir()) return {false, QStringLiteral("Is a directory")};
    QFile f(chemin);
    if (!f.open(QIODevice::ReadOnly)) return {false, f.errorString()};
    octets = f.readAll();
    if (f.error() != QFileDevice::NoError) {
        octets.clear();
        return {false, f.errorString()};
    }
    return {};
}

resultat_fichier ecrire_fichier_sur(const QString& chemin, const QByteArray& octets) {
    QSaveFile f(chemin);
    // Never fall back to writing over the old file in place: a failure must leave it whole.
    f.setDirectWriteFallback(false);
    if (!f.open(QIODevice::WriteOnly)) return {false, f.errorString()};
    // A write that stops short (a full disk, a size limit) is tried again for the rest: the
    // next attempt fails outright and carries the system's reason.
    for (qsizetype ecrit = 0; ecrit < octets.size();) {
        const qint64 n = f.write(octets.constData() + ecrit, octets.size() - ecrit);
        if (n <= 0) {
            const QString raison = f.errorString();
            f.cancelWriting();
            return {false, raison};
        }
        ecrit += qsizetype(n);
    }
    if (!f.commit()) return {false, f.errorString()};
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
