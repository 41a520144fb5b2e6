// A whole session on the demo game folder through the real windows, as a modder starts it:
// the program folder that "scripts/run" prepares, the province file read through the chooser,
// the maps opened, a province picked on the id map, a city placed and seen on the map, and the
// file saved and read back.
//
// With TAVELMOOR_CAPTURE naming a PNG file, the screen is also photographed once the maps are
// open and the province selected ("scripts/capture-ecran" runs it so under Xvfb).

#include "core/map/couleur_id.h"
#include "core/province/colonnes.h"
#include "core/province/fichier_provinces.h"
#include "outils_test.h"
#include "ui/main/MDIForm1.h"
#include "ui/map/Form1.h"
#include "ui/panel/panneau_ui.h"

#include <QAction>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QScreen>
#include <QTableView>
#include <QTemporaryDir>
#include <QtTest>
#include <cstdlib>
#include <memory>

namespace {

// Clicks the file `nom` in the chooser's file list, then "OK".
void choisir_fichier(QWidget* choix, const QString& nom) {
    auto* liste = choix->findChild<QListWidget*>(QStringLiteral("File1"));
    QVERIFY(liste);
    const QList<QListWidgetItem*> trouves = liste->findItems(nom, Qt::MatchExactly);
    QCOMPARE(trouves.size(), 1);
    liste->scrollToItem(trouves.front());
    QTest::mouseClick(liste->viewport(), Qt::LeftButton, {},
                      liste->visualItemRect(trouves.front()).center());
    QTest::mouseClick(choix->findChild<QPushButton*>(QStringLiteral("Command1")), Qt::LeftButton);
}

using outils_test::nombre;

} // namespace

class test_demo_fenetres : public QObject {
    Q_OBJECT
    QTemporaryDir racine_;
    QString jeu_, programme_;

private slots:
    void initTestCase() {
        QVERIFY(racine_.isValid());
        jeu_ = racine_.filePath("jeu");
        programme_ = racine_.filePath("programme");
        const QString erreur = outils_test::preparer_demo(jeu_, programme_);
        QVERIFY2(erreur.isEmpty(), qPrintable(erreur));
        // The screenshot may be taken in another language (TAVELMOOR_CAPTURE_LAN=francais.lng).
        const QString langue = qEnvironmentVariable("TAVELMOOR_CAPTURE_LAN");
        if (!langue.isEmpty()) {
            const QString config = QDir(programme_).filePath("config.txt");
            QByteArray reglages = outils_test::lire_octets(config);
            reglages.replace("\"LAN\",\"english.lng\"", "\"LAN\",\"" + langue.toLatin1() + '"');
            QVERIFY(outils_test::ecrire_octets(config, reglages));
        }
    }

    void session_complete();
};

void test_demo_fenetres::session_complete() {
    const QDir jeu(jeu_);
    table_provinces demo;
    QVERIFY(lire_fichier_provinces(jeu.filePath("Province.csv"), demo).ok);
    const QImage carte_id(jeu.filePath("id.bmp"));
    auto province_en = [&](QPoint p) {
        return couleur_en_id(qint32(carte_id.pixel(p) & 0xffffff));
    };
    // A land province in the part of the map a window shows first.
    const QPoint sur_province(430, 330);
    const int p = province_en(sur_province);
    QVERIFY(nombre(demo.cellule(p, col::terrain)) >= 0 &&
            nombre(demo.cellule(p, col::terrain)) <= 4);

    // Start: the settings open the demo, and nothing is reported.
    etat_application etat;
    etat.dossier_programme = programme_;
    outils_test::repondeur reponses(QMessageBox::Yes);
    auto fenetre = std::make_unique<MDIForm1>(etat);
    fenetre->form_load();
    fenetre->show();
    QVERIFY(QTest::qWaitForWindowExposed(fenetre.get()));
    QCOMPARE(reponses.textes, QStringList());

    // "Open Province.csv": Yes to the question, then the chooser, which shows the demo folder.
    {
        outils_test::quand_visible choix(QStringLiteral("Form4"), [](QWidget* w) {
            choisir_fichier(w, QStringLiteral("Province.csv"));
        });
        fenetre->action(QStringLiteral("ouvrir_csv"))->trigger();
        QCOMPARE(choix.fois, 1);
    }
    QCOMPARE(reponses.textes, QStringList{etat.message(message_numerote::lire_provinces)});
    QCOMPARE(etat.provinces.cellule(p, col::nom_province), demo.cellule(p, col::nom_province));

    // "Open maps": map 1 through the chooser, the other two typed, offset 0.
    {
        outils_test::quand_visible choix(QStringLiteral("Form4"), [](QWidget* w) {
            choisir_fichier(w, QStringLiteral("carte1.bmp"));
        });
        outils_test::quand_visible cartes(QStringLiteral("Form2"), [&](QWidget* d) {
            QTest::mouseClick(d->findChild<QPushButton*>(QStringLiteral("Command2(0)")),
                              Qt::LeftButton);
            QCOMPARE(QFileInfo(d->findChild<QLineEdit*>(QStringLiteral("Text1(0)"))->text()),
                     QFileInfo(jeu.filePath("carte1.bmp")));
            d->findChild<QLineEdit*>(QStringLiteral("Text1(1)"))
                ->setText(jeu.filePath("carte2.bmp"));
            d->findChild<QLineEdit*>(QStringLiteral("Text1(2)"))->setText(jeu.filePath("id.bmp"));
            QTest::keyClicks(d->findChild<QLineEdit*>(QStringLiteral("Text3")), "0");
            QTest::keyClicks(d->findChild<QLineEdit*>(QStringLiteral("Text4")), "0");
            QTest::mouseClick(d->findChild<QPushButton*>(QStringLiteral("Command1")),
                              Qt::LeftButton);
        });
        fenetre->action(QStringLiteral("ouvrir_cartes"))->trigger();
        QCOMPARE(cartes.fois, 1);
    }
    Form1* carte = fenetre->form1();
    QVERIFY(carte);
    QCOMPARE(reponses.textes.size(), 1); // no warning about the bitmaps

    // Pick the province on the id map, then go back to map 1.
    fenetre->action(QStringLiteral("carte_id"))->trigger();
    QVERIFY(carte->Picture_id()->isVisible());
    QTest::mouseClick(carte->Picture_id(), Qt::LeftButton, {}, sur_province);
    fenetre->action(QStringLiteral("carte_1"))->trigger();
    // The pointer over it: its id and its name in the status bar.
    // (Sent to the picture itself: on a small test screen the point may lie out of sight.)
    QMouseEvent deplacement(QEvent::MouseMove, QPointF(sur_province),
                            carte->Picture1()->mapToGlobal(QPointF(sur_province)), Qt::NoButton,
                            Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(carte->Picture1(), &deplacement);
    QCOMPARE(fenetre->barre(2)->text(), QStringLiteral("id = %1").arg(p));
    QCOMPARE(fenetre->findChild<QLabel*>(QStringLiteral("Bar(nom)"))->text(),
             demo.cellule(p, 0).toString());
    QVERIFY(etat.province_choisie.choisie(p));
    auto* selection = fenetre->findChild<QPlainTextEdit*>(QString::fromUtf16(u"sélection"));
    QVERIFY(selection);
    QCOMPARE(selection->toPlainText(), QString::number(p));
    QCOMPARE(fenetre->findChild<QLineEdit*>(QStringLiteral("nom_province"))->text(),
             demo.cellule(p, col::nom_province).toString());

    const QString capture = qEnvironmentVariable("TAVELMOOR_CAPTURE");
    if (!capture.isEmpty()) {
        QScreen* ecran = QGuiApplication::primaryScreen();
        fenetre->move(0, 0);
        fenetre->resize(ecran->size());
        QTest::qWait(800);
        const QPixmap image = QGuiApplication::platformName() == QLatin1String("xcb")
                                  ? ecran->grabWindow(0)
                                  : fenetre->grab();
        QVERIFY(image.save(capture, "PNG"));
    }

    // The table of every province beside the map: one row per province of the demo, and the
    // province picked on the map is its selected row, brought into sight.
    fenetre->action(QStringLiteral("tableau_menu"))->trigger();
    auto* tableau = fenetre->findChild<QTableView*>(QStringLiteral("vue_tableau"));
    QVERIFY(tableau && tableau->isVisible());
    int avec_cellule = 0;
    for (int id = 0; id < nb_ids; ++id)
        avec_cellule += demo.longueur_colonnes(id, nb_colonnes) > 0 ? 1 : 0;
    QCOMPARE(tableau->model()->rowCount(), avec_cellule);
    const QModelIndexList lignes = tableau->selectionModel()->selectedRows();
    QCOMPARE(lignes.size(), 1);
    QCOMPARE(tableau->model()->headerData(lignes[0].row(), Qt::Vertical).toInt(), p);
    QVERIFY(tableau->viewport()->rect().intersects(tableau->visualRect(lignes[0])));
    const QString capture_tableau = qEnvironmentVariable("TAVELMOOR_CAPTURE_TABLEAU");
    if (!capture_tableau.isEmpty()) {
        QScreen* ecran = QGuiApplication::primaryScreen();
        fenetre->move(0, 0);
        fenetre->resize(ecran->size());
        QTest::qWait(800);
        const QPixmap image = QGuiApplication::platformName() == QLatin1String("xcb")
                                  ? ecran->grabWindow(0)
                                  : fenetre->grab();
        QVERIFY(image.save(capture_tableau, "PNG"));
    }
    // Closed again: the rest of the session clicks the map where it was.
    fenetre->action(QStringLiteral("tableau_menu"))->trigger();
    QCoreApplication::processEvents();

    // Mode "ville": a click elsewhere in the province moves its city there, and the city sprite
    // (the first set, "Bourg", frame 0) is drawn with its origin on that point. The point is
    // chosen where nothing drawn after the city (its own army, the elements of the provinces
    // of higher ids) can cover the sprite; no element reaches farther than 32 pixels from its
    // point.
    const QRect rect_ville(QPoint(-14, -24), QSize(28, 28));
    QPoint nouveau(-1, -1);
    for (int y = 40; y < carte_id.height() - 40 && nouveau.x() < 0; y += 2)
        for (int x = 40; x < carte_id.width() - 40 && nouveau.x() < 0; x += 2) {
            if (province_en({x, y}) != p) continue;
            const QRect ville = rect_ville.translated(x, y);
            bool libre = true;
            for (int id = p;
                 id <= id_max && libre && !demo.cellule(id, col::nom_province).isEmpty(); ++id)
                for (int c : {col::ville_x, col::armées_x, col::port_x, col::manuf_x,
                              col::dessin1_x, col::dessin2_x, col::dessin3_x, col::dessin4_x}) {
                    if (id == p && c != 29) continue;
                    const QPoint e(nombre(demo.cellule(id, c)), nombre(demo.cellule(id, c + 1)));
                    if (QRect(e - QPoint(32, 32), QSize(65, 65)).intersects(ville)) libre = false;
                }
            if (libre) nouveau = QPoint(x, y);
        }
    QVERIFY(nouveau.x() >= 0);
    fenetre->action(QStringLiteral("ville_menu"))->trigger();
    QTest::mouseClick(carte->Picture1(), Qt::LeftButton, {}, nouveau);
    QCOMPARE(etat.provinces.cellule(p, col::ville_x), QString::number(nouveau.x()));
    QCOMPARE(etat.provinces.cellule(p, col::ville_y), QString::number(nouveau.y()));
    const QImage sprite(jeu.filePath("gfx/bmp/ville_bourg.bmp"));
    const QImage cadre = sprite.copy(0, 0, sprite.width() / 3, sprite.height());
    const QImage vue = carte->Picture1()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    QCOMPARE(vue.copy(QRect(nouveau - QPoint(14, 24), cadre.size())),
             cadre.convertToFormat(QImage::Format_RGB32));

    // "Save Province.csv": a new name typed in the chooser, which adds ".csv".
    {
        outils_test::quand_visible choix(QStringLiteral("Form4"), [](QWidget* w) {
            auto* nom = w->findChild<QLineEdit*>(QStringLiteral("Text1"));
            nom->clear();
            QTest::keyClicks(nom, QStringLiteral("sauvegarde"));
            QTest::mouseClick(w->findChild<QPushButton*>(QStringLiteral("Command1")),
                              Qt::LeftButton);
        });
        fenetre->action(QStringLiteral("enregister"))->trigger();
        QCOMPARE(choix.fois, 1);
    }
    table_provinces relu;
    QVERIFY(lire_fichier_provinces(jeu.filePath("sauvegarde.csv"), relu).ok);
    for (int id = 1; id <= id_max; ++id)
        for (int c = 0; c < nb_colonnes_lues; ++c) {
            const bool deplace = id == p && (c == col::ville_x || c == col::ville_y);
            if (!deplace && relu.cellule(id, c) != demo.cellule(id, c))
                QFAIL(qPrintable(QStringLiteral("province %1, column %2 changed").arg(id).arg(c)));
        }
    QCOMPARE(relu.cellule(p, col::ville_x), QString::number(nouveau.x()));
    QCOMPARE(relu.cellule(p, col::ville_y), QString::number(nouveau.y()));

    // Everything is saved: closing asks nothing.
    const qsizetype boites = reponses.textes.size();
    fenetre->close();
    QCOMPARE(reponses.textes.size(), boites);
}

QTEST_MAIN(test_demo_fenetres)
#include "test_demo_fenetres.moc"
