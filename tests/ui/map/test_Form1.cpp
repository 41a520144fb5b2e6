// The map window as the user meets it: opening the maps, the Carte and Mode menus, the status
// bar, province picking, the selection marks and position entry by clicks.

#include "core/lang/langue.h"
#include "core/map/couleur_id.h"
#include "core/map/vue_carte.h"
#include "core/province/colonnes.h"
#include "core/table/filtre_tableau.h"
#include "core/table/modele_tableau.h"
#include "outils_test.h"
#include "provinces_essai.h"
#include "ui/main/MDIForm1.h"
#include "ui/map/Form1.h"
#include "ui/map/apercu_ui.h"
#include "ui/panel/panneau_ui.h"
#include "ui/table/tableau_ui.h"

#include <QAction>
#include <QDockWidget>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QWheelEvent>
#include <memory>

namespace {

// Points of the id map: province 57 top left, 103 top right, 1500 bottom left, white (4095)
// bottom right, with a black strip (id 0) along its bottom edge.
const QPoint sur_57(35, 40), sur_103(150, 30), sur_1500(50, 100), sur_blanc(150, 100),
    sur_noir(180, 115);
const QColor couleur_carte1(200, 180, 120), couleur_carte2(90, 140, 200);

QImage carte_id() {
    QImage image(200, 120, QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const int id = y < 60                 ? (x < 100 ? 57 : 103)
                           : x < 100              ? 1500
                           : y >= 110 && x >= 160 ? 0
                                                  : 4095;
            image.setPixel(x, y, rgb_pour_id(id));
        }
    return image;
}

// A larger map whose province changes every 8 pixels both ways, so that a click tells which
// map pixel it read: the province of pixel (x, y).
int province_de(int x, int y) {
    return 1 + (x / 8) % 40 + 40 * ((y / 8) % 40);
}

QImage carte_quadrillee(QSize taille) {
    QImage image(taille, QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, rgb_pour_id(province_de(x, y)));
    return image;
}

// A turn of the wheel over a point of a widget, as the platform sends it.
void tourner_molette(QWidget* w, QPoint point, QPoint angle, Qt::KeyboardModifiers touches) {
    QWheelEvent e(QPointF(point), QPointF(w->mapToGlobal(point)), QPoint(), angle, Qt::NoButton,
                  touches, Qt::NoScrollPhase, false);
    QApplication::sendEvent(w, &e);
}

QImage uni(QSize taille, const QColor& couleur) {
    QImage image(taille, QImage::Format_RGB32);
    image.fill(couleur);
    return image;
}

} // namespace

class test_Form1 : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void ouverture_par_le_dialogue();
    void menu_carte();
    void barre_d_etat();
    void clic_normal_data();
    void clic_normal();
    void ctrl_clic_apres_le_tableau_data();
    void ctrl_clic_apres_le_tableau();
    void marques();
    void reouverture_carte_id_cochee();
    void modes_data();
    void modes();
    void normal_efface_la_selection();
    void position_ville();
    void appui_et_relache_sur_deux_provinces();
    void variantes_de_dessin();
    void port_en_deux_clics();
    void clic_sur_le_noir_ignore();
    void y_hors_limites_ignore();
    void bitmaps_illisibles();
    void grande_carte_defile();
    void clics_au_zoom_data();
    void clics_au_zoom();
    void molette_ctrl_garde_le_point();
    void modes_gardent_le_centre();
    void port_dit_le_clic_suivant();
    void zoom_par_menus_et_touches();
    void defilement_molette_et_glisser();
    void marques_au_zoom_data();
    void marques_au_zoom();
    void barre2_vide_hors_carte();
    void apercu_et_centrer_sur();
    void apercu_suit_la_carte_montree();

private:
    void ouvrir(const QString& carte2 = QString());
    // Opens a 2000 x 1200 map of province_de at once as map 1 and the id map.
    void ouvrir_quadrillee();
    QMdiArea* zone() const { return fenetre->zone_mdi(); }
    // Sets the zoom through the Carte menu, one step at a time, as the user does.
    void zoomer_jusqu_a(int index) {
        while (form1()->zoom() < index)
            fenetre->action(QStringLiteral("zoom_plus"))->trigger();
        while (form1()->zoom() > index)
            fenetre->action(QStringLiteral("zoom_moins"))->trigger();
        QCOMPARE(form1()->zoom(), index);
    }
    void defiler_jusqu_a(QPoint valeur) {
        zone()->horizontalScrollBar()->setValue(valeur.x());
        zone()->verticalScrollBar()->setValue(valeur.y());
        QCOMPARE(form1()->defilement(), valeur);
        // The pointer's enter and leave from the move of the map, before the next action.
        QCoreApplication::processEvents();
    }
    // A point of the MDI area's viewport as a point of Picture1.
    QPoint sur_image(QPoint vue) const {
        return form1()->Picture1()->mapFrom(zone()->viewport(), vue);
    }
    Form1* form1() const { return fenetre->form1(); }
    QPlainTextEdit* boite_selection() const {
        return fenetre->findChild<QPlainTextEdit*>(QStringLiteral("sélection"));
    }
    QString boite() const { return boite_selection()->toPlainText(); }
    QList<int> choisies() const { return outils_test::ids_choisis(etat->province_choisie); }
    QImage vue(QWidget* w) const { return w->grab().toImage(); }
    void cliquer(const QPoint& p, Qt::MouseButton b = Qt::LeftButton,
                 Qt::KeyboardModifiers m = Qt::NoModifier) {
        QTest::mouseClick(form1()->Picture1(), b, m, p);
    }
    void choisir_mode(const QString& item) {
        QAction* a = fenetre->action(item);
        a->setEnabled(true); // as `options` does when the kind has sprites
        a->trigger();
    }

    std::unique_ptr<QTemporaryDir> dossier;
    std::unique_ptr<etat_application> etat;
    std::unique_ptr<MDIForm1> fenetre;
    QString chemin1, chemin2, chemin_id;
};

void test_Form1::init() {
    dossier = std::make_unique<QTemporaryDir>();
    etat = std::make_unique<etat_application>();
    etat->dossier_programme = dossier->path();
    for (int i = 1; i <= 7; ++i)
        etat->bar[size_t(i)] = QStringLiteral("barre %1").arg(i);
    chemin1 = dossier->filePath(QStringLiteral("carte1.bmp"));
    chemin2 = dossier->filePath(QStringLiteral("carte2.png"));
    chemin_id = dossier->filePath(QStringLiteral("id.bmp"));
    QVERIFY(uni(QSize(200, 120), couleur_carte1).save(chemin1));
    QVERIFY(uni(QSize(200, 120), couleur_carte2).save(chemin2));
    QVERIFY(carte_id().save(chemin_id));
    fenetre = std::make_unique<MDIForm1>(*etat);
    fenetre->show();
    QVERIFY(QTest::qWaitForWindowExposed(fenetre.get()));
}

void test_Form1::cleanup() {
    fenetre.reset();
    etat.reset();
    dossier.reset();
}

void test_Form1::ouvrir(const QString& carte2) {
    etat->cartes.carte1 = chemin1;
    etat->cartes.carte2 = carte2;
    etat->cartes.fichier_id = chemin_id;
    QVERIFY(fenetre->afficher_cartes());
    QVERIFY(form1());
}

void test_Form1::ouverture_par_le_dialogue() {
    QVERIFY(!fenetre->menu(QStringLiteral("carte"))->menuAction()->isEnabled());
    etat->outil.port.etape = 1;
    // The kinds that have sprite sets: their first Graphisme item is checked on opening.
    for (const char* item : {"ville_graph(1)", "port_graph(1)", "dessin_graph"})
        fenetre->action(QString::fromUtf8(item))->setEnabled(true);
    fenetre->action(QStringLiteral("armée_graph(1)"))->setEnabled(false);
    {
        outils_test::quand_visible remplir(QStringLiteral("Form2"), [this](QWidget* d) {
            d->findChild<QLineEdit*>(QStringLiteral("Text1(0)"))->setText(chemin1);
            d->findChild<QLineEdit*>(QStringLiteral("Text1(2)"))->setText(chemin_id);
            QTest::keyClicks(d->findChild<QLineEdit*>(QStringLiteral("Text3")),
                             QStringLiteral("12.5"));
            QTest::keyClicks(d->findChild<QLineEdit*>(QStringLiteral("Text4")),
                             QStringLiteral("-7"));
            QTest::mouseClick(d->findChild<QPushButton*>(QStringLiteral("Command1")),
                              Qt::LeftButton);
        });
        fenetre->action(QStringLiteral("ouvrir_cartes"))->trigger();
        QCOMPARE(remplir.fois, 1);
    }
    Form1* f = form1();
    QVERIFY(f);
    QCOMPARE(f->windowTitle(), QStringLiteral("Form1"));
    QCOMPARE(f->pos(), QPoint(0, 0));
    QCOMPARE(f->widget()->size(), QSize(200, 120));
    QVERIFY(f->rect().contains(f->widget()->geometry()));
    QVERIFY(f->Picture1()->isVisible());
    QVERIFY(!f->Picture2()->isVisible() && !f->Picture_id()->isVisible());
    QCOMPARE(f->Picture_id2().constBits(), f->Picture_id()->image().constBits());
    QCOMPARE(etat->cartes.coord_x, 12.5);
    QCOMPARE(etat->cartes.coord_y, qint16(-7));
    QCOMPARE(etat->outil.port.etape, 0);
    for (const char* m : {"carte", "mode", "graphisme"})
        QVERIFY(fenetre->menu(QString::fromLatin1(m))->menuAction()->isEnabled());
    QVERIFY(!fenetre->action(QStringLiteral("gfx"))->isEnabled());
    QVERIFY(!fenetre->action(QStringLiteral("carte_2"))->isEnabled());
    QCOMPARE(fenetre->barre(1)->text(), QStringLiteral("barre 1"));
    for (const char* item : {"ville_graph(1)", "port_graph(1)", "dessin_graph"})
        QVERIFY(fenetre->action(QString::fromUtf8(item))->isChecked());
    QVERIFY(!fenetre->action(QStringLiteral("armée_graph(1)"))->isChecked());
    QVERIFY(!fenetre->action(QStringLiteral("ville_graph(2)"))->isChecked());
    // The opening is over: a click on a checked item takes its mark away, as any click does.
    fenetre->action(QStringLiteral("ville_graph(1)"))->trigger();
    QVERIFY(!fenetre->action(QStringLiteral("ville_graph(1)"))->isChecked());

    // Cancelled by the frame: the window and the menus stay.
    fenetre->barre(1)->setText(QStringLiteral("avant"));
    int resultat = -1;
    outils_test::quand_visible fermer(QStringLiteral("Form2"), [&resultat](QWidget* d) {
        d->close();
        resultat = qobject_cast<QDialog*>(d)->result();
    });
    fenetre->action(QStringLiteral("ouvrir_cartes"))->trigger();
    QCOMPARE(fermer.fois, 1);
    QCOMPARE(resultat, int(QDialog::Rejected));
    QCOMPARE(form1(), f);
    QCOMPARE(fenetre->barre(1)->text(), QStringLiteral("avant"));
}

void test_Form1::menu_carte() {
    ouvrir(chemin2);
    QVERIFY(fenetre->action(QStringLiteral("carte_2"))->isEnabled());
    const char* items[3] = {"carte_1", "carte_2", "carte_id"};
    for (int n : {3, 2, 1}) {
        fenetre->action(QString::fromLatin1(items[n - 1]))->trigger();
        image_carte* images[3] = {form1()->Picture1(), form1()->Picture2(), form1()->Picture_id()};
        for (int i = 0; i < 3; ++i) {
            QCOMPARE(fenetre->action(QString::fromLatin1(items[i]))->isChecked(), i + 1 == n);
            QCOMPARE(images[i]->isVisible(), i + 1 == n);
        }
    }
    fenetre->action(QStringLiteral("carte_2"))->trigger();
    QCOMPARE(vue(form1()->Picture2()).pixelColor(150, 110), couleur_carte2);
    fenetre->action(QStringLiteral("carte_id"))->trigger();
    QCOMPARE(vue(form1()->Picture_id()).pixel(150, 30), rgb_pour_id(103));
}

void test_Form1::barre_d_etat() {
    ouvrir();
    etat->document.remplir(57, col::nom_province, u"Gaspésie");
    etat->document.remplir(1500, col::nom_province, u"Acadie");
    // The name of the province under the pointer stands in a panel of its own.
    auto* nom = fenetre->findChild<QLabel*>(QStringLiteral("Bar(nom)"));
    QVERIFY(nom && nom->isVisible());
    QWidget* image = form1()->Picture1();
    QTest::mouseMove(image, sur_57);
    QCOMPARE(fenetre->barre(2)->text(), QStringLiteral("id = 57"));
    QCOMPARE(nom->text(), QStringLiteral("Gaspésie"));
    QTest::mouseMove(image, sur_blanc);
    QCOMPARE(fenetre->barre(2)->text(), QStringLiteral("id = 4095"));
    QCOMPARE(nom->text(), QString());
    QTest::mouseMove(image, sur_1500);
    QCOMPARE(fenetre->barre(2)->text(), QStringLiteral("id = 1500"));
    QCOMPARE(nom->text(), QStringLiteral("Acadie"));
    QTest::mousePress(image, Qt::LeftButton, Qt::NoModifier, sur_1500);
    QTest::mouseMove(image, sur_103);
    QCOMPARE(fenetre->barre(2)->text(), QStringLiteral("id = 1500"));
    QCOMPARE(nom->text(), QStringLiteral("Acadie"));
    QTest::mouseRelease(image, Qt::LeftButton, Qt::NoModifier, sur_103);
}

void test_Form1::clic_normal_data() {
    QTest::addColumn<QString>("avant");
    QTest::addColumn<QPoint>("point");
    QTest::addColumn<int>("bouton");
    QTest::addColumn<int>("touches");
    QTest::addColumn<QString>("apres");
    QTest::addColumn<QList<int>>("ids");
    const int G = Qt::LeftButton, D = Qt::RightButton;
    const int maj = Qt::ShiftModifier, ctrl = Qt::ControlModifier, alt = Qt::AltModifier;
    // clang-format off
    QTest::newRow("clic") << "12;3" << sur_57 << G << 0 << "57" << QList<int>{57};
    QTest::newRow("Ctrl ajoute") << "57" << sur_103 << G << ctrl << "57;103" << QList<int>{57, 103};
    QTest::newRow("Ctrl sur une boîte vide") << "" << sur_103 << G << ctrl << "103" << QList<int>{103};
    QTest::newRow("Ctrl sur une province déjà là") << "57" << sur_57 << G << ctrl << "57" << QList<int>{57};
    QTest::newRow("Maj") << "57" << sur_103 << G << maj << "57" << QList<int>{57};
    QTest::newRow("Alt") << "57" << sur_103 << G << alt << "57" << QList<int>{57};
    QTest::newRow("Ctrl+Maj") << "57" << sur_103 << G << (ctrl | maj) << "57" << QList<int>{57};
    QTest::newRow("droit") << "" << sur_1500 << D << 0 << "1500" << QList<int>{1500};
    QTest::newRow("droit avec Ctrl") << "57" << sur_1500 << D << ctrl << "57;1500" << QList<int>{57, 1500};
    QTest::newRow("milieu") << "" << sur_57 << int(Qt::MiddleButton) << 0 << "57" << QList<int>{57};
    QTest::newRow("zone blanche") << "57" << sur_blanc << G << 0 << "57" << QList<int>{57};
    QTest::newRow("zone blanche avec Ctrl") << "57" << sur_blanc << G << ctrl << "57" << QList<int>{57};
    // clang-format on
}

void test_Form1::clic_normal() {
    QFETCH(QString, avant);
    QFETCH(QPoint, point);
    QFETCH(int, bouton);
    QFETCH(int, touches);
    QFETCH(QString, apres);
    QFETCH(QList<int>, ids);
    ouvrir();
    boite_selection()->setPlainText(avant);
    fenetre->lire_selection(avant);
    cliquer(point, Qt::MouseButton(bouton), Qt::KeyboardModifiers(touches));
    QCOMPARE(boite(), apres);
    QCOMPARE(choisies(), ids);
    QCOMPARE(etat->outil.presse.x, double(point.x()));
    QCOMPARE(etat->outil.presse.y, qint16(point.y()));
    QVERIFY(!etat->document.modifie());
}

// The selection made in the table is the one that a Ctrl+click on the map adds to, whatever the
// selection box held before; the box then names the whole selection.
void test_Form1::ctrl_clic_apres_le_tableau_data() {
    QTest::addColumn<QString>("tape");      // typed into the selection box, not selected
    QTest::addColumn<QList<int>>("lignes"); // clicked in the table, then Ctrl+clicked
    QTest::addColumn<QList<int>>("attendues");
    QTest::addColumn<QString>("texte_boite");
    QTest::newRow("deux lignes") << "" << QList<int>{5, 6} << QList<int>{5, 6, 103} << "5;6;103";
    QTest::newRow("liste tapée puis une ligne")
        << "3" << QList<int>{5} << QList<int>{5, 103} << "5;103";
    QTest::newRow("trois lignes de suite")
        << "" << QList<int>{4, 5, 6} << QList<int>{4, 5, 6, 103} << "4-6;103";
}

void test_Form1::ctrl_clic_apres_le_tableau() {
    QFETCH(QString, tape);
    QFETCH(QList<int>, lignes);
    QFETCH(QList<int>, attendues);
    QFETCH(QString, texte_boite);
    for (int id : {3, 4, 5, 6, 57, 103})
        etat->document.remplir(id, col::nom_province, QStringLiteral("P%1").arg(id));
    // The table lists the provinces that the window finds when it is made.
    fenetre = std::make_unique<MDIForm1>(*etat);
    fenetre->resize(1400, 900);
    fenetre->show();
    QVERIFY(QTest::qWaitForWindowExposed(fenetre.get()));
    ouvrir();
    fenetre->action(QStringLiteral("tableau_menu"))->trigger();
    auto* dock = fenetre->findChild<QDockWidget*>(QStringLiteral("tableau"));
    QVERIFY(dock && dock->isVisible());
    auto* tableau = dock->findChild<fenetre_tableau*>();
    auto* vue = dock->findChild<QTableView*>(QStringLiteral("vue_tableau"));
    QVERIFY(tableau && vue);
    QCoreApplication::processEvents();

    QTest::keyClicks(boite_selection(), tape);
    for (qsizetype k = 0; k < lignes.size(); ++k) {
        const int source = tableau->modele()->ligne_de_id(lignes[k]);
        const QModelIndex i =
            tableau->filtre()->mapFromSource(tableau->modele()->index(source, col::nom_province));
        vue->scrollTo(i);
        QTest::mouseClick(vue->viewport(), Qt::LeftButton,
                          k == 0 ? Qt::NoModifier : Qt::ControlModifier,
                          vue->visualRect(i).center());
    }
    cliquer(sur_103, Qt::LeftButton, Qt::ControlModifier);
    QCOMPARE(choisies(), attendues);
    QCOMPARE(boite(), texte_boite);
}

void test_Form1::marques() {
    ouvrir(chemin2);
    cliquer(sur_57);
    QImage v = vue(form1()->Picture1());
    for (int y = 0; y < 60; y += 20)
        for (int x = 0; x < 100; x += 20) {
            QCOMPARE(v.pixelColor(x, y), QColor(Qt::black));
            if (x > 0) QCOMPARE(v.pixelColor(x - 3, y), QColor(Qt::black));
        }
    for (const QPoint& p : {QPoint(10, 10), QPoint(30, 50), QPoint(100, 20), QPoint(120, 40),
                            QPoint(40, 60), QPoint(20, 80), QPoint(180, 100)})
        QCOMPARE(v.pixelColor(p), couleur_carte1);

    // The marks follow the checked Carte item.
    fenetre->action(QStringLiteral("carte_2"))->trigger();
    QCOMPARE(vue(form1()->Picture2()).pixelColor(40, 20), QColor(Qt::black));
    QCOMPARE(vue(form1()->Picture2()).pixelColor(30, 10), couleur_carte2);
    QCOMPARE(vue(form1()->Picture1()).pixelColor(40, 20), couleur_carte1);

    // In a position-entry mode no marks are drawn.
    fenetre->action(QStringLiteral("carte_1"))->trigger();
    choisir_mode(QString::fromUtf8("ville_menu"));
    etat->document.fixer_choix(57, 1);
    QCOMPARE(vue(form1()->Picture1()).pixelColor(40, 20), couleur_carte1);
}

void test_Form1::reouverture_carte_id_cochee() {
    ouvrir();
    fenetre->action(QStringLiteral("carte_id"))->trigger();
    ouvrir();
    QVERIFY(form1()->Picture1()->isVisible());
    QVERIFY(!form1()->Picture_id()->isVisible());
    QVERIFY(fenetre->action(QStringLiteral("carte_id"))->isChecked());
    QVERIFY(!fenetre->action(QStringLiteral("carte_1"))->isChecked());
    etat->document.fixer_choix(103, 1);
    QCOMPARE(vue(form1()->Picture1()).pixelColor(120, 20), couleur_carte1);
    QCOMPARE(vue(form1()->Picture_id()).pixelColor(120, 20), QColor(Qt::black));
    fenetre->action(QStringLiteral("carte_1"))->trigger();
    QCOMPARE(vue(form1()->Picture1()).pixelColor(120, 20), QColor(Qt::black));
}

void test_Form1::modes_data() {
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("mode");
    QTest::addColumn<int>("barre");
    // clang-format off
    QTest::newRow("ville") << "ville_menu" << "ville" << 4;
    QTest::newRow("armées") << "armées_menu" << "armées" << 5;
    QTest::newRow("port") << "port_menu" << "port" << 3;
    QTest::newRow("manuf") << "manuf_menu" << "manuf" << 6;
    QTest::newRow("dessin") << "dessin_menu" << "dessin" << 7;
    // clang-format on
}

void test_Form1::modes() {
    QFETCH(QString, item);
    QFETCH(QString, mode);
    QFETCH(int, barre);
    ouvrir();
    etat->outil.port.etape = 1;
    auto* dock = fenetre->findChild<QDockWidget*>(QStringLiteral("dock_panneau"));
    choisir_mode(item);
    QCOMPARE(nom_mode(etat->outil.mode), mode);
    QVERIFY(!dock->isVisible());
    // A port waits (etape_port 1): the port mode tells the click that chooses its sea.
    QCOMPARE(fenetre->barre(1)->text(), mode == u"port" ? texte_info(*etat, info_port_mer)
                                                        : QStringLiteral("barre %1").arg(barre));
    QCOMPARE(etat->outil.port.etape, 1);
    const QStringList items = {"normal",    "ville_menu", "armées_menu",
                               "port_menu", "manuf_menu", "dessin_menu"};
    for (const QString& i : items)
        QCOMPARE(fenetre->action(i)->isChecked(), i == item);
}

void test_Form1::normal_efface_la_selection() {
    ouvrir();
    cliquer(sur_57);
    cliquer(sur_103, Qt::LeftButton, Qt::ControlModifier);
    QCOMPARE(boite(), QStringLiteral("57;103"));
    QCOMPARE(choisies(), QList<int>({57, 103}));
    choisir_mode(QString::fromUtf8("ville_menu"));
    QVERIFY(!fenetre->findChild<QDockWidget*>(QStringLiteral("dock_panneau"))->isVisible());
    fenetre->action(QStringLiteral("normal"))->trigger();
    QVERIFY(fenetre->findChild<QDockWidget*>(QStringLiteral("dock_panneau"))->isVisible());
    QCOMPARE(boite(), QString());
    QCOMPARE(choisies(), QList<int>());
    QCOMPARE(etat->outil.mode, mode_outil::normal);
    QCOMPARE(fenetre->barre(1)->text(), QStringLiteral("barre 2"));
    QVERIFY(fenetre->action(QStringLiteral("normal"))->isChecked());
    QVERIFY(!fenetre->action(QStringLiteral("ville_menu"))->isChecked());
}

void test_Form1::position_ville() {
    ouvrir();
    etat->cartes.coord_x = 1000;
    etat->cartes.coord_y = 2000;
    choisir_mode(QString::fromUtf8("ville_menu"));
    QVERIFY(!fenetre->isWindowModified());
    cliquer(sur_57);
    QCOMPARE(etat->provinces.cellule(57, col::ville_x).toString(), QStringLiteral("1035"));
    QCOMPARE(etat->provinces.cellule(57, col::ville_y).toString(), QStringLiteral("2040"));
    QCOMPARE(etat->document.pile().count(), 1); // one click, one step
    // The title marks the unsaved position.
    QVERIFY(fenetre->isWindowModified());
    QCOMPARE(boite(), QString()); // no picking in this mode
    cliquer(sur_57, Qt::RightButton);
    QCOMPARE(etat->provinces.cellule(57, col::ville_x).toString(), QStringLiteral("-1"));
    QCOMPARE(etat->provinces.cellule(57, col::ville_y).toString(), QStringLiteral("-1"));
    cliquer(sur_57, Qt::MiddleButton);
    cliquer(sur_blanc);
    QCOMPARE(etat->document.pile().count(), 2);
}

// The release point names the province, the press point is the position written.
void test_Form1::appui_et_relache_sur_deux_provinces() {
    ouvrir();
    etat->cartes.coord_x = 0.25;
    choisir_mode(QString::fromUtf8("armées_menu"));
    QWidget* image = form1()->Picture1();
    QTest::mousePress(image, Qt::LeftButton, Qt::NoModifier, sur_57);
    QTest::mouseRelease(image, Qt::LeftButton, Qt::NoModifier, sur_103);
    QCOMPARE(etat->provinces.cellule(103, col::armées_x).toString(), QStringLiteral("35.25"));
    QCOMPARE(etat->provinces.cellule(103, col::armées_y).toString(), QStringLiteral("40"));
    QVERIFY(etat->provinces.cellule(57, col::armées_x).isEmpty());
}

void test_Form1::variantes_de_dessin() {
    ouvrir();
    etat->document.remplir(57, col::dessin1_variante, u"3");
    etat->document.remplir(57, col::dessin3_variante, u"7");
    choisir_mode(QString::fromUtf8("dessin_menu"));
    cliquer(sur_57);
    QCOMPARE(etat->provinces.cellule(57, col::dessin1_variante).toString(), QStringLiteral("4"));
    QCOMPARE(etat->provinces.cellule(57, col::dessin1_x).toString(), QStringLiteral("35"));
    cliquer(QPoint(60, 10), Qt::LeftButton, Qt::ControlModifier);
    QCOMPARE(etat->provinces.cellule(57, col::dessin3_variante).toString(), QStringLiteral("0"));
    QCOMPARE(etat->provinces.cellule(57, col::dessin3_x).toString(), QStringLiteral("60"));
    QCOMPARE(etat->provinces.cellule(57, col::dessin3_y).toString(), QStringLiteral("10"));
    cliquer(sur_57, Qt::RightButton, Qt::ShiftModifier);
    QCOMPARE(etat->provinces.cellule(57, col::dessin2_x).toString(), QStringLiteral("-1"));
    QCOMPARE(etat->provinces.cellule(57, col::dessin2_y).toString(), QStringLiteral("-1"));
    QVERIFY(etat->provinces.cellule(57, col::dessin2_variante).isEmpty());
    const int avant = etat->document.pile().count();
    cliquer(sur_57, Qt::LeftButton, Qt::AltModifier);
    QCOMPARE(etat->document.pile().count(), avant);
}

void test_Form1::port_en_deux_clics() {
    ouvrir();
    choisir_mode(QString::fromUtf8("port_menu"));
    cliquer(sur_57);
    QCOMPARE(etat->provinces.cellule(57, col::port_x).toString(), QStringLiteral("35"));
    QCOMPARE(etat->provinces.cellule(57, col::port_y).toString(), QStringLiteral("40"));
    QCOMPARE(etat->outil.port.etape, 1);
    // A visit to another mode keeps the pending step.
    choisir_mode(QString::fromUtf8("ville_menu"));
    choisir_mode(QString::fromUtf8("port_menu"));
    cliquer(sur_1500);
    QCOMPARE(etat->provinces.cellule(57, col::port_mer).toString(), QStringLiteral("1500"));
    QVERIFY(etat->provinces.cellule(1500, col::port_x).isEmpty());
    QCOMPARE(etat->outil.port.etape, 0);

    cliquer(sur_103);
    QCOMPARE(etat->outil.port.etape, 1);
    cliquer(sur_57, Qt::RightButton);
    QCOMPARE(etat->provinces.cellule(57, col::port_mer).toString(), QStringLiteral("0"));
    QCOMPARE(etat->provinces.cellule(57, col::port_x).toString(), QStringLiteral("-1"));
    QCOMPARE(etat->provinces.cellule(57, col::port_y).toString(), QStringLiteral("-1"));
    QCOMPARE(etat->outil.port.etape, 0);
    cliquer(sur_1500);
    QCOMPARE(etat->provinces.cellule(1500, col::port_x).toString(), QStringLiteral("50"));
    QVERIFY(etat->provinces.cellule(103, col::port_mer).isEmpty());
}

// Id 0 (black) is the fixed line that no save writes: a click on it writes nothing and is
// no edit, in every position mode, and the port step waits as it was.
void test_Form1::clic_sur_le_noir_ignore() {
    ouvrir();
    for (const char* item : {"ville_menu", "armées_menu", "manuf_menu", "dessin_menu"}) {
        choisir_mode(QString::fromUtf8(item));
        cliquer(sur_noir);
        cliquer(sur_noir, Qt::RightButton);
    }
    choisir_mode(QStringLiteral("port_menu"));
    cliquer(sur_noir);
    QCOMPARE(etat->outil.port.etape, 0);
    cliquer(sur_57);
    QCOMPARE(etat->outil.port.etape, 1);
    const int apres_port = etat->document.pile().count();
    cliquer(sur_noir); // a sea of id 0 is not taken
    QCOMPARE(etat->outil.port.etape, 1);
    QCOMPARE(etat->document.pile().count(), apres_port);
    QVERIFY(etat->provinces.cellule(57, col::port_mer).isEmpty());
    cliquer(sur_1500);
    QCOMPARE(etat->provinces.cellule(57, col::port_mer).toString(), QStringLiteral("1500"));
    for (int c = 0; c < nb_colonnes; ++c)
        QVERIFY2(etat->provinces.cellule(0, c).isEmpty(), qPrintable(QString::number(c)));
    QCOMPARE(apres_port, 1); // only the port click on 57 wrote: one step
}

void test_Form1::y_hors_limites_ignore() {
    ouvrir();
    etat->cartes.coord_y = 32750;
    choisir_mode(QString::fromUtf8("ville_menu"));
    cliquer(sur_57);
    QVERIFY(etat->provinces.cellule(57, col::ville_x).isEmpty());
    QVERIFY(!etat->document.modifie());
    cliquer(QPoint(35, 17));
    QCOMPARE(etat->provinces.cellule(57, col::ville_y).toString(), QStringLiteral("32767"));
}

void test_Form1::bitmaps_illisibles() {
    const QString absent = dossier->filePath(QStringLiteral("absent.bmp"));
    const QString faux = dossier->filePath(QStringLiteral("faux.bmp"));
    QVERIFY(outils_test::ecrire_octets(faux, "BM pas une image"));
    {
        outils_test::repondeur r;
        etat->cartes.carte1 = absent;
        etat->cartes.fichier_id = chemin_id;
        QVERIFY(!fenetre->afficher_cartes());
        QCOMPARE(r.textes.size(), 1);
        QVERIFY(r.textes[0].contains(absent));
        QCOMPARE(r.icones[0], QMessageBox::Warning);
    }
    QVERIFY(!form1());
    QVERIFY(!fenetre->menu(QStringLiteral("mode"))->menuAction()->isEnabled());
    QVERIFY(fenetre->action(QStringLiteral("gfx"))->isEnabled());

    ouvrir(chemin2);
    // Watched by a QPointer: a new window may well be allocated where the old one was.
    QPointer<Form1> avant = form1();
    {
        outils_test::repondeur r;
        etat->cartes.fichier_id = faux;
        QVERIFY(!fenetre->afficher_cartes());
        QCOMPARE(r.textes.size(), 1);
        QVERIFY(r.textes[0].contains(faux));
    }
    QCOMPARE(form1(), avant.data());
    QVERIFY(fenetre->action(QStringLiteral("carte_2"))->isEnabled());

    {
        outils_test::repondeur r;
        etat->cartes.fichier_id = chemin_id;
        etat->cartes.carte2 = faux;
        QVERIFY(fenetre->afficher_cartes());
        QCOMPARE(r.textes.size(), 1);
        QVERIFY(r.textes[0].contains(faux));
    }
    QVERIFY(form1() && avant.isNull());
    QVERIFY(!fenetre->action(QStringLiteral("carte_2"))->isEnabled());
}

void test_Form1::grande_carte_defile() {
    const QString grande = dossier->filePath(QStringLiteral("grande.png"));
    QImage image(3000, 2000, QImage::Format_RGB32);
    image.fill(rgb_pour_id(57));
    image.setPixel(2990, 1990, rgb_pour_id(1500));
    QVERIFY(image.save(grande));
    etat->cartes.carte1 = grande;
    etat->cartes.fichier_id = grande;
    QVERIFY(fenetre->afficher_cartes());
    QCOMPARE(form1()->widget()->size(), QSize(3000, 2000));
    QCOMPARE(form1()->Picture1()->image().constBits(), form1()->Picture_id2().constBits());
    QMdiArea* zone = fenetre->zone_mdi();
    QTRY_VERIFY(zone->horizontalScrollBar()->maximum() > 0);
    QVERIFY(zone->verticalScrollBar()->maximum() > 0);
    zone->horizontalScrollBar()->setValue(zone->horizontalScrollBar()->maximum());
    zone->verticalScrollBar()->setValue(zone->verticalScrollBar()->maximum());
    const QPoint coin = form1()->Picture1()->mapTo(zone->viewport(), QPoint(2999, 1999));
    QVERIFY(zone->viewport()->rect().contains(coin));
    QTest::mouseMove(form1()->Picture1(), QPoint(2990, 1990));
    QCOMPARE(fenetre->barre(2)->text(), QStringLiteral("id = 1500"));
}

void test_Form1::ouvrir_quadrillee() {
    const QString chemin = dossier->filePath(QStringLiteral("quadrillee.png"));
    QVERIFY(carte_quadrillee(QSize(2000, 1200)).save(chemin));
    etat->cartes.carte1 = chemin;
    etat->cartes.carte2.clear();
    etat->cartes.fichier_id = chemin;
    QVERIFY(fenetre->afficher_cartes());
    QVERIFY(form1());
    QTRY_VERIFY(zone()->horizontalScrollBar()->maximum() > 0);
}

// At every zoom and scroll, a click acts on the map pixel under the pointer: the province
// picked and the position stored are that pixel's, with the offset added.
void test_Form1::clics_au_zoom_data() {
    QTest::addColumn<int>("zoom");
    QTest::addColumn<QPoint>("defilement");
    QTest::addColumn<QPoint>("vue");   // the pointer in the MDI area's viewport
    QTest::addColumn<QPoint>("pixel"); // the map pixel it is over
    const int quart = 4, un = zoom_100, deux = zoom_100 + 2, huit = nb_zooms - 1;
    // clang-format off
    QTest::newRow("1/4 origine") << quart << QPoint(0, 0) << QPoint(10, 20) << QPoint(42, 82);
    QTest::newRow("1/4 loin") << quart << QPoint(0, 0) << QPoint(101, 57) << QPoint(406, 230);
    QTest::newRow("1 origine") << un << QPoint(0, 0) << QPoint(35, 40) << QPoint(35, 40);
    QTest::newRow("1 défilée") << un << QPoint(300, 200) << QPoint(35, 40) << QPoint(335, 240);
    QTest::newRow("2 origine") << deux << QPoint(0, 0) << QPoint(35, 41) << QPoint(17, 20);
    QTest::newRow("2 défilée") << deux << QPoint(1001, 500) << QPoint(10, 11) << QPoint(505, 255);
    QTest::newRow("2 défilée, voisin") << deux << QPoint(1001, 500) << QPoint(11, 12) << QPoint(506, 256);
    QTest::newRow("8 coin du pixel") << huit << QPoint(8000, 4000) << QPoint(0, 0) << QPoint(1000, 500);
    QTest::newRow("8 milieu du pixel") << huit << QPoint(8000, 4000) << QPoint(4, 3) << QPoint(1000, 500);
    QTest::newRow("8 autre coin") << huit << QPoint(8000, 4000) << QPoint(7, 7) << QPoint(1000, 500);
    QTest::newRow("8 pixel suivant") << huit << QPoint(8000, 4000) << QPoint(8, 15) << QPoint(1001, 501);
    QTest::newRow("8 défilée de biais") << huit << QPoint(8003, 3999) << QPoint(100, 60) << QPoint(1012, 507);
    // clang-format on
}

void test_Form1::clics_au_zoom() {
    QFETCH(int, zoom);
    QFETCH(QPoint, defilement);
    QFETCH(QPoint, vue);
    QFETCH(QPoint, pixel);
    ouvrir_quadrillee();
    zoomer_jusqu_a(zoom);
    defiler_jusqu_a(defilement);
    const int province = province_de(pixel.x(), pixel.y());

    // From a point beside it: a move to where the pointer already is moves nothing.
    QTest::mouseMove(form1()->Picture1(), sur_image(vue + QPoint(40, 40)));
    QTest::mouseMove(form1()->Picture1(), sur_image(vue));
    QCOMPARE(fenetre->barre(2)->text(), QStringLiteral("id = %1").arg(province));
    cliquer(sur_image(vue));
    QCOMPARE(boite(), QString::number(province));
    QCOMPARE(choisies(), QList<int>{province});

    etat->cartes.coord_x = 1000;
    etat->cartes.coord_y = 2000;
    choisir_mode(QString::fromUtf8("ville_menu"));
    // The panel gone, the map kept its place on the screen: the case's scroll again.
    QCoreApplication::processEvents();
    defiler_jusqu_a(defilement);
    cliquer(sur_image(vue));
    QCOMPARE(etat->provinces.cellule(province, 27).toString(), QString::number(1000 + pixel.x()));
    QCOMPARE(etat->provinces.cellule(province, 28).toString(), QString::number(2000 + pixel.y()));
}

// The panel hides in the position modes and shows again in the normal one: the map does not
// move on the screen, the map point at the centre of the view staying where it was.
void test_Form1::modes_gardent_le_centre() {
    fenetre->resize(1400, 900);
    ouvrir_quadrillee();
    zoomer_jusqu_a(zoom_100 + 2);
    defiler_jusqu_a(QPoint(1000, 500));
    auto* dock = fenetre->findChild<QDockWidget*>(QStringLiteral("dock_panneau"));
    QVERIFY(dock->isVisible());
    QWidget* vue = zone()->viewport();
    const QPoint ecran = vue->mapToGlobal(vue->rect().center());
    const QPointF point = form1()->point_sous(vue->rect().center());
    for (const char* item : {"ville_menu", "normal", "port_menu", "dessin_menu", "normal"}) {
        choisir_mode(QString::fromUtf8(item));
        QCoreApplication::processEvents(); // the window laid out anew
        QCOMPARE(dock->isVisible(), QByteArray(item) == "normal");
        const QPointF ecart = form1()->point_sous(vue->mapFromGlobal(ecran)) - point;
        QVERIFY2(std::abs(ecart.x()) <= 1 && std::abs(ecart.y()) <= 1,
                 qPrintable(QStringLiteral("%1: %2, %3").arg(item).arg(ecart.x()).arg(ecart.y())));
    }
}

// In port mode the status bar says what the next click does: the port, then its sea.
void test_Form1::port_dit_le_clic_suivant() {
    ouvrir();
    choisir_mode(QString::fromUtf8("port_menu"));
    QCOMPARE(fenetre->barre(1)->text(), QStringLiteral("barre 3"));
    cliquer(sur_57);
    QCOMPARE(etat->outil.port.etape, 1);
    QCOMPARE(fenetre->barre(1)->text(), texte_info(*etat, info_port_mer));
    // Undone, the port waits no more; redone, it waits again.
    fenetre->action(QStringLiteral("annuler"))->trigger();
    QCOMPARE(fenetre->barre(1)->text(), QStringLiteral("barre 3"));
    fenetre->action(QStringLiteral("retablir"))->trigger();
    QCOMPARE(fenetre->barre(1)->text(), texte_info(*etat, info_port_mer));
    cliquer(sur_1500);
    QCOMPARE(etat->outil.port.etape, 0);
    QCOMPARE(fenetre->barre(1)->text(), QStringLiteral("barre 3"));
    // Another mode says its own text even with a port waiting.
    cliquer(sur_103);
    choisir_mode(QString::fromUtf8("ville_menu"));
    QCOMPARE(fenetre->barre(1)->text(), QStringLiteral("barre 4"));
    choisir_mode(QString::fromUtf8("port_menu"));
    QCOMPARE(fenetre->barre(1)->text(), texte_info(*etat, info_port_mer));
}

// Ctrl+wheel zooms about the pointer: a click at the same place reads the same map pixel.
void test_Form1::molette_ctrl_garde_le_point() {
    ouvrir_quadrillee();
    defiler_jusqu_a(QPoint(300, 200));
    const QPoint vue(123, 77);
    cliquer(sur_image(vue));
    const QPoint pixel(int(etat->outil.presse.x), etat->outil.presse.y);
    QCOMPARE(pixel, QPoint(423, 277));
    // In to 8, then out to 100 %, one notch at a time.
    const int crans[] = {1, 1, 1, 1, 1, 1, -1, -1, -1, -1, -1, -1};
    for (int cran : crans) {
        const int avant = form1()->zoom();
        tourner_molette(form1()->Picture1(), sur_image(vue), QPoint(0, 120 * cran),
                        Qt::ControlModifier);
        QCOMPARE(form1()->zoom(), avant + cran);
        QCOMPARE(fenetre->barre(3)->text(), texte_zoom(avant + cran));
        cliquer(sur_image(vue));
        QCOMPARE(QPoint(int(etat->outil.presse.x), etat->outil.presse.y), pixel);
    }
    // Half a notch does nothing; a second half makes a step.
    tourner_molette(form1()->Picture1(), sur_image(vue), QPoint(0, 60), Qt::ControlModifier);
    QCOMPARE(form1()->zoom(), zoom_100);
    tourner_molette(form1()->Picture1(), sur_image(vue), QPoint(0, 60), Qt::ControlModifier);
    QCOMPARE(form1()->zoom(), zoom_100 + 1);
}

void test_Form1::zoom_par_menus_et_touches() {
    ouvrir(chemin2);
    QCOMPARE(fenetre->barre(3)->text(), QStringLiteral("100 %"));
    // The window is the map: no frame, no title bar, at the top-left corner.
    QVERIFY(form1()->windowFlags() & Qt::FramelessWindowHint);
    QCOMPARE(form1()->widget()->geometry(), form1()->rect());
    QCOMPARE(form1()->pos(), QPoint(0, 0));

    fenetre->action(QStringLiteral("zoom_plus"))->trigger();
    QCOMPARE(fenetre->barre(3)->text(), QStringLiteral("150 %"));
    for (image_carte* i : {form1()->Picture1(), form1()->Picture2(), form1()->Picture_id()})
        QCOMPARE(i->size(), QSize(300, 180));
    QCOMPARE(form1()->widget()->size(), QSize(300, 180));
    fenetre->action(QStringLiteral("zoom_moins"))->trigger();
    fenetre->action(QStringLiteral("zoom_moins"))->trigger();
    QCOMPARE(fenetre->barre(3)->text(), QStringLiteral("66.7 %"));
    QCOMPARE(form1()->Picture1()->size(), QSize(133, 80));
    fenetre->action(QStringLiteral("zoom_100"))->trigger();
    QCOMPARE(form1()->Picture1()->size(), QSize(200, 120));

    // The keys, while the map has the focus.
    form1()->Picture1()->setFocus();
    QTRY_VERIFY(form1()->Picture1()->hasFocus());
    QTest::keyClick(form1()->Picture1(), Qt::Key_Plus);
    QCOMPARE(form1()->zoom(), zoom_100 + 1);
    QTest::keyClick(form1()->Picture1(), Qt::Key_0);
    QCOMPARE(form1()->zoom(), zoom_100);
    QTest::keyClick(form1()->Picture1(), Qt::Key_Minus);
    QCOMPARE(form1()->zoom(), zoom_100 - 1);
    // Typed into the selection box, the same keys are text.
    QWidget* texte = fenetre->findChild<QWidget*>(QString::fromUtf8("sélection"));
    texte->setFocus();
    QTest::keyClicks(texte, QStringLiteral("10-12"));
    QCOMPARE(boite(), QStringLiteral("10-12"));
    QCOMPARE(form1()->zoom(), zoom_100 - 1);

    // The whole map: the largest zoom at which it fits the area, anchored at the top left.
    fenetre->action(QStringLiteral("zoom_tout"))->trigger();
    const QSize place = zone()->maximumViewportSize();
    const QSize taille = form1()->Picture1()->size();
    QVERIFY(taille.width() <= place.width() && taille.height() <= place.height());
    const facteur_zoom suivant = zoom_numero(form1()->zoom() + 1);
    const QSize plus = taille_ecran(QSize(200, 120), suivant);
    QVERIFY(plus.width() > place.width() || plus.height() > place.height());
    QCOMPARE(form1()->pos(), QPoint(0, 0));
    QVERIFY(!fenetre->findChild<QDockWidget*>(QStringLiteral("apercu"))->isVisible());
}

void test_Form1::defilement_molette_et_glisser() {
    ouvrir_quadrillee();
    defiler_jusqu_a(QPoint(300, 200));
    const QPoint vue(200, 150);
    const int cran = 20 * QApplication::wheelScrollLines();
    tourner_molette(form1()->Picture1(), sur_image(vue), QPoint(0, -120), Qt::NoModifier);
    QCOMPARE(form1()->defilement(), QPoint(300, 200 + cran));
    tourner_molette(form1()->Picture1(), sur_image(vue), QPoint(0, -120), Qt::ShiftModifier);
    QCOMPARE(form1()->defilement(), QPoint(300 + cran, 200 + cran));
    tourner_molette(form1()->Picture1(), sur_image(vue), QPoint(120, 0), Qt::NoModifier);
    QCOMPARE(form1()->defilement(), QPoint(300, 200 + cran));
    QCOMPARE(form1()->zoom(), zoom_100);

    // A middle-button drag moves the map with the pointer and picks nothing.
    defiler_jusqu_a(QPoint(300, 200));
    QTest::mousePress(form1()->Picture1(), Qt::MiddleButton, {}, sur_image(vue));
    QTest::mouseMove(form1()->Picture1(), sur_image(vue - QPoint(50, 30)));
    QTest::mouseMove(form1()->Picture1(), sur_image(vue - QPoint(80, 40)));
    QCOMPARE(form1()->defilement(), QPoint(380, 240));
    QTest::mouseRelease(form1()->Picture1(), Qt::MiddleButton, {}, sur_image(vue));
    QCOMPARE(boite(), QString());
    QCOMPARE(form1()->defilement(), QPoint(380, 240));
}

// The marks at a zoom: on the map's grid, scaled, drawn where the map pixel is shown.
void test_Form1::marques_au_zoom_data() {
    QTest::addColumn<int>("zoom");
    QTest::addColumn<QList<QPoint>>("noirs");
    QTest::addColumn<QList<QPoint>>("fond");
    // At 2, the mark of (40, 20) is centred on (81, 41), 20 pixels across; at 1/2 the mark of
    // (40, 20) is centred on (20.25, 10.25), 5 pixels across.
    // clang-format off
    QTest::newRow("2") << zoom_100 + 2
        << QList<QPoint>{{81, 41}, {89, 41}, {81, 32}, {1, 1}, {161, 81}}
        << QList<QPoint>{{93, 41}, {81, 52}, {101, 101}, {241, 41}, {201, 20}};
    QTest::newRow("1/2") << zoom_100 - 2
        << QList<QPoint>{{20, 10}, {22, 10}, {0, 0}, {40, 20}}
        << QList<QPoint>{{24, 10}, {15, 15}, {60, 10}, {25, 35}};
    // clang-format on
}

void test_Form1::marques_au_zoom() {
    QFETCH(int, zoom);
    QFETCH(QList<QPoint>, noirs);
    QFETCH(QList<QPoint>, fond);
    ouvrir();
    cliquer(sur_57);
    zoomer_jusqu_a(zoom);
    form1()->attendre_reductions();
    const QImage v = vue(form1()->Picture1());
    QCOMPARE(v.size(), taille_ecran(QSize(200, 120), zoom_numero(zoom)));
    for (const QPoint& p : noirs)
        QVERIFY2(v.pixelColor(p) == QColor(Qt::black),
                 qPrintable(QStringLiteral("%1,%2").arg(p.x()).arg(p.y())));
    for (const QPoint& p : fond)
        QVERIFY2(v.pixelColor(p) == couleur_carte1,
                 qPrintable(QStringLiteral("%1,%2").arg(p.x()).arg(p.y())));
}

void test_Form1::barre2_vide_hors_carte() {
    ouvrir();
    etat->document.remplir(103, col::nom_province, u"Lorraine");
    QTest::mouseMove(form1()->Picture1(), sur_103);
    QCOMPARE(fenetre->barre(2)->text(), QStringLiteral("id = 103"));
    auto* nom = fenetre->findChild<QLabel*>(QStringLiteral("Bar(nom)"));
    QCOMPARE(nom->text(), QStringLiteral("Lorraine"));
    QEvent sortie(QEvent::Leave);
    QApplication::sendEvent(form1()->Picture1(), &sortie);
    QCOMPARE(fenetre->barre(2)->text(), QString());
    QCOMPARE(nom->text(), QString()); // the name goes with the id
}

void test_Form1::apercu_et_centrer_sur() {
    ouvrir_quadrillee();
    auto* apercu = fenetre->findChild<QDockWidget*>(QStringLiteral("apercu"));
    QVERIFY(apercu);
    QTRY_VERIFY(apercu->isVisible());
    // centrer_sur puts the map pixel at the middle of the visible area.
    fenetre->action(QStringLiteral("zoom_plus"))->trigger();
    fenetre->action(QStringLiteral("zoom_plus"))->trigger();
    form1()->centrer_sur(1000, 600);
    cliquer(sur_image(zone()->viewport()->rect().center()));
    QCOMPARE(QPoint(int(etat->outil.presse.x), etat->outil.presse.y), QPoint(1000, 600));

    // A click in the overview brings that part of the map to the middle.
    QWidget* image = apercu->findChild<QWidget*>(QStringLiteral("apercu_image"));
    QVERIFY(image);
    const QPoint quart(image->width() / 4, image->height() / 4);
    QTest::mouseClick(image, Qt::LeftButton, {}, quart);
    const QPoint attendu(quart.x() * 2000 / image->width(), quart.y() * 1200 / image->height());
    cliquer(sur_image(zone()->viewport()->rect().center()));
    QVERIFY2(
        qAbs(etat->outil.presse.x - attendu.x()) <= 4 &&
            qAbs(etat->outil.presse.y - attendu.y()) <= 4,
        qPrintable(QStringLiteral("%1,%2").arg(etat->outil.presse.x).arg(etat->outil.presse.y)));
    // The visible part is framed in red on the overview, around the point clicked.
    const QImage dessin = image->grab().toImage();
    auto* vue_apercu = qobject_cast<apercu_carte*>(apercu);
    QVERIFY(vue_apercu);
    const QRect cadre = vue_apercu->rect_visible();
    QVERIFY(cadre.contains(quart));
    QCOMPARE(dessin.pixelColor(cadre.left() + 1, quart.y()), QColor(Qt::red));
    QVERIFY(dessin.pixelColor(quart) != QColor(Qt::red));

    fenetre->action(QStringLiteral("zoom_tout"))->trigger();
    QTRY_VERIFY(!apercu->isVisible());
}

// The overview shows the picture on show, as the screen has it: map 2 once Carte 2 is chosen,
// the id map for Carte Id, map 1 again for Carte 1.
void test_Form1::apercu_suit_la_carte_montree() {
    const QSize taille(2000, 1200);
    const QColor couleur_id = QColor(rgb_pour_id(57));
    const QString grand1 = dossier->filePath(QStringLiteral("grande1.png"));
    const QString grand2 = dossier->filePath(QStringLiteral("grande2.png"));
    const QString grand_id = dossier->filePath(QStringLiteral("grande_id.png"));
    QVERIFY(uni(taille, couleur_carte1).save(grand1));
    QVERIFY(uni(taille, couleur_carte2).save(grand2));
    QVERIFY(uni(taille, couleur_id).save(grand_id));
    etat->cartes.carte1 = grand1;
    etat->cartes.carte2 = grand2;
    etat->cartes.fichier_id = grand_id;
    QVERIFY(fenetre->afficher_cartes());
    auto* apercu = fenetre->findChild<QDockWidget*>(QStringLiteral("apercu"));
    QVERIFY(apercu);
    QTRY_VERIFY(apercu->isVisible());
    QWidget* image = apercu->findChild<QWidget*>(QStringLiteral("apercu_image"));
    QVERIFY(image);
    // Away from the red frame of the part in sight, which starts at the top left; read from
    // the screen, where only a repaint changes what the user sees.
    const QPoint loin(image->width() * 3 / 4, image->height() * 3 / 4);
    auto couleur_vue = [&] {
        QCoreApplication::processEvents();
        const QPoint sur_fenetre = image->mapTo(fenetre.get(), loin);
        const QImage ecran = fenetre->screen()->grabWindow(fenetre->winId()).toImage();
        return ecran.pixelColor(sur_fenetre * ecran.devicePixelRatio());
    };
    QTRY_COMPARE(couleur_vue(), couleur_carte1);
    fenetre->action(QStringLiteral("carte_2"))->trigger();
    QCOMPARE(couleur_vue(), couleur_carte2);
    fenetre->action(QStringLiteral("carte_id"))->trigger();
    QCOMPARE(couleur_vue(), couleur_id);
    fenetre->action(QStringLiteral("carte_1"))->trigger();
    QCOMPARE(couleur_vue(), couleur_carte1);
    // Once the reduced copies are made, the overview is drawn from them: still the shown map.
    form1()->attendre_reductions();
    fenetre->action(QStringLiteral("carte_2"))->trigger();
    QCOMPARE(couleur_vue(), couleur_carte2);
}

QTEST_MAIN(test_Form1)
#include "test_Form1.moc"
