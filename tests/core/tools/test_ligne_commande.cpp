// The command line "--check": run as the program itself, in a process without any display, on
// the world of monde_verification.h; its lines, its exit status and its messages.

#include "monde_verification.h"
#include "outils_test.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

using outils_test::execution;
using outils_test::lancer_programme;

// Starts the built program in a child process for each case and compares its standard output
// lines, exit status and error text with what the test expects. initTestCase writes the province
// file and the id bitmap once into the temporary directory, and the other slots pass them on
// through csv_ and bmp_ or write files of their own beside them. The expected status is 0 for a
// sound file, 1 when problems are told and 2 when a file or an argument is refused. Data rows name
// files by marks such as "@csv", since the paths are known only at run time; the test bodies swap
// them for real paths before the launch.
class test_ligne_commande : public QObject {
    Q_OBJECT
    QTemporaryDir dossier_;
    // Paths inside dossier_, whose files go away with it. Several tests read both files, so no
    // test may write to them.
    QString csv_, bmp_;

private slots:
    // Qt Test calls this slot before the others and runs none of them if a check fails here, so
    // the rest can count on both files being present.
    void initTestCase() {
        QVERIFY(dossier_.isValid());
        csv_ = dossier_.filePath(QStringLiteral("Province.csv"));
        bmp_ = dossier_.filePath(QStringLiteral("id.bmp"));
        QVERIFY(outils_test::ecrire_octets(csv_, monde_verification::fichier_provinces()));
        // BMP keeps the pixel colours without loss; a lossy format would alter them and change
        // what the program finds on the map.
        QVERIFY(monde_verification::carte_id().save(bmp_, "BMP"));
    }

    // The second row leaves "--language" out and still expects the same English lines as the
    // first, which is how the default is tested.
    void liste_exacte_data() {
        QTest::addColumn<bool>("avec_carte");
        QTest::addColumn<bool>("langue_nommee");
        QTest::newRow("carte, langue nommée") << true << true;
        QTest::newRow("carte, anglais par défaut") << true << false;
        QTest::newRow("sans carte") << false << true;
    }
    // Builds the expected lines from the list of planted problems in two passes: first with empty
    // brackets where the province name goes, then with the name looked up by the id read back from
    // the line.
    void liste_exacte() {
        QFETCH(bool, avec_carte);
        QFETCH(bool, langue_nommee);
        QStringList arguments{QStringLiteral("--check"), csv_};
        if (langue_nommee)
            arguments << QStringLiteral("--language")
                      << QStringLiteral(TAVELMOOR_LANG "/english.lng");
        // The values follow the bitmap in the order X, Y, as the help text gives them.
        if (avec_carte)
            arguments << QStringLiteral("--maps") << bmp_ << "100"
                      << "50";
        const execution e = lancer_programme(arguments);
        QStringList attendues;
        for (const auto& a : monde_verification::problemes()) {
            // Problems marked as needing the map cannot be found without "--maps". The others keep
            // their order, because the comparison below is made line by line.
            if (a.carte && !avec_carte) continue;
            // Each arg() fills the lowest marker left, so the calls must stay in this order. The
            // fourth puts in an empty text and leaves "()" for the loop below to fill.
            attendues << QStringLiteral("%1:%2: id %3 (%4): %5")
                             .arg(csv_)
                             .arg(monde_verification::ligne(a.id))
                             .arg(a.id)
                             .arg(QString())
                             .arg(QString::fromUtf8(a.texte));
        }
        // The names, as the file gives them.
        const QStringList noms = {{},      "Aland",   "Mare",   "Terra", "Oceanus", "Quinta",
                                  "Sexta", "Septima", "Octava", "Nona",  "Decima",  "Undecima",
                                  "Dupla", "DUPLA",   {},       {},      "Sedecima"};
        for (QString& l : attendues) {
            // Takes what follows the first ": id ", then its first word: "P.csv:5: id 4 (): text"
            // gives "4 (): text", then "4", so id is 4.
            const int id = l.section(QStringLiteral(": id "), 1).section(u' ', 0, 0).toInt();
            // The id is the index into noms, whose entry 0 is only a filler. A problem planted on
            // an id above 16 needs a longer list, otherwise the index runs past its end.
            l.replace(QStringLiteral("(): "), QStringLiteral("(%1): ").arg(noms[id]));
        }
        // Compares the order as well as the content: the program must tell the problems in the
        // sequence of the planted list.
        QCOMPARE(e.lignes, attendues);
        QCOMPARE(e.etat, 1);
        // One problem a line on the standard output, one line of counts on the error output.
        const QString resume = avec_carte ? QStringLiteral("11 problem(s) — codes missing from the "
                                                           "language file: 1; not numbers: 2; ")
                                          : QStringLiteral("8 problem(s) — codes missing from the "
                                                           "language file: 1; not numbers: 2; ");
        // The start fixes the total and the first two counts, the end fixes the last one, and the
        // single line feed proves that nothing else was written to the error output. The totals
        // differ by three because three of the planted problems need the map.
        QVERIFY2(e.erreurs.startsWith(resume) && e.erreurs.endsWith(u"names used twice: 2\n") &&
                     e.erreurs.count(u'\n') == 1,
                 qPrintable(e.erreurs));
    }

    // A sound file must be silent on both outputs: even the line of counts is left out when there
    // is nothing to count.
    void sans_probleme() {
        QByteArray saine = "Id;Name\r\n";
        const QStringList c = monde_verification::cellules_saines(QStringLiteral("Sana"));
        // cellules_saines gives the cells that follow the id, so the id is put in front by hand
        // and cell 0 is the name.
        saine += "7;" + c.join(u';').toLatin1() + "\r\n";
        const QString chemin = dossier_.filePath(QStringLiteral("sain.csv"));
        QVERIFY(outils_test::ecrire_octets(chemin, saine));
        const execution e = lancer_programme({QStringLiteral("--check"), chemin});
        QCOMPARE(e.lignes, QStringList());
        QCOMPARE(e.etat, 0);
        QCOMPARE(e.erreurs, QString());
    }

    // The line told is the one the reader keeps: the last line of an id, lines ended by a lone
    // LF or CR counted as the reader counts them.
    void numero_de_ligne() {
        // Builds the cells of one row; when fausse is set, the religion in cell 2 becomes a code
        // that is reported as a problem.
        auto ligne = [](const char* nom, bool fausse) {
            QStringList c = monde_verification::cellules_saines(QString::fromLatin1(nom));
            if (fausse) c[2] = QStringLiteral("voodoo");
            return c.join(u';').toLatin1();
        };
        const QByteArray octets = "Id;Name\n7;" + ligne("Prima", true) + "\r8;" +
                                  ligne("Secunda", false) + "\n\n7;" + ligne("Prima", false) +
                                  "\r\n9;" + ligne("Sana", true) + "\n";
        const QString chemin = dossier_.filePath(QStringLiteral("lignes.csv"));
        QVERIFY(outils_test::ecrire_octets(chemin, octets));
        const execution e = lancer_programme({QStringLiteral("--check"), chemin});
        // Must come before the access to element 0: on a failure QCOMPARE leaves the test, so an
        // empty list is never indexed.
        QCOMPARE(e.lignes.size(), 1);
        QVERIFY2(e.lignes[0].startsWith(chemin + QStringLiteral(":6: id 9 (Sana): Religion")),
                 qPrintable(e.lignes[0]));
        QCOMPARE(e.etat, 1);
    }

    // What the file's cells hold reaches the terminal with its control characters escaped; a
    // control character in a cell or after an id is a problem.
    void caracteres_de_controle() {
        // The name holds ESC [2J, the terminal sequence that clears the screen. Printed raw, it
        // would act on the terminal of whoever runs the check.
        QStringList c = monde_verification::cellules_saines(QStringLiteral("Nama"));
        c[0] = QStringLiteral("Na\x1B[2Jme");
        // The NUL after the id 8 is added as a QByteArray of one byte, because a NUL inside a
        // string literal would end the text there.
        const QByteArray octets =
            "Id;Name\r\n7;" + c.join(u';').toLatin1() + "\r\n8" + QByteArray(1, '\0') + ";" +
            monde_verification::cellules_saines(QStringLiteral("Octo")).join(u';').toLatin1() +
            "\r\n";
        const QString chemin = dossier_.filePath(QStringLiteral("controles.csv"));
        QVERIFY(outils_test::ecrire_octets(chemin, octets));
        // The process is driven directly here, as the loop below looks at the raw bytes of the
        // standard output and not at lines already split.
        QProcess p;
        p.start(QCoreApplication::applicationDirPath() + QStringLiteral("/tavelmoor"),
                {QStringLiteral("--check"), chemin});
        // Waits up to one minute for the end; the output is complete and the exit code is valid
        // only after that.
        QVERIFY(p.waitForFinished(60000));
        const QByteArray sortie = p.readAllStandardOutput();
        // Goes through the codes 0x00 to 0x1F. Only the line feed may appear, as the end of a
        // printed line; even a carriage return fails the test.
        for (char o = 0; o < 0x20; ++o)
            QVERIFY2(o == '\n' || !sortie.contains(o), qPrintable(QString::number(int(o))));
        // The doubled backslashes stand for one visible backslash, so ESC must come out as the
        // four characters \x1B. The NUL does not keep the second row from being read as id 8.
        QCOMPARE(QString::fromUtf8(sortie).split(u'\n', Qt::SkipEmptyParts),
                 (QStringList{chemin + ":2: id 7 (Na\\x1B[2Jme): Name: the control character "
                                       "\\x1B cannot stay in a cell",
                              chemin + ":3: id 8 (Octo): the id field holds the control "
                                       "character \\x00"}));
        QCOMPARE(p.exitCode(), 1);
    }

    // A control character after the id of lines ended in every way the reader reads, the last
    // one without an end: each is told on its own line.
    void controles_apres_les_ids() {
        // Puts the control byte between the id and the separator, names the province "P" plus its
        // id, and ends the row with the bytes given, which may be none.
        auto ligne = [](int id, char controle, const char* fin) {
            return QByteArray::number(id) + controle + ';' +
                   monde_verification::cellules_saines(QStringLiteral("P%1").arg(id))
                       .join(u';')
                       .toLatin1() +
                   fin;
        };
        const QByteArray octets = "Id;Name\n" + ligne(7, '\x01', "\r") + ligne(8, '\x02', "\n") +
                                  ligne(9, '\x7F', "\r\n") + ligne(10, '\x1F', "");
        const QString chemin = dossier_.filePath(QStringLiteral("fins.csv"));
        QVERIFY(outils_test::ecrire_octets(chemin, octets));
        const execution e = lancer_programme({QStringLiteral("--check"), chemin});
        // %3 stands twice and one arg() fills both places: path, 2, 7 and "01" give ":2: id 7
        // (P7): ... \x01" after the path.
        const QString texte = QStringLiteral("%1:%2: id %3 (P%3): the id field holds the control "
                                             "character \\x%4");
        QCOMPARE(e.lignes, (QStringList{texte.arg(chemin).arg(2).arg(7).arg("01"),
                                        texte.arg(chemin).arg(3).arg(8).arg("02"),
                                        texte.arg(chemin).arg(4).arg(9).arg("7F"),
                                        texte.arg(chemin).arg(5).arg(10).arg("1F")}));
        QCOMPARE(e.etat, 1);
    }

    // One row for each file the command line can name, plus a file that exists but holds no image.
    void fichiers_illisibles_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("nomme"); // the file the message names
        // The directory itself does not exist, so opening the file fails.
        const QString absent = QStringLiteral("/nulle/part/x");
        QTest::newRow("province") << QStringList{"--check", absent} << absent;
        QTest::newRow("langue") << QStringList{"--check", "@csv", "--language", absent} << absent;
        QTest::newRow("carte") << QStringList{"--check", "@csv", "--maps", absent, "0", "0"}
                               << absent;
        // The province file is given as the map too: it can be opened, yet it is no bitmap, and
        // the message must name it.
        QTest::newRow("carte qui n'en est pas")
            << QStringList{"--check", "@csv", "--maps", "@csv", "0", "0"} << "@csv";
    }
    // The refusal must leave the standard output empty, so that a caller who reads only the
    // problems does not take half a list for a result.
    void fichiers_illisibles() {
        QFETCH(QStringList, arguments);
        QFETCH(QString, nomme);
        arguments.replaceInStrings(QStringLiteral("@csv"), csv_);
        // The expected name takes the same replacement as the arguments; a row that names the
        // absent file passes through unchanged.
        nomme.replace(QStringLiteral("@csv"), csv_);
        const execution e = lancer_programme(arguments);
        QCOMPARE(e.etat, 2);
        QCOMPARE(e.lignes, QStringList());
        QVERIFY2(e.erreurs.contains(nomme), qPrintable(e.erreurs));
    }

    // Each row is wrong in its form: a missing file name, an unknown option, a number out of
    // range, a text for a number, or too few values after "--maps".
    void arguments_refuses_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::newRow("--check seul") << QStringList{"--check"};
        QTest::newRow("option inconnue") << QStringList{"--check", "@csv", "--vite"};
        // 40000 is above 32767, the largest signed 16-bit value. The map given is not an image, so
        // the message expected has to come from the check of the arguments and not from loading a
        // bitmap.
        QTest::newRow("Y hors de 16 bits")
            << QStringList{"--check", "@csv", "--maps", "@csv", "0", "40000"};
        QTest::newRow("X pas un nombre")
            << QStringList{"--check", "@csv", "--maps", "@csv", "x", "0"};
        QTest::newRow("--maps incomplet") << QStringList{"--check", "@csv", "--maps", "@csv", "0"};
    }
    // Beside the refusal itself the error text must hold the usage line, which tells the user the
    // right form.
    void arguments_refuses() {
        QFETCH(QStringList, arguments);
        arguments.replaceInStrings(QStringLiteral("@csv"), csv_);
        const execution e = lancer_programme(arguments);
        QCOMPARE(e.etat, 2);
        QVERIFY2(e.erreurs.contains(QStringLiteral("Arguments refused")), qPrintable(e.erreurs));
        QVERIFY(e.erreurs.contains(QStringLiteral("--check Province.csv")));
    }

    // What is not a province file, not a regular file, or not a known option ends with status 2
    // and the reason on the standard error, never with a silent pass or an abort.
    void refus_data() {
        // affichage tells whether the program is started with a display. The misspelt options are
        // tried both ways, because they must end in a refusal even where a window could be opened.
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<bool>("affichage");
        QTest::addColumn<QString>("message");
        const QString pas_province = QStringLiteral("no line of it gives a province");
        QTest::newRow("fichier vide") << QStringList{"--check", "@vide"} << false << pas_province;
        QTest::newRow("une ligne de texte")
            << QStringList{"--check", "@texte"} << false << pas_province;
        QTest::newRow("octets au hasard")
            << QStringList{"--check", "@hasard"} << false << pas_province;
        QTest::newRow("une image") << QStringList{"--check", "@bmp"} << false << pas_province;
        // This device gives zeros without end, so a reader that waited for the end of the file
        // would never return.
        QTest::newRow("périphérique")
            << QStringList{"--check", "/dev/zero"} << false << "Not a regular file";
        // Opening a named pipe to read blocks until somebody writes to it, so the kind of file has
        // to be found out before it is opened.
        QTest::newRow("tube") << QStringList{"--check", "@tube"} << false << "Not a regular file";
        QTest::newRow("dossier") << QStringList{"--check", "@dossier"} << false << "directory";
        // 67108864 bytes are 64 times 1024 times 1024; the file made for this row is one byte
        // longer.
        QTest::newRow("trop grand")
            << QStringList{"--check", "@immense"} << false << "more than the 67108864";
        QTest::newRow("langue: périphérique")
            << QStringList{"--check", "@csv", "--language", "/dev/zero"} << false
            << "Not a regular file";
        QTest::newRow("langue: octets au hasard")
            << QStringList{"--check", "@csv", "--language", "@hasard"} << false
            << "Not a language file";
        QTest::newRow("option inconnue seule") << QStringList{"--bogus"} << false << "--bogus";
        QTest::newRow("option inconnue, avec affichage")
            << QStringList{"--bogus"} << true << "--bogus";
        QTest::newRow("option mal écrite") << QStringList{"--chek", "@csv"} << false << "--chek";
        QTest::newRow("option mal écrite, avec affichage")
            << QStringList{"--chek", "@csv"} << true << "--chek";
        // All of these can be parsed as floating-point numbers, so a check of the syntax alone
        // lets them through. Only a range check stops them, and it must also hold for "nan", which
        // compares false with every bound.
        for (const char* x : {"nan", "inf", "-inf", "1e308", "5e9"})
            QTest::newRow(qPrintable(QStringLiteral("X %1").arg(QLatin1String(x))))
                << QStringList{"--check", "@csv", "--maps", "@bmp", x, "0"} << false
                << "The X coordinate must lie between";
    }
    // Makes the whole set of special files for every row, whichever one the row uses, then swaps
    // the marks for their paths.
    void refus() {
        QFETCH(QStringList, arguments);
        QFETCH(bool, affichage);
        QFETCH(QString, message);
        // Writes the bytes and gives the path back, so that the table of marks below can be filled
        // in one expression.
        const auto fichier = [this](const char* nom, const QByteArray& octets) {
            const QString chemin = dossier_.filePath(QString::fromLatin1(nom));
            outils_test::ecrire_octets(chemin, octets);
            return chemin;
        };
        // The array starts uninitialised and the loop sets every byte. The formula gives the same
        // bytes at each run: 13 for index 0, then (7919 + 13) % 251 = 151 for index 1.
        QByteArray hasard(4096, Qt::Uninitialized);
        for (qsizetype i = 0; i < hasard.size(); ++i)
            hasard[i] = char((i * 7919 + 13) % 251);
        const QString tube = dossier_.filePath(QStringLiteral("tube"));
        // The directory is shared by all rows and mkfifo fails on a name that exists, so the pipe
        // is made by the first row only.
        if (!QFileInfo::exists(tube))
            QCOMPARE(QProcess::execute(QStringLiteral("mkfifo"), {tube}), 0);
        const QString immense = dossier_.filePath(QStringLiteral("immense.csv"));
        {
            QFile f(immense); // sparse: no disk space taken
            // (64 << 20) + 1 is 67108865, one byte past the limit. The block around f closes the
            // file before the program is started.
            QVERIFY(f.open(QIODevice::WriteOnly) && f.resize((qint64(64) << 20) + 1));
        }
        // mkpath also succeeds when the directory is already there, as it is from the second row
        // on.
        QDir(dossier_.path()).mkpath(QStringLiteral("dossier.csv"));
        const QMap<QString, QString> fichiers{
            {"@vide", fichier("vide.csv", {})},
            {"@texte", fichier("texte.csv", "Bonjour; ceci n'est pas un fichier\r\n")},
            {"@hasard", fichier("hasard.bin", hasard)},
            {"@tube", tube},
            {"@immense", immense},
            {"@dossier", dossier_.filePath(QStringLiteral("dossier.csv"))},
            {"@bmp", bmp_},
            {"@csv", csv_}};
        // Only an argument that is a mark as a whole is swapped; any other is its own default
        // value and stays as it is.
        for (QString& a : arguments)
            a = fichiers.value(a, a);
        const execution e = lancer_programme(arguments, affichage);
        QCOMPARE(e.etat, 2);
        QCOMPARE(e.lignes, QStringList());
        QVERIFY2(e.erreurs.contains(message), qPrintable(e.erreurs));
    }

    // A language file that cannot be read leaves the built-in texts of the language asked for:
    // English for any name but a French one.
    void langue_illisible_data() {
        // The expected wording gives the language away: no file is read, so the choice can rest
        // only on the file name asked for.
        QTest::addColumn<QString>("nom");
        QTest::addColumn<QString>("message");
        QTest::newRow("anglais") << "nope.lng"
                                 << "cannot be read";
        QTest::newRow("français") << "francais.lng"
                                  << "ne peut pas être lu";
    }
    void langue_illisible() {
        QFETCH(QString, nom);
        QFETCH(QString, message);
        const execution e =
            lancer_programme({QStringLiteral("--check"), csv_, QStringLiteral("--language"),
                              QStringLiteral("/nulle/part/") + nom});
        QCOMPARE(e.etat, 2);
        QVERIFY2(e.erreurs.contains(message), qPrintable(e.erreurs));
    }

    // Help is a success: it goes to the standard output with status 0, unlike the usage text of a
    // refusal.
    void aide() {
        const execution e = lancer_programme({QStringLiteral("--help")});
        QCOMPARE(e.etat, 0);
        const QString texte = e.lignes.join(u'\n');
        for (const char* mot :
             {"--check Province.csv", "--language", "--maps ID.bmp X Y", "0", "1", "2"})
            QVERIFY2(texte.contains(QString::fromLatin1(mot)), mot);
        // Nothing may be printed before the usage line.
        QVERIFY(texte.startsWith(QStringLiteral("Usage: tavelmoor")));
    }
};

// Starts a QCoreApplication without any GUI, so these tests run on a machine without a display;
// applicationDirPath() above needs that object.
QTEST_GUILESS_MAIN(test_ligne_commande)
#include "test_ligne_commande.moc"
