// The demo game folder: the generator always writes the same bytes, and what it writes is a
// consistent game folder (the province file, the id map and the stored positions agree).

#include "core/map/couleur_id.h"
#include "outils_test.h"
#include "core/province/colonnes.h"
#include "core/province/fichier_provinces.h"

#include <QDirIterator>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>
#include <set>

namespace {

// Every file below `dossier`, as paths relative to it, in name order.
QStringList fichiers_sous(const QString& dossier) {
    QStringList liste;
    QDirIterator it(dossier, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext())
        liste << QDir(dossier).relativeFilePath(it.next());
    liste.sort();
    return liste;
}

using outils_test::nombre;

} // namespace

class test_generateur_demo : public QObject {
    Q_OBJECT
    QTemporaryDir racine_;
    QString jeu_; // the first generated folder, inspected by the tests after the first

private slots:
    void initTestCase() {
        QVERIFY(racine_.isValid());
        // Two runs at once, in two processes, into two folders.
        QProcess a, b;
        a.start(QStringLiteral(TAVELMOOR_GENERATEUR_DEMO), {racine_.filePath("a")});
        b.start(QStringLiteral(TAVELMOOR_GENERATEUR_DEMO), {racine_.filePath("b")});
        for (QProcess* p : {&a, &b}) {
            QVERIFY(p->waitForFinished(300000));
            QCOMPARE(p->exitStatus(), QProcess::NormalExit);
            QVERIFY2(p->exitCode() == 0, p->readAllStandardError().constData());
        }
        jeu_ = racine_.filePath("a");
    }

    void deux_executions_memes_octets() {
        const QStringList liste_a = fichiers_sous(racine_.filePath("a"));
        QCOMPARE(fichiers_sous(racine_.filePath("b")), liste_a);
        for (const char* nom : {"Province.csv", "id.bmp", "carte1.bmp", "carte2.bmp"})
            QVERIFY2(liste_a.contains(nom), qPrintable(nom));
        for (const QString& nom : liste_a) {
            const QByteArray octets = outils_test::lire_octets(racine_.filePath("a/" + nom));
            QVERIFY2(!octets.isEmpty(), qPrintable(nom));
            QVERIFY2(octets == outils_test::lire_octets(racine_.filePath("b/" + nom)),
                     qPrintable(nom));
        }
    }

    // Every province of the file is painted on the id map in its exact colour, and nothing
    // else is: no colour of an unused id, no colour with stray low bits.
    void carte_id_et_fichier_concordent() {
        table_provinces t;
        QVERIFY(lire_fichier_provinces(QDir(jeu_).filePath("Province.csv"), t).ok);
        std::set<int> dans_fichier;
        for (int id = 1; id <= id_max; ++id)
            if (!t.cellule(id, col::nom_province).isEmpty()) dans_fichier.insert(id);
        QVERIFY(dans_fichier.size() >= 250);
        // Ids run from 1 without a gap.
        QCOMPARE(*dans_fichier.rbegin(), int(dans_fichier.size()));

        const QImage carte(QDir(jeu_).filePath("id.bmp"));
        QCOMPARE(carte.size(), QSize(2400, 1200));
        std::set<int> sur_carte;
        for (int y = 0; y < carte.height(); ++y)
            for (int x = 0; x < carte.width(); ++x) {
                const QRgb c = carte.pixel(x, y);
                const int id = couleur_en_id(qint32(c & 0xffffff));
                if (rgb_pour_id(id) != (c | 0xff000000u))
                    QFAIL(qPrintable(QStringLiteral("inexact colour at %1,%2").arg(x).arg(y)));
                sur_carte.insert(id);
            }
        QVERIFY(sur_carte == dans_fichier);
        for (const char* nom : {"carte1.bmp", "carte2.bmp"})
            QCOMPARE(QImage(QDir(jeu_).filePath(nom)).size(), carte.size());
    }

    // Every stored position lies inside its own province; ports open on a sea province that
    // touches the port's province.
    void positions_dans_leur_province() {
        table_provinces t;
        QVERIFY(lire_fichier_provinces(QDir(jeu_).filePath("Province.csv"), t).ok);
        const QImage carte(QDir(jeu_).filePath("id.bmp"));
        auto province_en = [&](int x, int y) {
            if (!carte.rect().contains(x, y)) return -1;
            return couleur_en_id(qint32(carte.pixel(x, y) & 0xffffff));
        };
        // Pairs of provinces that touch, from one pass over the map.
        std::set<std::pair<int, int>> contacts;
        for (int y = 0; y + 1 < carte.height(); ++y)
            for (int x = 0; x + 1 < carte.width(); ++x) {
                const int a = province_en(x, y);
                for (int b : {province_en(x + 1, y), province_en(x, y + 1)})
                    if (a != b) {
                        contacts.insert({a, b});
                        contacts.insert({b, a});
                    }
            }
        int ports = 0, terres = 0, mers = 0;
        for (int id = 1; id <= id_max && !t.cellule(id, col::nom_province).isEmpty(); ++id) {
            const int terrain = nombre(t.cellule(id, col::terrain));
            const bool mer = terrain == 5;
            QVERIFY2(terrain >= 0 && terrain <= 5, qPrintable(QString::number(id)));
            (mer ? mers : terres)++;
            std::vector<int> colonnes = {col::ville_x,   col::armées_x,  col::manuf_x,
                                         col::dessin1_x, col::dessin2_x, col::dessin3_x,
                                         col::dessin4_x};
            const int port_x = nombre(t.cellule(id, col::port_x)),
                      port_y = nombre(t.cellule(id, col::port_y));
            const int mer_port = nombre(t.cellule(id, col::port_mer));
            if (port_x == -1 && port_y == -1) {
                QCOMPARE(mer_port, 0);
            } else {
                QVERIFY2(!mer, qPrintable(QString::number(id)));
                colonnes.push_back(31);
                ++ports;
                QCOMPARE(nombre(t.cellule(mer_port, col::terrain)), 5);
                QCOMPARE(t.cellule(id, col::cote).toString(), QStringLiteral("coastal"));
                QVERIFY2(contacts.count({id, mer_port}), qPrintable(QString::number(id)));
            }
            for (int c : colonnes) {
                const int x = nombre(t.cellule(id, c)), y = nombre(t.cellule(id, c + 1));
                QVERIFY2(province_en(x, y) == id,
                         qPrintable(QStringLiteral("province %1, column %2: (%3, %4) is in %5")
                                        .arg(id)
                                        .arg(c)
                                        .arg(x)
                                        .arg(y)
                                        .arg(province_en(x, y))));
            }
            for (int c : {38, 41, 44, 47}) {
                const int variante = nombre(t.cellule(id, c));
                QVERIFY(variante >= 0 && variante <= 7);
            }
        }
        QVERIFY(terres >= 150);
        QVERIFY(mers >= 50);
        QVERIFY(ports >= 40);
    }

    // The terrain drawings the editor asks for: five families required, the plains too, each
    // bitmap two square frames wide.
    void dessins_de_terrain() {
        for (const char* famille : {"desert", "forest", "ice", "marsh", "mountain", "plains"})
            for (int v = 0; v < 8; ++v) {
                const QString nom = QStringLiteral("gfx2/%1%2.bmp").arg(famille).arg(v);
                const QImage image(QDir(jeu_).filePath(nom));
                QVERIFY2(!image.isNull(), qPrintable(nom));
                QCOMPARE(image.width(), 2 * image.height());
            }
    }
};

QTEST_MAIN(test_generateur_demo)
#include "test_generateur_demo.moc"
