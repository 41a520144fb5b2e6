// Every bitmap of the demo game folder (the three maps, the sprite bitmaps, the terrain
// drawings) read by the program's reader gives the pixels of Qt's reader, and the maps are
// decoded by the program's own BMP reader, not handed to Qt.

#include "core/map/lire_bmp.h"

#include <QDirIterator>
#include <QImageReader>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

class test_bitmaps_demo : public QObject {
    Q_OBJECT
    QTemporaryDir racine_;

private slots:
    void initTestCase() {
        QVERIFY(racine_.isValid());
        QProcess p;
        p.start(QStringLiteral(TAVELMOOR_GENERATEUR_DEMO), {racine_.filePath("jeu")});
        QVERIFY(p.waitForFinished(300000));
        QVERIFY2(p.exitCode() == 0, p.readAllStandardError().constData());
    }

    void comme_qt() {
        QDirIterator it(racine_.filePath("jeu"), {QStringLiteral("*.bmp")}, QDir::Files,
                        QDirIterator::Subdirectories);
        int cartes = 0, autres = 0;
        while (it.hasNext()) {
            const QString chemin = it.next();
            const bitmap_examine b = examiner_bitmap(chemin);
            QVERIFY2(b.echec.ok(), qPrintable(chemin));
            const bool carte = QFileInfo(chemin).dir() == QDir(racine_.filePath("jeu"));
            if (carte) {
                QVERIFY2(b.simple, qPrintable(chemin));
                ++cartes;
            } else {
                ++autres;
            }
            echec_bitmap echec;
            const QImage image = lire_bitmap(chemin, echec);
            QVERIFY(echec.ok());
            QImageReader lecteur(chemin);
            lecteur.setAllocationLimit(0);
            QVERIFY2(image == lecteur.read().convertToFormat(QImage::Format_RGB32),
                     qPrintable(chemin));
        }
        QCOMPARE(cartes, 3);
        QVERIFY(autres > 0);
    }
};

QTEST_GUILESS_MAIN(test_bitmaps_demo)
#include "test_bitmaps_demo.moc"
