// Opening the maps as the user meets it: bitmaps cut short refused with their reason, every
// failing map in one warning, maps of other sizes told, a decoding that fails late, the
// progress bar of a long opening and a second opening refused meanwhile; and a sprite bitmap
// cut short told by the overlay.

#include "common/fichiers.h"
#include "core/map/couleur_id.h"
#include "core/province/colonnes.h"
#include "monde_overlay.h"
#include "outils_test.h"
#include "ui/main/MDIForm1.h"
#include "ui/map/Form1.h"

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QPointer>
#include <QProgressBar>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <memory>

namespace {

const QString coupe = QStringLiteral("le fichier s'arrête avant la fin de ses pixels : "
                                     "1 000 octets sur 72 054");

QImage uni(QSize taille, QRgb couleur) {
    QImage image(taille, QImage::Format_RGB32);
    image.fill(couleur);
    return image;
}

} // namespace

class test_ouverture_cartes : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { outils_test::taire_notes_offscreen(); }
    void init();
    void cleanup();
    void cartes_coupees_data();
    void cartes_coupees();
    void cartes_d_autre_taille_data();
    void cartes_d_autre_taille();
    void decodage_qui_echoue_tard();
    void progression_et_seconde_ouverture();
    void sprite_coupe();

private:
    // A 200 x 120 bitmap of 24 bits (72,054 bytes), and the same cut after 1,000 bytes.
    QString bonne(const QString& nom, QRgb couleur, QSize taille = QSize(200, 120));
    QString coupee(const QString& nom);
    bool ouvrir(const QString& c1, const QString& c2, const QString& id) {
        etat->cartes.carte1 = c1;
        etat->cartes.carte2 = c2;
        etat->cartes.fichier_id = id;
        return fenetre->afficher_cartes();
    }
    std::unique_ptr<QTemporaryDir> dossier;
    std::unique_ptr<etat_application> etat;
    std::unique_ptr<MDIForm1> fenetre;
};

QString test_ouverture_cartes::bonne(const QString& nom, QRgb couleur, QSize taille) {
    const QString chemin = dossier->filePath(nom);
    if (!uni(taille, couleur).save(chemin, "BMP")) qFatal("cannot write %s", qPrintable(chemin));
    return chemin;
}

QString test_ouverture_cartes::coupee(const QString& nom) {
    const QString chemin = bonne(nom, rgb_pour_id(9));
    QFile f(chemin);
    if (!f.resize(1000)) qFatal("cannot cut %s", qPrintable(chemin));
    return chemin;
}

void test_ouverture_cartes::init() {
    dossier = std::make_unique<QTemporaryDir>();
    etat = std::make_unique<etat_application>();
    etat->dossier_programme = dossier->path();
    fenetre = std::make_unique<MDIForm1>(*etat);
    fenetre->show();
    QVERIFY(QTest::qWaitForWindowExposed(fenetre.get()));
}

void test_ouverture_cartes::cleanup() {
    fenetre.reset();
    etat.reset();
    dossier.reset();
}

void test_ouverture_cartes::cartes_coupees_data() {
    QTest::addColumn<int>("coupees"); // 1 map 1, 2 map 2, 4 the id map
    QTest::addColumn<bool>("ouvertes");
    // clang-format off
    QTest::newRow("carte 1") << 1 << false;
    QTest::newRow("carte 2") << 2 << true;
    QTest::newRow("carte ID") << 4 << false;
    QTest::newRow("carte 1 et carte ID") << 5 << false;
    QTest::newRow("les trois") << 7 << false;
    // clang-format on
}

// A bitmap cut short is never shown with made-up pixels: every map cut is named in one warning
// with its reason; without map 1 or the id map the window shown before stays.
void test_ouverture_cartes::cartes_coupees() {
    QFETCH(int, coupees);
    QFETCH(bool, ouvertes);
    const QString c1 = bonne("c1.bmp", qRgb(200, 180, 120));
    const QString c2 = bonne("c2.bmp", qRgb(90, 140, 200));
    const QString id = bonne("id.bmp", rgb_pour_id(57));
    QVERIFY(ouvrir(c1, c2, id));
    const QPointer<Form1> avant = fenetre->form1();

    const QString chemins[3] = {coupees & 1 ? coupee("c1_coupee.bmp") : c1,
                                coupees & 2 ? coupee("c2_coupee.bmp") : c2,
                                coupees & 4 ? coupee("id_coupee.bmp") : id};
    outils_test::repondeur boites;
    QCOMPARE(ouvrir(chemins[0], chemins[1], chemins[2]), ouvertes);
    QCOMPARE(boites.textes.size(), 1);
    const QString& texte = boites.textes[0];
    QCOMPARE(texte.count(coupe), qPopulationCount(uint(coupees)));
    for (int i = 0; i < 3; ++i)
        QCOMPARE(texte.contains(chemins[i] + QStringLiteral(" » ne peut pas être ouverte")),
                 bool(coupees & (1 << i)));
    if (ouvertes) {
        QVERIFY(fenetre->form1() && avant.isNull());
        QVERIFY(!fenetre->action(QStringLiteral("carte_2"))->isEnabled());
        QCOMPARE(fenetre->form1()->Picture_id2().pixel(10, 10), rgb_pour_id(57));
    } else {
        QCOMPARE(fenetre->form1(), avant.data());
        QVERIFY(fenetre->action(QStringLiteral("carte_2"))->isEnabled());
    }
}

void test_ouverture_cartes::cartes_d_autre_taille_data() {
    QTest::addColumn<int>("carte");
    QTest::addColumn<QString>("legende");
    QTest::newRow("carte 1") << 1 << QStringLiteral("Carte 1");
    QTest::newRow("carte 2") << 2 << QStringLiteral("Carte 2");
}

// Positions taken on a map of another size would not match the id map: told, and the maps
// open all the same.
void test_ouverture_cartes::cartes_d_autre_taille() {
    QFETCH(int, carte);
    QFETCH(QString, legende);
    const QString autre = bonne("autre.bmp", qRgb(1, 2, 3), QSize(150, 120));
    const QString c = bonne("c.bmp", qRgb(200, 180, 120));
    const QString id = bonne("id.bmp", rgb_pour_id(57));
    outils_test::repondeur boites;
    QVERIFY(ouvrir(carte == 1 ? autre : c, carte == 2 ? autre : c, id));
    QCOMPARE(boites.textes,
             QStringList{legende + QStringLiteral(" « ") + autre +
                         QStringLiteral(" » mesure 150 × 120 pixels et la carte ID 200 × 120 : "
                                        "les positions prises sur elle ne correspondront pas.")});
    QVERIFY(fenetre->form1());
    QCOMPARE(fenetre->form1()->Picture_id2().size(), QSize(200, 120));
}

// A file whose header is good but whose data is not: the old window has gone by then, so the
// user is told that the map window is closed, and the map menus are off.
void test_ouverture_cartes::decodage_qui_echoue_tard() {
    const QString c1 = bonne("c1.bmp", qRgb(200, 180, 120));
    const QString id = bonne("id.bmp", rgb_pour_id(57));
    QVERIFY(ouvrir(c1, QString(), id));
    const QString png = dossier->filePath(QStringLiteral("moitie.png"));
    QImage image(300, 200, QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, qRgb(x * 7 % 256, y * 3 % 256, (x ^ y) % 256));
    QVERIFY(image.save(png));
    QFile f(png);
    QVERIFY(f.resize(f.size() / 2));

    outils_test::repondeur boites;
    QVERIFY(!ouvrir(c1, QString(), png));
    QCOMPARE(boites.textes.size(), 1);
    QVERIFY(boites.textes[0].contains(png));
    QVERIFY(boites.textes[0].contains(QStringLiteral("la fenêtre de la carte est fermée")));
    QVERIFY(!fenetre->form1());
    for (const char* menu : {"mode", "carte", "graphisme"})
        QVERIFY(!fenetre->menu(QString::fromLatin1(menu))->menuAction()->isEnabled());
}

// A long opening shows its progress in the status bar while the window keeps running its
// events; "Ouvrir cartes" meanwhile is refused with a warning, and the opening ends well.
void test_ouverture_cartes::progression_et_seconde_ouverture() {
    // A PNG of one colour: a small file whose decoding takes a good second.
    const QString grande = dossier->filePath(QStringLiteral("grande.png"));
    QVERIFY(uni(QSize(10000, 8000), rgb_pour_id(57)).save(grande));
    etat->cartes.carte1 = grande;
    etat->cartes.carte2.clear();
    etat->cartes.fichier_id = grande;

    outils_test::repondeur boites;
    bool barre_vue = false, refus_essaye = false;
    int sondes_avec_barre = 0, hauteur_pendant = -1;
    const int hauteur_barre_etat = fenetre->statusBar()->height();
    int peintures = 0;
    class compteur : public QObject {
    public:
        int& n;
        explicit compteur(int& n_) : n(n_) {}
        bool eventFilter(QObject*, QEvent* e) override {
            if (e->type() == QEvent::Paint) ++n;
            return false;
        }
    } espion(peintures);
    QTimer sonde;
    QObject::connect(&sonde, &QTimer::timeout, [&] {
        auto* barre = fenetre->findChild<QProgressBar*>(QStringLiteral("progression_cartes"));
        if (!barre || !barre->isVisible()) return;
        // The status bar keeps its height: the map area does not shrink under the pointer.
        if (++sondes_avec_barre == 3) hauteur_pendant = fenetre->statusBar()->height();
        if (refus_essaye) return;
        barre_vue = true;
        barre->installEventFilter(&espion);
        barre->update();
        refus_essaye = true;
        // As the user picks the item again while the opening runs.
        fenetre->action(QStringLiteral("ouvrir_cartes"))->trigger();
    });
    sonde.start(10);
    QVERIFY(fenetre->afficher_cartes());
    sonde.stop();
    QVERIFY(barre_vue);
    QVERIFY(sondes_avec_barre >= 3);
    QCOMPARE(hauteur_pendant, hauteur_barre_etat);
    QCOMPARE(boites.textes, QStringList{QStringLiteral(
                                "Les cartes sont en cours d'ouverture : attendez la fin.")});
    QVERIFY(peintures > 0);
    QVERIFY(!fenetre->findChild<QProgressBar*>(QStringLiteral("progression_cartes")));
    QVERIFY(fenetre->form1());
    QCOMPARE(fenetre->form1()->Picture_id2().size(), QSize(10000, 8000));
    QCOMPARE(fenetre->form1()->Picture_id2().pixel(9999, 7999), rgb_pour_id(57));
}

// The overlay reads sprite bitmaps through the same checks: one cut short is told with its
// reason and its elements are left out.
void test_ouverture_cartes::sprite_coupe() {
    monde_overlay::monde m;
    m.ensemble(QStringLiteral("armées"), 0, QStringLiteral("A"), QStringLiteral("a.bmp"),
               monde_overlay::bitmap_deux_tons(160, 120, 40, qRgb(255, 0, 0), qRgb(0, 0, 255)), 0,
               0, 4);
    const QString sprite = m.dossier.filePath(QStringLiteral("gfx/bmp/a.bmp"));
    {
        QFile f(sprite);
        QVERIFY(f.resize(1000));
    }
    m.etat.document.remplir(7, col::armées_x, u"100");
    m.etat.document.remplir(7, col::armées_y, u"100");
    m.etat.cartes.carte1 = m.dossier.filePath(QStringLiteral("c1.bmp"));
    m.etat.cartes.fichier_id = m.dossier.filePath(QStringLiteral("id.bmp"));
    QVERIFY(uni(m.carte_id.size(), qRgb(128, 128, 128)).save(m.etat.cartes.carte1, "BMP"));
    QVERIFY(m.carte_id.save(m.etat.cartes.fichier_id, "BMP"));
    MDIForm1 f(m.etat);
    f.show();
    outils_test::repondeur boites;
    f.options();
    QVERIFY(f.afficher_cartes());
    boites.textes.clear();
    f.action(QStringLiteral("armées_menu"))->trigger();
    // Told in the status bar, without a box.
    auto* message = f.findChild<QLabel*>(QStringLiteral("Bar(message)"));
    QTRY_VERIFY(!message->text().isEmpty());
    QVERIFY(message->text().contains(chemin_natif(m.etat.GFX + QStringLiteral("\\bmp\\a.bmp"))));
    QVERIFY(message->text().contains(QStringLiteral(
        "le fichier s'arrête avant la fin de ses pixels : 1 000 octets sur 57 654")));
    QCOMPARE(boites.textes, QStringList());
    const QImage vue = f.form1()->Picture1()->grab().toImage();
    QCOMPARE(vue.pixel(100, 100), qRgb(128, 128, 128));
}

QTEST_MAIN(test_ouverture_cartes)
#include "test_ouverture_cartes.moc"
