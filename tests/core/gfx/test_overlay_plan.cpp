// The overlay plan without any window: which bitmap, which part of it and where.

#include "core/gfx/registre_gfx.h"
#include "monde_overlay.h"
#include "outils_fichiers.h"

#include "common/fichiers.h"
#include "core/gfx/lire_spr.h"

#include <QFile>
#include <QtTest>

using monde_overlay::bitmap_deux_tons;
using monde_overlay::monde;

namespace {

// Each constant is the x column of a position. The tests hand it to monde::position together with
// both coordinates, so they don't name the y column themselves.
constexpr int col_ville = col::ville_x, col_armees = col::armées_x, col_port = col::port_x,
              col_manuf = col::manuf_x;
// Indexed by drawing number minus one so that loops can cover the four drawings. The cell two
// columns after each x holds that drawing's variant text, which tout_placer reaches as
// col_dessin[d] + 2.
constexpr int col_dessin[4] = {col::dessin1_x, col::dessin2_x, col::dessin3_x, col::dessin4_x};

// Flattens a plan into "province:kind" strings in plan order, such as "3:armées", so one QCOMPARE
// checks the owner, the kind and the drawing order together.
QStringList genres(const plan_overlay& plan) {
    QStringList g;
    for (const element_overlay& e : plan.elements)
        g << QStringLiteral("%1:%2").arg(e.province).arg(e.genre);
    return g;
}

// One set of every kind (all 20 x 20, origin 0, 0, one frame) and the eight terrain families'
// variant 0 (64 x 32), so that every element can be drawn.
void garnir(monde& m) {
    // With one frame of 20 pixels and origin 0, 0, the whole bitmap is the source and the sprite's
    // corner equals its stored position. Tests using this set can therefore reason on positions
    // alone.
    const QImage carre = bitmap_deux_tons(20, 20, 20, qRgb(200, 0, 0), qRgb(200, 0, 0));
    m.ensemble(QStringLiteral("ville"), 0, QStringLiteral("V"), QStringLiteral("v.bmp"), carre, 0,
               0, 1);
    m.ensemble(QStringLiteral("armées"), 0, QStringLiteral("A"), QStringLiteral("a.bmp"), carre, 0,
               0, 1);
    m.ensemble(QStringLiteral("port"), 0, QStringLiteral("P"), QStringLiteral("p.bmp"), carre, 0, 0,
               1);
    m.ensemble(QStringLiteral("manuf"), 0, QStringLiteral("M"), QStringLiteral("m.bmp"), carre, 0,
               0, 1);
    // The file name is the family name followed by the variant text, here "0" as in plains0.bmp.
    // It has to agree with the variant that tout_placer writes, or the drawings would look for
    // other files.
    for (const char* f : {"plains", "forest", "mountain", "desert", "marsh", "ice"})
        m.dessin(QStringLiteral("%1%2.bmp").arg(QLatin1String(f)).arg(0),
                 bitmap_deux_tons(64, 32, 32, qRgb(0, 150, 0), qRgb(0, 0, 150)));
}

// Province 1 (the whole map) with all eight elements at distinct points well inside the map.
void tout_placer(monde& m, int id) {
    // The sprites are 20 pixels wide and 20 apart, so they touch without overlapping. They sit at
    // y = 100, in the upper half of the map, which elements_par_terrain leaves to province 1.
    m.position(id, col_ville, 100, 100);
    m.position(id, col_armees, 120, 100);
    m.position(id, col_port, 140, 100);
    m.position(id, col_manuf, 160, 100);
    for (int d = 0; d < 4; ++d) {
        // A 64 x 32 drawing shows a 32-pixel-wide half centred on its point, so steps of 40 keep
        // the four apart: columns 84 to 115, then 124 to 155, and so on. At y = 200 their points
        // fall in the lower half, which elements_par_terrain repaints as province 2.
        m.position(id, col_dessin[d], 100 + 40 * d, 200);
        // The variant is looked up in the province under the point, not in the drawing's owner.
        // This row is therefore the one consulted when id is also the province painted there, as
        // with province 1 on the default map.
        m.etat.document.remplir(id, col_dessin[d] + 2, u"0");
    }
}

// The drawing order inside one province, from first to last. Expected lists are built from it or
// repeat it with a kind left out, so a change in the plan's order must be carried to the literal
// lists of drapeaux_caches_data too.
const QStringList ordre_province = {"dessin1", "dessin2", "dessin3", "dessin4",
                                    "port",    "manuf",   "ville",   "armées"};

} // namespace

// Each test builds its own small world and bitmap cache, asks plan_ajout_graph for a plan and
// inspects the elements, so no test depends on what another left behind. Qt Test runs a slot
// ending in _data first, then calls the slot of the same name once per row.
class test_overlay_plan : public QObject {
    Q_OBJECT
private slots:
    // Checks the frame arithmetic and the placement: 160 pixels over 4 frames gives a source 40
    // wide, and the point (100, 100) minus the origin (10, 20) gives the corner (90, 80).
    void sprite_premiere_image() {
        monde m;
        // Four frames of 40 pixels; only the first one is copied, its origin on the point.
        m.ensemble(QStringLiteral("ville"), 0, QStringLiteral("V"), QStringLiteral("v.bmp"),
                   bitmap_deux_tons(160, 30, 40, qRgb(255, 0, 0), qRgb(0, 0, 255)), 10, 20, 4);
        m.position(7, col_ville, 100, 100);
        cache_bitmaps cache;
        const plan_overlay plan = plan_ajout_graph(donnees_overlay_de(m.etat), m.choix(), cache);
        // The cast matters because QCOMPARE wants both sides to have the same type, and size() is
        // unsigned.
        QCOMPARE(plan.elements.size(), size_t(1));
        const element_overlay& e = plan.elements[0];
        QCOMPARE(e.genre, QStringLiteral("ville"));
        QCOMPARE(e.province, 7);
        QCOMPARE(e.source, QRect(0, 0, 40, 30));
        QCOMPARE(e.cible, QPoint(90, 80));
        // Column 39 is the last one of the first frame, just before the colour changes at column
        // 40.
        QCOMPARE(e.image.pixel(39, 0), qRgb(255, 0, 0));
        // derniere_bitmap keeps the size of the whole bitmap, all four frames, and not the size of
        // the part copied.
        QCOMPARE(plan.derniere_bitmap.size(), QSize(160, 30));
    }

    // The sprite's corner (point minus origin) must fall strictly inside the 400 x 300 map.
    void sprite_coin_strict_data() {
        QTest::addColumn<double>("x");
        QTest::addColumn<double>("y");
        QTest::addColumn<bool>("dessine");
        // With the origin at (10, 20), x = 10 puts the corner on column 0, which the strict test
        // rejects. x = 11 puts it on column 1, which passes.
        QTest::newRow("x - ox = 0") << 10.0 << 100.0 << false;
        QTest::newRow("x - ox = 1") << 11.0 << 100.0 << true;
        QTest::newRow("y - oy = 0") << 100.0 << 20.0 << false;
        QTest::newRow("y - oy = 1") << 100.0 << 21.0 << true;
        QTest::newRow("x - ox = W - 1") << 409.0 << 100.0 << false; // point itself off the map
        // The point is on the map's last column, 399, and the corner at 399 - 10 = 389. Much of
        // the 40-pixel frame runs past the edge, yet the sprite is kept, because the test looks at
        // the corner and the point and not at the full width.
        QTest::newRow("point inside, corner at W - 1") << 399.0 << 100.0 << true;
        // 10.5 - 10 = 0.5 is above 0, so the strict test works on the fractional value. Truncating
        // to whole pixels first would give 0 and drop the sprite.
        QTest::newRow("fraction above 0") << 10.5 << 100.0 << true;
    }
    void sprite_coin_strict() {
        QFETCH(double, x);
        QFETCH(double, y);
        QFETCH(bool, dessine);
        monde m;
        m.ensemble(QStringLiteral("ville"), 0, QStringLiteral("V"), QStringLiteral("v.bmp"),
                   bitmap_deux_tons(160, 30, 40, qRgb(255, 0, 0), qRgb(0, 0, 255)), 10, 20, 4);
        m.position(3, col_ville, x, y);
        cache_bitmaps cache;
        QCOMPARE(plan_ajout_graph(donnees_overlay_de(m.etat), m.choix(), cache).elements.size(),
                 size_t(dessine ? 1 : 0));
    }

    // A frame's width is the bitmap's width divided by the frame count, so a count of zero or
    // below gives nothing that can be copied.
    void sprite_sans_image_valable_data() {
        QTest::addColumn<int>("frames");
        QTest::newRow("0 frames") << 0;
        QTest::newRow("-2 frames") << -2;
    }
    void sprite_sans_image_valable() {
        QFETCH(int, frames);
        monde m;
        m.ensemble(QStringLiteral("ville"), 0, QStringLiteral("V"), QStringLiteral("v.bmp"),
                   bitmap_deux_tons(40, 30, 40, qRgb(255, 0, 0), qRgb(255, 0, 0)), 0, 0, frames);
        // The army is the control: its set differs from the city's by having one frame, and it
        // lies in the same province. Its presence in the plan shows that a set without a usable
        // frame drops its own element and not the rest of the province.
        m.ensemble(QStringLiteral("armées"), 0, QStringLiteral("A"), QStringLiteral("a.bmp"),
                   bitmap_deux_tons(40, 30, 40, qRgb(255, 0, 0), qRgb(255, 0, 0)), 0, 0, 1);
        m.position(3, col_ville, 100, 100);
        m.position(3, col_armees, 150, 100);
        cache_bitmaps cache;
        QCOMPARE(genres(plan_ajout_graph(donnees_overlay_de(m.etat), m.choix(), cache)),
                 QStringList{QStringLiteral("3:armées")});
    }

    void slot_du_premier_item_coche_data() {
        QTest::addColumn<int>("slot");
        QTest::addColumn<QString>("fichier");
        QTest::newRow("Ville 1") << 0 << "v0.bmp";
        QTest::newRow("Ville 2") << 1 << "v1.bmp";
        QTest::newRow("Ville 3") << 2 << "v2.bmp";
        QTest::newRow("none checked") << -1 << "";
    }
    // Each slot gets its own file and its own width, 10, 11 or 12 pixels, so both the path and the
    // source rectangle tell which set was used.
    void slot_du_premier_item_coche() {
        QFETCH(int, slot);
        QFETCH(QString, fichier);
        monde m;
        for (int s = 0; s < 3; ++s)
            m.ensemble(QStringLiteral("ville"), s, QStringLiteral("V%1").arg(s),
                       QStringLiteral("v%1.bmp").arg(s),
                       bitmap_deux_tons(10 + s, 10, 10 + s, qRgb(9, 9, 9), qRgb(9, 9, 9)), 0, 0, 1);
        m.position(4, col_ville, 50, 50);
        cache_bitmaps cache;
        // The first of the four slots picks the city's set, and -1 stands for no checked item. The
        // other three stay at 0 because this world places no other kind of element.
        const plan_overlay plan =
            plan_ajout_graph(donnees_overlay_de(m.etat), m.choix({slot, 0, 0, 0}), cache);
        // An empty file name in the row means that nothing may be drawn, so the checks on the
        // first element must be skipped: elements[0] would not exist.
        if (fichier.isEmpty()) {
            QVERIFY(plan.elements.empty());
            return;
        }
        QCOMPARE(plan.elements.size(), size_t(1));
        QVERIFY(plan.elements[0].chemin.endsWith(fichier));
        QCOMPARE(plan.elements[0].source.width(), 10 + slot);
    }

    // The source is the left half of the bitmap, 32 of 64 pixels. The corner is the point minus a
    // quarter of the full width and half of the height: 100 - 64/4 = 84 and 100 - 32/2 = 84, which
    // centres the visible half on the point.
    void dessin_centre() {
        monde m;
        m.dessin(QStringLiteral("plains0.bmp"),
                 bitmap_deux_tons(64, 32, 32, qRgb(0, 200, 0), qRgb(0, 0, 200)));
        m.position(9, col_dessin[0], 100, 100);
        // The variant goes in province 1's row although province 9 owns the drawing, because
        // province 1 is what the map holds under (100, 100).
        m.etat.document.remplir(1, col::dessin1_variante, u"0");
        cache_bitmaps cache;
        const plan_overlay plan = plan_ajout_graph(donnees_overlay_de(m.etat), m.choix(), cache);
        QCOMPARE(plan.elements.size(), size_t(1));
        QCOMPARE(plan.elements[0].source, QRect(0, 0, 32, 32));
        QCOMPARE(plan.elements[0].cible, QPoint(84, 84));
    }

    // The drawing's file comes from the province under its point: terrain family, then the
    // variant cell's text as it stands; the folder's names are matched without regard to case.
    void dessin_fichier_data() {
        QTest::addColumn<QString>("terrain");
        QTest::addColumn<QString>("variante");
        QTest::addColumn<QString>("fichier"); // as written in the folder; empty: none drawn
        QTest::newRow("0 plains") << "0"
                                  << "3"
                                  << "plains3.bmp";
        QTest::newRow("1 forest") << "1"
                                  << "0"
                                  << "forest0.bmp";
        QTest::newRow("2 mountain 5") << "2"
                                      << "5"
                                      << "mountain5.bmp";
        QTest::newRow("3 desert") << "3"
                                  << "7"
                                  << "desert7.bmp";
        QTest::newRow("4 marsh") << "4"
                                 << "1"
                                 << "marsh1.bmp";
        QTest::newRow("other case on disk") << "2"
                                            << "5"
                                            << "MOUNTAIN5.BMP";
        // An empty cell counts as terrain 0, so it gives the plains family and is not treated as
        // missing.
        QTest::newRow("empty terrain reads 0") << ""
                                               << "2"
                                               << "plains2.bmp";
        // The variant is joined to the family as text. Reading it as a number would turn "07" into
        // 7 and look for desert7.bmp.
        QTest::newRow("variant text unchanged") << "3"
                                                << "07"
                                                << "desert07.bmp";
        // Terrain 6 and the fraction 2.5 name no family, so no file name can be formed. This
        // differs from a file that is named but missing, which is reported as a failure.
        QTest::newRow("6 draws nothing") << "6"
                                         << "1"
                                         << "";
        QTest::newRow("fraction draws nothing") << "2.5"
                                                << "1"
                                                << "";
    }
    // Sets a trap for a lookup through the wrong province. The owner, 30, holds terrain 1 and
    // variant 6, which would give forest6.bmp, while the province under the point, 20, holds the
    // row's values.
    void dessin_fichier() {
        QFETCH(QString, terrain);
        QFETCH(QString, variante);
        QFETCH(QString, fichier);
        monde m;
        // Province 20 holds the point; province 30 owns the drawing and has other values.
        m.peindre_province(QRect(50, 50, 100, 100), 20);
        m.etat.document.remplir(20, col::terrain, terrain);
        m.etat.document.remplir(20, col::dessin1_variante, variante);
        m.etat.document.remplir(30, col::terrain, u"1");
        m.etat.document.remplir(30, col::dessin1_variante, u"6");
        m.position(30, col_dessin[0], 100, 100);
        if (!fichier.isEmpty())
            m.dessin(fichier, bitmap_deux_tons(64, 32, 32, qRgb(0, 200, 0), qRgb(0, 0, 200)));
        // The trap file really exists, so a lookup through the owner would succeed and be noticed:
        // its source would be 4 x 8 instead of 32 x 32, and in the rows that draw nothing the plan
        // would not be empty.
        m.dessin(QStringLiteral("forest6.bmp"),
                 bitmap_deux_tons(8, 8, 4, qRgb(1, 1, 1), qRgb(1, 1, 1)));
        cache_bitmaps cache;
        const plan_overlay plan = plan_ajout_graph(donnees_overlay_de(m.etat), m.choix(), cache);
        if (fichier.isEmpty()) {
            QVERIFY(plan.elements.empty());
            // No failure is recorded either: a terrain without a family stops the search before
            // any file is asked for.
            QVERIFY(cache.echecs_de_la_passe().isEmpty());
            return;
        }
        QCOMPARE(plan.elements.size(), size_t(1));
        // Both names are lowered because the case written in the folder may differ from the one
        // built from the family name, as in the MOUNTAIN5.BMP row.
        QCOMPARE(QFileInfo(plan.elements[0].chemin).fileName().toLower(), fichier.toLower());
        QCOMPARE(plan.elements[0].source, QRect(0, 0, 32, 32));
    }

    // A point can lie on a map colour whose province number has no row. plains0.bmp is there so
    // that falling back to terrain 0 would draw something, and the read count of 0 shows that the
    // drawing is given up before its bitmap is opened.
    void dessin_hors_table() {
        monde m;
        m.peindre_province(QRect(0, 0, 400, 300), 4095); // white: no row of the table
        m.position(5, col_dessin[1], 100, 100);
        m.dessin(QStringLiteral("plains0.bmp"),
                 bitmap_deux_tons(64, 32, 32, qRgb(0, 200, 0), qRgb(0, 0, 200)));
        cache_bitmaps cache;
        QVERIFY(plan_ajout_graph(donnees_overlay_de(m.etat), m.choix(), cache).elements.empty());
        QCOMPARE(cache.lectures(), 0);
    }

    // A quarter of the 64-pixel width is 16, so x = 16 puts the corner on column 0, which is
    // rejected, and x = 17 puts it on column 1, which is drawn.
    void dessin_coin_strict_data() {
        QTest::addColumn<double>("x");
        QTest::addColumn<bool>("dessine");
        QTest::newRow("x - w/4 = 0") << 16.0 << false;
        QTest::newRow("x - w/4 = 1") << 17.0 << true;
    }
    void dessin_coin_strict() {
        QFETCH(double, x);
        QFETCH(bool, dessine);
        monde m;
        m.dessin(QStringLiteral("plains0.bmp"),
                 bitmap_deux_tons(64, 32, 32, qRgb(0, 200, 0), qRgb(0, 0, 200)));
        // The third drawing is used here, so the corner rule is exercised on a drawing other than
        // the first. Vertically the corner is at 100 - 16 = 84, well inside, which leaves x to
        // decide.
        m.position(5, col_dessin[2], x, 100);
        cache_bitmaps cache;
        QCOMPARE(plan_ajout_graph(donnees_overlay_de(m.etat), m.choix(), cache).elements.size(),
                 size_t(dessine ? 1 : 0));
    }

    // Which elements a province shows, by its terrain.
    void elements_par_terrain_data() {
        // The terrain tested is that of the province owning the elements. It is separate from the
        // terrain under a drawing's point, which chooses the file.
        QTest::addColumn<QString>("terrain");
        QTest::addColumn<QStringList>("attendus");
        QTest::newRow("0") << "0" << ordre_province;
        QTest::newRow("4") << "4" << ordre_province;
        QTest::newRow("empty reads 0") << "" << ordre_province;
        QTest::newRow("5 army only") << "5" << QStringList{"armées"};
        // 4.5 is compared as it stands. Truncated to 4 it would show all eight elements, but here
        // it hides everything except the army, as 5 does.
        QTest::newRow("4.5 army only") << "4.5" << QStringList{"armées"};
        QTest::newRow("6 nothing") << "6" << QStringList{};
        QTest::newRow("8 nothing") << "8" << QStringList{};
        QTest::newRow("-1 nothing") << "-1" << QStringList{};
    }
    // Kinds are collected without their province because province 1 owns all the placed elements;
    // the order is still compared.
    void elements_par_terrain() {
        QFETCH(QString, terrain);
        QFETCH(QStringList, attendus);
        monde m;
        garnir(m);
        tout_placer(m, 1);
        m.etat.document.remplir(1, col::terrain, terrain);
        // The drawings read terrain 0 from another province, so their files always exist.
        m.peindre_province(QRect(0, 150, 400, 150), 2);
        cache_bitmaps cache;
        QStringList obtenus;
        for (const element_overlay& e :
             plan_ajout_graph(donnees_overlay_de(m.etat), m.choix(), cache).elements)
            obtenus << e.genre;
        QCOMPARE(obtenus, attendus);
    }

    // Each sprite kind has a flag of its own, while a single flag hides the four drawings
    // together. Every row lists ordre_province without what its flag hides, so the order of the
    // rest is checked as well.
    void drapeaux_caches_data() {
        QTest::addColumn<QString>("drapeau");
        QTest::addColumn<QStringList>("attendus");
        QTest::newRow("cache_ville")
            << "ville"
            << QStringList{"dessin1", "dessin2", "dessin3", "dessin4", "port", "manuf", "armées"};
        QTest::newRow("cache_armées")
            << "armées"
            << QStringList{"dessin1", "dessin2", "dessin3", "dessin4", "port", "manuf", "ville"};
        QTest::newRow("cache_port")
            << "port"
            << QStringList{"dessin1", "dessin2", "dessin3", "dessin4", "manuf", "ville", "armées"};
        QTest::newRow("cache_manuf")
            << "manuf"
            << QStringList{"dessin1", "dessin2", "dessin3", "dessin4", "port", "ville", "armées"};
        QTest::newRow("cache_dessin")
            << "dessin" << QStringList{"port", "manuf", "ville", "armées"};
    }
    void drapeaux_caches() {
        QFETCH(QString, drapeau);
        QFETCH(QStringList, attendus);
        monde m;
        garnir(m);
        tout_placer(m, 1);
        // The drawings are hidden by their own call, and the other names go through
        // genre_gfx_nomme. Its result is dereferenced at once, so a new row must use "dessin" or a
        // name that function knows.
        if (drapeau == u"dessin")
            m.etat.gfx.cacher_dessins(true);
        else
            m.etat.gfx.cacher(*genre_gfx_nomme(drapeau), true);
        cache_bitmaps cache;
        QStringList obtenus;
        for (const element_overlay& e :
             plan_ajout_graph(donnees_overlay_de(m.etat), m.choix(), cache).elements)
            obtenus << e.genre;
        QCOMPARE(obtenus, attendus);
    }

    // Positions are game map points: the map's corner is subtracted before the strict test.
    void decalage_carte_data() {
        QTest::addColumn<double>("x");
        QTest::addColumn<double>("y");
        // (-1, -1) can mark "not drawn" because a drawn corner has both coordinates above 0, so no
        // real target can equal it.
        QTest::addColumn<QPoint>("cible"); // (-1, -1): not drawn
        QTest::newRow("px = 0") << 1000.0 << 2500.0 << QPoint(-1, -1);
        QTest::newRow("px = 1") << 1001.0 << 2500.0 << QPoint(1, 500);
        QTest::newRow("py = H") << 1200.0 << 2600.0 << QPoint(-1, -1);
        QTest::newRow("-1, -1") << -1.0 << -1.0 << QPoint(-1, -1);
    }
    void decalage_carte() {
        QFETCH(double, x);
        QFETCH(double, y);
        QFETCH(QPoint, cible);
        monde m(QSize(800, 600));
        m.etat.cartes.coord_x = 1000;
        m.etat.cartes.coord_y = 2000;
        // The origin is 0, 0, so the target is the position less the map's corner, with no other
        // offset mixed in.
        m.ensemble(QStringLiteral("ville"), 0, QStringLiteral("V"), QStringLiteral("v.bmp"),
                   bitmap_deux_tons(20, 20, 20, qRgb(1, 2, 3), qRgb(1, 2, 3)), 0, 0, 1);
        m.position(12, col_ville, x, y);
        cache_bitmaps cache;
        const plan_overlay plan = plan_ajout_graph(donnees_overlay_de(m.etat), m.choix(), cache);
        if (cible == QPoint(-1, -1)) {
            QVERIFY(plan.elements.empty());
            return;
        }
        QCOMPARE(plan.elements.size(), size_t(1));
        QCOMPARE(plan.elements[0].cible, cible);
    }

    // The bitmaps are all available, so the empty plan comes from the positions alone: -1 fails
    // the test for being above 0. The loop includes id_max itself, the last province of the table.
    void positions_moins_un() {
        monde m;
        garnir(m);
        for (int id = 0; id <= id_max; ++id)
            for (int c : {27, 29, 31, 33, 36, 39, 42, 45})
                m.position(id, c, -1, -1);
        cache_bitmaps cache;
        QVERIFY(plan_ajout_graph(donnees_overlay_de(m.etat), m.choix(), cache).elements.empty());
        // Nothing lay over the map, so no bitmap was even looked at.
        QCOMPARE(cache.lectures(), 0);
    }

    // Provinces in increasing order, each with its own elements in drawing order: the city of
    // a province comes before the drawings of the next one.
    void ordre_de_dessin() {
        monde m;
        garnir(m);
        tout_placer(m, 11);
        m.position(10, col_ville, 105, 105);
        m.position(2000, col_armees, 110, 110);
        cache_bitmaps cache;
        QStringList attendus{QStringLiteral("10:ville")};
        for (const QString& g : ordre_province)
            attendus << QStringLiteral("11:") + g;
        attendus << QStringLiteral("2000:armées");
        QCOMPARE(genres(plan_ajout_graph(donnees_overlay_de(m.etat), m.choix(), cache)), attendus);
    }

    // A missing or unreadable bitmap leaves its elements out and is reported once per pass;
    // the other elements are still drawn.
    void bitmap_illisible() {
        monde m;
        garnir(m);
        QFile::remove(m.dossier.filePath(QStringLiteral("gfx/bmp/v.bmp")));
        QVERIFY(outils_test::ecrire_octets(m.dossier.filePath(QStringLiteral("gfx/bmp/p.bmp")),
                                           "BM not a bitmap"));
        m.position(1, col_ville, 50, 50);
        m.position(2, col_ville, 60, 60);
        m.position(2, col_port, 70, 70);
        m.position(3, col_armees, 80, 80);
        // The variant text "-1" is kept as it is and gives plains-1.bmp, which is not in the
        // folder.
        m.etat.document.remplir(4, col::dessin1_variante, u"-1");
        m.position(4, col_dessin[0], 100, 100);
        // Paints province 4 under the drawing's point, so that its own variant cell is the one
        // read. Without this the row of province 1 would be used.
        m.peindre_province(QRect(90, 90, 20, 20), 4);
        cache_bitmaps cache;
        const plan_overlay plan = plan_ajout_graph(donnees_overlay_de(m.etat), m.choix(), cache);
        QCOMPARE(genres(plan), QStringList{QStringLiteral("3:armées")});
        QStringList echecs;
        for (const cache_bitmaps::bitmap& b : cache.echecs_de_la_passe()) {
            echecs << QFileInfo(chemin_natif(b.chemin)).fileName();
            QVERIFY(!b.echec.ok());
        }
        // Failures come in the order first met. Province 1 fails on v.bmp, then province 2 on
        // p.bmp, since its port is drawn before its city. That city needs v.bmp again but adds no
        // second entry, and province 4 comes last.
        QCOMPARE(echecs, (QStringList{"v.bmp", "p.bmp", "plains-1.bmp"}));
    }

    // A repaint reads only what is new or changed, and always draws what the files hold now.
    void cache_suit_les_fichiers() {
        monde m;
        m.ensemble(QStringLiteral("ville"), 0, QStringLiteral("V"), QStringLiteral("v.bmp"),
                   bitmap_deux_tons(20, 10, 20, qRgb(1, 1, 1), qRgb(1, 1, 1)), 0, 0, 1);
        m.dessin(QStringLiteral("plains0.bmp"),
                 bitmap_deux_tons(64, 32, 32, qRgb(0, 200, 0), qRgb(0, 0, 200)));
        m.dessin(QStringLiteral("plains1.bmp"),
                 bitmap_deux_tons(16, 16, 8, qRgb(0, 200, 0), qRgb(0, 0, 200)));
        // Fifty cities at x = 6 to 55 and fifty drawings at x = 101 to 150 make 100 elements that
        // share two files, hence the two reads expected on the first pass.
        for (int id = 1; id <= 50; ++id) {
            m.position(id, col_ville, 5 + id, 50);
            m.position(id, col_dessin[0], 100 + id, 100);
        }
        // All the drawings lie on province 1, so this one cell sets the file for the fifty of
        // them.
        m.etat.document.remplir(1, col::dessin1_variante, u"0");
        cache_bitmaps cache;
        // A repaint starts with nouvelle_passe, then builds the plan with the same cache. The
        // cache is kept between calls, and lectures() goes on adding up over the passes.
        auto passe = [&] {
            cache.nouvelle_passe();
            return plan_ajout_graph(donnees_overlay_de(m.etat), m.choix(), cache);
        };
        QCOMPARE(passe().elements.size(), size_t(100));
        QCOMPARE(cache.lectures(), 2);
        passe();
        QCOMPARE(cache.lectures(), 2);

        // The sprite file changes on disk: its new size shows at the next repaint.
        const QString chemin_v = m.dossier.filePath(QStringLiteral("gfx/bmp/v.bmp"));
        bitmap_deux_tons(30, 12, 30, qRgb(1, 1, 1), qRgb(1, 1, 1)).save(chemin_v, "BMP");
        QFile f(chemin_v);
        QVERIFY(f.open(QIODevice::ReadWrite));
        // The rewrite may happen within the same clock tick as the first save, so the modification
        // time is pushed 5 seconds ahead to make the change visible. setFileTime needs the file to
        // be open, which is why it is opened first.
        QVERIFY(f.setFileTime(QDateTime::currentDateTime().addSecs(5),
                              QFileDevice::FileModificationTime));
        f.close();
        plan_overlay plan = passe();
        // One more read, not two: v.bmp is read again and the unchanged plains0.bmp is still
        // served from the cache.
        QCOMPARE(cache.lectures(), 3);
        // The last element is the city of province 50, because a province's city is drawn after
        // its drawing.
        QCOMPARE(plan.elements.back().genre, QStringLiteral("ville"));
        QCOMPARE(plan.elements.back().source, QRect(0, 0, 30, 12));

        // The variant changes in the table: the other file is drawn.
        m.etat.document.remplir(1, col::dessin1_variante, u"1");
        plan = passe();
        // plains1.bmp is new to the cache and costs one read, although fifty drawings now use it.
        // Its 16 x 16 bitmap gives a source of 8 x 16.
        QCOMPARE(cache.lectures(), 4);
        QCOMPARE(plan.elements.front().source, QRect(0, 0, 8, 16));
    }

    // With the cache switched off, the five cities sharing v.bmp cost five reads. With it on, the
    // same plan would need one.
    void cache_hors_service_relit_tout() {
        monde m;
        garnir(m);
        for (int id = 1; id <= 5; ++id)
            m.position(id, col_ville, 10 + 10 * id, 50);
        cache_bitmaps cache;
        cache.fixer_actif(false);
        QCOMPARE(plan_ajout_graph(donnees_overlay_de(m.etat), m.choix(), cache).elements.size(),
                 size_t(5));
        QCOMPARE(cache.lectures(), 5);
    }

    void seulement_ce_qui_touche_l_expose() {
        monde m;
        garnir(m);
        m.position(1, col_ville, 10, 10);   // covers (10,10)-(29,29)
        m.position(2, col_ville, 100, 100); // covers (100,100)-(119,119)
        m.position(3, col_ville, 200, 200);
        choix_overlay c = m.choix();
        // The rectangle covers columns and rows 25 to 104. The first sprite meets it on 25 to 29
        // and the second on 100 to 104; the third starts at 200 and is left out.
        c.expose = QRect(25, 25, 80, 80); // meets the first two
        cache_bitmaps cache;
        QCOMPARE(genres(plan_ajout_graph(donnees_overlay_de(m.etat), c, cache)),
                 (QStringList{"1:ville", "2:ville"}));
    }

    // The game's own definition files: read into a set, their bitmap found without regard to
    // case, their origin put on the stored position.
    void fichiers_spr_reels_data() {
        QTest::addColumn<QString>("fichier");
        QTest::addColumn<QString>("bitmap_sur_disque");
        QTest::addColumn<QPoint>("origine");
        // The expected origin is the one written in the definition file, and it moves the target:
        // (100, 100) minus (14, 16) gives (86, 84). The bitmap's name on disk differs in case from
        // the definition's in some rows.
        QTest::newRow("city 1 fort 0") << "T-CITY L-1 C-ASS A-FORT0.spr"
                                       << "t-city l-1 c-ass a-fort0.bmp" << QPoint(14, 16);
        QTest::newRow("city 3 fort 2") << "T-CITY L-3 C-ASS A-FORT2.spr"
                                       << "T-CITY L-3 C-ASS A-FORT2.BMP" << QPoint(18, 24);
        QTest::newRow("colony") << "T-COLONY L-1 C-ASS.spr"
                                << "T-COLONY L-1 C-ASS.bmp" << QPoint(10, 9);
    }
    void fichiers_spr_reels() {
        QFETCH(QString, fichier);
        QFETCH(QString, bitmap_sur_disque);
        QFETCH(QPoint, origine);
        monde m;
        // lire_spr stores the set it reads in m.etat.gfx, so it must run before the plan is built.
        // The path joins the macro to "/spr/" at compile time, so the macro must expand to a
        // string literal.
        const resultat_spr r =
            lire_spr(m.etat.gfx, m.etat.GFX, QStringLiteral("ville"),
                     QStringLiteral(TAVELMOOR_REEL "/spr/") + fichier, QStringLiteral("Jeu"));
        QVERIFY(r.ouverture.ok);
        // A single frame is what makes the whole 32 x 32 bitmap the source below. The qint16 cast
        // gives QCOMPARE the same type as nb.
        QCOMPARE(m.etat.gfx[genre_gfx::ville].nb, qint16(1));
        // The test writes the bitmap itself; its name and size count here, not its pixels.
        bitmap_deux_tons(32, 32, 32, qRgb(9, 9, 9), qRgb(9, 9, 9))
            .save(m.dossier.filePath(QStringLiteral("gfx/bmp/") + bitmap_sur_disque), "BMP");
        m.position(8, col_ville, 100, 100);
        cache_bitmaps cache;
        const plan_overlay plan = plan_ajout_graph(donnees_overlay_de(m.etat), m.choix(), cache);
        QCOMPARE(plan.elements.size(), size_t(1));
        QCOMPARE(plan.elements[0].cible, QPoint(100, 100) - origine);
        QCOMPARE(plan.elements[0].source, QRect(0, 0, 32, 32));
    }

    // Asks for one element by the name of its kind instead of a whole plan. "VILLE" is accepted in
    // capitals, and the image argument, which may be left out, receives the 20 x 20 bitmap.
    // "dessin5" gives an empty result since there are four drawings.
    void ajout_graphique_genre() {
        monde m;
        garnir(m);
        cache_bitmaps cache;
        QImage temp;
        QVERIFY(
            ajout_graphique(donnees_overlay_de(m.etat), m.choix(), cache, 50, 50, u"VILLE", &temp)
                .has_value());
        QCOMPARE(temp.size(), QSize(20, 20));
        QVERIFY(!ajout_graphique(donnees_overlay_de(m.etat), m.choix(), cache, 50, 50, u"dessin5")
                     .has_value());
        // Terrain 5 has a family of its own even though a province of terrain 5 shows just its
        // army: a drawing owned by another province can still have its point there.
        QCOMPARE(nom_dessin_terrain(5, u"2"), QStringLiteral("ice2.bmp"));
    }
};

QTEST_MAIN(test_overlay_plan)
#include "test_overlay_plan.moc"
