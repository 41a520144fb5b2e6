// Saving the province file when the disk says no: the old file stays whole, nothing is left
// behind, the failure carries the system's reason; and a save over a file that another
// process is reading leaves that process its old content.

#include "outils_fichiers.h"
#include "pannes_disque.h"
#include "tables_essai.h"

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>
#include <cerrno>
#include <cstring>

using outils_test::ecrire_octets;
using outils_test::lire_octets;
using pannes_disque::dossier_verrouille;
using pannes_disque::taille_limitee;

namespace {

QStringList contenu(const QString& dossier) {
    return QDir(dossier).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
}

} // namespace

class test_pannes_provinces : public QObject {
    Q_OBJECT
private slots:
    void dossier_en_lecture_seule() {
        QTemporaryDir racine;
        const QString dossier = racine.filePath(QStringLiteral("jeu"));
        QVERIFY(QDir().mkpath(dossier));
        const QString chemin = dossier + QStringLiteral("/Province.csv");
        const QByteArray ancien = tables_essai::octets(0);
        QVERIFY(ecrire_octets(chemin, ancien));
        resultat_fichier r;
        {
            dossier_verrouille verrou(dossier);
            if (!verrou.refuse()) QSKIP("no way to make a folder refuse new files here");
            r = ecrire_fichier_provinces(chemin, tables_essai::table(1));
        }
        QVERIFY(!r.ok);
        QVERIFY(!r.raison.isEmpty());
        QCOMPARE(lire_octets(chemin), ancien);
        QCOMPARE(contenu(dossier), QStringList{QStringLiteral("Province.csv")});
    }

    // The write itself fails part way, over an old file or where there was none.
    void ecriture_qui_echoue_data() {
        QTest::addColumn<bool>("ancien_present");
        QTest::newRow("sur l'ancien fichier") << true;
        QTest::newRow("nouveau fichier") << false;
    }
    void ecriture_qui_echoue() {
        QFETCH(bool, ancien_present);
        QTemporaryDir dossier;
        const QString chemin = dossier.filePath(QStringLiteral("Province.csv"));
        const QByteArray ancien = "Id;ancien\r\n";
        if (ancien_present) QVERIFY(ecrire_octets(chemin, ancien));
        resultat_fichier r;
        {
            taille_limitee limite(64 * 1024);
            r = ecrire_fichier_provinces(chemin, tables_essai::table(1));
        }
        QVERIFY(!r.ok);
        QCOMPARE(r.raison, QString::fromLocal8Bit(std::strerror(EFBIG)));
        QCOMPARE(QFileInfo::exists(chemin), ancien_present);
        if (ancien_present) QCOMPARE(lire_octets(chemin), ancien);
        QCOMPARE(contenu(dossier.path()),
                 ancien_present ? QStringList{QStringLiteral("Province.csv")} : QStringList{});
    }

    // Another process has the file open while it is saved: the new file replaces the name,
    // the reader keeps reading the old content through its handle.
    void fichier_tenu_ouvert_par_un_autre() {
        QTemporaryDir dossier;
        const QString chemin = dossier.filePath(QStringLiteral("Province.csv"));
        const QByteArray ancien = tables_essai::octets(0);
        QVERIFY(ecrire_octets(chemin, ancien));
        QProcess lecteur;
        lecteur.start(QStringLiteral("/bin/sh"),
                      {QStringLiteral("-c"),
                       QStringLiteral("exec 3<\"$1\"; echo ouvert; read x; cat <&3"),
                       QStringLiteral("sh"), chemin});
        QVERIFY(lecteur.waitForStarted());
        QVERIFY(lecteur.waitForReadyRead(10000));
        QCOMPARE(lecteur.readLine(), QByteArray("ouvert\n"));

        const resultat_fichier r = ecrire_fichier_provinces(chemin, tables_essai::table(1));
        QVERIFY2(r.ok, qPrintable(r.raison));
        lecteur.write("\n");
        lecteur.closeWriteChannel();
        QVERIFY(lecteur.waitForFinished(10000));
        QCOMPARE(lecteur.exitCode(), 0);
        QCOMPARE(lecteur.readAllStandardOutput(), ancien);
        QCOMPARE(lire_octets(chemin), tables_essai::octets(1));
        QCOMPARE(contenu(dossier.path()), QStringList{QStringLiteral("Province.csv")});
    }
};

QTEST_GUILESS_MAIN(test_pannes_provinces)
#include "test_pannes_provinces.moc"
