/*
 * Table-driven Qt tests for free functions that work on paths and file names. Qt Test pairs each
 * test slot with the slot of the same name ending in _data: the latter fills rows, and the former
 * runs once per row, fetching the columns by name. The rows that look for a folder to open rely on
 * a small tree built on disk beforehand, while the others pass plain strings and lists. Most test
 * slots share their name with the function under test, hence the leading "::", without which the
 * call would find the slot itself.
 */
#include "core/settings/chemins_choix.h"

#include <QDir>
#include <QTemporaryDir>
#include <QtTest>

// The chooser's path rules: which folder a setting opens, how a setting is cut to its folder,
// the terrain drawings count and the ".csv" completion.
class test_chemins_choix : public QObject {
    Q_OBJECT
    QTemporaryDir maison_, dossier_;

private slots:
    // Qt Test runs this slot once, before the first row of any test, so the tree and the home
    // folder are in place for all of them.
    void initTestCase() {
        // The fallback folder is the home folder: point it at a folder of the test's own.
        qputenv("HOME", maison_.path().toLocal8Bit());
        QVERIFY(QDir(dossier_.path()).mkpath(QStringLiteral("jeu/gfx")));
        QFile f(dossier_.filePath(QStringLiteral("jeu/Province.csv")));
        // Opening for writing is enough to create the file, empty; it closes when f goes out of
        // scope.
        QVERIFY(f.open(QIODevice::WriteOnly));
    }

    void dossier_a_ouvrir_data() {
        QTest::addColumn<QString>("reglage"); // "@" stands for the test folder
        QTest::addColumn<QString>("attendu"); // "@" the test folder, "~" the home folder
        QTest::newRow("dossier existant") << "@/jeu/gfx"
                                          << "@/jeu/gfx";
        QTest::newRow("séparateur final") << "@/jeu/"
                                          << "@/jeu";
        QTest::newRow("barres inverses") << "@\\jeu\\gfx"
                                         << "@/jeu/gfx";
        QTest::newRow("chemin d'un fichier") << "@/jeu/Province.csv"
                                             << "@/jeu";
        // A missing last level gives its parent; the next row climbs three levels, from
        // "@/absent/plus/loin" back to "@".
        QTest::newRow("dossier absent") << "@/jeu/absent"
                                        << "@/jeu";
        QTest::newRow("plusieurs niveaux absents") << "@/absent/plus/loin"
                                                   << "@";
        // The comparison is case-sensitive, so the answer must carry the spelling found on disk,
        // not the one typed.
        QTest::newRow("autre casse") << "@/JEU/GFX"
                                     << "@/jeu/gfx";
        QTest::newRow("lettre de lecteur") << "c:"
                                           << "~";
        QTest::newRow("chemin Windows") << "c:\\jeux\\gfx\\"
                                        << "~";
        QTest::newRow("vide") << ""
                              << "~";
        // A relative setting gives the home folder; it is not resolved against the working
        // directory.
        QTest::newRow("relatif") << "jeu/gfx"
                                 << "~";
    }
    void dossier_a_ouvrir() {
        QFETCH(QString, reglage);
        QFETCH(QString, attendu);
        reglage.replace(u'@', dossier_.path());
        attendu.replace(u'@', dossier_.path()).replace(u'~', QDir::homePath());
        // Only the expected side is cleaned, so the function itself must return a clean path:
        // "@/jeu/" has to come back without its final separator.
        QCOMPARE(::dossier_a_ouvrir(reglage), QDir::cleanPath(attendu));
    }

    void couper_apres_dossier_data() {
        QTest::addColumn<QString>("reglage");
        QTest::addColumn<QString>("attendu");
        QTest::newRow("chemin Windows") << "c:\\jeu\\Province.csv"
                                        << "c:\\jeu\\";
        QTest::newRow("chemin Unix") << "/jeu/Province.csv"
                                     << "/jeu/";
        // Both separators count and the rightmost one wins: the cut falls after "b/", not after
        // the backslash. Separators are kept as written.
        QTest::newRow("dernier des deux") << "/a\\b/c.csv"
                                          << "/a\\b/";
        QTest::newRow("déjà un dossier") << "/jeu/"
                                         << "/jeu/";
        // With no separator there is nothing to keep, so even a drive letter gives an empty
        // string.
        QTest::newRow("lecteur seul") << "c:"
                                      << "";
        QTest::newRow("nom seul") << "Province.csv"
                                  << "";
        QTest::newRow("vide") << ""
                              << "";
    }
    void couper_apres_dossier() {
        QFETCH(QString, reglage);
        QFETCH(QString, attendu);
        QCOMPARE(::couper_apres_dossier(reglage), attendu);
    }

    void lecteur_du_dossier_data() {
        QTest::addColumn<QStringList>("lecteurs");
        QTest::addColumn<QString>("dossier");
        QTest::addColumn<int>("attendu");
        QTest::newRow("racine unique") << QStringList{"/"} << "/home/x" << 0;
        QTest::newRow("lecteur D") << QStringList{"C:/", "D:/"} << "D:/jeu" << 1;
        QTest::newRow("minuscule") << QStringList{"C:/", "D:/"} << "d:/jeu" << 1;
        // No match gives 0, the same index as a match on the first drive.
        QTest::newRow("aucun") << QStringList{"C:/", "D:/"} << "E:/jeu" << 0;
    }
    void lecteur_du_dossier() {
        QFETCH(QStringList, lecteurs);
        QFETCH(QString, dossier);
        QFETCH(int, attendu);
        QCOMPARE(::lecteur_du_dossier(lecteurs, dossier), attendu);
    }

    void dessins_terrain_data() {
        QTest::addColumn<QStringList>("noms");
        QTest::addColumn<int>("attendu");
        const QStringList tous = ::dessins_terrain();
        QTest::newRow("les 40") << tous << 40;
        // 43 names go in and 40 are counted: names outside the list add nothing.
        QTest::newRow("les 40 et des plaines")
            << (tous + QStringList{"plains0.bmp", "plains1.bmp", "autre.bmp"}) << 40;
        QStringList sans_un = tous;
        // This row relies on marsh3.bmp being in the list; otherwise nothing is removed and the
        // count stays 40.
        sans_un.removeAll(QStringLiteral("marsh3.bmp"));
        QTest::newRow("il en manque un") << sans_un << 39;
        QStringList majuscules;
        for (const QString& n : tous)
            majuscules << n.toUpper();
        QTest::newRow("autre casse") << majuscules << 40;
        // Two spellings of one drawing on a file system that tells case apart do not stand in
        // for a missing drawing.
        QTest::newRow("un nom en double casse") << (sans_un + QStringList{"DESERT0.BMP"}) << 39;
        QTest::newRow("rien") << QStringList{} << 0;
        QTest::newRow("chiffre 8 absent de la liste") << QStringList{"desert8.bmp"} << 0;
    }
    void dessins_terrain() {
        QFETCH(QStringList, noms);
        QFETCH(int, attendu);
        QCOMPARE(compter_dessins_terrain(noms), attendu);
    }

    // The counting rows are built from the list itself, so its size, order at both ends and one
    // middle name are pinned here.
    void liste_des_dessins() {
        const QStringList& d = ::dessins_terrain();
        QCOMPARE(d.size(), 40);
        QCOMPARE(d.first(), QStringLiteral("desert0.bmp"));
        QVERIFY(d.contains(QStringLiteral("ice7.bmp")));
        QCOMPARE(d.last(), QStringLiteral("mountain7.bmp"));
    }

    void nom_avec_csv_data() {
        QTest::addColumn<QString>("nom");
        QTest::addColumn<QString>("attendu");
        QTest::newRow("sans extension") << "Province"
                                        << "Province.csv";
        QTest::newRow("avec extension") << "Province.csv"
                                        << "Province.csv";
        QTest::newRow("majuscules") << "PROVINCE.CSV"
                                    << "PROVINCE.CSV";
        // A ".csv" inside the name is enough to leave it alone, while "Province.txt" gets the
        // ending added after its own.
        QTest::newRow("au milieu") << "Province.csv.bak"
                                   << "Province.csv.bak";
        QTest::newRow("autre extension") << "Province.txt"
                                         << "Province.txt.csv";
        // Blanks are neither trimmed nor treated as an empty name.
        QTest::newRow("blancs") << "  "
                                << "  .csv";
    }
    void nom_avec_csv() {
        QFETCH(QString, nom);
        QFETCH(QString, attendu);
        QCOMPARE(::nom_avec_csv(nom), attendu);
    }
};

QTEST_GUILESS_MAIN(test_chemins_choix)
#include "test_chemins_choix.moc"
