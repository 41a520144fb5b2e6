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

// The files this process holds open.
qsizetype fichiers_ouverts() {
    return QDir(QStringLiteral("/proc/self/fd")).entryList(QDir::AllEntries | QDir::System).size();
}

} // namespace

class test_pannes_provinces : public QObject {
    Q_OBJECT
private slots:
    // A folder that takes no new file: the file there is written in place only when the
    // caller allows it (the user agreed), after its old bytes are kept in the data folder; a
    // new file cannot be made at all.
    void dossier_en_lecture_seule_data() {
        QTest::addColumn<bool>("ancien_present");
        QTest::addColumn<bool>("sur_place");
        QTest::newRow("sur l'ancien fichier, accepté") << true << true;
        QTest::newRow("sur l'ancien fichier, pas demandé") << true << false;
        QTest::newRow("nouveau fichier") << false << true;
    }
    void dossier_en_lecture_seule() {
        QFETCH(bool, ancien_present);
        QFETCH(bool, sur_place);
        QTemporaryDir racine;
        const QString dossier = racine.filePath(QStringLiteral("jeu"));
        const QString donnees = racine.filePath(QStringLiteral("programme"));
        QVERIFY(QDir().mkpath(dossier));
        QVERIFY(QDir().mkpath(donnees));
        const QString chemin = dossier + QStringLiteral("/Province.csv");
        // Longer than the new content: a write in place must not leave the old tail.
        QByteArray ancien = tables_essai::octets(0) + QByteArray(5000, 'x');
        if (ancien_present) QVERIFY(ecrire_octets(chemin, ancien));
        resultat_fichier r;
        {
            dossier_verrouille verrou(dossier);
            if (!verrou.refuse()) QSKIP("no way to make a folder refuse new files here");
            r = ecrire_fichier_provinces(chemin, tables_essai::table(1),
                                         {donnees, sur_place, true});
        }
        QCOMPARE(r.ok, ancien_present && sur_place);
        QCOMPARE(r.sur_place_requis, ancien_present && !sur_place);
        if (ancien_present) {
            QCOMPARE(lire_octets(chemin), sur_place ? tables_essai::octets(1) : ancien);
            QCOMPARE(contenu(dossier), QStringList{QStringLiteral("Province.csv")});
            const QString copie = chemin_copie_sur_place(donnees, chemin);
            QCOMPARE(QFileInfo::exists(copie), sur_place);
            if (sur_place) QCOMPARE(lire_octets(copie), ancien);
        } else {
            QVERIFY(!r.raison.isEmpty());
            QCOMPARE(contenu(dossier), QStringList{});
        }
    }

    // Files named like a temporary file of a save (the target's name, a point, six letters)
    // are the user's own copies as far as anyone knows: a save never removes them.
    void copies_de_l_utilisateur_gardees() {
        QTemporaryDir dossier;
        QTemporaryDir donnees;
        const QString chemin = dossier.filePath(QStringLiteral("Province.csv"));
        QStringList gardes = {
            QStringLiteral("Province.csv.MyCopy"),
            QStringLiteral("Province.csv.OldMod"),
            QStringLiteral("Province.csv.myBack"),
            QStringLiteral("Province.csv.OrigOK"),
            QStringLiteral("Province.csv.aBcDeF"),
            QStringLiteral("Province.csv.bak"),
            QStringLiteral(".Province.csv.tavelmoor-aBcDeF"),
        };
        for (const QString& n : gardes)
            QVERIFY(ecrire_octets(dossier.filePath(n), "copie"));
        QVERIFY(ecrire_octets(chemin, "Id;ancien\r\n"));
        const resultat_fichier r =
            ecrire_fichier_provinces(chemin, tables_essai::table(1), {donnees.path()});
        QVERIFY2(r.ok, qPrintable(r.raison));
        QCOMPARE(retirer_restes_notes(donnees.path()), QStringList{});
        gardes << QStringLiteral("Province.csv");
        gardes.sort();
        QStringList vu = contenu(dossier.path());
        vu.sort();
        QCOMPARE(vu, gardes);
        for (const QString& n : gardes.filter(QStringLiteral("Province.csv.")))
            QCOMPARE(lire_octets(dossier.filePath(n)), QByteArray("copie"));
        QCOMPARE(lire_octets(chemin), tables_essai::octets(1));
    }

    // The version a save replaces (and the ".bak" it replaces) is let go of once the save has
    // returned: nothing stays held after a run of saves.
    void versions_remplacees_rendues_data() {
        QTest::addColumn<bool>("garder");
        QTest::newRow("avec .bak") << true;
        QTest::newRow("sans copie") << false;
    }
    void versions_remplacees_rendues() {
        QFETCH(bool, garder);
        if (!QFileInfo::exists(QStringLiteral("/proc/self/fd")))
            QSKIP("no /proc/self/fd to count the open files");
        QTemporaryDir dossier, donnees;
        const QString chemin = dossier.filePath(QStringLiteral("Province.csv"));
        QVERIFY(ecrire_octets(chemin, "Id;ancien\r\n"));
        const qsizetype avant = fichiers_ouverts();
        for (int i = 0; i < 40; ++i)
            QVERIFY(ecrire_fichier_provinces(chemin, tables_essai::table(i % 2),
                                             {donnees.path(), false, garder})
                        .ok);
        QTRY_COMPARE(fichiers_ouverts(), avant);
        QCOMPARE(lire_octets(chemin), tables_essai::octets(1));
        if (garder) QCOMPARE(lire_octets(chemin_copie_bak(chemin)), tables_essai::octets(0));
    }

    // Each save over an existing file keeps the old bytes as its ".bak", one generation; the
    // mode of the file is kept; without the option nothing is added.
    void copie_bak_data() {
        QTest::addColumn<bool>("garder");
        QTest::newRow("gardée") << true;
        QTest::newRow("sans copie") << false;
    }
    void copie_bak() {
        QFETCH(bool, garder);
        QTemporaryDir dossier;
        const QString chemin = dossier.filePath(QStringLiteral("Province.csv"));
        const QString bak = chemin_copie_bak(chemin);
        QVERIFY(ecrire_fichier_provinces(chemin, tables_essai::table(0), {{}, false, garder}).ok);
        QVERIFY(!QFileInfo::exists(bak)); // nothing to keep from before the first save
        QVERIFY(QFile::setPermissions(chemin, QFile::ReadOwner | QFile::WriteOwner));
        QVERIFY(ecrire_fichier_provinces(chemin, tables_essai::table(1), {{}, false, garder}).ok);
        QCOMPARE(QFileInfo::exists(bak), garder);
        if (garder) QCOMPARE(lire_octets(bak), tables_essai::octets(0));
        QVERIFY(ecrire_fichier_provinces(chemin, tables_essai::table(0), {{}, false, garder}).ok);
        if (garder) QCOMPARE(lire_octets(bak), tables_essai::octets(1));
        QCOMPARE(lire_octets(chemin), tables_essai::octets(0));
        const QFile::Permissions proprietaire =
            QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup |
            QFile::WriteGroup | QFile::ExeGroup | QFile::ReadOther | QFile::WriteOther |
            QFile::ExeOther;
        QCOMPARE(QFile::permissions(chemin) & proprietaire, QFile::ReadOwner | QFile::WriteOwner);
        QCOMPARE(contenu(dossier.path()).size(), garder ? 2 : 1);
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
