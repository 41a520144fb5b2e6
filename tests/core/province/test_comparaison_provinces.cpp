// Comparing two province files and merging the work of two sides by cell, over small files
// built line by line: the expected bytes are put together from the same lines by hand, not by
// the code under test.

#include "core/province/comparaison_provinces.h"
#include "core/province/fusion_provinces.h"

#include <QMap>
#include <QtTest>

namespace {

// A data line of `nb` fields: the id, then "a<id>.<k>" for field k, unless `champs` says
// otherwise.
QByteArray ligne(int id, const QMap<int, QByteArray>& champs = {}, int nb = 59) {
    // Field 0 is the id, and keys of `champs` outside 1 to nb - 1 are ignored. With 59 fields the
    // last index is 58, so a test that sets field 59 must pass nb = 60 or more. ligne(2, {{4,
    // "french"}}) gives "2;a2.1;a2.2;a2.3;french;a2.5" and so on up to a2.58.
    QList<QByteArray> f;
    f << QByteArray::number(id);
    for (int k = 1; k < nb; ++k)
        f << champs.value(k, "a" + QByteArray::number(id) + "." + QByteArray::number(k));
    return f.join(';');
}

// A file: a header, the lines given, a closing line, each line ended by `fin`.
QByteArray fichier(const QList<QByteArray>& lignes, const QByteArray& fin = "\r\n") {
    QByteArray o = "Id;Name;PIW name" + fin;
    for (const QByteArray& l : lignes)
        o += l + fin;
    // The closing line has a negative id and must not count as a province: the reordered file
    // below lacks it and still has to compare as identical.
    return o + "-1;Filler;inland" + fin;
}

// Id 4 is left out on purpose for the rows that insert a line between 3 and 5.
const QList<QByteArray> lignes_base = {ligne(1), ligne(2), ligne(3), ligne(5)};

// `rang` is a position in the list, not an id: in lignes_base, rank 3 is the line of id 5. The
// list is taken by value, so lignes_base stays intact and calls can be nested to change several
// lines.
QList<QByteArray> avec(QList<QByteArray> lignes, int rang, const QByteArray& l) {
    lignes[rang] = l;
    return lignes;
}

// A changed cell reads "2:4:a2.4>french", that is id, field, old value, new value. A field missing
// on one side shows as an empty value, as in "3:61:>a3.61".
QString decrire(const difference_cellule& d) {
    return QStringLiteral("%1:%2:%3>%4").arg(d.id).arg(d.champ).arg(d.ancien, d.nouveau);
}

// A cell conflict lists base, ours, theirs in that order, so "7:1:/N/E" has an empty base. A
// conflict over a deleted line concerns the whole line and carries the id alone.
QString decrire(const conflit_fusion& c) {
    switch (c.genre) {
    case conflit_fusion::cellule:
        return QStringLiteral("%1:%2:%3/%4/%5").arg(c.id).arg(c.champ).arg(c.base, c.nous, c.eux);
    case conflit_fusion::supprimee_par_nous:
        return QStringLiteral("%1:supprimée par nous").arg(c.id);
    case conflit_fusion::supprimee_par_eux:
        return QStringLiteral("%1:supprimée par eux").arg(c.id);
    }
    // Reached for a kind the switch does not handle; the empty text then fails against the
    // expected list.
    return {};
}

} // namespace

// Qt Test runs each private slot once per row of the slot with the same name plus "_data". QFETCH
// finds a column by its name and type, so both must agree between the two.
class test_comparaison_provinces : public QObject {
    Q_OBJECT

private slots:
    void comparaison_data() {
        QTest::addColumn<QByteArray>("ancien");
        QTest::addColumn<QByteArray>("nouveau");
        QTest::addColumn<QStringList>("cellules");
        QTest::addColumn<QList<int>>("seul_ancien");
        QTest::addColumn<QList<int>>("seul_nouveau");
        const QByteArray base = fichier(lignes_base);
        QTest::newRow("identiques")
            << base << base << QStringList() << QList<int>() << QList<int>();
        QTest::newRow("une cellule")
            << base << fichier(avec(lignes_base, 1, ligne(2, {{4, "french"}})))
            << QStringList{"2:4:a2.4>french"} << QList<int>() << QList<int>();
        // The expected list also fixes the order, by id and then by field. An emptied cell is a
        // difference like another.
        QTest::newRow("deux provinces, la casse compte")
            << base
            << fichier(avec(avec(lignes_base, 0, ligne(1, {{1, "A1.1"}, {55, ""}})), 3,
                            ligne(5, {{28, "12"}})))
            << QStringList{"1:1:a1.1>A1.1", "1:55:a1.55>", "5:28:a5.28>12"} << QList<int>()
            << QList<int>();
        // The old line has fields 0 to 60 and the new one 0 to 61, so field 61 exists on the new
        // side alone and is expected with an empty old value.
        QTest::newRow("champs après le 55e et en plus des 59")
            << fichier(avec(lignes_base, 2, ligne(3, {}, 61)))
            << fichier(avec(lignes_base, 2, ligne(3, {{57, "7"}, {60, "x"}}, 62)))
            << QStringList{"3:57:a3.57>7", "3:60:a3.60>x", "3:61:>a3.61"} << QList<int>()
            << QList<int>();
        // A line present on one side is reported by its id, not as one difference per field.
        QTest::newRow("ligne en plus, ligne en moins")
            << base << fichier({ligne(1), ligne(3), ligne(4), ligne(5)}) << QStringList()
            << QList<int>{2} << QList<int>{4};
        // Short header, LF endings, blank rows, reversed order and a row of bare separators: none
        // of it touches a cell, so nothing may be reported.
        QTest::newRow("mêmes cellules, autre présentation")
            << fichier(lignes_base)
            << "Id\n\n" + ligne(5) + "\n\n" + ligne(3) + "\n" + ligne(2) + "\n" + ligne(1) +
                   "\n;;;\n"
            << QStringList() << QList<int>() << QList<int>();
        // Id 2 appears twice in the new file, and its second line, after that of id 5, is the one
        // compared.
        QTest::newRow("la dernière ligne d'un id compte")
            << base << fichier(lignes_base + QList<QByteArray>{ligne(2, {{3, "x"}})})
            << QStringList{"2:3:a2.3>x"} << QList<int>() << QList<int>();
    }
    void comparaison() {
        QFETCH(QByteArray, ancien);
        QFETCH(QByteArray, nouveau);
        QFETCH(QStringList, cellules);
        QFETCH(QList<int>, seul_ancien);
        QFETCH(QList<int>, seul_nouveau);
        const version_provinces a = version_de_octets(ancien), n = version_de_octets(nouveau);
        const comparaison_provinces c = comparer_provinces(a.table, a.image, n.table, n.image);
        QStringList vues;
        for (const difference_cellule& d : c.cellules)
            vues << decrire(d);
        // Lists are compared in order, and QCOMPARE leaves the function at the first failure, so
        // the checks below run only if the cells match.
        QCOMPARE(vues, cellules);
        QCOMPARE(QList<int>(c.seulement_ancien.begin(), c.seulement_ancien.end()), seul_ancien);
        QCOMPARE(QList<int>(c.seulement_nouveau.begin(), c.seulement_nouveau.end()), seul_nouveau);
        // One difference of any of the three kinds is enough to make the files not identical.
        QCOMPARE(c.identiques(),
                 cellules.isEmpty() && seul_ancien.isEmpty() && seul_nouveau.isEmpty());
    }

    // Fields count from 0 with the id first. Field 52 has an empty heading, and 59, one past the
    // last index 58, must give an empty name too.
    void noms_des_champs_data() {
        QTest::addColumn<int>("champ");
        QTest::addColumn<QString>("nom");
        QTest::newRow("nom") << 1 << "Name";
        QTest::newRow("premier dessin") << 37 << "Terrain x 1";
        QTest::newRow("quatrième dessin") << 47 << "Terrain Y 4";
        QTest::newRow("en-tête vide") << 52 << "";
        QTest::newRow("coordonnée") << 57 << "Fill coord X";
        QTest::newRow("après le 59e") << 59 << "";
    }
    void noms_des_champs() {
        QFETCH(int, champ);
        QFETCH(QString, nom);
        QCOMPARE(nom_champ(champ), nom);
    }

    void fusion_data() {
        QTest::addColumn<QByteArray>("base");
        QTest::addColumn<QByteArray>("nous");
        QTest::addColumn<QByteArray>("eux");
        QTest::addColumn<QByteArray>("attendu");
        QTest::addColumn<QStringList>("conflits");
        const QList<QByteArray>& b = lignes_base;
        const QByteArray base = fichier(b);
        QTest::newRow("rien de changé") << base << base << base << base << QStringList();
        QTest::newRow("un seul côté, le leur")
            << base << base << fichier(avec(b, 1, ligne(2, {{4, "french"}})))
            << fichier(avec(b, 1, ligne(2, {{4, "french"}}))) << QStringList();
        QTest::newRow("un seul côté, le nôtre")
            << base << fichier(avec(b, 1, ligne(2, {{4, "french"}}))) << base
            << fichier(avec(b, 1, ligne(2, {{4, "french"}}))) << QStringList();
        QTest::newRow("les deux de la même façon")
            << base << fichier(avec(b, 0, ligne(1, {{3, "x"}})))
            << fichier(avec(b, 0, ligne(1, {{3, "x"}})))
            << fichier(avec(b, 0, ligne(1, {{3, "x"}}))) << QStringList();
        QTest::newRow("cellules différentes d'une ligne, et d'autres provinces")
            << base << fichier(avec(avec(b, 0, ligne(1, {{4, "french"}})), 3, ligne(5, {{2, "y"}})))
            << fichier(avec(avec(b, 0, ligne(1, {{28, "990"}})), 2, ligne(3, {{55, "12"}})))
            << fichier({ligne(1, {{4, "french"}, {28, "990"}}), ligne(2), ligne(3, {{55, "12"}}),
                        ligne(5, {{2, "y"}})})
            << QStringList();
        // The conflict on field 4 does not block the rest of the line: our field 5 and their field
        // 6 both get in.
        QTest::newRow("les deux autrement: conflit, le nôtre reste")
            << base << fichier(avec(b, 1, ligne(2, {{4, "french"}, {5, "3"}})))
            << fichier(avec(b, 1, ligne(2, {{4, "swedish"}, {6, "4"}})))
            << fichier(avec(b, 1, ligne(2, {{4, "french"}, {5, "3"}, {6, "4"}})))
            << QStringList{"2:4:a2.4/french/swedish"};
        // Id 4 goes between 3 and 5, and id 9 after 5 but before the closing line.
        QTest::newRow("un nouvel id de leur côté, à sa place")
            << base << base << fichier({ligne(1), ligne(2), ligne(3), ligne(4), ligne(5), ligne(9)})
            << fichier({ligne(1), ligne(2), ligne(3), ligne(4), ligne(5), ligne(9)})
            << QStringList();
        // Id 7 is not in the base, so its base value is empty. The other fields agree on both
        // sides, which leaves field 1 as the sole conflict.
        QTest::newRow("un nouvel id des deux côtés, autrement")
            << base << fichier(b + QList<QByteArray>{ligne(7, {{1, "N"}})})
            << fichier(b + QList<QByteArray>{ligne(7, {{1, "E"}})})
            << fichier(b + QList<QByteArray>{ligne(7, {{1, "N"}})}) << QStringList{"7:1:/N/E"};
        QTest::newRow("supprimée par eux, laissée par nous")
            << base << base << fichier({ligne(1), ligne(2), ligne(5)})
            << fichier({ligne(1), ligne(2), ligne(5)}) << QStringList();
        // A deletion against a change gives one conflict for the line, and our side stands: here
        // our changed line stays, in the next row our deletion does.
        QTest::newRow("supprimée par eux, changée par nous")
            << base << fichier(avec(b, 2, ligne(3, {{9, "1"}})))
            << fichier({ligne(1), ligne(2), ligne(5)}) << fichier(avec(b, 2, ligne(3, {{9, "1"}})))
            << QStringList{"3:supprimée par eux"};
        QTest::newRow("supprimée par nous, changée par eux")
            << base << fichier({ligne(1), ligne(2), ligne(5)})
            << fichier(avec(b, 2, ligne(3, {{9, "1"}}))) << fichier({ligne(1), ligne(2), ligne(5)})
            << QStringList{"3:supprimée par nous"};
        // Our layout (LF, blank rows, fields past the 59th, an odd line) stays byte for byte;
        // theirs is in the game's layout.
        const QByteArray notre_forme = "Id;Name\n\n" + ligne(1, {}, 61) + "\n" + ligne(2) +
                                       "\n\nnote;libre\n" + ligne(3) + "\n" + ligne(5);
        QTest::newRow("notre présentation gardée")
            << base << notre_forme
            << fichier({ligne(1, {{12, "9"}, {58, "4"}}), ligne(2), ligne(3), ligne(4, {{1, "Q"}}),
                        ligne(5, {{3, "z"}})})
            << "Id;Name\n\n" + ligne(1, {{12, "9"}, {58, "4"}}, 61) + "\n" + ligne(2) +
                   "\n\nnote;libre\n" + ligne(3) + "\n" + ligne(4, {{1, "Q"}}) + "\n" +
                   ligne(5, {{3, "z"}})
            << QStringList();
        // Our line ends at field 59, so their field 60 is appended right after it, while field 59,
        // changed by both, keeps our value.
        QTest::newRow("leur champ en plus des 59, le nôtre en plus aussi")
            << fichier(avec(b, 0, ligne(1, {}, 60)))
            << fichier(avec(b, 0, ligne(1, {{59, "n"}}, 60)))
            << fichier(avec(b, 0, ligne(1, {{59, "e"}, {60, "f"}}, 61)))
            << fichier(avec(b, 0, ligne(1, {{59, "n"}, {60, "f"}}, 61)))
            << QStringList{"1:59:a1.59/n/e"};
        // Our line stops at field 19. Their change to field 30 becomes a conflict with an empty
        // value for us, and our line is not padded to make room for it.
        QTest::newRow("notre ligne trop courte pour leur cellule")
            << base << fichier(avec(b, 3, ligne(5, {}, 20)))
            << fichier(avec(b, 3, ligne(5, {{30, "8"}}))) << fichier(avec(b, 3, ligne(5, {}, 20)))
            << QStringList{"5:30:a5.30//8"};
    }
    void fusion() {
        QFETCH(QByteArray, base);
        QFETCH(QByteArray, nous);
        QFETCH(QByteArray, eux);
        QFETCH(QByteArray, attendu);
        QFETCH(QStringList, conflits);
        const resultat_fusion r = fusionner_provinces(
            version_de_octets(base), version_de_octets(nous), version_de_octets(eux));
        QStringList vus;
        for (const conflit_fusion& c : r.conflits)
            vus << decrire(c);
        QCOMPARE(vus, conflits);
        // The bytes are checked for rows with conflicts as well: the merge must still give a whole
        // file, with our side kept where the two disagree.
        QCOMPARE(r.octets, attendu);
    }
};

// Runs the tests under a QCoreApplication, so no display is needed. The .moc include that follows
// is required because the Q_OBJECT class is defined in a .cpp file.
QTEST_GUILESS_MAIN(test_comparaison_provinces)
#include "test_comparaison_provinces.moc"
