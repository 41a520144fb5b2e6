// A save killed at any moment loses nothing: the province file on disk is always the old file
// or the new one, whole.

#include "outils_fichiers.h"
#include "tables_essai.h"

#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>
#include <csignal>
#include <random>
#include <unistd.h>

class test_sauvegarde_interrompue : public QObject {
    Q_OBJECT
private slots:
    void tuer_pendant_l_ecriture() {
        const QString ecrivain = QCoreApplication::applicationDirPath() + "/ecrivain_province";
        QVERIFY2(QFileInfo(ecrivain).isExecutable(), qPrintable(ecrivain));
        QTemporaryDir dossier;
        const QString chemin = dossier.filePath(QStringLiteral("Province.csv"));
        const QByteArray versions[2] = {tables_essai::octets(0), tables_essai::octets(1)};
        QVERIFY(ecrire_fichier_provinces(chemin, tables_essai::table(0)).ok);

        // The helper writes version 1, then 0, then 1...; it is killed after a random wait
        // that spans several writes.
        std::mt19937 alea(20241218);
        std::uniform_int_distribution<int> attente_us(0, 60000);
        bool vues[2] = {false, false};
        for (int essai = 0; essai < 200; ++essai) {
            QProcess p;
            p.start(ecrivain, {chemin});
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
            QVERIFY2(version >= 0, qPrintable(QStringLiteral("try %1: %2 bytes on disk, neither "
                                                             "the old file nor the new one")
                                                  .arg(essai)
                                                  .arg(disque.size())));
            vues[version] = true;
        }
        // Both versions were found at some kill: the kills did land while it was writing.
        QVERIFY(vues[0]);
        QVERIFY(vues[1]);
    }
};

QTEST_GUILESS_MAIN(test_sauvegarde_interrompue)
#include "test_sauvegarde_interrompue.moc"
