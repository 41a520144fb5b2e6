// The province panel driven as a user drives it: selections typed into the selection box,
// clicks, key presses and list picks, then the province table and the controls are checked.

#include "core/lang/langue.h"
#include "core/province/colonnes.h"
#include "core/province/edition.h"
#include "outils_test.h"
#include "provinces_essai.h"
#include "ui/main/MDIForm1.h"
#include "ui/panel/panneau_ui.h"

#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QTabBar>
#include <QTableView>
#include <QtTest>
#include <functional>
#include <memory>

using outils_test::remplir;

namespace {

// A cell written before the action: (id, column, text).
struct cellule {
    // Row of the province table. The selection box takes the same numbers, so {3, ...} is the
    // province that choisir("3") selects.
    int id;
    // Column index in the table. Most rows use the col:: names, but some give the bare number,
    // such as 0 for the province name, 23 for férocité and 24 for efficacité.
    int colonne;
    QString texte;
};
using cellules = QList<cellule>;
// A control and what it should show (see `montre`).
using attendus = QList<QPair<QString, QString>>;
// Texts by column, written into several provinces.
using textes_colonnes = QList<QPair<int, QString>>;

// Builds n entries whose code and caption are the same number, "0" to n - 1. A cell holding "8"
// therefore selects button 8, and the tests can read a button's index as its code.
QList<QPair<QString, QString>> chiffres(int n) {
    QList<QPair<QString, QString>> p;
    for (int k = 0; k < n; ++k)
        p << qMakePair(QString::number(k), QString::number(k));
    return p;
}

// Language tables of the test's own: some full, some short so that their last controls carry
// an empty caption and code.
void remplir_langue(etat_application& e) {
    // The place of an entry is the index of its button, so this order carries meaning: "orthodox"
    // is religion(5), "shiite" religion(6) and "sunni" religion(7). Inserting an entry in the
    // middle would shift the indexes that the data rows expect.
    remplir(e.religions, {{"catholic", "Catholic"},
                          {"counterreform", "Counter-Reformed"},
                          {"reformed", "Reformed"},
                          {"protestant", "Protestant"},
                          {"hinduism", "Hindu"},
                          {"orthodox", "Orthodox"},
                          {"shiite", "Shiite"},
                          {"sunni", "Sunni"},
                          {"exotic", "Pagan"},
                          {"confucianism", "Confucian"}}); // religion(10) stays empty
    // Five entries with a code each, so that no continent button has an empty code. With nothing
    // selected this array must then show no choice, unlike religion, which ends with an empty one.
    remplir(e.continents, {{"Africa", "Africa"},
                           {"America", "America"},
                           {"Asia", "Asia"},
                           {"Europe", "Europe"},
                           {"Oceania", "Oceania"}});
    // "1" comes first, so index and code are crossed here: a cell holding "0" selects button
    // serge(1). The row "une province" relies on that.
    remplir(e.serges, {{"1", "Yes"}, {"0", "No"}});
    remplir(e.climats, chiffres(9));
    remplir(e.terrains, chiffres(7));
    // The gold code is in capitals here while the shipped language files yield "gold". The edits
    // check that either spelling sets the mine flag, and that the cell receives the code as the
    // table spells it.
    remplir(e.productions, {{"clo", "Cloth"}, {"GOLD", "Gold"}, {"wine", "Wine"}});
    remplir(e.cots, {{"5", "Historical (5)"},
                     {"4", "(4)"},
                     {"3", "(3)"},
                     {"2", "(2)"},
                     {"1", "(1)"},
                     {"0", "(0)"},
                     {"-1", "(-1)"},
                     {"-2", "(-2)"},
                     {"-3", "Not historical (-3)"}});
    // The three buttons stand for two columns of flags: index 0 is neither, 1 sets tot_portugal
    // and 2 sets tot_espagne.
    remplir(e.tots, {{"0", "None"}, {"PORTUGAL", "Portugal"}, {"ESPAGNE", "Spain"}});
    remplir(e.dcs, chiffres(10));
    remplir(e.tols, chiffres(10));
    remplir(e.cultures, {{"iberian", "Iberian"}, {"french", "French"}, {"german", "German"}});
    QList<QPair<QString, QString>> regions;
    for (int k = 0; k < 58; ++k)
        regions << qMakePair(QStringLiteral("reg%1").arg(k), QStringLiteral("Region %1").arg(k));
    remplir(e.regions, regions);
    // The first two captions differ only by case, to test what a pick writes when two lines read
    // the same: the second line, "IBERIA", gives the code "iberia" of the first.
    remplir(e.aires, {{"iberia", "Iberia"}, {"iberia_bis", "IBERIA"}, {"gascony", "Gascony"}});
    // Two names for three check boxes, so océan(2) keeps an empty caption.
    e.oceans = {QStringLiteral("Ice"), QStringLiteral("Storm"), QString()};
    e.nb_oceans = 2;
    e.texte_cote = QStringLiteral("Coastal");
    e.texte_producplus = QStringLiteral("Upgradable");
    // Each key tests one point of the lookup: a key in lower case, keys with a blank before the
    // index, and one key given twice. TabStrip1(1) and Command2 have no entry at all, which lets
    // the tests check that their built-in texts stay.
    remplir(e.menus, {{"MDIForm1.quitter", "Quit"},
                      {"mdiform1.tabstrip1(2)", "Land"},
                      {"MDIForm1.Frame_colonie (4)", "Ferocity"},
                      {"MDIForm1.Frame_terrain (2)", "Climate"},
                      {"MDIForm1.Command1", "Select"},
                      {"MDIForm1.Command1", "Pick"},
                      {"MDIForm1.Frame_economie (4)", "Income"}});
    // Short texts of the test's own, so that the data rows can name the expected message without
    // depending on the wording of a language file.
    e.message(message_numerote::efficacite_hors_bornes) = QStringLiteral("efficiency refused");
    e.message(message_numerote::ferocite_hors_bornes) = QStringLiteral("ferocity refused");
    e.message(message_numerote::selection_refusee) = QStringLiteral("selection refused");
}

} // namespace

using action_test = std::function<void(class test_panneau&)>;
// These types travel through QtTest columns as QVariant values, which requires a metatype for
// each. The macros have to stand at global scope and before the class, whose functions use the
// types in addColumn and QFETCH.
Q_DECLARE_METATYPE(cellules)
Q_DECLARE_METATYPE(attendus)
Q_DECLARE_METATYPE(textes_colonnes)
Q_DECLARE_METATYPE(action_test)

class test_panneau : public QObject {
    Q_OBJECT

public:
    // The window is built on this state, so the state has to outlive it. Being declared first, it
    // is also destroyed last if a test leaves both behind.
    std::unique_ptr<etat_application> etat;
    std::unique_ptr<MDIForm1> fenetre;

    // Searches the panel's descendants at any depth by object name, whether or not they are
    // visible. The warning names the control before the caller goes on to use the null pointer,
    // which makes a misspelt name easy to find in the log.
    template <typename T = QWidget> T* w(const QString& nom) {
        T* trouve = fenetre->panneau()->findChild<T*>(nom);
        if (!trouve) qWarning() << "no control" << nom;
        return trouve;
    }
    // Brings up the tab whose page holds the control, by a click on the tab.
    void voir(QWidget* c) {
        // Simulated mouse events need a control that is laid out and on screen, and the pages
        // behind the other tabs are hidden. The tab is clicked rather than set by code so that the
        // change goes through the same path as a user's.
        auto* onglets = w<QTabBar>(QStringLiteral("TabStrip1"));
        // The position in this list is the tab index: page "Frame_colonie(0)" belongs to tab 3.
        // The same order is repeated in the other tests that walk the pages.
        const char* pages[] = {"Frame_population(0)", "Frame_terrain(0)", "Frame_economie(0)",
                               "Frame_colonie(0)", "Frame_coordonnées(0)"};
        // A control outside the five pages, such as the selection box, matches none of them and
        // leaves the tab as it is. Neither is the current tab clicked again.
        for (int n = 0; n < 5; ++n)
            if (w(QString::fromUtf8(pages[n]))->isAncestorOf(c) && onglets->currentIndex() != n)
                QTest::mouseClick(onglets, Qt::LeftButton, {}, onglets->tabRect(n).center());
    }
    // Looks a control up as w() does and brings its page to the front. Use it before any mouse or
    // key event; w() is enough for reading a property.
    template <typename T = QWidget> T* v(const QString& nom) {
        T* c = w<T>(nom);
        voir(c);
        return c;
    }
    // Every row of the table as the file's line holds it.
    QStringList lignes() const {
        // One string per row, row 0 included, with all the columns joined. Two such lists compare
        // the whole table at once, so a write to a wrong province or column shows up even when no
        // expected cell names it.
        QStringList l;
        for (int id = 0; id < nb_ids; ++id)
            l << etat->provinces.cellules_jointes(id, nb_colonnes).toString();
        return l;
    }
    // Every named control and what it shows.
    QStringList tout_ce_qui_est_montre() {
        // A snapshot to compare with a later one. Option buttons are listed one by one, and text
        // boxes add their read-only state and tooltip, so a stale note or lock counts as a
        // difference just as a stale text does.
        QStringList l;
        for (QWidget* c : fenetre->panneau()->findChildren<QWidget*>()) {
            const QString n = c->objectName();
            // Without a name a control could neither be looked up by montre() nor be told apart in
            // a failure message.
            if (n.isEmpty()) continue;
            if (auto* b = qobject_cast<QRadioButton*>(c))
                l << n + (b->isChecked() ? "=1" : "=0");
            else if (auto* b = qobject_cast<QLineEdit*>(c))
                l << n + "=" + b->text() + (b->isReadOnly() ? " (read-only) " : " ") + b->toolTip();
            else if (qobject_cast<QLineEdit*>(c) || qobject_cast<QCheckBox*>(c) ||
                     qobject_cast<QLabel*>(c) || qobject_cast<QComboBox*>(c) ||
                     qobject_cast<QSlider*>(c))
                l << n + "=" + montre(n);
        }
        return l;
    }
    // The panel shows what a fresh reading of the selection shows.
    void panneau_a_jour() {
        // The snapshot has to be taken before the refresh. If the panel missed a change,
        // affiche_selection() alters a control and the two lists differ. A failed comparison
        // returns from this helper only: the calling test is marked as failed but runs on.
        const QStringList montre_avant = tout_ce_qui_est_montre();
        fenetre->panneau()->affiche_selection();
        QCOMPARE(montre_avant, tout_ce_qui_est_montre());
    }
    // Where a slider's handle stands.
    static QRect poignee(QSlider* s) {
        // initFrom() copies just what all widgets share, such as the rectangle and state. The
        // range, position and orientation must be set by hand, or the style would place the handle
        // for an empty range. The result is in the slider's own coordinates.
        QStyleOptionSlider opt;
        opt.initFrom(s);
        opt.minimum = s->minimum();
        opt.maximum = s->maximum();
        opt.sliderPosition = s->sliderPosition();
        opt.sliderValue = s->value();
        opt.orientation = s->orientation();
        return s->style()->subControlRect(QStyle::CC_Slider, &opt, QStyle::SC_SliderHandle, s);
    }
    // A click on the handle of a slider, which it reports as a release.
    static void relacher_curseur(QSlider* s) {
        // Pressing at the centre of the handle does not move it, so the slider keeps its value and
        // what follows comes from the release alone.
        QTest::mouseClick(s, Qt::LeftButton, {}, poignee(s).center());
    }
    // Reads the table itself, not the panel, so a test can tell what was written from what is
    // merely shown.
    QString cell(int id, int colonne) const {
        return etat->provinces.cellule(id, colonne).toString();
    }

    // What a control shows, as one text: a text box or label its text, a check box "1"/"0", a
    // combo box its text, a slider its position, and an option array (named without index)
    // the indexes of its selected buttons.
    QString montre(const QString& nom) {
        // An option array has no control under its bare name: "religion" finds nothing, the casts
        // of a null pointer all fail, and the search falls through to the buttons religion(0),
        // religion(1) and so on.
        QWidget* c = fenetre->panneau()->findChild<QWidget*>(nom);
        if (auto* b = qobject_cast<QLineEdit*>(c)) return b->text();
        if (auto* b = qobject_cast<QCheckBox*>(c)) return b->isChecked() ? "1" : "0";
        if (auto* b = qobject_cast<QLabel*>(c)) return b->text();
        if (auto* b = qobject_cast<QComboBox*>(c)) return b->currentText();
        if (auto* b = qobject_cast<QSlider*>(c)) return QString::number(b->value());
        QStringList choisis;
        // The limit only has to exceed the highest button index, 20 for production. Indexes
        // without a button are skipped. Two checked buttons would come out as "1,3", so an array
        // that lost its exclusivity fails the comparison too.
        for (int k = 0; k < 30; ++k)
            if (auto* b = fenetre->panneau()->findChild<QRadioButton*>(
                    nom + QStringLiteral("(%1)").arg(k)))
                if (b->isChecked()) choisis << QString::number(k);
        return choisis.join(',');
    }

    // Replaces the text of the selection box and presses the button that reads it. Taking the
    // focus also makes a text box that was being typed in lose it, so text left pending there may
    // be written first. An empty text types nothing and thus clears the selection.
    void choisir(const QString& texte) {
        auto* boite = w<QPlainTextEdit>(QStringLiteral("sélection"));
        boite->setFocus();
        boite->selectAll();
        QTest::keyClick(boite, Qt::Key_Delete);
        QTest::keyClicks(boite, texte);
        QTest::mouseClick(w(QStringLiteral("Command1")), Qt::LeftButton);
    }

    // Types a text into a box one key at a time (non-ASCII characters included).
    static void taper(QWidget* boite, const QString& texte) {
        // The character travels as the text of the event, with no key code of its own.
        // QTest::keyClicks would take each character through a char, which cannot hold "É", "€" or
        // "Ω".
        for (QChar c : texte)
            QTest::sendKeyEvent(QTest::KeyAction::Click, boite, Qt::Key_unknown, c, Qt::NoModifier);
    }
    // Replaces the content of a box as a user would. With entree false the text stays pending and
    // the box keeps the focus, which lets a caller test what leaving the box or selecting again
    // does with it. A read-only box ignores the keys.
    void saisir(const QString& nom, const QString& texte, bool entree = true) {
        auto* b = v<QLineEdit>(nom);
        QTest::mouseClick(b, Qt::LeftButton);
        b->selectAll();
        QTest::keyClick(b, Qt::Key_Backspace);
        taper(b, texte);
        if (entree) QTest::keyClick(b, Qt::Key_Return);
    }
    // A press on the indicator of an option button or check box.
    void presser(const QString& nom, Qt::MouseButton bouton = Qt::LeftButton) {
        // The point 8 pixels from the left edge falls on the indicator whatever the length of the
        // caption, including the empty captions of the test's tables. The mouse button is a
        // parameter because a right press has an effect of its own.
        QWidget* b = v(nom);
        QTest::mouseClick(b, bouton, {}, QPoint(8, b->height() / 2));
    }
    // Picks a line in the opened list with the mouse, because the wheel and the keys must not
    // change a combo. A failed check returns from this helper only, so the caller's own
    // comparisons still run.
    void choisir_ligne(const QString& nom, int ligne) {
        auto* c = v<QComboBox>(nom);
        c->showPopup();
        QListView* vue = qobject_cast<QListView*>(c->view());
        QVERIFY(vue);
        const QModelIndex i = vue->model()->index(ligne, 0);
        vue->scrollTo(i, QAbstractItemView::PositionAtCenter);
        QCoreApplication::processEvents();
        // Without this check a click outside the viewport would pick nothing, and the failure
        // would look like a combo that does not write.
        QVERIFY(vue->viewport()->rect().contains(vue->visualRect(i).center()));
        QTest::mouseClick(vue->viewport(), Qt::LeftButton, {}, vue->visualRect(i).center());
    }

private slots:
    void initTestCase() { outils_test::taire_notes_offscreen(); }
    void init() {
        // Each test function, and each data row, gets a new state, table and window, so no row
        // depends on the ones before it.
        etat = std::make_unique<etat_application>();
        // The tables have to be full before the next lines: the window is built on this state and
        // remplir_depuis_langue() copies captions and codes into the controls.
        remplir_langue(*etat);
        fenetre = std::make_unique<MDIForm1>(*etat);
        fenetre->panneau()->remplir_depuis_langue();
        fenetre->show();
        // Focus, key events and shortcuts need an active window. If the window does not become
        // active, this failure makes QtTest skip the test function.
        QVERIFY(QTest::qWaitForWindowActive(fenetre.get()));
    }
    void cleanup() {
        // The window goes first because it works on the state.
        fenetre.reset();
        etat.reset();
    }

    // This is not the same picture as after an empty selection, which sans_selection() checks:
    // here the decimal boxes are empty instead of "0", and no option button is checked, not even
    // those with an empty code.
    void etat_de_depart() {
        // A panel that the language filled but that no selection has refreshed yet.
        auto* onglets = w<QTabBar>(QStringLiteral("TabStrip1"));
        QCOMPARE(onglets->count(), 5);
        QCOMPARE(onglets->currentIndex(), 0);
        QVERIFY(w(QStringLiteral("Frame_population(0)"))->isVisible());
        // isVisibleTo() asks whether the page would show if the panel did, so it detects a page
        // hidden on purpose, whatever the state of the window.
        for (const char* p :
             {"Frame_terrain(0)", "Frame_economie(0)", "Frame_colonie(0)", "Frame_coordonnées(0)"})
            QVERIFY(!w(QString::fromUtf8(p))->isVisibleTo(fenetre->panneau()));
        // This box is the one that starts with a value, hence its exclusion from the loop below.
        QCOMPARE(montre("taille"), "1");
        for (QLineEdit* b : fenetre->panneau()->findChildren<QLineEdit*>())
            if (b->objectName() != "taille") QCOMPARE(b->text(), QString());
        // Covers the option buttons, the check boxes and the push buttons alike.
        for (QAbstractButton* b : fenetre->panneau()->findChildren<QAbstractButton*>())
            QVERIFY2(!b->isChecked(), qPrintable(b->objectName()));
        for (QComboBox* c : fenetre->panneau()->findChildren<QComboBox*>())
            QCOMPARE(c->currentText(), QString());
        QCOMPARE(montre("férocité_s"), "0");
        QCOMPARE(montre("efficacité_s"), "0");
        // A group that stays hidden; onglets() checks that it does so on the terrain tab too.
        QVERIFY(!w(QStringLiteral("Frame_terrain(6)"))->isVisibleTo(fenetre->panneau()));
        // The test's language tables have no entry for this button, so it shows its built-in
        // French text.
        QCOMPARE(w<QPushButton>("Command2")->text(), "Effacer");
        QVERIFY(fenetre->panneau()->width() >= 420 && fenetre->panneau()->width() <= 460);
    }

    void langue() {
        // The table has ten religions and the panel has eleven buttons; the eleventh,
        // religion(10), is checked separately for its empty caption and code.
        for (int k = 0; k < 10; ++k)
            QCOMPARE(w<QRadioButton>(QStringLiteral("religion(%1)").arg(k))->text(),
                     etat->religions.entrees[size_t(k)].texte);
        // The code is kept as a property next to the caption: the button reads "Protestant" but
        // writes "protestant".
        QCOMPARE(w("religion(3)")->property("code").toString(), "protestant");
        QCOMPARE(w<QRadioButton>("religion(10)")->text(), QString());
        QCOMPARE(w("religion(10)")->property("code").toString(), QString());
        // The code keeps its capitals. With three products given, the buttons 3 to 20 have an
        // empty code, of which the last is checked below.
        QCOMPARE(w("production(1)")->property("code").toString(), "GOLD");
        QCOMPARE(w("production(20)")->property("code").toString(), QString());
        // dt takes the colonisation difficulty table too.
        QCOMPARE(w("dt(9)")->property("code").toString(), "9");
        // Index 2 is the Spanish entry. The other tests rely on this order when they press tot(1)
        // for Portugal and tot(2) for Spain.
        QCOMPARE(w<QRadioButton>("tot(2)")->text(), "Spain");
        // Sunni (7) is stacked above Shiite (6).
        QVERIFY(w("religion(7)")->y() < w("religion(6)")->y());
        // With the lines around it, this gives the order from top to bottom: 5, 7, 6, 8. The
        // positions on screen thus differ from the indexes, which still follow the language table.
        QVERIFY(w("religion(5)")->y() < w("religion(7)")->y());
        QVERIFY(w("religion(6)")->y() < w("religion(8)")->y());

        // The number of lines is set by the combo, not by the table: three cultures still give 109
        // lines, of which 106 are empty.
        const struct {
            const char* nom;
            int lignes;
            const table_langue& table;
        } combos[] = {{"culture", 109, etat->cultures},
                      {"région", 58, etat->regions},
                      {"aire", 150, etat->aires}};
        for (const auto& c : combos) {
            auto* b = w<QComboBox>(QString::fromUtf8(c.nom));
            QCOMPARE(b->count(), c.lignes);
            for (int k = 0; k < c.lignes; ++k)
                QCOMPARE(b->itemText(k), c.table.entrees[size_t(k)].texte);
            // Filling a combo must not select its first line, or the panel would seem to show a
            // value that no province holds.
            QCOMPARE(b->currentText(), QString());
        }
        QCOMPARE(w<QCheckBox>("océan(1)")->text(), "Storm");
        QCOMPARE(w<QCheckBox>("océan(2)")->text(), QString());
        QCOMPARE(w<QCheckBox>("cote")->text(), "Coastal");
        QCOMPARE(w<QCheckBox>("production_plus")->text(), "Upgradable");

        // Captions by key: case of the code ignored, the last of two entries wins, blanks
        // inside a code as the file writes them, and a missing one keeps the built-in text.
        QCOMPARE(w<QTabBar>("TabStrip1")->tabText(1), "Land");
        // No entry names tab 0, so its caption remains the built-in one.
        QCOMPARE(w<QTabBar>("TabStrip1")->tabText(0), "Population");
        // The key in the table is "MDIForm1.Frame_colonie (4)", with a blank before the bracket,
        // while the control's name has none.
        QCOMPARE(w<QGroupBox>("Frame_colonie(4)")->title(), "Ferocity");
        QCOMPARE(w<QGroupBox>("Frame_terrain(2)")->title(), "Climate");
        QCOMPARE(w<QGroupBox>("Frame_economie(4)")->title(), "Income");
        QCOMPARE(w<QGroupBox>("Frame_population(9)")->title(), "Manpow");
        QCOMPARE(w<QGroupBox>("Frame_coordonnées(5)")->title(),
                 QString::fromUtf8("Dessin 1 (X, Y, N°)"));
        // "Select" and "Pick" share one key, and the later entry is the one shown.
        QCOMPARE(w<QPushButton>("Command1")->text(), "Pick");
        QCOMPARE(w<QPushButton>("Command2")->text(), "Effacer");
    }

    void langues_livrees_data() {
        // The name of a language file in the folder TAVELMOOR_LANG, and the caption that its fifth
        // tab must show. That caption differs between the two files, which proves that the right
        // one was read.
        QTest::addColumn<QString>("fichier");
        QTest::addColumn<QString>("onglet5");
        QTest::newRow("english") << "english.lng"
                                 << "Coordinates";
        QTest::newRow("francais") << "francais.lng" << QString::fromUtf8("Coordonnées");
    }
    // Another language file read while the window is open: the panel and the table take its
    // texts at once, without being told one by one.
    void langue_relue() {
        // The window from init() is dropped before its state, then both are rebuilt so that the
        // texts come from a real language file instead of the test's own tables.
        fenetre.reset();
        etat = std::make_unique<etat_application>();
        etat->dossier_programme = QStringLiteral(TAVELMOOR_LANG);
        etat->reglages.fixer(cle_reglage::lan, QStringLiteral("english.lng"));
        // The file is read before the window exists, so this first language reaches the panel
        // through the call to remplir_depuis_langue() below.
        QVERIFY(lire_langue(*etat).ok);
        fenetre = std::make_unique<MDIForm1>(*etat);
        fenetre->panneau()->remplir_depuis_langue();
        fenetre->show();
        QVERIFY(QTest::qWaitForWindowActive(fenetre.get()));
        auto* vue = fenetre->findChild<QTableView*>(QStringLiteral("vue_tableau"));
        QVERIFY(vue);
        QCOMPARE(w<QTabBar>("TabStrip1")->tabText(4), "Coordinates");
        // The header is read through the view's model, as the table window sees it. Its caption
        // comes from the same language file as the panel's.
        QCOMPARE(vue->model()->headerData(col::income, Qt::Horizontal).toString(), "Income");

        etat->reglages.fixer(cle_reglage::lan, QStringLiteral("francais.lng"));
        // Nothing else is called after this reading: the panel is not refilled by hand, so the
        // captions checked next can only have changed because the reading itself made them follow.
        QVERIFY(lire_langue(*etat).ok);
        QCOMPARE(w<QTabBar>("TabStrip1")->tabText(4), QString::fromUtf8("Coordonnées"));
        QCOMPARE(vue->model()->headerData(col::income, Qt::Horizontal).toString(), "Revenus");
    }
    void langues_livrees() {
        QFETCH(QString, fichier);
        QFETCH(QString, onglet5);
        // Starts again from an empty state, as langue_relue() does, because the tables that init()
        // filled are deliberately short and would hide a caption absent from the shipped file.
        fenetre.reset();
        etat = std::make_unique<etat_application>();
        etat->dossier_programme = QStringLiteral(TAVELMOOR_LANG);
        etat->reglages.fixer(cle_reglage::lan, fichier);
        QVERIFY(lire_langue(*etat).ok);
        fenetre = std::make_unique<MDIForm1>(*etat);
        fenetre->panneau()->remplir_depuis_langue();
        fenetre->show();
        QVERIFY(QTest::qWaitForWindowActive(fenetre.get()));

        QCOMPARE(w<QTabBar>("TabStrip1")->tabText(4), onglet5);
        // Codes are the same in both languages, since they are what the cells hold; just the
        // captions are translated.
        QCOMPARE(w("religion(6)")->property("code").toString(), "shiite");
        QCOMPARE(w("tot(1)")->property("code").toString(), "PORTUGAL");
        QCOMPARE(w<QComboBox>("aire")->count(), 150);
        // A shipped file has to fill every option button. The test's own tables would fail this,
        // as religion(10) has no caption there.
        for (QRadioButton* b : fenetre->panneau()->findChildren<QRadioButton*>())
            QVERIFY2(!b->text().isEmpty(), qPrintable(b->objectName()));

        // Every caption is readable on its page: no button narrower than its caption, no
        // group title cut, no two groups over each other, nothing past the column's edge.
        const char* pages[] = {"Frame_population(0)", "Frame_terrain(0)", "Frame_economie(0)",
                               "Frame_colonie(0)", "Frame_coordonnées(0)"};
        for (const char* nom : pages) {
            QWidget* page = w(QString::fromUtf8(nom));
            // The page is brought up through one of its groups, because voir() looks for the tab
            // whose page holds the given control. Sizes are then measured on a page that is really
            // shown.
            voir(page->findChild<QGroupBox*>());
            QVERIFY(page->isVisible());
            for (QAbstractButton* b : page->findChildren<QAbstractButton*>()) {
                // A hidden button may not have been laid out, so its size would mean nothing.
                if (!b->isVisible()) continue;
                QVERIFY2(b->width() >= b->sizeHint().width(), qPrintable(b->objectName()));
                // Both rectangles are in the coordinates of the button's parent, so they can be
                // compared directly. The contents rectangle leaves out the frame and the title of
                // the group.
                const QRect dans_groupe = b->parentWidget()->contentsRect();
                QVERIFY2(dans_groupe.contains(b->geometry()), qPrintable(b->objectName()));
            }
            const QList<QGroupBox*> groupes = page->findChildren<QGroupBox*>();
            for (QGroupBox* g : groupes) {
                if (!g->isVisible()) continue;
                // The 8 pixels leave room beside the title. A title 100 pixels wide thus needs a
                // group of at least 108.
                QVERIFY2(g->fontMetrics().horizontalAdvance(g->title()) + 8 <= g->width(),
                         qPrintable(g->title()));
                // Groups can have different parents, so their corners are first brought into the
                // panel's coordinates. Comparing plain geometries would set positions from
                // different origins against each other.
                const QRect r(g->mapTo(fenetre->panneau(), QPoint()), g->size());
                QVERIFY2(fenetre->panneau()->rect().contains(r), qPrintable(g->title()));
                for (QGroupBox* autre : groupes)
                    if (autre != g && autre->isVisible())
                        QVERIFY2(!QRect(autre->mapTo(fenetre->panneau(), QPoint()), autre->size())
                                      .intersects(r),
                                 qPrintable(g->title() + " / " + autre->title()));
            }
        }

        // The shipped goods code for gold drives the mine flag.
        choisir("3");
        // Here the gold code is in lower case, unlike "GOLD" in the test's own table; the same
        // press must set mine_or to "1" in both cases.
        presser("production(1)");
        QCOMPARE(cell(3, col::production), "gold");
        QCOMPARE(cell(3, col::mine_or), "1");
    }

    void onglets() {
        // The selection is made while the cells are still empty, so the name box shows nothing.
        // The cell is filled afterwards.
        choisir("3");
        auto* onglets = w<QTabBar>(QStringLiteral("TabStrip1"));
        // remplir() changes the table without refreshing the panel and without adding an undo
        // step. A tab change that read the selection again would reveal itself by showing
        // "Lisboa".
        etat->document.remplir(3, col::nom_province, QStringLiteral("Lisboa"));
        const auto cliquer_onglet = [&](int n) {
            QTest::mouseClick(onglets, Qt::LeftButton, {}, onglets->tabRect(n).center());
        };
        // Two clicks in a row, backwards, so that the page of tab 3 has to be hidden again and not
        // merely covered.
        cliquer_onglet(3);
        cliquer_onglet(1);
        const char* pages[] = {"Frame_population(0)", "Frame_terrain(0)", "Frame_economie(0)",
                               "Frame_colonie(0)", "Frame_coordonnées(0)"};
        // Exactly one page, that of the last tab clicked, may be visible.
        for (int n = 0; n < 5; ++n)
            QCOMPARE(w(QString::fromUtf8(pages[n]))->isVisible(), n == 1);
        QVERIFY(!w("Frame_terrain(6)")->isVisible());
        cliquer_onglet(4);
        cliquer_onglet(0);
        QVERIFY(w("Frame_population(0)")->isVisible());
        QVERIFY(!w("Frame_terrain(6)")->isVisibleTo(fenetre->panneau()));
        // A tab change reads and writes nothing: the cell written meanwhile is not shown.
        QCOMPARE(montre("nom_province"), QString());
        QCOMPARE(etat->document.pile().count(), 0);
    }

    void sans_selection() {
        // Fill every column of two provinces, show them, then clear the selection.
        for (int c = 0; c < nb_colonnes; ++c) {
            // Every column is filled so that each control bound to one has a value to lose.
            // Province 4 holds the same, which keeps the selection from being mixed.
            etat->document.remplir(3, c, QStringLiteral("1"));
            etat->document.remplir(4, c, QStringLiteral("1"));
        }
        choisir("3-4");
        // Proves that the panel did show the values. Without it, a panel that shows nothing at all
        // would pass the rest of the test.
        QCOMPARE(montre("nom_province"), "1");
        QTest::mouseClick(w("Command2"), Qt::LeftButton);
        QCOMPARE(w<QPlainTextEdit>("sélection")->toPlainText(), QString());
        for (QLineEdit* b : fenetre->panneau()->findChildren<QLineEdit*>()) {
            // With no province selected the two decimal boxes read as 0, while the other text
            // boxes are empty.
            const bool decimal = b->objectName() == "férocité" || b->objectName() == "efficacité";
            QCOMPARE(b->text(), decimal ? "0" : QString());
        }
        for (const char* nom : {"ville(0)", "armée(1)", "Port(0)", "portc(1)", "manufacture(0)",
                                "dessin(7)", "dessin_c(39)", "dessin_c(48)"})
            QCOMPARE(montre(QString::fromUtf8(nom)), QString());
        for (QCheckBox* b : fenetre->panneau()->findChildren<QCheckBox*>())
            QVERIFY(!b->isChecked());
        for (QComboBox* c : fenetre->panneau()->findChildren<QComboBox*>())
            QCOMPARE(c->currentText(), QString());
        // Only the tot button "0" and, where an array has buttons with an empty code, the
        // last of them are selected.
        QCOMPARE(montre("religion"), "10");
        QCOMPARE(montre("production"), "20");
        QCOMPARE(montre("tot"), "0");
        // The language tables give all the buttons of these arrays a code, so an empty reading
        // matches none of them.
        for (const char* nom :
             {"continent", "serge", "climat", "terrain", "cot", "dc", "dt", "tol"})
            QCOMPARE(montre(QString::fromUtf8(nom)), QString());
        QCOMPARE(montre("férocité_s"), "0");
        QCOMPARE(montre("efficacité_s"), "0");
        QCOMPARE(etat->document.pile().count(), 0);
    }

    void affichage_data() {
        QTest::addColumn<cellules>("avant");
        QTest::addColumn<QString>("selection");
        QTest::addColumn<attendus>("montres");
        // Names with accents are built once from UTF-8. The slider that belongs to a decimal box
        // has the same name with "_s" added.
        const QString e = QString::fromUtf8("efficacité"), f = QString::fromUtf8("férocité");
        // One value for each kind of control. Note the cell "0" of serge, which is button 1, and
        // the blanks of " 12 ", which are shown as they stand: reading does not trim a text.
        QTest::newRow("une province") << cellules{{3, col::nom_province, "Lisboa"},
                                                  {3, col::religion, "orthodox"},
                                                  {3, col::culture, "french"},
                                                  {3, col::climat, "8"},
                                                  {3, col::serge, "0"},
                                                  {3, col::production, "wine"},
                                                  {3, col::aire, "gascony"},
                                                  {3, col::région, "reg57"},
                                                  {3, col::continent, "Asia"},
                                                  {3, col::ville_x, " 12 "},
                                                  {3, col::port_mer, "741"},
                                                  {3, col::dessin4_variante, "7"},
                                                  {3, col::rivière0, "5"}}
                                      << "3"
                                      << attendus{{"nom_province", "Lisboa"},
                                                  {"religion", "5"},
                                                  {"culture", "French"},
                                                  {"climat", "8"},
                                                  {"serge", "1"},
                                                  {"production", "2"},
                                                  {"aire", "Gascony"},
                                                  {QString::fromUtf8("région"), "Region 57"},
                                                  {"continent", "2"},
                                                  {"ville(0)", " 12 "},
                                                  {"Port(0)", "741"},
                                                  {"dessin_c(48)", "7"},
                                                  {QString::fromUtf8("rivière0"), "5"}};
        // Cells that differ only by case count as equal. The text shown is that of province 3
        // although the selection is typed "4;3", so provinces are read in the order of their ids,
        // not as typed. The culture combo shows its own caption, "Iberian", whatever the case of
        // the cells.
        QTest::newRow("casse seule")
            << cellules{{3, col::nom_province, "lisboa"}, {4, col::nom_province, "LISBOA"},
                        {3, col::religion, "Catholic"},   {4, col::religion, "CATHOLIC"},
                        {3, col::culture, "IBERIAN"},     {4, col::culture, "iberian"}}
            << "4;3"
            << attendus{{"nom_province", "lisboa"}, {"religion", "0"}, {"culture", "Iberian"}};
        // When the selected provinces disagree, text boxes, labels, combos and option arrays show
        // nothing, check boxes are unchecked and sliders go back to 0. The decimal box is empty
        // here, which sets a mixed column apart from a value of 0.
        QTest::newRow("valeurs mêlées") << cellules{{3, col::nom_province, "Lisboa"},
                                                    {4, col::nom_province, "Porto"},
                                                    {3, col::glace, "1"},
                                                    {4, col::glace, "0"},
                                                    {3, col::religion, "catholic"},
                                                    {4, col::religion, "sunni"},
                                                    {3, col::culture, "french"},
                                                    {4, col::culture, "german"},
                                                    {3, col::férocité, "1"},
                                                    {4, col::férocité, "2"},
                                                    {3, col::ville_y, "5"},
                                                    {4, col::ville_y, "6"},
                                                    {3, col::cote, "coastal"},
                                                    {4, col::cote, "inland"}}
                                        << "3-4"
                                        << attendus{{"nom_province", ""},
                                                    {QString::fromUtf8("océan(0)"), "0"},
                                                    {"religion", ""},
                                                    {"culture", ""},
                                                    {f, ""},
                                                    {f + "_s", "0"},
                                                    {"ville(1)", ""},
                                                    {"cote", "0"}};
        // The word NULL, in any case, is shown as empty. The decimal box is then empty too,
        // whereas an empty cell reads as "0" there, as the row "curseurs" shows.
        QTest::newRow("NULL dans une cellule")
            << cellules{{3, col::nom_province, "NULL"},
                        {3, col::férocité, "Null"},
                        {3, col::religion, "null"},
                        {3, col::income, "premier"}}
            << "3"
            << attendus{{"nom_province", ""},
                        {f, ""},
                        {f + "_s", "0"},
                        {"religion", ""},
                        // A lone "premier" reads as "nothing seen yet", hence empty.
                        {"income", ""}};
        // The ferocity slider has 4 steps per unit: 2.6 gives 10.4, shown at 10, while the box
        // keeps "2.6". The empty efficiency cell shows as "0" with its slider at 0.
        QTest::newRow("curseurs") << cellules{{3, col::férocité, "2.6"}, {3, col::efficacité, ""}}
                                  << "3"
                                  << attendus{
                                         {f, "2.6"}, {f + "_s", "10"}, {e, "0"}, {e + "_s", "0"}};
        // The box shows the cell as it is and the slider stops at its ends: 7 would be 28 steps
        // but the slider ends at 20, and -1 stays at 0.
        QTest::newRow("curseurs hors bornes")
            << cellules{{3, col::férocité, "7"}, {3, col::efficacité, "-1"}} << "3"
            << attendus{{f, "7"}, {f + "_s", "20"}, {e, "-1"}, {e + "_s", "0"}};
        // A comma in a cell ends the number: "1,9" counts as 1, which is 10 steps at ten per unit.
        // Typing a comma into the box is another matter, as edition() shows, because it is turned
        // into a point before being written.
        QTest::newRow("curseur virgule") << cellules{{3, col::efficacité, "1,9"}} << "3"
                                         << attendus{{e, "1,9"}, {e + "_s", "10"}};
        QTest::newRow("Tordesillas ni l'un ni l'autre")
            << cellules{{3, col::tot_espagne, "0"}, {3, col::tot_portugal, "0"}} << "3"
            << attendus{{"tot", "0"}};
        QTest::newRow("Tordesillas Espagne")
            << cellules{{3, col::tot_espagne, "1"}, {3, col::tot_portugal, "0"}} << "3"
            << attendus{{"tot", "2"}};
        QTest::newRow("Tordesillas Portugal")
            << cellules{{3, col::tot_espagne, "0"}, {3, col::tot_portugal, "1"}} << "3"
            << attendus{{"tot", "1"}};
        // The two flags contradict each other here. No button stands for both, so the array falls
        // back to button 0, as it does when the provinces disagree.
        QTest::newRow("Tordesillas les deux")
            << cellules{{3, col::tot_espagne, "1"}, {3, col::tot_portugal, "1"}} << "3"
            << attendus{{"tot", "0"}};
        QTest::newRow("Tordesillas mêlé") << cellules{{3, col::tot_espagne, "1"},
                                                      {4, col::tot_espagne, "0"},
                                                      {3, col::tot_portugal, "0"},
                                                      {4, col::tot_portugal, "0"}}
                                          << "3-4" << attendus{{"tot", "0"}};
        QTest::newRow("Coastal") << cellules{{3, col::cote, "Coastal"}} << "3"
                                 << attendus{{"cote", "1"}};
        QTest::newRow("inland") << cellules{{3, col::cote, "inland"}} << "3"
                                << attendus{{"cote", "0"}};
        // A check box reads the number at the start of the cell and is checked when it equals 1:
        // "1.0", "1x" and "01" count, "2" does not.
        QTest::newRow("cases à nombre") << cellules{{3, col::glace, "1.0"},
                                                    {3, col::orage, "2"},
                                                    {3, col::galeres, "1x"},
                                                    {3, col::production_plus, "01"}}
                                        << "3"
                                        << attendus{{QString::fromUtf8("océan(0)"), "1"},
                                                    {QString::fromUtf8("océan(1)"), "0"},
                                                    {QString::fromUtf8("océan(2)"), "1"},
                                                    {"production_plus", "1"}};
        // A code that is not in the language table leaves the combo and the option array without a
        // choice, and the cell is left as it is.
        QTest::newRow("code inconnu")
            << cellules{{3, col::culture, "martian"}, {3, col::religion, "martian"}} << "3"
            << attendus{{"culture", ""}, {"religion", ""}};
    }
    void affichage() {
        QFETCH(cellules, avant);
        QFETCH(QString, selection);
        QFETCH(attendus, montres);
        // The cells are filled before the selection because filling does not refresh the panel;
        // the selection is what makes it read them.
        for (const cellule& c : avant)
            etat->document.remplir(c.id, c.colonne, c.texte);
        choisir(selection);
        // montre() is called again for the message, so a failure gives the control, what it shows
        // and what was expected.
        for (const auto& [nom, texte] : montres)
            QVERIFY2(montre(nom) == texte,
                     qPrintable(nom + ": " + montre(nom) + " instead of " + texte));
        // Showing never writes.
        QCOMPARE(etat->document.pile().count(), 0);
    }

    // An empty cell among filled ones makes the column mixed, in every kind of control; the
    // empty province comes between two filled ones or before them.
    void vide_parmi_valeurs_data() {
        QTest::addColumn<textes_colonnes>("remplies");
        QTest::addColumn<attendus>("montres");
        const QString e = QString::fromUtf8("efficacité"), f = QString::fromUtf8("férocité");
        // The columns are given as bare numbers, in pairs with the controls that show them. The
        // values are ones that would show clearly if empty cells were skipped, for example "1.5"
        // in column 24, which would bring the slider to 15.
        const struct {
            const char* nom;
            textes_colonnes remplies;
            attendus montres;
        } genres[] = {
            {"boîte de texte", {{0, "0"}, {10, "12"}}, {{"nom_province", ""}, {"manpower", ""}}},
            {"étiquette", {{27, "12"}, {38, "3"}}, {{"ville(0)", ""}, {"dessin_c(39)", ""}}},
            {"options", {{2, "catholic"}, {50, "Asia"}}, {{"religion", ""}, {"continent", ""}}},
            {"combo",
             {{3, "iberian"}, {48, "iberia"}, {49, "reg0"}},
             {{"culture", ""}, {"aire", ""}, {QString::fromUtf8("région"), ""}}},
            {"cases",
             {{1, "coastal"}, {7, "1"}, {19, "1"}},
             {{"cote", "0"}, {QString::fromUtf8("océan(0)"), "0"}, {"production_plus", "0"}}},
            {"curseurs",
             {{23, "0"}, {24, "1.5"}},
             {{f, ""}, {f + "_s", "0"}, {e, ""}, {e + "_s", "0"}}},
            {"Tordesillas Espagne", {{13, "1"}}, {{"tot", "0"}}},
            {"Tordesillas Portugal", {{14, "1"}}, {{"tot", "0"}}},
        };
        for (const auto& g : genres)
            QTest::newRow(g.nom) << g.remplies << g.montres;
    }
    void vide_parmi_valeurs() {
        QFETCH(textes_colonnes, remplies);
        QFETCH(attendus, montres);
        // Provinces 3 to 5 are selected each time. The first round leaves 4 empty, between two
        // filled ones; the second leaves 3 empty, so that the first cell read is the empty one and
        // must not be taken for "nothing read yet".
        for (const QList<int>& pleines : {QList<int>{3, 5}, QList<int>{4, 5}}) {
            // All three provinces are written in each round, the empty one included. Otherwise
            // province 3 would keep its text from the first round and the second would test
            // nothing.
            for (int id = 3; id <= 5; ++id)
                for (const auto& [colonne, texte] : remplies)
                    etat->document.remplir(id, colonne, pleines.contains(id) ? texte : QString());
            choisir("3-5");
            for (const auto& [nom, texte] : montres)
                QVERIFY2(
                    montre(nom) == texte,
                    qPrintable(QStringLiteral("%1 (filled %2): %3 instead of %4")
                                   .arg(nom, QString::number(pleines[0]), montre(nom), texte)));
        }
        QCOMPARE(etat->document.pile().count(), 0);
    }

    // Turns the wheel over a control, which need not have the focus, as a mouse would.
    static void molette(QWidget* c, int crans) {
        // The event is sent straight to the control, so the focus does not matter. One notch is
        // 120 units; a negative count turns the wheel towards the user.
        const QPointF centre = QRectF(c->rect()).center();
        QWheelEvent e(centre, c->mapToGlobal(centre), QPoint(), QPoint(0, 120 * crans),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(c, &e);
    }
    // Sends all the keys to the same control. When a key may move the focus, callers have to pass
    // the focused control again.
    static void touches(QWidget* c, const QList<int>& liste) {
        for (int t : liste)
            QTest::keyClick(c, Qt::Key(t));
    }

    // The wheel and the keyboard never write, so they must leave every control showing what it
    // showed (the focus may move): only the mouse presses and list picks change them.
    void clavier_et_molette_data() {
        QTest::addColumn<action_test>("action");
        const QString e = QString::fromUtf8("efficacité"), f = QString::fromUtf8("férocité");
        // The usual moves within a list or a slider, including the jumps to both ends.
        const QList<int> fleches{Qt::Key_Down, Qt::Key_Down, Qt::Key_Up,    Qt::Key_PageDown,
                                 Qt::Key_End,  Qt::Key_Home, Qt::Key_Right, Qt::Key_Left};
        for (const QString& nom :
             {QStringLiteral("culture"), QString::fromUtf8("région"), QStringLiteral("aire")}) {
            QTest::addRow("molette sur %s", qPrintable(nom)) << action_test([nom](test_panneau& p) {
                // Another box has the focus: the wheel over the closed list is enough.
                QTest::mouseClick(p.v("nom_province"), Qt::LeftButton);
                // The notches add up to -2, so a list that followed the wheel would not come back
                // to its first line by chance. The name is captured by value because the action
                // runs after this data function has returned.
                QWidget* c = p.v(nom);
                molette(c, -1);
                molette(c, -3);
                molette(c, 2);
            });
            QTest::addRow("touches sur %s", qPrintable(nom))
                << action_test([nom, fleches](test_panneau& p) {
                       QWidget* c = p.v(nom);
                       c->setFocus();
                       touches(c, fleches);
                       QTest::keyClicks(c, "gR"); // a letter would pick a line by its text
                   });
        }
        for (const QString& nom : {e + "_s", f + "_s"}) {
            QTest::addRow("molette sur %s", qPrintable(nom)) << action_test([nom](test_panneau& p) {
                // One notch up and four down do not cancel out, so a slider that followed the
                // wheel would end elsewhere.
                QWidget* c = p.v(nom);
                molette(c, 1);
                molette(c, -4);
            });
            QTest::addRow("touches sur %s", qPrintable(nom))
                << action_test([nom, fleches](test_panneau& p) {
                       QWidget* c = p.v(nom);
                       c->setFocus();
                       touches(c, fleches + QList<int>{Qt::Key_PageUp, Qt::Key_Up});
                   });
        }
        for (const char* nom : {"cote", "océan(0)", "océan(1)", "production_plus"}) {
            const QString n = QString::fromUtf8(nom);
            QTest::addRow("espace sur %s", nom) << action_test([n](test_panneau& p) {
                QWidget* c = p.v(n);
                c->setFocus();
                // An odd number of presses: a box that reacted to the space bar would end up
                // toggled, while an even number would bring it back and hide the fault.
                touches(c, {Qt::Key_Space, Qt::Key_Space, Qt::Key_Space});
            });
        }
        QTest::newRow("raccourci d'une case") << action_test([](test_panneau& p) {
            // A caption with "&" gives the box a shortcut key.
            auto* c = p.v<QCheckBox>("cote");
            // The "&" marks C as the shortcut letter, so Alt+C reaches the box from anywhere in
            // the window. The shortcut may move the focus there but must not toggle the box.
            c->setText("&Coastal");
            QTest::keyClick(p.fenetre.get(), Qt::Key_C, Qt::AltModifier);
            QVERIFY(c->hasFocus());
            QTest::qWait(300); // a shortcut's click comes after a short delay
        });
        // The start differs from case to case: climat(4) is the checked button, climat(0) is not,
        // religion has no checked button because its cells are mixed, and tot(0) is checked
        // because no flag is set.
        for (const char* nom : {"climat(4)", "climat(0)", "religion(2)", "tot(0)"}) {
            const QString n = QString::fromUtf8(nom);
            QTest::addRow("flèches sur %s", nom) << action_test([n, fleches](test_panneau& p) {
                QWidget* c = p.v(n);
                c->setFocus();
                touches(c, {Qt::Key_Space});
                // The arrows may pass the focus to another button of the array, so each further
                // key goes to whichever control has it now, as with a real keyboard.
                touches(QApplication::focusWidget(), {Qt::Key_Down});
                touches(QApplication::focusWidget(), {Qt::Key_Down, Qt::Key_Space});
                touches(QApplication::focusWidget(), {Qt::Key_Up, Qt::Key_Right, Qt::Key_Left});
            });
        }
    }
    void clavier_et_molette() {
        QFETCH(action_test, action);
        // Provinces 3 and 4 agree on all of these columns but religion. The controls therefore
        // start from definite values, and the option arrays are tested both with and without a
        // checked button.
        const cellules avant{{3, col::culture, "french"},    {4, col::culture, "french"},
                             {3, col::aire, "gascony"},      {4, col::aire, "gascony"},
                             {3, col::région, "reg5"},       {4, col::région, "reg5"},
                             {3, col::climat, "4"},          {4, col::climat, "4"},
                             {3, col::cote, "inland"},       {4, col::cote, "inland"},
                             {3, col::orage, "1"},           {4, col::orage, "1"},
                             {3, col::férocité, "2"},        {4, col::férocité, "2"},
                             {3, col::efficacité, "0.7"},    {4, col::efficacité, "0.7"},
                             {3, col::religion, "orthodox"}, {4, col::religion, "sunni"}};
        for (const cellule& c : avant)
            etat->document.remplir(c.id, c.colonne, c.texte);
        choisir("3-4");
        // Controls are compared by what they show, before and after. This includes some whose
        // cells are empty, such as production_plus and serge.
        QStringList noms{"culture", "aire", "climat",          "religion",
                         "tot",     "cote", "production_plus", "serge"};
        for (const char* n : {"région", "océan(0)", "océan(1)", "océan(2)", "férocité",
                              "férocité_s", "efficacité", "efficacité_s"})
            noms << QString::fromUtf8(n);
        QStringList montres_avant;
        for (const QString& n : noms)
            montres_avant << n + "=" + montre(n);
        // Makes sure that the panel had read the cells. If all the controls were blank, the
        // comparison after the action would succeed without testing anything.
        QCOMPARE(montres_avant.filter("culture=").value(0), "culture=French");

        action(*this);
        QStringList montres_apres;
        for (const QString& n : noms)
            montres_apres << n + "=" + montre(n);
        QCOMPARE(montres_apres, montres_avant);
        // What the controls show is not enough: a key could write to the table and leave the
        // control as it was.
        for (const cellule& c : avant)
            QCOMPARE(cell(c.id, c.colonne), c.texte);
        QCOMPARE(etat->document.pile().count(), 0);
    }

    void edition_data() {
        QTest::addColumn<action_test>("action");
        QTest::addColumn<cellules>("apres");
        QTest::addColumn<attendus>("montres");
        QTest::addColumn<QStringList>("messages");
        // Each row gives an action, the cells it must leave, what the controls show and the
        // messages raised. The test itself adds the checks that hold for every row: the other
        // listed cells unchanged, then undo and redo.
        const QString e = QString::fromUtf8("efficacité"), f = QString::fromUtf8("férocité");
        // Provinces 3 and 4 are selected; efficiency 0.7, ferocity 2, names Lisboa and Porto.
        const auto eff = [e](const QString& t) {
            // Types a text into the efficiency box and presses Enter. Both names are captured by
            // value because the action is stored in the row and runs later.
            return action_test([e, t](test_panneau& p) { p.saisir(e, t); });
        };
        // The comma typed is written as a point, in both selected provinces, and the box is
        // updated to match. 1.5 puts the slider at 15.
        QTest::newRow("efficacité 1,5")
            << eff("1,5") << cellules{{3, col::efficacité, "1.5"}, {4, col::efficacité, "1.5"}}
            << attendus{{e, "1.5"}, {e + "_s", "15"}} << QStringList();
        // The cell keeps both decimals while the slider can only show tenths: 0.25 is 2.5 steps,
        // shown at 2.
        QTest::newRow("efficacité 0.25")
            << eff("0.25") << cellules{{3, col::efficacité, "0.25"}, {4, col::efficacité, "0.25"}}
            << attendus{{e, "0.25"}, {e + "_s", "2"}} << QStringList();
        // Letters are not out of range: they are written as typed, without a message, and the
        // slider shows 0.
        QTest::newRow("efficacité en lettres")
            << eff("abc") << cellules{{3, col::efficacité, "abc"}, {4, col::efficacité, "abc"}}
            << attendus{{e, "abc"}, {e + "_s", "0"}} << QStringList();
        // A refused number leaves the cells at 0.7 and the slider at 7, but empties the box.
        QTest::newRow("efficacité -1")
            << eff("-1") << cellules{{3, col::efficacité, "0.7"}, {4, col::efficacité, "0.7"}}
            << attendus{{e, ""}, {e + "_s", "7"}} << QStringList{"efficiency refused"};
        // The top of the slider is not a limit for the typed value: 2.5 is written and the slider
        // stands at its end, 20.
        QTest::newRow("efficacité 2,5")
            << eff("2,5") << cellules{{3, col::efficacité, "2.5"}, {4, col::efficacité, "2.5"}}
            << attendus{{e, "2.5"}, {e + "_s", "20"}} << QStringList();
        // The decimal boxes write on Enter, not when left, unlike the text boxes (see "nom tapé
        // puis quitté"). The typed "1" stays visible although the cell still holds 0.7.
        QTest::newRow("efficacité quittée sans Entrée") << action_test([e](test_panneau& p) {
            p.saisir(e, "1", false);
            QTest::mouseClick(p.v("nom_province"), Qt::LeftButton);
        }) << cellules{{3, col::efficacité, "0.7"}} << attendus{{e, "1"}}
                                                        << QStringList();
        // 3 at four steps per unit gives 12.
        QTest::newRow("férocité 3") << action_test([f](test_panneau& p) { p.saisir(f, "3"); })
                                    << cellules{{3, col::férocité, "3"}, {4, col::férocité, "3"}}
                                    << attendus{{f + "_s", "12"}} << QStringList();
        // Here there is an upper limit: 5.5 raises the message, the cells keep "2" and the slider
        // stays at 8, while the box is emptied.
        QTest::newRow("férocité 5.5")
            << action_test([f](test_panneau& p) { p.saisir(f, "5.5"); })
            << cellules{{3, col::férocité, "2"}, {4, col::férocité, "2"}}
            << attendus{{f, ""}, {f + "_s", "8"}} << QStringList{"ferocity refused"};
        // A press with any mouse button writes, but the right one does not check the button.
        // Religion was mixed before, so the array goes on showing no choice although both cells
        // now agree.
        QTest::newRow("option bouton droit")
            << action_test([](test_panneau& p) { p.presser("religion(3)", Qt::RightButton); })
            << cellules{{3, col::religion, "protestant"}, {4, col::religion, "protestant"}}
            << attendus{{"religion", ""}} << QStringList();
        // The write happens at the press. Releasing outside cancels the check of the button, not
        // the write, so the cells say "reformed" while the array shows nothing.
        QTest::newRow("option relâchée dehors") << action_test([](test_panneau& p) {
            QWidget* b = p.v("religion(2)");
            QTest::mousePress(b, Qt::LeftButton, {}, QPoint(8, b->height() / 2));
            QTest::mouseRelease(b, Qt::LeftButton, {}, QPoint(-40, -40));
        }) << cellules{{3, col::religion, "reformed"}, {4, col::religion, "reformed"}}
                                                << attendus{{"religion", ""}} << QStringList();
        // Space and arrows on an option button, a check box and a slider must neither write nor
        // change what they show; clavier_et_molette() covers this more widely.
        QTest::newRow("option au clavier")
            << action_test([](test_panneau& p) {
                   auto* b = p.v<QRadioButton>("climat(2)");
                   b->setFocus();
                   QTest::keyClick(b, Qt::Key_Space);
                   QTest::keyClick(p.w("climat(2)"), Qt::Key_Down);
                   auto* c = p.v<QCheckBox>("cote");
                   c->setFocus();
                   QTest::keyClick(c, Qt::Key_Space);
                   auto* s = p.v<QSlider>(QString::fromUtf8("férocité_s"));
                   s->setFocus();
                   QTest::keyClick(s, Qt::Key_Right);
               })
            << cellules{{3, col::climat, "4"}, {3, col::cote, "inland"}, {3, col::férocité, "2"}}
            << attendus{{"climat", "4"}, {"cote", "0"}, {f + "_s", "8"}, {f, "2"}} << QStringList();
        // One press writes two columns: the product, with the code as the table spells it, and the
        // gold mine flag.
        QTest::newRow("production GOLD")
            << action_test([](test_panneau& p) { p.presser("production(1)"); })
            << cellules{{3, col::production, "GOLD"},
                        {4, col::production, "GOLD"},
                        {3, col::mine_or, "1"},
                        {4, col::mine_or, "1"}}
            << attendus{{"production", "1"}} << QStringList();
        // Any other product puts the flag to "0", so a province that stops producing gold does not
        // keep its mine.
        QTest::newRow("production autre")
            << action_test([](test_panneau& p) { p.presser("production(2)"); })
            << cellules{{3, col::production, "wine"}, {3, col::mine_or, "0"}}
            << attendus{{"production", "2"}} << QStringList();
        // Both flags are written at each press, one of them to "0". This is what keeps the two
        // treaty columns from contradicting each other.
        QTest::newRow("tot Portugal") << action_test([](test_panneau& p) { p.presser("tot(1)"); })
                                      << cellules{{3, col::tot_portugal, "1"},
                                                  {3, col::tot_espagne, "0"},
                                                  {4, col::tot_portugal, "1"},
                                                  {4, col::tot_espagne, "0"}}
                                      << attendus{{"tot", "1"}} << QStringList();
        // The cells were empty before, so pressing "None" does change the table: both flags become
        // an explicit "0".
        QTest::newRow("tot Aucun")
            << action_test([](test_panneau& p) { p.presser("tot(0)"); })
            << cellules{{3, col::tot_portugal, "0"}, {3, col::tot_espagne, "0"}}
            << attendus{{"tot", "0"}} << QStringList();
        // The cells hold "inland" and the box is unchecked, so the press checks it and writes
        // "coastal". This column takes words where the other check boxes write "1" and "0".
        QTest::newRow("case côtière décochée")
            << action_test([](test_panneau& p) { p.presser("cote"); })
            << cellules{{3, col::cote, "coastal"}, {4, col::cote, "coastal"}}
            << attendus{{"cote", "1"}} << QStringList();
        // The box starts checked, as both cells hold "1", and the press writes "0".
        QTest::newRow("case glace cochée")
            << action_test([](test_panneau& p) { p.presser(QString::fromUtf8("océan(1)")); })
            << cellules{{3, col::orage, "0"}, {4, col::orage, "0"}}
            << attendus{{QString::fromUtf8("océan(1)"), "0"}} << QStringList();
        // The right button writes the opposite of what is shown but does not toggle the box, which
        // therefore still shows "0" over cells that say "coastal".
        QTest::newRow("case bouton droit")
            << action_test([](test_panneau& p) { p.presser("cote", Qt::RightButton); })
            << cellules{{3, col::cote, "coastal"}, {4, col::cote, "coastal"}}
            << attendus{{"cote", "0"}} << QStringList();
        QTest::newRow("combo ligne vide")
            << action_test([](test_panneau& p) { p.choisir_ligne("culture", 50); })
            << cellules{{3, col::culture, ""}, {4, col::culture, ""}} << attendus{{"culture", ""}}
            << QStringList();
        QTest::newRow("combo deux lignes d'un texte")
            << action_test([](test_panneau& p) { p.choisir_ligne("aire", 1); })
            << cellules{{3, col::aire, "iberia"}, {4, col::aire, "iberia"}}
            << attendus{{"aire", "IBERIA"}} << QStringList();
        QTest::newRow("combo région") << action_test([](test_panneau& p) {
            p.choisir_ligne(QString::fromUtf8("région"), 57);
        }) << cellules{{3, col::région, "reg57"}, {4, col::région, "reg57"}}
                                      << attendus{} << QStringList();
        // The two names differ, so the box is empty. Passing through it must not write that
        // emptiness over "Lisboa" and "Porto": leaving a box writes only after a change.
        QTest::newRow("nom quitté sans changement") << action_test([](test_panneau& p) {
            QTest::mouseClick(p.v("nom_province"), Qt::LeftButton);
            QTest::mouseClick(p.v("nom_ville"), Qt::LeftButton);
            QTest::mouseClick(p.v("manpower"), Qt::LeftButton);
        }) << cellules{{3, col::nom_province, "Lisboa"}, {4, col::nom_province, "Porto"}}
                                                    << attendus{{"nom_province", ""}}
                                                    << QStringList();
        // Once a text has been typed, leaving the box is enough to write it to both provinces,
        // without Enter.
        QTest::newRow("nom tapé puis quitté")
            << action_test([](test_panneau& p) {
                   p.saisir("nom_province", QString::fromUtf8("Évora"), false);
                   QTest::mouseClick(p.v("manpower"), Qt::LeftButton);
               })
            << cellules{{3, col::nom_province, QString::fromUtf8("Évora")},
                        {4, col::nom_province, QString::fromUtf8("Évora")}}
            << attendus{} << QStringList();
        // Enter writes even an unchanged box. The cells hold "9" and "8", so the box is empty, and
        // Enter empties both of them.
        QTest::newRow("Entrée sans changement écrit") << action_test([](test_panneau& p) {
            QTest::mouseClick(p.v("mine"), Qt::LeftButton);
            QTest::keyClick(p.v("mine"), Qt::Key_Return);
        }) << cellules{{3, col::mine, ""}, {4, col::mine, ""}}
                                                      << attendus{{"mine", ""}} << QStringList();
        // The semicolon separates the cells in a file's line, so it cannot be part of a text; "Ω"
        // is dropped as well, while "€" is kept.
        QTest::newRow("caractères refusés") << action_test([](test_panneau& p) {
            p.saisir("nom_ville", QString::fromUtf8("a;bΩ€c"));
        }) << cellules{{3, col::nom_ville, QString::fromUtf8("ab€c")}}
                                            << attendus{{"nom_ville", QString::fromUtf8("ab€c")}}
                                            << QStringList();
        // Pasting does not go through single key presses, so it needs its own proof that the same
        // characters are dropped. The line break goes too, and what is left is joined: "xyz".
        QTest::newRow("texte collé") << action_test([](test_panneau& p) {
            QGuiApplication::clipboard()->setText(QString::fromUtf8("x;y\nzΩ"));
            auto* b = p.v<QLineEdit>("income");
            QTest::mouseClick(b, Qt::LeftButton);
            QTest::keyClick(b, Qt::Key_V, Qt::ControlModifier);
            QTest::keyClick(b, Qt::Key_Return);
        }) << cellules{{3, col::income, "xyz"}, {4, col::income, "xyz"}}
                                     << attendus{{"income", "xyz"}} << QStringList();
        // Control characters are removed one by one: the null character, 0x1A, escape and delete.
        // The "[2J" that followed the escape consists of ordinary characters and stays.
        QTest::newRow("contrôles collés") << action_test([](test_panneau& p) {
            QGuiApplication::clipboard()->setText(
                QStringLiteral("Na%1me\x1A\x1B[2J\x7F").arg(QChar(0)));
            auto* b = p.v<QLineEdit>("nom_ville");
            QTest::mouseClick(b, Qt::LeftButton);
            QTest::keyClick(b, Qt::Key_V, Qt::ControlModifier);
            QTest::keyClick(b, Qt::Key_Return);
        }) << cellules{{3, col::nom_ville, "Name[2J"}, {4, col::nom_ville, "Name[2J"}}
                                          << attendus{{"nom_ville", "Name[2J"}} << QStringList();
        QTest::newRow("curseur relâché") << action_test([e](test_panneau& p) {
            auto* s = p.v<QSlider>(e + "_s");
            // The handle dragged to the right until it reaches the next position: 7 -> 8,
            // nothing written before the release.
            QPoint point = poignee(s).center();
            QTest::mousePress(s, Qt::LeftButton, {}, point);
            // The handle moves one pixel at a time because the width of a step depends on the
            // style. The second condition ends the loop at the slider's right edge if the value
            // does not change.
            while (s->value() == 7 && point.x() < s->width()) {
                point.rx() += 1;
                // A move names no button as its cause but carries the left one as held down. That
                // second value is what makes the slider treat it as a drag.
                QMouseEvent glisse(QEvent::MouseMove, point, s->mapToGlobal(point), Qt::NoButton,
                                   Qt::LeftButton, Qt::NoModifier);
                QApplication::sendEvent(s, &glisse);
            }
            // The slider already stands at 8 here while the cell still holds 0.7: the write waits
            // for the release, so one drag is one step to undo.
            QCOMPARE(p.cell(3, col::efficacité), "0.7");
            QTest::mouseRelease(s, Qt::LeftButton, {}, point);
        }) << cellules{{3, col::efficacité, "0.8"}, {4, col::efficacité, "0.8"}}
                                         << attendus{{e, "0.8"}, {e + "_s", "8"}} << QStringList();
        // A click on one of these labels writes what it shows to the whole selection. Variant 2 is
        // "6" in both provinces and stays so; variant 3 is mixed, hence shown empty, and the click
        // empties both cells.
        QTest::newRow("variante de dessin") << action_test([](test_panneau& p) {
            QTest::mouseClick(p.v("dessin_c(42)"), Qt::LeftButton);
            QTest::mouseClick(p.v("dessin_c(45)"), Qt::LeftButton);
        })
                                            << cellules{{3, col::dessin2_variante, "6"},
                                                        {4, col::dessin2_variante, "6"},
                                                        {3, col::dessin3_variante, ""},
                                                        {4, col::dessin3_variante, ""}}
                                            << attendus{} << QStringList();
        // The name is still pending when the button is pressed. It must go to provinces 3 and 4,
        // where it was typed, before the selection moves to 5; written later, it would replace
        // "Braga".
        QTest::newRow("Sélectionner après une saisie")
            << action_test([](test_panneau& p) {
                   p.saisir("nom_province", "Faro", false);
                   auto* boite = p.w<QPlainTextEdit>(QString::fromUtf8("sélection"));
                   boite->setPlainText("5");
                   QTest::mouseClick(p.w("Command1"), Qt::LeftButton);
               })
            << cellules{{3, col::nom_province, "Faro"},
                        {4, col::nom_province, "Faro"},
                        {5, col::nom_province, "Braga"}}
            << attendus{{"nom_province", "Braga"}} << QStringList();
        // Nothing takes the focus from the name box here, so the usual write on leaving does not
        // happen by itself. Reading a selection has to write the pending text first.
        QTest::newRow("sélection par la carte après une saisie")
            << action_test([](test_panneau& p) {
                   p.saisir("nom_province", "Faro", false);
                   // The map reads the selection without taking the focus.
                   p.fenetre->lire_selection("5");
               })
            << cellules{{3, col::nom_province, "Faro"},
                        {4, col::nom_province, "Faro"},
                        {5, col::nom_province, "Braga"}}
            << attendus{{"nom_province", "Braga"}} << QStringList();
    }
    void edition() {
        QFETCH(action_test, action);
        QFETCH(cellules, apres);
        QFETCH(attendus, montres);
        QFETCH(QStringList, messages);
        // Provinces 3 and 4 agree in some columns and differ in others, so the rows can start from
        // a shown value or from an empty control. Province 5 just has a name, for the rows that
        // change the selection.
        const cellules avant{{3, col::nom_province, "Lisboa"},
                             {4, col::nom_province, "Porto"},
                             {5, col::nom_province, "Braga"},
                             {3, col::efficacité, "0.7"},
                             {4, col::efficacité, "0.7"},
                             {3, col::férocité, "2"},
                             {4, col::férocité, "2"},
                             {3, col::climat, "4"},
                             {4, col::climat, "4"},
                             {3, col::cote, "inland"},
                             {4, col::cote, "inland"},
                             {3, col::orage, "1"},
                             {4, col::orage, "1"},
                             {3, col::dessin2_variante, "6"},
                             {4, col::dessin2_variante, "6"},
                             {3, col::dessin3_variante, "1"},
                             {4, col::dessin3_variante, "2"},
                             {3, col::religion, "orthodox"},
                             {4, col::religion, "sunni"},
                             {3, col::culture, "french"},
                             {4, col::culture, "french"},
                             {3, col::mine, "9"},
                             {4, col::mine, "8"}};
        for (const cellule& c : avant)
            etat->document.remplir(c.id, c.colonne, c.texte);
        choisir("3-4");
        // Neither filling the cells nor selecting counts as an edit, so the steps counted below
        // come from the action alone.
        QCOMPARE(etat->document.pile().count(), 0);
        const QStringList lignes_avant = lignes();

        // In place before the action, as a message may open while it runs. Its list of texts is
        // what the expected messages are compared with.
        outils_test::repondeur repondeur;
        action(*this);
        // Waits for a while, since a message may be noted after the action has returned. For a row
        // that expects none, the comparison can succeed at once.
        QTRY_COMPARE(repondeur.textes, messages);
        for (const cellule& c : apres)
            QVERIFY2(cell(c.id, c.colonne) == c.texte,
                     qPrintable(QStringLiteral("%1/%2: %3 instead of %4")
                                    .arg(c.id)
                                    .arg(c.colonne)
                                    .arg(cell(c.id, c.colonne), c.texte)));
        for (const auto& [nom, texte] : montres)
            QVERIFY2(montre(nom) == texte,
                     qPrintable(nom + ": " + montre(nom) + " instead of " + texte));
        // Cells the action does not name keep what they held.
        for (const cellule& c : avant) {
            // A cell that the row names has already been compared with its new text. All the
            // others in the list must still hold their starting value, which catches a write that
            // spills into a neighbouring column.
            bool nomme = false;
            for (const cellule& a : apres)
                nomme = nomme || (a.id == c.id && a.colonne == c.colonne);
            if (!nomme) QCOMPARE(cell(c.id, c.colonne), c.texte);
        }

        // The steps undone by "Annuler": the table byte for byte as before, the panel showing
        // the current selection; redone by "Rétablir": the table as after.
        const QStringList lignes_apres = lignes();
        const int etapes = etat->document.pile().index();
        // An action adds a step exactly when it changes the table. A step that changes nothing
        // would leave the user with an undo that seems dead, and a change without a step could not
        // be undone.
        QCOMPARE(etapes > 0, lignes_apres != lignes_avant);
        for (int k = 0; k < etapes; ++k)
            fenetre->action("annuler")->trigger();
        QCOMPARE(lignes(), lignes_avant);
        // Skipped when nothing was written, because a box may then rightly show a text that is not
        // in the table, such as the "1" left in the efficiency box without Enter.
        if (etapes > 0) panneau_a_jour();
        // As many redos as there were undos, so the table has to come back to exactly what the
        // action had made of it.
        for (int k = 0; k < etapes; ++k)
            fenetre->action("retablir")->trigger();
        QCOMPARE(lignes(), lignes_apres);
        if (etapes > 0) panneau_a_jour();
    }

    // Each kind of edit made on several provinces is one step, named after what it wrote.
    // An action that is not the panel's own, and what came before it: the panel shows what a
    // fresh reading of the selection shows.
    void suit_les_changements_data() {
        QTest::addColumn<action_test>("avant");
        QTest::addColumn<action_test>("action");
        // Builds an action that writes a column of the selected provinces directly, as another
        // part of the program would, without touching the panel's controls.
        const auto dehors = [](int colonne, const QString& texte) {
            return action_test([colonne, texte](test_panneau& p) {
                QVERIFY(changement(p.etat->document, *p.etat, colonne, texte));
            });
        };
        // For the rows that need nothing to happen before the change.
        const action_test rien([](test_panneau&) {});
        QTest::newRow("une colonne") << rien << dehors(col::culture, "german");
        // 300 characters, to test that the panel shows what the cell holds after the change,
        // whatever was done with the length.
        QTest::newRow("texte trop long") << rien << dehors(col::nom_ville, QString(300, u'x'));
        QTest::newRow("nombre refusé") << rien << dehors(col::manpower, "abc");
        // The cells start with the Spanish flag set, so a change to the Portuguese one has to be
        // followed by an array that depends on two columns.
        QTest::newRow("tordesillas") << rien << dehors(col::tot_portugal, "1");
        QTest::newRow("décimale") << rien << dehors(col::efficacité, "1.5");
        // Province 9 is not in the selection 3-4: the table changes, but the panel must go on
        // showing its own provinces and not the name "Ailleurs".
        QTest::newRow("provinces non choisies") << rien << action_test([](test_panneau& p) {
            QVERIFY(ecrire_editions(p.etat->document, *p.etat, u"nom_province",
                                    {{9, col::nom_province, "Ailleurs"}}));
        });
        QTest::newRow("écriture du panneau avant")
            << action_test([](test_panneau& p) { p.presser("production(1)"); })
            << dehors(col::religion, "sunni");
        // A text is pending in one box when another column changes. Whatever becomes of that text,
        // the panel and the table must agree afterwards.
        QTest::newRow("saisie en cours avant")
            << action_test([](test_panneau& p) { p.saisir("nom_ville", "Faro", false); })
            << dehors(col::religion, "sunni");
        // A decimal typed without Enter is not in the table. After the outside change the box must
        // not go on showing "1.9" as though it were.
        QTest::newRow("décimale tapée avant") << action_test([](test_panneau& p) {
            p.saisir(QString::fromUtf8("efficacité"), "1.9", false);
        }) << dehors(col::religion, "sunni");
        // Refilling the captions and lists replaces what the combos hold, so this checks that the
        // panel still follows changes afterwards.
        QTest::newRow("langue relue avant")
            << action_test([](test_panneau& p) { p.fenetre->panneau()->remplir_depuis_langue(); })
            << dehors(col::religion, "sunni");
        // Two steps are made and one is undone: the coast goes back while the religion stays, and
        // the panel has to show both correctly.
        QTest::newRow("annulation") << action_test([](test_panneau& p) {
            p.presser("religion(3)");
            p.presser("cote");
        }) << action_test([](test_panneau& p) { p.fenetre->action("annuler")->trigger(); });
    }
    void suit_les_changements() {
        QFETCH(action_test, avant);
        QFETCH(action_test, action);
        const cellule cellules[] = {
            {3, col::nom_province, "Lisboa"}, {4, col::nom_province, "Lisboa"},
            {3, col::nom_ville, "Lisboa"},    {4, col::nom_ville, "Lisboa"},
            {3, col::culture, "iberian"},     {4, col::culture, "iberian"},
            {3, col::religion, "catholic"},   {4, col::religion, "catholic"},
            {3, col::aire, "iberia"},         {4, col::aire, "iberia"},
            {3, col::tot_espagne, "1"},       {4, col::tot_espagne, "1"},
            {3, col::efficacité, "0.7"},      {4, col::efficacité, "0.7"},
            {3, col::manpower, "12"},         {4, col::manpower, "12"}};
        for (const cellule& c : cellules)
            etat->document.remplir(c.id, c.colonne, c.texte);
        choisir("3-4");
        // Runs before the snapshot, so that the check below sees the change made by the action and
        // not the one made in preparation.
        avant(*this);
        const QStringList lignes_avant = lignes();
        action(*this);
        // Guards the test itself: if the action had changed nothing, an idle panel would pass.
        QVERIFY(lignes() != lignes_avant);
        panneau_a_jour();
    }

    // Each row gives a selection, one user action and the name that its undo step must carry. The
    // name ends with the number of provinces, or with the province's id when there is just one.
    void une_action_une_etape_data() {
        QTest::addColumn<QString>("selection");
        QTest::addColumn<action_test>("action");
        QTest::addColumn<QString>("nom");
        const QString e = QString::fromUtf8("efficacité");
        QTest::newRow("option") << "3-5"
                                << action_test([](test_panneau& p) { p.presser("religion(3)"); })
                                << "Religion (3 provinces)";
        QTest::newRow("option, une province")
            << "4" << action_test([](test_panneau& p) { p.presser("religion(3)"); })
            << "Religion (province 4)";
        // Two columns are written in three provinces, six cells in all, yet it is one step, named
        // after the product and not after the mine flag.
        QTest::newRow("option de deux colonnes")
            << "3-5" << action_test([](test_panneau& p) { p.presser("production(1)"); })
            << "Production (3 provinces)";
        // Both treaty flags are written, and the step is named after the treaty, not after either
        // column.
        QTest::newRow("tot") << "3-5" << action_test([](test_panneau& p) { p.presser("tot(2)"); })
                             << QString::fromUtf8("Traité de Tordesillas (3 provinces)");
        QTest::newRow("case") << "3-5" << action_test([](test_panneau& p) { p.presser("cote"); })
                              << QString::fromUtf8("Côtier (3 provinces)");
        QTest::newRow("combo") << "3-5"
                               << action_test([](test_panneau& p) { p.choisir_ligne("aire", 2); })
                               << "Aire (3 provinces)";
        QTest::newRow("texte et Entrée")
            << "3-5" << action_test([](test_panneau& p) { p.saisir("nom_province", "Faro"); })
            << "Nom de la province (3 provinces)";
        // Leaving the box writes the pending text, and this has to be a single step just like
        // Enter. Clicking into the next box must not add a second one.
        QTest::newRow("texte quitté") << "3-5" << action_test([](test_panneau& p) {
            p.saisir("nom_ville", "Faro", false);
            QTest::mouseClick(p.v("manpower"), Qt::LeftButton);
        }) << "Nom de la ville (3 provinces)";
        QTest::newRow("décimale et Entrée")
            << "3-5" << action_test([e](test_panneau& p) { p.saisir(e, "1.5"); })
            << QString::fromUtf8("Efficacité natifs (3 provinces)");
        // The efficiencies are 0.7, 0.2 and empty, so the slider stands at 0. Releasing it without
        // moving still writes its value to all three provinces.
        QTest::newRow("curseur relâché") << "3-5" << action_test([e](test_panneau& p) {
            p.relacher_curseur(p.v<QSlider>(e + "_s"));
        }) << QString::fromUtf8("Efficacité natifs (3 provinces)");
        // The variants are 6, 6 and 3, so the label is empty, and the click writes that emptiness
        // to all three provinces as one step.
        QTest::newRow("numéro de dessin") << "3-5" << action_test([](test_panneau& p) {
            QTest::mouseClick(p.v("dessin_c(42)"), Qt::LeftButton);
        }) << QString::fromUtf8("N° du dessin 2 (3 provinces)");
    }
    void une_action_une_etape() {
        QFETCH(QString, selection);
        QFETCH(action_test, action);
        QFETCH(QString, nom);
        // The values are chosen so that each action below changes at least one selected province.
        // An action that changed nothing would add no step to count.
        const cellule avant[] = {{3, col::nom_province, "Lisboa"}, {4, col::nom_province, "Porto"},
                                 {5, col::nom_province, "Braga"},  {3, col::religion, "sunni"},
                                 {4, col::religion, "sunni"},      {3, col::efficacité, "0.7"},
                                 {4, col::efficacité, "0.2"},      {3, col::dessin2_variante, "6"},
                                 {4, col::dessin2_variante, "6"},  {5, col::dessin2_variante, "3"}};
        for (const cellule& c : avant)
            etat->document.remplir(c.id, c.colonne, c.texte);
        choisir(selection);
        QAction* annuler = fenetre->action("annuler");
        QAction* retablir = fenetre->action("retablir");
        QVERIFY(!annuler->isEnabled() && !retablir->isEnabled());
        // With nothing to undo, the menu text carries no step name.
        QCOMPARE(annuler->text(), "Annuler");
        const QStringList lignes_avant = lignes();

        action(*this);
        // One step, however many provinces and columns were written.
        QCOMPARE(etat->document.pile().count(), 1);
        QVERIFY(annuler->isEnabled() && !retablir->isEnabled());
        QCOMPARE(annuler->text(), "Annuler " + nom);
        const QStringList lignes_apres = lignes();
        QVERIFY(lignes_apres != lignes_avant);

        annuler->trigger();
        QCOMPARE(lignes(), lignes_avant);
        // After the undo the roles are swapped: there is nothing left to undo, and the same name
        // now appears on the redo entry.
        QVERIFY(!annuler->isEnabled() && retablir->isEnabled());
        QCOMPARE(retablir->text(), QString::fromUtf8("Rétablir ") + nom);
        panneau_a_jour();
        retablir->trigger();
        QCOMPARE(lignes(), lignes_apres);
        panneau_a_jour();
    }

    // Ctrl+Z in a box being typed undoes the typing, as in any text box; elsewhere it undoes
    // the last step, and Ctrl+Y or Ctrl+Shift+Z redoes it.
    void touches_d_annulation() {
        etat->document.remplir(3, col::nom_province, QStringLiteral("Lisboa"));
        etat->document.remplir(3, col::religion, QStringLiteral("sunni"));
        choisir("3");
        presser("religion(2)");
        QCOMPARE(etat->document.pile().count(), 1);
        auto* nom = v<QLineEdit>("nom_province");
        QTest::mouseClick(nom, Qt::LeftButton);
        // The click may leave the cursor anywhere in the text. Moving it to the end without
        // selecting makes the next key add to "Lisboa" instead of replacing it.
        nom->end(false);
        taper(nom, "x");
        QCOMPARE(nom->text(), "Lisboax");
        QTest::keyClick(nom, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(nom->text(), "Lisboa");
        // The index stays at 1: the box took Ctrl+Z for its own typing, and the religion written
        // before it was not undone.
        QCOMPARE(etat->document.pile().index(), 1);
        QCOMPARE(cell(3, col::religion), "reformed");

        QWidget* option = v("religion(2)");
        // Away from the text box, the same keys reach the steps of the document.
        option->setFocus();
        QTest::keyClick(option, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(etat->document.pile().index(), 0);
        QCOMPARE(cell(3, col::religion), "sunni");
        // "sunni" is button 7, so the panel followed the undo, not just the table.
        QCOMPARE(montre("religion"), "7");
        QTest::keyClick(option, Qt::Key_Y, Qt::ControlModifier);
        QCOMPARE(cell(3, col::religion), "reformed");
        QCOMPARE(montre("religion"), "2");
        QTest::keyClick(option, Qt::Key_Z, Qt::ControlModifier);
        // The second redo shortcut is tried from the same state as the first, after another undo.
        QTest::keyClick(option, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(cell(3, col::religion), "reformed");
        QCOMPARE(nom->text(), "Lisboa");
    }

    void sans_selection_rien_ecrit() {
        // Row 0 exists in the table but cannot be selected, as selection_data() shows. It is
        // filled here to catch an empty selection being taken for province 0.
        etat->document.remplir(0, col::religion, QStringLiteral("exotic"));
        etat->document.remplir(3, col::religion, QStringLiteral("exotic"));
        choisir("");
        // One edit for each kind of control: option button, check box, text box, decimal box and
        // label.
        presser("religion(1)");
        presser("cote");
        saisir("nom_province", "Faro");
        saisir(QString::fromUtf8("efficacité"), "1");
        QTest::mouseClick(v("dessin_c(39)"), Qt::LeftButton);
        QCOMPARE(cell(0, col::religion), "exotic");
        QCOMPARE(cell(3, col::religion), "exotic");
        // The remaining columns of province 3 were empty at the start and must still be so.
        for (int c = 0; c < nb_colonnes; ++c)
            if (c != col::religion) QCOMPARE(cell(3, c), QString());
        QCOMPARE(etat->document.pile().count(), 0);
        // The controls still show what the user set.
        QCOMPARE(montre("religion"), "1");
        QCOMPARE(montre("nom_province"), "Faro");
    }

    // Each row gives the text typed, the ids then selected and whether the refusal message
    // appears. The two are independent: a text can raise the message and still select something.
    void selection_data() {
        QTest::addColumn<QString>("texte");
        QTest::addColumn<QList<int>>("ids");
        QTest::addColumn<bool>("message");
        // All the selectable ids, from 1 to id_max; row 0 is left out.
        QList<int> tous;
        for (int id = 1; id <= id_max; ++id)
            tous << id;
        QList<int> fin;
        for (int id = 2000; id <= id_max; ++id)
            fin << id;
        QTest::newRow("vide") << "" << QList<int>{} << false;
        QTest::newRow("blancs autour") << " 12 " << QList<int>{12} << false;
        QTest::newRow("plage et id") << "1-5;7" << QList<int>{1, 2, 3, 4, 5, 7} << false;
        // 0 is skipped without a message, alone or at the start of a range as in the next row.
        QTest::newRow("zéro") << "0" << QList<int>{} << false;
        QTest::newRow("plage depuis zéro") << "0-2" << QList<int>{1, 2} << false;
        // A range running backwards selects nothing and is not reported. The open range "5-" below
        // behaves in the same way.
        QTest::newRow("plage descendante") << "5-3" << QList<int>{} << false;
        QTest::newRow("plage ouverte") << "5-" << QList<int>{} << false;
        QTest::newRow("point-virgule final") << "3;" << QList<int>{3} << false;
        // Just the first two numbers of a range count: "1-2-3" gives 1 and 2, without a message.
        QTest::newRow("deux tirets") << "1-2-3" << QList<int>{1, 2} << false;
        // An empty part between two semicolons raises the message, yet the numbers on either side
        // are selected. A single semicolon at the end, as above, is accepted.
        QTest::newRow("deux points-virgules") << "3;;4" << QList<int>{3, 4} << true;
        QTest::newRow("virgule") << "12,13" << QList<int>{12} << true;
        // The blank inside is dropped and the digits join into 12, but the message is raised.
        // Blanks around a number, as in " 12 ", are accepted silently.
        QTest::newRow("blanc dedans") << "1 2" << QList<int>{12} << true;
        QTest::newRow("lettre") << "a12" << QList<int>{} << true;
        // Too large for any integer type used for an id: it must not wrap around to a number that
        // happens to be valid.
        QTest::newRow("nombre énorme") << "99999999999999999999" << QList<int>{} << false;
        QTest::newRow("plage au-delà") << "2000-2100" << fin << false;
        // With nothing before the dash the range starts from zero, which gives 1 to 3, and the
        // message is raised.
        QTest::newRow("négatif") << "-3" << QList<int>{1, 2, 3} << true;
        // The range is cut at the last id, so no attempt is made to select rows beyond the table.
        QTest::newRow("plage immense") << "1-999999999" << tous << false;
        // 2018 is the last id, and 2019 is passed over without a message.
        QTest::newRow("au-delà seul") << "2019;2018" << QList<int>{2018} << false;
    }
    void selection() {
        QFETCH(QString, texte);
        QFETCH(QList<int>, ids);
        QFETCH(bool, message);
        // Each province is named after its id, so the name box tells which province the panel is
        // showing.
        for (int id = 0; id < nb_ids; ++id)
            etat->document.remplir(id, col::nom_province, QStringLiteral("p%1").arg(id));
        // A previous selection, which every run replaces, even a refused one.
        choisir("100-110");
        // Created after the previous selection, so that its list holds the messages of the tested
        // text alone.
        outils_test::repondeur repondeur;
        choisir(texte);
        QTRY_COMPARE(repondeur.textes, message ? QStringList{"selection refused"} : QStringList());
        QList<int> choisis;
        // Row 0 is looked at too, so that selecting it by mistake would show up in the list.
        for (int id = 0; id < nb_ids; ++id)
            if (etat->province_choisie.valeur(id) != 0) choisis << id;
        QCOMPARE(choisis, ids);
        // The box keeps the text and the panel shows the new selection.
        QCOMPARE(w<QPlainTextEdit>("sélection")->toPlainText(), texte);
        // One province shows its name. Several have different names and none has nothing to show,
        // so the box is empty in both cases.
        QCOMPARE(montre("nom_province"),
                 ids.size() == 1 ? QStringLiteral("p%1").arg(ids[0]) : QString());
    }

    // A cell longer than a text box holds is shown cut, so the box must never write it back:
    // it is read-only with a note, and the selection's other cells stay editable.
    void lecture_rafraichit() {
        // A file read over the table: the panel shows the new values of the same selection.
        etat->document.remplir(7, col::nom_province, u"Ancien");
        // A second column next to the name, so that the refresh is checked further along the line
        // as well.
        etat->document.remplir(7, col::income, u"3");
        choisir("7");
        QCOMPARE(montre(QStringLiteral("nom_province")), QStringLiteral("Ancien"));
        // The id comes first in the line, then the name as column 0. Eleven separators further on
        // lies column 11, the income, and the remaining ones fill the line with empty cells.
        QByteArray l7 = "7;Nouveau" + QByteArray(11, ';') + "9" + QByteArray(43, ';');
        // Unlike remplir(), reading a file must refresh the panel by itself: the selection is not
        // made again before the checks.
        etat->document.lire_octets("Id;Name\r\n" + l7 + "\r\n");
        QCOMPARE(cell(7, col::income), QStringLiteral("9"));
        QCOMPARE(montre(QStringLiteral("nom_province")), QStringLiteral("Nouveau"));
        QCOMPARE(montre(QStringLiteral("income")), QStringLiteral("9"));
        panneau_a_jour();
    }

    void nombre_marque_data() {
        // A number box: what is typed, whether it is marked (red text, the check's reason as
        // tooltip) while typing and once written.
        QTest::addColumn<QString>("boite");
        QTest::addColumn<QString>("texte");
        QTest::addColumn<bool>("marque");
        // Letters among the digits are marked at once, but not refused.
        QTest::newRow("revenus x1y") << "income"
                                     << "x1y" << true;
        // The income has to be a whole number, so a decimal is marked too.
        QTest::newRow("revenus décimal") << "income"
                                         << "2.5" << true;
        QTest::newRow("revenus nombre") << "income"
                                        << "12" << false;
        // A negative number passes the check.
        QTest::newRow("hommes négatif") << "manpower"
                                        << "-4" << false;
        // The same text as in the first row, in a box that is not for numbers: no mark.
        QTest::newRow("nom") << "nom_province"
                             << "x1y" << false;
    }
    void nombre_marque() {
        QFETCH(QString, boite);
        QFETCH(QString, texte);
        QFETCH(bool, marque);
        etat->document.remplir(3, col::income, u"7");
        // Province 4 gets a bad income before any typing, to check that the mark also appears for
        // a value read from the table.
        etat->document.remplir(4, col::income, u"abc");
        choisir("3");
        auto* b = w<QLineEdit>(boite);
        // Taken while the box shows a good value or none, so it is the unmarked colour. The
        // palette is read instead of a fixed colour, which keeps the test independent of the
        // style.
        const QColor normal = b->palette().color(QPalette::Text);
        auto rouge = [&] { return b->palette().color(QPalette::Text) != normal; };
        saisir(boite, texte, false);
        QCOMPARE(rouge(), marque); // at once, before Enter
        // The reason given in the tooltip quotes the text typed, so the note belongs to this value
        // and not to an earlier one.
        QCOMPARE(b->toolTip().contains(texte), marque);
        QTest::keyClick(b, Qt::Key_Return);
        // The mark is a warning and not a refusal: "x1y" goes into the cell as it was typed.
        QCOMPARE(cell(3, colonne_du_controle(boite)), texte); // written as typed
        QCOMPARE(rouge(), marque);
        // Another province: the box shows its own value, marked or not.
        choisir("4");
        // Only the income is bad in province 4. For the other boxes the cell is empty there, so
        // the mark left by province 3, if any, has to go.
        QCOMPARE(rouge(), boite == u"income");
        QCOMPARE(b->toolTip().contains(u"abc"), boite == u"income");
        // Back to the first province: the mark is worked out again from the cell, since nothing
        // has been typed this time.
        choisir("3");
        QCOMPARE(rouge(), marque);
    }

    void cellule_trop_longue_data() {
        QTest::addColumn<QString>("boite");
        QTest::addColumn<int>("colonne");
        // The number boxes get a start that reads as a number, so the long cell is not caught by
        // the check on numbers before its length matters.
        QTest::addColumn<QString>("debut"); // what the long cell starts with
        QTest::newRow("nom") << "nom_province" << 0 << "Lisboa";
        QTest::newRow("natifs") << "natif" << 22 << "3";
        QTest::newRow("efficacité") << QString::fromUtf8("efficacité") << 24 << "1";
        QTest::newRow("férocité") << QString::fromUtf8("férocité") << 23 << "2";
    }
    void cellule_trop_longue() {
        QFETCH(QString, boite);
        QFETCH(int, colonne);
        QFETCH(QString, debut);
        // A QLineEdit holds 32767 characters by default, so a text of more than 40000 cannot be
        // shown whole.
        const QString longue = debut + QString(40000, u'x');
        etat->document.remplir(3, colonne, longue);
        // The same text in both provinces. If they differed the column would be mixed and the box
        // empty, and there would be no cut text to guard against.
        etat->document.remplir(4, colonne, longue);
        etat->document.remplir(5, colonne, u"1");
        choisir("3-4");
        // Enter on the box as shown, typing, and leaving the box write nothing.
        QTest::mouseClick(v(boite), Qt::LeftButton);
        // Enter writes even an unchanged box, as edition() shows, so without the lock this key
        // alone would cut both cells to what the box can hold.
        QTest::keyClick(w(boite), Qt::Key_Return);
        QCOMPARE(cell(3, colonne).size(), longue.size());
        saisir(boite, "0");
        // Leaving the box is the other way in which a text gets written.
        QTest::mouseClick(v(QStringLiteral("nom_ville")), Qt::LeftButton);
        QCOMPARE(cell(3, colonne), longue);
        QCOMPARE(cell(4, colonne), longue);
        QCOMPARE(etat->document.pile().count(), 0);
        auto* b = w<QLineEdit>(boite);
        QVERIFY(b->isReadOnly());
        // What is shown is the beginning of the cell, not a replacement text.
        QVERIFY(longue.startsWith(b->text()));
        // The note gives the real length, as the shown text gives no hint that more follows.
        QVERIFY2(b->toolTip().contains(QString::number(longue.size())), qPrintable(b->toolTip()));
        // The lock applies to one box. Another column of the same provinces can still be written.
        saisir("nom_ville", "Faro");
        QCOMPARE(cell(4, col::nom_ville), "Faro");

        // A cell of a usual length makes the box editable again, without the note.
        choisir("5");
        // The lock has to be lifted by the next selection, or the box would stay closed for every
        // province that follows.
        QVERIFY(!b->isReadOnly());
        QCOMPARE(b->toolTip(), QString());
        saisir(boite, "0.5");
        QCOMPARE(cell(5, colonne), "0.5");
    }

    // Enter in the selection box selects, as "Sélectionner" does, and adds no line break; a
    // line break pasted into the box reads as ";".
    void selection_au_clavier_data() {
        QTest::addColumn<action_test>("action");
        QTest::addColumn<QString>("boite");
        QTest::addColumn<QList<int>>("ids");
        QTest::addColumn<bool>("message");
        // Returns an action that puts the text on the clipboard and pastes it with Ctrl+V. Pasting
        // is how a line break can get into the box, since Enter selects.
        const auto coller = [](const QString& texte) {
            return [texte](test_panneau& p) {
                QGuiApplication::clipboard()->setText(texte);
                QTest::keyClick(p.w(QString::fromUtf8("sélection")), Qt::Key_V,
                                Qt::ControlModifier);
            };
        };
        const auto cliquer = [](test_panneau& p) {
            QTest::mouseClick(p.w("Command1"), Qt::LeftButton);
        };
        const auto entree = [](test_panneau& p) {
            QTest::keyClick(p.w(QString::fromUtf8("sélection")), Qt::Key_Return);
        };
        // The expected text of the box has no line break at its end: Enter was used up by the
        // selection.
        QTest::newRow("Entrée") << action_test([](test_panneau& p) {
            QTest::keyClicks(p.w(QString::fromUtf8("sélection")), "12;14");
            QTest::keyClick(p.w(QString::fromUtf8("sélection")), Qt::Key_Return);
        }) << "12;14" << QList<int>{12, 14}
                                << false;
        // The keypad key has a code of its own, Key_Enter, and comes with a modifier, so it has to
        // be recognised separately from Key_Return.
        QTest::newRow("Entrée du pavé") << action_test([](test_panneau& p) {
            QTest::keyClicks(p.w(QString::fromUtf8("sélection")), "3-4");
            QTest::keyClick(p.w(QString::fromUtf8("sélection")), Qt::Key_Enter, Qt::KeypadModifier);
        }) << "3-4" << QList<int>{3, 4} << false;
        // In a plain text box Shift+Enter inserts a line break as well. Here it must select like
        // Enter alone.
        QTest::newRow("Maj+Entrée") << action_test([](test_panneau& p) {
            QTest::keyClicks(p.w(QString::fromUtf8("sélection")), "7");
            QTest::keyClick(p.w(QString::fromUtf8("sélection")), Qt::Key_Return, Qt::ShiftModifier);
        }) << "7" << QList<int>{7} << false;
        // Selecting a second time gives the same result, which shows that Enter left nothing
        // behind in the text.
        QTest::newRow("Entrée puis Sélectionner") << action_test([cliquer](test_panneau& p) {
            QTest::keyClicks(p.w(QString::fromUtf8("sélection")), "12");
            QTest::keyClick(p.w(QString::fromUtf8("sélection")), Qt::Key_Return);
            cliquer(p);
        }) << "12" << QList<int>{12} << false;
        // The box keeps the line break as pasted; it is the reading that takes it for a separator.
        QTest::newRow("saut de ligne collé") << action_test([coller, cliquer](test_panneau& p) {
            coller("12\n13")(p);
            cliquer(p);
        }) << "12\n13" << QList<int>{12, 13} << false;
        // CR LF counts as one break, and the box holds "\n". The break at the end is accepted
        // without a message, like a semicolon at the end.
        QTest::newRow("CR LF collés puis Entrée") << action_test([coller, entree](test_panneau& p) {
            coller("5\r\n7-8\r\n")(p);
            entree(p);
        }) << "5\n7-8\n" << QList<int>{5, 7, 8} << false;
        // Two breaks in a row leave an empty part between them, which raises the message just as
        // "3;;4" does, while 5 and 6 are still selected.
        QTest::newRow("deux sauts collés") << action_test([coller, cliquer](test_panneau& p) {
            coller("5\n\n6")(p);
            cliquer(p);
        }) << "5\n\n6" << QList<int>{5, 6} << true;
    }
    void selection_au_clavier() {
        QFETCH(action_test, action);
        QFETCH(QString, boite);
        QFETCH(QList<int>, ids);
        QFETCH(bool, message);
        for (int id = 0; id < nb_ids; ++id)
            etat->document.remplir(id, col::nom_province, QStringLiteral("p%1").arg(id));
        auto* b = w<QPlainTextEdit>(QString::fromUtf8("sélection"));
        // The actions send their keys to this box without clicking it first. It is empty at this
        // point, as each row starts with a new window.
        b->setFocus();
        outils_test::repondeur repondeur;
        action(*this);
        QTRY_COMPARE(repondeur.textes, message ? QStringList{"selection refused"} : QStringList());
        // The box is compared after the selection, so a text rewritten while being read, for
        // example with ";" in place of the breaks, would fail.
        QCOMPARE(b->toPlainText(), boite);
        QList<int> choisis;
        for (int id = 0; id < nb_ids; ++id)
            if (etat->province_choisie.valeur(id) != 0) choisis << id;
        QCOMPARE(choisis, ids);
        // The chosen ids alone would not prove that the panel was refreshed; the name shown does.
        QCOMPARE(montre("nom_province"),
                 ids.size() == 1 ? QStringLiteral("p%1").arg(ids[0]) : QString());
    }
};

// Provides main() with the application object that widgets need. The .moc file is included below
// because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(test_panneau)
#include "test_panneau.moc"
