// The thematic map's rules: the classes of a column (codes, the game's "none" values, codes the
// language file lacks, ranges of numbers by quantiles and by equal intervals, with ties and
// empty cells), colours that do not depend on the run or on the column, the border rule on a
// small id map and the picture drawn from it at several zooms, and the classes following edits.

#include "common/texte.h"
#include "core/lang/langue.h"
#include "core/map/couleur_id.h"
#include "core/province/affichage.h"
#include "core/province/colonnes.h"
#include "core/province/fichier_provinces.h"
#include "core/session/etat_application.h"
#include "core/theme/theme_carte.h"
#include "provinces_essai.h"

#include <QSignalSpy>
#include <QtTest>

namespace {

// QVERIFY leaves the function with a bare return when it fails, so it fits a void helper like this
// one. That return ends the helper, and the calling test goes on to its next line with the failure
// recorded.
void lire_anglais(etat_application& etat) {
    QVERIFY(outils_test::lire_anglais(etat));
}

// Gives province `id` a row: its name, then `texte` in `colonne`.
void remplir(etat_application& etat, int id, int colonne, const QString& texte) {
    // The name cell is written first, so the province has content even when `texte` is null.
    // Province 6 of the code test is then classed as empty, while province 8, which is never
    // filled, gets no class at all.
    etat.document.remplir(id, col::nom_province, QStringLiteral("P%1").arg(id));
    etat.document.remplir(id, colonne, texte);
}

// The class of a province as "kind:text:count".
QString decrire(const classes_theme& c, int id) {
    // The table is indexed by province id and holds an index into `classes`, or a negative number
    // for no class. That sign has to be tested before the value is turned into an index.
    const int k = c.classe_de[size_t(id)];
    if (k < 0) return QStringLiteral("aucune classe");
    const classe_theme& cl = c.classes[size_t(k)];
    // The kind is written as the number of its enumerator, and the expected strings hold those
    // numbers, "0:" for a known code and "2:" for an unknown one. Changing the order of the
    // enumerators changes these strings.
    return QStringLiteral("%1:%2:%3").arg(int(cl.genre)).arg(cl.texte).arg(cl.nombre);
}

// Builds an id map from rows of ids, `ids[y][x]`. The width is taken from the first row, so there
// must be at least one row and the others must be at least as long. Every pixel also gets stray
// low bits (7 in red, 5 in green, 3 in blue), so each test that reads the map checks that ids are
// still found with them.
QImage carte_de(const QList<QList<int>>& ids) {
    QImage image(int(ids.front().size()), int(ids.size()), QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, rgb_pour_id(ids[y][x]) | 0x070503u); // low bits do not count
    return image;
}

} // namespace

// Qt Test runs each private slot as a test and calls a slot ending in `_data` first to fill the
// rows of its namesake. The class has no fields: every test builds its own state, so the tests can
// run alone or in any order.
class test_theme_carte : public QObject {
    Q_OBJECT
private slots:
    // The lookup gives something that tests false when the column offers no theme. The accented
    // names are checked as well, and the failure message carries the name, since a loop would
    // otherwise not tell which column is at fault.
    void colonnes_offertes() {
        for (const char16_t* nom : {u"religion",   u"culture",
                                    u"production", u"terrain",
                                    u"climat",     u"continent",
                                    u"région",     u"aire",
                                    u"cot",        u"tot",
                                    u"income",     u"manpower",
                                    u"taille",     u"natif",
                                    u"férocité",   u"efficacité",
                                    u"dc",         u"dt",
                                    u"tol",        u"cote",
                                    u"glace",      u"production_plus"})
            QVERIFY2(colonne_theme_de_nom(QStringView(nom)), QString::fromUtf16(nom).toUtf8());
        // Names, positions and river links make no classes.
        for (const char16_t* nom : {u"nom_province", u"ville_x", u"rivière0", u"tot_espagne"})
            QVERIFY(!colonne_theme_de_nom(QStringView(nom)));
        // "tot" has a sort of its own because its class comes from two other columns,
        // `tot_espagne` and `tot_portugal`, and not from one cell. The first of them was refused
        // as a theme just above.
        QCOMPARE(colonne_theme_de_nom(u"tot")->sorte, sorte_theme::tordesillas);
        QCOMPARE(colonne_theme_de_nom(u"income")->sorte, sorte_theme::nombres);
        QCOMPARE(colonne_theme_de_nom(u"glace")->sorte, sorte_theme::coche);
    }

    // Seven filled provinces cover each way a code cell can be read: known, same code in other
    // letters, none, unknown, empty. Provinces 0, 8 and 4000 stay unfilled to check what happens
    // without a row.
    void classes_de_codes() {
        etat_application etat;
        lire_anglais(etat);
        const int catholique = lignes_codes(etat.religions).ligne(u"catholic");
        // The line number serves below as an index into `entrees` and as the argument of
        // `couleur_de_ligne`, so a code that is not found has to stop the test here.
        QVERIFY(catholique >= 0);
        remplir(etat, 1, col::religion, QStringLiteral("catholic"));
        remplir(etat, 2, col::religion, QStringLiteral("CATHOLIC")); // one button, one class
        remplir(etat, 3, col::religion, QStringLiteral("0"));        // the game's "none"
        remplir(etat, 4, col::religion, QStringLiteral("druid"));    // not in the file
        remplir(etat, 5, col::religion, QStringLiteral("Druid"));
        remplir(etat, 6, col::religion, QString());
        remplir(etat, 7, col::religion, QStringLiteral("orthodox"));
        const classes_theme c = calculer_classes(
            etat, etat.provinces, *colonne_theme_de_nom(u"religion"), methode_classes::quantiles);
        const QString texte_catholique = etat.religions.entrees[size_t(catholique)].texte;
        // The class carries the text of the language table, not what was typed in the cell, and
        // counts 2 for provinces 1 and 2.
        QCOMPARE(decrire(c, 1), QStringLiteral("0:%1:2").arg(texte_catholique));
        QCOMPARE(c.classe_de[2], c.classe_de[1]);
        QCOMPARE(c.classes[size_t(c.classe_de[1])].couleur, couleur_de_ligne(catholique));
        QCOMPARE(c.classes[size_t(c.classe_de[3])].genre, classe_theme::aucune);
        QCOMPARE(c.classes[size_t(c.classe_de[3])].couleur, couleur_aucune);
        // An unknown code still makes a class, named by a message with the code inserted. "druid"
        // and "Druid" share it, hence the count of 2, and the text keeps the spelling met in
        // province 4.
        QCOMPARE(decrire(c, 4),
                 QStringLiteral("2:%1:2").arg(texte_theme(etat, u"inconnu").arg("druid")));
        QCOMPARE(c.classes[size_t(c.classe_de[4])].couleur, couleur_inconnue);
        // An empty code cell has the same kind number as an unknown code, 2. Its text is what
        // tells the two classes apart.
        QCOMPARE(decrire(c, 6), QStringLiteral("2:%1:1").arg(texte_theme(etat, u"vide")));
        QVERIFY(c.classe_de[7] != c.classe_de[1]);
        // No row, and id 0: no class.
        QCOMPARE(c.classe_de[8], qint16(-1));
        QCOMPARE(c.classe_de[0], qint16(-1));
        // Five classes for seven provinces: catholic (1 and 2), none (3), druid (4 and 5), empty
        // (6) and orthodox (7).
        QCOMPARE(c.classes.size(), size_t(5));

        // The map's colours: a province's class colour, grey where the file has no row.
        const palette_theme p = palette_de(c);
        // Goes from an id to its colour on the map and from there to the palette index, the same
        // path a painted pixel takes.
        auto cle = [](int id) { return cle_pixel(rgb_pour_id(id)); };
        QCOMPARE(p.couleur[size_t(cle(1))], couleur_de_ligne(catholique));
        QCOMPARE(p.couleur[size_t(cle(8))], couleur_sans_province);
        QCOMPARE(p.couleur[size_t(cle(0))], couleur_sans_province);
        // The palette has an entry for ids that the file does not hold, so a colour can be looked
        // up for them without first asking whether the province exists.
        QCOMPARE(p.couleur[size_t(cle(4000))], couleur_sans_province);
        // The border shade is derived from the class colour, so it differs from class to class
        // along with it.
        QCOMPARE(p.bord[size_t(cle(1))], couleur_bord(couleur_de_ligne(catholique)));
    }

    // A code's colour depends on its line in its language table only: the same in another run,
    // in another column of the same table; lines next to each other differ.
    void couleurs_stables() {
        // Each call builds a new state and reads the language again, which stands in for another
        // run: a colour that depended on earlier calls or on the order of filling would show up as
        // a difference.
        auto couleur = [](int colonne, const QString& code) {
            etat_application etat;
            lire_anglais(etat);
            remplir(etat, 10, colonne, code);
            const colonne_theme& c = *colonne_theme_de_nom(colonne_nommee_de(colonne).nom);
            const classes_theme r =
                calculer_classes(etat, etat.provinces, c, methode_classes::quantiles);
            return r.classes[size_t(r.classe_de[10])].couleur;
        };
        QCOMPARE(couleur(col::culture, QStringLiteral("french")),
                 couleur(col::culture, QStringLiteral("french")));
        // `dc` and `dt` take their codes from the same table, so "3" is the same line in both and
        // must have the same colour.
        QCOMPARE(couleur(col::dc, QStringLiteral("3")), couleur(col::dt, QStringLiteral("3")));
        QVERIFY(couleur(col::dc, QStringLiteral("3")) != couleur(col::dc, QStringLiteral("4")));
        QSet<QRgb> vues;
        for (int ligne = 0; ligne < 150; ++ligne) {
            const QRgb c = couleur_de_ligne(ligne);
            // These three colours have a meaning of their own on the map. A code that took one of
            // them would look like an unknown code, a "none" or a place without a row.
            QVERIFY(c != couleur_inconnue && c != couleur_aucune && c != couleur_sans_province);
            vues.insert(c);
            if (ligne > 0) {
                const QRgb a = couleur_de_ligne(ligne - 1);
                // Sum of the differences of the three channels, from 0 to 765. For example (200,
                // 100, 50) and (180, 130, 65) give 20 + 30 + 15 = 65, just enough to pass the
                // limit of 60.
                const int ecart = std::abs(qRed(a) - qRed(c)) + std::abs(qGreen(a) - qGreen(c)) +
                                  std::abs(qBlue(a) - qBlue(c));
                QVERIFY2(ecart > 60, QByteArray::number(ligne));
            }
        }
        QCOMPARE(vues.size(), 150); // the largest table, the areas, has 150 lines
    }

    void cases_et_tordesillas() {
        etat_application etat;
        lire_anglais(etat);
        remplir(etat, 1, col::cote, QStringLiteral("coastal"));
        remplir(etat, 2, col::cote, QStringLiteral("inland"));
        remplir(etat, 3, col::cote, QStringLiteral("COASTAL"));
        classes_theme c = calculer_classes(etat, etat.provinces, *colonne_theme_de_nom(u"cote"),
                                           methode_classes::quantiles);
        // A tick box column makes two classes here whatever the spelling: "coastal" and "COASTAL"
        // are the ticked one, "inland" the other.
        QCOMPARE(c.classes.size(), size_t(2));
        QCOMPARE(c.classe_de[1], c.classe_de[3]);
        QCOMPARE(c.classes[size_t(c.classe_de[1])].genre, classe_theme::coche);
        QCOMPARE(c.classes[size_t(c.classe_de[2])].genre, classe_theme::non_coche);

        // The same three provinces now get the treaty flags: Spain alone, Portugal alone, then
        // both. Their `cote` cells stay in place and must not matter to the next calculation.
        etat.document.remplir(1, col::tot_espagne, QStringLiteral("1"));
        etat.document.remplir(2, col::tot_portugal, QStringLiteral("1"));
        etat.document.remplir(3, col::tot_espagne, QStringLiteral("1"));
        etat.document.remplir(3, col::tot_portugal, QStringLiteral("1")); // both: neither side
        c = calculer_classes(etat, etat.provinces, *colonne_theme_de_nom(u"tot"),
                             methode_classes::quantiles);
        // Finds the expected text through its code in the language table, so the test does not
        // depend on the wording of that table.
        auto texte_tot = [&](const char16_t* code) {
            return etat.tots.entrees[size_t(lignes_codes(etat.tots).ligne(QStringView(code)))]
                .texte;
        };
        QCOMPARE(c.classes[size_t(c.classe_de[1])].texte, texte_tot(u"ESPAGNE"));
        QCOMPARE(c.classes[size_t(c.classe_de[2])].texte, texte_tot(u"PORTUGAL"));
        // Both flags together give the class of code "0", not the class of whichever flag is read
        // first.
        QCOMPARE(c.classes[size_t(c.classe_de[3])].texte, texte_tot(u"0"));
    }

    void classes_de_nombres_data() {
        QTest::addColumn<bool>("intervalles");
        QTest::addColumn<QStringList>("cellules");
        // The class of each cell in the order given, then "min-max:count" of every class.
        QTest::addColumn<QList<int>>("classes");
        QTest::addColumn<QStringList>("bornes");
        // Ten values in five classes would be two to a class, but the three 2s may not be split.
        // They make one class of three, 1 is left alone, and the rest go by pairs: 3-4, 5-6, 7-8.
        QTest::newRow("quantiles, ties kept together")
            << false << QStringList{"1", "2", "2", "2", "3", "4", "5", "6", "7", "8"}
            << QList<int>{0, 1, 1, 1, 2, 2, 3, 3, 4, 4}
            << QStringList{"1-1:1", "2-2:3", "3-4:2", "5-6:2", "7-8:2"};
        // Only two distinct values, so only two classes. They are numbered by value and not by
        // order of cells: the 1 comes last in the list and still has class 0.
        QTest::newRow("quantiles, one value almost everywhere")
            << false << QStringList{"5", "5", "5", "5", "5", "5", "1"}
            << QList<int>{1, 1, 1, 1, 1, 1, 0} << QStringList{"1-1:1", "5-5:6"};
        // The numbers are 1.5, 2, 3 and 3, the spaces around " 2 " being ignored. They fill
        // classes 0 to 2; the class for empty cells comes after them, then the one for text that
        // is not a number.
        QTest::newRow("quantiles, empty and not a number apart")
            << false << QStringList{"3", "", "x12", "1.5", " 2 ", "3"}
            << QList<int>{2, 3, 4, 0, 1, 2}
            << QStringList{"1.5-1.5:1", "2-2:1", "3-3:2", "vide:1", "pas_nombre:1"};
        // Four ranges over 0 to 10, each (10 - 0) / 4 = 2.5 wide. The two middle ones hold nothing
        // but keep their place, so 9 and 10 are in class 3. The largest value belongs to the last
        // range and does not open a fifth.
        QTest::newRow("equal intervals, empty ranges shown")
            << true << QStringList{"0", "1", "9", "10"} << QList<int>{0, 0, 3, 3}
            << QStringList{"0-2.5:2", "2.5-5:0", "5-7.5:0", "7.5-10:2"};
        // With equal values the whole span is 0, so there is one range, 4-4, instead of several of
        // no width.
        QTest::newRow("equal intervals, all alike")
            << true << QStringList{"4", "4", ""} << QList<int>{0, 0, 1}
            << QStringList{"4-4:2", "vide:1"};
        // Without any number there are no ranges, and the special classes start at index 0.
        QTest::newRow("no number at all") << false << QStringList{"", "abc"} << QList<int>{0, 1}
                                          << QStringList{"vide:1", "pas_nombre:1"};
    }
    void classes_de_nombres() {
        QFETCH(bool, intervalles);
        QFETCH(QStringList, cellules);
        QFETCH(QList<int>, classes);
        QFETCH(QStringList, bornes);
        etat_application etat;
        lire_anglais(etat);
        // Cell `i` goes to province 100 + i, and the loop after the calculation reads the classes
        // back with the same offset.
        for (int i = 0; i < cellules.size(); ++i)
            remplir(etat, 100 + i, col::income, cellules[i]);
        const classes_theme c = calculer_classes(
            etat, etat.provinces, *colonne_theme_de_nom(u"income"),
            intervalles ? methode_classes::intervalles : methode_classes::quantiles);
        QList<int> obtenues;
        for (int i = 0; i < cellules.size(); ++i)
            obtenues << c.classe_de[size_t(100 + i)];
        QCOMPARE(obtenues, classes);
        QStringList decrites;
        // Counts the ranges so that the check of the ramp at the end stops before the classes of
        // empty and unreadable cells, which come last and have fixed colours.
        int nb_intervalles = 0;
        for (const classe_theme& cl : c.classes) {
            if (cl.genre == classe_theme::intervalle) ++nb_intervalles;
            switch (cl.genre) {
            case classe_theme::intervalle:
                decrites << QStringLiteral("%1-%2:%3")
                                .arg(texte_nombre(cl.min), texte_nombre(cl.max))
                                .arg(cl.nombre);
                break;
            case classe_theme::vide:
                decrites << QStringLiteral("vide:%1").arg(cl.nombre);
                QCOMPARE(cl.couleur, couleur_vide);
                break;
            case classe_theme::pas_nombre:
                decrites << QStringLiteral("pas_nombre:%1").arg(cl.nombre);
                // Text that is not a number is shown in the colour of unknown codes, while an
                // empty cell has a colour of its own.
                QCOMPARE(cl.couleur, couleur_inconnue);
                break;
            default:
                // The other kinds belong to code and tick box columns, so meeting one here means
                // the column was read with the wrong sort.
                QFAIL("a number column makes no code class");
            }
        }
        QCOMPARE(decrites, bornes);
        // The ramp runs from pale to dark.
        for (int k = 1; k < nb_intervalles; ++k)
            QVERIFY(qGray(c.classes[size_t(k)].couleur) < qGray(c.classes[size_t(k - 1)].couleur));
    }

    // `n` is the number of values and `distinctes` the number of different ones. The expected
    // count grows slowly with `n`, 5 for 12 and 6 for 20, and is 7 for 100 as for 2018. It may not
    // exceed the different values: 2018 values of only two kinds give 2.
    void nombre_de_classes_data() {
        QTest::addColumn<int>("n");
        QTest::addColumn<int>("distinctes");
        QTest::addColumn<int>("attendu");
        QTest::newRow("none") << 0 << 0 << 0;
        QTest::newRow("few values") << 3 << 3 << 3;
        QTest::newRow("small file") << 12 << 12 << 5;
        QTest::newRow("one more doubling") << 20 << 20 << 6;
        QTest::newRow("hundred") << 100 << 100 << 7;
        QTest::newRow("world") << 2018 << 500 << 7;
        QTest::newRow("two values") << 2018 << 2 << 2;
    }
    void nombre_de_classes() {
        QFETCH(int, n);
        QFETCH(int, distinctes);
        QFETCH(int, attendu);
        QCOMPARE(nombre_classes(n, distinctes), attendu);
    }

    // Two ids meet: the pixel on the left of or above the meeting is the border's.
    void bords() {
        const QImage carte = carte_de({{1, 1, 2, 2}, {1, 1, 2, 2}, {3, 3, 3, 2}});
        // Points are (x, y). (1, 1) has a 2 on its right and a 3 below, and is listed once. (3, 1)
        // is not listed because the pixel below it is also a 2, and (3, 2) has no neighbour on
        // either side that counts.
        const QList<QPoint> attendus{{1, 0}, {1, 1}, {0, 1}, {2, 1}, {2, 2}};
        for (int y = 0; y < carte.height(); ++y)
            for (int x = 0; x < carte.width(); ++x)
                QCOMPARE(pixel_de_bord(carte, x, y), attendus.contains(QPoint(x, y)));
    }

    void peinture_data() {
        QTest::addColumn<int>("zoom"); // index of the zoom steps
        QTest::newRow("100 %") << zoom_100;
        QTest::newRow("above") << zoom_100 + 2;
        QTest::newRow("below") << zoom_100 - 2;
    }
    // Each screen pixel: the colour of the id of the map pixel it shows, in its border shade on
    // the last screen pixel before another id, to the right or below.
    void peinture() {
        QFETCH(int, zoom);
        QList<QList<int>> ids;
        for (int y = 0; y < 24; ++y) {
            QList<int> ligne;
            // Three areas meeting near (11, 9): a vertical border over the full height, a
            // horizontal one on the right part only, and the corner where they join.
            for (int x = 0; x < 32; ++x)
                ligne << (x < 11 ? 1 : y < 9 ? 2 : 3);
            ids << ligne;
        }
        const QImage carte = carte_de(ids);
        palette_theme p;
        // Every key gets an entry, with blue 200 inside and green 50 on a border. A shade can then
        // never be taken for a plain colour, and the red channel tells which id was painted.
        for (int cle = 0; cle < 4096; ++cle) {
            p.couleur[size_t(cle)] = qRgb(cle & 0xff, 0, 200);
            p.bord[size_t(cle)] = qRgb(cle & 0xff, 50, 0);
        }
        const facteur_zoom z = zoom_numero(zoom);
        const QSize taille = taille_ecran(carte.size(), z);
        // Painted in two parts, as two exposed rectangles would be, with a margin off the map.
        QImage ecran(taille + QSize(3, 3), QImage::Format_RGB32);
        // No palette entry is black, so any pixel painted outside the map shows up in the margin.
        ecran.fill(Qt::black);
        const int moitie = taille.height() / 2;
        QImage haut = ecran.copy(0, 0, ecran.width(), moitie);
        QImage bas = ecran.copy(0, moitie, ecran.width(), ecran.height() - moitie);
        peindre_theme(haut, QPoint(0, 0), carte, p, z);
        // The point is the place on the screen of the image's top left corner, here the first row
        // of the lower half. The last row of the upper half has its lower neighbours in this other
        // image, so borders must be worked out from the map and not from pixels already painted.
        peindre_theme(bas, QPoint(0, moitie), carte, p, z);
        for (int y = 0; y < ecran.height(); ++y)
            for (int x = 0; x < ecran.width(); ++x) {
                const QRgb obtenu = y < moitie ? haut.pixel(x, y) : bas.pixel(x, y - moitie);
                // The three extra columns and rows lie beyond the scaled map and must keep the
                // black they were filled with.
                if (x >= taille.width() || y >= taille.height()) {
                    QCOMPARE(obtenu, qRgb(0, 0, 0));
                    continue;
                }
                const int mx = int(carte_depuis_ecran(x, z)), my = int(carte_depuis_ecran(y, z));
                const int cle = cle_pixel(carte.pixel(mx, my));
                // Says whether a neighbouring screen pixel shows another id. Past the edge of the
                // map there is no other id, so the outer rim gets no border.
                auto autre = [&](int sx, int sy) {
                    if (sx >= taille.width() || sy >= taille.height()) return false;
                    const int nx = int(carte_depuis_ecran(sx, z)),
                              ny = int(carte_depuis_ecran(sy, z));
                    return cle_pixel(carte.pixel(nx, ny)) != cle;
                };
                // The neighbours are those on the screen, not on the map. Zoomed in, only the last
                // screen pixel of a map pixel can be border; zoomed out, the map pixels that are
                // skipped play no part.
                const bool bord = autre(x + 1, y) || autre(x, y + 1);
                QCOMPARE(obtenu, bord ? p.bord[size_t(cle)] : p.couleur[size_t(cle)]);
            }
    }

    // The reduced copies keep exact ids, and drawing from them gives the id of a map pixel
    // inside the block shown.
    void copies_reduites() {
        QList<QList<int>> ids;
        for (int y = 0; y < 64; ++y) {
            QList<int> ligne;
            // Blocks of 7 by 5 pixels, each with its own id from 1 to 130: at (14, 6) it is 1 + 2
            // + 10 = 13. Neither size divides evenly by 4, so the reduced blocks straddle borders.
            for (int x = 0; x < 64; ++x)
                ligne << 1 + (x / 7) + 10 * (y / 5);
            ids << ligne;
        }
        const QImage carte = carte_de(ids);
        const std::vector<QImage> r = reduire_carte_id(carte);
        // The first copy is 4 times smaller than the map, 64 / 4 = 16, and the third 16 times
        // smaller, 64 / 16 = 4.
        QCOMPARE(r.size(), size_t(3));
        QCOMPARE(r[0].size(), QSize(16, 16));
        QCOMPARE(r[2].size(), QSize(4, 4));
        // Each pixel of the copy is one map pixel taken whole from its block of 4 by 4: (3, 1)
        // comes from (14, 6). An average of colours would give the id of some unrelated province
        // along the borders.
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x)
                QCOMPARE(r[0].pixel(x, y), carte.pixel(x * 4 + 2, y * 4 + 2));

        // At 1/4, from the copy by 4: one sample a screen pixel, borders between samples.
        palette_theme p;
        for (int cle = 0; cle < 4096; ++cle) {
            p.couleur[size_t(cle)] = qRgb(cle & 0xff, 0, 200);
            p.bord[size_t(cle)] = qRgb(cle & 0xff, 50, 0);
        }
        // The step is searched by its value, so the test still holds if zoom steps are added or
        // moved; the check after the loop makes sure that 1/4 is among them.
        int quart = -1;
        for (int i = 0; i < nb_zooms; ++i)
            if (zoom_numero(i) == facteur_zoom{1, 4}) quart = i;
        QVERIFY(quart >= 0);
        QImage ecran(16, 16, QImage::Format_RGB32);
        ecran.fill(Qt::black);
        // The last two arguments are the reduced copy and its factor. At 1/4 with a copy by 4, one
        // copy pixel is one screen pixel, and 16 by 16 covers the whole map.
        peindre_theme(ecran, QPoint(0, 0), carte, p, zoom_numero(quart), &r[0], 4);
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x) {
                const int cle = cle_pixel(r[0].pixel(x, y));
                // Neighbours are compared inside the copy, since an id that falls between two
                // samples is not drawn. The bounds are tested first, so the last column and row
                // are never read past.
                const bool bord = (x + 1 < 16 && cle_pixel(r[0].pixel(x + 1, y)) != cle) ||
                                  (y + 1 < 16 && cle_pixel(r[0].pixel(x, y + 1)) != cle);
                QCOMPARE(ecran.pixel(x, y), bord ? p.bord[size_t(cle)] : p.couleur[size_t(cle)]);
            }
    }

    // The classes follow every edit, undo and redo of the column, and nothing else.
    void suit_le_document() {
        etat_application etat;
        lire_anglais(etat);
        for (int id = 1; id <= 4; ++id)
            remplir(etat, id, col::culture,
                    id <= 3 ? QStringLiteral("french") : QStringLiteral("english"));
        theme_carte theme(etat.document, etat);
        // The spy is set before the first choice, so that choice counts as signal 1 and the counts
        // below follow from it.
        QSignalSpy changes(&theme, &theme_carte::change);
        theme.choisir(u"culture");
        QCOMPARE(changes.size(), 1);
        const int francais = theme.classes().classe_de[1];
        QCOMPARE(theme.classes().classes[size_t(francais)].nombre, 3);
        QCOMPARE(theme.provinces_de(francais), (QList<int>{1, 2, 3}));

        const ecriture_cellule e[] = {{2, col::culture, QStringLiteral("english")}};
        QVERIFY(etat.document.agir(QStringLiteral("culture"), e));
        QCOMPARE(changes.size(), 2);
        // Provinces are compared with each other and not with the index kept earlier, because a
        // new calculation may number the classes differently.
        QCOMPARE(theme.classes().classe_de[2], theme.classes().classe_de[4]);
        QCOMPARE(theme.classes().classes[size_t(theme.classes().classe_de[1])].nombre, 2);
        // A palette key depends on the id alone, so these two stay valid through all the edits
        // that follow.
        const auto cle2 = size_t(cle_pixel(rgb_pour_id(2)));
        const auto cle4 = size_t(cle_pixel(rgb_pour_id(4)));
        QCOMPARE(theme.palette().couleur[cle2], theme.palette().couleur[cle4]);
        etat.document.pile().undo();
        QCOMPARE(changes.size(), 3);
        QCOMPARE(theme.classes().classes[size_t(theme.classes().classe_de[2])].nombre, 3);
        QVERIFY(theme.palette().couleur[cle2] != theme.palette().couleur[cle4]);
        etat.document.pile().redo();
        QCOMPARE(theme.classes().classe_de[2], theme.classes().classe_de[4]);

        // Another column: no change.
        const ecriture_cellule autre[] = {{2, col::income, QStringLiteral("5")}};
        QVERIFY(etat.document.agir(QStringLiteral("income"), autre));
        // Four signals: the choice, the edit, the undo and the redo. The edit of `income` adds
        // none, as the theme shows `culture` and province 2 already has a row.
        QCOMPARE(changes.size(), 4);

        // A province that gets its first cell gets its class.
        const ecriture_cellule nouvelle[] = {{9, col::income, QStringLiteral("5")}};
        // This edit is also in `income`, yet it must signal: province 9 had no row, and having one
        // now moves it from no class to a class of the `culture` theme.
        QVERIFY(etat.document.agir(QStringLiteral("income"), nouvelle));
        QCOMPARE(changes.size(), 5);
        QVERIFY(theme.classes().classe_de[9] >= 0);

        // A file read over the table: the classes of what it holds.
        table_provinces lu;
        for (int id = 1; id <= 3; ++id) {
            lu.ecrire(id, col::nom_province, QStringLiteral("L%1").arg(id));
            lu.ecrire(id, col::culture, QStringLiteral("german"));
        }
        // Only an increase is asked for after reading a file, so the number of signals a reading
        // sends is left open.
        const int avant = changes.size();
        // The table is turned into the bytes of a file and read back by the document, so the theme
        // is tested on the path of a real file and not on cells set one by one.
        etat.document.lire_octets(octets_fichier_provinces(lu));
        QVERIFY(changes.size() > avant);
        QCOMPARE(theme.classes().classe_de[1], theme.classes().classe_de[3]);
        QCOMPARE(theme.classes().classes[size_t(theme.classes().classe_de[1])].nombre, 3);
        // `valeur` holds the code as written in the file, unlike `texte`, which is meant for
        // display.
        QCOMPARE(theme.classes().classes[size_t(theme.classes().classe_de[1])].valeur,
                 QStringLiteral("german"));

        theme.choisir(u"");
        QVERIFY(!theme.actif());
        // With no theme active, province 2 falls back to the grey of places without a row although
        // it still has one, so no colour of the last theme lingers in the palette.
        QCOMPARE(theme.palette().couleur[cle2], couleur_sans_province);
    }
};

// Starts the tests without a graphical application. That is enough because all painting here goes
// to images in memory, and it lets them run where there is no display.
QTEST_GUILESS_MAIN(test_theme_carte)
#include "test_theme_carte.moc"
