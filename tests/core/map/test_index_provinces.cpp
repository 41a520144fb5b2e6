// The province index on small id maps: pixel counts, bounding boxes, the point inside (the
// centroid, or the nearest pixel of the province when the centroid lies outside it) and the
// ids that touch.

#include "core/map/calcul_index.h"
#include "core/map/couleur_id.h"
#include "core/map/index_provinces.h"

#include <QtTest>

namespace {

// A map drawn from rows of digits, one id a character ('0'..'9').
QImage dessiner(const QStringList& rangs, QImage::Format format = QImage::Format_RGB32) {
    QImage image(int(rangs[0].size()), int(rangs.size()), QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, rgb_pour_id(rangs[y][x].digitValue()));
    return format == QImage::Format_RGB32 ? image : image.convertToFormat(format);
}

} // namespace

class test_index_provinces : public QObject {
    Q_OBJECT
private slots:
    void fiches_data() {
        QTest::addColumn<QStringList>("rangs");
        QTest::addColumn<int>("id");
        QTest::addColumn<qint64>("pixels");
        QTest::addColumn<QRect>("boite");
        QTest::addColumn<QPoint>("point");
        QTest::addColumn<QList<int>>("voisins");
        const QStringList bandes = {"1122", "1122", "3333"};
        QTest::newRow("bloc") << bandes << 1 << qint64(4) << QRect(0, 0, 2, 2) << QPoint(1, 1)
                              << QList<int>{2, 3};
        QTest::newRow("bande du bas")
            << bandes << 3 << qint64(4) << QRect(0, 2, 4, 1) << QPoint(2, 2) << QList<int>{1, 2};
        // A ring: its centroid is the hole, so the point is the nearest pixel of the ring, the
        // first one met in reading order among those at the same distance.
        const QStringList anneau = {"11111", "12221", "12221", "12221", "11111"};
        QTest::newRow("anneau") << anneau << 1 << qint64(16) << QRect(0, 0, 5, 5) << QPoint(2, 0)
                                << QList<int>{2};
        QTest::newRow("trou") << anneau << 2 << qint64(9) << QRect(1, 1, 3, 3) << QPoint(2, 2)
                              << QList<int>{1};
        // A crescent: its centroid (0.75, 1.5) falls on another province; of its two pixels at
        // distance 1, the first in reading order.
        const QStringList croissant = {"1110", "1000", "1000", "1110"};
        QTest::newRow("croissant")
            << croissant << 1 << qint64(8) << QRect(0, 0, 3, 4) << QPoint(0, 2) << QList<int>{0};
        // Provinces that meet at a corner only do not touch.
        QTest::newRow("coin") << QStringList{"10", "02"} << 1 << qint64(1) << QRect(0, 0, 1, 1)
                              << QPoint(0, 0) << QList<int>{0};
        QTest::newRow("absente") << bandes << 7 << qint64(0) << QRect() << QPoint() << QList<int>{};
    }
    void fiches() {
        QFETCH(QStringList, rangs);
        QFETCH(int, id);
        const index_provinces index = construire_index(dessiner(rangs));
        const fiche_province& f = index.fiche(id);
        QTEST(f.pixels, "pixels");
        QTEST(f.boite, "boite");
        QTEST(f.point, "point");
        QTEST(QList<int>(f.voisins.begin(), f.voisins.end()), "voisins");
        QCOMPARE(index.presente(id), f.pixels > 0);
    }

    // Colours are decoded as the map window decodes them: the lower bits of each component do
    // not count, and a bitmap of another pixel format gives the same index.
    void couleurs_et_formats() {
        QImage image = dessiner({"1122", "3322"});
        image.setPixel(0, 0, rgb_pour_id(1) | 0x0F0F0F);
        for (QImage::Format format : {QImage::Format_RGB32, QImage::Format_RGB888,
                                      QImage::Format_Indexed8, QImage::Format_ARGB32}) {
            const index_provinces index = construire_index(image.convertToFormat(format));
            QCOMPARE(index.fiche(1).pixels, qint64(2));
            QCOMPARE(index.fiche(2).pixels, qint64(4));
            QVERIFY(index.touche(1, 3) && index.touche(3, 1) && index.touche(1, 2));
            QVERIFY(!index.touche(3, 3));
        }
    }

    // A map large enough to be split into bands of rows: sums, boxes and contacts across the
    // bands' meeting rows are those of the whole map. Horizontal stripes of 37 rows, ids 1, 2,
    // 3 ...; each stripe touches the one above and the one below only.
    void bandes_reunies() {
        const int largeur = 1500, hauteur = 37 * 20;
        QImage image(largeur, hauteur, QImage::Format_RGB32);
        for (int y = 0; y < hauteur; ++y) {
            auto* l = reinterpret_cast<QRgb*>(image.scanLine(y));
            for (int x = 0; x < largeur; ++x)
                l[x] = rgb_pour_id(1 + y / 37);
        }
        const index_provinces index = construire_index(image);
        for (int id = 1; id <= 20; ++id) {
            const fiche_province& f = index.fiche(id);
            QCOMPARE(f.pixels, qint64(largeur) * 37);
            QCOMPARE(f.boite, QRect(0, (id - 1) * 37, largeur, 37));
            QCOMPARE(f.point, QPoint(largeur / 2, (id - 1) * 37 + 18));
            std::vector<int> voisins;
            if (id > 1) voisins.push_back(id - 1);
            if (id < 20) voisins.push_back(id + 1);
            QCOMPARE(f.voisins, voisins);
        }
    }

    void image_vide() {
        const index_provinces index = construire_index(QImage());
        QVERIFY(!index.presente(0));
        QCOMPARE(index.fiche(5000).pixels, qint64(0));
    }

    // Maps about to close: the worker's copy of their id map goes at once and its index never
    // arrives, so a reopening does not hold two id maps.
    void calcul_abandonne() {
        cartes_ouvertes cartes;
        calcul_index calcul(cartes);
        QImage carte = dessiner({"1122", "3322"}).scaled(2000, 1000);
        calcul.lancer(carte);
        QVERIFY(!carte.isDetached());
        calcul.abandonner();
        QVERIFY(carte.isDetached());
        QCoreApplication::processEvents();
        QVERIFY(!cartes.index);
        QVERIFY(!calcul.en_cours());
        // The next maps' index still comes.
        calcul.lancer(carte);
        calcul.attendre();
        QVERIFY(cartes.index);
        QCOMPARE(cartes.index->fiche(1).pixels, construire_index(carte).fiche(1).pixels);
    }
};

QTEST_GUILESS_MAIN(test_index_provinces)
#include "test_index_provinces.moc"
