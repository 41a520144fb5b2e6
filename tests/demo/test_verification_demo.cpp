// The demo world as generated passes every check, with its id map, through the command line
// run without a display.

#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

// Generates a demo folder in a temporary place, then runs the program on its province file and id
// map with `--check`. Success means silence on both output streams and exit code 0.
class test_verification_demo : public QObject {
    Q_OBJECT
private slots:
    void aucun_probleme() {
        QTemporaryDir racine;
        QVERIFY(racine.isValid());
        const QString jeu = racine.filePath(QStringLiteral("jeu"));
        QProcess generateur;
        generateur.start(QStringLiteral(TAVELMOOR_GENERATEUR_DEMO), {jeu});
        QVERIFY(generateur.waitForFinished(300000));
        QCOMPARE(generateur.exitCode(), 0);

        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // Without these variables the program finds no display even when the tests run from a
        // desktop session, and no platform chosen for the tests helps it.
        for (const char* v : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
            env.remove(QString::fromLatin1(v));
        p.setProcessEnvironment(env);
        p.start(QCoreApplication::applicationDirPath() + QStringLiteral("/tavelmoor"),
                {QStringLiteral("--check"), jeu + QStringLiteral("/Province.csv"),
                 QStringLiteral("--maps"), jeu + QStringLiteral("/id.bmp"), QStringLiteral("0"),
                 QStringLiteral("0")});
        QVERIFY(p.waitForFinished(60000));
        // The streams come before the exit code so that a failure shows the reported text.
        QCOMPARE(QString::fromUtf8(p.readAllStandardOutput()), QString());
        QCOMPARE(QString::fromUtf8(p.readAllStandardError()), QString());
        QCOMPARE(p.exitCode(), 0);
    }
};

QTEST_GUILESS_MAIN(test_verification_demo)
#include "test_verification_demo.moc"
