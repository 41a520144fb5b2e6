// The program as git's merge driver and textconv, with Debian's own git, in a repository that
// holds the game's real province file: branches that change different cells of one line merge
// by themselves, a cell changed two ways stops the merge with the conflict told, and git diff
// shows cells by province and column.

#include "outils_fichiers.h"

#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

namespace {

struct resultat_git {
    int etat = -1;
    QString sortie; // standard output and error together
};

// The real file's line of an id with field `champ` replaced, by plain splitting.
QByteArray remplacer_champ(const QByteArray& fichier, int id, int champ, const QByteArray& v) {
    QList<QByteArray> lignes = fichier.split('\n');
    for (QByteArray& l : lignes) {
        QList<QByteArray> champs = l.split(';');
        if (champs.size() > champ && champs[0] == QByteArray::number(id)) {
            champs[champ] = v;
            l = champs.join(';');
        }
    }
    return lignes.join('\n');
}

} // namespace

class test_git_fusion : public QObject {
    Q_OBJECT
    QTemporaryDir dossier_;
    QString depot_;
    QString git_;
    QProcessEnvironment env_;

    resultat_git git(const QStringList& arguments) {
        QProcess p;
        p.setProcessEnvironment(env_);
        p.setWorkingDirectory(depot_);
        p.setProcessChannelMode(QProcess::MergedChannels);
        p.start(git_, arguments);
        resultat_git r;
        if (!p.waitForFinished(120000) || p.exitStatus() != QProcess::NormalExit) return r;
        r.etat = p.exitCode();
        r.sortie = QString::fromUtf8(p.readAll());
        return r;
    }
    bool git_ok(const QStringList& arguments) {
        const resultat_git r = git(arguments);
        if (r.etat != 0)
            qWarning("git %s: %s", qPrintable(arguments.join(u' ')), qPrintable(r.sortie));
        return r.etat == 0;
    }
    QString chemin_csv() const { return depot_ + QStringLiteral("/Province.csv"); }
    bool valider(const QByteArray& octets, const QString& message) {
        return outils_test::ecrire_octets(chemin_csv(), octets) &&
               git_ok({"commit", "-q", "-am", message});
    }

private slots:
    void initTestCase() {
        git_ = QStandardPaths::findExecutable(QStringLiteral("git"));
        QVERIFY2(!git_.isEmpty(), "git is one of the packages the scripts install");
        QVERIFY(dossier_.isValid());
        depot_ = dossier_.filePath(QStringLiteral("mod"));
        QVERIFY(QDir().mkpath(depot_));
        // A clean git: no user or system configuration, no display for the program it runs.
        env_ = QProcessEnvironment::systemEnvironment();
        for (const char* v : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "GIT_DIR",
                              "GIT_WORK_TREE", "GIT_INDEX_FILE"})
            env_.remove(QString::fromLatin1(v));
        env_.insert(QStringLiteral("HOME"), dossier_.path());
        env_.insert(QStringLiteral("GIT_CONFIG_NOSYSTEM"), QStringLiteral("1"));
        env_.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
        const QString programme = QCoreApplication::applicationDirPath() + "/tavelmoor";
        QVERIFY(git_ok({"init", "-q", "-b", "base"}));
        QVERIFY(git_ok({"config", "user.name", "Modder"}));
        QVERIFY(git_ok({"config", "user.email", "modder@example.invalid"}));
        QVERIFY(git_ok({"config", "commit.gpgsign", "false"}));
        // The installation lines that the README gives.
        QVERIFY(git_ok({"config", "merge.tavelmoor.name", "Tavelmoor, cell by cell"}));
        QVERIFY(
            git_ok({"config", "merge.tavelmoor.driver", "'" + programme + "' --merge %O %A %B"}));
        QVERIFY(git_ok({"config", "diff.tavelmoor.textconv", "'" + programme + "' --cells"}));
        QVERIFY(outils_test::ecrire_octets(depot_ + "/.gitattributes",
                                           "Province.csv merge=tavelmoor diff=tavelmoor\n"));
        QVERIFY(QFile::copy(QStringLiteral(TAVELMOOR_REEL "/Province.csv"), chemin_csv()));
        QVERIFY(git_ok({"add", "."}));
        QVERIFY(git_ok({"commit", "-q", "-m", "The game's file"}));
    }

    void fusion_sans_conflit() {
        const QByteArray reel = outils_test::lire_octets(chemin_csv());
        QVERIFY(reel.contains("\r\n4;Nanaimo;"));
        // Theirs: the culture of id 4 and the name of id 100.
        QVERIFY(git_ok({"checkout", "-q", "-b", "eux", "base"}));
        QVERIFY(valider(remplacer_champ(remplacer_champ(reel, 4, 4, "swedish"), 100, 1, "Nova"),
                        "Theirs"));
        // Ours: the city position of id 4 and the region of id 200.
        QVERIFY(git_ok({"checkout", "-q", "-b", "nous", "base"}));
        const QByteArray nous =
            remplacer_champ(remplacer_champ(reel, 4, 28, "2999"), 200, 50, "Scandinavia");
        QVERIFY(valider(nous, "Ours"));

        const resultat_git r = git({"merge", "--no-edit", "eux"});
        QVERIFY2(r.etat == 0, qPrintable(r.sortie));
        QCOMPARE(outils_test::lire_octets(chemin_csv()),
                 remplacer_champ(remplacer_champ(nous, 4, 4, "swedish"), 100, 1, "Nova"));
        QCOMPARE(git({"status", "--porcelain"}).sortie, QString());
    }

    void fusion_en_conflit() {
        const QByteArray reel = outils_test::lire_octets(chemin_csv());
        QVERIFY(git_ok({"checkout", "-q", "-b", "autre", "base"}));
        QVERIFY(valider(remplacer_champ(outils_test::lire_octets(chemin_csv()), 4, 4, "danish"),
                        "Another culture"));
        QVERIFY(git_ok({"checkout", "-q", "nous"}));
        const resultat_git r = git({"merge", "--no-edit", "autre"});
        QVERIFY2(r.etat != 0, qPrintable(r.sortie));
        QVERIFY2(r.sortie.contains(QStringLiteral(
                     ": id 4 (Nanaimo): Culture: base “chihan”, ours “swedish”, theirs “danish”")),
                 qPrintable(r.sortie));
        QVERIFY2(git({"status", "--porcelain"}).sortie.contains(QStringLiteral("UU Province.csv")),
                 qPrintable(git({"status", "--porcelain"}).sortie));
        // Our text stays in the cell, the rest as it was.
        QCOMPARE(outils_test::lire_octets(chemin_csv()), reel);
        QVERIFY(git_ok({"merge", "--abort"}));
    }

    void diff_par_cellule() {
        const QByteArray reel = outils_test::lire_octets(chemin_csv());
        QVERIFY(outils_test::ecrire_octets(chemin_csv(), remplacer_champ(reel, 7, 3, "catholic")));
        const resultat_git r = git({"diff"});
        QCOMPARE(r.etat, 0);
        QString ancien; // the name of id 7
        for (const QByteArray& l : reel.split('\n'))
            if (l.startsWith("7;")) ancien = QString::fromLatin1(l.split(';')[1]);
        QVERIFY(!ancien.isEmpty());
        QVERIFY2(
            r.sortie.contains(QStringLiteral("\n+id 7 (%1): Religion: “catholic”").arg(ancien)),
            qPrintable(r.sortie));
        QVERIFY2(r.sortie.contains(QStringLiteral("\n-id 7 (%1): Religion: “").arg(ancien)),
                 qPrintable(r.sortie));
        QVERIFY(git_ok({"checkout", "Province.csv"}));
    }
};

QTEST_GUILESS_MAIN(test_git_fusion)
#include "test_git_fusion.moc"
