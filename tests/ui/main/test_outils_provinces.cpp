// The find box, the check dock and "Placer les positions manquantes", used as a user would:
// keys and clicks on the controls by their names, then the selection, the table, the view.

#include "core/lang/langue.h"
#include "core/map/couleur_id.h"
#include "core/map/index_provinces.h"
#include "core/province/colonnes.h"
#include "core/province/fichier_provinces.h"
#include "core/tools/verification.h"
#include "monde_verification.h"
#include "outils_test.h"
#include "provinces_essai.h"
#include "ui/main/MDIForm1.h"
#include "ui/main/outils_provinces_ui.h"
#include "ui/map/Form1.h"
#include "ui/panel/panneau_ui.h"

#include <QAction>
#include <QDockWidget>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMdiArea>
#include <QMenu>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

namespace {

QPlainTextEdit* boite_selection_de(QWidget* fenetre) {
    return fenetre->findChild<QPlainTextEdit*>(QStringLiteral("sélection"));
}

} // namespace

class test_outils_provinces : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void verification_au_clavier();
    void tri_et_double_clic();
    void recherche_et_entree();
    void recherche_ctrl_entree_et_clic();
    void recentrage_sur_grande_carte();
    void placer_manquants();
    void dock_suit_le_document();

private:
    // Opens the maps of the world (or `carte` instead) as the map files dialog leaves them.
    void ouvrir(const QImage& carte);
    QLineEdit* boite_recherche() const {
        return fenetre->findChild<QLineEdit*>(QStringLiteral("recherche"));
    }
    QList<int> choisies() const { return outils_test::ids_choisis(etat->province_choisie); }
    QString nom_affiche() const {
        return fenetre->findChild<QLineEdit*>(QStringLiteral("nom_province"))->text();
    }

    std::unique_ptr<QTemporaryDir> dossier;
    std::unique_ptr<etat_application> etat;
    std::unique_ptr<MDIForm1> fenetre;
};

void test_outils_provinces::init() {
    dossier = std::make_unique<QTemporaryDir>();
    etat = std::make_unique<etat_application>();
    QVERIFY(outils_test::lire_anglais(*etat));
    etat->dossier_programme = dossier->path();
    etat->document.lire_octets(monde_verification::fichier_provinces());
    fenetre = std::make_unique<MDIForm1>(*etat);
    // What start-up does once the language file is read.
    fenetre->panneau()->remplir_depuis_langue();
    fenetre->outils()->appliquer_langue();
    fenetre->show();
    QVERIFY(QTest::qWaitForWindowExposed(fenetre.get()));
    // Shortcuts (F7, Ctrl+F) go to the active window.
    fenetre->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(fenetre.get()));
}

void test_outils_provinces::cleanup() {
    fenetre.reset();
    etat.reset();
    dossier.reset();
}

void test_outils_provinces::ouvrir(const QImage& carte) {
    const QString chemin = dossier->filePath(QStringLiteral("id.bmp"));
    QVERIFY(carte.save(chemin));
    etat->cartes.carte1 = etat->cartes.fichier_id = chemin;
    etat->cartes.coord_x = monde_verification::coord_x;
    etat->cartes.coord_y = monde_verification::coord_y;
    QVERIFY(fenetre->afficher_cartes());
    // The index is made in its own thread and reaches the state through the event loop: the
    // opening returns without it, and the window goes on meanwhile.
    QVERIFY(!etat->cartes.index);
    QTRY_VERIFY(etat->cartes.index);
    QCOMPARE(etat->cartes.index->taille(), carte.size());
}

void test_outils_provinces::verification_au_clavier() {
    ouvrir(monde_verification::carte_id());
    QAction* verifier = fenetre->action(QStringLiteral("verifier"));
    QVERIFY(verifier);
    QCOMPARE(verifier->text(), QStringLiteral("&Check"));
    QVERIFY(fenetre->menu(QStringLiteral("fichier"))->actions().contains(verifier));
    QTest::keyClick(fenetre.get(), Qt::Key_F7);
    auto* dock = fenetre->findChild<QDockWidget*>(QStringLiteral("verification"));
    QVERIFY(dock && dock->isVisible());
    auto* table = dock->findChild<QTableWidget*>(QStringLiteral("verification_liste"));
    QVERIFY(table);
    QStringList obtenues, attendues;
    for (int r = 0; r < table->rowCount(); ++r)
        obtenues << QStringLiteral("%1|%2|%3|%4")
                        .arg(table->item(r, 0)->text(), table->item(r, 1)->text(),
                             table->item(r, 2)->text(), table->item(r, 3)->text());
    for (const auto& a : monde_verification::problemes())
        attendues << QStringLiteral("%1|%2|%3|%4")
                         .arg(a.id)
                         .arg(etat->provinces.cellule(a.id, 0).toString())
                         .arg(nom_colonne(a.colonne), QString::fromUtf8(a.texte));
    QCOMPARE(obtenues, attendues);
    QCOMPARE(table->horizontalHeaderItem(3)->text(), QStringLiteral("Problem"));
    QVERIFY(dock->windowTitle().startsWith(QStringLiteral("Check")));

    // A fault mended and checked again: its line is gone.
    etat->document.remplir(5, 2, u"catholic");
    verifier->trigger();
    QCOMPARE(table->rowCount(), int(monde_verification::problemes().size()) - 1);
    for (int r = 0; r < table->rowCount(); ++r)
        QVERIFY(table->item(r, 0)->text() != u"5");
}

void test_outils_provinces::tri_et_double_clic() {
    ouvrir(monde_verification::carte_id());
    fenetre->action(QStringLiteral("verifier"))->trigger();
    auto* table = fenetre->findChild<QTableWidget*>(QStringLiteral("verification_liste"));
    // A click on the header of the column "Column" sorts by it.
    QHeaderView* entete = table->horizontalHeader();
    QTest::mouseClick(entete->viewport(), Qt::LeftButton, {},
                      QPoint(entete->sectionViewportPosition(2) + 5, entete->height() / 2));
    QStringList colonnes;
    for (int r = 0; r < table->rowCount(); ++r)
        colonnes << table->item(r, 2)->text();
    QStringList triees = colonnes;
    std::sort(triees.begin(), triees.end(), [](const QString& a, const QString& b) {
        return QString::localeAwareCompare(a, b) < 0;
    });
    QCOMPARE(colonnes, triees);
    QVERIFY(colonnes.first() != colonnes.last());
    // Ids sort as numbers, not as texts (16 after 9).
    QTest::mouseClick(entete->viewport(), Qt::LeftButton, {},
                      QPoint(entete->sectionViewportPosition(0) + 5, entete->height() / 2));
    if (table->item(0, 0)->text() != u"3") // the first click may have sorted descending
        QTest::mouseClick(entete->viewport(), Qt::LeftButton, {},
                          QPoint(entete->sectionViewportPosition(0) + 5, entete->height() / 2));
    QCOMPARE(table->item(0, 0)->text(), QStringLiteral("3"));
    QCOMPARE(table->item(table->rowCount() - 1, 0)->text(), QStringLiteral("16"));

    // Double click on the line of province 11: selected through the selection box, shown.
    int rang = -1;
    for (int r = 0; r < table->rowCount(); ++r)
        if (table->item(r, 0)->text() == u"11") rang = r;
    QVERIFY(rang >= 0);
    table->scrollToItem(table->item(rang, 1));
    const QRect cellule = table->visualItemRect(table->item(rang, 1));
    // A double click, as the platform delivers it: a press and release, then the second press.
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, cellule.center());
    QTest::mouseDClick(table->viewport(), Qt::LeftButton, {}, cellule.center());
    QCOMPARE(choisies(), QList<int>{11});
    QCOMPARE(boite_selection_de(fenetre.get())->toPlainText(), QStringLiteral("11"));
    QCOMPARE(nom_affiche(), QStringLiteral("Undecima"));
}

void test_outils_provinces::recherche_et_entree() {
    etat->document.remplir(3, 0, u"Évora");
    etat->document.remplir(120, 0, u"Alentejo");
    etat->document.remplir(120, 51, u"Évora");
    // Ctrl+F puts the focus in the find box.
    QTest::keyClick(fenetre.get(), Qt::Key_F, Qt::ControlModifier);
    QLineEdit* boite = boite_recherche();
    QVERIFY(boite);
    QTRY_VERIFY(boite->hasFocus());
    QCOMPARE(boite->placeholderText(), QStringLiteral("Find a province (Ctrl+F)"));
    auto* liste = fenetre->findChild<QListView*>(QStringLiteral("recherche_liste"));
    QVERIFY(liste && !liste->isVisible());
    QTest::keyClicks(boite, QStringLiteral("evora"));
    QVERIFY(liste->isVisible());
    QStringList lignes;
    for (int r = 0; r < liste->model()->rowCount(); ++r)
        lignes << liste->model()->index(r, 0).data().toString();
    QCOMPARE(lignes, (QStringList{QStringLiteral("3 — Évora (Terraville)"),
                                  QStringLiteral("120 — Alentejo (Évora)")}));
    // Down, then Enter: the second match.
    QTest::keyClick(boite, Qt::Key_Down);
    QTest::keyClick(boite, Qt::Key_Return);
    QCOMPARE(choisies(), QList<int>{120});
    QCOMPARE(boite_selection_de(fenetre.get())->toPlainText(), QStringLiteral("120"));
    QCOMPARE(nom_affiche(), QStringLiteral("Alentejo"));
    // Enter alone on a fresh text: the first match; by id too.
    boite->clear();
    QTest::keyClicks(boite, QStringLiteral("1"));
    QTest::keyClick(boite, Qt::Key_Enter);
    QCOMPARE(choisies(), QList<int>{1});
    QCOMPARE(nom_affiche(), QStringLiteral("Aland"));
}

void test_outils_provinces::recherche_ctrl_entree_et_clic() {
    QLineEdit* boite = boite_recherche();
    boite->setFocus();
    QTest::keyClicks(boite, QStringLiteral("ima"));
    // Septima, Decima, Undecima, Sedecima.
    QTest::keyClick(boite, Qt::Key_Return, Qt::ControlModifier);
    QCOMPARE(choisies(), (QList<int>{7, 10, 11, 16}));
    QCOMPARE(boite_selection_de(fenetre.get())->toPlainText(), QStringLiteral("7;10;11;16"));
    // A click on a match selects it alone.
    auto* liste = fenetre->findChild<QListView*>(QStringLiteral("recherche_liste"));
    const QRect ligne = liste->visualRect(liste->model()->index(2, 0));
    QTest::mouseClick(liste->viewport(), Qt::LeftButton, {}, ligne.center());
    QCOMPARE(choisies(), QList<int>{11});
    QCOMPARE(nom_affiche(), QStringLiteral("Undecima"));
}

void test_outils_provinces::recentrage_sur_grande_carte() {
    // Province 1 to the left of x = 2000, province 2 to the right, on a map far larger than
    // the window; 2 has no city, so the view goes to its point of the index.
    QImage carte(3000, 2000, QImage::Format_RGB32);
    for (int y = 0; y < carte.height(); ++y)
        for (int x = 0; x < carte.width(); ++x)
            carte.setPixel(x, y, rgb_pour_id(x < 2000 ? 1 : 2));
    ouvrir(carte);
    const QPoint point = etat->cartes.index->fiche(2).point;
    QCOMPARE(point, QPoint(2500, 1000));
    Form1* form1 = fenetre->form1();
    QWidget* vue = fenetre->zone_mdi()->viewport();
    auto ecart_au_centre = [&](QPoint p) {
        return form1->Picture1()->mapTo(vue, p) - vue->rect().center();
    };
    QVERIFY(ecart_au_centre(point).manhattanLength() > 100);
    QLineEdit* boite = boite_recherche();
    boite->setFocus();
    QTest::keyClicks(boite, QStringLiteral("mare"));
    QTest::keyClick(boite, Qt::Key_Return);
    QCOMPARE(choisies(), QList<int>{2});
    QVERIFY2(ecart_au_centre(point).manhattanLength() <= 2,
             qPrintable(QStringLiteral("%1, %2")
                            .arg(ecart_au_centre(point).x())
                            .arg(ecart_au_centre(point).y())));
    // Province 1 has a city at (105, 55), that is the pixel (5, 5): near the top-left corner,
    // so the view scrolls as far as it can towards it.
    boite->clear();
    QTest::keyClicks(boite, QStringLiteral("aland"));
    QTest::keyClick(boite, Qt::Key_Return);
    QCOMPARE(fenetre->zone_mdi()->horizontalScrollBar()->value(), 0);
    QCOMPARE(fenetre->zone_mdi()->verticalScrollBar()->value(), 0);
}

void test_outils_provinces::placer_manquants() {
    ouvrir(monde_verification::carte_id());
    // Province 10 (on the map, positions missing), 3 (its city given, army and manufactory
    // missing) and 5 (off the map) selected.
    etat->document.remplir(3, 29, u"");
    fenetre->findChild<QPlainTextEdit*>(QStringLiteral("sélection"))
        ->setPlainText(QStringLiteral("3;5;10"));
    fenetre->lire_selection(QStringLiteral("3;5;10"));
    const table_provinces avant = etat->provinces;
    const int etapes = etat->document.pile().count();
    QAction* placer = fenetre->action(QStringLiteral("placer_manquants"));
    QVERIFY(placer);
    QCOMPARE(placer->text(), QStringLiteral("Place &missing positions"));
    QVERIFY(fenetre->menu(QStringLiteral("mode"))->actions().contains(placer));
    placer->trigger();
    // Said in the status bar: five positions, in provinces 3 and 10.
    auto* message = fenetre->findChild<QLabel*>(QStringLiteral("Bar(message)"));
    QVERIFY(message);
    QCOMPARE(message->text(), QStringLiteral("5 positions placed in 2 provinces."));
    // One step, which Annuler takes back whole.
    QCOMPARE(etat->document.pile().count(), etapes + 1);
    const QPoint p10 = etat->cartes.index->fiche(10).point + QPoint(100, 50);
    const QPoint p3 = etat->cartes.index->fiche(3).point + QPoint(100, 50);
    const auto cellule = [&](int id, int c) { return etat->provinces.cellule(id, c).toString(); };
    for (int c : {27, 29, 33}) {
        QCOMPARE(cellule(10, c), QString::number(p10.x()));
        QCOMPARE(cellule(10, c + 1), QString::number(p10.y()));
    }
    QCOMPARE(cellule(3, 27), QStringLiteral("125")); // given: kept
    for (int c : {29, 33}) {
        QCOMPARE(cellule(3, c), QString::number(p3.x()));
        QCOMPARE(cellule(3, c + 1), QString::number(p3.y()));
    }
    for (int c = 0; c < nb_colonnes; ++c) {
        QCOMPARE(cellule(5, c), avant.cellule(5, c).toString());
        if (c < 27 || c > 34) QCOMPARE(cellule(10, c), avant.cellule(10, c).toString());
    }
    // Nothing left to place: nothing written, no step made, and said so.
    placer->trigger();
    QCOMPARE(message->text(), QStringLiteral("Nothing to place."));
    QCOMPARE(etat->document.pile().count(), etapes + 1);
    const table_provinces apres = etat->provinces;
    fenetre->action(QStringLiteral("annuler"))->trigger();
    for (int id : {3, 5, 10})
        QCOMPARE(etat->provinces.cellules_jointes(id, nb_colonnes),
                 avant.cellules_jointes(id, nb_colonnes));
    fenetre->action(QStringLiteral("retablir"))->trigger();
    QCOMPARE(etat->provinces.cellules_jointes(10, nb_colonnes),
             apres.cellules_jointes(10, nb_colonnes));
}

void test_outils_provinces::dock_suit_le_document() {
    // With the province table open at the bottom too.
    fenetre->resize(1300, 800);
    fenetre->action(QStringLiteral("tableau_menu"))->trigger();
    ouvrir(monde_verification::carte_id());
    QTest::keyClick(fenetre.get(), Qt::Key_F7);
    auto* dock = fenetre->findChild<QDockWidget*>(QStringLiteral("verification"));
    QVERIFY(dock && dock->isVisible());
    auto* table = dock->findChild<QTableWidget*>(QStringLiteral("verification_liste"));
    auto* comptes = dock->findChild<QLabel*>(QStringLiteral("verification_comptes"));
    QVERIFY(table && comptes);
    const int n = int(monde_verification::problemes().size());
    QCOMPARE(table->rowCount(), n);
    QCOMPARE(comptes->text(), QStringLiteral("11 problem(s) — codes missing from the language "
                                             "file: 1; not numbers: 2; out of range: 1; off the "
                                             "map: 1; on another province: 1; port sea not a "
                                             "sea: 1; port sea not touching: 1; ports without a "
                                             "sea: 1; names used twice: 2"));
    // Its problems are read whole: the dock spans the window, under the table rather than
    // beside it, and the last column is as wide as its longest text.
    QCoreApplication::processEvents();
    QVERIFY2(dock->width() > fenetre->width() * 9 / 10,
             qPrintable(QStringLiteral("%1 of %2").arg(dock->width()).arg(fenetre->width())));
    int plus_long = 0;
    for (int r = 0; r < table->rowCount(); ++r)
        plus_long =
            std::max(plus_long, table->fontMetrics().horizontalAdvance(table->item(r, 3)->text()));
    QVERIFY2(table->columnWidth(3) >= plus_long, qPrintable(QStringLiteral("%1 < %2 (dock %3)")
                                                                .arg(table->columnWidth(3))
                                                                .arg(plus_long)
                                                                .arg(dock->width())));
    QCOMPARE(table->item(0, 3)->toolTip(), table->item(0, 3)->text());
    // An edit mends the religion of 5: the dock follows, and follows its undo.
    const ecriture_cellule e{5, col::religion, QStringLiteral("catholic")};
    QVERIFY(etat->document.agir(QStringLiteral("essai"), std::span(&e, 1)));
    QTRY_COMPARE(table->rowCount(), n - 1);
    QVERIFY(comptes->text().startsWith(u"10 problem(s) — not numbers: 2;"));
    fenetre->action(QStringLiteral("annuler"))->trigger();
    QTRY_COMPARE(table->rowCount(), n);
    QVERIFY(comptes->text().startsWith(u"11 problem(s)"));
}

QTEST_MAIN(test_outils_provinces)
#include "test_outils_provinces.moc"
