// What "cmake --install" lays out, and the launcher that runs the installed program from a
// folder of the user's own.

#include "core/gfx/icone.h"
#include "outils_test.h"

#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Runs a program with the environment given on top of this one; its standard output.
QString executer(const QString& programme, const QStringList& arguments,
                 const QMap<QString, QString>& env, int* code = nullptr) {
    QProcess p;
    QProcessEnvironment e = QProcessEnvironment::systemEnvironment();
    for (auto it = env.begin(); it != env.end(); ++it)
        e.insert(it.key(), it.value());
    p.setProcessEnvironment(e);
    p.start(programme, arguments);
    p.waitForFinished(120000);
    if (code) *code = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    return QString::fromLocal8Bit(p.readAllStandardOutput());
}

bool executable(const QString& chemin) {
    const QFileInfo f(chemin);
    return f.isFile() && f.isExecutable();
}

} // namespace

class test_installation : public QObject {
    Q_OBJECT
    QTemporaryDir dir_;
    QString prefixe_;

private slots:
    void initTestCase() {
        QVERIFY(dir_.isValid());
        prefixe_ = dir_.filePath("prefixe");
        int code = -1;
        executer(QStringLiteral(TAVELMOOR_CMAKE),
                 {"--install", QStringLiteral(TAVELMOOR_CONSTRUCTION), "--prefix", prefixe_}, {},
                 &code);
        QCOMPARE(code, 0);
    }

    void disposition() {
        const QDir p(prefixe_);
        QVERIFY(executable(p.filePath("lib/tavelmoor/tavelmoor")));
        for (const char* langue : {"english.lng", "francais.lng"})
            QCOMPARE(
                outils_test::lire_octets(p.filePath(QStringLiteral("lib/tavelmoor/") + langue)),
                outils_test::lire_octets(QDir(TAVELMOOR_LANG).filePath(langue)));
        QVERIFY(executable(p.filePath("bin/tavelmoor")));

        const QString entree = QString::fromUtf8(
            outils_test::lire_octets(p.filePath("share/applications/tavelmoor.desktop")));
        const QStringList lignes = entree.split('\n');
        QVERIFY(lignes.contains("[Desktop Entry]"));
        QVERIFY(lignes.contains("Type=Application"));
        // The desktop hands the program the file the user opens with it.
        QVERIFY(lignes.contains("Exec=tavelmoor %f"));
        QVERIFY(lignes.contains("Icon=tavelmoor"));

        // The desktop's icon is the about box's, at each size.
        for (int taille : {48, 256}) {
            const QImage icone(p.filePath(
                QStringLiteral("share/icons/hicolor/%1x%1/apps/tavelmoor.png").arg(taille)));
            QCOMPARE(icone.size(), QSize(taille, taille));
            QCOMPARE(icone.convertToFormat(QImage::Format_ARGB32),
                     icone_programme(taille).convertToFormat(QImage::Format_ARGB32));
        }
    }

    // The launcher, given a stand-in for the program that prints the folder it runs from: it
    // runs from the user's folder, which receives the language files, keeps the ones the user
    // added, and takes a newer installed program.
    void lanceur_dossier_personnel() {
        const QDir p(prefixe_);
        QTemporaryDir faux;
        const QDir f(faux.path());
        QVERIFY(f.mkpath("bin") && f.mkpath("lib/tavelmoor"));
        QVERIFY(QFile::copy(p.filePath("bin/tavelmoor"), f.filePath("bin/tavelmoor")));
        auto programme = [&](const QByteArray& version) {
            const QString chemin = f.filePath("lib/tavelmoor/tavelmoor");
            QFile::remove(chemin);
            QVERIFY(outils_test::ecrire_octets(chemin, "#!/bin/sh\necho \"$(dirname \"$0\") " +
                                                           version + " $*\"\n"));
            QFile::setPermissions(chemin, QFile::permissions(chemin) | QFile::ExeOwner);
        };
        programme("v1");
        QVERIFY(
            outils_test::ecrire_octets(f.filePath("lib/tavelmoor/english.lng"), "\"A\",\"b\"\r\n"));

        QTemporaryDir donnees;
        const QMap<QString, QString> env{{"XDG_DATA_HOME", donnees.path()}};
        const QString personnel = QDir(donnees.path()).filePath("tavelmoor");
        int code = -1;
        QCOMPARE(executer(f.filePath("bin/tavelmoor"), {"x"}, env, &code).trimmed(),
                 personnel + " v1 x");
        QCOMPARE(code, 0);
        QVERIFY(QFileInfo::exists(QDir(personnel).filePath("english.lng")));

        QVERIFY(
            outils_test::ecrire_octets(QDir(personnel).filePath("deutsch.lng"), "\"A\",\"c\"\r\n"));
        {
            QFile copie(QDir(personnel).filePath("tavelmoor"));
            QVERIFY(copie.open(QIODevice::ReadWrite));
            QVERIFY(copie.setFileTime(QDateTime::currentDateTime().addSecs(-3600),
                                      QFileDevice::FileModificationTime));
        }
        programme("v2");
        QCOMPARE(executer(f.filePath("bin/tavelmoor"), {}, env).trimmed(), personnel + " v2");
        QVERIFY(QFileInfo::exists(QDir(personnel).filePath("deutsch.lng")));
    }
};

QTEST_MAIN(test_installation)
#include "test_installation.moc"
