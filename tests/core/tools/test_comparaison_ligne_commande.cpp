// "--diff", "--merge" and "--cells" run as the program itself, without a display: their lines,
// their exit status, and the files they write or leave alone.

#include "monde_verification.h"
#include "outils_fichiers.h"

#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

using outils_test::execution;
using outils_test::lancer_programme;

namespace {

// A province line of the small world, with some of its 55 cells replaced.
QByteArray ligne(int id, const QString& nom, const QMap<int, QString>& cellules = {}) {
    // The keys of cellules are zero-based positions after the id: 2 is the religion, 3 the
    // culture, 27 the city's X. Each must already exist in the list, since the loop replaces cells
    // and never appends. The three fields added at the end make 58 after the id.
    QStringList c = monde_verification::cellules_saines(nom);
    for (auto i = cellules.cbegin(); i != cellules.cend(); ++i)
        c[i.key()] = i.value();
    return QByteArray::number(id) + ';' + c.join(u';').toLatin1() + ";;0;0";
}

QByteArray fichier(const QList<QByteArray>& lignes) {
    QByteArray o = "Id;Name\r\n";
    for (const QByteArray& l : lignes)
        o += l + "\r\n";
    return o;
}

const QString anglais = QStringLiteral(TAVELMOOR_LANG "/english.lng");

} // namespace

// Qt Test runs every slot on one object, so the folder and the counter are shared by all tests. A
// slot whose name ends in _data supplies the rows for the slot it is named after.
class test_comparaison_ligne_commande : public QObject {
    Q_OBJECT
    QTemporaryDir dossier_;
    // Raised before each use, so no test writes over a file that an earlier one left in the shared
    // folder.
    int numero_ = 0;

    // Returns the path of the new file, or an empty string when the write failed.
    QString ecrire(const QByteArray& octets) {
        const QString chemin = dossier_.filePath(QStringLiteral("f%1.csv").arg(++numero_));
        return outils_test::ecrire_octets(chemin, octets) ? chemin : QString();
    }

private slots:
    // Each difference on its line, led by the new file's line (the old one's for a line only
    // it has), codes followed by their texts, then the counts.
    void diff() {
        const QString ancien =
            ecrire(fichier({ligne(1, "Prima"), ligne(2, "Secunda"), ligne(3, "Tertia")}));
        const QString nouveau =
            ecrire(fichier({ligne(3, "Tertia", {{27, "812"}}), ligne(4, "Quarta"),
                            ligne(1, "Prima", {{2, "protestant"}, {3, "voodoo"}})}));
        const execution e = lancer_programme({"--diff", ancien, nouveau, "--language", anglais});
        // A code without a text in the language file, such as “voodoo”, stands alone. Ids 2 and 4
        // count as provinces but add no cells, hence 4 provinces and 3 cells.
        QCOMPARE(e.lignes,
                 (QStringList{
                     nouveau + ":4: id 1 (Prima): Religion: “catholic” (Catholic) → “protestant” "
                               "(Protestant)",
                     nouveau + ":4: id 1 (Prima): Culture: “french” (French) → “voodoo”",
                     ancien + ":3: id 2 (Secunda): line only in the old file",
                     nouveau + ":2: id 3 (Tertia): City XPos: “-1” → “812”",
                     nouveau + ":3: id 4 (Quarta): line only in the new file",
                     "4 province(s) and 3 cell(s) differ"}));
        QCOMPARE(e.etat, 1);
        QCOMPARE(e.lignes_erreur(), QStringList());
    }

    void diff_identiques() {
        const QByteArray f = fichier({ligne(1, "Prima"), ligne(2, "Secunda")});
        // Same cells in another layout: blank rows, LF ends, lines in another order.
        const QByteArray autre = "\n" + ligne(2, "Secunda") + "\n\n" + ligne(1, "Prima");
        // The second file also lacks the header and a final line end, and neither counts as a
        // difference.
        const execution e = lancer_programme({"--diff", ecrire(f), ecrire(autre)});
        QCOMPARE(e.etat, 0);
        QCOMPARE(e.lignes.size(), 1);
    }

    // Without -o the result goes into ours; with it, ours is left as it was.
    void fusion_data() {
        QTest::addColumn<bool>("sortie_nommee");
        QTest::newRow("dans notre fichier") << false;
        QTest::newRow("avec -o") << true;
    }
    void fusion() {
        QFETCH(bool, sortie_nommee);
        // Ours changes cell 3 and theirs cell 27 of the same line, which a merge by whole lines
        // could not join.
        const QByteArray nous = fichier({ligne(1, "Prima", {{3, "swedish"}}), ligne(2, "Secunda")});
        const QString b = ecrire(fichier({ligne(1, "Prima"), ligne(2, "Secunda")}));
        const QString n = ecrire(nous);
        const QString e = ecrire(fichier({ligne(1, "Prima", {{27, "5"}}), ligne(2, "Secunda")}));
        const QString o = dossier_.filePath(QStringLiteral("sortie%1.csv").arg(++numero_));
        QStringList arguments{"--merge", b, n, e};
        if (sortie_nommee) arguments << "-o" << o;
        const execution x = lancer_programme(arguments);
        QCOMPARE(x.etat, 0);
        QCOMPARE(x.lignes_erreur(), QStringList());
        // The comparison is by bytes, so the header and the CRLF ends must survive the merge too.
        const QByteArray attendu =
            fichier({ligne(1, "Prima", {{3, "swedish"}, {27, "5"}}), ligne(2, "Secunda")});
        QCOMPARE(outils_test::lire_octets(sortie_nommee ? o : n), attendu);
        if (sortie_nommee) QCOMPARE(outils_test::lire_octets(n), nous);
    }

    void fusion_en_conflit() {
        const QString b = ecrire(fichier({ligne(1, "Prima"), ligne(2, "Secunda")}));
        const QString n =
            ecrire(fichier({ligne(1, "Prima"), ligne(2, "Secunda", {{3, "swedish"}})}));
        // Culture is changed on both sides, french to swedish and to danish, and so conflicts.
        // Cell 4 is changed by theirs alone.
        const QString e = ecrire(fichier({ligne(2, "Secunda", {{3, "danish"}, {4, "2"}})}));
        const execution x = lancer_programme({"--merge", b, n, e});
        QCOMPARE(x.etat, 1);
        const QStringList erreurs = x.lignes_erreur();
        // Checked before the indexing below, because a failed QCOMPARE leaves the function.
        QCOMPARE(erreurs.size(), 2);
        QCOMPARE(erreurs[0], n + ":3: id 2 (Secunda): Culture: base “french”, ours “swedish”, "
                                 "theirs “danish”");
        QVERIFY2(erreurs[1].startsWith(QStringLiteral("1 conflict")), qPrintable(erreurs[1]));
        // Theirs deleted id 1, which we left alone; its other change is taken.
        QCOMPARE(outils_test::lire_octets(n),
                 fichier({ligne(2, "Secunda", {{3, "swedish"}, {4, "2"}})}));
    }

    // A file that cannot be read: status 2, its name told, nothing written.
    void fichier_illisible_data() {
        // Position in chemins of the file to take away, in the order of the --merge arguments.
        QTest::addColumn<int>("absent");
        QTest::newRow("base") << 0;
        QTest::newRow("nous") << 1;
        QTest::newRow("eux") << 2;
    }
    void fichier_illisible() {
        QFETCH(int, absent);
        const QByteArray f = fichier({ligne(1, "Prima")});
        QStringList chemins{ecrire(f), ecrire(f), ecrire(fichier({ligne(1, "Primus")}))};
        chemins[absent] = dossier_.filePath(QStringLiteral("absent.csv"));
        // All three rows share this name, so a file written by one would fail the later ones as
        // well.
        const QString o = dossier_.filePath(QStringLiteral("jamais.csv"));
        const execution x =
            lancer_programme(QStringList{"--merge"} + chemins + QStringList{"-o", o});
        QCOMPARE(x.etat, 2);
        QVERIFY2(x.erreurs.contains(chemins[absent]), qPrintable(x.erreurs));
        QVERIFY(!QFileInfo::exists(o));
        // The modulo picks a neighbour that does exist: with absent at 2, the new file is
        // chemins[0].
        const execution d =
            lancer_programme({"--diff", chemins[absent], chemins[(absent + 1) % 3]});
        QCOMPARE(d.etat, 2);
        QCOMPARE(d.lignes, QStringList());
    }

    void cellules() {
        const execution x =
            lancer_programme({"--cells", ecrire("Id\r\n" + ligne(7, "Septima") + ";x\r\n")});
        QCOMPARE(x.etat, 0);
        // 55 cells, the three fields that ligne adds and the extra “x” give 59 lines. The header
        // gives none.
        QCOMPARE(x.lignes.size(), 59);
        QCOMPARE(x.lignes[0], QStringLiteral("id 7 (Septima): Name: “Septima”"));
        QCOMPARE(x.lignes[3], QStringLiteral("id 7 (Septima): Culture: “french”"));
        // A field without a column name is numbered from 1 after the id, so index 51 reads 52.
        QCOMPARE(x.lignes[51], QStringLiteral("id 7 (Septima): Field 52: “Septimaville”"));
        QCOMPARE(x.lignes[56], QStringLiteral("id 7 (Septima): Fill coord X: “0”"));
        QCOMPARE(x.lignes[58], QStringLiteral("id 7 (Septima): Field 59: “x”"));
    }

    void arguments_refuses_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::newRow("--merge à deux fichiers") << QStringList{"--merge", "a", "b"};
        QTest::newRow("-o sans --merge") << QStringList{"--diff", "a", "b", "-o", "c"};
        QTest::newRow("deux commandes") << QStringList{"--diff", "a", "b", "--cells", "a"};
        QTest::newRow("--maps avec --diff")
            << QStringList{"--diff", "a", "b", "--maps", "a", "0", "0"};
        QTest::newRow("-o deux fois")
            << QStringList{"--merge", "a", "b", "c", "-o", "d", "-o", "e"};
    }
    void arguments_refuses() {
        QFETCH(QStringList, arguments);
        const execution x = lancer_programme(arguments);
        QCOMPARE(x.etat, 2);
        // Unreadable files also end with status 2, so the message tells the two cases apart.
        // value(0) gives an empty string when there is no error line, and the check then fails
        // without indexing past the end.
        QVERIFY2(x.lignes_erreur().value(0).startsWith(QStringLiteral("Arguments refused")),
                 qPrintable(x.erreurs));
    }
};

// The guiless main creates a QCoreApplication, so the test itself needs no display either.
QTEST_GUILESS_MAIN(test_comparaison_ligne_commande)
#include "test_comparaison_ligne_commande.moc"
