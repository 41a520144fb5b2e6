// The id map read under a point, the selection marks grid and the loading of the bitmaps.

#include "core/map/couleur_id.h"
#include "core/map/lecture_carte.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <set>

// Checks how an id map is read: the colour under a point and the id it decodes to, the grid points
// marked for selected provinces, and the loading of the three bitmaps. Each data slot fills a
// table whose columns the slot of the same name fetches by name, once a row. Images are painted in
// memory, or written to a temporary folder for the loading tests, so the slots share no state and
// need no order among themselves. The marks are compared with a plain point-by-point scan built on
// the same id reading.
class test_lecture_carte : public QObject {
    Q_OBJECT
private slots:
    void decodage_data();
    void decodage();
    void hors_carte_data();
    void hors_carte();
    void marques_d_un_rectangle_data();
    void marques_d_un_rectangle();
    void marques_hors_table();
    void bitmaps_illisibles_data();
    void bitmaps_illisibles();
    void meme_fichier_decode_une_fois();
};

// The rows fix which bit each colour level sets: red, green and blue 128 give 1, 2 and 4, red 64
// gives 8, and two levels of one component add up (192 = 128 + 64 gives 9). White sets all twelve
// bits, hence 4095.
void test_lecture_carte::decodage_data() {
    QTest::addColumn<QColor>("couleur");
    QTest::addColumn<int>("id");
    // clang-format off
    QTest::newRow("rouge 128") << QColor(128, 0, 0) << 1;
    QTest::newRow("vert 128") << QColor(0, 128, 0) << 2;
    QTest::newRow("bleu 128") << QColor(0, 0, 128) << 4;
    QTest::newRow("rouge 64") << QColor(64, 0, 0) << 8;
    QTest::newRow("rouge 192") << QColor(192, 0, 0) << 9;
    QTest::newRow("blanc") << QColor(255, 255, 255) << 4095;
    QTest::newRow("noir") << QColor(0, 0, 0) << 0;
    QTest::newRow("bits bas ignorés") << QColor(143, 0, 0) << 1;
    // The components are 143, 79 and 31; the 15 added to each is dropped, leaving red 128 (1),
    // green 64 (16) and blue 16 (2048), so id 2065.
    QTest::newRow("bits bas partout") << QColor(15 + 128, 15 + 64, 15 + 16) << (1 | 16 | 2048);
    // clang-format on
}

void test_lecture_carte::decodage() {
    QFETCH(QColor, couleur);
    QFETCH(int, id);
    for (QImage::Format f : {QImage::Format_RGB32, QImage::Format_RGB888, QImage::Format_ARGB32}) {
        QImage carte(4, 3, f);
        carte.fill(Qt::gray);
        // One pixel differs from a gray background that no row uses, so reading a neighbour, or
        // swapping x and y, cannot pass.
        carte.setPixelColor(2, 1, couleur);
        // Red in the high byte, blue in the low one, no alpha: red 143 alone gives 143 x 65536 =
        // 9371648.
        const qint32 attendue = couleur.red() * 65536 + couleur.green() * 256 + couleur.blue();
        QCOMPARE(lire_couleur(carte, 2, 1), attendue);
        QCOMPARE(lire_couleur(carte, 2.75, 1.5), attendue); // the pixel that holds the point
        QCOMPARE(province_sous(carte, 2, 1), id);
    }
}

void test_lecture_carte::hors_carte_data() {
    // The map is 4 x 3, so 4.0 and 3.0 are the first coordinates past it. -0.5 would become 0 if
    // it were truncated before the range test, NaN fails every ordered comparison, and 1e12 does
    // not fit an int.
    QTest::addColumn<double>("x");
    QTest::addColumn<double>("y");
    // clang-format off
    QTest::newRow("à droite") << 4.0 << 1.0;
    QTest::newRow("en bas") << 1.0 << 3.0;
    QTest::newRow("à gauche") << -0.5 << 1.0;
    QTest::newRow("en haut") << 1.0 << -1.0;
    QTest::newRow("NaN") << qQNaN() << 1.0;
    QTest::newRow("très loin") << 1e12 << 1.0;
    // clang-format on
}

void test_lecture_carte::hors_carte() {
    QFETCH(double, x);
    QFETCH(double, y);
    QImage carte(4, 3, QImage::Format_RGB32);
    carte.fill(Qt::black);
    // Packed colours run from 0 to 16777215, so -1 cannot be mistaken for one. The id has no such
    // spare value: outside the map it is 4095, the same as white.
    QCOMPARE(lire_couleur(carte, x, y), -1);
    QCOMPARE(province_sous(carte, x, y), 4095);
    QCOMPARE(lire_couleur(QImage(), 0, 0), -1);
}

// A scan limited to a rectangle gives the marks of the whole scan that can reach it.
void test_lecture_carte::marques_d_un_rectangle_data() {
    QTest::addColumn<QRect>("expose");
    // clang-format off
    QTest::newRow("tout") << QRect(0, 0, 400, 300);
    QTest::newRow("milieu") << QRect(37, 51, 123, 88);
    QTest::newRow("sur la grille") << QRect(40, 60, 20, 20);
    QTest::newRow("bord droit et bas") << QRect(350, 250, 200, 200);
    // Column 95 lies between the grid columns 80 and 100, so no sample falls inside the rectangle;
    // a mark is expected here only because its disc may reach in from a neighbouring sample.
    QTest::newRow("une colonne") << QRect(95, 0, 1, 300);
    QTest::newRow("hors zone") << QRect(500, 400, 50, 50);
    // clang-format on
}

void test_lecture_carte::marques_d_un_rectangle() {
    QFETCH(QRect, expose);
    // Vertical bands of provinces 1..9 with thin stripes, so that runs of one colour start and
    // stop inside every row; map 1 (the zone) is wider than the id map.
    QImage carte(380, 300, QImage::Format_RGB32);
    for (int y = 0; y < carte.height(); ++y)
        for (int x = 0; x < carte.width(); ++x) {
            // The bands are 45 pixels wide and shift left by one pixel every three rows. At (100,
            // 60): (100 + 20) / 45 = 2, so id 3.
            int id = 1 + (x + y / 3) / 45 % 9;
            if ((x * 7 + y * 3) % 97 < 4) id = 2018;
            carte.setPixel(x, y, rgb_pour_id(id));
        }
    drapeaux_selection choisies;
    for (int id : {2, 3, 7, 2018})
        choisies.fixer(id, 1);
    const QSize zone(400, 300);

    const std::vector<QPoint> tout = points_marques(carte, zone, QRect(QPoint(), zone), choisies);
    std::vector<QPoint> attendus;
    // Half a mark plus one pixel of margin. A point is expected when the square of side 2 x portee
    // around it overlaps the exposed rectangle, even if the point itself lies outside.
    const int portee = diametre_marque / 2 + 1;
    for (const QPoint& p : tout)
        if (QRect(p - QPoint(portee, portee), QSize(2 * portee, 2 * portee)).intersects(expose))
            attendus.push_back(p);
    // The reference scan reads each grid point on its own, row by row; the vectors are compared in
    // order, so the marks must come out in that order too.
    std::vector<QPoint> naifs;
    for (int y = 0; y < zone.height(); y += 20)
        for (int x = 0; x < zone.width(); x += 20)
            if (const int id = province_sous(carte, x, y); id_valide(id) && choisies.choisie(id))
                naifs.emplace_back(x, y);
    QCOMPARE(tout, naifs);
    QCOMPARE(points_marques(carte, zone, expose, choisies), attendus);
    // Two empty lists would compare equal; this makes sure the pattern really yields marks.
    QVERIFY(!tout.empty());
}

// The zone reaches past the id map: those samples decode to 4095 and are never marked, even
// when the flag table would be read there.
void test_lecture_carte::marques_hors_table() {
    // On the 20-pixel grid four samples fall inside the map: three are white, which is 4095 as
    // well, and (20, 20) holds id 5. The others lie past the map.
    QImage carte(40, 40, QImage::Format_RGB32);
    carte.fill(QColor(255, 255, 255));
    carte.setPixel(20, 20, rgb_pour_id(5));
    drapeaux_selection choisies;
    choisies.fixer(5, 1);
    const std::vector<QPoint> points =
        points_marques(carte, QSize(200, 200), QRect(0, 0, 200, 200), choisies);
    QCOMPARE(points, std::vector<QPoint>{QPoint(20, 20)});
}

void test_lecture_carte::bitmaps_illisibles_data() {
    QTest::addColumn<QByteArray>("contenu");
    // An absent file and an empty one both have empty contents; this column tells them apart.
    QTest::addColumn<bool>("existe");
    // clang-format off
    QTest::newRow("absent") << QByteArray() << false;
    QTest::newRow("vide") << QByteArray() << true;
    QTest::newRow("texte") << QByteArray("pas une image\r\n") << true;
    // The length is given because the literal holds zero bytes; without it the array would stop
    // after three bytes.
    QTest::newRow("bmp tronqué") << QByteArray("BM\x36\x00\x00\x00\x00\x00", 8) << true;
    // clang-format on
}

void test_lecture_carte::bitmaps_illisibles() {
    QFETCH(QByteArray, contenu);
    QFETCH(bool, existe);
    QTemporaryDir dossier;
    const QString chemin = dossier.filePath(QStringLiteral("carte.bmp"));
    if (existe) {
        QFile f(chemin);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(contenu);
    }
    // Starts as a real image, so the null check below proves that a failed load clears it.
    QImage image(2, 2, QImage::Format_RGB32);
    const echec_bitmap r = charger_bitmap(chemin, image);
    QVERIFY(!r.ok());
    QVERIFY(!raison_bitmap(catalogue_langue(), r).isEmpty());
    QVERIFY(image.isNull());

    QImage bonne(3, 2, QImage::Format_RGB32);
    bonne.fill(Qt::red);
    const QString autre = dossier.filePath(QStringLiteral("bonne.png"));
    QVERIFY(bonne.save(autre));
    bitmaps_carte b;
    // Map 2 has an empty path, which is not reported as a failure. The id map, number 3, fails,
    // and then map 1 stays null although its file is good.
    std::vector<echec_carte> echecs = charger_cartes(autre, QString(), chemin, b);
    QCOMPARE(echecs.size(), size_t(1));
    QCOMPARE(echecs[0].carte, 3);
    QCOMPARE(echecs[0].chemin, chemin);
    QVERIFY(b.carte1.isNull() && b.id.isNull());

    // With map 2 failing instead, the id map is still delivered.
    echecs = charger_cartes(autre, chemin, autre, b);
    QCOMPARE(echecs.size(), size_t(1));
    QCOMPARE(echecs[0].carte, 2);
    QVERIFY(b.carte2.isNull());
    QCOMPARE(b.id.size(), QSize(3, 2));
}

// Naming one file for two maps (also through another spelling of its path) decodes it once.
void test_lecture_carte::meme_fichier_decode_une_fois() {
    QTemporaryDir dossier;
    QImage image(30, 20, QImage::Format_RGB32);
    image.fill(QColor(128, 0, 0));
    const QString chemin = dossier.filePath(QStringLiteral("id.bmp"));
    QVERIFY(image.save(chemin));
    QImage autre(30, 20, QImage::Format_RGB32);
    autre.fill(Qt::blue);
    const QString chemin2 = dossier.filePath(QStringLiteral("c2.bmp"));
    QVERIFY(autre.save(chemin2));
    bitmaps_carte b;
    const QString detour = dossier.path() + QStringLiteral("/./id.bmp");
    QVERIFY(charger_cartes(chemin, chemin2, detour, b).empty());
    // Equal pixel addresses mean both images share one buffer, which two separate decodings would
    // not give.
    QCOMPARE(b.carte1.constBits(), b.id.constBits());
    QVERIFY(b.carte2.constBits() != b.id.constBits());
    QCOMPARE(province_sous(b.id, 29, 19), 1);
}

QTEST_APPLESS_MAIN(test_lecture_carte)
#include "test_lecture_carte.moc"
