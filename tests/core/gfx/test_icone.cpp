#include "core/gfx/icone.h"

#include <QtTest>

// The program's icon at the sizes it is used at: square, transparent outside its rounded tile,
// drawn (not a flat colour) inside.
class test_icone : public QObject {
    Q_OBJECT
private slots:
    void tailles_data() {
        QTest::addColumn<int>("taille");
        QTest::newRow("16") << 16;
        QTest::newRow("56, boîte À propos") << 56;
        QTest::newRow("256, bureau") << 256;
    }
    void tailles() {
        QFETCH(int, taille);
        const QImage image = icone_programme(taille);
        QCOMPARE(image.size(), QSize(taille, taille));
        QVERIFY(image.hasAlphaChannel());
        QCOMPARE(qAlpha(image.pixel(0, 0)), 0);
        QCOMPARE(qAlpha(image.pixel(taille - 1, taille - 1)), 0);
        QCOMPARE(qAlpha(image.pixel(taille / 2, taille / 2)), 255);
        // The sea near the edge and the land near the centre differ.
        QVERIFY(image.pixel(taille / 2, taille * 7 / 64) !=
                image.pixel(taille * 24 / 64, taille / 2));
    }

    void taille_nulle() { QCOMPARE(icone_programme(0).size(), QSize(1, 1)); }
};

QTEST_GUILESS_MAIN(test_icone)
#include "test_icone.moc"
