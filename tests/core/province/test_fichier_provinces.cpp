/*
 * Checks how the province file is read into a table_provinces and written back out. Helpers build
 * the bytes of a file line by line, appliquer_octets_provinces lays them over a table, and the
 * cells are then read back one at a time or, through cellules, all together. The other direction
 * starts from a table and compares octets_fichier_provinces, or the file on disk, with bytes
 * worked out in the test. Reads add to what the table already holds, so tests that need a clean
 * start make their own table. Tests that touch the disk share one folder, under separate names.
 */
#include "common/cp1252.h"
#include "core/province/fichier_provinces.h"
#include "core/province/lignes_fixes.h"
#include "outils_fichiers.h"

#include <QTemporaryDir>
#include <QtTest>

using outils_test::ecrire_octets;
using outils_test::lire_octets;

namespace {

// A data line of the game's layout: the id, then `champs` as fields 1.., padded to 59 fields.
QByteArray ligne(const QByteArray& id, QList<QByteArray> champs, int total = 59) {
    // `total` counts the id as a field, so the padding stops at total - 1 values. A longer list is
    // not cut: 64 values with total 65 give 65 fields.
    while (champs.size() < total - 1)
        champs << QByteArray("0");
    return id + ';' + champs.join(';');
}

QByteArray fichier(const QList<QByteArray>& lignes) {
    return lignes.join("\r\n") + "\r\n";
}

// Every cell of rows 1..2018, columns 0..57, for comparing two tables.
QStringList cellules(const table_provinces& t) {
    QStringList tout;
    for (int id = 0; id < nb_ids; ++id)
        for (int c = 0; c < nb_colonnes; ++c)
            tout << t.cellule(id, c).toString();
    return tout;
}

} // namespace

class test_fichier_provinces : public QObject {
    Q_OBJECT
    QTemporaryDir dir_;

    QString chemin(const QString& nom) { return dir_.filePath(nom); }

private slots:
    void table_vide_ecrite() {
        // An empty table still gives the full file: header, the line of id 0, 2018 province lines
        // and the closing line, 2021 in all. The split cuts at LF only, so each piece but the last
        // keeps its CR.
        table_provinces t;
        const QByteArray sortie = octets_fichier_provinces(t);
        const QList<QByteArray> lignes = sortie.split('\n');
        QCOMPARE(lignes.size(), 2022); // 2021 lines, each ended by CR LF
        QVERIFY(lignes.last().isEmpty());
        QCOMPARE(lignes[0], QByteArray(ligne_entete) + '\r');
        QCOMPARE(lignes[1], QByteArray(ligne_id_0) + '\r');
        // Province id stands at index id + 1. The 56 separators and then ";0;0" make 58, so 59
        // fields: 1..56 empty, 57 and 58 holding 0.
        QCOMPARE(lignes[2], "1" + QByteArray(56, ';') + ";0;0\r");
        QCOMPARE(lignes[2019], "2018" + QByteArray(56, ';') + ";0;0\r");
        QCOMPARE(lignes[2020], QByteArray(ligne_fin) + '\r');
        QCOMPARE(sortie.count("\r\n"), 2021);
        QCOMPARE(sortie.count('\r'), 2021);
        // The sizes catch a character lost or added in the fixed lines, which the comparisons
        // above, made with the same constants, cannot see.
        QCOMPARE(QByteArray(ligne_entete).size(), 717);
        QCOMPARE(QByteArray(ligne_id_0).size(), 201);
        QCOMPARE(QByteArray(ligne_fin).size(), 165);
    }

    void lecture_data() {
        QTest::addColumn<QByteArray>("contenu");
        QTest::addColumn<int>("id");
        QTest::addColumn<int>("colonne");
        QTest::addColumn<QString>("attendu");
        // Field 0 is the id, so column c is read from field c + 1: "catholic", the third value,
        // comes out at column 2.
        const QByteArray l5 = ligne("5", {"Lisboa", "coastal", "catholic"});
        QTest::newRow("simple") << fichier({ligne_entete, l5}) << 5 << 0 << "Lisboa";
        QTest::newRow("troisième champ") << fichier({l5}) << 5 << 2 << "catholic";
        QTest::newRow("champ vide") << fichier({ligne("5", {"a", "", "c"})}) << 5 << 1 << "";
        // The id is the number at the start of the line; blanks before it and letters after it do
        // not matter.
        QTest::newRow("blanc avant l'id") << fichier({ligne(" 7", {"Sept"})}) << 7 << 0 << "Sept";
        QTest::newRow("lettres après l'id")
            << fichier({ligne("7abc", {"Sept"})}) << 7 << 0 << "Sept";
        QTest::newRow("id 2018") << fichier({ligne("2018", {"Dernier"})}) << 2018 << 0 << "Dernier";
        // A half goes to the even neighbour: 1.5 and 2.5 both become 2.
        QTest::newRow("id 1.5 arrondi") << fichier({ligne("1.5", {"Deux"})}) << 2 << 0 << "Deux";
        QTest::newRow("id 2.5 arrondi") << fichier({ligne("2.5", {"Deux"})}) << 2 << 0 << "Deux";
        QList<QByteArray> soixante;
        for (int i = 1; i <= 64; ++i)
            soixante << QByteArray::number(i);
        // 64 values: the last one kept is field 55, at column 54. The next case shows that field
        // 56, here "56", never reaches column 55.
        QTest::newRow("plus de 59 champs, champ 55")
            << fichier({ligne("9", soixante, 65)}) << 9 << 54 << "55";
        QTest::newRow("plus de 59 champs, colonne 55 jamais remplie")
            << fichier({ligne("9", soixante, 65)}) << 9 << 55 << "";
        QList<QByteArray> na;
        for (int i = 1; i <= 58; ++i)
            na << (i == 56 ? QByteArray("#N/A") : QByteArray("x"));
        QTest::newRow("#N/A du champ 56 ignoré") << fichier({ligne("3", na)}) << 3 << 55 << "";
        QTest::newRow("dernière ligne sans fin")
            << QByteArray(ligne("4", {"Fin"})) << 4 << 0 << "Fin";
        QTest::newRow("fins LF seules, première ligne")
            << (ligne("1", {"Un"}) + '\n' + ligne("2", {"Deux"}) + '\n') << 1 << 0 << "Un";
        QTest::newRow("fins LF seules, deuxième ligne")
            << (ligne("1", {"Un"}) + '\n' + ligne("2", {"Deux"}) + '\n') << 2 << 0 << "Deux";
        QTest::newRow("fins CR seules")
            << (ligne("1", {"Un"}) + '\r' + ligne("2", {"Deux"})) << 2 << 0 << "Deux";
        QTest::newRow("ligne courte, dernier champ")
            << QByteArray("6;Porto;inland\r\n") << 6 << 1 << "inland";
        QTest::newRow("ligne courte, colonnes suivantes vides")
            << QByteArray("6;Porto;inland\r\n7;x\r\n") << 6 << 2 << "";
        QTest::newRow("ligne courte, lecture continue")
            << QByteArray("6;Porto\r\n7;Braga;z\r\n") << 7 << 1 << "z";
        QTest::newRow("ligne suivante écrase")
            << fichier({ligne("5", {"A"}), ligne("5", {"B"})}) << 5 << 0 << "B";
        // The literals are cut after \xe7 because a hex escape takes every hex digit that follows:
        // "\xe7a" would be one escape too big for a char. In Windows-1252, 0x80 is € and 0x8C is
        // Œ, where Latin-1 has control characters.
        QTest::newRow("octets 0x80-0xFF")
            << fichier({ligne("8", {"Bragan\xe7"
                                    "a \x80 \x8c"
                                    "land Z\xfcrich C\xf4te"})})
            << 8 << 0 << QString::fromUtf8("Bragança € Œland Zürich Côte");
    }
    void lecture() {
        QFETCH(QByteArray, contenu);
        QFETCH(int, id);
        QFETCH(int, colonne);
        QFETCH(QString, attendu);
        table_provinces t;
        appliquer_octets_provinces(contenu, t);
        QCOMPARE(t.cellule(id, colonne).toString(), attendu);
    }

    // Lines whose id is not 1..2018 change nothing at all.
    void lignes_ignorees_data() {
        QTest::addColumn<QByteArray>("contenu");
        QTest::newRow("entête, 0 et -1") << fichier({ligne_entete, ligne_id_0, ligne_fin});
        QTest::newRow("id 2019") << fichier({ligne("2019", {"Trop"})});
        QTest::newRow("id 0.4") << fichier({ligne("0.4", {"Rien"})});
        // Half to even would turn 2018.5 into 2018, a valid id, yet the line must be dropped: the
        // rounded id alone does not settle the range.
        QTest::newRow("id 2018.5") << fichier({ligne("2018.5", {"Rien"})});
        QTest::newRow("id lettre") << fichier({ligne("a12", {"Rien"})});
        QTest::newRow("sans point-virgule") << QByteArray("12\r\n\r\n");
        QTest::newRow("ligne vide d'id") << fichier({";;;;;;;;;;;;;;;;0;0;0"});
        QTest::newRow("id énorme") << fichier({ligne("99999999999999999999", {"x"})});
    }
    void lignes_ignorees() {
        QFETCH(QByteArray, contenu);
        table_provinces vide, t;
        appliquer_octets_provinces(contenu, t);
        QCOMPARE(cellules(t), cellules(vide));
    }

    void lire_deux_fois_et_fusion() {
        const QString a = chemin(QStringLiteral("a.csv")), b = chemin(QStringLiteral("b.csv"));
        QVERIFY(ecrire_octets(a, fichier({ligne("1", {"Un"}), ligne("2", {"Deux"})})));
        QVERIFY(ecrire_octets(b, fichier({ligne("2", {"Dos"}), ligne("3", {"Tres"})})));
        // Reading the same file again changes nothing, and reading b over a merges them by id: 1
        // stays from a, 2 is replaced, 3 is added.
        table_provinces une, deux;
        QVERIFY(lire_fichier_provinces(a, une).ok);
        QVERIFY(lire_fichier_provinces(a, deux).ok);
        QVERIFY(lire_fichier_provinces(a, deux).ok);
        QCOMPARE(cellules(deux), cellules(une));
        QVERIFY(lire_fichier_provinces(b, une).ok);
        QCOMPARE(une.cellule(1, 0).toString(), QStringLiteral("Un"));
        QCOMPARE(une.cellule(2, 0).toString(), QStringLiteral("Dos"));
        QCOMPARE(une.cellule(3, 0).toString(), QStringLiteral("Tres"));
    }

    // A line read over a row that already holds texts: the cells the line gives are replaced,
    // the others (past a short line, and 55..57, which no line fills) keep theirs, whether the
    // row's text grows, shrinks or keeps its length. Each line is read twice.
    void lecture_sur_une_ligne_remplie_data() {
        QTest::addColumn<QStringList>("avant"); // cells 0.. of row 5 before the read
        QTest::addColumn<QByteArray>("contenu");
        QTest::addColumn<QStringList>("apres"); // cells 0.. after; the rest empty
        // The cells past 54 are filled on purpose, one of them with a ";", so that a rewrite that
        // cuts the row at each ";" would move them.
        QStringList garde(58);
        garde[0] = QStringLiteral("Un nom bien plus long que celui du fichier");
        garde[1] = QStringLiteral("coastal");
        garde[55] = QStringLiteral("cinquante-cinq");
        garde[56] = QStringLiteral("a;b");
        garde[57] = QStringLiteral("fin");
        // The cells 0..54 that a full line gives: `debut`, then `suite` up to cell 54.
        auto apres = [&garde](const QStringList& debut, const QString& suite) {
            QStringList r = garde;
            for (int c = 0; c < 55; ++c)
                r[c] = c < debut.size() ? debut[c] : suite;
            return r;
        };
        // 2 + 53 separators give 55 fields after the id, so cells 2..54 are given as empty and
        // must be emptied, unlike cells that the line does not reach.
        QTest::newRow("plus courte")
            << garde << QByteArray("5;Lis;x" + QByteArray(53, ';') + "\r\n")
            << apres({"Lis", "x"}, QString());
        // The ";" inside "inland;" splits it into two fields, so cell 2 is empty and "catholic"
        // moves on to cell 3; the padding 0 fills the rest up to 54.
        QTest::newRow("plus longue")
            << garde
            << fichier({ligne("5", {"Lisboa, capitale du royaume et de ses colonies d'outre-mer",
                                    "inland;", "catholic"})})
            << apres({"Lisboa, capitale du royaume et de ses colonies d'outre-mer", "inland", "",
                      "catholic"},
                     QStringLiteral("0"));
        QStringList courte = garde;
        courte[0] = QStringLiteral("Porto");
        courte[1] = QStringLiteral("inland");
        QTest::newRow("ligne courte, la suite gardée")
            << garde << QByteArray("5;Porto;inland\r\n") << courte;
        QStringList accents = garde;
        accents[0] = QString::fromUtf8("Bragança € Œ");
        QTest::newRow("octets 0x80-0xFF") << garde
                                          << QByteArray("5;Bragan\xe7"
                                                        "a \x80 \x8c\r\n")
                                          << accents;
    }
    void lecture_sur_une_ligne_remplie() {
        QFETCH(QStringList, avant);
        QFETCH(QByteArray, contenu);
        QFETCH(QStringList, apres);
        table_provinces t;
        for (int c = 0; c < nb_colonnes; ++c)
            t.ecrire(5, c, avant.value(c));
        for (int fois = 0; fois < 2; ++fois) {
            appliquer_octets_provinces(contenu, t);
            QStringList lues;
            for (int c = 0; c < nb_colonnes; ++c)
                lues << t.cellule(5, c).toString();
            QCOMPARE(lues, apres);
            QCOMPARE(t.longueur_colonnes(4, nb_colonnes), 0);
            QCOMPARE(t.longueur_colonnes(6, nb_colonnes), 0);
        }
    }

    // A written file reads back into the same cells and rewrites byte for byte.
    void aller_retour() {
        table_provinces t;
        // Every seventh id is filled (1, 8, 15, ...), so empty rows lie between full ones. Columns
        // stop at 54, since a read fills nothing past it and such texts would not come back.
        for (int id = 1; id <= id_max; id += 7)
            for (int c = 0; c < 55; ++c)
                t.ecrire(id, c, QStringLiteral("%1-%2").arg(id).arg(c));
        t.ecrire(12, 0, QString::fromUtf8("Bragança €"));
        t.ecrire(13, 51, QString::fromUtf8("Œland Zürich"));
        const QString f1 = chemin(QStringLiteral("r1.csv")), f2 = chemin(QStringLiteral("r2.csv"));
        QVERIFY(ecrire_fichier_provinces(f1, t).ok);
        table_provinces relu;
        QVERIFY(lire_fichier_provinces(f1, relu).ok);
        QCOMPARE(cellules(relu), cellules(t));
        QVERIFY(ecrire_fichier_provinces(f2, relu).ok);
        QCOMPARE(lire_octets(f2), lire_octets(f1));
        // Checks the bytes themselves: a wrong code page used alike in both directions would pass
        // the comparisons above.
        QVERIFY(lire_octets(f1).contains("Bragan\xe7"
                                         "a \x80"));
    }

    // The real file of a published modification: every field 1..55 of its ids keeps its
    // bytes; only what the writer always changes differs.
    void fichier_reel() {
        const QByteArray entree = lire_octets(QStringLiteral(TAVELMOOR_REEL "/Province.csv"));
        QCOMPARE(entree.size(), 456671);
        QMap<int, QList<QByteArray>> attendus;
        for (const QByteArray& l : entree.split('\n')) {
            // The fields are cut here by plain splitting, not by the reader under test. A CR is
            // removed first, or it would stay on the last field.
            const QList<QByteArray> champs = l.chopped(l.endsWith('\r') ? 1 : 0).split(';');
            bool ok = false;
            const int id = champs[0].toInt(&ok);
            if (!ok || id < 1 || id > id_max) continue;
            // Fields 1..55 are the ones a read keeps; a later line of the same id replaces the
            // earlier one, as in the reader.
            attendus[id] = champs.mid(1, 55);
        }
        QCOMPARE(attendus.size(), 1614);
        table_provinces t;
        appliquer_octets_provinces(entree, t);
        QByteArray attendu = QByteArray(ligne_entete) + "\r\n" + ligne_id_0 + "\r\n";
        for (int id = 1; id <= id_max; ++id) {
            // An id without a line gets 55 empty fields. Their 54 separators, the one after the id
            // and the three in ";;0;0" make the 58 of a full line.
            QList<QByteArray> champs = attendus.value(id, QList<QByteArray>(55));
            attendu += QByteArray::number(id) + ';' + champs.join(';') + ";;0;0\r\n";
        }
        attendu += QByteArray(ligne_fin) + "\r\n";
        const QByteArray sortie = octets_fichier_provinces(t);
        QCOMPARE(sortie.count("\r\n"), 2021);
        QCOMPARE(sortie, attendu);
        QVERIFY(sortie.contains("Gasp\xe9sie"));
    }

    void echec_ouverture_laisse_la_table() {
        table_provinces t;
        t.ecrire(5, 0, QStringLiteral("garde"));
        const QString absent = chemin(QStringLiteral("absent.csv"));
        resultat_fichier r = lire_fichier_provinces(absent, t);
        QVERIFY(!r.ok);
        QVERIFY(!r.raison.isEmpty());
        r = lire_fichier_provinces(dir_.path(), t); // a folder
        QVERIFY(!r.ok);
        QVERIFY(!r.raison.isEmpty());
        QCOMPARE(t.cellule(5, 0).toString(), QStringLiteral("garde"));
    }

    void echec_ecriture_laisse_l_ancien() {
        table_provinces t;
        t.ecrire(1, 0, QStringLiteral("nouveau"));
        // A folder stands where the file should go, and a file where its folder should be.
        QDir(dir_.path()).mkdir(QStringLiteral("dossier.csv"));
        resultat_fichier r = ecrire_fichier_provinces(chemin(QStringLiteral("dossier.csv")), t);
        QVERIFY(!r.ok);
        QVERIFY(!r.raison.isEmpty());
        QVERIFY(QFileInfo(chemin(QStringLiteral("dossier.csv"))).isDir());
        const QString ancien = chemin(QStringLiteral("ancien.csv"));
        QVERIFY(ecrire_octets(ancien, "vieux"));
        // ancien.csv is a plain file, so no path below it can be created; the failure must leave
        // its old bytes alone.
        r = ecrire_fichier_provinces(ancien + QStringLiteral("/Province.csv"), t);
        QVERIFY(!r.ok);
        QCOMPARE(lire_octets(ancien), QByteArray("vieux"));
        QCOMPARE(t.cellule(1, 0).toString(), QStringLiteral("nouveau"));
    }

    // A row taken whole holds the cells one by one reading gives, a ";" inside a cell
    // included.
    void ligne_entiere() {
        table_provinces t;
        t.ecrire(5, 0, QStringLiteral("Lis;boa"));
        t.ecrire(5, 3, QStringLiteral("x"));
        t.ecrire(5, 57, QStringLiteral("fin"));
        for (int id : {0, 5}) {
            const table_provinces::vue_ligne l = t.ligne_entiere(id);
            QCOMPARE(l.debuts[0], quint32(0));
            // debuts has one entry more than there are columns: cell c ends one character, its
            // ";", before debuts[c + 1]. "Lis;boa" runs from 0 to 7, so debuts[1] is 8 and the
            // length 8 - 1 - 0 = 7.
            for (int c = 0; c < nb_colonnes; ++c)
                QCOMPARE(l.texte.sliced(l.debuts[c], l.debuts[c + 1] - 1 - l.debuts[c]),
                         t.cellule(id, c));
            QCOMPARE(l.texte, t.cellules_jointes(id, nb_colonnes));
        }
    }

    void acces_hors_table() {
#ifndef QT_NO_DEBUG
        QSKIP("index checks assert in a debug build");
#else
        table_provinces t;
        // With the index checks off, a write to id 2019, id -1 or column 58 is dropped, and a read
        // outside the table gives an empty text.
        t.ecrire(2019, 0, QStringLiteral("x"));
        t.ecrire(-1, 0, QStringLiteral("x"));
        t.ecrire(1, 58, QStringLiteral("x"));
        QVERIFY(t.cellule(2019, 0).isEmpty());
        QVERIFY(t.cellule(1, -1).isEmpty());
        for (int id : {-1, 2019}) {
            // Read whole, an id outside the table is an empty row.
            const table_provinces::vue_ligne l = t.ligne_entiere(id);
            // 58 empty cells joined make 57 separators, and with nothing but separators to count,
            // cell c starts at c.
            QCOMPARE(l.texte.toString(), QString(nb_colonnes - 1, u';'));
            for (int c = 0; c <= nb_colonnes; ++c)
                QCOMPARE(l.debuts[c], quint32(c));
        }
        drapeaux_selection d;
        d.fixer(2019, 1);
        QCOMPARE(d.valeur(2019), qint16(0));
        QCOMPARE(cellules(t), cellules(table_provinces()));
#endif
    }
};

QTEST_APPLESS_MAIN(test_fichier_provinces)
#include "test_fichier_provinces.moc"
