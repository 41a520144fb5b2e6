// What a released click writes in each position-entry mode, and the terrain variant cycle.

#include "core/map/saisie_position.h"
#include "core/province/colonnes.h"

#include <QTest>

namespace {

// Renders each write as "id:column=text" in the order saisie_position returned it, so comparing
// two lists checks the order of the writes as well as their content. The column name and the text
// go in through one two-argument arg call, so a percent sign in one is not taken as a place for
// the other.
QStringList ecrites(const effet_clic& e) {
    QStringList l;
    for (const ecriture_cellule& w : e.ecritures)
        l << QStringLiteral("%1:%2=%3")
                 .arg(w.id)
                 .arg(colonne_nommee_de(w.colonne).nom.toString(), w.texte);
    return l;
}

} // namespace

// Qt Test pairs regles with regles_data and variante with variante_data by name and runs the
// function once per row. limite_y_et_port has no data function and runs once.
class test_saisie_position : public QObject {
    Q_OBJECT
private slots:
    void regles_data();
    void regles();
    void variante_data();
    void variante();
    void limite_y_et_port();
};

// The values of a row must follow the order and the types of these columns, since Qt Test matches
// them by position. Columns ending in _apres hold the port state expected after the click.
void test_saisie_position::regles_data() {
    QTest::addColumn<QString>("mode");
    QTest::addColumn<int>("bouton");
    QTest::addColumn<int>("touches");
    QTest::addColumn<int>("province");
    QTest::addColumn<int>("etape");
    QTest::addColumn<QStringList>("attendu");
    QTest::addColumn<int>("etape_apres");
    QTest::addColumn<int>("port_apres");
    // True in the rows that write something, except the first port click, which waits for the
    // second; false where nothing is written.
    QTest::addColumn<bool>("redessiner");

    // Every case presses at (35, 40) with the map's corner at (1000, 2000); the port step
    // before the click remembers province 12.
    const int G = bouton_gauche, D = bouton_droit, M = bouton_milieu;
    const int maj = touche_maj, ctrl = touche_ctrl, alt = touche_alt;
    // Column names such as armées_x hold accents, hence the decoding from UTF-8. An empty list
    // means the click must write nothing.
    auto L = [](std::initializer_list<const char*> l) {
        QStringList r;
        for (const char* s : l)
            r << QString::fromUtf8(s);
        return r;
    };
    // clang-format off
    QTest::newRow("1 ville gauche") << "ville" << G << 0 << 57 << 0 << L({"57:ville_x=1035", "57:ville_y=2040"}) << 0 << 12 << true;
    // The modifier keys have no effect outside the dessin mode, even all three together.
    QTest::newRow("1 ville gauche, touches") << "ville" << G << (maj | ctrl | alt) << 57 << 0 << L({"57:ville_x=1035", "57:ville_y=2040"}) << 0 << 12 << true;
    QTest::newRow("2 armées gauche") << "armées" << G << 0 << 57 << 0 << L({"57:armées_x=1035", "57:armées_y=2040"}) << 0 << 12 << true;
    // The port step starts at 1 and stays 1: a click in another mode leaves a half-entered port as
    // it was.
    QTest::newRow("3 manuf gauche") << "manuf" << G << alt << 57 << 1 << L({"57:manuf_x=1035", "57:manuf_y=2040"}) << 1 << 12 << true;
    // The variant written follows the one regles stored for this slot: 3 becomes 4.
    QTest::newRow("4 dessin 1") << "dessin" << G << 0 << 57 << 0 << L({"57:dessin1_x=1035", "57:dessin1_y=2040", "57:dessin1_variante=4"}) << 0 << 12 << true;
    // The stored variant is 7, the end of the cycle, so it goes back to 0.
    QTest::newRow("5 dessin 2, Maj") << "dessin" << G << maj << 57 << 0 << L({"57:dessin2_x=1035", "57:dessin2_y=2040", "57:dessin2_variante=0"}) << 0 << 12 << true;
    // No variant is stored for slot 3, and the missing value counts as 0, giving 1.
    QTest::newRow("6 dessin 3, Ctrl") << "dessin" << G << ctrl << 57 << 0 << L({"57:dessin3_x=1035", "57:dessin3_y=2040", "57:dessin3_variante=1"}) << 0 << 12 << true;
    // The stored "abc" is not a number and also counts as 0, giving 1.
    QTest::newRow("7 dessin 4, Maj+Ctrl") << "dessin" << G << (maj | ctrl) << 57 << 0 << L({"57:dessin4_x=1035", "57:dessin4_y=2040", "57:dessin4_variante=1"}) << 0 << 12 << true;
    // The second click writes to province 12, remembered from the first, and the clicked id 1500
    // is the value. The step returns to 0 while the remembered province stays.
    QTest::newRow("8 port, 2e clic") << "port" << G << 0 << 1500 << 1 << L({"12:port_mer=1500"}) << 0 << 12 << true;
    // The first click stores the position, moves the step to 1 and remembers 57 in place of 12.
    QTest::newRow("9 port, 1er clic") << "port" << G << ctrl << 57 << 0 << L({"57:port_x=1035", "57:port_y=2040"}) << 1 << 57 << false;
    QTest::newRow("10 ville droit") << "ville" << D << 0 << 57 << 0 << L({"57:ville_x=-1", "57:ville_y=-1"}) << 0 << 12 << true;
    QTest::newRow("11 armées droit") << "armées" << D << alt << 57 << 0 << L({"57:armées_x=-1", "57:armées_y=-1"}) << 0 << 12 << true;
    // A right click clears the two coordinates and leaves the variant untouched.
    QTest::newRow("12 dessin 1 droit") << "dessin" << D << 0 << 57 << 0 << L({"57:dessin1_x=-1", "57:dessin1_y=-1"}) << 0 << 12 << true;
    QTest::newRow("13 dessin 2 droit") << "dessin" << D << maj << 57 << 0 << L({"57:dessin2_x=-1", "57:dessin2_y=-1"}) << 0 << 12 << true;
    QTest::newRow("14 dessin 3 droit") << "dessin" << D << ctrl << 57 << 0 << L({"57:dessin3_x=-1", "57:dessin3_y=-1"}) << 0 << 12 << true;
    QTest::newRow("15 dessin 4 droit") << "dessin" << D << (maj | ctrl) << 57 << 0 << L({"57:dessin4_x=-1", "57:dessin4_y=-1"}) << 0 << 12 << true;
    QTest::newRow("16 manuf droit") << "manuf" << D << 0 << 57 << 0 << L({"57:manuf_x=-1", "57:manuf_y=-1"}) << 0 << 12 << true;
    // The right click acts on the clicked province 57, not on the remembered 12, and ends the
    // entry in progress by bringing the step back to 0.
    QTest::newRow("17 port droit") << "port" << D << 0 << 57 << 1 << L({"57:port_mer=0", "57:port_x=-1", "57:port_y=-1"}) << 0 << 12 << true;
    QTest::newRow("mode sans casse") << "VILLE" << G << 0 << 57 << 0 << L({"57:ville_x=1035", "57:ville_y=2040"}) << 0 << 12 << true;
    QTest::newRow("mode accentué sans casse") << "ARMÉES" << D << 0 << 57 << 0 << L({"57:armées_x=-1", "57:armées_y=-1"}) << 0 << 12 << true;
    QTest::newRow("bouton du milieu") << "ville" << M << 0 << 57 << 0 << L({}) << 0 << 12 << false;
    QTest::newRow("bouton du milieu, port") << "port" << M << 0 << 57 << 1 << L({}) << 1 << 12 << false;
    // Alt cancels a click in dessin mode, alone or with Maj, for both buttons.
    QTest::newRow("dessin avec Alt") << "dessin" << G << alt << 57 << 0 << L({}) << 0 << 12 << false;
    QTest::newRow("dessin avec Maj+Alt") << "dessin" << G << (maj | alt) << 57 << 0 << L({}) << 0 << 12 << false;
    QTest::newRow("dessin droit avec Alt") << "dessin" << D << alt << 57 << 0 << L({}) << 0 << 12 << false;
    QTest::newRow("mode normal") << "normal" << G << 0 << 57 << 0 << L({}) << 0 << 12 << false;
    // Id 0 (black in the id map) is the fixed line that no save writes: a click on it is
    // ignored, as on the ids beyond the table, and the port step stays as it was.
    QTest::newRow("id 0, ville") << "ville" << G << 0 << 0 << 0 << L({}) << 0 << 12 << false;
    QTest::newRow("id 0, dessin droit") << "dessin" << D << maj << 0 << 0 << L({}) << 0 << 12 << false;
    QTest::newRow("id 0, port 1er clic") << "port" << G << 0 << 0 << 0 << L({}) << 0 << 12 << false;
    QTest::newRow("id 0, port 2e clic") << "port" << G << 0 << 0 << 1 << L({}) << 1 << 12 << false;
    QTest::newRow("id 0, port droit") << "port" << D << 0 << 0 << 1 << L({}) << 1 << 12 << false;
    QTest::newRow("id 1") << "manuf" << G << 0 << 1 << 0 << L({"1:manuf_x=1035", "1:manuf_y=2040"}) << 0 << 12 << true;
    // 2018 is the last id accepted; 2019 in the next row is the first one refused.
    QTest::newRow("id 2018") << "armées" << D << 0 << 2018 << 0 << L({"2018:armées_x=-1", "2018:armées_y=-1"}) << 0 << 12 << true;
    QTest::newRow("id 2019") << "ville" << G << 0 << 2019 << 0 << L({}) << 0 << 12 << false;
    QTest::newRow("id 4095") << "ville" << D << 0 << 4095 << 0 << L({}) << 0 << 12 << false;
    // A refused second click keeps step 1 and province 12, so the sea can still be chosen by
    // another click.
    QTest::newRow("port, 2e clic hors table") << "port" << G << 0 << 4095 << 1 << L({}) << 1 << 12 << false;
    QTest::newRow("port, 1er clic hors table") << "port" << G << 0 << 2500 << 0 << L({}) << 0 << 12 << false;
    // clang-format on
}

void test_saisie_position::regles() {
    QFETCH(QString, mode);
    QFETCH(int, bouton);
    QFETCH(int, touches);
    QFETCH(int, province);
    QFETCH(int, etape);
    QFETCH(QStringList, attendu);
    QFETCH(int, etape_apres);
    QFETCH(int, port_apres);
    QFETCH(bool, redessiner);

    // The table is built anew for each row, so no row depends on another. Slot 3 is left without a
    // variant on purpose for the Ctrl row.
    table_provinces t;
    t.ecrire(57, col::dessin1_variante, u"3");
    t.ecrire(57, col::dessin2_variante, u"7");
    t.ecrire(57, col::dessin4_variante, u"abc");
    clic_carte c;
    // QVERIFY leaves the function on failure, so the dereference below is not reached with an
    // unknown mode name.
    QVERIFY(mode_nomme(mode));
    c.mode = *mode_nomme(mode);
    c.bouton = bouton;
    c.touches = touches;
    c.province = province;
    // The map corner plus the point in the window gives the expected position: 1000 + 35 = 1035
    // and 2000 + 40 = 2040.
    c.coord_x = 1000;
    c.coord_y = 2000;
    c.clic_x = 35;
    c.clic_y = 40;
    c.etape_port = etape;
    c.province_port = 12;
    const effet_clic e = saisie_position(c, t);
    QCOMPARE(ecrites(e), attendu);
    QCOMPARE(e.etape_port, etape_apres);
    QCOMPARE(e.province_port, port_apres);
    QCOMPARE(e.redessiner, redessiner);
}

void test_saisie_position::variante_data() {
    QTest::addColumn<QString>("avant");
    QTest::addColumn<QString>("apres");
    // clang-format off
    QTest::newRow("3") << "3" << "4";
    QTest::newRow("6") << "6" << "7";
    QTest::newRow("7") << "7" << "0";
    // A value already past the end of the cycle goes to 0, as 7 does.
    QTest::newRow("9") << "9" << "0";
    QTest::newRow("0") << "0" << "1";
    QTest::newRow("vide") << "" << "1";
    QTest::newRow("lettres") << "abc" << "1";
    // Leading blanks are skipped and reading stops at the first character that is not part of the
    // number, so 2 is read and 3 returned.
    QTest::newRow("blancs et suite") << " 2x" << "3";
    QTest::newRow("fraction") << "2.5" << "3.5";
    // The fraction is kept and 7.5 does not wrap: testing the result against 7 would wrongly give
    // 0 here.
    QTest::newRow("6.5") << "6.5" << "7.5";
    QTest::newRow("négatif") << "-3" << "-2";
    // clang-format on
}

void test_saisie_position::variante() {
    QFETCH(QString, avant);
    QFETCH(QString, apres);
    QCOMPARE(variante_suivante(avant), apres);
}

// Outside the 16-bit range the y position cannot be written: the clicks that need it are
// ignored, those that write "-1" are not.
void test_saisie_position::limite_y_et_port() {
    table_provinces t;
    clic_carte c;
    c.mode = mode_outil::port;
    c.bouton = bouton_gauche;
    c.province = 57;
    c.coord_x = 0.5;
    // 32760 + 7 = 32767, the largest signed 16-bit value, so this click is still accepted. The x
    // position keeps its fraction: 0.5 + 10 = 10.5.
    c.coord_y = 32760;
    c.clic_x = 10;
    c.clic_y = 7;
    effet_clic e = saisie_position(c, t);
    QCOMPARE(ecrites(e), QStringList({"57:port_x=10.5", "57:port_y=32767"}));
    QCOMPARE(e.etape_port, 1);

    // The caller carries the step and the province from one click to the next, so the test sets
    // them by hand.
    c.etape_port = 1;
    c.province_port = 57;
    c.province = 1500;
    c.clic_y = 100; // the second click's point is not written: no limit applies
    e = saisie_position(c, t);
    QCOMPARE(ecrites(e), QStringList({"57:port_mer=1500"}));
    QCOMPARE(e.etape_port, 0);

    // Back at step 0 the same point needs its y written: 32760 + 100 = 32860 is out of range. The
    // whole click is dropped, x included, and the step does not advance.
    c.etape_port = 0;
    c.province = 57;
    e = saisie_position(c, t);
    QVERIFY(e.ecritures.empty());
    QCOMPARE(e.etape_port, 0);
    QVERIFY(!e.redessiner);

    c.mode = mode_outil::ville;
    c.bouton = bouton_droit;
    e = saisie_position(c, t);
    QCOMPARE(ecrites(e), QStringList({"57:ville_x=-1", "57:ville_y=-1"}));
}

QTEST_APPLESS_MAIN(test_saisie_position)
#include "test_saisie_position.moc"
