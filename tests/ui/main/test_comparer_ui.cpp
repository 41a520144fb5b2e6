// File > Compare with… through the real windows: the other file chosen in the chooser, the dock
// of differences, its filter and sorting, the selection it makes, taking two lines as one step
// and undoing it, keeping a line, and the list following the document's edits.

#include "core/map/couleur_id.h"
#include "core/map/index_provinces.h"
#include "core/province/colonnes.h"
#include "fenetre_essai.h"
#include "outils_test.h"
#include "ui/main/MDIForm1.h"
#include "ui/map/Form1.h"

#include <QAction>
#include <QComboBox>
#include <QDockWidget>
#include <QHeaderView>
#include <QListWidget>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

using outils_test::quand_visible;
using outils_test::repondeur;

namespace {

// Fields are numbered from the id, while the table's columns start after it: field 1 is column 0,
// the name, and field 28 is column 27, the city's x. ligne(7, "Gaspesie", "french", "10") thus
// begins "7;Gaspesie;0;0;french;0". No line ending is added here; fichier() does that.
QByteArray ligne(int id, const QByteArray& nom, const QByteArray& culture, const QByteArray& x) {
    QList<QByteArray> c(59, "0"); // the game's 59 fields, 56 empty
    c[56] = "";
    c[0] = QByteArray::number(id);
    c[1] = nom;
    c[4] = culture;
    c[28] = x;
    return c.join(';');
}

// Both sides of a comparison get this same header, so the differences listed come from the
// province lines alone.
QByteArray fichier(const QList<QByteArray>& lignes) {
    QByteArray o = "Id;Name\r\n";
    for (const QByteArray& l : lignes)
        o += l + "\r\n";
    return o;
}

} // namespace

// Drives the comparison through the window's own controls, found by object name, then checks both
// sides of the result: what the list shows and what etat_ holds. Each test writes its own files,
// reads one as the document and compares it with another, or with the same file after an edit.
class test_comparer_ui : public fenetre_essai {
    Q_OBJECT
    QTableView* liste() { return fenetre_->findChild<QTableView*>("liste_differences"); }
    // Reads the model the view is using, so the rows come in the order shown, after sorting and
    // filtering. A row reads id|name|column|text here|text in the other file.
    QStringList lignes() {
        QStringList r;
        const QAbstractItemModel* m = liste()->model();
        for (int i = 0; i < m->rowCount(); ++i) {
            QStringList cellules;
            for (int c = 0; c < m->columnCount(); ++c)
                cellules << m->index(i, c).data().toString();
            r << cellules.join(u'|');
        }
        return r;
    }
    // The handler has to exist before the action is triggered, since the chooser is answered while
    // trigger() runs; the count read just after it proves that the chooser opened once.
    void choisir_dans(const QString& nom) {
        quand_visible choix(QStringLiteral("Form4"), [nom](QWidget* f) {
            auto* l = f->findChild<QListWidget*>("File1");
            const auto items = l->findItems(nom, Qt::MatchExactly);
            QTest::mouseClick(l->viewport(), Qt::LeftButton, {},
                              l->visualItemRect(items.value(0)).center());
            QTest::mouseClick(f->findChild<QPushButton*>("Command1"), Qt::LeftButton);
        });
        fenetre_->action(QStringLiteral("comparer"))->trigger();
        QCOMPARE(choix.fois, 1);
    }
    // Reads a file, answering the notice about its short header line.
    void lire(const QString& nom) {
        repondeur r;
        QVERIFY(fenetre_->lire_province(p(nom)));
    }
    // `rang` is a row as shown now, so it depends on the sort and the filter in force. Ctrl in
    // `touches` adds the row to those already selected.
    void cliquer_ligne(int rang, Qt::KeyboardModifiers touches = {}) {
        const QModelIndex i = liste()->model()->index(rang, 0);
        QTest::mouseClick(liste()->viewport(), Qt::LeftButton, touches,
                          liste()->visualRect(i).center());
    }

private slots:
    void initTestCase() {
        outils_test::taire_notes_offscreen();
        preparer_essais();
    }
    void init() {
        nouveau_programme();
        choisir_langue();
        lancer();
    }
    void cleanup() { fermer_essai(); }

    // The steps build on each other: the rows clicked and the lines expected depend on the sort,
    // the filter and the edits left by the steps before.
    void comparer_prendre_annuler() {
        const QByteArray ici =
            fichier({ligne(7, "Gaspesie", "french", "10"), ligne(8, "Acadie", "french", "20"),
                     ligne(9, "Terre", "french", "30")});
        // Against `ici`, province 7 differs by its culture, 8 by its city's x and 9 by both, which
        // makes four lines for three provinces.
        const QByteArray autre =
            fichier({ligne(7, "Gaspesie", "english", "10"), ligne(8, "Acadie", "french", "25"),
                     ligne(9, "Terre", "danish", "31")});
        QVERIFY(outils_test::ecrire_octets(p("ici.csv"), ici));
        QVERIFY(outils_test::ecrire_octets(p("autre.csv"), autre));
        lire(QStringLiteral("ici.csv"));
        // Set by hand because lire() takes its path directly; the check after the chooser then has
        // a known value to find unchanged.
        etat_->reglages.fixer(cle_reglage::csv, p("ici.csv"));
        choisir_dans(QStringLiteral("autre.csv"));
        QCOMPARE(etat_->reglages.csv(), p("ici.csv")); // "Ouvrir" still starts where it did

        auto* dock = fenetre_->findChild<QDockWidget*>("differences");
        QVERIFY(dock && dock->isVisible());
        QCOMPARE(lignes(),
                 (QStringList{"7|Gaspesie|Culture|french|english", "8|Acadie|City XPos|20|25",
                              "9|Terre|Culture|french|danish", "9|Terre|City XPos|30|31"}));

        // Sorted by the other file's text, then filtered on one column.
        liste()->horizontalHeader()->setSortIndicator(4, Qt::DescendingOrder);
        // The texts of the last column in descending order are english, danish, 31, 25, so
        // province 7 comes first and province 8 last.
        QCOMPARE(lignes().value(0), QStringLiteral("7|Gaspesie|Culture|french|english"));
        QCOMPARE(lignes().value(3), QStringLiteral("8|Acadie|City XPos|20|25"));
        liste()->horizontalHeader()->setSortIndicator(0, Qt::AscendingOrder);
        auto* filtre = fenetre_->findChild<QComboBox*>("filtre_colonne");
        filtre->setCurrentIndex(filtre->findText(QStringLiteral("Culture")));
        QCOMPARE(lignes(), (QStringList{"7|Gaspesie|Culture|french|english",
                                        "9|Terre|Culture|french|danish"}));

        // Both lines selected: their provinces are the selection; taking is one step.
        cliquer_ligne(0);
        cliquer_ligne(1, Qt::ControlModifier);
        QVERIFY(etat_->province_choisie.choisie(7) && etat_->province_choisie.choisie(9));
        QVERIFY(!etat_->province_choisie.choisie(8));
        // Two cells are about to change; the count must grow by one, so that a single undo brings
        // both back.
        const int pas = etat_->document.pile().count();
        QTest::mouseClick(fenetre_->findChild<QPushButton*>("prendre_autre"), Qt::LeftButton);
        QCOMPARE(etat_->provinces.cellule(7, col::culture), u"english");
        QCOMPARE(etat_->provinces.cellule(9, col::culture), u"danish");
        QCOMPARE(etat_->document.pile().count(), pas + 1);
        // Entry 0 lifts the filter. Province 9 still has a line, because its culture was taken but
        // its city's x was not.
        filtre->setCurrentIndex(0);
        QCOMPARE(lignes(), (QStringList{"8|Acadie|City XPos|20|25", "9|Terre|City XPos|30|31"}));

        fenetre_->action(QStringLiteral("annuler"))->trigger();
        QCOMPARE(etat_->provinces.cellule(7, col::culture), u"french");
        QCOMPARE(etat_->provinces.cellule(9, col::culture), u"french");
        QCOMPARE(lignes().size(), 4);

        // Keeping this one only takes the line out of the list.
        cliquer_ligne(1);
        // With the four lines back in order of id, row 1 is province 8's, the one with 20 against
        // 25.
        QTest::mouseClick(fenetre_->findChild<QPushButton*>("garder_celui_ci"), Qt::LeftButton);
        QCOMPARE(etat_->provinces.cellule(8, col::ville_x), u"20");
        QCOMPARE(lignes(),
                 (QStringList{"7|Gaspesie|Culture|french|english", "9|Terre|Culture|french|danish",
                              "9|Terre|City XPos|30|31"}));

        // An edit that makes a cell equal leaves the list; one that makes it differ joins it.
        QVERIFY(etat_->document.agir(
            QStringLiteral("x"), std::vector<ecriture_cellule>{{9, col::ville_x, "31"},
                                                               {7, col::nom_province, "Gaspe"}}));
        // Province 9's x is now 31 on both sides, so its line goes, while 7 gains one for its name
        // and shows the new name on both of its lines. Province 8, kept earlier, stays out
        // although its cells still differ.
        QCOMPARE(lignes(),
                 (QStringList{"7|Gaspe|Name|Gaspe|Gaspesie", "7|Gaspe|Culture|french|english",
                              "9|Terre|Culture|french|danish"}));
    }

    // Against the file the document was read from: what is not saved yet.
    void ce_qui_n_est_pas_enregistre() {
        QVERIFY(outils_test::ecrire_octets(p("ici.csv"),
                                           fichier({ligne(7, "Gaspesie", "french", "10")})));
        lire(QStringLiteral("ici.csv"));
        // This changes the document in memory and leaves the file alone, so the file then serves
        // as the other side: english here, french there.
        QVERIFY(etat_->document.agir(QStringLiteral("x"),
                                     std::vector<ecriture_cellule>{{7, col::culture, "english"}}));
        QVERIFY(fenetre_->comparer_avec(p("ici.csv")));
        QCOMPARE(lignes(), QStringList{"7|Gaspesie|Culture|english|french"});
    }

    // The provinces that differ are ringed on the map in their own colour; the others not.
    void anneaux_sur_la_carte() {
        QVERIFY(outils_test::ecrire_octets(
            p("ici.csv"),
            fichier({ligne(7, "Gaspesie", "french", "10"), ligne(8, "Acadie", "french", "20")})));
        QVERIFY(outils_test::ecrire_octets(
            p("autre.csv"),
            fichier({ligne(7, "Gaspesie", "english", "10"), ligne(8, "Acadie", "french", "20")})));
        lire(QStringLiteral("ici.csv"));
        // A plain white background, so that the ring's colour cannot come from the map itself.
        QImage fond(120, 60, QImage::Format_RGB32);
        fond.fill(Qt::white);
        QImage ids(120, 60, QImage::Format_RGB32);
        // Left half province 7, right half province 8. Their points lie about 60 pixels apart, so
        // the squares searched around them, 33 pixels wide, do not overlap.
        for (int y = 0; y < ids.height(); ++y)
            for (int x = 0; x < ids.width(); ++x)
                ids.setPixel(x, y, rgb_pour_id(x < 60 ? 7 : 8));
        QVERIFY(fond.save(p("carte1.bmp")));
        QVERIFY(ids.save(p("id.bmp")));
        etat_->cartes.carte1 = p("carte1.bmp");
        etat_->cartes.fichier_id = p("id.bmp");
        QVERIFY(fenetre_->afficher_cartes());
        // The index arrives through the event loop after the maps are shown; anneau_pres() reads
        // it, so the test waits here.
        QTRY_VERIFY(etat_->cartes.index);
        QVERIFY(fenetre_->comparer_avec(p("autre.csv")));
        // Grabs the picture anew at each call, so the last check sees the map as redrawn after the
        // line is kept. The index's point is used directly as a position in the grabbed image, and
        // pixels outside it are skipped.
        auto anneau_pres = [&](int id) {
            const QImage vue = fenetre_->form1()->Picture1()->grab().toImage();
            const QPoint c = etat_->cartes.index->fiche(id).point;
            for (int dy = -16; dy <= 16; ++dy)
                for (int dx = -16; dx <= 16; ++dx)
                    if (vue.rect().contains(c + QPoint(dx, dy)) &&
                        vue.pixelColor(c + QPoint(dx, dy)) == Form1::couleur_difference())
                        return true;
            return false;
        };
        QVERIFY(anneau_pres(7));
        QVERIFY(!anneau_pres(8));
        // Once the difference is kept, the ring goes.
        cliquer_ligne(0);
        QTest::mouseClick(fenetre_->findChild<QPushButton*>("garder_celui_ci"), Qt::LeftButton);
        QVERIFY(!anneau_pres(7));
    }
};

// The class with Q_OBJECT is declared in this source file, not in a header, so its moc file has to
// be included after it.
QTEST_MAIN(test_comparer_ui)
#include "test_comparer_ui.moc"
