/*
 * Checks how the settings and the list of sprite records go out to "config.txt" and come back from
 * it. A case usually points an etat_application at an empty numbered folder, puts a "config.txt"
 * there by hand or through ecrire_reglages, then calls lire_reglages, which fills the settings and
 * the gfx registry and returns what it had to report. octets_reglages gives the bytes the program
 * would write, so a state can be compared without going through the disk. The cases share the
 * temporary root folder and no program state; the round trips read into a second etat_application,
 * so that nothing left in memory can hide a value missing from the file.
 */
#include "core/gfx/registre_gfx.h"
#include "core/session/config_programme.h"
#include "core/session/etat_application.h"
#include "core/settings/reglages.h"
#include "outils_fichiers.h"

#include <QTemporaryDir>
#include <QtTest>

namespace {

// The settings part of the file in its written order, each line a quoted key, a quoted value and a
// third item. It is compared byte for byte, so the order, the quotes and the CR LF line ends all
// count.
const QByteArray premier_depart = "\"GFX\",\"c:\",0\r\n"
                                  "\"GFX2\",\"c:\",0\r\n"
                                  "\"CSV\",\"c:\",0\r\n"
                                  "\"CSV2\",\"c:\",0\r\n"
                                  "\"BMP\",\"c:\",0\r\n"
                                  "\"LAN\",\"english.lng\",0\r\n";

// A small sprite definition. Its bitmap name is the end of the paths checked below: with the GFX
// folder "g:", the set's bitmap becomes "g:\bmp\s.bmp".
const QByteArray definition = "Bitmap = \"s.bmp\"\nOrigin = { x = 1 y = 2 }\nFrames = 1\n";

} // namespace

// Qt Test runs each private slot as a case, and a slot whose name ends in "_data" supplies the
// rows for the slot of the same name without that ending.
class test_reglages : public QObject {
    Q_OBJECT
    QTemporaryDir racine;
    // Must stay declared after racine: members are initialised in the order of their declaration,
    // and this one needs the path of the folder already made.
    outils_test::dossiers_numerotes dossiers{racine.path()};

    // A fresh, empty program folder for each case.
    QString nouveau_dossier() { return dossiers.nouveau(); }
    // QVERIFY needs a function that returns void. When the write fails it leaves this helper only,
    // while the case is still marked as failed. The name goes through as given, so a case can
    // choose its capitals.
    static void ecrire(const QString& dossier, const QString& nom, const QByteArray& octets) {
        QVERIFY(outils_test::ecrire_octets(QDir(dossier).filePath(nom), octets));
    }

private slots:
    // A missing file is no error: fichier_present is false while lecture.ok stays true, and the
    // state takes the values of a first start.
    void absent_valeurs_par_defaut() {
        etat_application e;
        e.dossier_programme = nouveau_dossier();
        const resultat_reglages r = lire_reglages(e.dossier_programme, e.reglages, e.gfx);
        QVERIFY(!r.fichier_present);
        QVERIFY(r.lecture.ok);
        // Comparing the bytes checks the six values and the third items at once, and also that no
        // sprite record follows them.
        QCOMPARE(octets_reglages(e.reglages, e.gfx), premier_depart);
        QCOMPARE(e.gfx.nb_fichiers, qint16(0));

        // The file exists after the first shutdown.
        QVERIFY(ecrire_reglages(e.dossier_programme, e.reglages, e.gfx).ok);
        // The file on the disk must hold the same bytes as octets_reglages gives, which lets the
        // other cases check the bytes in memory alone.
        QCOMPARE(outils_test::lire_octets(QDir(e.dossier_programme).filePath("config.txt")),
                 premier_depart);
    }

    // Same defaults as for a missing file, but told apart by lecture.ok, which is false here and
    // comes with a reason.
    void illisible_valeurs_par_defaut() {
        etat_application e;
        e.dossier_programme = nouveau_dossier();
        // A folder bearing the file's name exists but cannot be read as a file. This fails for
        // every user, where a file with its read permission removed would still open for an
        // administrator.
        QDir(e.dossier_programme).mkdir(QStringLiteral("config.txt"));
        const resultat_reglages r = lire_reglages(e.dossier_programme, e.reglages, e.gfx);
        QVERIFY(!r.fichier_present);
        QVERIFY(!r.lecture.ok);
        QVERIFY(!r.lecture.raison.isEmpty());
        QCOMPARE(octets_reglages(e.reglages, e.gfx), premier_depart);
    }

    void lecture_data() {
        QTest::addColumn<QString>("nom_fichier");
        QTest::addColumn<QByteArray>("contenu");
        // The six values are listed in this fixed order whatever the order of the lines in the
        // file.
        QTest::addColumn<QStringList>("attendu"); // GFX, GFX2, CSV, CSV2, BMP, LAN
        QTest::addColumn<int>("dessins_ok");

        // Only the third item of the GFX2 line reaches dessins_ok: it is 1 here, while the five
        // other lines carry 0.
        QTest::newRow("fichier écrit par le programme")
            << "config.txt"
            << QByteArray("\"GFX\",\"d:\\jeu\\gfx\",0\r\n\"GFX2\",\"d:\\jeu\\dessins\",1\r\n"
                          "\"CSV\",\"d:\\a.csv\",0\r\n\"CSV2\",\"d:\\b.csv\",0\r\n"
                          "\"BMP\",\"d:\\c.bmp\",0\r\n\"LAN\",\"francais.lng\",0\r\n")
            << QStringList{"d:\\jeu\\gfx", "d:\\jeu\\dessins", "d:\\a.csv",
                           "d:\\b.csv",    "d:\\c.bmp",        "francais.lng"}
            << 1;
        // On a file system that tells capitals apart, the reader has to find "Config.TXT" when it
        // looks for its settings file. The keys mix their capitals in the same way.
        QTest::newRow("clés et nom de fichier dans une autre casse")
            << "Config.TXT"
            << QByteArray("\"gfx\",\"g\",0\r\n\"Gfx2\",\"g2\",1\r\n\"csv\",\"c\",0\r\n"
                          "\"cSv2\",\"c2\",0\r\n\"bmp\",\"b\",0\r\n\"Lan\",\"l.lng\",0\r\n")
            << QStringList{"g", "g2", "c", "c2", "b", "l.lng"} << 1;
        // The defaults belong to a file that could not be read. Once a file is read, a key it
        // lacks gives an empty value, not "c:".
        QTest::newRow("LAN seul : le reste vide")
            << "config.txt" << QByteArray("\"LAN\",\"francais.lng\",0\r\n")
            << QStringList{"", "", "", "", "", "francais.lng"} << 0;
        // An empty file counts as present, so it gives six empty values and not those of a first
        // start.
        QTest::newRow("fichier vide")
            << "config.txt" << QByteArray() << QStringList{"", "", "", "", "", ""} << 0;
        // The two CSV lines are apart, with BMP between them: the later "b" replaces "a", and BMP
        // keeps "x".
        QTest::newRow("clé donnée deux fois : la dernière")
            << "config.txt"
            << QByteArray("\"CSV\",\"a\",0\r\n\"BMP\",\"x\",0\r\n\"CSV\",\"b\",0\r\n")
            << QStringList{"", "", "b", "", "x", ""} << 0;
        // Lines ending in LF alone are mixed with CR LF ones, and the blank lines, the first line
        // included, are neither records nor problems.
        QTest::newRow("autre ordre, lignes vides")
            << "config.txt"
            << QByteArray("\r\n\"LAN\",\"l\",0\r\n\r\n\"GFX2\",\"g2\",1\n\"GFX\",\"g\",0\n")
            << QStringList{"g", "g2", "", "", "", "l"} << 1;
        // The fourth item must be dropped with its own line. Read as a plain run of items taken
        // three by three, "de trop" would become the key of the next record and BMP would be lost.
        QTest::newRow("plus de trois items : les trois premiers")
            << "config.txt" << QByteArray("\"CSV\",\"c\",0,\"de trop\"\r\n\"BMP\",\"b\",0\r\n")
            << QStringList{"", "", "c", "", "b", ""} << 0;
        // The literal is cut after \xe9 because a hexadecimal escape takes every hexadecimal digit
        // that follows, and the "e" of "es" is one. Byte E9 is é in code page 1252.
        QTest::newRow("texte du code 1252")
            << "config.txt"
            << QByteArray("\"CSV\",\"c:\\Donn\xe9"
                          "es\\Province.csv\",0\r\n")
            << QStringList{"", "", QStringLiteral("c:\\Données\\Province.csv"), "", "", ""} << 0;
    }
    void lecture() {
        QFETCH(QString, nom_fichier);
        QFETCH(QByteArray, contenu);
        QFETCH(QStringList, attendu);
        QFETCH(int, dessins_ok);
        etat_application e;
        e.dossier_programme = nouveau_dossier();
        ecrire(e.dossier_programme, nom_fichier, contenu);
        const resultat_reglages r = lire_reglages(e.dossier_programme, e.reglages, e.gfx);
        QVERIFY(r.fichier_present);
        QVERIFY(r.lecture.ok);
        QVERIFY(r.problemes.isEmpty());
        // The outer parentheses keep the list as one macro argument; the preprocessor would
        // otherwise cut it at the commas, since braces do not protect them.
        QCOMPARE((QStringList{e.reglages.gfx(), e.reglages.gfx2(), e.reglages.csv(),
                              e.reglages.csv2(), e.reglages.bmp(), e.reglages.lan()}),
                 attendu);
        QCOMPARE(int(e.gfx.dessins_ok), dessins_ok);
        // The six setting keys must not be taken for sprite kinds, so the list of records stays
        // empty.
        QCOMPARE(e.gfx.nb_fichiers, qint16(0));
    }

    // Each line is one record: a line of one or two items is skipped and reported with its
    // number, and the lines after it keep their meaning.
    void ligne_courte_data() {
        QTest::addColumn<QByteArray>("contenu");
        QTest::addColumn<QStringList>("attendu"); // GFX, GFX2, CSV, CSV2, BMP, LAN
        QTest::addColumn<QStringList>("signalees");
        QTest::newRow("deux items au milieu")
            << QByteArray("\"GFX\",\"g\",0\r\n\"CSV\",\"c\"\r\n\"LAN\",\"l.lng\",0\r\n"
                          "\"BMP\",\"b\",0\r\n")
            << QStringList{"g", "", "", "", "b", "l.lng"}
            << QStringList{QStringLiteral("2: \"CSV\",\"c\"")};
        QTest::newRow("un item, ligne vide ensuite")
            << QByteArray("\"GFX2\"\r\n\r\n\"GFX2\",\"d\",1\r\n\"CSV2\",\"c2\",0\r\n")
            << QStringList{"", "d", "", "c2", "", ""} << QStringList{QStringLiteral("1: \"GFX2\"")};
        QTest::newRow("deux lignes courtes, la dernière sans fin de ligne")
            << QByteArray("\"LAN\",\"l\"\n\"GFX\",\"g\",0\n\"CSV\"")
            << QStringList{"g", "", "", "", "", ""}
            << QStringList{QStringLiteral("1: \"LAN\",\"l\""), QStringLiteral("3: \"CSV\"")};
        // The last comma opens a third, empty item, so the line has its three items: "c" is taken
        // and nothing is reported.
        QTest::newRow("une virgule finale compte pour un item vide")
            << QByteArray("\"CSV\",\"c\",\r\n") << QStringList{"", "", "c", "", "", ""}
            << QStringList{};
    }
    void ligne_courte() {
        QFETCH(QByteArray, contenu);
        QFETCH(QStringList, attendu);
        QFETCH(QStringList, signalees);
        etat_application e;
        e.dossier_programme = nouveau_dossier();
        ecrire(e.dossier_programme, "config.txt", contenu);
        const resultat_reglages r = lire_reglages(e.dossier_programme, e.reglages, e.gfx);
        QCOMPARE((QStringList{e.reglages.gfx(), e.reglages.gfx2(), e.reglages.csv(),
                              e.reglages.csv2(), e.reglages.bmp(), e.reglages.lan()}),
                 attendu);
        // A report is the line's number, a colon and the line as it stood, quotes included,
        // without its line end.
        QCOMPARE(r.lignes_courtes, signalees);
        // Short lines have their own list; problemes stays for the sprite records.
        QVERIFY(r.problemes.isEmpty());
        QCOMPARE(e.gfx.nb_fichiers, qint16(0));
    }

    void dessins_ok_data() {
        QTest::addColumn<QByteArray>("troisieme");
        QTest::addColumn<int>("attendu");
        QTest::newRow("1") << QByteArray("1") << 1;
        QTest::newRow("0") << QByteArray("0") << 0;
        QTest::newRow("blancs") << QByteArray("  1  ") << 1;
        QTest::newRow("entre guillemets") << QByteArray("\"1\"") << 1;
        // A half goes to the even neighbour: 2.5 gives 2, 0.5 gives 0 and 1.5 gives 2. Rounding
        // halves up would give 3, 1 and 2.
        QTest::newRow("2.5 vers le pair") << QByteArray("2.5") << 2;
        QTest::newRow("0.5 vers le pair") << QByteArray("0.5") << 0;
        QTest::newRow("1.5 vers le pair") << QByteArray("1.5") << 2;
        // The value is kept as a number and not reduced to 0 or 1.
        QTest::newRow("négatif") << QByteArray("-1") << -1;
        QTest::newRow("texte") << QByteArray("oui") << 0;
        // 70000 does not fit a qint16, whose largest value is 32767. The result is 0, not the 4464
        // that cutting it to its low 16 bits would leave.
        QTest::newRow("hors 16 bits") << QByteArray("70000") << 0;
    }
    void dessins_ok() {
        QFETCH(QByteArray, troisieme);
        QFETCH(int, attendu);
        etat_application e;
        e.dossier_programme = nouveau_dossier();
        // The third item is pasted in as it is, so a row decides by itself on its quotes and
        // blanks.
        ecrire(e.dossier_programme, "config.txt", "\"GFX2\",\"g\"," + troisieme + "\r\n");
        lire_reglages(e.dossier_programme, e.reglages, e.gfx);
        QCOMPARE(int(e.gfx.dessins_ok), attendu);
    }

    void dessins_ok_aller_retour() {
        for (qint16 valeur : {qint16(1), qint16(0)}) {
            etat_application e;
            e.dossier_programme = nouveau_dossier();
            e.reglages.fixer(cle_reglage::gfx2, QStringLiteral("d:\\dessins"));
            e.gfx.dessins_ok = valeur;
            QVERIFY(ecrire_reglages(e.dossier_programme, e.reglages, e.gfx).ok);
            etat_application relu;
            // The second state starts from the opposite value, 0 for 1 and 1 for 0, so a read that
            // left the field alone would fail.
            relu.gfx.dessins_ok = qint16(1 - valeur);
            relu.dossier_programme = e.dossier_programme;
            lire_reglages(relu.dossier_programme, relu.reglages, relu.gfx);
            QCOMPARE(relu.gfx.dessins_ok, valeur);
            QCOMPARE(relu.reglages.gfx2(), e.reglages.gfx2());
        }
    }

    // 25 records in memory are all written and all read back at the next start, in order,
    // into the sprite tables of their kinds.
    void vingt_cinq_enregistrements() {
        etat_application e;
        e.dossier_programme = nouveau_dossier();
        e.reglages.fixer(cle_reglage::gfx, QStringLiteral("d:\\jeu\\gfx"));
        e.reglages.fixer(cle_reglage::lan, QStringLiteral("english.lng"));
        const QString genres[4] = {QStringLiteral("ville"), QStringLiteral("armées"),
                                   QStringLiteral("port"), QStringLiteral("manuf")};
        // The counts add up to 25, the full list. With k running on across the kinds, "ville"
        // takes records 0 to 5, "armées" 6 to 16, "port" 17 to 20 and "manuf" 21 to 24.
        const int par_genre[4] = {6, 11, 4, 4};
        int k = 0;
        for (int g = 0; g < 4; ++g)
            for (int i = 0; i < par_genre[g]; ++i, ++k) {
                const QString chemin =
                    QDir(e.dossier_programme).filePath(QStringLiteral("s%1.spr").arg(k));
                // The sprite file has to exist, otherwise the read below would report the record
                // and make no set from it.
                outils_test::ecrire_octets(chemin, definition);
                e.gfx.fichiers[size_t(k)] = {genres[g], chemin, QStringLiteral("nom %1").arg(k)};
            }
        e.gfx.nb_fichiers = qint16(k);
        QCOMPARE(k, 25);
        QVERIFY(ecrire_reglages(e.dossier_programme, e.reglages, e.gfx).ok);

        const QByteArray octets =
            outils_test::lire_octets(QDir(e.dossier_programme).filePath("config.txt"));
        // 6 setting lines and 25 records make 31 line ends. Record 6, checked next, is the first
        // of the kind "armées".
        QCOMPARE(octets.count("\r\n"), qsizetype(31));
        // The kind "armées" is written in the game's code page.
        QVERIFY(octets.contains("\"arm\xe9"
                                "es\",\"" +
                                QDir(e.dossier_programme).filePath("s6.spr").toLocal8Bit() +
                                "\",\"nom 6\"\r\n"));

        etat_application relu;
        relu.dossier_programme = e.dossier_programme;
        const resultat_reglages r = lire_reglages(relu.dossier_programme, relu.reglages, relu.gfx);
        QVERIFY(r.problemes.isEmpty());
        QCOMPARE(relu.gfx.nb_fichiers, qint16(25));
        for (int i = 0; i < 25; ++i) {
            QCOMPARE(relu.gfx.fichiers[size_t(i)].genre, e.gfx.fichiers[size_t(i)].genre);
            QCOMPARE(relu.gfx.fichiers[size_t(i)].chemin, e.gfx.fichiers[size_t(i)].chemin);
            QCOMPARE(relu.gfx.fichiers[size_t(i)].nom, e.gfx.fichiers[size_t(i)].nom);
        }
        QCOMPARE(relu.gfx[genre_gfx::ville].nb, qint16(6));
        QCOMPARE(relu.gfx[genre_gfx::armées].nb, qint16(11));
        QCOMPARE(relu.gfx[genre_gfx::port].nb, qint16(4));
        QCOMPARE(relu.gfx[genre_gfx::manuf].nb, qint16(4));
        // The fourth "manuf" set is record 24, the last one, so the order holds inside a kind too.
        QCOMPARE(relu.gfx[genre_gfx::manuf].table[3].nom, QStringLiteral("nom 24"));
        // The path joins the GFX folder from the settings, "bmp", and the bitmap name found in the
        // sprite file.
        QCOMPARE(relu.gfx[genre_gfx::manuf].table[3].bitmap,
                 QStringLiteral("d:\\jeu\\gfx\\bmp\\s.bmp"));
        // Written again, the file is the same.
        QCOMPARE(octets_reglages(relu.reglages, relu.gfx), octets);
    }

    // Record 1 is left with an empty kind, so the writing stops there and record 2 is not written.
    // nb_fichiers is not set here: the first empty kind ends the list.
    void enregistrements_arretes_au_premier_genre_vide() {
        etat_application e;
        e.gfx.fichiers[0] = {"ville", "a.spr", "A"};
        e.gfx.fichiers[2] = {"port", "c.spr", "C"};
        QVERIFY(octets_reglages(e.reglages, e.gfx).endsWith("0\r\n\"ville\",\"a.spr\",\"A\"\r\n"));
    }

    // A record whose file is missing (a disk not mounted today) is reported and gives no set
    // for this run, but it keeps its place in config.txt, as it was, so that the next start
    // with the file back finds it again.
    void fichier_de_sprites_absent() {
        etat_application e;
        e.dossier_programme = nouveau_dossier();
        const QDir d(e.dossier_programme);
        ecrire(e.dossier_programme, "bon.spr", definition);
        const QString absent = d.filePath("absent.spr");
        const QByteArray ligne_absente = "\"port\",\"" + absent.toLocal8Bit() + "\",\"Perdu\"\r\n";
        const QByteArray ligne_bonne =
            "\"ville\",\"" + d.filePath("bon.spr").toLocal8Bit() + "\",\"Bon\"\r\n";
        // The GFX line is put last on purpose, after the records that need its folder.
        ecrire(e.dossier_programme, "config.txt",
               ligne_absente + ligne_bonne + "\"GFX\",\"g:\",0\r\n");
        const resultat_reglages r = lire_reglages(e.dossier_programme, e.reglages, e.gfx);
        QCOMPARE(r.problemes.size(), qsizetype(1));
        QVERIFY(r.problemes[0].startsWith(absent));
        QCOMPARE(e.gfx[genre_gfx::ville].nb, qint16(1));
        QCOMPARE(e.gfx[genre_gfx::port].nb, qint16(0));
        // The record that failed must leave no half-filled slot in the table of its kind.
        QVERIFY(e.gfx[genre_gfx::port].table[0].nom.isEmpty());
        // The record came before the GFX line: its bitmap still takes the file's GFX folder.
        QCOMPARE(e.gfx[genre_gfx::ville].table[0].bitmap, QStringLiteral("g:\\bmp\\s.bmp"));
        // Both records come back in the order they were read, the missing one first, now after the
        // setting lines.
        QVERIFY(octets_reglages(e.reglages, e.gfx).endsWith(ligne_absente + ligne_bonne));
        QVERIFY(ecrire_reglages(e.dossier_programme, e.reglages, e.gfx).ok);

        // The disk is back: the set is there again.
        ecrire(e.dossier_programme, "absent.spr", definition);
        etat_application relu;
        relu.dossier_programme = e.dossier_programme;
        QVERIFY(lire_reglages(relu.dossier_programme, relu.reglages, relu.gfx).problemes.isEmpty());
        // The record was written back by the run that could not use it, so the file's return is
        // enough to get the set.
        QCOMPARE(relu.gfx[genre_gfx::port].nb, qint16(1));
        QCOMPARE(relu.gfx[genre_gfx::port].table[0].nom, QStringLiteral("Perdu"));
        QCOMPARE(relu.gfx[genre_gfx::ville].nb, qint16(1));
    }

    // Unlike a record whose file is missing, one without a kind is not kept. Held in the list, it
    // would end the writing at its place, and the "ville" record after it would be lost.
    void enregistrement_sans_genre_laisse_de_cote() {
        etat_application e;
        e.dossier_programme = nouveau_dossier();
        ecrire(e.dossier_programme, "s.spr", definition);
        const QByteArray chemin = QDir(e.dossier_programme).filePath("s.spr").toLocal8Bit();
        ecrire(e.dossier_programme, "config.txt",
               "\"\",\"" + chemin + "\",\"Sans\"\r\n\"ville\",\"" + chemin + "\",\"Avec\"\r\n");
        const resultat_reglages r = lire_reglages(e.dossier_programme, e.reglages, e.gfx);
        // The report is the path alone, without further text.
        QCOMPARE(r.problemes, QStringList{QString::fromLocal8Bit(chemin)});
        QCOMPARE(e.gfx.nb_fichiers, qint16(1));
        QVERIFY(octets_reglages(e.reglages, e.gfx)
                    .contains("\"ville\",\"" + chemin + "\",\"Avec\"\r\n"));
    }

    // A hand-made file with more records than the list holds: the extra ones are reported,
    // whether their sprite files are there or missing, and the first 25 are written back.
    void vingt_six_enregistrements_data() {
        QTest::addColumn<bool>("fichiers_presents");
        QTest::newRow("fichiers présents") << true;
        QTest::newRow("fichiers absents") << false;
    }
    void vingt_six_enregistrements() {
        QFETCH(bool, fichiers_presents);
        etat_application e;
        e.dossier_programme = nouveau_dossier();
        if (fichiers_presents) ecrire(e.dossier_programme, "s.spr", "Speed = 0\n");
        const QByteArray chemin = QDir(e.dossier_programme).filePath("s.spr").toLocal8Bit();
        QByteArray contenu;
        // All 26 records name the same path; they differ by their names, n0 to n25, and a repeated
        // path is accepted.
        for (int i = 0; i < 26; ++i)
            contenu += "\"dessin\",\"" + chemin + "\",\"n" + QByteArray::number(i) + "\"\r\n";
        ecrire(e.dossier_programme, "config.txt", contenu);
        const resultat_reglages r = lire_reglages(e.dossier_programme, e.reglages, e.gfx);
        QCOMPARE(e.gfx.nb_fichiers, qint16(25));
        QCOMPARE(e.gfx.fichiers[24].nom, QStringLiteral("n24"));
        // With the file there, only the record too many is reported. Without it, the 25 records
        // kept are reported as missing and the extra one once, which makes 26.
        QCOMPARE(r.problemes.size(), fichiers_presents ? 1 : 26);
        QVERIFY(r.problemes.last().startsWith(QString::fromLocal8Bit(chemin)));
        const QByteArray ecrit = octets_reglages(e.reglages, e.gfx);
        QCOMPARE(ecrit.count("\"dessin\""), 25);
        // The list ends at n24, so it is the last record, n25, that was dropped.
        QVERIFY(ecrit.endsWith("\"n24\"\r\n"));
    }

    // The writer has to look for the existing name without regard to capitals. On a file system
    // that tells them apart, writing "config.txt" would leave two files, and the next start could
    // read the old one.
    void ecriture_garde_le_nom_existant() {
        etat_application e;
        e.dossier_programme = nouveau_dossier();
        ecrire(e.dossier_programme, "CONFIG.TXT", "\"LAN\",\"x.lng\",0\r\n");
        lire_reglages(e.dossier_programme, e.reglages, e.gfx);
        e.reglages.fixer(cle_reglage::csv, QStringLiteral("d:\\p.csv"));
        QVERIFY(ecrire_reglages(e.dossier_programme, e.reglages, e.gfx).ok);
        const QStringList noms = QDir(e.dossier_programme).entryList(QDir::Files);
        QCOMPARE(noms, QStringList{"CONFIG.TXT"});
        QVERIFY(outils_test::lire_octets(QDir(e.dossier_programme).filePath("CONFIG.TXT"))
                    .contains("\"CSV\",\"d:\\p.csv\",0\r\n"));
    }

    void ecriture_impossible_signalee() {
        etat_application e;
        // Neither folder of this path was made. The writer does not create them: it fails and
        // gives a reason.
        e.dossier_programme = racine.filePath(QStringLiteral("nulle part/ni ici"));
        const resultat_fichier r = ecrire_reglages(e.dossier_programme, e.reglages, e.gfx);
        QVERIFY(!r.ok);
        QVERIFY(!r.raison.isEmpty());
    }
};

// Runs with a QCoreApplication, so no display is needed. The moc include below is required because
// the Q_OBJECT class is defined in a .cpp file.
QTEST_GUILESS_MAIN(test_reglages)
#include "test_reglages.moc"
