/*
 * Drives the real main window through a series of map views and saves a picture of the whole
 * screen after each one. PROG gives the program folder, and JEU the folder with the province table
 * and the three bitmaps. The steps form one sequence on one window, so zoom, centre, display mode
 * and selection carry over from one picture to the next.
 */
#include "app/MDIForm1.h"
#include "map/Form1.h"
#include "outils_test.h"
#include "province/fichier_provinces.h"
#include <QAction>
#include <QGuiApplication>
#include <QProcess>
#include <QScreen>
#include <QtTest>
class test_zz_capture : public QObject {
    Q_OBJECT
private slots:
    void capture() {
        const QString jeu = qEnvironmentVariable("JEU"), prog = qEnvironmentVariable("PROG");
        etat_application etat;
        etat.dossier_programme = prog;
        outils_test::repondeur reponses(QMessageBox::Yes);
        MDIForm1 f(etat);
        f.form_load();
        f.show();
        QScreen* ecran = QGuiApplication::primaryScreen();
        f.move(0, 0);
        f.resize(ecran->size());
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        QVERIFY(lire_fichier_provinces(jeu + "/Province.csv", etat.provinces).ok);
        etat.carte1 = jeu + "/carte1.bmp";
        etat.carte2 = jeu + "/carte2.bmp";
        etat.fichier_id = jeu + "/id.bmp";
        QVERIFY(f.afficher_cartes());
        f.lire_selection("1-200");
        f.form1()->attendre_reductions();
        auto prendre = [&](const char* nom) {
            // The pause runs the event loop so that painting can finish before the grab. QVERIFY
            // returns from the lambda alone, so the later pictures are still taken after a failed
            // save.
            QTest::qWait(800);
            QVERIFY(ecran->grabWindow(0).save(QString("/tmp/z/") + nom, "PNG"));
        };
        f.action("zoom_100")->trigger();
        prendre("zoom100.png");
        f.form1()->fixer_zoom(4);
        f.form1()->centrer_sur(600, 400);
        prendre("zoom_quart.png");
        f.action("ville_menu")->trigger();
        f.form1()->fixer_zoom(12);
        f.form1()->centrer_sur(500, 350);
        prendre("zoom4_ville.png");
        f.action("normal")->trigger();
        f.lire_selection("1-300");
        prendre("zoom4_normal.png");
        f.action("zoom_tout")->trigger();
        prendre("zoom_tout.png");
    }
};
QTEST_MAIN(test_zz_capture)
#include "test_zz_capture.moc"
