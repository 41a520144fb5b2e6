/*
 * Checks how a .spr file is read into the sprite tables of one kind and into the list of files
 * read. Each test builds a fresh state, writes or picks a file, calls lire_spr with the registry,
 * the GFX folder, the kind, the path and a display name, then looks at both the returned report
 * and the registry. The reading goes line by line for bitmap, origin and frames items, and three
 * items complete a set, which is then counted. Values go into the next free slot as they are met,
 * so a slot can hold data that no count covers. Refused items and files are returned as texts,
 * while the tables keep what they held.
 */
#include "core/gfx/lire_spr.h"
#include "core/gfx/registre_gfx.h"
#include "core/session/etat_application.h"
#include "outils_fichiers.h"

#include <QTemporaryDir>
#include <QtTest>

namespace {

// A state whose GFX folder is written the game's way, with "\".
etat_application etat_gfx() {
    // GFX, the folder as text, and gfx, the registry, are two members that differ in case alone.
    // The registry is left as constructed, which the tests take to be empty.
    etat_application e;
    e.GFX = QStringLiteral("g:\\jeu\\gfx");
    return e;
}

// Builds the path expected in a slot: the name quoted in the file, placed under the bmp folder of
// GFX with its case kept. bmp("a") gives g:\jeu\gfx\bmp\a. No image has to exist there, since the
// tests create none.
QString bmp(const QString& nom) {
    return QStringLiteral("g:\\jeu\\gfx\\bmp\\") + nom;
}

} // namespace

class test_lire_spr : public QObject {
    Q_OBJECT
    QTemporaryDir dossier;

    // Writes the bytes into the test's temporary folder and returns the full path. The rows of
    // lecture all use one name, so a write has to replace the content left by the row before.
    QString fichier(const QString& nom, const QByteArray& contenu) {
        const QString chemin = dossier.filePath(nom);
        outils_test::ecrire_octets(chemin, contenu);
        return chemin;
    }

private slots:
    // One file read for one kind: the count of complete sets, slot 0 as left by the items
    // (counted or not), and how many items were refused.
    void lecture_data() {
        QTest::addColumn<QString>("genre");
        QTest::addColumn<QByteArray>("contenu");
        QTest::addColumn<int>("nb");
        QTest::addColumn<QString>("bitmap");
        QTest::addColumn<int>("x");
        QTest::addColumn<int>("y");
        QTest::addColumn<int>("frames");
        QTest::addColumn<int>("refus");

        // The ordinary layout of a definition, reused by several rows. The lines without one of
        // the three keywords, such as Speed, count for nothing.
        const QByteArray type = "Sprite = {\n\tBitmap = \"Ville.bmp\"\n\tOrigin = { x = 14 y = 16 }"
                                "\n\tFrames = 1\n\tSpeed = 0\n}\n";
        QTest::newRow("définition complète")
            << "ville" << type << 1 << bmp("Ville.bmp") << 14 << 16 << 1 << 0;
        QTest::newRow("fins de ligne CR LF") << "ville" << QByteArray(type).replace("\n", "\r\n")
                                             << 1 << bmp("Ville.bmp") << 14 << 16 << 1 << 0;
        // The kind is matched without case, yet the file list keeps it as it was given: lecture
        // compares it with "VILLE" unchanged.
        QTest::newRow("genre en capitales")
            << "VILLE" << type << 1 << bmp("Ville.bmp") << 14 << 16 << 1 << 0;
        // A keyword is found anywhere in a line, inside a longer word too: "bitmaps", "ORIGINAL"
        // and "frameset" give three items and so one full set.
        QTest::newRow("mots dans des mots plus longs, toute casse")
            << "port" << QByteArray("bitmaps=\"p.bmp\"\nORIGINAL X=3 Y=4\nframeset = 2\n") << 1
            << bmp("p.bmp") << 3 << 4 << 2 << 0;
        // One line can give several items. Two come from the first line and the origin makes the
        // third.
        QTest::newRow("bitmap et frames sur une ligne, puis origin")
            << "manuf" << QByteArray("Bitmap = \"m.bmp\" Frames = 3\norigin x = 1 y = 2\n") << 1
            << bmp("m.bmp") << 1 << 2 << 3 << 0;
        // x and y are each looked for by their letter, so their order is free: y = -3 written
        // first still ends up in y.
        QTest::newRow("y avant x") << "ville"
                                   << QByteArray("Bitmap=\"a\"\nOrigin = { y = -3 x = 12 }\n"
                                                 "Frames=1\n")
                                   << 1 << bmp("a") << 12 << -3 << 1 << 0;
        // Halves go to the even neighbour: frames 2.5 gives 2, x 0.5 gives 0 and y 1.5 gives 2.
        QTest::newRow("demi vers le pair, 2.5") << "ville"
                                                << QByteArray("Bitmap=\"a\"\nFrames = 2.5\n"
                                                              "Origin x=0.5 y=1.5\n")
                                                << 1 << bmp("a") << 0 << 2 << 2 << 0;
        QTest::newRow("demi vers le pair, 3.5")
            << "ville" << QByteArray("Bitmap=\"a\"\nFrames = 3.5\nOrigin x=0 y=0\n") << 1
            << bmp("a") << 0 << 0 << 4 << 0;
        // Blanks inside a number are skipped: "1 2" is 12, "1 0" is 10 and "- 7" is -7. The x
        // value ends at the letter y.
        QTest::newRow("blancs entre les chiffres")
            << "ville" << QByteArray("Bitmap=\"a\"\nFrames = 1 2\nOrigin x = 1 0 y = - 7\n") << 1
            << bmp("a") << 10 << -7 << 12 << 0;
        // Without an = to start from, the number is read from the start of the line, so x and y
        // both get 12.
        QTest::newRow("origin sans =, nombre du début de ligne")
            << "ville" << QByteArray("Bitmap=\"a\"\n12 origin x y\nFrames=1\n") << 1 << bmp("a")
            << 12 << 12 << 1 << 0;
        // Without the letters x and y, the search for = begins at the start of the line, and the
        // single 5 serves both coordinates.
        QTest::newRow("origin sans lettres : = cherché dès le début")
            << "ville" << QByteArray("Bitmap=\"a\"\nk = 5 origin\nFrames=1\n") << 1 << bmp("a") << 5
            << 5 << 1 << 0;
        QTest::newRow("frames sans =")
            << "ville" << QByteArray("Bitmap=\"a\"\norigin x=1 y=1\n7 frames\n") << 1 << bmp("a")
            << 1 << 1 << 7 << 0;
        // Items are counted without regard to which they are. Two bitmaps and a frames line make
        // three, so a set is counted; the second bitmap replaces the first, and the origin stays
        // at 0, 0.
        QTest::newRow("deux bitmaps et frames font un jeu")
            << "ville" << QByteArray("Bitmap=\"a\"\nBitmap=\"b\"\nFrames=4\n") << 1 << bmp("b") << 0
            << 0 << 4 << 0;
        QTest::newRow("sans mot-clé") << "ville" << QByteArray("Sprite = {\n\tSpeed = 0\n}\n") << 0
                                      << QString() << 0 << 0 << 0 << 0;
        // Two items are stored in slot 0 without completing a set, so the values can be seen there
        // while the count stays 0.
        QTest::newRow("dernier élément manquant : rien de compté")
            << "ville" << QByteArray("Bitmap=\"a\"\nOrigin x=5 y=6\n") << 0 << bmp("a") << 5 << 6
            << 0 << 0;
        // Without a closing quote the line gives no item at all and isn't reported as refused.
        // Origin and frames are then two items, one short of a set.
        QTest::newRow("bitmap sans second guillemet : pas d'élément")
            << "ville" << QByteArray("Bitmap = \"a.bmp\nOrigin x=1 y=2\nFrames=1\n") << 0
            << QString() << 1 << 2 << 1 << 0;
        // The quoted name has to follow the keyword; quotes standing before it give no item.
        QTest::newRow("guillemets avant le mot-clé seulement")
            << "ville" << QByteArray("\"a.bmp\" Bitmap\nOrigin x=1 y=2\nFrames=1\n") << 0
            << QString() << 1 << 2 << 1 << 0;
        // 40000 is above 32767, the largest 16-bit value. The refused item is not counted either,
        // so the other two leave the set incomplete.
        QTest::newRow("frames hors 16 bits : élément refusé")
            << "ville" << QByteArray("Bitmap=\"a\"\nFrames = 40000\nOrigin x=1 y=2\n") << 0
            << bmp("a") << 1 << 2 << 0 << 1;
        // An origin is stored whole or not at all: y is one below -32768, and x = 1, valid by
        // itself, is dropped with it.
        QTest::newRow("origine hors 16 bits : élément refusé")
            << "ville" << QByteArray("Bitmap=\"a\"\nOrigin x=1 y=-32769\nFrames=1\n") << 0
            << bmp("a") << 0 << 0 << 1 << 1;
        QTest::newRow("bornes de 16 bits acceptées")
            << "ville" << QByteArray("Bitmap=\"a\"\nOrigin x=32767 y=-32768\nFrames=1\n") << 1
            << bmp("a") << 32767 << -32768 << 1 << 0;
        // An unknown kind stores no sprite and reports no refusal, but the file is still entered
        // in the list of files.
        QTest::newRow("genre inconnu : rien de rangé")
            << "dessin" << type << 0 << QString() << 0 << 0 << 0 << 0;
        // The byte 0xE9 is read through the code page as é; the file is not taken for UTF-8, in
        // which that byte followed by a dot would be invalid.
        QTest::newRow("accent du code 1252")
            << "ville" << QByteArray("Bitmap = \"Cit\xe9.bmp\"\nOrigin x=1 y=1\nFrames=1\n") << 1
            << bmp(QStringLiteral("Cité.bmp")) << 1 << 1 << 1 << 0;
    }
    void lecture() {
        QFETCH(QString, genre);
        QFETCH(QByteArray, contenu);
        QFETCH(int, nb);
        QFETCH(QString, bitmap);
        QFETCH(int, x);
        QFETCH(int, y);
        QFETCH(int, frames);
        QFETCH(int, refus);

        etat_application e = etat_gfx();
        const QString chemin = fichier(QStringLiteral("lecture.spr"), contenu);
        const resultat_spr r = lire_spr(e.gfx, e.GFX, genre, chemin, QStringLiteral("Mes villes"));
        // Opening and refusals are reported apart: a file whose items are refused has still been
        // opened successfully.
        QVERIFY(r.ouverture.ok);
        QCOMPARE(r.refus.size(), qsizetype(refus));

        // The file is recorded once, whatever it held.
        QCOMPARE(e.gfx.nb_fichiers, qint16(1));
        QCOMPARE(e.gfx.fichiers[0].genre, genre);
        QCOMPARE(e.gfx.fichiers[0].chemin, chemin);
        QCOMPARE(e.gfx.fichiers[0].nom, QStringLiteral("Mes villes"));

        // Finds the table to look at from the same name that was given to the reader. No value
        // means the kind is unknown, and that case is checked on its own below.
        const std::optional<genre_gfx> g = genre_gfx_nomme(genre);
        int total = 0;
        // Adds up the counts of all the kinds, so that a set filed under the wrong one shows: the
        // total has to equal the count of the expected kind.
        for (genre_gfx k : genres_gfx)
            total += e.gfx[k].nb;
        if (!g) {
            QCOMPARE(total, 0);
            QVERIFY(e.gfx[genre_gfx::ville].table[0].nom.isEmpty());
            return;
        }
        const ensembles_genre& vue = e.gfx[*g];
        QCOMPARE(int(vue.nb), nb);
        QCOMPARE(total, nb);
        const gfx_sprite& s = vue.table[0];
        QCOMPARE(s.bitmap, bitmap);
        // The display name is stored along with the bitmap. In the rows without a valid bitmap
        // item it stays empty, although origin and frames were written to the same slot.
        QCOMPARE(s.nom, bitmap.isEmpty() ? QString() : QStringLiteral("Mes villes"));
        QCOMPARE(int(s.origine_x), x);
        QCOMPARE(int(s.origine_y), y);
        QCOMPARE(int(s.frames), frames);
    }

    void plusieurs_definitions_et_reste_pour_le_fichier_suivant() {
        etat_application e = etat_gfx();
        const QString a =
            fichier(QStringLiteral("a.spr"), "Bitmap=\"a1\"\nOrigin x=1 y=1\nFrames=1\n"
                                             "Bitmap=\"a2\"\nOrigin x=2 y=2\nFrames=2\n"
                                             "Bitmap=\"a3\"\n");
        // This file gives two items, frames and bitmap, not enough for a set of its own.
        const QString b = fichier(QStringLiteral("b.spr"), "Frames=9\nBitmap=\"b1\"\n");
        lire_spr(e.gfx, e.GFX, QStringLiteral("armées"), a, QStringLiteral("A"));
        QCOMPARE(e.gfx[genre_gfx::armées].nb, qint16(2));
        QCOMPARE(e.gfx[genre_gfx::armées].table[1].bitmap, bmp("a2"));
        QCOMPARE(e.gfx[genre_gfx::armées].table[1].nom, QStringLiteral("A"));
        // The third definition's bitmap waits, uncounted, in the next slot.
        QCOMPARE(e.gfx[genre_gfx::armées].table[2].bitmap, bmp("a3"));

        // The next file starts its own count of items and writes over that slot.
        lire_spr(e.gfx, e.GFX, QStringLiteral("armées"), b, QStringLiteral("B"));
        // The first file left one item over. Had it been carried on, 1 + 2 would make three and
        // the count would rise to 3; staying at 2 shows that the count of items starts again with
        // each file.
        QCOMPARE(e.gfx[genre_gfx::armées].nb, qint16(2));
        QCOMPARE(e.gfx[genre_gfx::armées].table[2].frames, qint16(9));
        QCOMPARE(e.gfx[genre_gfx::armées].table[2].bitmap, bmp("b1"));
        // The slot now belongs to the second file, its display name included, and nothing tells
        // that the first had written there.
        QCOMPARE(e.gfx[genre_gfx::armées].table[2].nom, QStringLiteral("B"));
        QCOMPARE(e.gfx.nb_fichiers, qint16(2));
        QCOMPARE(e.gfx.fichiers[1].nom, QStringLiteral("B"));
    }

    // A kind's table holds six "ville" sets: the items of a seventh are skipped and reported,
    // and the six sets stay as they were.
    void table_pleine() {
        etat_application e = etat_gfx();
        QByteArray contenu;
        // Seven full sets, v0 to v6, for a table of six: v6 is the first without a place.
        for (int i = 0; i < 7; ++i)
            contenu += "Bitmap=\"v" + QByteArray::number(i) + "\"\nOrigin x=1 y=1\nFrames=1\n";
        const QString chemin = fichier(QStringLiteral("sept.spr"), contenu);
        const resultat_spr r =
            lire_spr(e.gfx, e.GFX, QStringLiteral("ville"), chemin, QStringLiteral("V"));
        QCOMPARE(e.gfx[genre_gfx::ville].nb, qint16(6));
        // The last slot still holds v5, so the set in excess was not written over it.
        QCOMPARE(e.gfx[genre_gfx::ville].table[5].bitmap, bmp("v5"));
        // Refusals are counted by item, not by set: the bitmap, the origin and the frames of v6
        // give one text each.
        QCOMPARE(r.refus.size(), qsizetype(3));
        QVERIFY(r.refus[0].startsWith(chemin));
        // The texts follow the order of the file, so the first is about the bitmap line and quotes
        // its name.
        QVERIFY(r.refus[0].contains(QStringLiteral("v6")));
        QCOMPARE(e.gfx.nb_fichiers, qint16(1));
        // Nothing spilled into the other kinds.
        QVERIFY(e.gfx[genre_gfx::armées].table[0].nom.isEmpty());
    }

    void vingt_sixieme_fichier_refuse() {
        etat_application e = etat_gfx();
        const QString chemin =
            fichier(QStringLiteral("p.spr"), "Bitmap=\"p\"\nOrigin x=1 y=1\nFrames=1\n");
        // Fills the list directly, without reading files, and gives each entry its index as name
        // so that an overwritten one can be recognised. The kind "dessin" is unknown, so the
        // entries match no table.
        for (int i = 0; i < capacite_gfx_fichiers; ++i)
            e.gfx.fichiers[size_t(i)] = {QStringLiteral("dessin"), QStringLiteral("x"),
                                         QString::number(i)};
        e.gfx.nb_fichiers = capacite_gfx_fichiers;
        const resultat_spr r =
            lire_spr(e.gfx, e.GFX, QStringLiteral("port"), chemin, QStringLiteral("P"));
        QVERIFY(r.ouverture.ok);
        // For a refused file the text is the path alone, without details of items, because none
        // were taken.
        QCOMPARE(r.refus, QStringList{chemin});
        QCOMPARE(e.gfx.nb_fichiers, qint16(capacite_gfx_fichiers));
        // The entry with index 24 still bears the name the loop gave it.
        QCOMPARE(e.gfx.fichiers[24].nom, QStringLiteral("24"));
        // A file that can't be entered in the list gives no sprites either; otherwise the tables
        // would hold sets from a file the list doesn't know.
        QCOMPARE(e.gfx[genre_gfx::port].nb, qint16(0));
        QVERIFY(e.gfx[genre_gfx::port].table[0].nom.isEmpty());
    }

    void fichier_absent_rien_enregistre() {
        etat_application e = etat_gfx();
        const resultat_spr r = lire_spr(e.gfx, e.GFX, QStringLiteral("ville"),
                                        dossier.filePath("absent.spr"), QStringLiteral("V"));
        // A failed opening gives a reason to show, and leaves both the file list and the tables as
        // they were.
        QVERIFY(!r.ouverture.ok);
        QVERIFY(!r.ouverture.raison.isEmpty());
        QCOMPARE(e.gfx.nb_fichiers, qint16(0));
        QVERIFY(e.gfx.fichiers[0].genre.isEmpty());
        QCOMPARE(e.gfx[genre_gfx::ville].nb, qint16(0));
    }

    // The settings file carries paths written with "\" and in any letter case.
    void chemin_du_jeu_sans_casse() {
        QDir(dossier.path()).mkdir(QStringLiteral("Gfx"));
        outils_test::ecrire_octets(dossier.filePath(QStringLiteral("Gfx/Port.SPR")),
                                   "Bitmap=\"p\"\nOrigin x=1 y=1\nFrames=1\n");
        etat_application e = etat_gfx();
        // Turns every separator into a backslash and lowers the case of the last two parts, so the
        // path matches the file on disk only through a search without case.
        const QString chemin =
            QDir::toNativeSeparators(dossier.path()).replace(u'/', u'\\') + "\\gfx\\port.spr";
        const resultat_spr r =
            lire_spr(e.gfx, e.GFX, QStringLiteral("port"), chemin, QStringLiteral("P"));
        // On failure the message includes the reason given by the reader, which tells a path not
        // found from another error.
        QVERIFY2(r.ouverture.ok, qPrintable(r.ouverture.raison));
        QCOMPARE(e.gfx[genre_gfx::port].nb, qint16(1));
        // The path is remembered as it was given.
        QCOMPARE(e.gfx.fichiers[0].chemin, chemin);
    }

    void fichiers_reels_data() {
        QTest::addColumn<QString>("nom");
        QTest::addColumn<QString>("bitmap");
        QTest::addColumn<int>("x");
        QTest::addColumn<int>("y");
        const QString ville = QStringLiteral("T-CITY L-%1 C-ASS A-FORT%2");
        // Indexed by level less one, then by fort, with x and y last. Level 2 with fort 1 is
        // origines[1][1], which is 16, 22.
        const int origines[3][3][2] = {{{14, 16}, {16, 18}, {16, 18}},
                                       {{14, 24}, {16, 22}, {16, 22}},
                                       {{16, 23}, {16, 24}, {18, 24}}};
        for (int l = 1; l <= 3; ++l)
            for (int f = 0; f <= 2; ++f) {
                const QString nom = ville.arg(l).arg(f);
                // The file name has "FORT" and the bitmap inside it "Fort". Since the comparison
                // is exact, a bitmap name made from the file name instead of read from its content
                // would fail.
                QTest::newRow(qPrintable(nom))
                    << nom + ".spr"
                    << QStringLiteral("T-CITY L-%1 C-ASS A-Fort%2.bmp").arg(l).arg(f)
                    << origines[l - 1][f][0] << origines[l - 1][f][1];
            }
        QTest::newRow("colonie") << "T-COLONY L-1 C-ASS.spr"
                                 << "T-COLONY L-1 C-ASS.bmp" << 10 << 9;
    }
    void fichiers_reels() {
        QFETCH(QString, nom);
        QFETCH(QString, bitmap);
        QFETCH(int, x);
        QFETCH(int, y);
        etat_application e = etat_gfx();
        // The two literals are joined at compile time, so the macro has to expand to a string
        // literal; a variable would not compile here.
        const QString chemin = QStringLiteral(TAVELMOOR_REEL "/spr/") + nom;
        const resultat_spr r =
            lire_spr(e.gfx, e.GFX, QStringLiteral("ville"), chemin, QStringLiteral("Ass"));
        QVERIFY(r.ouverture.ok);
        QVERIFY(r.refus.isEmpty());
        QCOMPARE(e.gfx[genre_gfx::ville].nb, qint16(1));
        QCOMPARE(e.gfx[genre_gfx::ville].table[0].bitmap, bmp(bitmap));
        QCOMPARE(int(e.gfx[genre_gfx::ville].table[0].origine_x), x);
        QCOMPARE(int(e.gfx[genre_gfx::ville].table[0].origine_y), y);
        QCOMPARE(e.gfx[genre_gfx::ville].table[0].frames, qint16(1));
        QCOMPARE(e.gfx[genre_gfx::ville].table[0].nom, QStringLiteral("Ass"));
        // The palette line names a bitmap too, but holds no keyword: it starts no item.
        QVERIFY(e.gfx[genre_gfx::ville].table[1].bitmap.isEmpty());
    }

    // All ten real files, read in turn as the settings file would: the kinds fill up to their
    // tables' capacity and the rest is reported, never written past a table.
    void fichiers_reels_tous() {
        etat_application e = etat_gfx();
        // Sorting by name fixes the order of reading, on which the check of the fourth slot below
        // depends.
        const QStringList noms = QDir(QStringLiteral(TAVELMOOR_REEL "/spr"))
                                     .entryList({"*.spr"}, QDir::Files, QDir::Name);
        // The counts below follow from ten files. Adding one to the folder means changing them as
        // well: each further file would give three more refusals.
        QCOMPARE(noms.size(), qsizetype(10));
        QStringList refus;
        // The files are read as "port" whatever they picture: the kind comes from the caller, not
        // from the content. The display name is the file name, so a slot shows which file filled
        // it.
        for (const QString& n : noms)
            refus << lire_spr(e.gfx, e.GFX, QStringLiteral("port"),
                              QStringLiteral(TAVELMOOR_REEL "/spr/") + n, n)
                         .refus;
        QCOMPARE(e.gfx[genre_gfx::port].nb, qint16(4));
        // A full table does not keep a file out of the list; the six that stored nothing are
        // entered too.
        QCOMPARE(e.gfx.nb_fichiers, qint16(10));
        // Each file gives one set, so the fourth slot comes from the fourth file, and the later
        // ones did not replace it.
        QCOMPARE(e.gfx[genre_gfx::port].table[3].nom, noms[3]);
        // Six files found the table full: three items each.
        QCOMPARE(refus.size(), qsizetype(18));
    }
};

// Creates a core application without the graphical part, so the tests run without a display.
QTEST_GUILESS_MAIN(test_lire_spr)
#include "test_lire_spr.moc"
