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
    // A folder that takes no new file: the file there, if writable, is written in place (no
    // temporary file can be made beside it); a new file cannot be made at all.
    void dossier_en_lecture_seule_data() {
        QTest::addColumn<bool>("ancien_present");
        QTest::newRow("sur l'ancien fichier") << true;
        QTest::newRow("nouveau fichier") << false;
    }
    void dossier_en_lecture_seule() {
        QFETCH(bool, ancien_present);
        QTemporaryDir racine;
        const QString dossier = racine.filePath(QStringLiteral("jeu"));
        QVERIFY(QDir().mkpath(dossier));
        const QString chemin = dossier + QStringLiteral("/Province.csv");
        // Longer than the new content: a write in place must not leave the old tail.
        QByteArray ancien = tables_essai::octets(0) + QByteArray(5000, 'x');
        if (ancien_present) QVERIFY(ecrire_octets(chemin, ancien));
        resultat_fichier r;
        {
            dossier_verrouille verrou(dossier);
            if (!verrou.refuse()) QSKIP("no way to make a folder refuse new files here");
            r = ecrire_fichier_provinces(chemin, tables_essai::table(1));
        }
        QCOMPARE(r.ok, ancien_present);
        if (ancien_present) {
            QCOMPARE(lire_octets(chemin), tables_essai::octets(1));
            QCOMPARE(contenu(dossier), QStringList{QStringLiteral("Province.csv")});
        } else {
            QVERIFY(!r.raison.isEmpty());
            QCOMPARE(contenu(dossier), QStringList{});
        }
    }

    // A save killed at the wrong moment may leave the toolkit's temporary file (the target's
    // name, a point and six letters of both cases) beside the target: the next save of that
    // target takes it away, and nothing else (a copy named with a word stays).
    void restes_d_une_sauvegarde_tuee() {
        QTemporaryDir dossier;
        const QString chemin = dossier.filePath(QStringLiteral("Province.csv"));
        const QStringList restes = {QStringLiteral("Province.csv.aBcDeF"),
                                    QStringLiteral("Province.csv.QwErTY")};
        // A name that a wildcard pattern would misread is cleaned up the same way.
        const QString crochets = dossier.filePath(QStringLiteral("[v2] *.csv"));
        QVERIFY(ecrire_octets(crochets + QStringLiteral(".XyZabc"), "reste"));
        QVERIFY(ecrire_fichier_provinces(crochets, tables_essai::table(0)).ok);
        QVERIFY(QFile::remove(crochets));
        const QStringList gardes = {
            QStringLiteral("Province.csv.bak"),    QStringLiteral("Province.csv.abcdefg"),
            QStringLiteral("Province.csv.ab1def"), QStringLiteral("Province.csvaBcDeF"),
            QStringLiteral("Autre.csv.aBcDeF"),    QStringLiteral("province.csv.aBcDeF"),
            QStringLiteral("Province.csv.backup"), QStringLiteral("Province.csv.BACKUP"),
            QStringLiteral("Province.csv.Backup"), QStringLiteral("Province.csv.DoSsiE"),
        };
        for (const QString& n : restes + gardes.mid(0, gardes.size() - 1))
            QVERIFY(ecrire_octets(dossier.filePath(n), "reste"));
        QVERIFY(QDir(dossier.path()).mkdir(gardes.last())); // a folder is never removed
        const resultat_fichier r = ecrire_fichier_provinces(chemin, tables_essai::table(1));
        QVERIFY2(r.ok, qPrintable(r.raison));
        QStringList attendu = gardes;
        attendu << QStringLiteral("Province.csv");
        attendu.sort();
        QStringList vu = contenu(dossier.path());
        vu.sort();
        QCOMPARE(vu, attendu);
        QCOMPARE(lire_octets(chemin), tables_essai::octets(1));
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
