// The journal against a kill: the editor's windows, in a program of their own (seance_tuee),
// edit the real province file at random on the demo's maps and are killed (SIGKILL) at a random
// moment; started again, they restore the journal, and the table must be one the session held,
// cell for cell, no older than the last state it held a second before the kill.
// TAVELMOOR_TUE_ESSAIS sets the number of kills (default 8), TAVELMOOR_TUE_GRAINE the seed;
// each run prints its figures and a summary line.

#include "outils_fichiers.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>
#include <random>

namespace {

// A variable that is unset, empty or not wholly a number gives the default; "0" is a valid value,
// so zero kills can be asked for.
long long depuis_environnement(const char* nom, long long defaut) {
    bool ok = false;
    const long long v = qEnvironmentVariable(nom).toLongLong(&ok);
    return ok ? v : defaut;
}

// One line of the session's log. The index stays as text because it is compared byte for byte with
// the one the restart prints.
struct etat_note {
    qint64 ms;
    QByteArray index;
    QByteArray empreinte;
};

// Keeps the lines with three fields and a full hash, 40 characters being a SHA-1 in hexadecimal. A
// line cut inside its hash is dropped, as is the empty piece after the final newline.
std::vector<etat_note> lire_log(const QByteArray& octets) {
    std::vector<etat_note> etats;
    for (const QByteArray& ligne : octets.split('\n')) {
        const QList<QByteArray> champs = ligne.split(' ');
        // The last line may be cut by the kill.
        if (champs.size() != 3 || champs[2].size() != 40) continue;
        etats.push_back({champs[0].toLongLong(), champs[1], champs[2]});
    }
    return etats;
}

} // namespace

class test_journal_tue : public QObject {
    Q_OBJECT
    QTemporaryDir racine_;
    QString jeu_;
    QString programme_modele_;
    QString aide_;

    // Puts the generator's error text in the test output, since the QVERIFY around the call shows
    // just the expression that failed.
    bool lancer_generateur(const QStringList& arguments) {
        QString erreur;
        const bool ok = outils_test::lancer_generateur(arguments, &erreur);
        if (!ok) qWarning("%s", qPrintable(erreur));
        return ok;
    }

private slots:
    void initTestCase() {
        aide_ = QCoreApplication::applicationDirPath() + QStringLiteral("/seance_tuee");
        QVERIFY(QFile::exists(aide_));
        jeu_ = racine_.filePath(QStringLiteral("jeu"));
        programme_modele_ = racine_.filePath(QStringLiteral("modele"));
        QVERIFY(QDir().mkpath(programme_modele_));
        QVERIFY(lancer_generateur({jeu_}));
        QVERIFY(
            lancer_generateur({QStringLiteral("--reglages"), jeu_,
                               QDir(programme_modele_).filePath(QStringLiteral("config.txt"))}));
        QVERIFY(QFile::copy(QStringLiteral(TAVELMOOR_LANG "/english.lng"),
                            QDir(programme_modele_).filePath(QStringLiteral("english.lng"))));
    }

    // Each round copies the model into a new folder, runs a session there, kills it, restarts on
    // the same folder and looks for the restored table in the session's log. Bad rounds are
    // counted, not failed at once, so that the remaining kills still run and the summary covers
    // them.
    void tue_puis_restaure() {
        const int essais = int(depuis_environnement("TAVELMOOR_TUE_ESSAIS", 8));
        // The seed fixes the session seeds and the delays, but not the exact edit a kill
        // interrupts, which depends on timing.
        const unsigned graine = unsigned(depuis_environnement("TAVELMOOR_TUE_GRAINE", 20270101));
        std::mt19937 hasard(graine);
        int corrompues = 0, anciennes_perdues = 0, sans_edition = 0;
        long long perdues = 0;
        int max_perdues = 0;
        for (int essai = 0; essai < essais; ++essai) {
            const QString ici = QStringLiteral("kill %1 (seed %2)").arg(essai).arg(graine);
            const QString dossier = racine_.filePath(QStringLiteral("essai%1").arg(essai));
            QVERIFY(QDir().mkpath(dossier));
            for (const char* nom : {"config.txt", "english.lng"})
                QVERIFY(QFile::copy(QDir(programme_modele_).filePath(QString::fromLatin1(nom)),
                                    QDir(dossier).filePath(QString::fromLatin1(nom))));
            const QString fichier = QDir(dossier).filePath(QStringLiteral("Province.csv"));
            QVERIFY(QFile::copy(QStringLiteral(TAVELMOOR_REEL "/Province.csv"), fichier));
            const QString log = QDir(dossier).filePath(QStringLiteral("etats.log"));

            QProcess seance;
            seance.setProcessChannelMode(QProcess::ForwardedErrorChannel);
            seance.start(aide_, {QStringLiteral("seance"), dossier, jeu_, fichier,
                                 QString::number(hasard()), log});
            QVERIFY2(seance.waitForStarted(), qPrintable(ici));
            // Killed at a random moment once the session is under way.
            QElapsedTimer attente;
            attente.start();
            // The session logs its starting state just before it begins to act, so a non-empty log
            // means the maps and the table are loaded. waitForFinished(10) is also the pause
            // between two looks.
            while (QFileInfo(log).size() == 0 && attente.elapsed() < 60000)
                QVERIFY2(!seance.waitForFinished(10),
                         qPrintable(ici + QStringLiteral(" ended by itself")));
            QVERIFY2(QFileInfo(log).size() > 0, qPrintable(ici));
            // From 100 to 2999 ms after the log's first line was seen.
            const int delai = 100 + int(hasard() % 2900);
            QVERIFY2(!seance.waitForFinished(delai),
                     qPrintable(ici + QStringLiteral(" ended by itself")));
            // Read before the kill and from the same clock as the log, so a state stamped 1000 ms
            // before this was held for at least a second.
            const qint64 tue = QDateTime::currentMSecsSinceEpoch();
            seance.kill();
            QVERIFY(seance.waitForFinished(10000));
            // Proves that the signal ended the session, and not an exit of its own just before it.
            QCOMPARE(seance.exitStatus(), QProcess::CrashExit);

            const std::vector<etat_note> etats = lire_log(outils_test::lire_octets(log));
            QVERIFY2(!etats.empty(), qPrintable(ici));
            QProcess reprise;
            reprise.setProcessChannelMode(QProcess::ForwardedErrorChannel);
            reprise.start(aide_, {QStringLiteral("reprise"), dossier});
            QVERIFY2(reprise.waitForFinished(120000), qPrintable(ici));
            QCOMPARE(reprise.exitCode(), 0);
            const QList<QByteArray> sortie = reprise.readAllStandardOutput().trimmed().split(' ');
            QCOMPARE(sortie.size(), 3);
            const bool repris = sortie[0] == "1";

            // The last state the session held that the restore gives back.
            qsizetype trouve = -1;
            // Searched from the end because undo and redo can bring the same table back; the
            // newest match gives the smallest loss. When nothing was restored, the table comes
            // from the saved file and its index says nothing of the session's history, so the hash
            // alone is compared.
            for (qsizetype k = qsizetype(etats.size()) - 1; k >= 0 && trouve < 0; --k)
                if (etats[size_t(k)].empreinte == sortie[2] &&
                    (!repris || etats[size_t(k)].index == sortie[1]))
                    trouve = k;
            if (trouve < 0) {
                ++corrompues;
                qWarning("%s: the restored table is none the session held (restored %s, index %s; "
                         "the session's last: index %s)",
                         qPrintable(ici), sortie[0].constData(), sortie[1].constData(),
                         etats.back().index.constData());
                // Keeps the whole temporary tree after the test; the continue below also skips the
                // removal of this round's folder, leaving its log and files to be examined.
                racine_.setAutoRemove(false);
                qWarning("%s", qPrintable(dossier));
                continue;
            }
            int perdues_ici = 0;
            bool ancienne = false;
            for (size_t k = size_t(trouve) + 1; k < etats.size(); ++k) {
                if (etats[k].empreinte == etats[k - 1].empreinte &&
                    etats[k].index == etats[k - 1].index)
                    continue;
                ++perdues_ici;
                // With the kill at 50000, a lost state stamped 49000 is old and one stamped 49001
                // is not.
                ancienne = ancienne || etats[k].ms <= tue - 1000;
            }
            // A single line is the starting state: the kill came before any move of the history.
            sans_edition += etats.size() == 1;
            perdues += perdues_ici;
            max_perdues = std::max(max_perdues, perdues_ici);
            anciennes_perdues += ancienne;
            if (ancienne)
                qWarning("%s: %d edits lost, some older than a second", qPrintable(ici),
                         perdues_ici);
            QDir(dossier).removeRecursively();
        }
        // Printed before the checks, so the figures appear even when the test fails.
        std::printf("journal kill test: %d kills (seed %u), %d corrupt restorations, %lld edits "
                    "lost in all (%.3f a kill, at most %d in one kill), %d kills lost an edit "
                    "older than one second, %d kills came before any edit\n",
                    essais, graine, corrompues, perdues, essais ? double(perdues) / essais : 0.0,
                    max_perdues, anciennes_perdues, sans_edition);
        // Lost edits less than a second old are reported but accepted; a table the session never
        // held, or an older loss, fails the test.
        QCOMPARE(corrompues, 0);
        QCOMPARE(anciennes_perdues, 0);
    }
};

// No GUI is needed here, as the windows live in the helper's process.
QTEST_GUILESS_MAIN(test_journal_tue)
#include "test_journal_tue.moc"
