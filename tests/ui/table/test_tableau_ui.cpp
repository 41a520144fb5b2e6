// The province table dock driven as a user drives it: opened from the Edition menu, rows
// clicked, cells typed into, blocks pasted, the filter typed, columns hidden from the header's
// menu; then the province table, the province selection, the panel and the view are checked.

#include "core/table/filtre_tableau.h"
#include "core/table/modele_tableau.h"
#include "outils_test.h"
#include "provinces_essai.h"
#include "ui/main/MDIForm1.h"
#include "ui/panel/panneau_ui.h"
#include "ui/table/tableau_ui.h"

#include <QAction>
#include <QClipboard>
#include <QComboBox>
#include <QDockWidget>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QtTest>
#include <memory>

using outils_test::remplir;

namespace {

// Records the regions that the view's viewport paints.
class espion_peinture : public QObject {
public:
    // Grows as a union over successive paint events until a test sets it back to an empty region,
    // so one spy can measure two repaints in turn.
    QRegion peint;
    // Returning false lets the event go on to the viewport, which still paints normally while it
    // is being watched.
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::Paint) peint += static_cast<QPaintEvent*>(e)->region();
        return false;
    }
};

} // namespace

// Each test function, and each data row of one, runs between its own init() and cleanup(), so no
// selection, filter, hidden column or undo entry passes from one test to the next.
class test_tableau_ui : public QObject {
    Q_OBJECT

    std::unique_ptr<etat_application> etat;
    // Built over *etat and declared after it, so that even without cleanup() the window would be
    // destroyed before the state it was given.
    std::unique_ptr<MDIForm1> fenetre;
    // This pointer and the next are borrowed from the window's dock. They dangle once fenetre is
    // reset, and init() looks them up again for the next test.
    fenetre_tableau* tableau = nullptr;
    vue_tableau* vue = nullptr;

    // Reads the stored value, not the shown one: for a culture this gives the code "iberian",
    // where indice().data() gives the caption "Iberian".
    QString cell(int id, int c) const { return etat->provinces.cellule(id, c).toString(); }
    // The view's index of a province's cell.
    QModelIndex indice(int id, int colonne) const {
        // Goes from id to source row, then through the filter's mapping to the row on screen. A
        // province that the filter leaves out gives an invalid index, and an index taken before a
        // sort or a filter change must not be reused after it.
        const int source = tableau->modele()->ligne_de_id(id);
        return tableau->filtre()->mapFromSource(tableau->modele()->index(source, colonne));
    }
    // Scrolling has to come first: visualRect() is relative to the viewport's current scroll
    // position, and with 300 rows most cells start out of sight, where a click would miss them.
    QPoint centre(int id, int colonne) const {
        vue->scrollTo(indice(id, colonne));
        return vue->visualRect(indice(id, colonne)).center();
    }
    void cliquer(int id, int colonne, Qt::KeyboardModifiers touches = {}) {
        QTest::mouseClick(vue->viewport(), Qt::LeftButton, touches, centre(id, colonne));
    }
    // Walks the ids upwards, so the list comes out ascending whatever the order of the clicks, and
    // tests compare it without sorting.
    QList<int> choisies() const {
        QList<int> ids;
        for (int id = 0; id < nb_ids; ++id)
            if (etat->province_choisie.choisie(id)) ids << id;
        return ids;
    }
    // Reads the view's own selection, which can be smaller than choisies() when the filter leaves
    // selected provinces out. selectedRows() follows no id order, hence the sort.
    QList<int> lignes_choisies() const {
        QList<int> ids;
        for (const QModelIndex& i : vue->selectionModel()->selectedRows())
            ids << tableau->filtre()->id_de_ligne(i.row());
        std::sort(ids.begin(), ids.end());
        return ids;
    }
    // Selects from outside the table, through the panel's text box and its button. Semicolons
    // separate the entries and a dash makes a range: "250;12-13" gives 12, 13 and 250.
    void choisir_par_liste(const QString& texte) {
        auto* boite =
            fenetre->panneau()->findChild<QPlainTextEdit*>(QString::fromUtf16(u"sélection"));
        boite->setPlainText(texte);
        QTest::mouseClick(fenetre->panneau()->findChild<QPushButton*>(QStringLiteral("Command1")),
                          Qt::LeftButton);
    }
    // Each character travels as the text of a key event with an unknown key code, so no key has to
    // be mapped to it. That suits a line editor, which inserts the event's text.
    static void taper(QWidget* w, const QString& texte) {
        for (QChar c : texte)
            QTest::sendKeyEvent(QTest::KeyAction::Click, w, Qt::Key_unknown, c, Qt::NoModifier);
    }

private slots:
    void initTestCase() { outils_test::taire_notes_offscreen(); }
    void init() {
        etat = std::make_unique<etat_application>();
        remplir(etat->cultures,
                {{"french", "French"}, {"iberian", "Iberian"}, {"german", "German"}});
        // A text known to the test, so that decimale_refusee() can tell that this message, and not
        // another, was shown.
        etat->message(message_numerote::ferocite_hors_bornes) = QStringLiteral("ferocity refused");
        // 300 provinces, so that the table scrolls.
        const char16_t* cultures[] = {u"french", u"iberian", u"german"};
        // Culture and income follow from the id, and the expected values below rest on that: id %
        // 3 gives french for 0, iberian for 1, german for 2, and income is id % 17. Province 20 is
        // german with income 3. Each culture has 100 provinces.
        for (int id = 1; id <= 300; ++id) {
            // Filling this way leaves the undo stack empty, which the tests rely on when they
            // expect a count of 0 or 1 after their own action.
            etat->document.remplir(id, col::nom_province, QStringLiteral("P%1").arg(id));
            etat->document.remplir(id, col::culture, QStringView(cultures[id % 3]));
            etat->document.remplir(id, col::income, QString::number(id % 17));
        }
        fenetre = std::make_unique<MDIForm1>(*etat);
        fenetre->resize(1400, 800);
        fenetre->show();
        // Key events and focus need an active window, so nothing is typed or clicked before this.
        QVERIFY(QTest::qWaitForWindowActive(fenetre.get()));
        fenetre->action(QStringLiteral("tableau_menu"))->trigger();
        auto* dock = fenetre->findChild<QDockWidget*>(QStringLiteral("tableau"));
        QVERIFY(dock && dock->isVisible());
        tableau = dock->findChild<fenetre_tableau*>();
        vue = dock->findChild<vue_tableau*>(QStringLiteral("vue_tableau"));
        QVERIFY(tableau && vue);
        dock->resize(700, 700);
        // Lets the pending resize and layout events run, so that the cell positions used for
        // clicks are settled.
        QCoreApplication::processEvents();
    }
    // The window goes first, because it was built over the state and its widgets may still use it
    // while they are destroyed.
    void cleanup() {
        fenetre.reset();
        etat.reset();
    }

    void ouverture() {
        QCOMPARE(vue->model()->rowCount(), 300);
        QCOMPARE(vue->model()->headerData(col::culture, Qt::Horizontal).toString(),
                 QStringLiteral("Culture"));
        // The cell shows the language file's caption, while the stored value is the code; 1 % 3 =
        // 1 makes province 1 iberian.
        QCOMPARE(indice(1, col::culture).data().toString(), QStringLiteral("Iberian"));
        // The item shows and hides the dock.
        QAction* item = fenetre->action(QStringLiteral("tableau_menu"));
        QVERIFY(item->isChecked());
        item->trigger();
        QVERIFY(!fenetre->findChild<QDockWidget*>(QStringLiteral("tableau"))->isVisible());
    }

    void selection_depuis_le_tableau() {
        cliquer(3, col::nom_province);
        QCOMPARE(choisies(), QList<int>{3});
        // The panel shows the selected province.
        QCOMPARE(fenetre->panneau()->findChild<QLineEdit*>(QStringLiteral("nom_province"))->text(),
                 QStringLiteral("P3"));
        cliquer(5, col::income, Qt::ControlModifier);
        QCOMPARE(choisies(), (QList<int>{3, 5}));
        // The Shift click extends from row 5, the last one clicked, and keeps row 3, which was
        // added to the selection separately.
        cliquer(8, col::income, Qt::ShiftModifier);
        QCOMPARE(choisies(), (QList<int>{3, 5, 6, 7, 8}));
        // The five selected provinces have different names, so the field stays empty instead of
        // showing one of them.
        QCOMPARE(fenetre->panneau()->findChild<QLineEdit*>(QStringLiteral("nom_province"))->text(),
                 QString()); // mixed
    }

    void selection_vers_le_tableau() {
        vue->scrollToTop();
        choisir_par_liste(QStringLiteral("250;12-13"));
        QCOMPARE(lignes_choisies(), (QList<int>{12, 13, 250}));
        // The first selected row in view order is brought into sight.
        const QRect r = vue->visualRect(indice(12, 0));
        // Row 250 is selected too, but lies far below row 12. Had the view scrolled to it, row 12
        // would be out of sight and this would fail.
        QVERIFY(vue->viewport()->rect().intersects(r));
        // Sorted the other way, the first in view order is 250.
        vue->sortByColumn(col::nom_province, Qt::DescendingOrder); // P99 ... P1
        choisir_par_liste(QStringLiteral("1;2"));
        QCOMPARE(lignes_choisies(), (QList<int>{1, 2}));
        // Names sort as text, so in descending order P2 comes before P1, with the 110 names P10 to
        // P19 and P100 to P199 between them. Seeing row 2 shows that the view went to the first in
        // view order, not to the lowest id.
        QVERIFY(vue->viewport()->rect().intersects(vue->visualRect(indice(2, 0))));
    }

    void filtre_garde_la_selection() {
        choisir_par_liste(QStringLiteral("1-6"));
        auto* ligne = tableau->findChild<QLineEdit*>(QStringLiteral("filtre_tableau"));
        QTest::mouseClick(ligne, Qt::LeftButton);
        // The filter applies as the text is typed: the row count is read right after the last key,
        // without waiting. The selection therefore also has to survive each half-typed condition
        // on the way.
        QTest::keyClicks(ligne, QStringLiteral("culture=french"));
        QCOMPARE(vue->model()->rowCount(), 100);
        for (int l = 0; l < vue->model()->rowCount(); ++l)
            QCOMPARE(etat->provinces.cellule(tableau->filtre()->id_de_ligne(l), col::culture),
                     QStringView(u"french"));
        // Filtering is not selecting: the provinces stay selected, the shown ones as rows.
        QCOMPARE(choisies(), (QList<int>{1, 2, 3, 4, 5, 6}));
        // Of the provinces 1 to 6, only 3 and 6 are divisible by 3, hence french and still shown.
        QCOMPARE(lignes_choisies(), (QList<int>{3, 6}));
        ligne->clear();
        // The row selection is rebuilt from the province selection as rows come back, so 1, 2, 4
        // and 5 are selected again without a click.
        QCOMPARE(lignes_choisies(), (QList<int>{1, 2, 3, 4, 5, 6}));
    }

    void edition_en_place() {
        cliquer(4, col::income);
        cliquer(6, col::income, Qt::ShiftModifier);
        QCOMPARE(choisies(), (QList<int>{4, 5, 6}));
        // Typing into the current cell opens its editor; Enter writes into every selected row.
        vue->setFocus();
        // The key that opens the editor is also its first character; with the "2" typed next, the
        // value becomes 42.
        QTest::keyClick(vue, Qt::Key_4, Qt::NoModifier);
        auto* editeur = vue->findChild<QLineEdit*>(QStringLiteral("editeur_texte"));
        QVERIFY(editeur);
        taper(editeur, QStringLiteral("2"));
        QTest::keyClick(editeur, Qt::Key_Return);
        QTRY_COMPARE(cell(4, col::income), QStringLiteral("42")); // the editor closes queued
        for (int id : {4, 5, 6})
            QCOMPARE(cell(id, col::income), QStringLiteral("42"));
        // Row 3 lies just outside the selection and must keep 3 % 17 = 3.
        QCOMPARE(cell(3, col::income), QStringLiteral("3"));
        QCOMPARE(indice(5, col::income).data().toString(), QStringLiteral("42"));
        // Three cells were written, but as one entry, so a single undo brings back 4, 5 and 6
        // together.
        QCOMPARE(etat->document.pile().count(), 1);
        fenetre->action(QStringLiteral("annuler"))->trigger();
        QCOMPARE(cell(4, col::income), QStringLiteral("4"));
        QCOMPARE(cell(6, col::income), QStringLiteral("6"));
        QCOMPARE(indice(6, col::income).data().toString(), QStringLiteral("6"));
        fenetre->action(QStringLiteral("retablir"))->trigger();
        QCOMPARE(cell(6, col::income), QStringLiteral("42"));

        // A code column offers the language file's entries.
        vue->selectionModel()->setCurrentIndex(indice(4, col::culture),
                                               QItemSelectionModel::NoUpdate);
        // The current cell was moved with NoUpdate, which leaves rows 4 to 6 selected. A click
        // would have reduced the selection to one row, and the choice made below would reach only
        // that row.
        QTest::keyClick(vue, Qt::Key_F2);
        auto* combo = vue->findChild<QComboBox*>(QStringLiteral("editeur_code"));
        QVERIFY(combo);
        QCOMPARE(combo->count(), 3);
        // The list drops down without a further key or click, but not necessarily at once, so the
        // test waits before clicking into it.
        QTRY_VERIFY(combo->view()->isVisible());
        auto* liste = combo->view();
        const QModelIndex german = liste->model()->index(2, 0);
        // Choosing an entry is enough to commit it: no Enter follows, and the cells are checked at
        // once.
        QTest::mouseClick(liste->viewport(), Qt::LeftButton, {},
                          liste->visualRect(german).center());
        for (int id : {4, 5, 6})
            QCOMPARE(cell(id, col::culture), QStringLiteral("german"));
        // Undo and redo left the first entry in place, so this second edit makes two.
        QCOMPARE(etat->document.pile().count(), 2);
    }

    void decimale_refusee() {
        cliquer(7, col::férocité);
        // Must exist before the entry is confirmed, because it collects the texts and icons of the
        // message boxes raised from then on.
        outils_test::repondeur boites;
        vue->setFocus();
        QTest::keyClick(vue, Qt::Key_9, Qt::NoModifier);
        auto* editeur = vue->findChild<QLineEdit*>(QStringLiteral("editeur_texte"));
        QVERIFY(editeur);
        QTest::keyClick(editeur, Qt::Key_Return);
        QTRY_COMPARE(boites.textes, QStringList{QStringLiteral("ferocity refused")});
        // This column was not filled in init(), so an empty cell means that the refused 9 was not
        // stored.
        QCOMPARE(cell(7, col::férocité), QString());
        QCOMPARE(etat->document.pile().count(), 0);
    }

    void collage() {
        cliquer(10, col::culture);
        cliquer(11, col::culture, Qt::ShiftModifier);
        // The block's second column goes into the next shown column, the size modifier.
        QGuiApplication::clipboard()->setText(QStringLiteral("German\t7\nfrench\t8\n"));
        vue->setFocus();
        QTest::keySequence(vue, QKeySequence::Paste);
        QCOMPARE(cell(10, col::culture), QStringLiteral("german"));
        QCOMPARE(cell(10, col::taille), QStringLiteral("7"));
        QCOMPARE(cell(11, col::culture), QStringLiteral("french"));
        QCOMPARE(cell(11, col::taille), QStringLiteral("8"));
        QCOMPARE(indice(11, col::culture).data().toString(), QStringLiteral("French"));
        // Four cells over two rows and two columns make one undo entry.
        QCOMPARE(etat->document.pile().count(), 1);
        fenetre->action(QStringLiteral("annuler"))->trigger();
        QCOMPARE(cell(10, col::culture), QStringLiteral("iberian"));
        // The size modifier had no value before the paste, so undo must empty the cell again.
        QCOMPARE(cell(11, col::taille), QString());
        fenetre->action(QStringLiteral("retablir"))->trigger();
        QCOMPARE(cell(11, col::taille), QStringLiteral("8"));
    }

    void copie_puis_collage() {
        // Rows copied with Ctrl+C paste into other rows with Ctrl+V, column for column.
        cliquer(10, col::nom_province);
        cliquer(11, col::nom_province, Qt::ShiftModifier);
        vue->setFocus();
        // The clicks were on the name cells, but clicking selects whole rows, so the copy takes in
        // all their shown columns.
        QTest::keySequence(vue, QKeySequence::Copy);
        const QStringList lignes = QGuiApplication::clipboard()->text().split(u'\n');
        QCOMPARE(lignes.size(), 3); // two lines, each ended
        // Codes are copied, not captions ("iberian", not "Iberian"), and empty cells keep their
        // tabs so that the columns stay aligned when pasted.
        QVERIFY2(lignes[0].startsWith(u"P10\t\t\tiberian\t"), qPrintable(lignes[0]));
        // Three columns are hidden from the start and are left out of the copy.
        QCOMPARE(lignes[0].count(u'\t') + 1, nb_colonnes - 3); // the shown columns
        // Only row 20 is selected, yet the block has two lines: the second goes on into row 21,
        // below the selection.
        cliquer(20, col::nom_province);
        QTest::keySequence(vue, QKeySequence::Paste);
        QCOMPARE(cell(20, col::nom_province), QStringLiteral("P10"));
        QCOMPARE(cell(21, col::nom_province), QStringLiteral("P11"));
        // Province 21 was french (21 % 3 = 0) and 11 is german (11 % 3 = 2), so equality shows a
        // real change.
        QCOMPARE(cell(21, col::culture), cell(11, col::culture));
        // Province 20 had income 20 % 17 = 3 before taking the 10 of province 10.
        QCOMPARE(cell(20, col::income), QStringLiteral("10"));
        QCOMPARE(etat->document.pile().count(), 1);
    }

    void collage_refuse_data() {
        QTest::addColumn<QString>("bloc");
        QTest::addColumn<QString>("dans_le_message");
        // The first line is valid and the second is not, which shows that the whole block is
        // checked before anything is written.
        QTest::newRow("code inconnu") << "German\t7\nbasque\t8"
                                      << "basque";
        // A spreadsheet's cell holding a line break, as it copies it: one value, refused whole.
        QTest::newRow("saut de ligne d'un tableur") << "\"German\nbasque\"\t7\n"
                                                    << QStringLiteral("German\u240Abasque");
    }
    void collage_refuse() {
        QFETCH(QString, bloc);
        QFETCH(QString, dans_le_message);
        cliquer(10, col::culture);
        cliquer(11, col::culture, Qt::ShiftModifier);
        QGuiApplication::clipboard()->setText(bloc);
        outils_test::repondeur boites;
        vue->setFocus();
        QTest::keySequence(vue, QKeySequence::Paste);
        QTRY_COMPARE(boites.textes.size(), 1);
        QVERIFY2(boites.textes[0].contains(dans_le_message), qPrintable(boites.textes[0]));
        QCOMPARE(boites.icones[0], QMessageBox::Warning);
        // Nothing changed, not even the first line's cells.
        QCOMPARE(cell(10, col::culture), QStringLiteral("iberian"));
        QCOMPARE(cell(10, col::income), QStringLiteral("10"));
        QCOMPARE(etat->document.pile().count(), 0);
    }

    void suit_les_donnees() {
        // An edit made elsewhere shows at once, and only its cells repaint.
        vue->scrollToTop();
        // Paints still pending from the scroll must be delivered before the spy is installed, or
        // they would count as caused by the edit.
        QCoreApplication::processEvents();
        espion_peinture espion;
        vue->viewport()->installEventFilter(&espion);
        const ecriture_cellule e{2, col::nom_province, QStringLiteral("Lutèce")};
        // Goes straight to the document, past the view, so the table can only learn of it through
        // the change notification.
        QVERIFY(etat->document.agir(QStringLiteral("essai"), std::span(&e, 1)));
        QCoreApplication::processEvents();
        QCOMPARE(indice(2, col::nom_province).data().toString(), QStringLiteral("Lutèce"));
        const QRect cellule = vue->visualRect(indice(2, col::nom_province));
        QVERIFY(!espion.peint.isEmpty());
        // The margin of one pixel leaves room for the grid lines around the cell; a repaint of the
        // row or of the viewport would go beyond it.
        QVERIFY2(
            cellule.adjusted(-1, -1, 1, 1).contains(espion.peint.boundingRect()),
            qPrintable(QStringLiteral("%1 painted").arg(espion.peint.boundingRect().height())));
        espion.peint = QRegion();
        etat->document.pile().undo();
        QCoreApplication::processEvents();
        QCOMPARE(indice(2, col::nom_province).data().toString(), QStringLiteral("P2"));
        // QRect::contains() is false for a null rectangle, so this also fails if the undo paints
        // nothing.
        QVERIFY(cellule.adjusted(-1, -1, 1, 1).contains(espion.peint.boundingRect()));
        vue->viewport()->removeEventFilter(&espion);
    }

    // After a leading "=", the line is a condition of the expressions over each province; it
    // follows the cells, and a faulty one says why.
    void filtre_par_expression() {
        auto* ligne = tableau->findChild<QLineEdit*>(QStringLiteral("filtre_tableau"));
        auto* raison = tableau->findChild<QLabel*>(QStringLiteral("raison_filtre"));
        QTest::mouseClick(ligne, Qt::LeftButton);
        QTest::keyClicks(ligne, QStringLiteral("= income > 14 && culture == \"french\""));
        QVERIFY2(!raison->isVisible(), qPrintable(raison->text()));
        // The expected ids are worked out from the rule in init(): income 15 or 16, and an id
        // divisible by 3. Province 15 qualifies with income 15, and 33 with 33 % 17 = 16.
        QList<int> attendus, montres;
        for (int id = 1; id <= 300; ++id)
            if (id % 17 > 14 && id % 3 == 0) attendus << id;
        for (int l = 0; l < vue->model()->rowCount(); ++l)
            montres << tableau->filtre()->id_de_ligne(l);
        std::sort(montres.begin(), montres.end());
        QCOMPARE(montres, attendus);
        // A province that comes to meet the condition comes into view.
        const ecriture_cellule e{3, col::income, QStringLiteral("20")};
        QVERIFY(etat->document.agir(QStringLiteral("essai"), std::span(&e, 1)));
        QCOMPARE(vue->model()->rowCount(), attendus.size() + 1);
        QVERIFY(indice(3, col::income).isValid());
        // A faulty condition: no row, and the reason.
        ligne->clear();
        QTest::keyClicks(ligne, QStringLiteral("= incme > 3"));
        QVERIFY(raison->isVisible());
        QVERIFY2(raison->text().contains(u"incme"), qPrintable(raison->text()));
        QCOMPARE(vue->model()->rowCount(), 0);
        // The other syntax again.
        ligne->clear();
        QTest::keyClicks(ligne, QStringLiteral("income=16"));
        QVERIFY(!raison->isVisible());
        // Without the leading "=", this is the plain filter: ids 16, 33, ..., 288 make 17 rows.
        QCOMPARE(vue->model()->rowCount(), 17);
    }

    void filtre_refuse_dit_pourquoi() {
        auto* ligne = tableau->findChild<QLineEdit*>(QStringLiteral("filtre_tableau"));
        auto* raison = tableau->findChild<QLabel*>(QStringLiteral("raison_filtre"));
        auto* compte = tableau->findChild<QLabel*>(QStringLiteral("compte_filtre"));
        QVERIFY(raison && compte);
        // Taken before anything is typed, to be compared with the colour of a faulty filter and
        // again once it is mended.
        const QColor normal = ligne->palette().color(QPalette::Text);
        // Builds the expected label from the program's own text, with the shown rows first and the
        // total of 300 second, so the test does not depend on the wording.
        auto nombre = [this](int n) {
            return texte_tableau(*etat, u"filtre_compte").arg(n).arg(300);
        };
        QCOMPARE(compte->text(), nombre(300));
        QVERIFY(!raison->isVisible());
        QTest::mouseClick(ligne, Qt::LeftButton);
        QTest::keyClicks(ligne, QStringLiteral("incom>5"));
        QVERIFY(raison->isVisible());
        QVERIFY2(raison->text().contains(u"incom"), qPrintable(raison->text()));
        QVERIFY(ligne->palette().color(QPalette::Text) != normal);
        QCOMPARE(compte->text(), nombre(0));
        // Mended: the rows come back, the reason goes.
        ligne->clear();
        QTest::keyClicks(ligne, QStringLiteral("income = 6 or id<3"));
        QVERIFY(!raison->isVisible());
        QCOMPARE(ligne->palette().color(QPalette::Text), normal);
        // Income 6 has 18 provinces, as 6 + 17 * 17 = 295; ids 1 and 2 have incomes 1 and 2, so
        // they add two more.
        QCOMPARE(vue->model()->rowCount(), 20); // ids 6, 23, ..., 295 and 1, 2
        QCOMPARE(compte->text(), nombre(20));
        // The count follows rows that come and go under the same filter.
        const ecriture_cellule e{23, col::income, QStringLiteral("9")};
        QVERIFY(etat->document.agir(QStringLiteral("essai"), std::span(&e, 1)));
        QCOMPARE(compte->text(), nombre(19));
    }

    void trois_clics_sur_l_entete() {
        // Ascending, descending, then back to the file's id order.
        QHeaderView* entete = vue->horizontalHeader();
        auto ids_en_tete = [this] {
            QList<int> ids;
            for (int l = 0; l < 4; ++l)
                ids << tableau->filtre()->id_de_ligne(l);
            return ids;
        };
        // The position is worked out anew at each click, five pixels inside the column's left
        // edge.
        auto clic = [&] {
            const int x = entete->sectionViewportPosition(col::income) + 5;
            QTest::mouseClick(entete->viewport(), Qt::LeftButton, {},
                              QPoint(x, entete->height() / 2));
        };
        clic(); // incomes 0 first: ids 17, 34, 51, 68
        QCOMPARE(ids_en_tete(), (QList<int>{17, 34, 51, 68}));
        clic(); // 16 first: ids 16, 33, 50, 67
        // Equal incomes stay in ascending id order even when the sort is descending; a plain
        // reversal would put 288 first.
        QCOMPARE(ids_en_tete(), (QList<int>{16, 33, 50, 67}));
        clic();
        QCOMPARE(ids_en_tete(), (QList<int>{1, 2, 3, 4}));
        // A section of -1 means that no column is sorted, so the arrow in the header goes away as
        // well.
        QCOMPARE(entete->sortIndicatorSection(), -1);
        clic(); // and round again
        QCOMPARE(ids_en_tete(), (QList<int>{17, 34, 51, 68}));
    }

    void liste_des_colonnes() {
        // Several columns hidden in one opening of the list, which stays open; then all shown.
        QHeaderView* entete = vue->horizontalHeader();
        QStringList vus;
        // The timer is set before the menu opens because sendEvent() below returns only once the
        // menu is closed. The callback runs in the menu's own event loop, and closing the menu
        // there lets the test go on.
        QTimer::singleShot(50, this, [&] {
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            if (!menu || menu->objectName() != u"colonnes_tableau") return;
            for (const char* nom : {"culture", "income", "religion"}) {
                QAction* a = menu->findChild<QAction*>(QString::fromLatin1(nom));
                if (!a) continue;
                QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(a).center());
                // A name is noted only if the menu is still open after its click, so the
                // comparison below checks the staying open as well as the clicks.
                if (menu->isVisible()) vus << QString::fromLatin1(nom);
            }
            menu->close();
        });
        QPoint p(entete->sectionViewportPosition(col::nom_province) + 5, entete->height() / 2);
        QContextMenuEvent clic(QContextMenuEvent::Mouse, p, entete->viewport()->mapToGlobal(p));
        QCoreApplication::sendEvent(entete->viewport(), &clic);
        QCOMPARE(vus, (QStringList{"culture", "income", "religion"}));
        for (int c : {col::culture, col::income, col::religion})
            QVERIFY(vue->isColumnHidden(c));
        QTimer::singleShot(50, this, [&] {
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            if (!menu) return;
            if (QAction* a = menu->findChild<QAction*>(QStringLiteral("montrer_toutes")))
                QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(a).center());
            // Closes the menu if the item has not done so, or sendEvent() would not return.
            if (menu->isVisible()) menu->close();
        });
        QCoreApplication::sendEvent(entete->viewport(), &clic);
        // Includes the columns hidden from the start. View and filter each know which columns are
        // hidden, and the two must agree.
        for (int c = 0; c < nb_colonnes; ++c) {
            QVERIFY(!vue->isColumnHidden(c));
            QVERIFY(!tableau->filtre()->cachee(c));
        }
    }

    void copie_avec_entetes() {
        // Ctrl+Shift+C: the captions' line first, and the id before each row.
        for (int c = 0; c < nb_colonnes; ++c)
            tableau->montrer_colonne(c, c == col::nom_province || c == col::income);
        // Only the name and the income are shown now, which keeps the text short enough to compare
        // whole.
        cliquer(10, col::nom_province);
        cliquer(11, col::nom_province, Qt::ShiftModifier);
        vue->setFocus();
        QTest::keyClick(vue, Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(QGuiApplication::clipboard()->text(),
                 texte_tableau(*etat, u"id") + u'\t' + texte_tableau(*etat, u"nom_province") +
                     u'\t' + texte_tableau(*etat, u"income") +
                     QStringLiteral("\n10\tP10\t10\n11\tP11\t11\n"));
        // Ctrl+C alone keeps the block that pastes back.
        QTest::keySequence(vue, QKeySequence::Copy);
        // No captions and no ids here: pasted back, they would land in cells as if they were
        // values.
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("P10\t10\nP11\t11\n"));
    }

    void colonnes_du_menu_de_l_entete() {
        QHeaderView* entete = vue->horizontalHeader();
        const int x = entete->sectionViewportPosition(col::culture) + 5;
        // Stays false if the menu never opened or has no item for the column, so the check after
        // the event fails instead of passing unnoticed.
        bool vu = false;
        QTimer::singleShot(50, this, [&] {
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            if (!menu || menu->objectName() != u"colonnes_tableau") return;
            QAction* a = menu->findChild<QAction*>(QStringLiteral("culture"));
            vu = a && a->isChecked();
            if (a) a->trigger();
            menu->close();
        });
        QPoint p(x, entete->height() / 2);
        QContextMenuEvent clic(QContextMenuEvent::Mouse, p, entete->viewport()->mapToGlobal(p));
        QCoreApplication::sendEvent(entete->viewport(), &clic);
        QVERIFY(vu);
        QVERIFY(vue->isColumnHidden(col::culture));
        QVERIFY(tableau->filtre()->cachee(col::culture));
        // A plain word no longer looks into it.
        tableau->findChild<QLineEdit*>(QStringLiteral("filtre_tableau"))
            ->setText(QStringLiteral("iberian"));
        // A hundred provinces are iberian, but the word occurs only in the culture column, now
        // hidden and left out of the search.
        QCOMPARE(vue->model()->rowCount(), 0);
        // Remembered: a new window over the same state hides it too.
        fenetre.reset();
        fenetre = std::make_unique<MDIForm1>(*etat);
        auto* v = fenetre->findChild<vue_tableau*>(QStringLiteral("vue_tableau"));
        QVERIFY(v->isColumnHidden(col::culture));
        QVERIFY(!v->isColumnHidden(col::income));
        // Nothing in this test hid libre_1: it is hidden by default, and the new window keeps that
        // alongside the user's own choice.
        QVERIFY(v->isColumnHidden(col::libre_1));
    }
};

// Supplies main() with a QApplication, which the widgets need. The moc file is included below
// because the Q_OBJECT class is defined in a .cpp file.
QTEST_MAIN(test_tableau_ui)
#include "test_tableau_ui.moc"
