// Texts found again without regard to case: whatever `egal_sans_casse` holds equal is found,
// what it holds apart is not, for plain ASCII (folded on the stack), accented and long texts
// (folded by Qt), and across the growth of the table and of the blocks that keep the texts.

#include "common/index_sans_casse.h"
#include "common/texte.h"

#include <QtTest>

class test_index_sans_casse : public QObject {
    Q_OBJECT
private slots:
    void trouve_data() {
        QTest::addColumn<QString>("ajoute");
        QTest::addColumn<QString>("cherche");
        const QString long_ = QString(70, u'a') + u'Z';
        QTest::newRow("même texte") << "chihan"
                                    << "chihan";
        QTest::newRow("capitales") << "chihan"
                                   << "CHIHAN";
        QTest::newRow("ajouté en capitales") << "North America"
                                             << "north america";
        QTest::newRow("accent en capitale") << "Québécois"
                                            << "QUÉBÉCOIS";
        QTest::newRow("accent contre ASCII") << "Québécois"
                                             << "Quebecois";
        QTest::newRow("préfixe") << "gold"
                                 << "gol";
        QTest::newRow("plus long") << "gold"
                                   << "golds";
        QTest::newRow("eszett") << "straße"
                                << "STRASSE";
        QTest::newRow("long") << long_ << long_.toUpper();
        QTest::newRow("long, autre fin") << long_ << QString(long_).replace(u'Z', u'Y');
        QTest::newRow("vide") << ""
                              << "";
        QTest::newRow("vide contre espace") << ""
                                            << " ";
    }
    void trouve() {
        QFETCH(QString, ajoute);
        QFETCH(QString, cherche);
        index_sans_casse index;
        QCOMPARE(index.ajouter(ajoute, 7), 7);
        const bool egaux = egal_sans_casse(ajoute, cherche);
        QCOMPARE(index.contient(cherche), egaux);
        QCOMPARE(index.valeur(cherche), egaux ? 7 : -1);
        // A text equal without case keeps the value first given.
        QCOMPARE(index.ajouter(cherche, 9), egaux ? 7 : 9);
        QCOMPARE(index.valeur(ajoute), 7);
    }

    // Thousands of names, far more than the first slots and one block of kept texts hold, some
    // longer than a block: every one is found again with its own value, none that was not
    // added is.
    void beaucoup() {
        index_sans_casse index;
        auto nom = [](int k) {
            QString n = QStringLiteral("Province %1 ").arg(k);
            if (k % 97 == 0) n += QString(5000, u'x'); // a text longer than a block
            if (k % 13 == 0) n += QChar(0xE9);
            return n;
        };
        for (int k = 0; k < 3000; ++k)
            QCOMPARE(index.ajouter(nom(k), k), k);
        for (int k = 0; k < 3000; ++k) {
            QCOMPARE(index.valeur(nom(k).toUpper()), k);
            QCOMPARE(index.ajouter(nom(k), -5), k);
        }
        QCOMPARE(index.valeur(u"Province 3000 "), -1);
        QCOMPARE(index.valeur(u"Province 1"), -1);
    }

    void vide() {
        const index_sans_casse index;
        QCOMPARE(index.valeur(u"x"), -1);
        QVERIFY(!index.contient(u""));
    }
};

QTEST_APPLESS_MAIN(test_index_sans_casse)
#include "test_index_sans_casse.moc"
