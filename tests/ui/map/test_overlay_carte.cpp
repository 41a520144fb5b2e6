// The overlay on the map window, checked on the pixels of the shown picture.

#include "core/gfx/registre_gfx.h"
#include "monde_overlay.h"
#include "outils_test.h"

#include "core/province/edition.h"
#include "ui/main/MDIForm1.h"
#include "ui/map/Form1.h"

#include <QAction>
#include <QFile>
#include <QLabel>
#include <QScreen>
#include <QTableWidget>
#include <QtTest>

using monde_overlay::bitmap_deux_tons;
using monde_overlay::monde;

namespace {

// Columns of the x coordinates. The tests hand position() just this column along with both
// coordinates.
constexpr int col_ville = col::ville_x, col_armees = col::armées_x, col_manuf = col::manuf_x;
constexpr int col_dessin1 = col::dessin1_x;

// Plain fills, different for map 1 and map 2, so that a single pixel tells background from sprite.
// qRgb sets alpha to 255, as QImage::pixel gives it for an RGB32 image, so whole values can be
// compared.
const QRgb fond1 = qRgb(128, 128, 128); // map 1
const QRgb fond2 = qRgb(90, 60, 30);    // map 2
const QRgb rouge = qRgb(255, 0, 0), bleu = qRgb(0, 0, 255), vert = qRgb(0, 200, 0);

// The program around the world: the main window, the maps opened from bitmaps of the test's
// own, a mode chosen as the user chooses it.
struct programme {
    // A reference: the world must be declared before the programme and outlive it, since the
    // window works on its etat.
    monde& m;
    MDIForm1 fenetre;
    // As a member it is in place before the constructor body runs, so the boxes raised by
    // options() there are already answered.
    outils_test::repondeur boites; // kinds without sets are reported by `options`

    // Writes the maps as files, puts their paths in etat and opens them as the program does. The
    // tests put their sets, drawings and first positions in the world before this runs, so that
    // options() and the opening find them.
    explicit programme(monde& m_, bool avec_carte2 = true) : m(m_), fenetre(m_.etat) {
        QImage carte1(m.carte_id.size(), QImage::Format_RGB32);
        carte1.fill(fond1);
        QImage carte2(m.carte_id.size(), QImage::Format_RGB32);
        carte2.fill(fond2);
        m.etat.cartes.carte1 = m.dossier.filePath(QStringLiteral("carte1.bmp"));
        // With an empty path the maps open without map 2. The file itself is written below in both
        // cases.
        m.etat.cartes.carte2 =
            avec_carte2 ? m.dossier.filePath(QStringLiteral("carte2.bmp")) : QString();
        m.etat.cartes.fichier_id = m.dossier.filePath(QStringLiteral("id.bmp"));
        carte1.save(m.etat.cartes.carte1, "BMP");
        carte2.save(m.dossier.filePath(QStringLiteral("carte2.bmp")), "BMP");
        // The colours of this bitmap carry the province ids, so it needs a format that keeps them
        // exactly, as BMP does.
        m.carte_id.save(m.etat.cartes.fichier_id, "BMP");
        m.etat.gfx.dessins_ok = 1;
        fenetre.show();
        fenetre.options();
        // Stopping here lets carte() dereference form1() without a check: no test goes on without
        // a map window.
        if (!fenetre.afficher_cartes()) qFatal("maps not opened");
    }
    Form1& carte() { return *fenetre.form1(); }
    // Goes through the menu's own action, so marks, mode and repaint follow the path of a user's
    // choice. A misspelt name ends the run instead of being passed over.
    void declencher(const QString& nom) {
        QAction* a = fenetre.action(nom);
        if (!a) qFatal("no item %s", qPrintable(nom));
        a->trigger();
    }
    void mode(const QString& item) { declencher(item); }
    // grab() paints the widget at the moment of the call, so the result holds the current overlay
    // even if no repaint was asked for. A test about repainting itself must therefore look
    // elsewhere, at the screen or at paint events. The conversion gives all views the same format.
    QImage vue(QWidget* image) {
        return image->grab().toImage().convertToFormat(QImage::Format_RGB32);
    }
    QImage vue1() { return vue(carte().Picture1()); }
};

// The sprite of the cities: four frames of 40 x 30, the first red, the others blue.
void ville_quatre_images(monde& m, int slot = 0, QRgb premiere = rouge) {
    // 160 pixels in 4 frames make frames 40 wide, and the colour changes at x = 40, so blue in a
    // view means that more than the first frame was drawn. The slot is part of the file name,
    // which keeps the bitmaps of two slots apart.
    m.ensemble(QStringLiteral("ville"), slot, QStringLiteral("Ville%1").arg(slot),
               QStringLiteral("ville%1.bmp").arg(slot),
               bitmap_deux_tons(160, 30, 40, premiere, bleu), 10, 20, 4);
}

// Both ends are included because QRect::right() and bottom() are the last pixels inside: QRect(90,
// 80, 40, 30) runs from x = 90 to 129 and from y = 80 to 109. An empty rectangle gives true.
bool rectangle_de(const QImage& vue, const QRect& r, QRgb couleur) {
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            if (vue.pixel(x, y) != couleur) return false;
    return true;
}

} // namespace

// Each test builds a world of its own, fills it, wraps it in a programme, chooses a mode and reads
// pixels from the grabbed picture. The expected places come from one sum: position less the set's
// origin gives the top left corner of the sprite, and the bitmap's width divided by the number of
// frames gives its width. Probes just outside a sprite catch a shift of one pixel or a second
// frame.
class test_overlay_carte : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { QCoreApplication::setApplicationName(QStringLiteral("Tavelmoor")); }

    void sprite_premiere_image() {
        monde m;
        ville_quatre_images(m);
        m.position(7, col_ville, 100, 100);
        programme p(m);
        p.mode(QStringLiteral("ville_menu"));
        const QImage v = p.vue1();
        // The first frame, its origin (10, 20) on the point: (90, 80) to (129, 109).
        QVERIFY(rectangle_de(v, QRect(90, 80, 40, 30), rouge));
        // One pixel beyond each side: right, left, above, below. The right one would be blue if
        // the second frame were drawn as well.
        QCOMPARE(v.pixel(130, 90), fond1);
        QCOMPARE(v.pixel(89, 90), fond1);
        QCOMPARE(v.pixel(100, 79), fond1);
        QCOMPARE(v.pixel(100, 110), fond1);
        // image_temp() has the size of the whole strip of four frames, not of the 40 x 30 frame
        // that is drawn.
        QCOMPARE(p.carte().image_temp().size(), QSize(160, 30));
    }

    // The left edge must be greater than 0, not merely 0. With the origin at 10, x = 10 gives 10 -
    // 10 = 0 and nothing is drawn, while x = 11 gives 1 and the sprite appears.
    void coin_strict_data() {
        QTest::addColumn<int>("x");
        QTest::addColumn<bool>("dessine");
        QTest::newRow("(10, 100)") << 10 << false;
        QTest::newRow("(11, 100)") << 11 << true;
    }
    void coin_strict() {
        QFETCH(int, x);
        QFETCH(bool, dessine);
        monde m;
        ville_quatre_images(m);
        m.position(7, col_ville, x, 100);
        programme p(m);
        p.mode(QStringLiteral("ville_menu"));
        const QImage v = p.vue1();
        // Five pixels inside the place the sprite has or would have: x = 5 for the first row, 6
        // for the second. Its rows run from 80 to 109, so y = 85 is inside too.
        QCOMPARE(v.pixel(x - 10 + 5, 85), dessine ? rouge : fond1);
        // Nothing drawn anywhere, not just at the probe: the view must equal the picture without
        // its overlay. Comparing two QImages takes their format into account, hence the
        // conversion.
        if (!dessine) QCOMPARE(v, p.carte().Picture1()->image().convertToFormat(v.format()));
    }

    // A drawing has no origin of its own and is centred on its point. The 64 x 32 bitmap holds two
    // frames of 32, so the first covers 100 - 16 = 84 to 115 both ways. Province 9, given no
    // terrain or variant here, takes plains0.bmp.
    void dessin_centre() {
        monde m;
        m.dessin(QStringLiteral("plains0.bmp"), bitmap_deux_tons(64, 32, 32, vert, bleu));
        m.position(9, col_dessin1, 100, 100);
        programme p(m);
        p.mode(QStringLiteral("dessin_menu"));
        const QImage v = p.vue1();
        QVERIFY(rectangle_de(v, QRect(84, 84, 32, 32), vert));
        QCOMPARE(v.pixel(116, 100), fond1);
        QCOMPARE(v.pixel(83, 100), fond1);
    }

    // The file name is made of the terrain's family and the variant: terrain 2 and variant 5 give
    // mountain5.bmp. The two green files are near misses, one with the right family and another
    // variant, one with the right variant and another family, so red proves that both parts were
    // used.
    void dessin_famille_et_variante() {
        monde m;
        m.peindre_province(QRect(50, 50, 100, 100), 20);
        m.etat.document.remplir(20, col::terrain, u"2");
        m.etat.document.remplir(20, col::dessin1_variante, u"5");
        m.dessin(QStringLiteral("mountain5.bmp"), bitmap_deux_tons(20, 20, 10, rouge, bleu));
        m.dessin(QStringLiteral("mountain4.bmp"), bitmap_deux_tons(20, 20, 10, vert, bleu));
        m.dessin(QStringLiteral("plains5.bmp"), bitmap_deux_tons(20, 20, 10, vert, bleu));
        m.position(20, col_dessin1, 100, 100);
        programme p(m);
        p.mode(QStringLiteral("dessin_menu"));
        // A 20 x 20 bitmap gives a frame 10 wide and 20 high; centred on (100, 100) it covers x =
        // 95 to 104 and y = 90 to 109.
        QVERIFY(rectangle_de(p.vue1(), QRect(95, 90, 10, 20), rouge));
    }

    // The overlay goes onto the picture of the checked Carte item, and only there.
    void carte_cochee_data() {
        QTest::addColumn<QString>("item"); // empty: no item checked
        QTest::addColumn<int>("image");    // 1, 2, 3 (Carte Id) or 0: none carries the sprite
        QTest::newRow("Carte 1") << "carte_1" << 1;
        QTest::newRow("Carte 2") << "carte_2" << 2;
        QTest::newRow("Carte Id") << "carte_id" << 3;
        QTest::newRow("none") << "" << 0;
    }
    void carte_cochee() {
        QFETCH(QString, item);
        QFETCH(int, image);
        monde m;
        ville_quatre_images(m);
        m.position(7, col_ville, 100, 100);
        programme p(m);
        p.mode(QStringLiteral("ville_menu"));
        if (item.isEmpty()) {
            // No map chosen: the overlay goes nowhere, and no Carte item shows a mark.
            p.fenetre.cocher_carte(0);
            for (const char* n : {"carte_1", "carte_2", "carte_id"})
                QVERIFY(!p.fenetre.action(QLatin1String(n))->isChecked());
            p.fenetre.repeindre_cartes();
        } else {
            p.declencher(item);
        }
        const QList<QWidget*> images = {p.carte().Picture1(), p.carte().Picture2(),
                                        p.carte().Picture_id()};
        for (int i = 0; i < 3; ++i) {
            const QImage v = p.vue(images[i]);
            // The column counts images from 1 and the loop from 0. For the row "none", image is 0
            // and matches no i + 1, so all three pictures must be without the sprite. The
            // backgrounds differ, so only red is tested.
            QCOMPARE(v.pixel(100, 90) == rouge, i + 1 == image);
        }
    }

    // The registry's choice changed without the menu (as the graphics dialog's cancel puts
    // the marks back): the menu's marks and the map on the screen follow at once.
    void choix_du_registre_suivi() {
        monde m;
        ville_quatre_images(m);
        m.position(7, col_ville, 100, 100);
        programme p(m);
        p.mode(QStringLiteral("ville_menu"));
        QVERIFY(QTest::qWaitForWindowExposed(&p.fenetre));
        // (100, 90) is inside the sprite. It is converted to window coordinates since the whole
        // window is captured, and multiplied by the pixel ratio below because the capture is in
        // device pixels.
        const QPoint point = p.carte().Picture1()->mapTo(&p.fenetre, QPoint(100, 90));
        auto a_l_ecran = [&] {
            QCoreApplication::processEvents();
            const QImage ecran = p.fenetre.screen()->grabWindow(p.fenetre.winId()).toImage();
            return ecran.convertToFormat(QImage::Format_RGB32)
                .pixel(point * ecran.devicePixelRatio());
        };
        QAction* item = p.fenetre.action(QStringLiteral("ville_graph(1)"));
        // Retries until the window's first paint has reached the screen. The later comparisons do
        // not retry: one round of events must be enough for the map to follow.
        QTRY_COMPARE(a_l_ecran(), rouge);
        const registre_gfx::releve avant = m.etat.gfx.relever();
        m.etat.gfx.choisir(genre_gfx::ville, 1);
        QVERIFY(!item->isChecked());
        QCOMPARE(a_l_ecran(), fond1);
        m.etat.gfx.remettre(avant);
        QVERIFY(item->isChecked());
        QCOMPARE(a_l_ecran(), rouge);
    }

    // The menu counts sets from 1 and the slots start at 0, so ville_graph(2) stands for slot 1,
    // the green one.
    void ville_2_cochee() {
        monde m;
        ville_quatre_images(m, 0, rouge);
        ville_quatre_images(m, 1, vert);
        m.position(7, col_ville, 100, 100);
        programme p(m);
        p.mode(QStringLiteral("ville_menu"));
        QCOMPARE(p.vue1().pixel(100, 90), rouge);
        p.declencher(QStringLiteral("ville_graph(2)"));
        QCOMPARE(p.vue1().pixel(100, 90), vert);
    }

    // What a province shows by its terrain: the city (red) and the army (green) side by side.
    void terrain_data() {
        QTest::addColumn<QString>("terrain");
        QTest::addColumn<bool>("ville");
        QTest::addColumn<bool>("armee");
        QTest::newRow("4") << "4" << true << true;
        QTest::newRow("5 army only") << "5" << false << true;
        QTest::newRow("6 nothing") << "6" << false << false;
        QTest::newRow("8 nothing") << "8" << false << false;
    }
    void terrain() {
        QFETCH(QString, terrain);
        QFETCH(bool, ville);
        QFETCH(bool, armee);
        monde m;
        ville_quatre_images(m);
        // One green frame of 20 x 20 with its origin at its corner: placed at (200, 100) it covers
        // x = 200 to 219 and y = 100 to 119, clear of the city and around the probe (205, 105).
        m.ensemble(QStringLiteral("armées"), 0, QStringLiteral("A"), QStringLiteral("a.bmp"),
                   bitmap_deux_tons(20, 20, 20, vert, vert), 0, 0, 1);
        m.etat.document.remplir(7, col::terrain, terrain);
        m.position(7, col_ville, 100, 100);
        m.position(7, col_armees, 200, 100);
        programme p(m);
        // The mode does not limit the overlay to its own kind: the cities are expected here in the
        // mode of the armies.
        p.mode(QStringLiteral("armées_menu"));
        const QImage v = p.vue1();
        QCOMPARE(v.pixel(100, 90) == rouge, ville);
        QCOMPARE(v.pixel(205, 105) == vert, armee);
    }

    // Clicking the checked Ville item hides the cities; the armies stay.
    void villes_cachees() {
        monde m;
        ville_quatre_images(m);
        m.ensemble(QStringLiteral("armées"), 0, QStringLiteral("A"), QStringLiteral("a.bmp"),
                   bitmap_deux_tons(20, 20, 20, vert, vert), 0, 0, 1);
        m.position(7, col_ville, 100, 100);
        m.position(7, col_armees, 200, 100);
        programme p(m);
        p.mode(QStringLiteral("ville_menu"));
        // ville_graph(1) is already the set in use, so triggering it hides the kind. On an item
        // that is not checked, as in ville_2_cochee, the same action changes the set.
        p.declencher(QStringLiteral("ville_graph(1)"));
        QVERIFY(m.etat.gfx.cache(genre_gfx::ville));
        const QImage v = p.vue1();
        QCOMPARE(v.pixel(100, 90), fond1);
        QCOMPARE(v.pixel(205, 105), vert);
    }

    void decalage_carte() {
        // The world's usual map is 400 x 300, too low for a sprite at y = 520.
        monde m(QSize(800, 600));
        // Cells hold coordinates with this offset included; the overlay subtracts it. So (1001,
        // 2520) is drawn at (1, 520), and (1000, 2500) falls at (0, 500), where x is not greater
        // than 0.
        m.etat.cartes.coord_x = 1000;
        m.etat.cartes.coord_y = 2000;
        m.ensemble(QStringLiteral("ville"), 0, QStringLiteral("V"), QStringLiteral("v.bmp"),
                   bitmap_deux_tons(10, 10, 10, rouge, rouge), 0, 0, 1);
        m.position(7, col_ville, 1000, 2500); // px = 0: left out
        m.position(8, col_ville, 1001, 2520); // drawn at (1, 520)
        m.position(9, col_ville, -1, -1);
        programme p(m);
        p.mode(QStringLiteral("ville_menu"));
        const QImage v = p.vue1();
        // (0, 505) and (5, 505) lie where province 7's sprite would be, x = 0 to 9 and y = 500 to
        // 509; (0, 525) is just left of province 8's.
        QCOMPARE(v.pixel(0, 505), fond1);
        QVERIFY(rectangle_de(v, QRect(1, 520, 10, 10), rouge));
        QCOMPARE(v.pixel(0, 525), fond1);
        QCOMPARE(v.pixel(5, 505), fond1);
    }

    // The city of province 11 overlaps that of province 10 and covers it.
    void id_superieur_dessus() {
        monde m;
        m.ensemble(QStringLiteral("ville"), 0, QStringLiteral("V"), QStringLiteral("v.bmp"),
                   bitmap_deux_tons(40, 20, 20, rouge, bleu), 0, 0, 1);
        // Province 11 is filled in before province 10, so that the result depends on the ids and
        // not on the order of filling. The set has one frame, so the blue half is drawn too: 10
        // covers x = 100 to 139, 11 covers 120 to 159, and the pixel at 130 would be blue if 10
        // were on top.
        m.position(11, col_ville, 120, 100);
        m.position(10, col_ville, 100, 100);
        programme p(m);
        p.mode(QStringLiteral("ville_menu"));
        const QImage v = p.vue1();
        QCOMPARE(v.pixel(110, 105), rouge); // province 10's left half
        QCOMPARE(v.pixel(130, 105), rouge); // province 11's left half over 10's right half
        QCOMPARE(v.pixel(150, 105), bleu);
    }

    // A left click moves the province's manuf to the clicked point and a right click takes it
    // away. With the origin (6, 6) the 12 x 12 sprite at (200, 150) covers x = 194 to 205 and y =
    // 144 to 155.
    void clic_manufacture() {
        monde m;
        m.ensemble(QStringLiteral("manuf"), 0, QStringLiteral("M"), QStringLiteral("m.bmp"),
                   bitmap_deux_tons(12, 12, 12, vert, vert), 6, 6, 1);
        m.position(1, col_manuf, 50, 50);
        programme p(m);
        p.mode(QStringLiteral("manuf_menu"));
        QCOMPARE(p.vue1().pixel(50, 50), vert);
        QWidget* image = p.carte().Picture1();
        QTest::mouseClick(image, Qt::LeftButton, {}, QPoint(200, 150));
        QImage v = p.vue1();
        QCOMPARE(v.pixel(50, 50), fond1);
        QVERIFY(rectangle_de(v, QRect(194, 144, 12, 12), vert));
        QTest::mouseClick(image, Qt::RightButton, {}, QPoint(200, 150));
        v = p.vue1();
        QCOMPARE(v.pixel(200, 150), fond1);
        // A position taken away is written as -1 in the cell, not left empty.
        QCOMPARE(m.etat.provinces.cellule(1, col_manuf).toString(), QStringLiteral("-1"));
    }

    // At a zoom the sprite covers the screen pixels of the map pixels it covers at 100 %:
    // (90, 80) to (129, 109), scaled, pixels as they are.
    void sprite_au_zoom_data() {
        QTest::addColumn<int>("clics");    // on zoom_plus (negative: zoom_moins)
        QTest::addColumn<QRect>("ecran");  // the sprite's first frame on the screen
        QTest::addColumn<QSize>("taille"); // the 400 x 300 map on the screen
        // Two clicks double the scale: 90, 80, 40 and 30 become 180, 160, 80 and 60. Two clicks
        // the other way halve it, and give 45, 40, 20 and 15.
        QTest::newRow("2") << 2 << QRect(180, 160, 80, 60) << QSize(800, 600);
        QTest::newRow("1/2") << -2 << QRect(45, 40, 20, 15) << QSize(200, 150);
    }
    void sprite_au_zoom() {
        QFETCH(int, clics);
        QFETCH(QRect, ecran);
        QFETCH(QSize, taille);
        monde m;
        ville_quatre_images(m);
        m.position(7, col_ville, 100, 100);
        programme p(m);
        p.mode(QStringLiteral("ville_menu"));
        for (int i = 0; i < std::abs(clics); ++i)
            p.declencher(clics > 0 ? QStringLiteral("zoom_plus") : QStringLiteral("zoom_moins"));
        p.carte().attendre_reductions();
        const QImage v = p.vue1();
        QCOMPARE(v.size(), taille);
        QVERIFY(rectangle_de(v, ecran, rouge));
        // One pixel outside the middle of each side. At zoom 2 the sprite ends at x = 259, so 260
        // must be background; a blue pixel there would be the next frame showing after scaling.
        for (const QPoint& dehors : {QPoint(ecran.left() - 1, ecran.center().y()),
                                     QPoint(ecran.right() + 1, ecran.center().y()),
                                     QPoint(ecran.center().x(), ecran.top() - 1),
                                     QPoint(ecran.center().x(), ecran.bottom() + 1)})
            QCOMPARE(v.pixel(dehors), fond1);
    }

    // A position typed in the panel moves the sprite at the next repaint, and so does a
    // province file read anew.
    void position_changee_hors_carte() {
        monde m;
        ville_quatre_images(m);
        m.position(7, col_ville, 100, 100);
        programme p(m);
        p.mode(QStringLiteral("ville_menu"));
        // changement() is given no province, so province 7 has to be the chosen one before the
        // cell is changed.
        m.etat.document.fixer_choix(7, 1);
        changement(m.etat.document, m.etat, col::ville_x, QStringLiteral("300"));
        p.fenetre.repeindre_cartes();
        const QImage v = p.vue1();
        QCOMPARE(v.pixel(100, 90), fond1);
        // Only x was changed: 300 - 10 = 290 for the left edge, while the top stays at 100 - 20 =
        // 80.
        QVERIFY(rectangle_de(v, QRect(290, 80, 40, 30), rouge));
    }

    // A bitmap that cannot be read leaves its elements out and is told once, in the status bar
    // and in the check, never by a box that would take the keys typed meanwhile; the other
    // elements are drawn.
    void bitmap_illisible() {
        monde m;
        ville_quatre_images(m);
        // The null image stands for a bitmap that cannot be read. Provinces 7 and 8 both use it,
        // so a count of one shows that the message is given per bitmap and not per element.
        m.ensemble(QStringLiteral("armées"), 0, QStringLiteral("A"), QStringLiteral("absent.bmp"),
                   QImage(), 0, 0, 1);
        m.position(7, col_ville, 100, 100);
        m.position(7, col_armees, 200, 100);
        m.position(8, col_armees, 250, 100);
        programme p(m);
        // Drops what options() reported while the programme was built, so that the list holds just
        // the boxes raised from here on.
        p.boites.textes.clear();
        p.mode(QStringLiteral("armées_menu"));
        QCOMPARE(p.vue1().pixel(100, 90), rouge);
        auto* message = p.fenetre.findChild<QLabel*>(QStringLiteral("Bar(message)"));
        // The message may come after the paint that met the bad bitmap, hence the wait instead of
        // a plain check.
        QTRY_VERIFY(message->text().contains(QStringLiteral("absent.bmp")));
        QCOMPARE(message->text().count(QStringLiteral("absent.bmp")), 1);
        p.fenetre.repeindre_cartes();
        p.vue1();
        // Leaves time for a late message or box, which would otherwise escape the comparison that
        // follows.
        QTest::qWait(100);
        QCOMPARE(p.boites.textes, QStringList());
        // The check lists it, once, beside the provinces' problems.
        message->clear();
        p.declencher(QStringLiteral("verifier"));
        auto* liste = p.fenetre.findChild<QTableWidget*>(QStringLiteral("verification_liste"));
        QVERIFY(liste);
        // Adds up the mentions over all rows, so both a repeated row and a name given twice in one
        // row would make the count exceed 1.
        int fois = 0;
        for (int r = 0; r < liste->rowCount(); ++r)
            fois += liste->item(r, 3)->text().count(QStringLiteral("absent.bmp"));
        QCOMPARE(fois, 1);
        p.fenetre.repeindre_cartes();
        p.vue1();
        QTest::qWait(100);
        // The label was cleared before the check, so an empty text proves that neither the check
        // nor the new repaint told it again.
        QCOMPARE(message->text(), QString()); // told once only
        QCOMPARE(p.boites.textes, QStringList());
    }

    // Position clicks undone and redone through the Edition menu: at each step back, the cells,
    // the waiting port and the drawn map are those before the undone click, and the map is
    // repainted at once; each redo gives back those after it.
    void saisie_annulee_data() {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QList<QPoint>>("clics");
        QTest::addColumn<QList<int>>("boutons");
        QTest::newRow("ville") << "ville_menu" << QList<QPoint>{{250, 150}}
                               << QList<int>{Qt::LeftButton};
        QTest::newRow("ville retirée")
            << "ville_menu" << QList<QPoint>{{100, 100}} << QList<int>{Qt::RightButton};
        QTest::newRow("dessin") << "dessin_menu" << QList<QPoint>{{250, 150}, {260, 160}}
                                << QList<int>{Qt::LeftButton, Qt::LeftButton};
        QTest::newRow("port en deux clics") << "port_menu" << QList<QPoint>{{250, 150}, {30, 30}}
                                            << QList<int>{Qt::LeftButton, Qt::LeftButton};
        QTest::newRow("port retiré") << "port_menu" << QList<QPoint>{{30, 30}, {100, 100}}
                                     << QList<int>{Qt::LeftButton, Qt::RightButton};
    }
    // Takes a snapshot before the first click and after each one, so n clicks give n + 1 states.
    // Undoing click k must bring back state k - 1, and redoing it state k. A port takes two
    // clicks, so the tool's waiting step is compared along with the cells and the view.
    void saisie_annulee() {
        QFETCH(QString, item);
        QFETCH(QList<QPoint>, clics);
        QFETCH(QList<int>, boutons);
        monde m;
        m.peindre_province(QRect(0, 0, 60, 60), 30); // a sea province in the corner
        ville_quatre_images(m);
        m.ensemble(QStringLiteral("port"), 0, QStringLiteral("Port0"), QStringLiteral("port0.bmp"),
                   bitmap_deux_tons(20, 20, 20, vert, vert), 0, 0, 1);
        // Two variants in two colours, so that a drawing restored with the wrong one would show in
        // the compared views.
        m.dessin(QStringLiteral("plains1.bmp"), bitmap_deux_tons(32, 32, 32, bleu, bleu));
        m.dessin(QStringLiteral("plains2.bmp"), bitmap_deux_tons(32, 32, 32, vert, vert));
        // Province 1 starts with a city, a complete port and a drawing, so that an undo has
        // earlier values to put back and not just empty cells.
        m.position(1, col_ville, 100, 100);
        m.position(1, col::port_x, 100, 100);
        m.etat.document.remplir(1, col::port_mer, u"12");
        m.position(1, col_dessin1, 150, 220);
        programme p(m);
        p.mode(item);
        image_carte* image = p.carte().Picture1();

        struct etat_vu {
            QStringList lignes;
            QImage vue;
            int etape_port, province_port;
        };
        // Reads the rows of all ids, not just of the clicked province, so a stray change elsewhere
        // is caught too.
        auto voir = [&] {
            QStringList l;
            for (int id = 0; id < nb_ids; ++id)
                l << m.etat.provinces.cellules_jointes(id, nb_colonnes).toString();
            return etat_vu{l, p.vue1(), m.etat.outil.port.etape, m.etat.outil.port.province};
        };
        // A QCOMPARE that fails marks the test as failed but leaves just this lambda; the undo and
        // redo loops then go on.
        auto comparer = [](const etat_vu& a, const etat_vu& b) {
            QCOMPARE(a.lignes, b.lignes);
            QCOMPARE(a.vue, b.vue);
            QCOMPARE(a.etape_port, b.etape_port);
            QCOMPARE(a.province_port, b.province_port);
        };
        std::vector<etat_vu> etats{voir()};
        for (int k = 0; k < clics.size(); ++k) {
            QTest::mouseClick(image, Qt::MouseButton(boutons[k]), {}, clics[k]);
            etats.push_back(voir());
            // A click that changed no cell would make the comparison of its undo meaningless.
            QVERIFY(etats.back().lignes != etats[etats.size() - 2].lignes);
        }
        // One click, one step: the port's first click too.
        QCOMPARE(m.etat.document.pile().count(), int(clics.size()));
        QVERIFY(etats.back().vue != etats.front().vue);

        // Counts paint events and returns false, so the picture still receives them and paints as
        // usual.
        struct compteur : QObject {
            int peintures = 0;
            bool eventFilter(QObject*, QEvent* e) override {
                peintures += e->type() == QEvent::Paint;
                return false;
            }
        } c;
        image->installEventFilter(&c);
        for (int k = int(clics.size()); k > 0; --k) {
            // voir() grabs the picture, which sends it a paint event too. The count is therefore
            // reset before each undo and read before voir(). No events are run in between, so the
            // repaint has to happen within the action itself.
            c.peintures = 0;
            p.declencher(QStringLiteral("annuler"));
            QVERIFY2(c.peintures > 0, "the map is repainted at once");
            comparer(voir(), etats[size_t(k - 1)]);
        }
        // Starts from state 0, where the undo loop ended, and climbs back to the last state.
        for (int k = 1; k <= int(clics.size()); ++k) {
            p.declencher(QStringLiteral("retablir"));
            comparer(voir(), etats[size_t(k)]);
        }
    }
};

// Supplies main() with a QApplication, which the widgets need. The moc output is included after it
// because the Q_OBJECT class is defined in a source file and not in a header.
QTEST_MAIN(test_overlay_carte)
#include "test_overlay_carte.moc"
