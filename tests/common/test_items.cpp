/*
 * Checks lire_items, which turns comma-separated text, quoted or not, into one flat list of
 * strings. Each row added by lecture_data is a text with its expected list, and lecture runs once
 * per row.
 */
#include "common/items.h"

#include <QtTest>

class test_items : public QObject {
    Q_OBJECT
private slots:
    void lecture_data() {
        QTest::addColumn<QString>("texte");
        QTest::addColumn<QStringList>("attendu");
        // No text gives no item, whereas a pair of quotes with nothing inside gives an empty one.
        QTest::newRow("vide") << "" << QStringList{};
        QTest::newRow("ligne de réglage") << "\"GFX\",\"c:\",0\r\n"
                                          << QStringList{"GFX", "c:", "0"};
        // CRLF, LF and CR alone each end a line.
        QTest::newRow("fins de ligne mêlées") << "\"a\",\"b\"\n\"c\",\"d\"\r\"e\",\"f\"\r\n"
                                              << QStringList{"a", "b", "c", "d", "e", "f"};
        QTest::newRow("sans fin de ligne finale") << "\"a\",b" << QStringList{"a", "b"};
        QTest::newRow("lignes vides") << "\r\n\"a\"\r\n\r\n   \t\r\n\"b\"\n\n"
                                      << QStringList{"a", "b"};
        QTest::newRow("blancs en tête") << "  \t\"a\",   \"b\"" << QStringList{"a", "b"};
        // Outside quotes the blanks at both ends go, but the one inside "Program Files" stays.
        QTest::newRow("sans guillemets, rogné") << "  c:\\Program Files  , 12 \t\r\n"
                                                << QStringList{"c:\\Program Files", "12"};
        QTest::newRow("virgule entre guillemets") << "\"a,b\",c" << QStringList{"a,b", "c"};
        QTest::newRow("blancs gardés entre guillemets")
            << "\"Form5.Command1 \", \" OK \"" << QStringList{"Form5.Command1 ", " OK "};
        // Everything from the closing quote to the next comma is dropped, so a doubled quote is no
        // escape: "e""f" gives e.
        QTest::newRow("reste après le guillemet ignoré") << "\"ab\"cd ,\"e\"\"f\"\r\n"
                                                         << QStringList{"ab", "e"};
        // An unclosed quote takes in commas but stops at the end of its line, so the next line
        // reads normally.
        QTest::newRow("guillemet non fermé") << "\"abc,def\r\n\"x\"" << QStringList{"abc,def", "x"};
        QTest::newRow("textes vides") << "\"\",\"\"" << QStringList{"", ""};
        QTest::newRow("élément vide entre virgules") << "a,,b" << QStringList{"a", "", "b"};
        QTest::newRow("virgule en tête") << ",b" << QStringList{"", "b"};
        QTest::newRow("virgule en fin de ligne") << "a,\r\nb" << QStringList{"a", "", "b"};
        // A comma always has an item on each side, even where the text ends.
        QTest::newRow("virgule en fin de texte") << "a," << QStringList{"a", ""};
        QTest::newRow("deux éléments par ligne")
            << "\"MENU_MDIForm1.quitter\",\"Quit\"\r\n\"MENU_about\",\"About\"\r\n"
            << QStringList{"MENU_MDIForm1.quitter", "Quit", "MENU_about", "About"};
    }
    void lecture() {
        QFETCH(QString, texte);
        QFETCH(QStringList, attendu);
        QCOMPARE(lire_items(texte), attendu);
    }
};

QTEST_GUILESS_MAIN(test_items)
#include "test_items.moc"
