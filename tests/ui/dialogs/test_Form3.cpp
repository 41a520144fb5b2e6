// The graphics location dialog, driven as a user drives it.

#include "core/gfx/registre_gfx.h"
#include "outils_test.h"

#include "common/fichiers.h"
#include "core/gfx/ensembles_gfx.h"
#include "core/settings/chemins_choix.h"
#include "ui/dialogs/Form3.h"
#include "ui/dialogs/Form4.h"
#include "ui/main/MDIForm1.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// A definition file of one sprite, as the game writes them.
QByteArray definition(const char* bitmap, int ox, int oy, int frames) {
    // Chained arg calls each fill the lowest numbered marker still left, so their order must
    // follow %1 to %4. For example ("a.bmp", 1, 2, 1) gives Bitmap = "a.bmp", x = 1 y = 2 and
    // Frames = 1. Several results can be joined to make one file of several sprites, as
    // table_pleine does.
    return QStringLiteral("Sprite = {\n\tBitmap = \"%1\"\n\tOrigin = { x = %2 y = %3 }\n"
                          "\tFrames = %4\n}\n")
        .arg(QLatin1String(bitmap))
        .arg(ox)
        .arg(oy)
        .arg(frames)
        .toLatin1();
}

// The application state and the disk folder one test works on. The temporary folder goes away with
// the object, and the windows are built on its etat, so a test declares it before any form to have
// it destroyed after them.
struct monde_gfx {
    QTemporaryDir dossier;
    etat_application etat;

    // The folder must exist and the gfx setting must name it before a form is built, since the
    // form lists that folder on opening. Messages 1 to 18 become "mess1" to "mess18", so the text
    // of a box tells which numbered message was shown.
    monde_gfx() {
        QDir(dossier.path()).mkpath(QStringLiteral("gfx"));
        etat.dossier_programme = dossier.path();
        etat.reglages.fixer(cle_reglage::gfx, dossier.filePath(QStringLiteral("gfx")));
        for (int n = 1; n <= 18; ++n)
            etat.textes_mess[size_t(n)] = QStringLiteral("mess%1").arg(n);
    }
    // Full path of a name inside the gfx folder, the same folder the gfx setting names. The name
    // must bring its own extension.
    QString chemin_gfx(const QString& nom) const {
        return dossier.filePath(QStringLiteral("gfx/") + nom);
    }
    // Writes a file the dialog can list. A failed QVERIFY marks the test as failed but returns
    // from this helper only, so the test itself goes on.
    void spr(const QString& nom, const QByteArray& contenu) {
        QVERIFY(outils_test::ecrire_octets(chemin_gfx(nom), contenu));
    }
    // A set in a slot, counted, and its file entry, as a start-up would leave them.
    void ensemble(const QString& genre, int slot, const QString& nom, int ox = 0) {
        // The kind must be one that genre_gfx_nomme knows, such as "ville" or "armées", because
        // its result is dereferenced without a check.
        ensembles_genre& vue = etat.gfx[*genre_gfx_nomme(genre)];
        // Only the name, the bitmap derived from it and origin x vary between sets. Origin x is
        // what lets a test tell which set ended up in which slot after a removal.
        vue.table[size_t(slot)] = {QStringLiteral("b_%1.bmp").arg(nom), nom, qint16(ox), 2, 1};
        // The count is the highest slot filled plus one, whatever the order of the calls. Filling
        // slot 1 alone gives a count of 2 with slot 0 still empty, a case a_l_ouverture relies on.
        vue.nb = qint16(std::max<int>(vue.nb, slot + 1));
    }
    // Appends a file entry at the end of those in use. Nothing is written to disk: a test that
    // needs the file itself also calls spr.
    void fichier(const QString& genre, const QString& nom) {
        etat.gfx.fichiers[size_t(etat.gfx.nb_fichiers++)] = {genre, chemin_gfx(nom + ".spr"), nom};
    }
};

// Finds a list by its object name. qFatal ends the whole run when it is missing, so callers may
// use the result without testing it for null.
QListWidget* liste(QWidget& f, const QString& nom) {
    auto* l = f.findChild<QListWidget*>(nom);
    if (!l) qFatal("no list %s", qPrintable(nom));
    return l;
}

// The lines from top to bottom, so that one comparison checks the content, the order and the
// absence of extra lines.
QStringList textes(QListWidget* l) {
    QStringList t;
    for (int i = 0; i < l->count(); ++i)
        t << l->item(i)->text();
    return t;
}

// Selects a line with a real mouse click. A rank outside the list gives a null item, which fails
// the test here instead of crashing.
void choisir(QListWidget* l, int rang) {
    QListWidgetItem* item = l->item(rang);
    QVERIFY(item);
    // The click point comes from the item's rectangle in the viewport, so the item has to be
    // scrolled into view first or the click would land outside the visible area.
    l->scrollToItem(item);
    QTest::mouseClick(l->viewport(), Qt::LeftButton, {}, l->visualItemRect(item).center());
    QVERIFY(item->isSelected());
}

// Clicks a button found by its object name. When the click opens another dialog, that dialog has
// come and gone by the time this returns, so whatever is to answer it must be set up before the
// call.
void cliquer(QWidget& f, const QString& nom) {
    auto* b = f.findChild<QPushButton*>(nom);
    if (!b) qFatal("no button %s", qPrintable(nom));
    QTest::mouseClick(b, Qt::LeftButton);
}

// Types a name into the prompt and confirms it.
std::unique_ptr<outils_test::quand_visible> repondre_nom(const QString& nom) {
    // The callback runs long after this function has returned, hence the capture of the name by
    // value. The caller has to keep the returned pointer in a variable: a discarded result would
    // be destroyed before the prompt appears. Its counter fois then tells whether the prompt was
    // shown.
    return std::make_unique<outils_test::quand_visible>(QStringLiteral("Form5"), [nom](QWidget* w) {
        auto* texte = w->findChild<QLineEdit*>(QStringLiteral("Text1"));
        auto* ok = w->findChild<QPushButton*>(QStringLiteral("Command1"));
        if (!texte || !ok) {
            // Not the prompt the test expects: closing it lets the test report the fault.
            w->close();
            return;
        }
        QTest::keyClicks(texte, nom);
        QTest::mouseClick(ok, Qt::LeftButton);
    });
}

// The file entries in use as "kind:name", in registry order, for example "ville:A". Paths are left
// out, so a test that cares about them compares them separately.
QStringList noms_fichiers(const etat_application& e) {
    QStringList n;
    for (int i = 0; i < e.gfx.nb_fichiers; ++i)
        n << e.gfx.fichiers[size_t(i)].genre + u':' + e.gfx.fichiers[size_t(i)].nom;
    return n;
}

} // namespace

// Each test builds its own state as a local, so no test depends on what another left behind. A
// slot whose name ends in _data supplies the rows for the slot of the same name, which QtTest runs
// once per row.
class test_Form3 : public QObject {
    Q_OBJECT
private slots:
    // QtTest calls this before the other slots. The window title checked in a_l_ouverture is this
    // application name, so it must be set before a form is built.
    void initTestCase() { QCoreApplication::setApplicationName(QStringLiteral("Tavelmoor")); }

    // Checks what the dialog shows as soon as it opens: the sprite files of the folder, the sets
    // of each kind, and captions taken from the menu table or left at their defaults.
    void a_l_ouverture() {
        monde_gfx m;
        m.spr(QStringLiteral("b.spr"), "");
        // Created after b.spr and with an upper-case extension, yet expected first in the list:
        // neither the order of creation nor the case of the extension may matter. The .txt file
        // below must be left out.
        m.spr(QStringLiteral("A.SPR"), "");
        m.spr(QStringLiteral("c.txt"), "");
        m.ensemble(QStringLiteral("port"), 0, QStringLiteral("P1"));
        m.ensemble(QStringLiteral("port"), 1, QStringLiteral("P2"));
        for (int s = 0; s < 4; ++s) // one more than the menu shows
            m.ensemble(QStringLiteral("ville"), s, QStringLiteral("V%1").arg(s));
        m.ensemble(QStringLiteral("manuf"), 0, QStringLiteral("M"));
        // Slot 1 of the armies is filled but slot 0 is empty: the list stops at once.
        m.ensemble(QStringLiteral("armées"), 1, QStringLiteral("A"));
        // Exact keys only, with the blank before the parenthesis.
        auto& menus = m.etat.menus;
        menus.entrees[0] = {QStringLiteral("Form3.Command1"), QStringLiteral("Drawings folder")};
        menus.entrees[1] = {QStringLiteral("Form3.Label1 (0)"), QStringLiteral("Cities")};
        menus.entrees[2] = {QStringLiteral("form3.command3"), QStringLiteral("lower case")};
        menus.entrees[3] = {QStringLiteral("Form3.Label1(1)"), QStringLiteral("no blank")};
        menus.nb = 4;

        Form3 f(m.etat, m.etat.reglages, m.etat.gfx);
        f.show();
        QCOMPARE(f.windowTitle(), QStringLiteral("Tavelmoor"));
        QCOMPARE(textes(liste(f, QStringLiteral("File1"))), (QStringList{"A.SPR", "b.spr"}));
        QCOMPARE(textes(liste(f, QStringLiteral("List_port"))), (QStringList{"P1", "P2"}));
        // Four sets are in the table and counted, but the list stops at three lines: V3 is not
        // shown.
        QCOMPARE(textes(liste(f, QStringLiteral("List_ville"))), (QStringList{"V0", "V1", "V2"}));
        QCOMPARE(textes(liste(f, QStringLiteral("List_manuf"))), QStringList{"M"});
        QCOMPARE(textes(liste(f, QStringLiteral("List_armées"))), QStringList{});
        auto texte_bouton = [&](const char* n) {
            return f.findChild<QPushButton*>(QLatin1String(n))->text();
        };
        auto texte_label = [&](int i) {
            return f.findChild<QLabel*>(QStringLiteral("Label1(%1)").arg(i))->text();
        };
        // Command1 and Label1(0) have entries with the exact key and take their captions from
        // them. Command3 keeps "OK" because its entry is in lower case, and Label1(1) keeps
        // "Armées" because its key lacks the blank.
        QCOMPARE(texte_bouton("Command1"), QStringLiteral("Drawings folder"));
        QCOMPARE(texte_bouton("Command2"), QStringLiteral("Emplacement des GFX"));
        QCOMPARE(texte_bouton("Command3"), QStringLiteral("OK"));
        QCOMPARE(texte_label(0), QStringLiteral("Cities"));
        QCOMPARE(texte_label(1), QStringLiteral("Armées"));
        QCOMPARE(texte_label(2), QStringLiteral("Port"));
        QCOMPARE(texte_label(3), QStringLiteral("Manufactures"));
        QCOMPARE(texte_bouton("entre_ville"), QStringLiteral("===>"));
        QCOMPARE(texte_bouton("sort_port"), QStringLiteral("<==="));
    }

    // Through the main window: the Graphisme menu follows the dialog only once it is closed.
    void menu_graphisme_apres_ok() {
        // Starts with A and B in the menu. Inside the dialog A is removed and C is added, which
        // leaves B and C in the registry while the menu still reads A and B. The menu must change
        // to B and C only after OK.
        monde_gfx m;
        m.ensemble(QStringLiteral("ville"), 0, QStringLiteral("A"));
        m.ensemble(QStringLiteral("ville"), 1, QStringLiteral("B"));
        m.fichier(QStringLiteral("ville"), QStringLiteral("A"));
        m.fichier(QStringLiteral("ville"), QStringLiteral("B"));
        m.spr(QStringLiteral("c.spr"), definition("c.bmp", 3, 4, 1));
        MDIForm1 principale(m.etat);
        principale.show();
        outils_test::repondeur boites; // the kinds without sets are reported by `options`
        // Brings the menu to its starting state, which the check of the second entry confirms
        // before the dialog is opened.
        principale.options();
        // Menu entries are numbered from 1 and table slots from 0, so entry 1 shows slot 0.
        auto item = [&](int k) {
            return principale.action(QStringLiteral("ville_graph(%1)").arg(k));
        };
        QCOMPARE(item(2)->text(), QStringLiteral("B"));
        // Captions read while the dialog is open are gathered here and compared afterwards. A
        // failing QCOMPARE inside the callback would leave only the callback, before the click
        // that closes the dialog.
        QStringList pendant;
        outils_test::quand_visible dialogue(QStringLiteral("Form3"), [&](QWidget* w) {
            choisir(liste(*w, QStringLiteral("List_ville")), 0);
            cliquer(*w, QStringLiteral("sort_ville"));
            choisir(liste(*w, QStringLiteral("File1")), 0);
            auto invite = repondre_nom(QStringLiteral("C"));
            cliquer(*w, QStringLiteral("entre_ville"));
            pendant << item(1)->text() << item(2)->text();
            cliquer(*w, QStringLiteral("Command3"));
        });
        // The dialog runs inside this call and the callback closes it with Command3. A count of 1
        // afterwards proves that the callback did run.
        principale.action(QStringLiteral("gfx"))->trigger();
        QCOMPARE(dialogue.fois, 1);
        QCOMPARE(pendant, (QStringList{"A", "B"}));
        QCOMPARE(item(1)->text(), QStringLiteral("B"));
        QCOMPARE(item(2)->text(), QStringLiteral("C"));
        QVERIFY(item(2)->isEnabled());
        // Two sets are left for three entries, so the third has to be disabled.
        QVERIFY(!item(3)->isEnabled());
        QCOMPARE(noms_fichiers(m.etat), (QStringList{"ville:B", "ville:C"}));
    }

    // The number of sets that fills each kind and the message shown when one more is asked for.
    // Each kind has its own limit and its own message: a full "ville" holds 3 and answers mess11.
    void genre_plein_data() {
        QTest::addColumn<QString>("genre");
        QTest::addColumn<int>("sets");
        QTest::addColumn<QString>("message");
        QTest::newRow("ville") << "ville" << 3 << "mess11";
        QTest::newRow("armées") << "armées" << 4 << "mess8";
        QTest::newRow("port") << "port" << 2 << "mess10";
        QTest::newRow("manuf") << "manuf" << 2 << "mess9";
    }
    // Adding to a full kind is refused before any name is asked for, and the list, the count and
    // the file entries stay as they were.
    void genre_plein() {
        QFETCH(QString, genre);
        QFETCH(int, sets);
        QFETCH(QString, message);
        monde_gfx m;
        m.spr(QStringLiteral("a.spr"), definition("a.bmp", 1, 2, 1));
        for (int s = 0; s < sets; ++s)
            m.ensemble(genre, s, QStringLiteral("S%1").arg(s));
        Form3 f(m.etat, m.etat.reglages, m.etat.gfx);
        f.show();
        // A file is chosen so that the refusal can only come from the full kind and not from a
        // missing choice.
        choisir(liste(f, QStringLiteral("File1")), 0);
        // The prompt is not expected, but should it appear it gets an answer, so the test ends on
        // a wrong count instead of waiting for ever on an open dialog.
        auto invite = repondre_nom(QStringLiteral("Nouveau"));
        outils_test::repondeur boites;
        // Button and list names are built from the kind, accents included: "armées" gives
        // entre_armées and List_armées.
        cliquer(f, QStringLiteral("entre_") + genre);
        QCOMPARE(boites.textes, QStringList{message});
        QCOMPARE(invite->fois, 0);
        QCOMPARE(liste(f, QStringLiteral("List_") + genre)->count(), sets);
        QCOMPARE(m.etat.gfx[*genre_gfx_nomme(genre)].nb, qint16(sets));
        QCOMPARE(m.etat.gfx.nb_fichiers, qint16(0));
    }

    // The whole path of an addition: the chosen file is read, the prompt gives the name, the set
    // goes into the next free slot and a file entry is appended. All this is already in the
    // registry before OK is clicked.
    void ajouter_puis_ok() {
        monde_gfx m;
        m.ensemble(QStringLiteral("ville"), 0, QStringLiteral("Ancien"));
        m.fichier(QStringLiteral("ville"), QStringLiteral("Ancien"));
        m.spr(QStringLiteral("Remparts.spr"), definition("Remparts.bmp", 14, 16, 1));
        Form3 f(m.etat, m.etat.reglages, m.etat.gfx);
        f.show();
        choisir(liste(f, QStringLiteral("File1")), 0);
        auto invite = repondre_nom(QStringLiteral("Remparts"));
        cliquer(f, QStringLiteral("entre_ville"));
        QCOMPARE(invite->fois, 1);
        QCOMPARE(textes(liste(f, QStringLiteral("List_ville"))),
                 (QStringList{"Ancien", "Remparts"}));
        QCOMPARE(m.etat.gfx[genre_gfx::ville].nb, qint16(2));
        const gfx_sprite& s = m.etat.gfx[genre_gfx::ville].table[1];
        QCOMPARE(s.nom, QStringLiteral("Remparts"));
        QCOMPARE(chemin_natif(s.bitmap),
                 chemin_natif(m.etat.reglages.gfx() + QStringLiteral("\\bmp\\Remparts.bmp")));
        QCOMPARE(s.origine_x, qint16(14));
        QCOMPARE(s.origine_y, qint16(16));
        QCOMPARE(noms_fichiers(m.etat), (QStringList{"ville:Ancien", "ville:Remparts"}));
        QCOMPARE(chemin_natif(m.etat.gfx.fichiers[1].chemin),
                 chemin_natif(m.chemin_gfx(QStringLiteral("Remparts.spr"))));

        // OK closes the dialog as accepted. The sets and files were checked before this click,
        // since they do not wait for it.
        cliquer(f, QStringLiteral("Command3"));
        QVERIFY(!f.isVisible());
        QCOMPARE(f.result(), int(QDialog::Accepted));
    }

    // Both ways of cancelling must give the same outcome, so they share one test.
    void annuler_data() {
        QTest::addColumn<bool>("par_echap");
        QTest::newRow("bouton") << false;
        QTest::newRow("Échap") << true;
    }
    // Cancel, by its button or by Escape, leaves the sets, the files and the folders as they
    // were when the dialog opened, whatever was added or removed meanwhile.
    void annuler() {
        QFETCH(bool, par_echap);
        monde_gfx m;
        m.ensemble(QStringLiteral("ville"), 0, QStringLiteral("Ancien"), 3);
        m.fichier(QStringLiteral("ville"), QStringLiteral("Ancien"));
        m.spr(QStringLiteral("Remparts.spr"), definition("Remparts.bmp", 14, 16, 1));
        // Kept from before the dialog opens, to be compared with the setting after cancelling.
        const QString gfx = m.etat.reglages.gfx();
        Form3 f(m.etat, m.etat.reglages, m.etat.gfx);
        f.show();
        choisir(liste(f, QStringLiteral("File1")), 0);
        auto invite = repondre_nom(QStringLiteral("Remparts"));
        // One set is added to the armies and one is removed from the cities, so that cancelling
        // has to undo both kinds of change.
        cliquer(f, QStringLiteral("entre_armées"));
        choisir(liste(f, QStringLiteral("List_ville")), 0);
        cliquer(f, QStringLiteral("sort_ville"));
        // Proves that the registry really changed while the dialog was open. Without this the
        // checks after cancelling would also pass if nothing had happened.
        QCOMPARE(noms_fichiers(m.etat), QStringList{"armées:Remparts"});
        auto* annuler = f.findChild<QPushButton*>(QStringLiteral("annuler"));
        QVERIFY(annuler);
        QCOMPARE(annuler->text(), QStringLiteral("Annuler"));
        // Escape is sent to the file list, a child of the dialog, as when the user has just
        // clicked there. It still has to reach the dialog and reject it.
        if (par_echap)
            QTest::keyClick(liste(f, QStringLiteral("File1")), Qt::Key_Escape);
        else
            QTest::mouseClick(annuler, Qt::LeftButton);
        QVERIFY(!f.isVisible());
        QCOMPARE(f.result(), int(QDialog::Rejected));
        QCOMPARE(noms_fichiers(m.etat), QStringList{"ville:Ancien"});
        QCOMPARE(m.etat.gfx[genre_gfx::ville].nb, qint16(1));
        QCOMPARE(m.etat.gfx[genre_gfx::armées].nb, qint16(0));
        QCOMPARE(m.etat.gfx[genre_gfx::ville].table[0].nom, QStringLiteral("Ancien"));
        // The removed set must come back with its fields and not just its name: 3 is the origin x
        // it was given at the start.
        QCOMPARE(m.etat.gfx[genre_gfx::ville].table[0].origine_x, qint16(3));
        // The slot used by the addition must be emptied as well. Lowering the count alone would
        // leave the name "Remparts" behind in it.
        QCOMPARE(m.etat.gfx[genre_gfx::armées].table[0].nom, QString());
        QCOMPARE(m.etat.reglages.gfx(), gfx);
    }

    // The real sprite files of the game, listed and read through the dialog.
    void fichiers_reels() {
        monde_gfx m;
        // TAVELMOOR_REEL must be defined by the build as a string literal, because it is joined to
        // "/spr" at compile time.
        const QDir reel(QStringLiteral(TAVELMOOR_REEL "/spr"));
        const QStringList noms = reel.entryList({QStringLiteral("*.spr")}, QDir::Files);
        // A missing folder gives an empty list and no error, so the number of files is checked
        // before anything is copied.
        QCOMPARE(noms.size(), 10);
        for (const QString& n : noms)
            QVERIFY(QFile::copy(reel.filePath(n), m.chemin_gfx(n)));
        Form3 f(m.etat, m.etat.reglages, m.etat.gfx);
        f.show();
        QListWidget* fichiers = liste(f, QStringLiteral("File1"));
        QCOMPARE(textes(fichiers).size(), 10);
        // The line is looked up by name, so the test does not depend on how the list sorts the ten
        // files. indexOf gives -1 when the name is absent.
        const int rang = textes(fichiers).indexOf(QStringLiteral("T-COLONY L-1 C-ASS.spr"));
        QVERIFY(rang >= 0);
        choisir(fichiers, rang);
        auto invite = repondre_nom(QStringLiteral("Colonie"));
        cliquer(f, QStringLiteral("entre_armées"));
        QCOMPARE(textes(liste(f, QStringLiteral("List_armées"))), QStringList{"Colonie"});
        QCOMPARE(m.etat.gfx[genre_gfx::armées].nb, qint16(1));
        const gfx_sprite& s = m.etat.gfx[genre_gfx::armées].table[0];
        QCOMPARE(
            chemin_natif(s.bitmap),
            chemin_natif(m.etat.reglages.gfx() + QStringLiteral("\\bmp\\T-COLONY L-1 C-ASS.bmp")));
        // These values come from the sprite file itself, so they show that its real layout is
        // read, and not just the one that definition writes.
        QCOMPARE(s.origine_x, qint16(10));
        QCOMPARE(s.origine_y, qint16(9));
        QCOMPARE(s.frames, qint16(1));
    }

    // The file went away after it was listed: told, nothing recorded or listed.
    void fichier_disparu() {
        monde_gfx m;
        m.spr(QStringLiteral("a.spr"), definition("a.bmp", 1, 2, 1));
        Form3 f(m.etat, m.etat.reglages, m.etat.gfx);
        f.show();
        choisir(liste(f, QStringLiteral("File1")), 0);
        // The removal has to come after the form has listed the file and the line is selected.
        // Removed earlier, the file would not be in the list to choose.
        QVERIFY(QFile::remove(m.chemin_gfx(QStringLiteral("a.spr"))));
        auto invite = repondre_nom(QStringLiteral("A"));
        outils_test::repondeur boites;
        cliquer(f, QStringLiteral("entre_port"));
        QCOMPARE(boites.textes.size(), 1);
        // The one message must name the file that could not be read.
        QVERIFY(boites.textes[0].contains(QStringLiteral("a.spr")));
        QCOMPARE(m.etat.gfx.nb_fichiers, qint16(0));
        QCOMPARE(liste(f, QStringLiteral("List_port"))->count(), 0);
    }

    // More sprites than the table holds: those that fit are kept, the rest is told.
    void table_pleine() {
        // Two slots are taken and the file brings five sprites. The table ends at six, so four
        // fit, in slots 2 to 5, and the fifth is dropped with one message.
        monde_gfx m;
        m.ensemble(QStringLiteral("ville"), 0, QStringLiteral("V0"));
        m.ensemble(QStringLiteral("ville"), 1, QStringLiteral("V1"));
        QByteArray cinq;
        // Each sprite carries its rank as origin, 0 to 4, so a slot shows which sprite it
        // received.
        for (int k = 0; k < 5; ++k)
            cinq += definition("v.bmp", k, k, 1);
        m.spr(QStringLiteral("cinq.spr"), cinq);
        Form3 f(m.etat, m.etat.reglages, m.etat.gfx);
        f.show();
        choisir(liste(f, QStringLiteral("File1")), 0);
        auto invite = repondre_nom(QStringLiteral("Cinq"));
        outils_test::repondeur boites;
        cliquer(f, QStringLiteral("entre_ville"));
        QCOMPARE(boites.textes.size(), 1);
        QCOMPARE(m.etat.gfx[genre_gfx::ville].nb, qint16(6));
        // Slot 5 is the last one and holds the fourth sprite, whose origin is 3: sprites are kept
        // in file order and the one of origin 4 is lost.
        QCOMPARE(m.etat.gfx[genre_gfx::ville].table[5].origine_x, qint16(3));
        // Four slots now bear the name Cinq, but the list has three lines, so it shows only the
        // first of them. The file still counts as one entry.
        QCOMPARE(textes(liste(f, QStringLiteral("List_ville"))), (QStringList{"V0", "V1", "Cinq"}));
        QCOMPARE(noms_fichiers(m.etat), QStringList{"ville:Cinq"});
    }

    // A click on an add button with no file selected must do nothing at all: no prompt, no entry,
    // no line.
    void sans_fichier_choisi() {
        monde_gfx m;
        m.spr(QStringLiteral("a.spr"), definition("a.bmp", 1, 2, 1));
        Form3 f(m.etat, m.etat.reglages, m.etat.gfx);
        f.show();
        auto invite = repondre_nom(QStringLiteral("X"));
        cliquer(f, QStringLiteral("entre_port"));
        // Leaves time for a prompt that would open late. Counting at once could miss it.
        QTest::qWait(100);
        QCOMPARE(invite->fois, 0);
        QCOMPARE(m.etat.gfx.nb_fichiers, qint16(0));
        QCOMPARE(liste(f, QStringLiteral("List_port"))->count(), 0);
    }

    // A prompt closed by its frame confirms no name: nothing is read or added.
    void invite_fermee() {
        monde_gfx m;
        m.spr(QStringLiteral("a.spr"), definition("a.bmp", 1, 2, 1));
        Form3 f(m.etat, m.etat.reglages, m.etat.gfx);
        f.show();
        choisir(liste(f, QStringLiteral("File1")), 0);
        // Closes the prompt without touching its button. The count of 1 checked below shows that
        // the prompt did open, so the empty result comes from closing it.
        outils_test::quand_visible invite(QStringLiteral("Form5"), [](QWidget* w) { w->close(); });
        cliquer(f, QStringLiteral("entre_manuf"));
        QCOMPARE(invite.fois, 1);
        QCOMPARE(m.etat.gfx.nb_fichiers, qint16(0));
        QCOMPARE(m.etat.gfx[genre_gfx::manuf].nb, qint16(0));
        QCOMPARE(liste(f, QStringLiteral("List_manuf"))->count(), 0);
    }

    // A name that a set of any kind or a loaded file already carries is refused.
    void nom_deja_pris_data() {
        QTest::addColumn<QString>("tenu_par"); // "set" or "file"
        QTest::addColumn<QString>("nom");
        QTest::addColumn<bool>("refuse");
        QTest::newRow("port set") << "set"
                                  << "Commun" << true;
        QTest::newRow("file without set") << "file"
                                          << "Commun" << true;
        // The comparison of names respects case: "commun" is accepted although "Commun" is taken.
        QTest::newRow("other case is another name") << "set"
                                                    << "commun" << false;
    }
    // The name is held by a port and asked for a city, so a refusal shows that names are shared
    // between kinds. The prompt appears in each row, since the check can only follow the typing.
    void nom_deja_pris() {
        QFETCH(QString, tenu_par);
        QFETCH(QString, nom);
        QFETCH(bool, refuse);
        monde_gfx m;
        // The file entry below is added in each row, the set only in the "set" rows. The "file"
        // row thus shows that a file entry alone is enough to refuse the name.
        if (tenu_par == u"set") m.ensemble(QStringLiteral("port"), 0, QStringLiteral("Commun"));
        m.fichier(QStringLiteral("port"), QStringLiteral("Commun"));
        m.spr(QStringLiteral("a.spr"), definition("a.bmp", 1, 2, 1));
        Form3 f(m.etat, m.etat.reglages, m.etat.gfx);
        f.show();
        choisir(liste(f, QStringLiteral("File1")), 0);
        auto invite = repondre_nom(nom);
        outils_test::repondeur boites;
        cliquer(f, QStringLiteral("entre_ville"));
        QCOMPARE(invite->fois, 1);
        if (refuse) {
            QCOMPARE(boites.textes.size(), 1);
            QVERIFY(boites.textes[0].contains(nom));
            QCOMPARE(m.etat.gfx.nb_fichiers, qint16(1));
            QCOMPARE(m.etat.gfx[genre_gfx::ville].nb, qint16(0));
            QCOMPARE(liste(f, QStringLiteral("List_ville"))->count(), 0);
        } else {
            // An accepted name adds a second file entry and a line in the list, without any
            // message.
            QVERIFY(boites.textes.isEmpty());
            QCOMPARE(m.etat.gfx.nb_fichiers, qint16(2));
            QCOMPARE(textes(liste(f, QStringLiteral("List_ville"))), QStringList{nom});
        }
    }

    // Removing slot 0 moves the next set down whole. Origins 5 and 7 differ so that the check on
    // slot 0 shows B's own fields there, and not A's under B's name.
    void retirer_le_premier_de_deux() {
        monde_gfx m;
        m.ensemble(QStringLiteral("ville"), 0, QStringLiteral("A"), 5);
        m.ensemble(QStringLiteral("ville"), 1, QStringLiteral("B"), 7);
        m.fichier(QStringLiteral("ville"), QStringLiteral("A"));
        m.fichier(QStringLiteral("ville"), QStringLiteral("B"));
        Form3 f(m.etat, m.etat.reglages, m.etat.gfx);
        f.show();
        choisir(liste(f, QStringLiteral("List_ville")), 0);
        cliquer(f, QStringLiteral("sort_ville"));
        QCOMPARE(textes(liste(f, QStringLiteral("List_ville"))), QStringList{"B"});
        QCOMPARE(m.etat.gfx[genre_gfx::ville].nb, qint16(1));
        QCOMPARE(m.etat.gfx[genre_gfx::ville].table[0].nom, QStringLiteral("B"));
        QCOMPARE(m.etat.gfx[genre_gfx::ville].table[0].origine_x, qint16(7));
        QCOMPARE(m.etat.gfx[genre_gfx::ville].table[0].bitmap, QStringLiteral("b_B.bmp"));
        QCOMPARE(noms_fichiers(m.etat), QStringList{"ville:B"});
        // No item stays chosen: a second click changes nothing.
        cliquer(f, QStringLiteral("sort_ville"));
        QCOMPARE(m.etat.gfx[genre_gfx::ville].nb, qint16(1));
        QCOMPARE(textes(liste(f, QStringLiteral("List_ville"))), QStringList{"B"});
    }

    // A file of several sprites fills several slots under one name and one file entry: one
    // click takes every set of that name, and the list, the count, the file entries and the
    // Graphisme menu agree afterwards.
    void retirer_un_nom_data() {
        QTest::addColumn<QStringList>("sets"); // name:origin x, slots 0 up
        QTest::addColumn<QStringList>("fichiers");
        QTest::addColumn<int>("rang"); // the list line chosen
        QTest::addColumn<QStringList>("reste");
        QTest::addColumn<QList<int>>("origines"); // origin x of the sets left, in order
        // The line chosen is the first D. Both D sets go, and C moves from slot 2 to slot 0 with
        // its origin 3.
        QTest::newRow("deux") << QStringList{"D:1", "D:2", "C:3"} << QStringList{"D", "C"} << 0
                              << QStringList{"C"} << QList<int>{3};
        QTest::newRow("trois, le premier") << QStringList{"T:1", "T:2", "T:3"} << QStringList{"T"}
                                           << 0 << QStringList{} << QList<int>{};
        // The click falls on the second T, at the end of the list. The T before it must go too, so
        // the removal cannot start from the chosen line.
        QTest::newRow("trois, le dernier")
            << QStringList{"A:4", "T:1", "T:2"} << QStringList{"A", "T"} << 2 << QStringList{"A"}
            << QList<int>{4};
        // The two T sets have another set between them. Removing a single run of neighbours would
        // leave one behind.
        QTest::newRow("séparés") << QStringList{"T:1", "A:4", "T:2"} << QStringList{"T", "A"} << 2
                                 << QStringList{"A"} << QList<int>{4};
        QTest::newRow("un seul") << QStringList{"A:4", "B:5", "C:6"} << QStringList{"A", "B", "C"}
                                 << 1 << QStringList{"A", "C"} << QList<int>{4, 6};
    }
    // Goes through the main window and not a bare Form3, because the Graphisme menu is checked
    // together with the registry.
    void retirer_un_nom() {
        QFETCH(QStringList, sets);
        QFETCH(QStringList, fichiers);
        QFETCH(int, rang);
        QFETCH(QStringList, reste);
        QFETCH(QList<int>, origines);
        monde_gfx m;
        // Each text such as "D:1" is cut at the colon into the name D and the origin 1, and its
        // position in the row is the slot.
        for (int s = 0; s < sets.size(); ++s)
            m.ensemble(QStringLiteral("ville"), s, sets[s].section(u':', 0, 0),
                       sets[s].section(u':', 1).toInt());
        for (const QString& n : fichiers)
            m.fichier(QStringLiteral("ville"), n);
        MDIForm1 principale(m.etat);
        principale.show();
        outils_test::repondeur boites; // the kinds without sets are reported by `options`
        QStringList liste_apres;
        outils_test::quand_visible dialogue(QStringLiteral("Form3"), [&](QWidget* w) {
            QListWidget* l = liste(*w, QStringLiteral("List_ville"));
            // If the line is missing the removal is skipped, but the dialog is still closed by
            // Command3, so the test goes on to report the difference.
            if (QListWidgetItem* item = l->item(rang)) {
                QTest::mouseClick(l->viewport(), Qt::LeftButton, {},
                                  l->visualItemRect(item).center());
                cliquer(*w, QStringLiteral("sort_ville"));
            }
            // Copied while the dialog is open, since the list belongs to it.
            liste_apres = textes(l);
            cliquer(*w, QStringLiteral("Command3"));
        });
        principale.action(QStringLiteral("gfx"))->trigger();
        QCOMPARE(dialogue.fois, 1);
        QCOMPARE(liste_apres, reste);
        QCOMPARE(m.etat.gfx[genre_gfx::ville].nb, qint16(reste.size()));
        QStringList restes_fichiers;
        for (const QString& n : reste)
            if (!restes_fichiers.contains(n)) restes_fichiers << QStringLiteral("ville:") + n;
        QCOMPARE(noms_fichiers(m.etat), restes_fichiers);
        QList<int> vues;
        for (int s = 0; s < reste.size(); ++s) {
            QCOMPARE(m.etat.gfx[genre_gfx::ville].table[size_t(s)].nom, reste[s]);
            vues << m.etat.gfx[genre_gfx::ville].table[size_t(s)].origine_x;
        }
        // Names alone could hide a set whose other fields stayed in the old slot, so the origins
        // are compared in slot order too.
        QCOMPARE(vues, origines);
        // Entry k is enabled only if a k-th set remains. When nothing remains, all three must be
        // disabled, and the caption of a disabled entry is not checked.
        for (int k = 1; k <= 3; ++k) {
            QAction* item = principale.action(QStringLiteral("ville_graph(%1)").arg(k));
            QCOMPARE(item->isEnabled(), k <= reste.size());
            if (k <= reste.size()) QCOMPARE(item->text(), reste[k - 1]);
        }
    }

    void rien_de_choisi_data() {
        QTest::addColumn<bool>("liste_vide");
        QTest::newRow("empty list") << true;
        QTest::newRow("nothing selected") << false;
    }
    // The file entry for P exists even in the row where the list is empty. A click on the remove
    // button without a selected line must leave it there, along with the count and the list.
    void rien_de_choisi() {
        QFETCH(bool, liste_vide);
        monde_gfx m;
        if (!liste_vide) m.ensemble(QStringLiteral("port"), 0, QStringLiteral("P"));
        m.fichier(QStringLiteral("port"), QStringLiteral("P"));
        Form3 f(m.etat, m.etat.reglages, m.etat.gfx);
        f.show();
        cliquer(f, QStringLiteral("sort_port"));
        QCOMPARE(m.etat.gfx[genre_gfx::port].nb, qint16(liste_vide ? 0 : 1));
        QCOMPARE(noms_fichiers(m.etat), QStringList{"port:P"});
        QCOMPARE(liste(f, QStringLiteral("List_port"))->count(), liste_vide ? 0 : 1);
    }

    // Command2 opens the folder choice for the key GFX. Even when that choice is cancelled, the
    // file list is read again once it closes.
    void chooser_gfx_annule_rafraichit() {
        monde_gfx m;
        m.spr(QStringLiteral("a.spr"), "");
        Form3 f(m.etat, m.etat.reglages, m.etat.gfx);
        f.show();
        QListWidget* fichiers = liste(f, QStringLiteral("File1"));
        QCOMPARE(textes(fichiers), QStringList{"a.spr"});
        // Written after the list was filled, so it can appear only if the folder is read again.
        m.spr(QStringLiteral("b.spr"), "");
        QString cle;
        // Neither Rejected nor Accepted, which are 0 and 1: the value would show that the callback
        // never ran.
        int resultat = -1;
        outils_test::quand_visible choix(QStringLiteral("Form4"), [&](QWidget* w) {
            cle = qobject_cast<Form4*>(w)->cle();
            if (auto* annuler = w->findChild<QPushButton*>(QStringLiteral("Command2")))
                QTest::mouseClick(annuler, Qt::LeftButton);
            else
                w->close();
            // Read inside the callback, while the widget is at hand, and after the click or the
            // close that sets the result.
            resultat = qobject_cast<QDialog*>(w)->result();
        });
        cliquer(f, QStringLiteral("Command2"));
        QCOMPARE(choix.fois, 1);
        QCOMPARE(cle, QStringLiteral("GFX"));
        QCOMPARE(resultat, int(QDialog::Rejected));
        QCOMPARE(textes(fichiers), (QStringList{"a.spr", "b.spr"}));
    }

    // The file list shows the folder that GFX names, however the setting changes.
    void fichiers_suivent_gfx() {
        monde_gfx m;
        m.spr(QStringLiteral("a.spr"), "");
        QVERIFY(QDir(m.dossier.path()).mkpath(QStringLiteral("autres")));
        QVERIFY(outils_test::ecrire_octets(m.dossier.filePath(QStringLiteral("autres/z.spr")), ""));
        Form3 f(m.etat, m.etat.reglages, m.etat.gfx);
        f.show();
        QListWidget* fichiers = liste(f, QStringLiteral("File1"));
        QCOMPARE(textes(fichiers), QStringList{"a.spr"});
        // Nothing is clicked here: the open dialog has to follow the setting by itself.
        m.etat.reglages.fixer(cle_reglage::gfx, m.dossier.filePath(QStringLiteral("autres")));
        QCOMPARE(textes(fichiers), QStringList{"z.spr"});
        // Changes the other folder setting to a folder with no .spr file directly in it. If the
        // file list followed gfx2 as well, it would become empty.
        m.etat.reglages.fixer(cle_reglage::gfx2, m.dossier.path());
        QCOMPARE(textes(fichiers), QStringList{"z.spr"});
    }

    // A drawings folder accepted from this dialog offers the main window's Dessin entry at
    // once, while the dialog is still open.
    void dessins_acceptes_depuis_la_fenetre_principale() {
        monde_gfx m;
        const QString dessins = m.dossier.filePath(QStringLiteral("dessins"));
        QVERIFY(QDir().mkpath(dessins));
        // The folder gets a file for each name that dessins_terrain returns. One byte is enough
        // for it to be accepted, so it is not the content of the drawings that is tested here.
        for (const QString& n : dessins_terrain())
            QVERIFY(outils_test::ecrire_octets(dessins + u'/' + n, "x"));
        m.etat.reglages.fixer(cle_reglage::gfx2, QDir::toNativeSeparators(dessins));
        MDIForm1 principale(m.etat);
        principale.show();
        QAction* dessin_menu = principale.action(QStringLiteral("dessin_menu"));
        // Forced off so that finding it enabled later can only be the work of the accepted folder.
        dessin_menu->setEnabled(false);
        outils_test::repondeur boites;
        bool offert = false;
        // Both watchers must exist before the action is triggered. Form4 opens while the callback
        // for Form3 is still running: the click on Command1 there opens it, and the click on its
        // own Command1 accepts the folder.
        outils_test::quand_visible choix(
            QStringLiteral("Form4"), [&](QWidget* w) { cliquer(*w, QStringLiteral("Command1")); });
        outils_test::quand_visible dialogue(QStringLiteral("Form3"), [&](QWidget* w) {
            cliquer(*w, QStringLiteral("Command1"));
            // Read before Command3 closes the dialog. Afterwards the test could no longer tell
            // whether the entry was offered at once or only on closing.
            offert = dessin_menu->isEnabled();
            cliquer(*w, QStringLiteral("Command3"));
        });
        principale.action(QStringLiteral("gfx"))->trigger();
        QCOMPARE(choix.fois, 1);
        QCOMPARE(m.etat.gfx.dessins_ok, qint16(1));
        QVERIFY(offert);
    }

    // The counterpart of chooser_gfx_annule_rafraichit for the drawings folder: Command1 opens the
    // choice for GFX2, and cancelling it must leave the sprite list as it was, without b.spr.
    void chooser_dessins() {
        monde_gfx m;
        m.spr(QStringLiteral("a.spr"), "");
        Form3 f(m.etat, m.etat.reglages, m.etat.gfx);
        f.show();
        m.spr(QStringLiteral("b.spr"), "");
        QString cle;
        int resultat = -1;
        outils_test::quand_visible choix(QStringLiteral("Form4"), [&](QWidget* w) {
            cle = qobject_cast<Form4*>(w)->cle();
            if (auto* annuler = w->findChild<QPushButton*>(QStringLiteral("Command2")))
                QTest::mouseClick(annuler, Qt::LeftButton);
            else
                w->close();
            resultat = qobject_cast<QDialog*>(w)->result();
        });
        cliquer(f, QStringLiteral("Command1"));
        QCOMPARE(choix.fois, 1);
        QCOMPARE(cle, QStringLiteral("GFX2"));
        QCOMPARE(resultat, int(QDialog::Rejected));
        // The sprite file list is not shown again.
        QCOMPARE(textes(liste(f, QStringLiteral("File1"))), QStringList{"a.spr"});
    }

    // Every entry that carries the name goes, whatever its kind and wherever it stands.
    void remove_gfx_fichier_data() {
        QTest::addColumn<QStringList>("avant"); // kind:name
        QTest::addColumn<QString>("nom");
        QTest::addColumn<QStringList>("apres");
        QTest::newRow("middle") << QStringList{"ville:A", "port:B", "manuf:C"} << "B"
                                << QStringList{"ville:A", "manuf:C"};
        QTest::newRow("every kind")
            << QStringList{"ville:X", "armées:Y", "manuf:X"} << "X" << QStringList{"armées:Y"};
        // Entries move down when one is removed, so the second X takes the place of the first. A
        // scan that steps on after each removal would pass over it.
        QTest::newRow("two in a row")
            << QStringList{"ville:X", "port:X", "armées:Y"} << "X" << QStringList{"armées:Y"};
        QTest::newRow("three in a row, last")
            << QStringList{"armées:Y", "ville:X", "ville:X", "ville:X"} << "X"
            << QStringList{"armées:Y"};
        // An upper-case X does not match the entry named x, so nothing is removed and the count
        // returned is 0.
        QTest::newRow("case counts") << QStringList{"ville:x"} << "X" << QStringList{"ville:x"};
        QTest::newRow("none") << QStringList{} << "X" << QStringList{};
    }
    // Works on the registry alone, without any window or folder. The entries share one path, so
    // only their names can tell them apart.
    void remove_gfx_fichier() {
        QFETCH(QStringList, avant);
        QFETCH(QString, nom);
        QFETCH(QStringList, apres);
        etat_application e;
        for (const QString& a : avant)
            e.gfx.fichiers[size_t(e.gfx.nb_fichiers++)] = {
                a.section(u':', 0, 0), QStringLiteral("f.spr"), a.section(u':', 1)};
        // The leading :: is needed because this slot has the same name as the function under test
        // and would hide it. The function returns the number of entries removed: for "three in a
        // row, last" that is 4 - 1 = 3.
        QCOMPARE(::remove_gfx_fichier(e.gfx, nom), int(avant.size() - apres.size()));
        QCOMPARE(noms_fichiers(e), apres);
    }
};

// Supplies main with the application object that the widgets need. The .moc file has to be
// included after the class, because a class with Q_OBJECT defined in a .cpp file gets its
// meta-object code that way.
QTEST_MAIN(test_Form3)
#include "test_Form3.moc"
