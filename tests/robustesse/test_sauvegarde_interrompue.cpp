// A save killed at any moment loses nothing: the province file on disk is always the old file
// or the new one, whole, or (written in place in a folder that takes no new file) a copy of
// the old one is whole in the program's data folder; the user's files beside it are never
// touched, and what the killed saves left behind is tidied at the next start.

#include "outils_fichiers.h"
#include "pannes_disque.h"
#include "tables_essai.h"

#include "core/province/image_fichier_provinces.h"

#include <QDir>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>
#include <csignal>
#include <random>
#include <unistd.h>

namespace {

const QStringList copies_utilisateur = {
    QStringLiteral("Province.csv.MyCopy"), QStringLiteral("Province.csv.OldMod"),
    QStringLiteral("Province.csv.myBack"), QStringLiteral("Province.csv.OrigOK")};

QString ecrivain() {
    return QCoreApplication::applicationDirPath() + QStringLiteral("/ecrivain_province");
}

QStringList contenu(const QString& dossier) {
    QStringList noms =
        QDir(dossier).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    noms.sort();
    return noms;
}

// How many kills a campaign makes: enough for the suite by default, more on request
// (TAVELMOOR_TUERIES) for a longer campaign.
int nombre_de_tueries() {
    const int n = qEnvironmentVariableIntValue("TAVELMOOR_TUERIES");
    return n > 0 ? n : 200;
}

// The notes in the data folder, and the temporary file each one names.
QStringList notes(const QString& donnees) {
    QStringList noms;
    const QString dossier = donnees + QStringLiteral("/ecritures_en_cours");
    for (const QString& n : QDir(dossier).entryList(QDir::Files))
        noms << QString::fromUtf8(outils_test::lire_octets(dossier + u'/' + n));
    return noms;
}

} // namespace

class test_sauvegarde_interrompue : public QObject {
    Q_OBJECT
private slots:
    void tuer_pendant_l_ecriture_data() {
        QTest::addColumn<bool>("tel_quel");
        QTest::addColumn<bool>("dossier_ferme"); // the folder takes no new file
        QTest::newRow("mise en page du jeu") << false << false;
        QTest::newRow("tel quel") << true << false;
        QTest::newRow("sur place, dossier fermé") << false << true;
    }
    void tuer_pendant_l_ecriture() {
        QFETCH(bool, tel_quel);
        QFETCH(bool, dossier_ferme);
        QVERIFY2(QFileInfo(ecrivain()).isExecutable(), qPrintable(ecrivain()));
        QTemporaryDir racine;
        const QString dossier = racine.filePath(QStringLiteral("jeu"));
        const QString donnees = racine.filePath(QStringLiteral("programme"));
        QVERIFY(QDir().mkpath(dossier));
        QVERIFY(QDir().mkpath(donnees));
        const QString chemin = dossier + QStringLiteral("/Province.csv");
        const image_fichier_provinces image(tables_essai::octets(0), tables_essai::table(0));
        const QByteArray versions[2] = {
            tel_quel ? image.octets_tel_quel(tables_essai::table(0)) : tables_essai::octets(0),
            tel_quel ? image.octets_tel_quel(tables_essai::table(1)) : tables_essai::octets(1)};
        QVERIFY(outils_test::ecrire_octets(chemin, versions[0]));
        for (const QString& n : copies_utilisateur)
            QVERIFY(outils_test::ecrire_octets(dossier + u'/' + n, n.toUtf8()));
        const QString copie = chemin_copie_sur_place(donnees, chemin);
        QStringList arguments{chemin, QStringLiteral("--donnees"), donnees};
        if (tel_quel) arguments << QStringLiteral("--tel-quel");
        if (dossier_ferme) arguments << QStringLiteral("--sur-place");

        std::unique_ptr<pannes_disque::dossier_verrouille> verrou;
        if (dossier_ferme) {
            verrou = std::make_unique<pannes_disque::dossier_verrouille>(dossier);
            if (!verrou->refuse()) QSKIP("no way to make a folder refuse new files here");
        }
        // The helper writes version 1, then 0, then 1...; it is killed after a random wait
        // that spans several writes.
        std::mt19937 alea(20241218);
        std::uniform_int_distribution<int> attente_us(0, 60000);
        bool vues[2] = {false, false};
        int coupes = 0;
        const int tueries = nombre_de_tueries();
        for (int essai = 0; essai < tueries; ++essai) {
            QProcess p;
            p.start(ecrivain(), arguments);
            QVERIFY(p.waitForStarted());
            QVERIFY(p.waitForReadyRead(30000));
            QCOMPARE(p.readLine(), QByteArray("pret\n"));
            ::usleep(useconds_t(attente_us(alea)));
            // Still writing, not stopped by a failure or a sanitizer report of its own.
            QVERIFY2(!p.waitForFinished(0), p.readAllStandardError().constData());
            ::kill(pid_t(p.processId()), SIGKILL);
            QVERIFY(p.waitForFinished(30000));
            QCOMPARE(p.exitStatus(), QProcess::CrashExit);
            QCOMPARE(p.readAllStandardError(), QByteArray());
            const QByteArray disque = outils_test::lire_octets(chemin);
            const int version = disque == versions[0] ? 0 : disque == versions[1] ? 1 : -1;
            if (version >= 0) {
                vues[version] = true;
                continue;
            }
            // Only a write in place can be cut; the old version is then whole in the copy,
            // from which the file is put back as the user would.
            ++coupes;
            const QByteArray sauve = outils_test::lire_octets(copie);
            QVERIFY2(dossier_ferme && (sauve == versions[0] || sauve == versions[1]),
                     qPrintable(QStringLiteral("try %1: %2 bytes on disk, neither the old file "
                                               "nor the new one, and no whole copy")
                                    .arg(essai)
                                    .arg(disque.size())));
            verrou.reset();
            QVERIFY(outils_test::ecrire_octets(chemin, sauve));
            verrou = std::make_unique<pannes_disque::dossier_verrouille>(dossier);
        }
        verrou.reset();
        // Both versions were found at some kill: the kills did land while it was writing.
        QVERIFY(vues[0]);
        QVERIFY(vues[1]);

        // The next start tidies what the killed writes left, and only that.
        const QStringList retires = retirer_restes_notes(donnees);
        QStringList attendu = copies_utilisateur;
        attendu << QStringLiteral("Province.csv");
        attendu.sort();
        QCOMPARE(contenu(dossier), attendu);
        for (const QString& n : copies_utilisateur)
            QCOMPARE(outils_test::lire_octets(dossier + u'/' + n), n.toUtf8());
        QCOMPARE(QDir(donnees + QStringLiteral("/ecritures_en_cours")).entryList(QDir::Files),
                 QStringList{});
        if (dossier_ferme)
            QCOMPARE(QDir(QFileInfo(copie).absolutePath()).entryList(QDir::Files),
                     QStringList{QFileInfo(copie).fileName()});
        qInfo("%d kills: %d files cut and put back from the copy, %lld leftovers tidied, "
              "%lld user files kept",
              tueries, coupes, qlonglong(retires.size()), qlonglong(copies_utilisateur.size()));
    }

    // Within one run each file's temporary name is noted once, before its first save, and the
    // note stays while the run lives: a kill at any later save still leaves a known file. The
    // run's own notes are not taken for those of a killed run.
    void une_note_par_fichier_et_par_seance() {
        QTemporaryDir dossier, donnees;
        const QString chemin = dossier.filePath(QStringLiteral("Province.csv"));
        for (int i = 0; i < 3; ++i) {
            const resultat_fichier r =
                ecrire_fichier_sur(chemin, tables_essai::octets(i % 2), {donnees.path()});
            QVERIFY2(r.ok, qPrintable(r.raison));
        }
        const QStringList vues = notes(donnees.path());
        QCOMPARE(vues.size(), 1);
        QVERIFY2(vues[0].startsWith(dossier.filePath(QStringLiteral(".Province.csv.tavelmoor-"))),
                 qPrintable(vues[0]));
        QVERIFY(vues[0].endsWith(u'\n'));
        QCOMPARE(contenu(dossier.path()), QStringList{QStringLiteral("Province.csv")});
        QCOMPARE(outils_test::lire_octets(chemin), tables_essai::octets(0));
        QCOMPARE(retirer_restes_notes(donnees.path()), QStringList{});
        QCOMPARE(notes(donnees.path()), vues);
    }

    // A file of someone else's found under the run's temporary name is left alone, the save
    // takes another name, and no note names that file any more (a later kill would have it
    // removed at the next start).
    void nom_pris_par_un_autre() {
        QTemporaryDir dossier, donnees;
        const QString chemin = dossier.filePath(QStringLiteral("Province.csv"));
        QVERIFY(ecrire_fichier_sur(chemin, tables_essai::octets(0), {donnees.path()}).ok);
        const QStringList avant = notes(donnees.path());
        QCOMPARE(avant.size(), 1);
        const QString pris = avant[0].chopped(1);
        QVERIFY(outils_test::ecrire_octets(pris, "autre"));
        const resultat_fichier r =
            ecrire_fichier_sur(chemin, tables_essai::octets(1), {donnees.path()});
        QVERIFY2(r.ok, qPrintable(r.raison));
        QCOMPARE(outils_test::lire_octets(chemin), tables_essai::octets(1));
        QCOMPARE(outils_test::lire_octets(pris), QByteArray("autre"));
        QVERIFY2(!notes(donnees.path()).contains(avant[0]), qPrintable(pris));
        QCOMPARE(contenu(dossier.path()),
                 (QStringList{QFileInfo(pris).fileName(), QStringLiteral("Province.csv")}));
    }

    // A run that ends normally leaves no note behind.
    void fin_normale_sans_note() {
        QTemporaryDir dossier, donnees;
        const QString chemin = dossier.filePath(QStringLiteral("Province.csv"));
        QProcess p;
        p.start(ecrivain(), {chemin, QStringLiteral("--donnees"), donnees.path(),
                             QStringLiteral("--une-fois")});
        QVERIFY(p.waitForFinished(30000));
        QCOMPARE(p.exitStatus(), QProcess::NormalExit);
        QCOMPARE(p.exitCode(), 0);
        QCOMPARE(outils_test::lire_octets(chemin), tables_essai::octets(1));
        QCOMPARE(notes(donnees.path()), QStringList{});
    }

    // The write in place killed at its first write into the file (strace stops it there, every
    // time): the file is still whole, and the copy of its old bytes is whole too.
    void tue_a_la_premiere_ecriture_sur_place() {
        const QString strace = QStandardPaths::findExecutable(QStringLiteral("strace"));
        if (strace.isEmpty()) QSKIP("strace is not installed");
        QTemporaryDir racine;
        const QString dossier = racine.filePath(QStringLiteral("jeu"));
        const QString donnees = racine.filePath(QStringLiteral("programme"));
        QVERIFY(QDir().mkpath(dossier));
        QVERIFY(QDir().mkpath(donnees));
        const QString chemin = dossier + QStringLiteral("/Province.csv");
        const QByteArray ancien = tables_essai::octets(0);
        QVERIFY(outils_test::ecrire_octets(chemin, ancien));
        QProcess p;
        {
            pannes_disque::dossier_verrouille verrou(dossier);
            if (!verrou.refuse()) QSKIP("no way to make a folder refuse new files here");
            p.start(strace, {QStringLiteral("-qq"), QStringLiteral("-o"),
                             QStringLiteral("/dev/null"), QStringLiteral("-P"), chemin,
                             QStringLiteral("-e"), QStringLiteral("trace=write"),
                             QStringLiteral("-e"), QStringLiteral("inject=write:signal=KILL"),
                             ecrivain(), chemin, QStringLiteral("--donnees"), donnees,
                             QStringLiteral("--sur-place"), QStringLiteral("--une-fois")});
            QVERIFY(p.waitForFinished(60000));
        }
        const QByteArray erreurs = p.readAllStandardError();
        if (erreurs.contains("ptrace") || erreurs.contains("PTRACE"))
            QSKIP(qPrintable(QStringLiteral("strace cannot trace here: ") +
                             QString::fromLocal8Bit(erreurs.trimmed())));
        QVERIFY2(!p.readAllStandardOutput().contains("write failed"), erreurs.constData());
        // The helper did reach the write and was killed there.
        QVERIFY2(p.exitStatus() == QProcess::CrashExit || p.exitCode() != 0, erreurs.constData());
        QCOMPARE(outils_test::lire_octets(chemin), ancien);
        QCOMPARE(outils_test::lire_octets(chemin_copie_sur_place(donnees, chemin)), ancien);
    }
};

QTEST_GUILESS_MAIN(test_sauvegarde_interrompue)
#include "test_sauvegarde_interrompue.moc"
