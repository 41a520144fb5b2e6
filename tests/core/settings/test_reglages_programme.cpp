// The settings object: one signal per change, naming the setting, and the keys' names as
// "config.txt" and the chooser give them.

#include "core/settings/reglages.h"
#include "core/settings/reglages_programme.h"

#include <QSignalSpy>
#include <QtTest>

// These cases work on the settings object in memory; no file is read or written.
class test_reglages_programme : public QObject {
    Q_OBJECT
private slots:
    void un_signal_par_changement() {
        reglages_programme r;
        QSignalSpy change(&r, &reglages_programme::change);
        r.fixer(cle_reglage::csv2, QStringLiteral("c:\\jeu\\Province.csv"));
        // The same value a second time is no change and sends nothing, so the three calls give two
        // signals.
        r.fixer(cle_reglage::csv2, QStringLiteral("c:\\jeu\\Province.csv"));
        r.fixer(cle_reglage::lan, QStringLiteral("francais.lng"));
        QCOMPARE(change.size(), 2);
        QCOMPARE(change[0][0].value<cle_reglage>(), cle_reglage::csv2);
        QCOMPARE(change[1][0].value<cle_reglage>(), cle_reglage::lan);
        QCOMPARE(r.csv2(), QStringLiteral("c:\\jeu\\Province.csv"));
        QCOMPARE(r.lan(), QStringLiteral("francais.lng"));
        // A key never set reads as empty; setting csv2 must not touch csv.
        QVERIFY(r.csv().isEmpty());
    }

    void noms_des_cles_data() {
        QTest::addColumn<QString>("nom");
        QTest::addColumn<int>("cle"); // -1: no setting
        QTest::newRow("GFX") << "GFX" << int(cle_reglage::gfx);
        QTest::newRow("gfx2") << "gfx2" << int(cle_reglage::gfx2);
        QTest::newRow("Csv2") << "Csv2" << int(cle_reglage::csv2);
        QTest::newRow("PNG") << "PNG" << int(cle_reglage::png);
        // A sprite kind can stand first on a line of the file too, but it is no setting.
        QTest::newRow("ville") << "ville" << -1;
        QTest::newRow("vide") << "" << -1;
    }
    void noms_des_cles() {
        QFETCH(QString, nom);
        QFETCH(int, cle);
        const std::optional<cle_reglage> c = cle_nommee(nom);
        // No match comes back as an empty optional, turned into -1 to fit the column.
        QCOMPARE(c ? int(*c) : -1, cle);
        // Names are found in any case but given back in capitals: "Csv2" gives "CSV2".
        if (c) QCOMPARE(nom_cle(*c), nom.toUpper());
    }

    // The exported picture is remembered for the run only: "config.txt" keeps its own lines.
    void png_hors_du_fichier() {
        reglages_programme r;
        r.fixer(cle_reglage::png, QStringLiteral("c:\\carte.png"));
        r.fixer(cle_reglage::bmp, QStringLiteral("c:\\carte.bmp"));
        const QByteArray octets = octets_reglages(r, 0, {});
        QVERIFY(octets.contains("carte.bmp"));
        QVERIFY(!octets.contains("carte.png"));
        // The key must be missing as well; a PNG line with an empty value would still change the
        // file.
        QVERIFY(!octets.contains("PNG"));
    }
};

QTEST_GUILESS_MAIN(test_reglages_programme)
#include "test_reglages_programme.moc"
