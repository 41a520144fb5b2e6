// The command line "--script": run as the program itself, without a display, on the real
// province file; what it writes, its log, its exit status and what it leaves alone.

#include "outils_fichiers.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

using outils_test::execution;
using outils_test::lancer_programme;

namespace {

using outils_test::ecrire_octets;
using outils_test::lire_octets;

// Fields 12 (income) and 50 (region) of the real file's lines.
constexpr int champ_revenu = 12;
// These are fields of the raw line, where the id is field 0. In the program's own columns, which
// start after the id, the same cells are 11 and 49.
constexpr int champ_region = 50;

// Mixes an accented French property name with an English one. The count it logs is the only line
// expected on the standard output, and a test compares it with its own count of the region.
const char* const doubler = "// Doubles the income of one region.\n"
                            "let n = 0;\n"
                            "for (const p of provinces)\n"
                            "    if (p.région == \"North Africa\") {\n"
                            "        p.income = p.income * 2;\n"
                            "        ++n;\n"
                            "    }\n"
                            "tavelmoor.log(n + \" provinces\");\n";

} // namespace

// Runs scripts through the program on the real file and compares the result byte by byte. Output
// goes to the temporary directory; the real file is only read, and a copy is taken where a script
// has to write over its input.
class test_script_ligne_commande : public QObject {
    Q_OBJECT
    QTemporaryDir dossier_;
    // Path of the real province file, set by initTestCase. It lies outside dossier_, so no run may
    // name it without "-o" unless the run is expected to fail.
    QString reel_;

    QString chemin(const char* nom) const { return dossier_.filePath(QString::fromUtf8(nom)); }

private slots:
    // Writes the script once for all tests. The check that the real file exists stops the run
    // here, before the later tests could fail for want of it.
    void initTestCase() {
        QVERIFY(dossier_.isValid());
        reel_ = QStringLiteral(TAVELMOOR_REEL "/Province.csv");
        QVERIFY(QFile::exists(reel_));
        QVERIFY(ecrire_octets(chemin("doubler.js"), doubler));
    }

    // Exactly the income cells of the region differ, each doubled; the file read is untouched.
    void revenu_double_sur_le_fichier_reel() {
        // Read before the launch, so that the comparison after it shows any change the program
        // made to its input.
        const QByteArray avant = lire_octets(reel_);
        const QString sortie = chemin("sortie.csv");
        const execution e =
            lancer_programme({"--script", chemin("doubler.js"), reel_, "-o", sortie});
        // Compared before the status, so that a failed run shows its message in the test log.
        QCOMPARE(e.erreurs, QString());
        QCOMPARE(e.etat, 0);
        QCOMPARE(lire_octets(reel_), avant);
        // Split at LF only: a CR stays in the last field of its line, so the line ends are
        // compared as well.
        const QList<QByteArray> lignes_avant = avant.split('\n');
        const QList<QByteArray> lignes_apres = lire_octets(sortie).split('\n');
        // The numbers of lines, and further down those of fields, must agree before the lines are
        // indexed side by side.
        QCOMPARE(lignes_apres.size(), lignes_avant.size());
        int changees = 0, region = 0;
        for (qsizetype l = 0; l < lignes_avant.size(); ++l) {
            const QList<QByteArray> a = lignes_avant[l].split(';');
            const QList<QByteArray> b = lignes_apres[l].split(';');
            QCOMPARE(b.size(), a.size());
            // Leaves out the header, lines too short to have a region, and lines whose first field
            // is not an id of at least 1; the size test must come before the access to the field.
            const bool dans_region = l > 0 && a.size() > champ_region &&
                                     a[champ_region] == "North Africa" && a[0].toInt() >= 1;
            region += dans_region;
            for (qsizetype c = 0; c < a.size(); ++c) {
                if (dans_region && c == champ_revenu) {
                    QCOMPARE(b[c].toInt(), 2 * a[c].toInt());
                    // Counts real changes only: an income of 0 doubles to 0 and adds nothing.
                    // Without this count the test would pass on a region that has no income at
                    // all.
                    changees += a[c] != b[c];
                } else {
                    QCOMPARE(b[c], a[c]);
                }
            }
        }
        QVERIFY(changees > 0);
        // The script's count must be that of the lines found here, so it missed no province of the
        // region and took no other.
        QCOMPARE(e.lignes, QStringList{QStringLiteral("%1 provinces").arg(region)});
    }

    // Without "-o" the result replaces the input. A run with "-o" first gives the expected bytes,
    // and the run on the copy must then produce the same.
    void par_dessus_le_fichier() {
        const QString copie = chemin("copie.csv");
        // QFile::copy refuses to write over a file that exists, so a leftover copy has to go
        // first.
        QFile::remove(copie);
        QVERIFY(QFile::copy(reel_, copie));
        const QString attendu = chemin("attendu.csv");
        QCOMPARE(lancer_programme({"--script", chemin("doubler.js"), reel_, "-o", attendu}).etat,
                 0);
        const execution e = lancer_programme({"--script", chemin("doubler.js"), copie});
        QCOMPARE(e.etat, 0);
        // Without this line, two runs that both changed nothing would pass the comparison below.
        QVERIFY(lire_octets(copie) != lire_octets(reel_));
        QCOMPARE(lire_octets(copie), lire_octets(attendu));
    }

    // A failed run writes nothing and tells why.
    void echecs_data() {
        QTest::addColumn<QByteArray>("script");
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<int>("etat");
        QTest::addColumn<QString>("dans_erreurs");
        // The first line is a valid edit and the second breaks a rule: 7 lies outside the 0 to 5
        // allowed for ferocity. The valid edit must be dropped along with the other.
        QTest::newRow("règle") << QByteArray("province(732).income = 5;\n"
                                             "province(733).férocité = 7;\n")
                               << QStringList{} << 1 << "733";
        QTest::newRow("syntaxe") << QByteArray("let a = 1;\nlet = ;\n") << QStringList{} << 1
                                 << "echec.js:2: SyntaxError";
        // The script fails halfway, after an edit has been made; the message must give the
        // script's name and the line of the failure.
        QTest::newRow("exception") << QByteArray("province(732).income = 5;\nnull.x;\n")
                                   << QStringList{} << 1 << "echec.js:2: TypeError";
        // The loop never ends by itself, so only the time limit can stop the run; the limit must
        // appear in the message.
        QTest::newRow("temps") << QByteArray("province(732).income = 5;\nfor (;;) {}\n")
                               << QStringList{"--timeout", "0.3"} << 1 << "0.3";
        QTest::newRow("fichier ouvert") << QByteArray("import x from \"/etc/passwd\";\n")
                                        << QStringList{} << 1 << "echec.js:1:";
        // Status 2 marks options that are refused, while a script that was run and failed gives 1.
        QTest::newRow("temps refusé")
            << QByteArray("1;") << QStringList{"--timeout", "zéro"} << 2 << "--timeout";
        QTest::newRow("option inconnue")
            << QByteArray("1;") << QStringList{"--vite"} << 2 << "--vite";
    }
    void echecs() {
        QFETCH(QByteArray, script);
        QFETCH(QStringList, options);
        QFETCH(int, etat);
        QFETCH(QString, dans_erreurs);
        // Every row writes its script under the same name, the one that the expected messages
        // quote.
        QVERIFY(ecrire_octets(chemin("echec.js"), script));
        const QString sortie = chemin("echec.csv");
        // Removes what an earlier row may have left, so that the absence checked at the end speaks
        // of this run.
        QFile::remove(sortie);
        const execution e = lancer_programme(
            QStringList{"--script", chemin("echec.js"), reel_, "-o", sortie} + options);
        QCOMPARE(e.etat, etat);
        QVERIFY2(e.erreurs.contains(dans_erreurs), qPrintable(e.erreurs));
        QVERIFY(!QFile::exists(sortie));
    }

    // The absent path takes the place of the script, the province file and the language file in
    // turn, with the other files being good.
    void illisibles_data() {
        QTest::addColumn<QStringList>("arguments");
        const QString absent = QStringLiteral("/nulle/part/x");
        QTest::newRow("script") << QStringList{"--script", absent, "@reel", "-o", "@sortie"};
        QTest::newRow("provinces") << QStringList{"--script", "@js", absent, "-o", "@sortie"};
        QTest::newRow("langue") << QStringList{"--script", "@js",        "@reel", "-o",
                                               "@sortie",  "--language", absent};
    }
    // Reading fails with status 2 and the path is named; the output must not be created, not even
    // empty.
    void illisibles() {
        QFETCH(QStringList, arguments);
        const QString sortie = chemin("illisible.csv");
        arguments.replaceInStrings("@reel", reel_);
        arguments.replaceInStrings("@js", chemin("doubler.js"));
        arguments.replaceInStrings("@sortie", sortie);
        const execution e = lancer_programme(arguments);
        QCOMPARE(e.etat, 2);
        QVERIFY2(e.erreurs.contains(u"/nulle/part/x"), qPrintable(e.erreurs));
        QVERIFY(!QFile::exists(sortie));
    }

    // The help has to name the script form of the command and both of its options.
    void aide() {
        const execution e = lancer_programme({QStringLiteral("--help")});
        QCOMPARE(e.etat, 0);
        const QString texte = e.lignes.join(u'\n');
        for (const char* mot : {"--script FILE.js Province.csv", "-o OUT.csv", "--timeout"})
            QVERIFY2(texte.contains(QString::fromLatin1(mot)), mot);
    }
};

// No GUI application is created, in keeping with a program run that needs no display.
QTEST_GUILESS_MAIN(test_script_ligne_commande)
#include "test_script_ligne_commande.moc"
