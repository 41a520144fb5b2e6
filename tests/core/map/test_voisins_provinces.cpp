// The neighbours alone, as the command line's checks take them: for every id, the same list
// as the map window's index gives, on small drawn maps, on colours that decode alike, on every
// pixel format, and on a larger map whose borders fall anywhere in the groups of pixels
// compared at once.

#include "core/map/couleur_id.h"
#include "core/map/index_provinces.h"
#include "core/map/voisins_provinces.h"

#include <QRandomGenerator>
#include <QtTest>

namespace {

QImage dessiner(const QStringList& rangs) {
    QImage image(int(rangs[0].size()), int(rangs.size()), QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, rgb_pour_id(rangs[y][x].digitValue()));
    return image;
}

void comparer_a_l_index(const QImage& image) {
    const index_provinces attendu = construire_index(image);
    const index_provinces obtenu = index_des_voisins(image);
    QCOMPARE(obtenu.taille(), image.size());
    for (int id = 0; id < 4096; ++id)
        QCOMPARE(obtenu.fiche(id).voisins, attendu.fiche(id).voisins);
}

} // namespace

class test_voisins_provinces : public QObject {
    Q_OBJECT
private slots:
    void cartes_data() {
        QTest::addColumn<QStringList>("rangs");
        QTest::addColumn<int>("id");
        QTest::addColumn<QList<int>>("voisins");
        const QStringList bandes = {"1122", "1122", "3333"};
        QTest::newRow("bloc") << bandes << 1 << QList<int>{2, 3};
        QTest::newRow("bande du bas") << bandes << 3 << QList<int>{1, 2};
        QTest::newRow("anneau") << QStringList{"11111", "12221", "12221", "11111"} << 2
                                << QList<int>{1};
        QTest::newRow("coin") << QStringList{"10", "02"} << 1 << QList<int>{0};
        QTest::newRow("un pixel") << QStringList{"5"} << 5 << QList<int>{};
        QTest::newRow("une colonne") << QStringList{"1", "1", "2", "3"} << 2 << QList<int>{1, 3};
        // Borders before, inside and after a group of four pixels, and in the last pixels.
        QTest::newRow("une ligne") << QStringList{"111122223444445555556"} << 5 << QList<int>{4, 6};
        QTest::newRow("dessous décalé")
            << QStringList{"111111111111111111", "111111111111111112"} << 2 << QList<int>{1};
        QTest::newRow("absente") << bandes << 7 << QList<int>{};
    }
    void cartes() {
        QFETCH(QStringList, rangs);
        QFETCH(int, id);
        const index_provinces index = index_des_voisins(dessiner(rangs));
        const std::vector<int>& v = index.fiche(id).voisins;
        QTEST(QList<int>(v.begin(), v.end()), "voisins");
        comparer_a_l_index(dessiner(rangs));
    }

    // The lower bits of each component and the alpha do not count; every format gives the same.
    void couleurs_et_formats() {
        QImage image = dessiner({"1122", "3322", "3344"});
        image.setPixel(0, 0, rgb_pour_id(1) | 0x0F0F0F);
        image.setPixel(3, 0, rgb_pour_id(2) | 0x070007);
        for (QImage::Format format : {QImage::Format_RGB32, QImage::Format_RGB888,
                                      QImage::Format_Indexed8, QImage::Format_ARGB32}) {
            const QImage i = image.convertToFormat(format);
            const index_provinces v = index_des_voisins(i);
            QVERIFY(v.touche(1, 3) && v.touche(3, 1) && v.touche(1, 2) && v.touche(2, 4));
            QVERIFY(!v.touche(1, 1) && !v.touche(2, 2) && !v.touche(1, 4));
            comparer_a_l_index(i);
        }
        QImage alpha = image.convertToFormat(QImage::Format_ARGB32);
        alpha.setPixel(1, 0, (rgb_pour_id(1) & 0xFFFFFF) | 0x40000000);
        QVERIFY(!index_des_voisins(alpha).touche(1, 1));
        comparer_a_l_index(alpha);
    }

    // Irregular provinces with stray pixels, in a map whose width is no multiple of four.
    void carte_irreguliere() {
        QRandomGenerator alea(23);
        QImage image(203, 61, QImage::Format_RGB32);
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                const int ondule = int(6 * std::sin(y / 5.0) + 4 * std::cos(x / 7.0));
                int id = 1 + ((x + ondule) / 13) + 16 * ((y + ondule / 2) / 9);
                if (alea.bounded(40) == 0) id = int(alea.bounded(4096));
                image.setPixel(x, y, rgb_pour_id(id) | (alea.bounded(2) ? 0x070707 : 0));
            }
        comparer_a_l_index(image);
    }

    void vide() {
        const index_provinces v = index_des_voisins(QImage());
        QVERIFY(v.taille().isEmpty());
        QVERIFY(!v.touche(1, 2));
    }
};

QTEST_APPLESS_MAIN(test_voisins_provinces)
#include "test_voisins_provinces.moc"
