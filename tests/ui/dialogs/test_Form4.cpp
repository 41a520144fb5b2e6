/*
 * Opens the chooser dialog on a tree of temporary files, sends it real mouse and key events, and
 * checks what it leaves behind. The usual path is to put a starting value in a setting, call
 * ouvrir, act on widgets found by object name, press a button, then compare the setting, the
 * dialog's result and the messages caught by a repondeur. The setting has to be in place before
 * ouvrir, because opening the dialog reads it and may rewrite it. One file tree is built for the
 * whole run and shared, while the application state, main window and dialog are renewed around
 * every test row.
 */
#include "common/cp1252.h"
#include "core/gfx/registre_gfx.h"
#include "core/lang/langue.h"
#include "core/session/config_programme.h"
#include "core/settings/chemins_choix.h"
#include "outils_test.h"
#include "ui/dialogs/Form4.h"
#include "ui/main/MDIForm1.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

using outils_test::repondeur;

// The file and folder chooser, driven as a user does: pick a drive, open folders, pick or type
// a file, press OK or Annuler; the settings, the path it gives and its result are what the
// caller sees.
class test_Form4 : public QObject {
    Q_OBJECT
    QTemporaryDir maison_;
    // Filled once by initTestCase and shared by all the tests, some of which compare exact
    // listings of it. A test that left a file or folder behind here could break another one.
    QTemporaryDir dossier_;
    // Both the window and the dialog are built on references to this state, so it is declared
    // first and therefore destroyed last.
    std::unique_ptr<etat_application> etat_;
    std::unique_ptr<MDIForm1> fenetre_;
    // Held here although the main window is also its parent. That works only while the dialog is
    // deleted before the window, which cleanup sees to.
    std::unique_ptr<Form4> choix_;

    // Gives forward slashes and, without an argument, no trailing slash, so "/" can be appended.
    // Settings hold native separators, hence the natif() around most expected values.
    QString d(const QString& relatif = QString()) const {
        return relatif.isEmpty() ? dossier_.path() : dossier_.filePath(relatif);
    }
    static QString natif(const QString& p) { return QDir::toNativeSeparators(p); }
    // Creates the missing parent folders too, so "sub/x.csv" needs no separate step for "sub". A
    // failed QVERIFY returns from this helper only: the test is marked as failed, but the caller
    // carries on.
    static void creer(const QString& chemin) {
        QVERIFY(QDir().mkpath(QFileInfo(chemin).path()));
        QVERIFY(outils_test::ecrire_octets(chemin, "x"));
    }

    // Finds a widget by its Qt class and object name, and gives null when no dialog is open or
    // either of the two differs. The names used below therefore have to stay equal to those the
    // dialog gives its widgets.
    template <class T> T* controle(const char* nom) {
        return choix_ ? choix_->findChild<T*>(QString::fromUtf8(nom)) : nullptr;
    }
    QListWidget* dir1() { return controle<QListWidget>("Dir1"); }
    QListWidget* file1() { return controle<QListWidget>("File1"); }
    QLineEdit* text1() { return controle<QLineEdit>("Text1"); }
    QPushButton* bouton(const char* nom) { return controle<QPushButton>(nom); }

    // Shows the chooser for `cle` as its caller would, owned by the main window.
    void ouvrir(const QString& cle) {
        choix_ = std::make_unique<Form4>(*etat_, etat_->reglages, etat_->gfx, cle, fenetre_.get());
        choix_->show();
        // Clicks are aimed at item rectangles, which mean something only once the window is shown
        // and its lists are laid out.
        QVERIFY(QTest::qWaitForWindowExposed(choix_.get()));
    }
    static QStringList textes(const QListWidget* l) {
        QStringList t;
        for (int i = 0; i < l->count(); ++i)
            t << l->item(i)->text();
        return t;
    }
    // The match is on the whole text and case sensitive: "B.CSV" is not found as "b.csv". When
    // several rows match, the first wins; in Dir1 that would be an ancestor folder rather than a
    // subfolder, since ancestors come first.
    static QListWidgetItem* item(QListWidget* l, const QString& texte) {
        const auto trouves = l->findItems(texte, Qt::MatchExactly);
        return trouves.isEmpty() ? nullptr : trouves.first();
    }
    // The event goes to the viewport, not to the list itself, because visualItemRect gives
    // viewport coordinates and the viewport is the widget that receives mouse events.
    static void cliquer(QListWidget* l, const QString& texte) {
        QListWidgetItem* i = item(l, texte);
        QVERIFY2(i, qPrintable(texte));
        QTest::mouseClick(l->viewport(), Qt::LeftButton, {}, l->visualItemRect(i).center());
    }
    static void double_cliquer(QListWidget* l, const QString& texte) {
        QListWidgetItem* i = item(l, texte);
        QVERIFY2(i, qPrintable(texte));
        // What a real double click sends: press, release, double click, release.
        const QPoint p = l->visualItemRect(i).center();
        // In Dir1 this first click already opens the folder and changes the rows. From here on the
        // item pointer must not be used; the remaining events go to the same point, whatever row
        // now lies under it, as with a real mouse.
        QTest::mouseClick(l->viewport(), Qt::LeftButton, {}, p);
        QTest::mouseDClick(l->viewport(), Qt::LeftButton, {}, p);
        QTest::mouseRelease(l->viewport(), Qt::LeftButton, {}, p);
    }
    // Clearing first matters because a click in File1 copies a name into the box. An empty text
    // simply leaves the box empty.
    void taper(const QString& texte) {
        text1()->setFocus();
        text1()->clear();
        QTest::keyClicks(text1(), texte);
    }
    // Gives the last part of the path only, as shown in the row. Tests that have to tell two
    // folders of the same name apart read the full path from Qt::UserRole instead.
    QString dossier_ouvert() { return dir1()->currentItem()->text(); }
    // One key event per character, as a keyboard sends text that QTest::keyClicks refuses.
    void taper_touches(const QString& texte) {
        text1()->setFocus();
        text1()->clear();
        for (QChar c : texte) {
            // The key code is 0 and only the event's text is filled in, which is what a line edit
            // inserts. This is how Ω and € get in without having a key of their own.
            QKeyEvent appui(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
            QApplication::sendEvent(text1(), &appui);
            QKeyEvent relache(QEvent::KeyRelease, 0, Qt::NoModifier, QString(c));
            QApplication::sendEvent(text1(), &relache);
        }
    }

private slots:
    // Runs once, before the first test. The names are chosen for the listings: the mixed case of
    // a.csv and B.CSV tests both the filter and the sort order, and notes.txt matches no filter,
    // so it must not show up.
    void initTestCase() {
        QApplication::setApplicationName(QStringLiteral("Tavelmoor"));
        // The chooser falls back to the home folder: make it one of the test's own.
        qputenv("HOME", maison_.path().toLocal8Bit());
        creer(maison_.filePath(QStringLiteral("carte.bmp")));
        for (const char* nom : {"a.csv", "B.CSV", "b.bmp", "c.spr", "notes.txt", "sub/x.csv",
                                "sub/y.spr", "Autre/z.bmp"})
            creer(d(QString::fromUtf8(nom)));
        // Makes three variants of the drawings folder: complete, complete in upper case, and
        // complete but for ice4.bmp. The last one is incomplete only as long as ice4.bmp is one of
        // the names in dessins_terrain().
        for (const QString& n : dessins_terrain()) {
            creer(d(QStringLiteral("dessins/") + n));
            creer(d(QStringLiteral("casse/") + n.toUpper()));
            if (n != QLatin1String("ice4.bmp")) creer(d(QStringLiteral("incomplet/") + n));
        }
        // An extra drawing that is not required, since "casse" lacks it and is still accepted. It
        // brings the count of "dessins" to 41.
        creer(d(QStringLiteral("dessins/plains0.bmp")));
        // Names that config.txt, in the game's code page, cannot hold.
        for (const char* nom : {"Ωmega/a.csv", "Ωmega/b.bmp", "Ωmega/c.spr", "noms/Ω.csv",
                                "noms/é.csv", "noms/€Ω.bmp", "noms/a\"b.csv"})
            creer(d(QStringLiteral("code/") + QString::fromUtf8(nom)));
        // A full set of drawings, so that this folder can be refused only for the Ω in its path
        // and not for a missing file.
        for (const QString& n : dessins_terrain())
            creer(d(QString::fromUtf8("code/Ωdessins/") + n));
        // A folder without any drawing, placed inside "dessins" so that one double click from
        // there reaches it.
        QVERIFY(QDir().mkpath(d(QStringLiteral("dessins/vide"))));
    }
    // Runs before each row of each test, so no setting, message or flag carries over from the
    // previous one. The two messages get distinct texts so that a comparison shows which one was
    // raised.
    void init() {
        etat_ = std::make_unique<etat_application>();
        etat_->message(message_numerote::terrains_incomplets) =
            QStringLiteral("mess12: dessins manquants");
        etat_->message(message_numerote::rien_choisi) = QStringLiteral("mess13: rien de choisi");
        fenetre_ = std::make_unique<MDIForm1>(*etat_);
    }
    // The dialog goes first because it is a child of the window. Resetting the window first would
    // delete the dialog with it, and choix_ would then delete it a second time. The state stays
    // until the next init replaces it, when nothing refers to it any more.
    void cleanup() {
        choix_.reset();
        fenetre_.reset();
    }

    // What the chooser shows when it opens, and what it leaves in the setting.
    void activation_data() {
        QTest::addColumn<QString>("cle");
        QTest::addColumn<QString>("reglage"); // "@" the test folder
        QTest::addColumn<QString>("dossier"); // "@" the test folder, "~" the home folder
        QTest::addColumn<QStringList>("fichiers");
        QTest::addColumn<QString>("apres"); // the setting once the chooser is open
        // A file setting loses its file name on opening and keeps the folder with a trailing
        // separator: "@/a.csv" becomes "@/".
        QTest::newRow("CSV") << "CSV"
                             << "@/a.csv"
                             << "@" << QStringList{"a.csv", "B.CSV"} << "@/";
        QTest::newRow("clé en minuscules") << "csv"
                                           << "@/a.csv"
                                           << "@" << QStringList{"a.csv", "B.CSV"} << "@/";
        // Backslashes are accepted as separators on every platform. The file ancien.csv does not
        // exist, which does not matter, as only its folder is used.
        QTest::newRow("CSV2 avec barres inverses") << "CSV2"
                                                   << "@\\sub\\ancien.csv"
                                                   << "@/sub" << QStringList{"x.csv"} << "@/sub/";
        QTest::newRow("BMP sur c:") << "BMP"
                                    << "c:"
                                    << "~" << QStringList{"carte.bmp"} << "~/";
        // When the folder is gone, the nearest existing parent is opened, and the setting follows:
        // "@/parti" is missing, so both end up on the test folder.
        QTest::newRow("BMP dossier absent") << "BMP"
                                            << "@/parti/carte.bmp"
                                            << "@" << QStringList{"b.bmp"} << "@/";
        QTest::newRow("GFX") << "GFX"
                             << "@"
                             << "@" << QStringList{"c.spr"} << "@";
        // A folder setting behaves differently from a file setting: the list falls back to
        // "@/sub", but the setting itself still holds "@/sub/absent" until OK is pressed.
        QTest::newRow("GFX absent") << "GFX"
                                    << "@/sub/absent"
                                    << "@/sub" << QStringList{"y.spr"} << "@/sub/absent";
        QTest::newRow("GFX2") << "GFX2"
                              << "@/Autre"
                              << "@/Autre" << QStringList{"z.bmp"} << "@/Autre";
    }
    void activation() {
        QFETCH(QString, cle);
        QFETCH(QString, reglage);
        QFETCH(QString, dossier);
        QFETCH(QStringList, fichiers);
        QFETCH(QString, apres);
        auto remplacer = [this](QString s) {
            // The parameter is a copy, so replacing in place leaves the fetched row unchanged.
            return s.replace(u'@', d()).replace(u'~', maison_.path());
        };
        QVERIFY(cle_nommee(cle));
        // A reference, taken before the setting is filled in. It is read again after opening, and
        // so shows what the dialog wrote there.
        const QString& cible = etat_->reglages.valeur(*cle_nommee(cle));
        etat_->reglages.fixer(*cle_nommee(cle), remplacer(reglage));
        ouvrir(cle);

        QCOMPARE(choix_->cle(), cle);
        // The title is the application name set in initTestCase, whatever the key.
        QCOMPARE(choix_->windowTitle(), QStringLiteral("Tavelmoor"));
        QCOMPARE(dossier_ouvert(), QFileInfo(remplacer(dossier)).fileName());
        QCOMPARE(dir1()->currentItem()->data(Qt::UserRole).toString(), remplacer(dossier));
        QCOMPARE(textes(file1()), fichiers);
        // The file that the setting named is not preselected, even when it exists, as a.csv does
        // in the first row. OK therefore needs a choice by the user.
        QVERIFY(file1()->selectedItems().isEmpty());
        QCOMPARE(cible, natif(remplacer(apres)));
        const auto* lecteurs = controle<QComboBox>("Drive1");
        QCOMPARE(lecteurs->count(), QDir::drives().size());
        // The selected drive has to be the one that holds the open folder. Case is ignored because
        // a drive letter can be written either way.
        QVERIFY(remplacer(dossier).startsWith(QDir::fromNativeSeparators(lecteurs->currentText()),
                                              Qt::CaseInsensitive));
    }

    // The folder list: the open folder's ancestors from the root, then its subfolders.
    void liste_des_dossiers() {
        etat_->reglages.fixer(cle_reglage::gfx, d());
        ouvrir(QStringLiteral("GFX"));
        const QStringList t = textes(dir1());
        // For a test folder "/tmp/abc" this gives "tmp" and "abc". The list must then hold "/" at
        // index 0, these two at 1 and 2, and the subfolders from index 3.
        const QStringList parties = d().split(u'/', Qt::SkipEmptyParts);
        QCOMPARE(t.first(), natif(QDir::rootPath()));
        QCOMPARE(t.mid(1, parties.size()), parties);
        // The list is exact, so a folder added at the top of the tree in initTestCase has to be
        // added here too. "vide" is absent because it lies one level down, in "dessins".
        QCOMPARE(t.mid(1 + parties.size()),
                 (QStringList{"Autre", "casse", "code", "dessins", "incomplet", "sub"}));
    }

    void choisir_un_csv() {
        etat_->reglages.fixer(cle_reglage::csv, d(QStringLiteral("ancien.csv")));
        ouvrir(QStringLiteral("CSV"));
        // The click selects the row and also copies its name to Text1. The stored path is the open
        // folder joined to that name, in the case it has on disk.
        cliquer(file1(), QStringLiteral("B.CSV"));
        QCOMPARE(text1()->text(), QStringLiteral("B.CSV"));
        QTest::mouseClick(bouton("Command1"), Qt::LeftButton);
        QVERIFY(!choix_->isVisible());
        QCOMPARE(choix_->result(), int(QDialog::Accepted));
        QCOMPARE(etat_->reglages.csv(), natif(d(QStringLiteral("B.CSV"))));
        QCOMPARE(choix_->chemin(), etat_->reglages.csv());
    }

    // For CSV and BMP only the list's selection counts, not a name typed in the box.
    void ok_sans_selection_data() {
        QTest::addColumn<QString>("cle");
        QTest::newRow("CSV") << "CSV";
        QTest::newRow("BMP") << "BMP";
    }
    void ok_sans_selection() {
        QFETCH(QString, cle);
        // The file "x" does not exist; it only gives opening a name to cut off, which leaves the
        // folder and its separator.
        etat_->reglages.fixer(*cle_nommee(cle), d(QStringLiteral("x")));
        ouvrir(cle);
        // This file does exist in the open folder, so the refusal can only come from the empty
        // selection.
        taper(QStringLiteral("a.csv"));
        // Created before the click so that it is in place when the message box appears. The texts
        // and icons it collected are compared afterwards.
        repondeur r;
        QTest::mouseClick(bouton("Command1"), Qt::LeftButton);
        QCOMPARE(r.textes, QStringList{etat_->message(message_numerote::rien_choisi)});
        QCOMPARE(r.icones, QList<QMessageBox::Icon>{QMessageBox::Warning});
        QVERIFY(choix_->isVisible());
        QCOMPARE(cle == "CSV" ? etat_->reglages.csv() : etat_->reglages.bmp(),
                 natif(d()) + QDir::separator());
    }

    // The name is completed with .csv only if it does not already contain that text, in any case
    // and at any place: "nouveau" becomes "nouveau.csv", while "Vieux.CSV" and "x.csv.bak" stay as
    // typed. An existing file is accepted without a question, since no message is expected for
    // a.csv.
    void nom_a_ecrire_data() {
        QTest::addColumn<QString>("tape");
        QTest::addColumn<QString>("garde"); // the name stored, empty when refused
        QTest::addColumn<QString>("message");
        QTest::newRow("sans extension") << "nouveau"
                                        << "nouveau.csv"
                                        << "";
        QTest::newRow("extension en majuscules") << "Vieux.CSV"
                                                 << "Vieux.CSV"
                                                 << "";
        QTest::newRow(".csv au milieu") << "x.csv.bak"
                                        << "x.csv.bak"
                                        << "";
        QTest::newRow("fichier existant") << "a.csv"
                                          << "a.csv"
                                          << "";
        QTest::newRow("vide") << ""
                              << ""
                              << "mess13";
        QTest::newRow("guillemet") << "a\"b"
                                   << ""
                                   << "guillemet";
    }
    void nom_a_ecrire() {
        QFETCH(QString, tape);
        QFETCH(QString, garde);
        QFETCH(QString, message);
        etat_->reglages.fixer(cle_reglage::csv2, d(QStringLiteral("Province.csv")));
        ouvrir(QStringLiteral("CSV2"));
        taper(tape);
        repondeur r;
        QTest::mouseClick(bouton("Command1"), Qt::LeftButton);
        if (garde.isEmpty()) {
            // The column holds a tag, not the text itself: "mess13" selects the message for an
            // empty choice, and any other value the error about the double quote.
            const QString attendu = message == "mess13"
                                        ? etat_->message(message_numerote::rien_choisi)
                                        : texte_erreur(*etat_, erreur_guillemet);
            QCOMPARE(r.textes, QStringList{attendu});
            QVERIFY(choix_->isVisible());
            QCOMPARE(etat_->reglages.csv2(), natif(d()) + QDir::separator());
        } else {
            QVERIFY(r.textes.isEmpty());
            QVERIFY(!choix_->isVisible());
            // The completed name is written back to the box as well, so box and setting agree once
            // the dialog has closed.
            QCOMPARE(text1()->text(), garde);
            QCOMPARE(etat_->reglages.csv2(), natif(d(garde)));
        }
    }

    // No button is pressed here: the double click alone must store the path and accept. Closing
    // only hides the dialog, which lives until cleanup, so its result can still be read.
    void double_clic_vaut_ok() {
        etat_->reglages.fixer(cle_reglage::bmp, d(QStringLiteral("b.bmp")));
        ouvrir(QStringLiteral("BMP"));
        double_cliquer(file1(), QStringLiteral("b.bmp"));
        QVERIFY(!choix_->isVisible());
        QCOMPARE(choix_->result(), int(QDialog::Accepted));
        QCOMPARE(etat_->reglages.bmp(), natif(d(QStringLiteral("b.bmp"))));
    }

    // Opening folders by double click and by Enter; Enter opens, it does not press OK.
    void ouvrir_des_dossiers() {
        etat_->reglages.fixer(cle_reglage::gfx, d());
        ouvrir(QStringLiteral("GFX"));
        double_cliquer(dir1(), QStringLiteral("sub"));
        QCOMPARE(dossier_ouvert(), QStringLiteral("sub"));
        QCOMPARE(textes(file1()), QStringList{"y.spr"});

        dir1()->setFocus();
        // Moves the current row to the parent folder without a click, so that the opening checked
        // below can only come from the Enter key.
        dir1()->setCurrentItem(item(dir1(), QFileInfo(d()).fileName()));
        QTest::keyClick(dir1(), Qt::Key_Return);
        // In a QDialog an unhandled Enter goes to the default button, so a list that let the key
        // through would close the chooser here.
        QVERIFY(choix_->isVisible());
        QCOMPARE(dir1()->currentItem()->data(Qt::UserRole).toString(), d());
        QCOMPARE(textes(file1()), QStringList{"c.spr"});

        double_cliquer(dir1(), QStringLiteral("Autre"));
        QTest::mouseClick(bouton("Command1"), Qt::LeftButton);
        QVERIFY(!choix_->isVisible());
        // OK stores the open folder itself, without the trailing separator that file settings get
        // on opening.
        QCOMPARE(etat_->reglages.gfx(), natif(d(QStringLiteral("Autre"))));
    }

    // One click on a folder opens it, as a double click does; a double click opens it once.
    void un_clic_ouvre_un_dossier() {
        etat_->reglages.fixer(cle_reglage::gfx, d());
        ouvrir(QStringLiteral("GFX"));
        cliquer(dir1(), QStringLiteral("sub"));
        QCOMPARE(dossier_ouvert(), QStringLiteral("sub"));
        QCOMPARE(textes(file1()), QStringList{"y.spr"});
        // Clicking an ancestor's row goes back up, by the same single click that goes down.
        cliquer(dir1(), QFileInfo(d()).fileName());
        QCOMPARE(dir1()->currentItem()->data(Qt::UserRole).toString(), d());
        // The first press already replaces the rows, so the second may land on a different folder.
        // Comparing the full path shows that the rest of the double click opened nothing further.
        double_cliquer(dir1(), QStringLiteral("Autre"));
        QCOMPARE(dir1()->currentItem()->data(Qt::UserRole).toString(), d("Autre"));
        QVERIFY(choix_->isVisible());
    }

    // A path typed into Text1, then Enter or OK: a folder is opened (the chooser stays), a
    // file is chosen as if picked in its folder. "@" stands for the test folder.
    void chemin_tape_data() {
        QTest::addColumn<QString>("cle");
        QTest::addColumn<QString>("tape");
        QTest::addColumn<bool>("entree");     // Enter in Text1, else OK
        QTest::addColumn<QString>("ouvert");  // the folder shown afterwards
        QTest::addColumn<QString>("reglage"); // the setting once closed, empty: still open
        QTest::addColumn<QString>("message");
        QTest::newRow("dossier, Entrée") << "CSV"
                                         << "@/sub" << true << "@/sub"
                                         << ""
                                         << "";
        QTest::newRow("dossier, OK") << "GFX"
                                     << "@/Autre/" << false << "@/Autre"
                                     << ""
                                     << "";
        // A relative path is resolved against the open folder, not against the program's working
        // directory.
        QTest::newRow("dossier relatif") << "BMP"
                                         << "sub/" << true << "@/sub"
                                         << ""
                                         << "";
        // Two levels are missing here, "parti" and "loin", and the search climbs until it meets an
        // existing folder, "@/sub". No message is shown.
        QTest::newRow("dossier absent : le plus proche") << "CSV"
                                                         << "@/sub/parti/loin" << true << "@/sub"
                                                         << ""
                                                         << "";
        QTest::newRow("fichier CSV") << "CSV"
                                     << "@/sub/x.csv" << true << "@/sub"
                                     << "@/sub/x.csv"
                                     << "";
        // The typed name is matched without regard to case, and the setting receives the name
        // found on disk: "b.csv" is stored as "B.CSV".
        QTest::newRow("fichier CSV par OK, autre casse") << "CSV"
                                                         << "@/b.csv" << false << "@"
                                                         << "@/B.CSV"
                                                         << "";
        QTest::newRow("fichier BMP") << "BMP"
                                     << "@/Autre/z.bmp" << true << "@/Autre"
                                     << "@/Autre/z.bmp"
                                     << "";
        // The folder part is still opened although the file is missing, and only then is the
        // choice refused. The CSV2 row below accepts such a name, because there the file is one to
        // be written.
        QTest::newRow("fichier CSV absent") << "CSV"
                                            << "@/sub/non.csv" << true << "@/sub"
                                            << ""
                                            << "mess13";
        QTest::newRow("nouveau fichier à écrire") << "CSV2"
                                                  << "@/sub/nouveau" << true << "@/sub"
                                                  << "@/sub/nouveau.csv"
                                                  << "";
        // With its folder missing, even a file to be written is not chosen: the nearest folder
        // opens and the user has to confirm again.
        QTest::newRow("à écrire, dossier absent") << "CSV2"
                                                  << "@/parti/nouveau.csv" << true << "@"
                                                  << ""
                                                  << "";
        // GFX expects a folder, so a typed file serves only to open the folder that holds it, and
        // the chooser stays open.
        QTest::newRow("fichier pour un dossier de sprites") << "GFX"
                                                            << "@/sub/y.spr" << true << "@/sub"
                                                            << ""
                                                            << "";
    }
    void chemin_tape() {
        QFETCH(QString, cle);
        QFETCH(QString, tape);
        QFETCH(bool, entree);
        QFETCH(QString, ouvert);
        QFETCH(QString, reglage);
        QFETCH(QString, message);
        auto remplacer = [this](QString t) { return t.replace(u'@', d()); };
        // The three file settings and the folder setting all lead to the test folder, so that
        // relative and fallback rows start from the same place whatever the key.
        for (cle_reglage c : {cle_reglage::csv, cle_reglage::csv2, cle_reglage::bmp})
            etat_->reglages.fixer(c, natif(d(QStringLiteral("x"))));
        etat_->reglages.fixer(cle_reglage::gfx, natif(d()));
        ouvrir(cle);
        taper(remplacer(tape));
        repondeur r;
        if (entree)
            QTest::keyClick(text1(), Qt::Key_Return);
        else
            QTest::mouseClick(bouton("Command1"), Qt::LeftButton);
        QCOMPARE(r.textes, message.isEmpty()
                               ? QStringList{}
                               : QStringList{etat_->message(message_numerote::rien_choisi)});
        // An empty expected setting means that the chooser must still be open. The folder column
        // is compared only in this branch.
        if (reglage.isEmpty()) {
            QVERIFY(choix_->isVisible());
            QCOMPARE(choix_->dossier(), remplacer(ouvert));
            QCOMPARE(dir1()->currentItem()->data(Qt::UserRole).toString(), remplacer(ouvert));
            return;
        }
        QVERIFY(!choix_->isVisible());
        QCOMPARE(choix_->result(), int(QDialog::Accepted));
        // The GFX rows have all returned above, so whatever is neither CSV nor BMP here is CSV2.
        const QString& garde = cle == "CSV"   ? etat_->reglages.csv()
                               : cle == "BMP" ? etat_->reglages.bmp()
                                              : etat_->reglages.csv2();
        QCOMPARE(garde, natif(remplacer(reglage)));
        QCOMPARE(choix_->chemin(), garde);
    }

    void dossier_des_dessins_data() {
        QTest::addColumn<QString>("dossier");
        QTest::addColumn<bool>("accepte");
        QTest::newRow("les 40 et des plaines") << "dessins" << true;
        QTest::newRow("noms en majuscules") << "casse" << true;
        QTest::newRow("il en manque un") << "incomplet" << false;
    }
    void dossier_des_dessins() {
        QFETCH(QString, dossier);
        QFETCH(bool, accepte);
        etat_->reglages.fixer(cle_reglage::gfx2, natif(d(dossier)));
        // Starts at the opposite of the expected value, so the test passes only if OK really
        // writes the flag, to 1 on acceptance and to 0 on refusal.
        etat_->gfx.dessins_ok = accepte ? 0 : 1;
        ouvrir(QStringLiteral("GFX2"));
        // The main window offers the Dessin entry on this signal (see the graphics dialog's
        // test, which goes through the main window).
        QSignalSpy acceptes(choix_.get(), &Form4::dessins_acceptes);
        repondeur r;
        QTest::mouseClick(bouton("Command1"), Qt::LeftButton);
        QCOMPARE(etat_->reglages.gfx2(), natif(d(dossier)));
        QCOMPARE(etat_->gfx.dessins_ok, qint16(accepte ? 1 : 0));
        QCOMPARE(acceptes.count(), accepte ? 1 : 0);
        QCOMPARE(choix_->isVisible(), !accepte);
        QCOMPARE(r.textes,
                 accepte ? QStringList{}
                         : QStringList{etat_->message(message_numerote::terrains_incomplets)});
    }

    // A refused drawings folder brings the chooser back to the folder that GFX2 names.
    void dessins_refuses_retour_au_reglage() {
        etat_->reglages.fixer(cle_reglage::gfx2, natif(d(QStringLiteral("dessins"))));
        ouvrir(QStringLiteral("GFX2"));
        double_cliquer(dir1(), QStringLiteral("vide"));
        QCOMPARE(dossier_ouvert(), QStringLiteral("vide"));
        repondeur r;
        QTest::mouseClick(bouton("Command1"), Qt::LeftButton);
        QCOMPARE(r.textes, QStringList{etat_->message(message_numerote::terrains_incomplets)});
        QVERIFY(choix_->isVisible());
        QCOMPARE(dossier_ouvert(), QStringLiteral("dessins"));
        // The 40 required drawings plus plains0.bmp. The subfolder "vide" is not counted, as it
        // appears in Dir1 and not among the files.
        QCOMPARE(file1()->count(), 41);
        QCOMPARE(etat_->reglages.gfx2(), natif(d(QStringLiteral("dessins"))));
    }

    // A path that config.txt cannot hold in its code page is refused, naming the path; the
    // setting keeps what it held and the chooser stays open. Accents of the code page pass.
    void chemin_hors_du_code_data() {
        QTest::addColumn<QString>("cle");
        QTest::addColumn<QString>("dossier"); // opened by a double click in Dir1
        QTest::addColumn<QString>("fichier"); // clicked in File1, or typed for CSV2
        QTest::addColumn<QString>("refuse");  // the path named, empty when accepted
        QTest::newRow("GFX") << "GFX"
                             << "Ωmega"
                             << ""
                             << "Ωmega";
        // This folder holds every required drawing, so it gets past that check and is refused for
        // its path.
        QTest::newRow("GFX2") << "GFX2"
                              << "Ωdessins"
                              << ""
                              << "Ωdessins";
        QTest::newRow("CSV dans le dossier") << "CSV"
                                             << "Ωmega"
                                             << "a.csv"
                                             << "Ωmega/a.csv";
        QTest::newRow("BMP dans le dossier") << "BMP"
                                             << "Ωmega"
                                             << "b.bmp"
                                             << "Ωmega/b.bmp";
        QTest::newRow("CSV2 dans le dossier") << "CSV2"
                                              << "Ωmega"
                                              << "nouveau"
                                              << "Ωmega/nouveau.csv";
        QTest::newRow("CSV nom du fichier") << "CSV"
                                            << "noms"
                                            << "Ω.csv"
                                            << "noms/Ω.csv";
        // The euro sign is part of code page 1252 and the Ω is not, so one unsupported character
        // is enough to refuse the whole path.
        QTest::newRow("BMP nom du fichier") << "BMP"
                                            << "noms"
                                            << "€Ω.bmp"
                                            << "noms/€Ω.bmp";
        QTest::newRow("CSV2 nom tapé") << "CSV2"
                                       << "noms"
                                       << "Ω"
                                       << "noms/Ω.csv";
        // A double quote would cut its line of config.txt short, as in a typed name.
        QTest::newRow("CSV guillemet") << "CSV"
                                       << "noms"
                                       << "a\"b.csv"
                                       << "noms/a\"b.csv";
        QTest::newRow("CSV accent du code 1252") << "CSV"
                                                 << "noms"
                                                 << "é.csv"
                                                 << "";
        QTest::newRow("CSV2 accent du code 1252") << "CSV2"
                                                  << "noms"
                                                  << "é€"
                                                  << "";
    }
    void chemin_hors_du_code() {
        QFETCH(QString, cle);
        QFETCH(QString, dossier);
        QFETCH(QString, fichier);
        QFETCH(QString, refuse);
        QVERIFY(cle_nommee(cle));
        const QString& reglage = etat_->reglages.valeur(*cle_nommee(cle));
        // Opens "code" for every key: a file setting has the name "x" cut off, and a folder
        // setting falls back from the missing "x" to its parent.
        etat_->reglages.fixer(*cle_nommee(cle), natif(d(QStringLiteral("code/x"))));
        // The flag and the menu entry both start off, so the checks at the end would show a
        // refused folder that had been accepted in part.
        etat_->gfx.dessins_ok = 0;
        QAction* dessin_menu = fenetre_->action(QStringLiteral("dessin_menu"));
        dessin_menu->setEnabled(false);
        ouvrir(cle);
        double_cliquer(dir1(), dossier);
        QCOMPARE(dossier_ouvert(), dossier);
        // CSV2 names a file to be written, which need not be listed, so its name is typed. For the
        // folder keys the file column is empty and nothing is clicked.
        if (cle == "CSV2")
            taper_touches(fichier);
        else if (!fichier.isEmpty())
            cliquer(file1(), fichier);
        // A copy, taken after the folder was opened, since opening the chooser has already changed
        // the file settings. The value to preserve is the one held just before OK.
        const QString avant = reglage;
        repondeur r;
        QTest::mouseClick(bouton("Command1"), Qt::LeftButton);
        if (refuse.isEmpty()) {
            QCOMPARE(r.textes, QStringList{});
            QVERIFY(!choix_->isVisible());
            QVERIFY(cp1252_representable(reglage));
            return;
        }
        // The message names the full path with native separators. A double quote in a listed file
        // gives this same message, whereas one typed as a bare name has its own, checked in
        // nom_a_ecrire.
        QCOMPARE(r.textes, QStringList{texte_erreur(*etat_, erreur_chemin_hors_code)
                                           .arg(natif(d(QStringLiteral("code/") + refuse)))});
        QCOMPARE(r.icones, QList<QMessageBox::Icon>{QMessageBox::Warning});
        QVERIFY(choix_->isVisible());
        QCOMPARE(reglage, avant);
        QCOMPARE(etat_->gfx.dessins_ok, qint16(0));
        QVERIFY(!dessin_menu->isEnabled());
    }

    // A refused drawings folder followed by a cancel: the folder and its accepted state are
    // what they were before the chooser opened, and so is what config.txt will say.
    void dessins_refuses_puis_annuler_data() {
        QTest::addColumn<QString>("comment");
        QTest::addColumn<int>("dessins_avant");
        // A refusal sets the flag to 0, so with 1 beforehand the cancel has to bring it back to 1.
        QTest::newRow("Annuler, dossier accepté") << "Command2" << 1;
        QTest::newRow("Échap, dossier accepté") << "echap" << 1;
        QTest::newRow("cadre, dossier accepté") << "cadre" << 1;
        // The converse case: the original folder is complete, yet the flag was 0 before opening,
        // and the cancel must restore that 0 rather than judge the folder anew.
        QTest::newRow("Annuler, dossier refusé") << "Command2" << 0;
    }
    void dessins_refuses_puis_annuler() {
        QFETCH(QString, comment);
        QFETCH(int, dessins_avant);
        etat_->dossier_programme = d();
        etat_->reglages.fixer(cle_reglage::gfx2, natif(d(QStringLiteral("dessins"))));
        etat_->gfx.dessins_ok = qint16(dessins_avant);
        // Taken before the dialog opens. Comparing the bytes at the end covers everything that
        // would be written from the settings and the graphics state, not just the two fields
        // checked by name.
        const QByteArray config_avant = octets_reglages(etat_->reglages, etat_->gfx);
        ouvrir(QStringLiteral("GFX2"));
        // Goes up first, because Dir1 shows only the ancestors and the subfolders of the open
        // folder, and "incomplet" is a sibling of "dessins".
        double_cliquer(dir1(), QFileInfo(d()).fileName());
        double_cliquer(dir1(), QStringLiteral("incomplet"));
        {
            repondeur r;
            QTest::mouseClick(bouton("Command1"), Qt::LeftButton);
            QCOMPARE(r.textes, QStringList{etat_->message(message_numerote::terrains_incomplets)});
        }
        QVERIFY(choix_->isVisible());
        // Three ways to give up that must end alike: the cancel button, Escape sent to the file
        // list, which has to pass it on to the dialog, and close(), which stands for the window
        // frame.
        if (comment == "Command2")
            QTest::mouseClick(bouton("Command2"), Qt::LeftButton);
        else if (comment == "echap")
            QTest::keyClick(file1(), Qt::Key_Escape);
        else
            choix_->close();
        QVERIFY(!choix_->isVisible());
        QCOMPARE(choix_->result(), int(QDialog::Rejected));
        QCOMPARE(etat_->reglages.gfx2(), natif(d(QStringLiteral("dessins"))));
        QCOMPARE(etat_->gfx.dessins_ok, qint16(dessins_avant));
        QCOMPARE(octets_reglages(etat_->reglages, etat_->gfx), config_avant);
    }

    void annuler_data() {
        QTest::addColumn<QString>("comment");
        QTest::newRow("Annuler") << "Command2";
        QTest::newRow("Échap") << "echap";
        QTest::newRow("cadre") << "cadre";
    }
    void annuler() {
        QFETCH(QString, comment);
        etat_->reglages.fixer(cle_reglage::csv, d(QStringLiteral("ancien.csv")));
        ouvrir(QStringLiteral("CSV"));
        // A file is selected before giving up, to show that a selection reaches the setting only
        // through OK.
        cliquer(file1(), QStringLiteral("a.csv"));
        if (comment == "Command2")
            QTest::mouseClick(bouton("Command2"), Qt::LeftButton);
        else if (comment == "echap")
            QTest::keyClick(file1(), Qt::Key_Escape);
        else
            choix_->close();
        QVERIFY(!choix_->isVisible());
        QCOMPARE(choix_->result(), int(QDialog::Rejected));
        // The setting keeps the folder it was cut to when the chooser opened.
        QCOMPARE(etat_->reglages.csv(), natif(d()) + QDir::separator());
    }

    // A caption is replaced when a menu entry's code equals form name, dot, control name, whatever
    // the case. "Form5.Command1" has the right control but another form, so the default captions
    // stay.
    void legendes_data() {
        QTest::addColumn<QString>("code1");
        QTest::addColumn<QString>("code2");
        QTest::addColumn<QString>("ok");
        QTest::addColumn<QString>("annuler");
        QTest::newRow("aucune") << ""
                                << ""
                                << "OK"
                                << "Annuler";
        QTest::newRow("exactes") << "Form4.Command1"
                                 << "Form4.Command2"
                                 << "Valider"
                                 << "Abandon";
        QTest::newRow("autre casse") << "form4.COMMAND1"
                                     << "FORM4.command2"
                                     << "Valider"
                                     << "Abandon";
        QTest::newRow("autre fenêtre") << "Form5.Command1"
                                       << "Form3.Command2"
                                       << "OK"
                                       << "Annuler";
    }
    void legendes() {
        QFETCH(QString, code1);
        QFETCH(QString, code2);
        QFETCH(QString, ok);
        QFETCH(QString, annuler);
        // The row without codes leaves the table as init made it. In the others nb has to be set
        // along with the entries, as it tells how many of them are in use.
        if (!code1.isEmpty()) {
            etat_->menus.entrees[0] = {code1, QStringLiteral("Valider")};
            etat_->menus.entrees[1] = {code2, QStringLiteral("Abandon")};
            etat_->menus.nb = 2;
        }
        ouvrir(QStringLiteral("GFX"));
        QCOMPARE(bouton("Command1")->text(), ok);
        QCOMPARE(bouton("Command2")->text(), annuler);
    }
};

// Supplies a main() with a QApplication, which widgets need. As the Q_OBJECT class is declared in
// a .cpp, the generated moc code has to be included after it, or its meta-object would be
// undefined at link time.
QTEST_MAIN(test_Form4)
#include "test_Form4.moc"
