// The choices the program remembers from one run to the next, as the user meets them: the map
// files dialog filled with the last confirmed maps, the recent files of "Fichier", the main
// window's size and its panel's width, while config.txt keeps only its own lines.

#include "core/lang/langue.h"
#include "core/session/choix_retenus.h"
#include "core/table/filtre_tableau.h"
#include "fenetre_essai.h"
#include "outils_test.h"
#include "ui/main/MDIForm1.h"
#include "ui/table/tableau_ui.h"

#include <QAction>
#include <QDialog>
#include <QDir>
#include <QDockWidget>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

using outils_test::quand_visible;
using outils_test::repondeur;

class test_MDIForm1_retenus : public fenetre_essai {
    Q_OBJECT
    QDockWidget* dock() {
        return fenetre_->findChild<QDockWidget*>(QStringLiteral("dock_panneau"));
    }

    void demarrer() {
        construire();
        {
            repondeur r;
            fenetre_->form_load();
        }
        fenetre_->show();
        QVERIFY(QTest::qWaitForWindowExposed(fenetre_.get()));
    }
    void fermer() {
        repondeur r(QMessageBox::No);
        fenetre_->close();
        QVERIFY(!fenetre_->isVisible());
    }
    // "Ouvrir cartes" with the dialog filled by the user, or only looked at and left by its
    // frame when `remplir` is false; returns the texts the dialog showed when it opened.
    QStringList ouvrir_cartes(bool remplir) {
        QStringList vus;
        quand_visible dialogue(QStringLiteral("Form2"), [&](QWidget* d) {
            const QStringList noms = {"Text1(0)", "Text1(1)", "Text1(2)", "Text3", "Text4"};
            const QStringList valeurs = {p("c1.bmp"), QString(), p("id.bmp"), "10.5", "-3"};
            for (int i = 0; i < noms.size(); ++i) {
                auto* t = d->findChild<QLineEdit*>(noms[i]);
                vus << t->text();
                if (remplir) {
                    t->clear();
                    QTest::keyClicks(t, valeurs[i]);
                }
            }
            if (remplir)
                QTest::mouseClick(d->findChild<QPushButton*>(QStringLiteral("Command1")),
                                  Qt::LeftButton);
            else
                static_cast<QDialog*>(d)->close();
        });
        a(QStringLiteral("ouvrir_cartes"))->trigger();
        return vus;
    }
    // "Ouvrir", answered Yes, with `chemin` picked in the chooser.
    void ouvrir_csv(const QString& chemin) {
        repondeur r(QMessageBox::Yes);
        quand_visible choix(QStringLiteral("Form4"), [&](QWidget* w) {
            etat_->reglages.fixer(cle_reglage::csv, chemin);
            static_cast<QDialog*>(w)->accept();
        });
        a(QStringLiteral("ouvrir_csv"))->trigger();
    }

private slots:
    // Map sets that the map files dialog would refuse are not offered, and one warning names
    // them; a file that is not such text is kept aside, with one warning, not replaced at exit.
    void retenus_refuses_ou_illisibles() {
        QVERIFY(outils_test::ecrire_octets(
            p(QStringLiteral("tavelmoor.ini")),
            "jeu_cartes=/a/c1.bmp\t\t/a/id.bmp\tnan\t0\njeu_cartes=/a/c1.bmp\t\t/a/id.bmp\t5e9\t0\n"
            "jeu_cartes=/a/c1.bmp\t\t/a/id.bmp\t12\t0\n"));
        construire();
        {
            repondeur r;
            fenetre_->form_load();
            const QStringList sur_les_retenus = r.textes.filter(QStringLiteral("tavelmoor.ini"));
            QCOMPARE(sur_les_retenus.size(), 1);
            QVERIFY(sur_les_retenus[0].contains(QStringLiteral("nan")) &&
                    sur_les_retenus[0].contains(QStringLiteral("5e9")));
        }
        QCOMPARE(etat_->retenus.jeux_cartes.size(), 1);
        QCOMPARE(etat_->retenus.jeux_cartes[0].coord_x, 12.0);

        fenetre_.reset();
        const QByteArray abime("\xff\xfe\0\0binaire", 11);
        QVERIFY(outils_test::ecrire_octets(p(QStringLiteral("tavelmoor.ini")), abime));
        construire();
        {
            repondeur r;
            fenetre_->form_load();
            QCOMPARE(r.textes.filter(QStringLiteral("tavelmoor.ini.illisible")).size(), 1);
        }
        QCOMPARE(outils_test::lire_octets(p(QStringLiteral("tavelmoor.ini.illisible"))), abime);
        QVERIFY(etat_->retenus.jeux_cartes.isEmpty());
    }

    void initTestCase() {
        preparer_essais();
        outils_test::taire_notes_offscreen();
    }
    void init() {
        nouveau_programme();
        QVERIFY(QFile::copy(QStringLiteral(TAVELMOOR_LANG "/english.lng"), p("english.lng")));
        QImage image(8, 6, QImage::Format_RGB888);
        image.fill(Qt::black);
        QVERIFY(image.save(p("c1.bmp"), "BMP"));
        QVERIFY(image.save(p("id.bmp"), "BMP"));
        for (const char* nom : {"a.csv", "b.csv"})
            QVERIFY(
                outils_test::ecrire_octets(p(nom), QByteArray("en-tete\r\n12;") + nom + "\r\n"));
    }
    void cleanup() { fermer_essai(); }

    void apres_redemarrage() {
        demarrer();
        QCOMPARE(ouvrir_cartes(false), (QStringList{"", "", "", "", ""}));
        QVERIFY(!a(QStringLiteral("recent_cartes(0)"))->isVisible());
        QVERIFY(!fenetre_->menu(QStringLiteral("fichiers_recents"))->menuAction()->isEnabled());
        ouvrir_cartes(true);
        QVERIFY(fenetre_->form1());
        ouvrir_csv(p("a.csv"));
        ouvrir_csv(p("b.csv"));
        fenetre_->resize(900, 640);
        fenetre_->resizeDocks({dock()}, {420}, Qt::Horizontal);
        QTest::qWait(50);
        const QSize taille = fenetre_->size();
        const int largeur_panneau = dock()->width();
        QCOMPARE(taille, QSize(900, 640));
        fermer();
        // config.txt keeps its six lines for the other programs that read it.
        QCOMPARE(outils_test::lire_octets(p("config.txt")).count("\r\n"), 6);
        QVERIFY(QFile::exists(p("tavelmoor.ini")));

        demarrer();
        QCOMPARE(fenetre_->size(), taille);
        QCOMPARE(dock()->width(), largeur_panneau);
        QVERIFY(fenetre_->menu(QStringLiteral("fichiers_recents"))->menuAction()->isEnabled());
        QCOMPARE(a(QStringLiteral("recent_csv(0)"))->text(), "&1 " + p("b.csv"));
        QCOMPARE(a(QStringLiteral("recent_csv(1)"))->text(), "&2 " + p("a.csv"));
        QVERIFY(!a(QStringLiteral("recent_csv(2)"))->isVisible());
        QCOMPARE(a(QStringLiteral("recent_cartes(0)"))->text(),
                 QStringLiteral("c1.bmp, id.bmp (10.5, -3) — ") +
                     QDir::toNativeSeparators(programme_->path()));
        QVERIFY(!a(QStringLiteral("recent_cartes(1)"))->isVisible());
        QCOMPARE(ouvrir_cartes(false), (QStringList{p("c1.bmp"), "", p("id.bmp"), "10.5", "-3"}));
        QVERIFY(!fenetre_->form1());

        // The recent entries open what they name.
        a(QStringLiteral("recent_cartes(0)"))->trigger();
        QVERIFY(fenetre_->form1());
        QCOMPARE(etat_->cartes.coord_x, 10.5);
        QCOMPARE(etat_->cartes.coord_y, qint16(-3));
        QCOMPARE(etat_->cartes.fichier_id, p("id.bmp"));
        {
            repondeur r(QMessageBox::Yes);
            a(QStringLiteral("recent_csv(1)"))->trigger();
            QCOMPARE(r.textes, QStringList{etat_->message(message_numerote::lire_provinces)});
        }
        // The file's first line is not the game's header: the status bar says the game's
        // layout would not keep it, and nothing of the counts that are zero.
        const QString notice =
            fenetre_->findChild<QLabel*>(QStringLiteral("Bar(message)"))->toolTip();
        QVERIFY2(notice.endsWith(QStringLiteral(" — ") +
                                 texte_info(*etat_, info_non_garde)
                                     .arg(texte_info(*etat_, info_lignes_ecartees).arg(1))),
                 qPrintable(notice));
        QCOMPARE(etat_->provinces.cellule(12, 0).toString(), QStringLiteral("a.csv"));
        QCOMPARE(a(QStringLiteral("recent_csv(0)"))->text(), "&1 " + p("a.csv"));
        fermer();
    }

    // The table of provinces: its dock and the columns its header hides are kept.
    void tableau_apres_redemarrage() {
        demarrer();
        a(QStringLiteral("tableau_menu"))->trigger();
        auto* tableau = fenetre_->findChild<fenetre_tableau*>();
        QVERIFY(tableau && tableau->isVisible());
        tableau->montrer_colonne(col::culture, false);
        tableau->montrer_colonne(col::libre_1, true); // hidden at first
        fermer();

        demarrer();
        tableau = fenetre_->findChild<fenetre_tableau*>();
        QVERIFY(tableau->isVisible());
        QVERIFY(tableau->vue()->isColumnHidden(col::culture));
        QVERIFY(tableau->filtre()->cachee(col::culture));
        QVERIFY(!tableau->vue()->isColumnHidden(col::libre_1));
        QVERIFY(tableau->vue()->isColumnHidden(col::libre_2));
        QVERIFY(!tableau->vue()->isColumnHidden(col::income));
        fermer();
    }

    // Two map sets with the same file names in two folders: the menu tells them apart by
    // their folder.
    void recents_de_deux_dossiers() {
        const QString un = p("mod un"), deux = p("mod deux");
        QVERIFY(
            outils_test::ecrire_octets(p(QStringLiteral("tavelmoor.ini")),
                                       QStringLiteral("jeu_cartes=%1/c1.bmp\t\t%1/id.bmp\t12\t0\n"
                                                      "jeu_cartes=%2/c1.bmp\t\t%2/id.bmp\t12\t0\n")
                                           .arg(un, deux)
                                           .toUtf8()));
        demarrer();
        const QString premier = a(QStringLiteral("recent_cartes(0)"))->text(),
                      second = a(QStringLiteral("recent_cartes(1)"))->text();
        QVERIFY(a(QStringLiteral("recent_cartes(1)"))->isVisible());
        QVERIFY2(premier != second, qPrintable(premier));
        QVERIFY2(premier.contains(QDir::toNativeSeparators(un)), qPrintable(premier));
        QVERIFY2(second.contains(QDir::toNativeSeparators(deux)), qPrintable(second));
        fermer();
    }

    // Answering No to the question leaves the table as it was.
    void recent_refuse() {
        demarrer();
        ouvrir_csv(p("a.csv"));
        QVERIFY(outils_test::ecrire_octets(p("a.csv"), "en-tete\r\n12;autre\r\n"));
        {
            repondeur r(QMessageBox::No);
            a(QStringLiteral("recent_csv(0)"))->trigger();
            QCOMPARE(r.textes.size(), 1);
        }
        QCOMPARE(etat_->provinces.cellule(12, 0).toString(), QStringLiteral("a.csv"));
        fermer();
    }
};

QTEST_MAIN(test_MDIForm1_retenus)
#include "test_MDIForm1_retenus.moc"
