// The bitmap reader against Qt's on every kind of BMP the maps use and on those it leaves to
// Qt, and its refusals of files cut short or too large, with the reasons the user reads.

#include "core/lang/langue.h"
#include "core/map/lecture_carte.h"
#include "core/map/lire_bmp.h"
#include "core/session/etat_application.h"
#include "outils_test.h"

#include <QBuffer>
#include <QFile>
#include <QImageReader>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Builds image files byte by byte and compares what the bitmap reader makes of them with Qt's own
// decoding. Helpers write BMP headers, palettes and rows for a chosen depth, row order and header
// size; tests then alter or shorten those bytes to obtain compressed, oversized or truncated
// files. Reading goes in two steps, an examination of the header and then a decoding that may
// spread several files over threads, and the tests check both the pixels and the failure of each
// file. The last tests compare the messages built from those failures, in French and in English.
void ecrire16(QByteArray& o, int v) {
    o.append(char(v & 0xFF)).append(char((v >> 8) & 0xFF));
}
// Low byte first, as BMP headers store numbers. A negative value comes out in two's complement: -5
// is written FB FF FF FF, which the height of a top-down file relies on.
void ecrire32(QByteArray& o, qint64 v) {
    for (int i = 0; i < 4; ++i)
        o.append(char((v >> (8 * i)) & 0xFF));
}

// A BMP of `bits` bits a pixel whose pixels vary in every channel from one pixel to the next.
// `couleurs`: the palette's entries for 8 bits (the indexes go past it on purpose);
// `entete`: 40 or 124 bytes; `compression` 0 (none) or 3 (masks).
QByteArray fabriquer_bmp(int largeur, int hauteur, int bits, bool haut_en_bas, int couleurs = 0,
                         int entete = 40, int compression = 0) {
    // Rows are padded to a multiple of 4 bytes. Width 5 at 24 bits: (120 + 31) / 32 = 4 words, so
    // 16 bytes for 15 bytes of colour.
    const qint64 pas = (qint64(largeur) * bits + 31) / 32 * 4;
    QByteArray pixels;
    for (int r = 0; r < hauteur; ++r) {
        QByteArray ligne;
        for (int x = 0; x < largeur; ++x) {
            const int v = x * 37 + r * 101;
            if (bits == 8) {
                // Indexes run from 0 to couleurs + 2. With 5 colours, 5, 6 and 7 have no palette
                // entry; with 256, the values 256 to 258 wrap to 0 to 2 when stored in one byte.
                ligne.append(char((x * 7 + r * 3) % (couleurs + 3)));
            } else {
                // Bytes go blue, green, red. The three formulas differ, so swapped channels or a
                // shifted pixel show up in the comparison.
                ligne.append(char(v & 0xFF)).append(char((v >> 3) & 0xFF)).append(char(x ^ r));
                if (bits == 32) ligne.append(char(0x40 + x));
            }
        }
        ligne.append(QByteArray(qsizetype(pas - ligne.size()), '\0'));
        pixels += ligne;
    }
    QByteArray palette;
    for (int i = 0; i < couleurs; ++i)
        palette.append(char(i * 11)).append(char(255 - i)).append(char(i * 5)).append('\0');
    QByteArray masques;
    // With the 40-byte header the masks follow it as 12 extra bytes, which also move the start of
    // the pixels. The longer header holds them inside itself, further down.
    if (compression == 3 && entete == 40) {
        ecrire32(masques, 0xFF0000);
        ecrire32(masques, 0xFF00);
        ecrire32(masques, 0xFF);
    }
    // Offset of the first pixel byte: file header, info header, masks, palette. A 5 x 3 file at 24
    // bits starts at 54 and is 54 + 3 x 16 = 102 bytes long; the refusal tests count on these
    // sizes.
    const qint64 debut = 14 + entete + masques.size() + palette.size();
    QByteArray o("BM");
    ecrire32(o, debut + pixels.size());
    ecrire32(o, 0);
    ecrire32(o, debut);
    ecrire32(o, entete);
    ecrire32(o, largeur);
    // A negative height is how BMP says that the rows are stored from the top down.
    ecrire32(o, haut_en_bas ? -hauteur : hauteur);
    ecrire16(o, 1);
    ecrire16(o, bits);
    ecrire32(o, compression);
    ecrire32(o, pixels.size());
    ecrire32(o, 2835);
    ecrire32(o, 2835);
    ecrire32(o, couleurs);
    ecrire32(o, 0);
    // Four masks bring the header from 40 to 56 bytes and zeros fill the rest, 68 of them for 124.
    // A longer header must therefore be at least 56 bytes.
    if (entete > 40) {
        for (qint64 m : {0xFF0000, 0xFF00, 0xFF, 0})
            ecrire32(o, compression == 3 ? m : 0);
        o.append(QByteArray(entete - 56, '\0'));
    }
    return o + masques + palette + pixels;
}

// The reference image. Limit 0 lifts Qt's cap on image memory, and the conversion gives the format
// the reader under test returns. A file Qt cannot read comes back null.
QImage par_qt(const QString& chemin) {
    QImageReader lecteur(chemin);
    lecteur.setAllocationLimit(0);
    return lecteur.read().convertToFormat(QImage::Format_RGB32);
}

// The checksum of a PNG chunk.
quint32 crc32(const QByteArray& octets) {
    quint32 c = 0xFFFFFFFFu;
    for (char o : octets) {
        c ^= uchar(o);
        // One turn per bit: 0 - (c & 1) is all ones when the low bit is set and zero otherwise, so
        // the polynomial is applied without a branch.
        for (int k = 0; k < 8; ++k)
            c = (c >> 1) ^ (0xEDB88320u & (0u - (c & 1u)));
    }
    return ~c;
}

// A table-driven image for the Qt-only formats.
QByteArray enregistre(const QImage& image, const char* format) {
    // The buffer writes straight into this array, which holds the encoded file once save returns.
    QByteArray o;
    QBuffer b(&o);
    b.open(QIODevice::WriteOnly);
    image.save(&b, format);
    return o;
}

// Red follows x and green follows y, so at the 13 x 7 size used below no two pixels share a colour
// and a misplaced one is noticed.
QImage degrade(int largeur, int hauteur) {
    QImage image(largeur, hauteur, QImage::Format_RGB32);
    for (int y = 0; y < hauteur; ++y)
        for (int x = 0; x < largeur; ++x)
            image.setPixel(x, y, qRgb(x * 9 % 256, y * 13 % 256, (x + y) % 256));
    return image;
}

// An 8-bit RLE file of `largeur` x 2 pixels: every row one run of index 1.
QByteArray rle8(int largeur) {
    // Borrows the headers and the two-colour palette of a plain file, 14 + 40 + 8 = 62 bytes, and
    // replaces the pixels after them.
    QByteArray o = fabriquer_bmp(largeur, 2, 8, false, 2);
    const qsizetype debut = 14 + 40 + 8;
    o.truncate(debut);
    QByteArray donnees;
    // A run is a count and an index, then 0 0 ends the row. The count is one byte, so largeur must
    // lie between 1 and 255.
    for (int r = 0; r < 2; ++r)
        donnees.append(char(largeur)).append('\1').append('\0').append('\0');
    // 0 1 ends the bitmap. The data is 2 x 4 + 2 = 10 bytes whatever the width, so the file is 72
    // bytes long.
    donnees.append('\0').append('\1');
    // Byte 30 is the compression field, where 1 means 8-bit RLE; bytes 34 to 37 take the new data
    // size in place of the plain one.
    o[30] = 1;
    for (int i = 0; i < 4; ++i)
        o[34 + i] = char((donnees.size() >> (8 * i)) & 0xFF);
    o += donnees;
    return o;
}

} // namespace

class test_lire_bmp : public QObject {
    Q_OBJECT
private slots:
    void comme_qt_data();
    void comme_qt();
    void bandes_et_fichiers_ensemble();
    void fichier_coupe_pendant_la_lecture();
    void refus_data();
    void refus();
    void raisons_dans_la_langue_data();
    void raisons_dans_la_langue();
    void cartes_qui_echouent_toutes_dites();
};

void test_lire_bmp::comme_qt_data() {
    QTest::addColumn<QByteArray>("fichier");
    QTest::addColumn<bool>("simple"); // decoded by our own reader
    // clang-format off
    for (int largeur : {1, 2, 3, 5, 6, 7, 21, 64}) {
        for (bool haut_en_bas : {false, true}) {
            const QByteArray sens = haut_en_bas ? " haut en bas" : " bas en haut";
            const QByteArray l = " l=" + QByteArray::number(largeur);
            QTest::newRow("24 bits" + sens + l) << fabriquer_bmp(largeur, 5, 24, haut_en_bas) << true;
            QTest::newRow("32 bits" + sens + l) << fabriquer_bmp(largeur, 5, 32, haut_en_bas) << true;
            QTest::newRow("8 bits 256 couleurs" + sens + l)
                << fabriquer_bmp(largeur, 5, 8, haut_en_bas, 256) << true;
            QTest::newRow("8 bits 5 couleurs" + sens + l)
                << fabriquer_bmp(largeur, 5, 8, haut_en_bas, 5) << true;
        }
    }
    QTest::newRow("32 bits en-tête V5") << fabriquer_bmp(9, 4, 32, false, 0, 124) << true;
    QTest::newRow("24 bits en-tête V5") << fabriquer_bmp(9, 4, 24, true, 0, 124) << true;
    QTest::newRow("8 bits en-tête V5") << fabriquer_bmp(9, 4, 8, false, 17, 124) << true;
    // Files with masks, RLE and PNG are expected as not simple: they are left to Qt, yet must
    // still open with the same pixels.
    QTest::newRow("32 bits à masques") << fabriquer_bmp(9, 4, 32, false, 0, 40, 3) << false;
    QTest::newRow("32 bits V5 à masques") << fabriquer_bmp(9, 4, 32, true, 0, 124, 3) << false;
    QTest::newRow("RLE8") << rle8(11) << false;
    QTest::newRow("PNG") << enregistre(degrade(13, 7), "PNG") << false;
    QTest::newRow("BMP de Qt") << enregistre(degrade(13, 7), "BMP") << true;
    // clang-format on
}

// Pixel for pixel what Qt's reader gives, in the map window's opaque format.
void test_lire_bmp::comme_qt() {
    QFETCH(QByteArray, fichier);
    QFETCH(bool, simple);
    QTemporaryDir dossier;
    const QString chemin = dossier.filePath(QStringLiteral("carte.bmp"));
    QVERIFY(outils_test::ecrire_octets(chemin, fichier));
    const QImage qt = par_qt(chemin);
    // Without this, a file that neither reader could open might pass as two equal null images.
    QVERIFY(!qt.isNull());

    const bitmap_examine b = examiner_bitmap(chemin);
    QVERIFY(b.echec.ok());
    QCOMPARE(b.simple, simple);
    // The size is known from the examination, before decoding, and is positive for top-down files
    // too, although their header holds a negative height.
    QCOMPARE(b.taille, qt.size());
    echec_bitmap echec;
    const QImage image = lire_bitmap(chemin, echec);
    QVERIFY(echec.ok());
    QCOMPARE(image.format(), QImage::Format_RGB32);
    QCOMPARE(image, qt);
}

// Several files in one job, each cut into bands among threads, give each file's own pixels.
void test_lire_bmp::bandes_et_fichiers_ensemble() {
    QTemporaryDir dossier;
    // The files mix depths, row orders and an RLE file that goes through Qt. 777, 203 and 1290
    // rows are not multiples of 8, the largest thread count tried.
    const QByteArray fichiers[] = {fabriquer_bmp(301, 777, 24, false),
                                   fabriquer_bmp(1031, 203, 8, true, 200),
                                   fabriquer_bmp(517, 1290, 32, false), rle8(40)};
    std::vector<bitmap_examine> examines;
    QList<QImage> attendues;
    for (const QByteArray& f : fichiers) {
        const QString chemin = dossier.filePath(QString::number(examines.size()) + ".bmp");
        QVERIFY(outils_test::ecrire_octets(chemin, f));
        examines.push_back(examiner_bitmap(chemin));
        attendues << par_qt(chemin);
    }
    // Addresses are taken once examines is complete, because a push_back can move its elements and
    // leave earlier pointers dangling.
    std::vector<const bitmap_examine*> tous;
    for (const bitmap_examine& b : examines)
        tous.push_back(&b);
    for (int fils : {1, 3, 8}) {
        std::vector<QImage> images;
        std::vector<echec_bitmap> echecs;
        std::atomic<qint64> avance{0};
        decoder_bitmaps(tous, images, echecs, fils, &avance);
        // The progress count must end exactly on the announced total, whatever the number of
        // threads.
        QCOMPARE(avance.load(), octets_a_decoder(tous));
        for (size_t i = 0; i < images.size(); ++i) {
            QVERIFY(echecs[i].ok());
            QCOMPARE(images[i], attendues[qsizetype(i)]);
        }
    }
}

// A file cut short between its examination and its decoding, past the first slice that is
// read of it: that file fails as a reading stopped and gives no image, the others theirs.
void test_lire_bmp::fichier_coupe_pendant_la_lecture() {
    QTemporaryDir dossier;
    const QByteArray fichiers[] = {fabriquer_bmp(2000, 1000, 24, false),
                                   fabriquer_bmp(2000, 1000, 24, false),
                                   fabriquer_bmp(1031, 203, 8, true, 200)};
    std::vector<QString> chemins;
    QList<QImage> attendues;
    // The expected images are read here while the files are whole; the loop below shortens the
    // second one.
    for (const QByteArray& f : fichiers) {
        chemins.push_back(dossier.filePath(QString::number(chemins.size()) + ".bmp"));
        QVERIFY(outils_test::ecrire_octets(chemins.back(), f));
        attendues << par_qt(chemins.back());
    }
    for (int fils : {1, 3, 8}) {
        // Restores the file that the previous turn cut, so that its examination succeeds again.
        QVERIFY(outils_test::ecrire_octets(chemins[1], fichiers[1]));
        std::vector<bitmap_examine> examines;
        for (const QString& c : chemins)
            examines.push_back(examiner_bitmap(c));
        // Cutting after the examination leaves the recorded size out of date. 2,000,000 of the
        // 6,000,054 bytes go, so two thirds of the rows can still be read before the data runs
        // out.
        QVERIFY(QFile::resize(chemins[1], fichiers[1].size() - 1000 * 6000 / 3));
        std::vector<const bitmap_examine*> tous;
        for (const bitmap_examine& b : examines)
            tous.push_back(&b);
        std::vector<QImage> images;
        std::vector<echec_bitmap> echecs;
        decoder_bitmaps(tous, images, echecs, fils);
        QCOMPARE(echecs[1].g, echec_bitmap::lecture);
        QVERIFY(images[1].isNull());
        for (size_t i : {size_t(0), size_t(2)}) {
            QVERIFY(echecs[i].ok());
            QCOMPARE(images[i], attendues[qsizetype(i)]);
        }
    }
}

void test_lire_bmp::refus_data() {
    QTest::addColumn<QByteArray>("fichier");
    QTest::addColumn<QString>("raison");
    const QByteArray b24 = fabriquer_bmp(5, 3, 24, false); // 54 + 3 x 16 = 102 bytes
    const QByteArray b8 = fabriquer_bmp(5, 3, 8, true, 4); // 54 + 16 + 3 x 8 = 94 bytes
    QByteArray debut_loin = b24;
    // Byte 10 is the low byte of the pixel offset. 200 plus 48 bytes of pixels gives the 248
    // expected in the message.
    debut_loin[10] = char(200); // the pixels said to start at byte 200 of 102
    QByteArray rle_loin = rle8(11);
    // 250 plus the 10 bytes of RLE data gives the 260 expected, against a file of 72.
    rle_loin[10] = char(250);
    QByteArray immense = fabriquer_bmp(5, 3, 24, false);
    // Width is at 18 and height at 22. A0 86 01, low byte first, is 0x0186A0 = 100000; the fourth
    // byte is already zero.
    for (int i : {18, 22}) { // 100000 x 100000
        immense[i] = char(0xA0);
        immense[i + 1] = char(0x86);
        immense[i + 2] = char(0x01);
    }
    QByteArray immense_png = enregistre(degrade(3, 2), "PNG");
    // The PNG header's width and height (big-endian, at 16 and 20), then its checksum.
    for (int i : {16, 20}) {
        immense_png[i] = 0;
        immense_png[i + 1] = char(0x01);
        immense_png[i + 2] = char(0x86);
        immense_png[i + 3] = char(0xA0);
    }
    // A PNG chunk's checksum covers its type and data: 4 + 13 bytes from offset 12, stored at 29
    // high byte first. It is recomputed so that the size is what gets refused, not a damaged
    // header.
    const quint32 somme = crc32(immense_png.mid(12, 17));
    for (int i = 0; i < 4; ++i)
        immense_png[29 + i] = char((somme >> (8 * (3 - i))) & 0xFF);
    const QString tronque = QStringLiteral("le fichier s'arrête avant la fin de ses pixels : %1 "
                                           "octets sur %2");
    // clang-format off
    QTest::newRow("pixels coupés") << b24.left(101) << tronque.arg("101", "102");
    // 86 = 54 + 2 x 16: the cut falls exactly between two rows, so no row is partial.
    QTest::newRow("une ligne de moins") << b24.left(86) << tronque.arg("86", "102");
    QTest::newRow("en-tête seul") << b24.left(54) << tronque.arg("54", "102");
    // The total needed depends on how far the header can be read. With 30 bytes the info header's
    // size is known, so 14 + 40 = 54 are asked for; with 10 it is not, so the message asks for 18,
    // just enough to reach that size.
    QTest::newRow("dans l'en-tête") << b24.left(30) << tronque.arg("30", "54");
    QTest::newRow("dans l'en-tête de fichier") << b24.left(10) << tronque.arg("10", "18");
    QTest::newRow("8 bits dans la palette") << b8.left(60) << tronque.arg("60", "94");
    QTest::newRow("8 bits haut en bas coupé") << b8.left(93) << tronque.arg("93", "94");
    QTest::newRow("pixels après la fin") << debut_loin << tronque.arg("102", "248");
    QTest::newRow("RLE après la fin") << rle_loin << tronque.arg("72", "260");
    // Rows of 3000 bytes times 415, plus 54, make 1,245,054; large numbers are shown with their
    // thousands grouped.
    QTest::newRow("mondial coupé")
        << fabriquer_bmp(1000, 415, 24, false).left(1000) << tronque.arg("1 000", "1 245 054");
    // 100000 x 100000 pixels at 4 bytes each make 40 GB. The file is also far too short for them,
    // so this row fixes that the size limit is reported first.
    QTest::newRow("trop grand")
        << immense << QStringLiteral("100 000 × 100 000 pixels demanderaient 40 Go de mémoire "
                                     "(au plus 4 Go)");
    QTest::newRow("PNG trop grand")
        << immense_png << QStringLiteral("100 000 × 100 000 pixels demanderaient 40 Go de mémoire "
                                         "(au plus 4 Go)");
    QByteArray entete_inconnue = b24;
    // Byte 14 holds the info header's size; 41 is not an accepted one, and the file is refused as
    // an unknown image, not as a truncated one.
    entete_inconnue[14] = 41;
    QTest::newRow("en-tête de taille inconnue") << entete_inconnue << QStringLiteral("ce n'est pas une image que le programme sait lire");
    QTest::newRow("vide") << QByteArray() << QStringLiteral("ce n'est pas une image que le programme sait lire");
    QTest::newRow("texte") << QByteArray("pas une image") << QStringLiteral("ce n'est pas une image que le programme sait lire");
    // clang-format on
}

// A file that cannot hold what its header says is refused before any pixel is decoded.
void test_lire_bmp::refus() {
    QFETCH(QByteArray, fichier);
    QFETCH(QString, raison);
    QTemporaryDir dossier;
    const QString chemin = dossier.filePath(QStringLiteral("carte.bmp"));
    QVERIFY(outils_test::ecrire_octets(chemin, fichier));
    // A real image going in, so that the null check shows the refusal emptied it.
    QImage image(2, 2, QImage::Format_RGB32);
    const echec_bitmap echec = charger_bitmap(chemin, image);
    QVERIFY(image.isNull());
    // A fresh etat_application, with no language file read, gives the French text.
    QCOMPARE(raison_bitmap(etat_application(), echec), raison);
}

void test_lire_bmp::raisons_dans_la_langue_data() {
    QTest::addColumn<QString>("langue");
    QTest::addColumn<QString>("raison");
    // clang-format off
    QTest::newRow("français") << "francais.lng"
        << "le fichier s'arrête avant la fin de ses pixels : 101 octets sur 102";
    QTest::newRow("anglais") << "english.lng" << "the file ends before its pixels: 101 of 102 bytes";
    // clang-format on
}

// The reasons come from the language file that is read.
void test_lire_bmp::raisons_dans_la_langue() {
    QFETCH(QString, langue);
    QFETCH(QString, raison);
    etat_application etat;
    // The folder and the language name must be set before lire_langue, which takes both from etat.
    etat.dossier_programme = QStringLiteral(TAVELMOOR_LANG);
    etat.reglages.fixer(cle_reglage::lan, langue);
    QVERIFY(lire_langue(etat).ok);
    QTemporaryDir dossier;
    const QString chemin = dossier.filePath(QStringLiteral("carte.bmp"));
    QVERIFY(outils_test::ecrire_octets(chemin, fabriquer_bmp(5, 3, 24, false).left(101)));
    QImage image;
    QCOMPARE(raison_bitmap(etat, charger_bitmap(chemin, image)), raison);
    // No file has this path; a failure to open must have a text in the loaded language as well.
    QVERIFY(!raison_bitmap(etat, charger_bitmap(chemin + "x", image)).isEmpty());
}

// Every map that cannot be read is named in the one text, and a map of another size than the
// id map's is told while the maps still open.
void test_lire_bmp::cartes_qui_echouent_toutes_dites() {
    QTemporaryDir dossier;
    const QString bonne = dossier.filePath(QStringLiteral("id.bmp"));
    const QString coupee = dossier.filePath(QStringLiteral("coupee.bmp"));
    const QString autre = dossier.filePath(QStringLiteral("autre.bmp"));
    QVERIFY(outils_test::ecrire_octets(bonne, fabriquer_bmp(5, 3, 24, false)));
    QVERIFY(outils_test::ecrire_octets(coupee, fabriquer_bmp(5, 3, 24, false).left(90)));
    QVERIFY(outils_test::ecrire_octets(autre, fabriquer_bmp(6, 3, 8, false, 3)));
    const etat_application etat;

    ouverture_cartes o;
    // The same cut file serves as all three maps, and still gives three failures and three lines:
    // they are reported per map, not per file.
    std::vector<echec_carte> echecs = examiner_cartes(coupee, coupee, coupee, o);
    QCOMPARE(echecs.size(), size_t(3));
    QVERIFY(!cartes_ouvrables(echecs));
    QCOMPARE(texte_ouverture_cartes(etat, o, echecs).split(u'\n').size(), 3);

    // Map 2 is cut but the id map is good, so the maps can still open. Reusing o also requires
    // that this examination replace the results of the one before.
    echecs = examiner_cartes(bonne, coupee, autre, o);
    QCOMPARE(echecs.size(), size_t(1));
    QVERIFY(cartes_ouvrables(echecs));
    const QString raison = raison_bitmap(etat, echecs[0].echec);
    // Two lines for one failure: the difference in size between map 1 and the id map is added as a
    // warning and is not counted in echecs.
    QCOMPARE(texte_ouverture_cartes(etat, o, echecs),
             QStringLiteral("Carte 2 « %1 » ne peut pas être ouverte : %2\n"
                            "Carte 1 « %3 » mesure 5 × 3 pixels et la carte ID 6 × 3 : les "
                            "positions prises sur elle ne correspondront pas.")
                 .arg(coupee, raison, bonne));
    bitmaps_carte b;
    // Decoding works from what the last examination left in o. Map 2 is reported again and stays
    // null while the other two are delivered.
    QVERIFY(decoder_cartes(o, b).size() == 1);
    QVERIFY(!b.carte1.isNull() && b.carte2.isNull() && !b.id.isNull());
}

QTEST_APPLESS_MAIN(test_lire_bmp)
#include "test_lire_bmp.moc"
