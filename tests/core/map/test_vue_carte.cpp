// The map at a zoom: the steps, which map pixel a screen pixel shows, and the drawing of the
// map, of the marks and of the overlay's copies at a zoom.

#include "core/map/couleur_id.h"
#include "core/map/lecture_carte.h"
#include "core/map/vue_carte.h"

#include <QtTest>

Q_DECLARE_METATYPE(facteur_zoom)

class test_vue_carte : public QObject {
    Q_OBJECT
private slots:
    void pas_de_zoom() {
        QCOMPARE(zoom_numero(0), (facteur_zoom{1, 16}));
        QCOMPARE(zoom_numero(zoom_100), (facteur_zoom{1, 1}));
        QCOMPARE(zoom_numero(nb_zooms - 1), (facteur_zoom{8, 1}));
        QCOMPARE(zoom_numero(-3), zoom_numero(0));
        QCOMPARE(zoom_numero(99), zoom_numero(nb_zooms - 1));
        for (int i = 1; i < nb_zooms; ++i) {
            const double rapport = zoom_numero(i).valeur() / zoom_numero(i - 1).valeur();
            QVERIFY2(rapport > 1.3 && rapport < 1.55, qPrintable(QString::number(i)));
        }
        QCOMPARE(texte_zoom(zoom_100), QStringLiteral("100 %"));
        QCOMPARE(texte_zoom(0), QStringLiteral("6.25 %"));
        QCOMPARE(texte_zoom(zoom_100 + 1), QStringLiteral("150 %"));
    }

    void pixel_montre_data() {
        QTest::addColumn<facteur_zoom>("z");
        QTest::addColumn<int>("ecran");
        QTest::addColumn<int>("carte");
        // clang-format off
        QTest::newRow("1: 0") << facteur_zoom{1, 1} << 0 << 0;
        QTest::newRow("1: 37") << facteur_zoom{1, 1} << 37 << 37;
        QTest::newRow("2: 5") << facteur_zoom{2, 1} << 5 << 2;
        QTest::newRow("2: 6") << facteur_zoom{2, 1} << 6 << 3;
        QTest::newRow("8: 15") << facteur_zoom{8, 1} << 15 << 1;
        QTest::newRow("8: 16") << facteur_zoom{8, 1} << 16 << 2;
        QTest::newRow("3/2: 1") << facteur_zoom{3, 2} << 1 << 1;  // centre 1.5 -> 1.0
        QTest::newRow("3/2: 2") << facteur_zoom{3, 2} << 2 << 1;  // centre 2.5 -> 1.67
        QTest::newRow("3/2: 3") << facteur_zoom{3, 2} << 3 << 2;
        QTest::newRow("1/4: 0") << facteur_zoom{1, 4} << 0 << 2;
        QTest::newRow("1/4: 10") << facteur_zoom{1, 4} << 10 << 42;
        QTest::newRow("2: -1") << facteur_zoom{2, 1} << -1 << -1;
        // clang-format on
    }
    void pixel_montre() {
        QFETCH(facteur_zoom, z);
        QFETCH(int, ecran);
        QFETCH(int, carte);
        QCOMPARE(carte_depuis_ecran(qint64(ecran), z), qint64(carte));
    }

    // Every screen pixel from the left edge of map pixel m to the left edge of m + 1 shows m,
    // at every zoom: the edges and the pixel rule agree.
    void bords_et_pixels() {
        for (int i = 0; i < nb_zooms; ++i) {
            const facteur_zoom z = zoom_numero(i);
            for (qint64 m = -40; m < 400; ++m) {
                const qint64 debut = ecran_depuis_carte(m, z), fin = ecran_depuis_carte(m + 1, z);
                QVERIFY(fin >= debut);
                if (z.num >= z.den) QVERIFY(fin > debut); // above 1 no pixel is lost
                for (qint64 s = debut; s < fin; ++s)
                    QCOMPARE(carte_depuis_ecran(s, z), m);
                if (fin > debut) QVERIFY(carte_depuis_ecran(debut - 1, z) < m);
            }
        }
        QCOMPARE(taille_ecran(QSize(18944, 7296), facteur_zoom{1, 16}), QSize(1184, 456));
        QCOMPARE(taille_ecran(QSize(200, 120), facteur_zoom{3, 2}), QSize(300, 180));
        QCOMPARE(rect_ecran(QRect(10, 20, 5, 6), facteur_zoom{2, 1}), QRect(20, 40, 10, 12));
        QCOMPARE(rect_carte(QRect(20, 40, 10, 12), facteur_zoom{2, 1}), QRect(10, 20, 5, 6));
    }

    void zoom_qui_tient() {
        QCOMPARE(zoom_ajuste(QSize(200, 120), QSize(800, 600)), zoom_100 + 4); // x4: 800 x 480
        QCOMPARE(zoom_ajuste(QSize(18944, 7296), QSize(1500, 900)), 0);        // 1/16
        QCOMPARE(zoom_ajuste(QSize(18944, 7296), QSize(1600, 900)), 1);        // 1/12
        QCOMPARE(zoom_ajuste(QSize(100000, 100), QSize(10, 10)), 0);
    }

    // Each map pixel takes whole screen pixels, the copy's corner on its map pixel, clipped
    // to the screen image; an 8-bit bitmap is read through its colour table.
    void copie_plus_proche() {
        QImage sprite(3, 2, QImage::Format_RGB32);
        for (int y = 0; y < 2; ++y)
            for (int x = 0; x < 3; ++x)
                sprite.setPixel(x, y, qRgb(10 * x, 100 * y, 7));
        QImage ecran(20, 20, QImage::Format_RGB32);
        ecran.fill(Qt::white);
        // Map pixel (4, 5) is screen pixel (8..9, 10..11) at 2; the screen image starts at (6, 6).
        copier_au_zoom(ecran, QPoint(6, 6), sprite, sprite.rect(), QPoint(4, 5),
                       facteur_zoom{2, 1});
        for (int y = 0; y < 20; ++y)
            for (int x = 0; x < 20; ++x) {
                const int mx = (x + 6) / 2 - 4, my = (y + 6) / 2 - 5;
                const bool dedans = mx >= 0 && mx < 3 && my >= 0 && my < 2;
                QCOMPARE(ecran.pixel(x, y), dedans ? sprite.pixel(mx, my) : qRgb(255, 255, 255));
            }
        // Every format is read in place: the same pixels from 8-bit, 24-bit and other bitmaps.
        for (QImage::Format f :
             {QImage::Format_Indexed8, QImage::Format_RGB888, QImage::Format_BGR888,
              QImage::Format_ARGB32, QImage::Format_RGB16}) {
            const QImage autre = sprite.convertToFormat(f);
            QImage ecran2(6, 4, QImage::Format_RGB32);
            copier_au_zoom(ecran2, QPoint(0, 0), autre, QRect(1, 0, 2, 2), QPoint(0, 0),
                           facteur_zoom{3, 1});
            QCOMPARE(ecran2.pixel(0, 0), autre.pixel(1, 0) | 0xff000000u);
            QCOMPARE(ecran2.pixel(5, 3), autre.pixel(2, 1) | 0xff000000u);
            QImage petit(1, 1, QImage::Format_RGB32);
            peindre_carte(petit, QPoint(0, 0), autre, nullptr, facteur_zoom{1, 2});
            const QRgb a = autre.pixel(0, 0), b = autre.pixel(1, 0);
            // Smooth: between the two reds, at their mean give or take the painter's rounding.
            QVERIFY(qAbs(qRed(petit.pixel(0, 0)) - (qRed(a) + qRed(b)) / 2) <= 1);
        }
    }

    void reductions() {
        QImage carte(18, 9, QImage::Format_RGB32);
        for (int y = 0; y < 9; ++y)
            for (int x = 0; x < 18; ++x)
                carte.setPixel(x, y, (x + y) % 2 ? qRgb(200, 0, 40) : qRgb(0, 100, 40));
        const reductions_carte r = reduire_carte(carte);
        QCOMPARE(r.images.size(), size_t(3));
        QCOMPARE(r.images[0].size(), QSize(5, 3));
        QCOMPARE(r.images[1].size(), QSize(3, 2));
        QCOMPARE(r.images[2].size(), QSize(2, 1));
        // A checkerboard averages to the mean of its two colours.
        QCOMPARE(r.images[0].pixel(1, 1), qRgb(100, 50, 40));
        std::atomic<bool> arret{true};
        QVERIFY(reduire_carte(carte, &arret).images.empty());

        // At a quarter the screen shows the quarter copy as it is.
        QImage ecran(5, 3, QImage::Format_RGB32);
        peindre_carte(ecran, QPoint(0, 0), carte, &r, facteur_zoom{1, 4});
        QCOMPARE(ecran, r.images[0]);
        // Between two copies, smoothed from the finer one: a colour between the two.
        QImage sixieme(3, 2, QImage::Format_RGB32);
        peindre_carte(sixieme, QPoint(0, 0), carte, &r, facteur_zoom{1, 6});
        QCOMPARE(sixieme.pixel(1, 0), qRgb(100, 50, 40));
    }

    void marques_au_zoom() {
        QImage ecran(60, 60, QImage::Format_RGB32);
        ecran.fill(Qt::white);
        // At 2 a mark is 20 pixels across, centred on the middle of its map pixel.
        peindre_marques(ecran, QPoint(0, 0), {QPoint(10, 10)}, facteur_zoom{2, 1});
        QCOMPARE(ecran.pixel(21, 21), qRgb(0, 0, 0));
        QCOMPARE(ecran.pixel(21 + 9, 21), qRgb(0, 0, 0));
        QCOMPARE(ecran.pixel(21 + 11, 21), qRgb(255, 255, 255));
        QCOMPARE(ecran.pixel(21 + 8, 21 + 8), qRgb(255, 255, 255)); // round, not square
        // At 1/16 it keeps two pixels a side.
        ecran.fill(Qt::white);
        peindre_marques(ecran, QPoint(0, 0), {QPoint(320, 320)}, facteur_zoom{1, 16});
        int noirs = 0;
        for (int y = 0; y < 60; ++y)
            for (int x = 0; x < 60; ++x)
                noirs += ecran.pixel(x, y) == qRgb(0, 0, 0);
        QCOMPARE(noirs, 4);
        QCOMPARE(ecran.pixel(19, 19), qRgb(0, 0, 0));
        QCOMPARE(ecran.pixel(20, 20), qRgb(0, 0, 0));
        QCOMPARE(diametre_marque_ecran(facteur_zoom{1, 2}), 5.0);
    }

    // The marks read straight from the id map's rows are those of the selection's grid: the
    // same picture as drawing each point that points_marques lists, at every zoom and for a
    // part of the screen anywhere on the map.
    void marques_de_la_selection() {
        QImage id(300, 170, QImage::Format_RGB32);
        for (int y = 0; y < id.height(); ++y)
            for (int x = 0; x < id.width(); ++x)
                id.setPixel(x, y, rgb_pour_id(x < 50 ? 4095 : 1 + (x / 30 + y / 25) % 9));
        drapeaux_selection choisies;
        for (int p : {2, 3, 7, 4095 % 2019})
            choisies.fixer(p, 1);
        const QSize zone(280, 170); // Picture1 a little narrower than the id map
        for (int i = 0; i < nb_zooms; i += 2) {
            const facteur_zoom z = zoom_numero(i);
            for (const QRect& ecran :
                 {QRect(QPoint(0, 0), taille_ecran(zone, z)),
                  QRect(ecran_depuis_carte(136, z), ecran_depuis_carte(57, z), 37, 23)}) {
                QImage attendu(ecran.size(), QImage::Format_RGB32), vu = attendu;
                attendu.fill(Qt::white);
                vu.fill(Qt::white);
                const int portee = int(std::ceil(diametre_marque_ecran(z) / 2 / z.valeur())) + 1;
                peindre_marques(
                    attendu, ecran.topLeft(),
                    points_marques(id, zone,
                                   rect_carte(ecran, z).adjusted(-portee, -portee, portee, portee),
                                   choisies),
                    z);
                peindre_marques_selection(vu, ecran.topLeft(), id, zone, choisies, z);
                QCOMPARE(vu, attendu);
                QImage blanc(vu.size(), vu.format());
                blanc.fill(Qt::white);
                QVERIFY(vu != blanc); // the mark of (140, 60) reaches every part
            }
        }
    }
};

QTEST_APPLESS_MAIN(test_vue_carte)
#include "test_vue_carte.moc"
