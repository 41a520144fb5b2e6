/*
 * Checks the save that keeps a file's own layout. A file's bytes are read into a table, an
 * image_fichier_provinces is built from both, the table is then changed, and the image gives the
 * bytes back with only the changed fields rewritten. lire_editer_ecrire runs this chain in that
 * order, since the image stands for the state as read and the changes are seen against it. Other
 * tests use the image's counts: provinces whose change has no field to go to, and what the save in
 * the fixed layout would drop or rewrite.
 */
#include "common/cp1252.h"
#include "core/province/fichier_provinces.h"
#include "core/province/image_fichier_provinces.h"
#include "outils_test.h"

#include <QtTest>

using outils_test::lire_octets;

namespace {

// colonne counts from 0 as in the table, so it is one less than the field's place in the line:
// column 27 is field 28.
struct edition {
    int id;
    int colonne;
    QString texte;
};

// Reads `octets` into a fresh table as the program does, applies the edits, and gives back the
// layout-keeping save's bytes.
QByteArray lire_editer_ecrire(const QByteArray& octets, const QList<edition>& editions,
                              table_provinces* relue = nullptr) {
    table_provinces t;
    appliquer_octets_provinces(octets, t);
    const image_fichier_provinces image(octets, t);
    for (const edition& e : editions)
        t.ecrire(e.id, e.colonne, e.texte);
    const QByteArray sortie = image.octets_tel_quel(t);
    if (relue) appliquer_octets_provinces(sortie, *relue);
    return sortie;
}

// The real file's line of an id, with field `champ` replaced, done by plain splitting: the
// expected bytes are built another way than the program builds them.
QByteArray remplacer_champ(const QByteArray& fichier, int id, int champ, const QByteArray& v) {
    // `champ` counts the id as field 0. The split is at LF, so a CR stays on the last field of its
    // line and would be lost if that field were replaced; the fields asked for here lie before it.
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

// QFETCH needs the type known to the meta-type system. The macro specialises a template, so it
// stands at global scope, after the anonymous namespace.
Q_DECLARE_METATYPE(edition)

class test_image_fichier_provinces : public QObject {
    Q_OBJECT

private slots:
    // The real published file: saved unedited it comes back byte for byte; three edited
    // cells change exactly their own bytes.
    void fichier_reel() {
        const QByteArray reel = lire_octets(QStringLiteral(TAVELMOOR_REEL "/Province.csv"));
        QCOMPARE(reel.size(), 456671);
        QCOMPARE(lire_editer_ecrire(reel, {}), reel);

        table_provinces relue;
        const QByteArray sortie = lire_editer_ecrire(reel,
                                                     {{1, 0, QStringLiteral("Klondike")},
                                                      {812, 27, QStringLiteral("1234")},
                                                      {1614, 48, QStringLiteral("Côte-Nord")}},
                                                     &relue);
        // The field numbers are one above the columns edited: 0, 27 and 48 become 1, 28 and 49.
        // The ô goes out as the single byte 0xF4.
        QByteArray attendu = remplacer_champ(reel, 1, 1, "Klondike");
        attendu = remplacer_champ(attendu, 812, 28, "1234");
        attendu = remplacer_champ(attendu, 1614, 49, "C\xF4te-Nord");
        // Had none of the ids been found, attendu would equal the input and an edit that does
        // nothing could pass.
        QVERIFY(attendu != reel);
        QCOMPARE(sortie, attendu);
        QCOMPARE(relue.cellule(1614, 48), QStringView(u"Côte-Nord"));
        QCOMPARE(relue.cellule(1, 0), QStringView(u"Klondike"));
    }

    void lignes_gardees_data() {
        QTest::addColumn<QByteArray>("entree");
        QTest::addColumn<int>("colonne"); // of id 5; -1: no edit
        QTest::addColumn<QString>("texte");
        QTest::addColumn<QByteArray>("sortie");
        // CR, LF, CR LF, a blank line and a last line without an end each come back as they were.
        // Both lines of id 5 take the new value.
        QTest::newRow("fins de ligne mêlées, pas de fin à la dernière")
            << QByteArray("Id;x\r5;a;b;c\n\r\n6;d\r\n5;a;b;c") << 1 << "B"
            << QByteArray("Id;x\r5;a;B;c\n\r\n6;d\r\n5;a;B;c");
        QTest::newRow("sans modification, tout reste")
            << QByteArray("\r\n;;;\r\n 5x;a;;c;\r\n-1;Filler\r\n") << -1 << ""
            << QByteArray("\r\n;;;\r\n 5x;a;;c;\r\n-1;Filler\r\n");
        // The table holds "a", from the last line read. The change is written into both lines, so
        // "old" is replaced as well.
        QTest::newRow("deux lignes du même id, la dernière tient")
            << QByteArray("5;old;b\r\n5;a;b\r\n") << 0 << "z" << QByteArray("5;z;b\r\n5;z;b\r\n");
        QTest::newRow("cellule vide remplie, accent en Windows-1252")
            << QByteArray("5;;b;;\r\n") << 2 << QStringLiteral("é") << QByteArray("5;;b;\xE9;\r\n");
        QTest::newRow("remise à sa valeur lue")
            << QByteArray("5;a;b\r\n") << 0 << "a" << QByteArray("5;a;b\r\n");
        // Field k holds the text k, so ";55;" occurs once and is the field of column 54. The
        // fields after it, 56 to 70, must come back untouched.
        QByteArray longue = "5";
        for (int k = 1; k <= 70; ++k)
            longue += ';' + QByteArray::number(k);
        QByteArray longue_editee = longue;
        longue_editee.replace(";55;", ";Z;");
        QTest::newRow("champ 55 d'une ligne de 71 champs") << longue + "\r\n"
                                                           << 54 << "Z" << longue_editee + "\r\n";
    }
    void lignes_gardees() {
        QFETCH(QByteArray, entree);
        QFETCH(int, colonne);
        QFETCH(QString, texte);
        QFETCH(QByteArray, sortie);
        QList<edition> editions;
        if (colonne >= 0) editions << edition{5, colonne, texte};
        QCOMPARE(lire_editer_ecrire(entree, editions), sortie);
    }

    // Edits in the first and the last line, fields grown and shrunk, texts outside ASCII that
    // the code page reads as the cell or not: only the edited fields' bytes change.
    void editions_data() {
        QTest::addColumn<QList<edition>>("editions");
        QTest::addColumn<QByteArray>("sortie");
        const QByteArray milieu = "6;\xE9t\xE9;\x80;x\r\n";
        QTest::newRow("aucune") << QList<edition>{} << "5;a;b;c\r\n" + milieu + "7;d;e;f";
        QTest::newRow("première ligne, champ allongé")
            << QList<edition>{{5, 0, "aaaa"}} << "5;aaaa;b;c\r\n" + milieu + "7;d;e;f";
        QTest::newRow("dernière ligne, dernier champ vidé")
            << QList<edition>{{7, 2, ""}} << "5;a;b;c\r\n" + milieu + "7;d;e;";
        QTest::newRow("dernière ligne, dernier champ allongé")
            << QList<edition>{{7, 2, "fff"}} << "5;a;b;c\r\n" + milieu + "7;d;e;fff";
        QTest::newRow("première et dernière lignes")
            << QList<edition>{{5, 2, "C"}, {7, 0, "D"}} << "5;a;b;C\r\n" + milieu + "7;D;e;f";
        QTest::newRow("ligne raccourcie")
            << QList<edition>{{6, 0, ""}, {6, 1, ""}} << QByteArray("5;a;b;c\r\n6;;;x\r\n7;d;e;f");
        QTest::newRow("accents et € remis tels quels")
            << QList<edition>{{6, 0, QStringLiteral("été")}, {6, 1, QStringLiteral("€")}}
            << "5;a;b;c\r\n" + milieu + "7;d;e;f";
        QTest::newRow("accent changé") << QList<edition>{{6, 0, QStringLiteral("Été")}}
                                       << QByteArray("5;a;b;c\r\n6;\xC9t\xE9;\x80;x\r\n7;d;e;f");
        // The cell was read as €, from byte 0x80. U+0080 has the same number as that byte but is
        // another character and has none in the code page, so "?" is written.
        QTest::newRow("U+0080 n'est pas l'octet 0x80")
            << QList<edition>{{6, 1, QString(QChar(0x80))}}
            << QByteArray("5;a;b;c\r\n6;\xE9t\xE9;?;x\r\n7;d;e;f");
        // The ";" goes out as it is: "a;" and an empty cell give "a;;;c", one field more than
        // before.
        QTest::newRow("une cellule qui tient un ;")
            << QList<edition>{{5, 0, "a;"}, {5, 1, ""}} << "5;a;;;c\r\n" + milieu + "7;d;e;f";
    }
    void editions() {
        QFETCH(QList<edition>, editions);
        QFETCH(QByteArray, sortie);
        const QByteArray entree = "5;a;b;c\r\n6;\xE9t\xE9;\x80;x\r\n7;d;e;f";
        table_provinces relue;
        QCOMPARE(lire_editer_ecrire(entree, editions, &relue), sortie);
        for (const edition& e : editions)
            if (e.texte != QString(QChar(0x80)) && !e.texte.contains(u';'))
                QCOMPARE(relue.cellule(e.id, e.colonne), QStringView(e.texte));
    }

    // Every way of changing the table after the read reaches the save, which looks again only
    // at the rows written since: through each kind of write, into a copy of the table, or a
    // table taken whole from another read.
    void ecritures_de_la_table_data() {
        QTest::addColumn<int>("maniere");
        QTest::addColumn<QByteArray>("sortie");
        QTest::addColumn<int>("sans_place");
        QTest::newRow("une cellule") << 0 << QByteArray("5;a;B\r\n6;c;d\r\n") << 0;
        QTest::newRow("plusieurs colonnes à la suite")
            << 1 << QByteArray("5;A;B\r\n6;c;d\r\n") << 0;
        // Writes columns 0 and 30 of id 6. The line ends at column 1, so "C" finds its field,
        // while the other text has none and its province is counted.
        QTest::newRow("colonnes choisies") << 2 << QByteArray("5;a;b\r\n6;C;d\r\n") << 1;
        QTest::newRow("début de ligne, comme la lecture")
            << 3 << QByteArray("5;a;b\r\n6;x;y\r\n") << 0;
        QTest::newRow("copie de la table éditée") << 4 << QByteArray("5;a;b\r\n6;c;D\r\n") << 0;
        QTest::newRow("table d'une autre lecture") << 5 << QByteArray("5;p;q\r\n6;r;s\r\n") << 0;
        QTest::newRow("table vide") << 6 << QByteArray("5;;\r\n6;;\r\n") << 0;
    }
    void ecritures_de_la_table() {
        QFETCH(int, maniere);
        QFETCH(QByteArray, sortie);
        QFETCH(int, sans_place);
        const QByteArray octets = "5;a;b\r\n6;c;d\r\n";
        table_provinces t;
        appliquer_octets_provinces(octets, t);
        const image_fichier_provinces image(octets, t);
        const table_provinces lue = t;
        table_provinces copie = t;
        const QStringView deux[] = {u"A", u"B"};
        const int colonnes[] = {0, 30};
        const QStringView choisis[] = {u"C", u"hors de la ligne"};
        const quint32 debuts[] = {0, 2};
        switch (maniere) {
        case 0:
            t.ecrire(5, 1, u"B");
            break;
        case 1:
            t.ecrire_colonnes(5, 0, deux, 2);
            break;
        case 2:
            t.ecrire_plusieurs(6, colonnes, choisis, 2);
            break;
        case 3:
            t.ecrire_debut_ligne(6, "x;y", debuts, 2);
            break;
        case 4:
            // The edit is made in the copy and comes back by assignment, so the image has to
            // notice it though t itself was never written to cell by cell.
            copie.ecrire(6, 1, u"D");
            t = copie;
            break;
        case 5:
            appliquer_octets_provinces("5;p;q\r\n6;r;s\r\n", t);
            break;
        case 6:
            t = table_provinces();
            break;
        }
        QCOMPARE(image.octets_tel_quel(t), sortie);
        QCOMPARE(image.provinces_sans_place(t), sans_place);
        // The table as read still gives the file back as it was.
        QCOMPARE(image.octets_tel_quel(lue), octets);
        // The same image has just served the changed table, so its answer must depend on the table
        // given, not on the one before.
        QCOMPARE(image.provinces_sans_place(lue), 0);
    }

    // Changes that the file has no place for are counted, so that they are not lost silently.
    void sans_place_data() {
        QTest::addColumn<QList<int>>("editions"); // id, column pairs
        QTest::addColumn<int>("sans_place");
        QTest::addColumn<QString>("texte"); // what each edition writes
        QTest::newRow("cellule de la ligne") << QList<int>{5, 0, 6, 1} << 0 << "z";
        QTest::newRow("cellule de la ligne, autre longueur")
            << QList<int>{5, 0, 6, 1} << 0 << "plus long";
        QTest::newRow("province sans ligne") << QList<int>{7, 0} << 1 << "z";
        QTest::newRow("cellule après la fin d'une ligne courte") << QList<int>{5, 3} << 1 << "z";
        // Provinces are counted, not cells: 7 and 8 have no line, 6 has a field for column 0, so
        // the count is 2.
        QTest::newRow("deux provinces, une place") << QList<int>{7, 2, 8, 54, 6, 0} << 2 << "z";
        QTest::newRow("colonne jamais lue") << QList<int>{6, 55} << 0 << "z";
    }
    void sans_place() {
        QFETCH(QList<int>, editions);
        QFETCH(int, sans_place);
        QFETCH(QString, texte);
        const QByteArray octets = "5;a\r\n6;b;c\r\n";
        table_provinces t;
        // Row 9 was filled before the read and has no line in these bytes. Only changes made after
        // the image count, so the first check still expects 0.
        t.ecrire(9, 4, u"d'un autre fichier");
        appliquer_octets_provinces(octets, t);
        const image_fichier_provinces image(octets, t);
        QCOMPARE(image.provinces_sans_place(t), 0);
        for (qsizetype i = 0; i + 1 < editions.size(); i += 2)
            t.ecrire(editions[i], editions[i + 1], texte);
        QCOMPARE(image.provinces_sans_place(t), sans_place);
    }

    // What the save in the game's layout would not keep, counted at the read.
    void non_garde_data() {
        QTest::addColumn<QByteArray>("entree");
        QTest::addColumn<int>("lues");
        QTest::addColumn<int>("ecartees");
        QTest::addColumn<int>("en_plus");
        QTest::addColumn<int>("valeurs");
        table_provinces t;
        t.ecrire(9, 3, u"x");
        // The writer's own output has nothing to lose: its three fixed lines are not counted as
        // dropped.
        QTest::newRow("fichier écrit dans la disposition du jeu")
            << octets_fichier_provinces(t) << 2018 << 0 << 0 << 0;
        QTest::newRow("fichier réel") << lire_octets(QStringLiteral(TAVELMOOR_REEL "/Province.csv"))
                                      << 1614 << 407 << 1614 << 1475 + 2 * 1614;
        // The 55 separators leave fields 1..55 empty. The fixed layout writes fields 56, 57 and 58
        // as empty, 0 and 0: of #N/A, 3 and 0 two differ, and the next two lines add none.
        // "extra", past field 58, makes one line with extra fields; three lines of one id count as
        // one province.
        QByteArray champs_56_58 = "7" + QByteArray(55, ';');
        QTest::newRow("champs 56 à 58: seules les valeurs réécrites autrement comptent")
            << champs_56_58 + ";#N/A;3;0\r\n" + champs_56_58 + ";;0;0\r\n" + champs_56_58 +
                   ";;0;0;extra\r\n"
            << 1 << 0 << 1 << 2;
        // Dropped are the header, the blank line, 2019 and 0; only id 5 is read.
        QTest::newRow("lignes hors 1..2018 et ligne vide")
            << QByteArray("Id;autre entête\r\n\r\n2019;a\r\n0;b\r\n5;c\r\n") << 1 << 4 << 0 << 0;
    }
    void non_garde() {
        QFETCH(QByteArray, entree);
        QFETCH(int, lues);
        QFETCH(int, ecartees);
        QFETCH(int, en_plus);
        QFETCH(int, valeurs);
        table_provinces t;
        appliquer_octets_provinces(entree, t);
        const image_fichier_provinces image(entree, t);
        QCOMPARE(image.provinces_lues(), lues);
        QCOMPARE(image.non_garde().lignes_ecartees, ecartees);
        QCOMPARE(image.non_garde().lignes_champs_en_plus, en_plus);
        QCOMPARE(image.non_garde().valeurs_56_58, valeurs);
    }
};

QTEST_GUILESS_MAIN(test_image_fichier_provinces)
#include "test_image_fichier_provinces.moc"
