/*
 * Runs the main window from start to shutdown in a program folder of its own for each test. A test
 * first puts language, settings or province files there, starts the program, then works through
 * menu actions, key strokes and clicks, and at last compares the state, the boxes shown and the
 * files left on disk. Modal dialogs block the call that opens them, so the helpers that answer
 * them are created before the action is triggered and act from inside it. Edits go through the
 * document, whose history decides whether closing asks to save.
 */
#include "common/cp1252.h"
#include "core/gfx/registre_gfx.h"
#include "core/lang/langue.h"
#include "core/province/colonnes.h"
#include "core/province/edition.h"
#include "core/province/fichier_provinces.h"
#include "fenetre_essai.h"
#include "outils_test.h"
#include "ui/dialogs/Form4.h"
#include "ui/dialogs/frmAbout.h"
#include "ui/main/MDIForm1.h"
#include "ui/panel/panneau_ui.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAction>
#include <QDockWidget>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QWindow>
#include <QtTest>
#include <memory>

using outils_test::quand_visible;
using outils_test::repondeur;

// The main window's life as the user sees it: the first start in a fresh program folder, the
// settings and language it picks up, the Langue menu, opening and saving the province file,
// and the shutdown with its save question and the settings file it leaves.
class test_MDIForm1_demarrage : public fenetre_essai {
    Q_OBJECT
    void copier_langue(const QString& nom, const QString& sous = QString()) {
        // `sous` gives the copy another name, which lets one shipped file stand for many
        // languages. QFile::copy does not overwrite, so a name can be used once in a folder.
        QVERIFY(
            QFile::copy(QStringLiteral(TAVELMOOR_LANG "/") + nom, p(sous.isEmpty() ? nom : sous)));
    }
    // `n` edits through the document, into row 0 (never saved), one step each.
    void modifier(int n) {
        // Each pass writes another text, "modif 0", "modif 1" and so on, so that no edit repeats
        // the cell's content. With `n` at 0 the document stays untouched.
        for (int k = 0; k < n; ++k) {
            const ecriture_cellule e{0, 0, QStringLiteral("modif %1").arg(k)};
            etat_->document.agir(QStringLiteral("essai"), std::span(&e, 1));
        }
    }
    void ecrire(const QString& nom, const QString& texte) {
        // Language and settings files are read as Windows-1252, so accented keys such as "armées"
        // have to be written in that encoding.
        QVERIFY(outils_test::ecrire_octets(p(nom), texte_vers_cp1252(texte)));
    }
    // Starts the program in the test's program folder; the boxes that start-up shows are
    // answered and their texts returned.
    QStringList demarrer() { return lancer(); }
    // Closes the main window as the user does, answering the save question with `reponse`.
    QStringList fermer(QMessageBox::StandardButton reponse = QMessageBox::No) {
        // The answering helper lives just for this close. An empty list returned means that no box
        // was shown.
        repondeur r(reponse);
        fenetre_->close();
        return r.textes;
    }
    // Latin-1 and Windows-1252 agree on letters such as "é" but not on 0x80 to 0x9F, so a check on
    // "€" could not go through here.
    QString config() { return QString::fromLatin1(outils_test::lire_octets(p("config.txt"))); }
    // The six lines in the order and spelling the program writes them. `dessins` is the third
    // field of GFX2, 1 once a drawings folder has been accepted; the other lines end in 0.
    static QString six_lignes(const QString& gfx, const QString& gfx2, int dessins,
                              const QString& csv, const QString& csv2, const QString& bmp,
                              const QString& lan) {
        // Each call of `arg` fills the lowest markers left: %1 and %2, then the number in %3, then
        // %4 to %7. The calls have to keep that order.
        return QStringLiteral("\"GFX\",\"%1\",0\r\n\"GFX2\",\"%2\",%3\r\n\"CSV\",\"%4\",0\r\n"
                              "\"CSV2\",\"%5\",0\r\n\"BMP\",\"%6\",0\r\n\"LAN\",\"%7\",0\r\n")
            .arg(gfx, gfx2)
            .arg(dessins)
            .arg(csv, csv2, bmp, lan);
    }
    // Walks the ten items langues(0) to langues(9) and skips the hidden ones, so the list shows
    // both what the user sees and, by "*", which language is ticked.
    QStringList legendes_langues() {
        QStringList l;
        for (int k = 0; k <= 9; ++k) {
            QAction* item = a(QStringLiteral("langues(%1)").arg(k));
            if (item->isVisible())
                l << item->text() + (item->isChecked() ? QStringLiteral("*") : QString());
        }
        return l;
    }
    // QDir's name filter ignores case, so "p.CSV" is found too. Folders are left out, even one
    // called "dossier.csv", and the names come sorted.
    QStringList fichiers_csv() {
        return QDir(programme_->path()).entryList({"*.csv"}, QDir::Files);
    }

private slots:
    void initTestCase() {
        // Done once for the whole run; what belongs to a single test is made anew in `init`.
        preparer_essais();
        QApplication::setApplicationVersion(QStringLiteral(TAVELMOOR_VERSION));
    }
    void init() { nouveau_programme(); }
    void cleanup() { fermer_essai(); }

    void premier_lancement() {
        // One language file and no settings file: the state of a folder where the program has
        // never run.
        copier_langue(QStringLiteral("english.lng"));
        const QStringList messages = demarrer();
        // The whole list is compared, so the order of the four warnings counts and a fifth box
        // would fail the test.
        QCOMPARE(messages, (QStringList{etat_->message(message_numerote::sans_villes),
                                        etat_->message(message_numerote::sans_armees),
                                        etat_->message(message_numerote::sans_ports),
                                        etat_->message(message_numerote::sans_manufactures)}));
        // Guards the comparison above, which would also hold if both sides were empty.
        QVERIFY(!etat_->message(message_numerote::sans_villes).isEmpty());
        for (const QString& r :
             {etat_->reglages.gfx(), etat_->reglages.gfx2(), etat_->reglages.csv(),
              etat_->reglages.csv2(), etat_->reglages.bmp()})
            QCOMPARE(r, QStringLiteral("c:"));
        QCOMPARE(etat_->reglages.lan(), QStringLiteral("english.lng"));
        for (const char* nom :
             {"ville_menu", "armées_menu", "manuf_menu", "port_menu", "dessin_menu"})
            QVERIFY2(!a(QString::fromUtf8(nom))->isEnabled(), nom);
        // These three menus are disabled as a whole, through the action that stands for each in
        // the menu bar.
        for (const char* nom : {"carte", "mode", "graphisme"})
            QVERIFY2(!fenetre_->menu(QString::fromUtf8(nom))->menuAction()->isEnabled(), nom);
        // "[*]" is Qt's place for the modified mark; windowTitle() returns it as it was set,
        // edited or not.
        QCOMPARE(fenetre_->windowTitle(), QStringLiteral("Tavelmoor[*]"));
        QVERIFY(!fenetre_->isWindowModified());
        QCOMPARE(nom_mode(etat_->outil.mode), QStringLiteral("normal"));
        QCOMPARE(legendes_langues(), QStringList{"english*"});
        // The menus speak the language file, not the built-in French.
        QCOMPARE(a("quitter")->text(), QStringLiteral("&Quit"));
        QCOMPARE(fenetre_->menu("fichier")->title(), QStringLiteral("&File"));
        QCOMPARE(fenetre_->menu("saisie")->title(), QStringLiteral("&Position entry"));
        QCOMPARE(a("armée_graph(2)")->text(), QStringLiteral("&Army 2"));
        // Nothing is selected yet: the panel shows no option chosen and no box checked.
        for (const QAbstractButton* b : fenetre_->panneau()->findChildren<QAbstractButton*>())
            if (b->isCheckable()) QVERIFY2(!b->isChecked(), qPrintable(b->objectName()));

        // Starting writes no settings; the file appears when the window closes.
        QVERIFY(!QFile::exists(p("config.txt")));
        QCOMPARE(fermer(), QStringList{});
        QVERIFY(!fenetre_->isVisible());
        QCOMPARE(config(), six_lignes("c:", "c:", 0, "c:", "c:", "c:", "english.lng"));
        // Closing without an edit leaves no province file behind.
        QVERIFY(fichiers_csv().isEmpty());
    }

    // Keys in any case; a drawings folder accepted earlier enables the drawings at start.
    void reglages_autre_casse() {
        // Both languages are present, so the tick on "francais" shows that "FRANCAIS.lng" was
        // matched without regard to case.
        copier_langue(QStringLiteral("english.lng"));
        copier_langue(QStringLiteral("francais.lng"));
        ecrire("CONFIG.TXT", "\"gfx\",\"/jeu/gfx\",0\r\n\"Gfx2\",\"/jeu/dessins\",1\r\n"
                             "\"csv\",\"/jeu/Province.csv\",0\r\n\"Csv2\",\"/jeu/sortie.csv\",0\r\n"
                             "\"bmp\",\"/jeu/carte.bmp\",0\r\n\"Lan\",\"FRANCAIS.lng\",0\r\n");
        demarrer();
        QCOMPARE(etat_->reglages.gfx2(), QStringLiteral("/jeu/dessins"));
        // The 1 that ends the Gfx2 line is what turns the drawings on; neither folder has to exist
        // for this.
        QCOMPARE(etat_->gfx.dessins_ok, qint16(1));
        QVERIFY(a("dessin_menu")->isEnabled());
        QVERIFY(a("dessin_graph")->isEnabled());
        QCOMPARE(legendes_langues(), (QStringList{"english", "francais*"}));
        // "?" stands in when the key is not found, so a lookup that fails cannot pass for a
        // caption.
        QCOMPARE(a("quitter")->text(),
                 legende(*etat_, QStringLiteral("MDIForm1.quitter"), false).value_or("?"));
        QVERIFY(a("quitter")->text() != QStringLiteral("&Quit"));
        fermer();
        // The file keeps its name and gets the keys in the program's own spelling.
        QCOMPARE(QString::fromLatin1(outils_test::lire_octets(p("CONFIG.TXT"))),
                 six_lignes("/jeu/gfx", "/jeu/dessins", 1, "/jeu/Province.csv", "/jeu/sortie.csv",
                            "/jeu/carte.bmp", "FRANCAIS.lng"));
    }

    // A settings file that lacks a key gives an empty setting, not the "c:" of a first start, and
    // the empty values are written back as such.
    void seulement_lan() {
        copier_langue(QStringLiteral("english.lng"));
        ecrire("config.txt", "\"LAN\",\"english.lng\",0\r\n");
        demarrer();
        for (const QString& r :
             {etat_->reglages.gfx(), etat_->reglages.gfx2(), etat_->reglages.csv(),
              etat_->reglages.csv2(), etat_->reglages.bmp()})
            QVERIFY(r.isEmpty());
        fermer();
        QCOMPARE(config(), six_lignes("", "", 0, "", "", "", "english.lng"));
    }

    void menu_langue_data() {
        QTest::addColumn<QStringList>("fichiers");
        QTest::addColumn<QString>("lan");
        QTest::addColumn<QStringList>("menu"); // visible captions, "*" when checked
        QTest::newRow("deux langues, autre casse")
            << QStringList{"english.lng", "francais.lng"} << "FRANCAIS.LNG"
            << QStringList{"english", "francais*"};
        // "a.b.lng", with its second dot, and "notes.txt" stay out of the menu, while the
        // extension is accepted in capitals.
        QTest::newRow("deux points et extension en majuscules")
            << QStringList{"a.b.lng", "Deutsch.LNG", "english.lng", "notes.txt"} << "english.lng"
            << QStringList{"Deutsch", "english*"};
        // Eleven files, l00 to l10, for ten menu items: the last in name order, l10, finds no
        // place.
        QStringList onze, dix;
        for (int i = 0; i < 11; ++i)
            onze << QStringLiteral("l%1.lng").arg(i, 2, 10, QChar(u'0'));
        for (int i = 0; i < 10; ++i)
            dix << QStringLiteral("l%1").arg(i, 2, 10, QChar(u'0'));
        // The settings name l03.lng, so the fourth caption carries the tick: "l03*".
        dix[3] += u'*';
        QTest::newRow("onze fichiers") << onze << "l03.lng" << dix;
        // With no file to list, the first item stays visible with an empty caption, hence one
        // empty string and not an empty list.
        QTest::newRow("aucun fichier") << QStringList{} << "english.lng" << QStringList{""};
    }
    void menu_langue() {
        QFETCH(QStringList, fichiers);
        QFETCH(QString, lan);
        QFETCH(QStringList, menu);
        // Each file has the English content; only the names matter to this menu.
        for (const QString& f : fichiers)
            copier_langue(QStringLiteral("english.lng"), f);
        ecrire("config.txt", QStringLiteral("\"LAN\",\"%1\",0\r\n").arg(lan));
        demarrer();
        QCOMPARE(legendes_langues(), menu);
        QVERIFY(a("langues(0)")->isVisible());
    }

    // Choosing a language changes nothing now; the next start uses it.
    void choisir_une_langue() {
        copier_langue(QStringLiteral("english.lng"));
        copier_langue(QStringLiteral("francais.lng"));
        demarrer();
        repondeur r;
        // The items follow the files' names, so item 1 is "francais" after "english".
        a("langues(1)")->trigger();
        QCOMPARE(r.textes, QStringList{etat_->message(message_numerote::nouvelle_langue)});
        QCOMPARE(r.icones, QList<QMessageBox::Icon>{QMessageBox::Warning});
        // The setting changes at once, while the tick and the captions keep showing the language
        // in use.
        QCOMPARE(etat_->reglages.lan(), QStringLiteral("francais.lng"));
        QCOMPARE(legendes_langues(), (QStringList{"english*", "francais"}));
        QCOMPARE(a("quitter")->text(), QStringLiteral("&Quit"));
        fermer();
        // The choice reaches the disk only through this close, and the start that follows reads it
        // from there.
        QVERIFY(config().contains("\"LAN\",\"francais.lng\",0\r\n"));

        demarrer();
        QCOMPARE(legendes_langues(), (QStringList{"english", "francais*"}));
        QVERIFY(a("quitter")->text() != QStringLiteral("&Quit"));
    }

    // A language file that is not there: one warning, the built-in captions, and on.
    void langue_absente() {
        // The English file is there but not asked for, so it serves for the menu's list alone.
        copier_langue(QStringLiteral("english.lng"));
        ecrire("config.txt", "\"LAN\",\"absent.lng\",0\r\n");
        const QStringList messages = demarrer();
        // The language warning comes first, then the usual four about cities, armies, ports and
        // manufactures.
        QCOMPARE(messages.size(), 5);
        QCOMPARE(messages[0], texte_erreur(*etat_, erreur_langue_absente).arg("absent.lng"));
        QVERIFY(messages[0].contains("absent.lng"));
        // Without its language file the program speaks the built-in texts of the language
        // asked for, English for a name that is not French, never empty.
        for (int i = 1; i < 5; ++i) {
            QVERIFY(!messages[i].isEmpty());
            // Boxes 1 to 4 stand at places 3 to 6 of the built-in texts, hence the shift by 2.
            QCOMPARE(messages[i], etat_->textes_mess[size_t(i + 2)]);
        }
        QVERIFY(messages[1].contains(QStringLiteral("city")));
        QCOMPARE(a("quitter")->text(), QStringLiteral("&Quit"));
        QCOMPARE(fenetre_->menu("fichier")->title(), QStringLiteral("&File"));
        // No tick: the one language listed is not the one the settings name.
        QCOMPARE(legendes_langues(), QStringList{"english"});
        fermer();
        // The name of the absent file is kept, so putting the file back is enough to get the
        // language at a later start.
        QVERIFY(config().contains("\"LAN\",\"absent.lng\",0\r\n"));
    }

    // Captions by key without regard to case; the last of two records wins; a key that the
    // file lacks takes the built-in caption of the language asked for (English here).
    void legendes_des_menus() {
        // The records mix cases on purpose, the accented "ARMÉE" included. "fichier" comes twice,
        // and "carte_2" is given under another window's name, which must not reach this menu.
        ecrire("english.lng", QStringLiteral("\"menu_mdiform1.QUITTER\",\"Sortir\"\r\n"
                                             "\"MENU_MDIForm1.fichier\",\"Premier\"\r\n"
                                             "\"MENU_MDIForm1.fichier\",\"Dossier\"\r\n"
                                             "\"MENU_MDIFORM1.ARMÉE_GRAPH(2)\",\"Troupes 2\"\r\n"
                                             "\"MENU_MDIForm1.langue\",\"Idiome\"\r\n"
                                             "\"MENU_Form2.carte_2\",\"Pas ici\"\r\n"));
        demarrer();
        QCOMPARE(a("quitter")->text(), QStringLiteral("Sortir"));
        QCOMPARE(fenetre_->menu("fichier")->title(), QStringLiteral("Dossier"));
        QCOMPARE(a("armée_graph(2)")->text(), QStringLiteral("Troupes 2"));
        QCOMPARE(fenetre_->menu("langue")->title(), QStringLiteral("Idiome"));
        QCOMPARE(a("carte_2")->text(), QStringLiteral("Map &2"));
        // No record at all for this key: the built-in English caption is shown.
        QCOMPARE(a("ouvrir_cartes")->text(), QStringLiteral("Open &maps…"));
    }

    // Every window that shows texts of the language file takes them anew when a file is read,
    // without the main window telling it: English read, then French.
    void textes_suivent_la_langue_data() {
        QTest::addColumn<QString>("nom");
        QTest::addColumn<QString>("anglais");
        QTest::addColumn<QString>("francais");
        QTest::newRow("recherche") << "recherche"
                                   << "Find a province (Ctrl+F)"
                                   << "Chercher une province (Ctrl+F)";
        QTest::newRow("verifier") << "verifier"
                                  << "&Check" << QString::fromUtf8("&Vérifier");
        QTest::newRow("couleurs") << "couleurs"
                                  << "&Colour by"
                                  << "Co&uleurs par";
        QTest::newRow("exporter_carte")
            << "exporter_carte" << QString::fromUtf8("&Export the map picture…")
            << QString::fromUtf8("E&xporter l'image de la carte…");
        QTest::newRow("legende") << "legende"
                                 << "Legend" << QString::fromUtf8("Légende");
        QTest::newRow("calculer") << "calculer" << QString::fromUtf8("Calculate a &column…")
                                  << QString::fromUtf8("Calculer une &colonne…");
        QTest::newRow("outils") << "outils"
                                << "&Tools"
                                << "&Outils";
        QTest::newRow("journal_scripts") << "journal_scripts"
                                         << "Script log"
                                         << "Journal des scripts";
        QTest::newRow("dock_historique") << "dock_historique"
                                         << "History"
                                         << "Historique";
        QTest::newRow("differences") << "differences"
                                     << "Differences" << QString::fromUtf8("Différences");
    }
    // The window is built before any language file is read and is never told of the two reads, so
    // a caption can only follow by reacting to the read itself.
    void textes_suivent_la_langue() {
        QFETCH(QString, nom);
        QFETCH(QString, anglais);
        QFETCH(QString, francais);
        etat_ = std::make_unique<etat_application>();
        // The shipped files are read where they are; nothing is copied and the start-up code is
        // not run.
        etat_->dossier_programme = QStringLiteral(TAVELMOOR_LANG);
        fenetre_ = std::make_unique<MDIForm1>(*etat_);
        // The caption of a menu, a dock, an item, or the hint of a box.
        auto texte = [&]() -> QString {
            // Tries the kinds one after the other: "verifier" is an action, "recherche" a text box
            // with a hint. A name found nowhere yields a text that shows up in the failed
            // comparison.
            if (auto* m = fenetre_->findChild<QMenu*>(nom)) return m->title();
            if (auto* d = fenetre_->findChild<QDockWidget*>(nom)) return d->windowTitle();
            if (auto* l = fenetre_->findChild<QLineEdit*>(nom)) return l->placeholderText();
            if (auto* i = fenetre_->findChild<QAction*>(nom)) return i->text();
            return QStringLiteral("(%1 not found)").arg(nom);
        };
        etat_->reglages.fixer(cle_reglage::lan, QStringLiteral("english.lng"));
        QVERIFY(lire_langue(*etat_).ok);
        QCOMPARE(texte(), anglais);
        // The second read proves that captions follow each read and not just the first.
        etat_->reglages.fixer(cle_reglage::lan, QStringLiteral("francais.lng"));
        QVERIFY(lire_langue(*etat_).ok);
        QCOMPARE(texte(), francais);
    }

    // Sprite definition files that config.txt names but that cannot be used: one warning
    // after start-up, naming them.
    void fichiers_de_sprites_perdus() {
        copier_langue(QStringLiteral("english.lng"));
        // A sprite definition that exists, so the test can tell a record that loads from one that
        // does not.
        const QString bon = QStringLiteral(TAVELMOOR_REEL "/spr/T-CITY L-1 C-ASS A-FORT0.spr");
        ecrire("config.txt", QStringLiteral("\"LAN\",\"english.lng\",0\r\n"
                                            "\"ville\",\"%1\",\"Villes\"\r\n"
                                            "\"armées\",\"%2\",\"Perdue\"\r\n")
                                 .arg(bon, p("absent.spr")));
        const QStringList messages = demarrer();
        // The warning about cities is gone since one city file loaded; three usual ones and the
        // one about the lost file remain.
        QCOMPARE(messages.size(), 4);
        QCOMPARE(messages.mid(0, 3),
                 (QStringList{etat_->message(message_numerote::sans_armees),
                              etat_->message(message_numerote::sans_ports),
                              etat_->message(message_numerote::sans_manufactures)}));
        QVERIFY(messages[3].contains(p("absent.spr")));
        // The file that loaded must not be listed among the lost ones.
        QVERIFY(!messages[3].contains("FORT0"));
        // The third field of the record becomes the caption of the menu item.
        QCOMPARE(a("ville_graph(1)")->text(), QStringLiteral("Villes"));
        QVERIFY(a("ville_menu")->isEnabled());
        QVERIFY(!a("armée_graph(1)")->isEnabled());
        // The missing file's record outlives the run that could not read it.
        fermer();
        // Both records follow the six settings lines in their order, the unreadable one with its
        // path and caption unchanged.
        QVERIFY(config().endsWith(QStringLiteral("\"ville\",\"%1\",\"Villes\"\r\n"
                                                 "\"armées\",\"%2\",\"Perdue\"\r\n")
                                      .arg(bon, p("absent.spr"))));
    }

    // A line of config.txt cut short by hand is named in a warning; the lines after it keep
    // their meaning.
    void ligne_courte_de_reglages() {
        copier_langue(QStringLiteral("english.lng"));
        // The first line has two fields where the others have three. Reading on field by field
        // would shift the LAN and CSV lines that follow.
        ecrire("config.txt", QStringLiteral("\"GFX\",\"g\"\r\n\"LAN\",\"english.lng\",0\r\n"
                                            "\"CSV\",\"c.csv\",0\r\n"));
        const QStringList messages = demarrer();
        QCOMPARE(messages.size(), 5);
        // The warning gives the line's number, counted from 1, and its text as it stands in the
        // file.
        QCOMPARE(
            messages[4],
            texte_erreur(*etat_, erreur_lignes_reglages).arg(QStringLiteral("\n1: \"GFX\",\"g\"")));
        QCOMPARE(etat_->reglages.lan(), QStringLiteral("english.lng"));
        QCOMPARE(etat_->reglages.csv(), QStringLiteral("c.csv"));
        QCOMPARE(a("quitter")->text(), QStringLiteral("&Quit"));
    }

    // A language file whose option code holds ";" would let it into a cell and add a field to
    // the saved line: the record is left out, its option empty, and one warning names it.
    void code_de_langue_refuse() {
        QByteArray anglais =
            outils_test::lire_octets(QStringLiteral(TAVELMOOR_LANG "/english.lng"));
        // Makes sure the replacement below finds its record; otherwise the file would stay valid
        // and the test would check nothing.
        QVERIFY(anglais.contains("\"RELIGION_catholic\""));
        anglais.replace("\"RELIGION_catholic\"", "\"RELIGION_cath;olic\"");
        QVERIFY(outils_test::ecrire_octets(p("english.lng"), anglais));
        const QStringList messages = demarrer();
        // Four usual warnings, then the one about the refused record.
        QCOMPARE(messages.size(), 5);
        QCOMPARE(messages[4], texte_erreur(*etat_, erreur_codes_refuses)
                                  .arg(QStringLiteral("\n\"RELIGION_cath;olic\",\"Catholic\"")));
        auto* religion0 = fenetre_->findChild<QAbstractButton*>(QStringLiteral("religion(0)"));
        auto* religion1 = fenetre_->findChild<QAbstractButton*>(QStringLiteral("religion(1)"));
        QVERIFY(religion0 && religion1);
        // The place of the refused option is kept, without code or caption. The ones after it do
        // not move up: option 1 is still "counterreform".
        QCOMPARE(religion0->property("code").toString(), QString());
        QCOMPARE(religion0->text(), QString());
        QCOMPARE(religion1->property("code").toString(), QStringLiteral("counterreform"));
    }

    // Many sprite files left out: the warning keeps within the screen, its first lines in the
    // text and the rest in the details, every file named once.
    void beaucoup_de_fichiers_perdus() {
        copier_langue(QStringLiteral("english.lng"));
        QString config = QStringLiteral("\"LAN\",\"english.lng\",0\r\n");
        QStringList absents;
        // Forty paths with a two-digit number, absent00.spr to absent39.spr, each in a record of
        // its own.
        for (int i = 0; i < 40; ++i) {
            absents << p(QStringLiteral("absent%1.spr").arg(i, 2, 10, QChar(u'0')));
            config += QStringLiteral("\"ville\",\"%1\",\"V%2\"\r\n").arg(absents.last()).arg(i);
        }
        ecrire("config.txt", config);
        QString texte, details;
        int hauteur = 0;
        // Called for each message box. Only the one that names the first absent file is measured;
        // the usual warnings are just closed.
        quand_visible boites(QStringLiteral("message"), [&](QWidget* w) {
            auto* b = qobject_cast<QMessageBox*>(w);
            if (b->text().contains(absents[0])) {
                texte = b->text();
                details = b->detailedText();
                hauteur = b->frameGeometry().height();
            }
            // Pressed for each box, since form_load would otherwise wait for ever on it.
            b->button(QMessageBox::Ok)->click();
        });
        // Started here, without the answering helper of `demarrer`, so that this test reads
        // every box itself.
        construire();
        fenetre_->form_load();
        // Stays empty if no box named the first file, which would make the checks below
        // meaningless.
        QVERIFY(!texte.isEmpty());
        QVERIFY(texte.count(u'\n') < 15);
        QVERIFY(hauteur <= fenetre_->screen()->availableGeometry().height());
        // Counting in both parts at once catches a file dropped between them as well as one
        // repeated.
        for (const QString& a : absents)
            QCOMPARE(texte.count(a) + details.count(a), 1);
    }

    // A "config.txt" that is a folder can be neither read nor written: both are reported and
    // the program still starts and ends.
    void reglages_ni_lus_ni_ecrits() {
        copier_langue(QStringLiteral("english.lng"));
        // A folder of that name makes both opening for reading and opening for writing fail, on
        // whatever account the test runs.
        QVERIFY(QDir(programme_->path()).mkdir("config.txt"));
        const QStringList messages = demarrer();
        QCOMPARE(messages.size(), 5);
        QVERIFY(messages[4].contains(p("config.txt")));
        QVERIFY(!a("ville_menu")->isEnabled());
        // A settings file that cannot be read counts as none: the defaults of a first start apply.
        QCOMPARE(etat_->reglages.gfx(), QStringLiteral("c:"));
        const QStringList fin = fermer();
        QCOMPARE(fin.size(), 1);
        // The second argument, the reason, is left empty and the end trimmed, so only the part
        // before the reason is compared; the reason itself may vary with the system.
        QVERIFY(fin[0].startsWith(texte_erreur(*etat_, erreur_fichier_non_ecrit)
                                      .arg(p("config.txt"), QString())
                                      .trimmed()));
        // Failing to write the settings does not keep the program open.
        QVERIFY(!fenetre_->isVisible());
    }

    void question_a_la_fermeture_data() {
        QTest::addColumn<QString>("fichier_id");
        QTest::addColumn<int>("editions");
        QTest::addColumn<bool>("question");
        QTest::newRow("rien d'ouvert, rien modifié") << "" << 0 << false;
        // Opening the maps is no edit: nothing to save, nothing asked.
        QTest::newRow("cartes ouvertes") << "/cartes/id.bmp" << 0 << false;
        QTest::newRow("cartes ouvertes, modifications") << "/cartes/id.bmp" << 1 << true;
        // The edits alone decide; whether maps are open plays no part.
        QTest::newRow("modifications sans cartes") << "" << 3 << true;
    }
    void question_a_la_fermeture() {
        QFETCH(QString, fichier_id);
        QFETCH(int, editions);
        QFETCH(bool, question);
        copier_langue(QStringLiteral("english.lng"));
        demarrer();
        // Only the path is set, no map is loaded: this is enough to make the state look as if maps
        // were open.
        etat_->cartes.fichier_id = fichier_id;
        modifier(editions);
        // A chooser is not expected here. The helper is there to count it and to close it, so that
        // a wrong opening fails the test instead of blocking it.
        quand_visible choix(QStringLiteral("Form4"),
                            [](QWidget* f) { qobject_cast<Form4*>(f)->reject(); });
        repondeur r(QMessageBox::No);
        fenetre_->close();
        QCOMPARE(r.textes,
                 question ? QStringList{etat_->message(message_numerote::enregistrer_avant_quitter)}
                          : QStringList{});
        if (question) {
            // value(0) returns a default on an empty list, so a box that never came gives a failed
            // comparison and not a crash.
            QCOMPARE(r.icones.value(0), QMessageBox::Question);
            QCOMPARE(r.defauts.value(0), QMessageBox::Yes);
        }
        QCOMPARE(choix.fois, 0);
        QVERIFY(!fenetre_->isVisible());
        // Answering No still writes the settings; only the provinces are left unsaved.
        QVERIFY(QFile::exists(p("config.txt")));
        // Closed once: a second close asks nothing more.
        fenetre_->close();
        // The list has not grown since the first close.
        QCOMPARE(r.textes.size(), question ? 1 : 0);
    }

    // The window opens within the screen's free area, the selection bar and the status bar
    // included (the test platform's screen is smaller than the usual first size).
    void taille_au_depart() {
        copier_langue(QStringLiteral("english.lng"));
        demarrer();
        // The frame's size is known only once the window is on the screen.
        QVERIFY(QTest::qWaitForWindowExposed(fenetre_.get()));
        const QRect libre = fenetre_->screen()->availableGeometry();
        // A condition of the test: on a screen of 860 or more the window could fit without being
        // adapted.
        QVERIFY(libre.height() < 860);
        QVERIFY2(libre.contains(fenetre_->frameGeometry()),
                 qPrintable(QStringLiteral("%1x%2")
                                .arg(fenetre_->frameGeometry().width())
                                .arg(fenetre_->frameGeometry().height())));
        for (const char* nom : {"Command1", "Command2", "Bar"}) {
            auto* w = fenetre_->findChild<QWidget*>(QString::fromLatin1(nom));
            QVERIFY(w && w->isVisible());
            // Widget positions are relative to the parent, so each is first mapped to the main
            // window.
            const QRect dans_fenetre(w->mapTo(fenetre_.get(), QPoint(0, 0)), w->size());
            // Catches a bar that exists and is visible but is pushed below the window's lower
            // edge.
            QVERIFY2(fenetre_->rect().contains(dans_fenetre), nom);
        }
    }

    // The question's buttons speak the language of the rest of the program.
    void boutons_des_questions_data() {
        QTest::addColumn<QString>("langue");
        QTest::addColumn<QString>("boutons");
        QTest::addColumn<QString>("fermeture"); // the closing question has a way back
        QTest::newRow("anglais") << "english.lng"
                                 << "&Yes|&No"
                                 << "&Cancel|&Yes|&No";
        QTest::newRow("français") << "francais.lng"
                                  << "&Oui|&Non"
                                  << "&Annuler|&Oui|&Non";
        // No settings file and no language file: the built-in captions are English.
        QTest::newRow("sans fichier de langue") << ""
                                                << "&Yes|&No"
                                                << "&Cancel|&Yes|&No";
        // The file cannot be read, yet its name is enough to choose the built-in French captions.
        QTest::newRow("fichier français absent") << "@francais.lng"
                                                 << "&Oui|&Non"
                                                 << "&Annuler|&Oui|&Non";
    }
    void boutons_des_questions() {
        QFETCH(QString, langue);
        QFETCH(QString, boutons);
        QFETCH(QString, fermeture);
        // "@": named in config.txt, but not there.
        if (langue.startsWith(u'@'))
            ecrire("config.txt", QStringLiteral("\"LAN\",\"%1\",0\r\n").arg(langue.mid(1)));
        else if (!langue.isEmpty()) {
            copier_langue(langue);
            ecrire("config.txt", QStringLiteral("\"LAN\",\"%1\",0\r\n").arg(langue));
        }
        demarrer();
        repondeur r(QMessageBox::No);
        // The question about reading a file is answered No, so nothing is read; it is the first of
        // the two boxes compared below.
        a("ouvrir_csv")->trigger();
        // Without an edit the close would ask nothing and the second box would not come.
        modifier(1);
        fenetre_->close();
        QCOMPARE(r.boutons, (QStringList{boutons, fermeture}));
        // Reading would replace the table, so Enter alone must not start it; at the close Enter
        // saves.
        QCOMPARE(r.defauts,
                 (QList<QMessageBox::StandardButton>{QMessageBox::No, QMessageBox::Yes}));
    }

    // "Quitter" runs the same shutdown, once.
    void quitter() {
        copier_langue(QStringLiteral("english.lng"));
        demarrer();
        modifier(1);
        repondeur r(QMessageBox::No);
        a("quitter")->trigger();
        // One entry: the action ends in a close, and the question is not put a second time on that
        // path.
        QCOMPARE(r.textes,
                 QStringList{etat_->message(message_numerote::enregistrer_avant_quitter)});
        QVERIFY(!fenetre_->isVisible());
        QVERIFY(QFile::exists(p("config.txt")));
    }

    // The closing question's way back: Cancel, Escape, or Yes then "Annuler" in the chooser
    // leave the user in the editor with nothing written (neither the province file nor the
    // settings) and nothing lost; No still ends without saving.
    void retour_a_l_editeur_data() {
        QTest::addColumn<QString>("geste"); // "annuler", "echap", "oui puis annuler", "non"
        QTest::addColumn<bool>("fin");
        QTest::newRow("Annuler") << "annuler" << false;
        QTest::newRow("Echap") << "echap" << false;
        // Yes to the save question, then the chooser's own cancel button.
        QTest::newRow("Oui puis Annuler") << "oui puis annuler" << false;
        // No file read: Yes leads to the question about empty provinces, and its No too.
        QTest::newRow("Oui puis provinces vides refusées") << "oui, vides non" << false;
        QTest::newRow("Non") << "non" << true;
    }
    void retour_a_l_editeur() {
        QFETCH(QString, geste);
        QFETCH(bool, fin);
        copier_langue(QStringLiteral("english.lng"));
        demarrer();
        const bool vides = geste == "oui, vides non";
        // Counts as if a province file had been read, which keeps the question about empty
        // provinces away. The row "oui, vides non" leaves it out to get that question.
        if (!vides) etat_->document.compter_comme_lu();
        // A fill made this way is not an edit, so the next line is what gives the close something
        // to ask about.
        etat_->document.remplir(12, col::nom_province, u"Gaspésie");
        modifier(1);
        etat_->reglages.fixer(cle_reglage::csv2, p("Province.csv"));
        // Command2 is the chooser's cancel button.
        quand_visible choix(QStringLiteral("Form4"), [](QWidget* f) {
            QTest::mouseClick(f->findChild<QPushButton*>("Command2"), Qt::LeftButton);
        });
        QStringList textes, boutons;
        QList<QMessageBox::StandardButton> defauts;
        // Held by pointer so that it can be dropped before the second close, where another helper
        // answers.
        auto question =
            std::make_unique<quand_visible>(QStringLiteral("question"), [&](QWidget* w) {
                auto* boite = qobject_cast<QMessageBox*>(w);
                textes << boite->text();
                defauts << boite->standardButton(boite->defaultButton());
                QStringList l;
                // The buttons are asked for in a fixed order, with "-" for an absent one, so the
                // result does not depend on how the platform lays them out.
                for (QMessageBox::StandardButton b :
                     {QMessageBox::Yes, QMessageBox::No, QMessageBox::Cancel})
                    l << (boite->button(b) ? boite->button(b)->text() : QStringLiteral("-"));
                boutons << l.join(u'|');
                // The text has already been added to the list, so a size of 1 means the first box:
                // Yes to saving, then No to the empty provinces.
                if (geste == "echap")
                    QTest::keyClick(boite, Qt::Key_Escape);
                else if (vides)
                    boite->button(textes.size() == 1 ? QMessageBox::Yes : QMessageBox::No)->click();
                else
                    boite
                        ->button(geste == "annuler" ? QMessageBox::Cancel
                                 : geste == "non"   ? QMessageBox::No
                                                    : QMessageBox::Yes)
                        ->click();
            });
        // Returns once the last box or chooser is answered, as the helpers above act inside it.
        fenetre_->close();
        if (vides) {
            QCOMPARE(textes,
                     (QStringList{etat_->message(message_numerote::enregistrer_avant_quitter),
                                  texte_erreur(*etat_, question_provinces_vides)}));
            QCOMPARE(defauts,
                     (QList<QMessageBox::StandardButton>{QMessageBox::Yes, QMessageBox::No}));
        } else {
            QCOMPARE(textes,
                     QStringList{etat_->message(message_numerote::enregistrer_avant_quitter)});
            QCOMPARE(boutons, QStringList{"&Yes|&No|&Cancel"});
            QCOMPARE(defauts, QList<QMessageBox::StandardButton>{QMessageBox::Yes});
        }
        // Only a plain Yes gets as far as the chooser; refusing the empty provinces stops before
        // it.
        QCOMPARE(choix.fois, geste == "oui puis annuler" ? 1 : 0);
        QCOMPARE(fenetre_->isVisible(), !fin);
        QVERIFY(fichiers_csv().isEmpty());
        // The settings are written when the program really ends, so the file's presence tells an
        // end from a return.
        QCOMPARE(QFile::exists(p("config.txt")), fin);
        QCOMPARE(etat_->provinces.cellule(12, 0), QStringView(u"Gaspésie"));
        // Holds for No as well: ending without saving does not mark the edits as saved.
        QVERIFY(etat_->document.modifie());
        if (fin) return;
        // Back in the editor, the next close asks again.
        question.reset();
        repondeur r(QMessageBox::No);
        fenetre_->close();
        QCOMPARE(r.textes,
                 QStringList{etat_->message(message_numerote::enregistrer_avant_quitter)});
        QVERIFY(!fenetre_->isVisible());
        QVERIFY(QFile::exists(p("config.txt")));
    }

    // Yes, then a save that fails: the failure is shown and the chooser comes again; a second
    // choice that works ends the program, "Annuler" brings the user back with the edits.
    void oui_puis_echec_data() {
        QTest::addColumn<bool>("second_annule");
        QTest::newRow("puis un autre nom") << false;
        QTest::newRow("puis Annuler") << true;
    }
    void oui_puis_echec() {
        QFETCH(bool, second_annule);
        copier_langue(QStringLiteral("english.lng"));
        // A folder under the chosen name makes the save fail without touching access rights.
        QVERIFY(QDir(programme_->path()).mkdir("dossier.csv"));
        demarrer();
        etat_->document.compter_comme_lu();
        etat_->document.remplir(12, col::nom_province, u"Gaspésie");
        modifier(1);
        // The setting ends in "/": a folder and no file name, so the typed name is the whole name.
        etat_->reglages.fixer(cle_reglage::csv2, programme_->path() + QStringLiteral("/"));
        // The lambda refers to the helper it is given to, which is allowed since it runs later.
        // The count already includes the present opening: 1 the first time, 2 the second.
        quand_visible choix(QStringLiteral("Form4"), [&](QWidget* f) {
            if (choix.fois == 2 && second_annule) {
                QTest::mouseClick(f->findChild<QPushButton*>("Command2"), Qt::LeftButton);
                return;
            }
            QTest::keyClicks(f->findChild<QLineEdit*>("Text1"),
                             choix.fois == 1 ? "dossier.csv" : "sortie");
            QTest::mouseClick(f->findChild<QPushButton*>("Command1"), Qt::LeftButton);
        });
        // Yes answers the save question; the box about the failure is merely closed.
        const QStringList messages = fermer(QMessageBox::Yes);
        QCOMPARE(choix.fois, 2);
        // The save question and the failure. Going back to the chooser does not repeat the
        // question.
        QCOMPARE(messages.size(), 2);
        QCOMPARE(messages[0], etat_->message(message_numerote::enregistrer_avant_quitter));
        QVERIFY2(messages[1].contains(p("dossier.csv")), qPrintable(messages[1]));
        QCOMPARE(fenetre_->isVisible(), second_annule);
        // "sortie" is saved as "sortie.csv"; the folder "dossier.csv" is not counted, being no
        // file.
        QCOMPARE(fichiers_csv(), second_annule ? QStringList{} : QStringList{"sortie.csv"});
        QCOMPARE(QFile::exists(p("config.txt")), !second_annule);
        // Only the save that worked clears the modified state; the failed one leaves it as it was.
        QCOMPARE(etat_->document.modifie(), second_annule);
        QCOMPARE(etat_->provinces.cellule(12, 0), QStringView(u"Gaspésie"));
    }

    // A name typed in a text box without Enter, then the window closed by its frame: the text
    // is written as leaving the box would write it, and the question follows.
    void texte_en_cours_a_la_fermeture_data() {
        QTest::addColumn<QString>("tape");
        QTest::newRow("un nom tapé") << "Lisboa";
        QTest::newRow("rien de tapé") << "";
    }
    void texte_en_cours_a_la_fermeture() {
        QFETCH(QString, tape);
        copier_langue(QStringLiteral("english.lng"));
        demarrer();
        QVERIFY(QTest::qWaitForWindowExposed(fenetre_.get()));
        // Selects province 12, whose name the text box then edits.
        fenetre_->lire_selection(QStringLiteral("12"));
        auto* nom = fenetre_->findChild<QLineEdit*>("nom_province");
        QVERIFY(nom);
        fenetre_->activateWindow();
        nom->setFocus();
        QTest::keyClicks(nom, tape);
        // Typing alone changes nothing in the document: the text is still pending in the box.
        QVERIFY(!etat_->document.modifie());
        QStringList textes;
        quand_visible question(QStringLiteral("question"), [&](QWidget* w) {
            auto* boite = qobject_cast<QMessageBox*>(w);
            textes << boite->text();
            // Cancel keeps the window open, so the pending text can be seen written while the
            // program goes on.
            boite->button(QMessageBox::Cancel)->click();
        });
        fenetre_->close();
        QCOMPARE(textes,
                 tape.isEmpty()
                     ? QStringList{}
                     : QStringList{etat_->message(message_numerote::enregistrer_avant_quitter)});
        // The text went into the cell before the question was put, so cancelling the close does
        // not take it back.
        QCOMPARE(etat_->provinces.cellule(12, 0), QStringView(tape));
        // An empty box on an empty cell is no edit: no question comes and the window closes.
        QCOMPARE(fenetre_->isVisible(), !tape.isEmpty());
    }

    // Saving when no province file has been read since start-up first asks whether to write
    // a file of empty provinces (No by default); after a read nothing is asked.
    void enregistrer_sans_fichier_lu_data() {
        QTest::addColumn<bool>("lu");
        QTest::addColumn<QMessageBox::StandardButton>("reponse");
        QTest::newRow("aucun fichier lu, non") << false << QMessageBox::No;
        QTest::newRow("aucun fichier lu, oui") << false << QMessageBox::Yes;
        QTest::newRow("un fichier lu") << true << QMessageBox::Yes;
    }
    void enregistrer_sans_fichier_lu() {
        QFETCH(bool, lu);
        QFETCH(QMessageBox::StandardButton, reponse);
        copier_langue(QStringLiteral("english.lng"));
        QVERIFY(QDir(programme_->path()).mkdir("jeu"));
        // Kept in a subfolder, out of the way of `fichiers_csv`, which looks only in the program
        // folder.
        QVERIFY(ecrire_fichier_provinces(p("jeu/Province.csv"), table_provinces{}).ok);
        demarrer();
        if (lu) {
            // The slash at the end makes this a folder, where the chooser finds the one file to
            // click.
            etat_->reglages.fixer(cle_reglage::csv, p("jeu/"));
            // Confined to this block, so it is gone before the helper of the same name answers the
            // save chooser.
            quand_visible choix(QStringLiteral("Form4"), [](QWidget* f) {
                auto* liste = f->findChild<QListWidget*>("File1");
                // List rows are not widgets: the click goes to the viewport, at the middle of the
                // first row's rectangle.
                QTest::mouseClick(liste->viewport(), Qt::LeftButton, {},
                                  liste->visualItemRect(liste->item(0)).center());
                QTest::mouseClick(f->findChild<QPushButton*>("Command1"), Qt::LeftButton);
            });
            repondeur r(QMessageBox::Yes);
            a("ouvrir_csv")->trigger();
            QCOMPARE(choix.fois, 1);
        }
        // Without a file name in the setting, what is typed in the chooser is the whole name.
        etat_->reglages.fixer(cle_reglage::csv2, programme_->path() + QStringLiteral("/"));
        quand_visible choix(QStringLiteral("Form4"), [](QWidget* f) {
            QTest::keyClicks(f->findChild<QLineEdit*>("Text1"), "sortie");
            QTest::mouseClick(f->findChild<QPushButton*>("Command1"), Qt::LeftButton);
        });
        repondeur r(reponse);
        a("enregister")->trigger();
        const QString question = texte_erreur(*etat_, question_provinces_vides);
        QVERIFY(!question.isEmpty());
        // The English file's text, not the built-in French.
        QVERIFY(question != texte_erreur(etat_application{}, question_provinces_vides));
        QCOMPARE(r.textes, lu ? QStringList{} : QStringList{question});
        // The default is No, so Enter alone writes no file of empty provinces.
        if (!lu) {
            QCOMPARE(r.icones, QList<QMessageBox::Icon>{QMessageBox::Question});
            QCOMPARE(r.defauts, QList<QMessageBox::StandardButton>{QMessageBox::No});
        }
        const bool ecrit = lu || reponse == QMessageBox::Yes;
        // Refusing the question ends the save before the chooser opens.
        QCOMPARE(choix.fois, ecrit ? 1 : 0);
        QCOMPARE(fichiers_csv(), ecrit ? QStringList{"sortie.csv"} : QStringList{});
    }

    // Yes, then a name typed in the chooser: the edits are written before the end.
    // The closing question and the title's mark follow the history: "e" an edit, "u" Annuler,
    // "r" Rétablir, "s" a save through the Fichier menu, "l" a province file read.
    void question_selon_l_historique_data() {
        QTest::addColumn<QString>("suite");
        QTest::addColumn<bool>("question");
        QTest::newRow("rien") << "" << false;
        QTest::newRow("modifié") << "e" << true;
        // Two edits and two undos lead back to the table as it was at the start.
        QTest::newRow("annulé jusqu'au départ") << "eeuu" << false;
        QTest::newRow("annulé puis rétabli") << "eur" << true;
        QTest::newRow("enregistré") << "es" << false;
        QTest::newRow("enregistré puis modifié") << "ese" << true;
        // The undo stops exactly at the saved step, so the table matches the file again.
        QTest::newRow("revenu à l'enregistré") << "eseu" << false;
        // Undoing past the saved step makes the table differ from the file, which counts as
        // modified.
        QTest::newRow("en deçà de l'enregistré") << "esu" << true;
        // Reading replaces the two edits and leaves nothing to save.
        QTest::newRow("fichier lu") << "eel" << false;
    }
    void question_selon_l_historique() {
        QFETCH(QString, suite);
        QFETCH(bool, question);
        copier_langue(QStringLiteral("english.lng"));
        demarrer();
        const QString lu = p(QStringLiteral("lu.csv"));
        // Written before any step, so that it is there for "l"; it then also shows up in the list
        // checked after "s".
        QVERIFY(ecrire_fichier_provinces(lu, table_provinces()).ok);
        // The window system's title, where Qt has turned "[*]" into "*" or nothing; windowTitle()
        // would return the raw placeholder.
        QWindow* titre = fenetre_->windowHandle();
        QVERIFY(titre);
        // Numbers the edits so that each writes a new text: "nom 1", "nom 2".
        int n = 0;
        for (QChar c : suite) {
            if (c == u'e') {
                const ecriture_cellule e{12, 0, QStringLiteral("nom %1").arg(++n)};
                etat_->document.agir(QStringLiteral("essai"), std::span(&e, 1));
            } else if (c == u'u') {
                a("annuler")->trigger();
            } else if (c == u'r') {
                a("retablir")->trigger();
            } else if (c == u's') {
                // Names the folder again, since a save puts the full path of the file into this
                // setting.
                etat_->reglages.fixer(cle_reglage::csv2, programme_->path() + QStringLiteral("/"));
                quand_visible choix(QStringLiteral("Form4"), [](QWidget* f) {
                    QTest::keyClicks(f->findChild<QLineEdit*>("Text1"), "sortie");
                    QTest::mouseClick(f->findChild<QPushButton*>("Command1"), Qt::LeftButton);
                });
                // No province file has been read in these sequences, so the save first asks about
                // empty provinces; Yes lets it go on.
                repondeur r(QMessageBox::Yes);
                a("enregister")->trigger();
                QCOMPARE(fichiers_csv(), (QStringList{"lu.csv", "sortie.csv"}));
            } else if (c == u'l') {
                etat_->reglages.fixer(cle_reglage::csv, lu);
                quand_visible choix(QStringLiteral("Form4"), [](QWidget* f) {
                    auto* liste = f->findChild<QListWidget*>(QStringLiteral("File1"));
                    // Looked up by name and not by place, as the folder may hold other province
                    // files. If it is not listed, value(0) gives a null item.
                    const auto trouves =
                        liste->findItems(QStringLiteral("lu.csv"), Qt::MatchExactly);
                    QTest::mouseClick(liste->viewport(), Qt::LeftButton, {},
                                      liste->visualItemRect(trouves.value(0)).center());
                    QTest::mouseClick(f->findChild<QPushButton*>("Command1"), Qt::LeftButton);
                });
                // The edits not saved are first offered to be saved: No drops them.
                const QString avant = texte_erreur(*etat_, question_enregistrer_avant)
                                          .arg(QStringLiteral("Province.csv"));
                // Answers by text: No to saving the edits first, Yes to the question about
                // reading.
                repondeur r{[&](const QString& t) {
                    return t == avant ? QMessageBox::No : QMessageBox::Yes;
                }};
                a("ouvrir_csv")->trigger();
                QCOMPARE(choix.fois, 1);
                // The order counts: the user confirms the reading before being asked about the
                // unsaved edits.
                QCOMPARE(r.textes,
                         (QStringList{etat_->message(message_numerote::lire_provinces), avant}));
                // A read empties the history, so an undo cannot bring back cells of the former
                // table.
                QVERIFY(!a("annuler")->isEnabled());
            }
        }
        // The mark follows the title's words, which name the file once there is one.
        QVERIFY(titre->title().startsWith(QStringLiteral("Tavelmoor")));
        QCOMPARE(titre->title().endsWith(u'*'), question);
        // The question at the close has to agree with the mark in the title, as both follow the
        // same history.
        QCOMPARE(fermer(QMessageBox::No),
                 question ? QStringList{etat_->message(message_numerote::enregistrer_avant_quitter)}
                          : QStringList{});
    }

    // The Edition menu between Fichier and Carte, captioned by the language file, naming its
    // steps; the history dock goes back and forth to the step clicked.
    void menu_edition() {
        copier_langue(QStringLiteral("english.lng"));
        demarrer();
        QStringList menus;
        for (QAction* m : fenetre_->menuBar()->actions())
            menus << m->objectName();
        // Only the first three menus are compared, so adding others after them does not disturb
        // the test.
        QCOMPARE(menus.mid(0, 3), (QStringList{"fichier", "edition", "carte"}));
        QCOMPARE(fenetre_->menu("edition")->title(), QStringLiteral("&Edit"));
        QCOMPARE(a("annuler")->shortcuts(), QList<QKeySequence>{QKeySequence("Ctrl+Z")});
        QCOMPARE(a("retablir")->shortcuts(),
                 (QList<QKeySequence>{QKeySequence("Ctrl+Y"), QKeySequence("Ctrl+Shift+Z")}));
        QCOMPARE(a("annuler")->text(), QStringLiteral("&Undo"));
        // With an empty history neither direction has a step to offer.
        QVERIFY(!a("annuler")->isEnabled() && !a("retablir")->isEnabled());

        // Provinces 3 and 4 are selected; each change below writes both and counts as one step.
        drapeaux_selection choix;
        choix.fixer(3, 1);
        choix.fixer(4, 1);
        etat_->document.choisir(choix);
        QVERIFY(changement(etat_->document, *etat_, col::religion, QStringLiteral("sunni")));
        QVERIFY(changement(etat_->document, *etat_, col::nom_province, QStringLiteral("Faro")));
        // Undo names the latest step and the number of provinces it touched, not the number of
        // steps.
        QCOMPARE(a("annuler")->text(), QStringLiteral("&Undo Province name (2 provinces)"));
        a("annuler")->trigger();
        QCOMPARE(a("annuler")->text(), QStringLiteral("&Undo Religion (2 provinces)"));
        // The step just undone moves to the redo caption, while undo now names the one before it.
        QCOMPARE(a("retablir")->text(), QStringLiteral("&Redo Province name (2 provinces)"));

        auto* dock = fenetre_->findChild<QDockWidget*>(QStringLiteral("dock_historique"));
        QVERIFY(dock && !dock->isVisible());
        QCOMPARE(a("historique")->text(), QStringLiteral("&History"));
        a("historique")->trigger();
        QVERIFY(dock->isVisible());
        QCOMPARE(dock->windowTitle(), QStringLiteral("History"));
        auto* vue = dock->findChild<QAbstractItemView*>(QStringLiteral("vue_historique"));
        QVERIFY(vue);
        // Two steps and the row for the table as read, which stands first.
        QCOMPARE(vue->model()->rowCount(), 3);
        QCOMPARE(vue->model()->index(0, 0).data().toString(), QStringLiteral("Table as read"));
        // Clicks the middle of a row, through the viewport that receives the list's mouse events.
        auto cliquer_ligne = [vue](int ligne) {
            const QRect r = vue->visualRect(vue->model()->index(ligne, 0));
            QTest::mouseClick(vue->viewport(), Qt::LeftButton, {}, r.center());
        };
        // Row 0 means no step applied: both are undone by one click.
        cliquer_ligne(0);
        QVERIFY(etat_->provinces.cellule(3, col::religion).isEmpty());
        QVERIFY(!etat_->document.modifie());
        // Row 2 applies both steps again; the steps undone by the click stay in the history until
        // a new edit.
        cliquer_ligne(2);
        QCOMPARE(etat_->provinces.cellule(4, col::nom_province), QStringView(u"Faro"));
        QCOMPARE(etat_->provinces.cellule(4, col::religion), QStringView(u"sunni"));
        // The same action shows and hides the dock.
        a("historique")->trigger();
        QVERIFY(!dock->isVisible());
    }

    // The history keeps its rows as steps come and go, and a click far back writes each cell
    // once: the views hear of the jump once.
    void historique_sans_relayout() {
        copier_langue(QStringLiteral("english.lng"));
        demarrer();
        a("historique")->trigger();
        auto* vue = fenetre_->findChild<QAbstractItemView*>(QStringLiteral("vue_historique"));
        QVERIFY(vue);
        QAbstractItemModel* m = vue->model();
        // Watching the model's own signals tells a list that grows by a row from one that is
        // rebuilt, which would look the same on the screen.
        QSignalSpy remises(m, &QAbstractItemModel::modelReset);
        QSignalSpy ajouts(m, &QAbstractItemModel::rowsInserted);
        QSignalSpy retraits(m, &QAbstractItemModel::rowsRemoved);
        auto ecrire = [this](int id, int colonne, const QString& texte) {
            const ecriture_cellule e{id, colonne, texte};
            QVERIFY(etat_->document.agir(QStringLiteral("essai %1").arg(texte), std::span(&e, 1)));
        };
        // The rows written are 2, 3, 1, 2, 3, 1 with the values 1 to 6, so each province is
        // changed twice.
        for (int k = 1; k <= 6; ++k)
            ecrire(1 + k % 3, col::income, QString::number(k));
        QCOMPARE(m->rowCount(), 7);
        // One insertion for each step and no reset.
        QCOMPARE(ajouts.size(), 6);
        QCOMPARE(remises.size(), 0);
        // Two undone, then a new step: the two rows go, one comes.
        a("annuler")->trigger();
        a("annuler")->trigger();
        ecrire(5, col::income, QStringLiteral("x"));
        QCOMPARE(remises.size(), 0);
        // The two undone rows leave in one signal when the new step is made, not at the undo
        // itself: 7 - 2 + 1 = 6.
        QCOMPARE(retraits.size(), 1);
        QCOMPARE(m->rowCount(), 6);
        QCOMPARE(m->index(5, 0).data().toString(), QStringLiteral("essai x"));
        // The new step is the last row and the current one.
        QCOMPARE(vue->currentIndex().row(), 5);

        // Set up after the edits, so that it counts nothing but the jumps.
        QSignalSpy changes(&etat_->document, &document_provinces::cellules_changees);
        const QRect r = vue->visualRect(m->index(0, 0));
        QTest::mouseClick(vue->viewport(), Qt::LeftButton, {}, r.center());
        QCOMPARE(etat_->document.pile().index(), 0);
        // Five steps are undone, but the views are told once.
        QCOMPARE(changes.size(), 1);
        // Each province appears once and in rising order, though province 2 was written by two of
        // the steps.
        QCOMPARE(changes[0][0].value<QList<int>>(), (QList<int>{1, 2, 3, 5}));
        for (int id : {1, 2, 3, 5})
            QVERIFY(etat_->provinces.cellule(id, col::income).isEmpty());
        // And forward again to row 4: the cells as four steps left them.
        QTest::mouseClick(vue->viewport(), Qt::LeftButton, {},
                          vue->visualRect(m->index(4, 0)).center());
        QCOMPARE(changes.size(), 2);
        // Province 2 was written by steps 1 and 4; after the jump it holds the later value. Steps
        // 2 and 3 gave provinces 3 and 1 their values.
        QCOMPARE(etat_->provinces.cellule(2, col::income), QStringView(u"4"));
        QCOMPARE(etat_->provinces.cellule(1, col::income), QStringView(u"3"));
        QCOMPARE(etat_->provinces.cellule(3, col::income), QStringView(u"2"));
        // The fifth step, which wrote province 5, lies beyond row 4 and is not redone.
        QVERIFY(etat_->provinces.cellule(5, col::income).isEmpty());
    }

    // Open, the History shows the current step in view once it has caught up with the
    // edits, and a click on a row near its top goes to that step; shut, it opens on the
    // current step; Home goes to the table as read, and the scroll bar is drawn at its new
    // place.
    void historique_suit_les_etapes() {
        copier_langue(QStringLiteral("english.lng"));
        demarrer();
        a("historique")->trigger();
        auto* vue = fenetre_->findChild<QAbstractItemView*>(QStringLiteral("vue_historique"));
        QVERIFY(vue && vue->isVisible());
        QAbstractItemModel* m = vue->model();
        QScrollBar* barre = vue->verticalScrollBar();
        // Spreads the steps over provinces 1 to 5, with a value that differs at each step.
        auto ecrire = [this](int k) {
            const ecriture_cellule e{1 + k % 5, col::income, QString::number(k)};
            QVERIFY(etat_->document.agir(QStringLiteral("essai %1").arg(k), std::span(&e, 1)));
        };
        // The whole row has to be inside the viewport; a row cut at the edge does not count as
        // shown.
        auto en_vue = [vue, m](int ligne) {
            return vue->viewport()->rect().contains(vue->visualRect(m->index(ligne, 0)));
        };
        for (int k = 1; k <= 120; ++k)
            ecrire(k);
        // The current step is known at once; the list scrolls to it at its refresh.
        QCOMPARE(vue->currentIndex().row(), 120);
        // The scrolling comes later than the edit, so this waits with the event loop running
        // instead of checking once.
        QTRY_VERIFY(en_vue(120));
        // Without a range to scroll, all the rows would fit and the checks on what is in view
        // would prove nothing.
        QVERIFY(barre->maximum() > 0);
        QCOMPARE(barre->value(), barre->maximum());
        QVERIFY(!en_vue(0));
        // Three undone: the step current then is shown, and a click on the top row goes there.
        for (int k = 0; k < 3; ++k)
            a("annuler")->trigger();
        QCOMPARE(vue->currentIndex().row(), 117);
        QTRY_VERIFY(en_vue(117));
        // A point near the top left of the viewport, whatever row is there after the scrolling.
        const QPoint en_haut(4, 30);
        const QModelIndex haut = vue->indexAt(en_haut);
        // The row has to be neither the first nor the current one, so that the click is a real
        // jump.
        QVERIFY(haut.isValid() && haut.row() > 0 && haut.row() < 117);
        QTest::mouseClick(vue->viewport(), Qt::LeftButton, {}, en_haut);
        // The step reached is the one that was under the pointer before the click, even if the
        // list scrolls because of it.
        QCOMPARE(etat_->document.pile().index(), haut.row());

        a("historique")->trigger();
        QVERIFY(!vue->isVisible());
        for (int k = 121; k <= 160; ++k)
            ecrire(k);
        // The new steps replace those after the clicked row: that many steps remain, 40 are added,
        // and the table as read makes one more. From row 100 this gives 141.
        QCOMPARE(m->rowCount(), haut.row() + 41);
        a("historique")->trigger();
        QVERIFY(vue->isVisible());
        // The edits were made while the dock was hidden, so this shows that opening it brings the
        // list up to date.
        QTRY_VERIFY(en_vue(m->rowCount() - 1));
        QCOMPARE(barre->value(), barre->maximum());

        // Counts the paint events of the widget it watches. Returning false lets each event go on
        // to the widget, which still draws itself.
        struct peintures : QObject {
            int nombre = 0;
            bool eventFilter(QObject*, QEvent* e) override {
                if (e->type() == QEvent::Paint) ++nombre;
                return false;
            }
        } peint;
        // Installed just before the key, so the drawing done by the earlier scrolling is not
        // counted.
        barre->installEventFilter(&peint);
        vue->setFocus();
        QTest::keyClick(vue, Qt::Key_Home);
        QCOMPARE(etat_->document.pile().index(), 0);
        QTRY_VERIFY(en_vue(0));
        QCOMPARE(barre->value(), 0);
        // The bar's value alone may be right while its old picture stays on the screen; a paint
        // event shows it was drawn again.
        QTRY_VERIFY(peint.nombre > 0);
        // The counter is local to this test, while the bar belongs to the window and outlives it.
        barre->removeEventFilter(&peint);
    }

    void oui_puis_enregistrer() {
        copier_langue(QStringLiteral("english.lng"));
        demarrer();
        // Makes the save go straight to the chooser, without the question about empty provinces.
        etat_->document.compter_comme_lu();
        etat_->document.remplir(12, col::cote, u"Gaspésie");
        // Row 0 is not saved: this edit only makes the close ask, and the filled cell of row 12 is
        // what the file is checked for.
        modifier(1);
        etat_->reglages.fixer(cle_reglage::csv2, programme_->path() + QStringLiteral("/"));
        quand_visible choix(QStringLiteral("Form4"), [](QWidget* f) {
            QTest::keyClicks(f->findChild<QLineEdit*>("Text1"), "sortie");
            QTest::mouseClick(f->findChild<QPushButton*>("Command1"), Qt::LeftButton);
        });
        fermer(QMessageBox::Yes);
        QCOMPARE(choix.fois, 1);
        QCOMPARE(fichiers_csv(), QStringList{"sortie.csv"});
        // Reads the file back into a table of its own, so the check rests on what is on the disk
        // and not on the program's memory.
        table_provinces relue;
        QVERIFY(lire_fichier_provinces(p("sortie.csv"), relue).ok);
        QCOMPARE(relue.cellule(12, col::cote), QStringView(u"Gaspésie"));
        QVERIFY(!etat_->document.modifie());
        // The settings are written after the save, so they already hold the path just chosen.
        QVERIFY(config().contains("\"CSV2\",\"" + p("sortie.csv") + "\",0\r\n"));
    }

    void ouvrir_province_data() {
        QTest::addColumn<bool>("confirme");
        QTest::addColumn<bool>("annule");
        QTest::newRow("non") << false << false;
        QTest::newRow("oui puis annuler") << true << true;
        QTest::newRow("oui puis un fichier") << true << false;
    }
    void ouvrir_province() {
        QFETCH(bool, confirme);
        QFETCH(bool, annule);
        copier_langue(QStringLiteral("english.lng"));
        table_provinces source;
        // Column 1 is the one the checks below read as `col::cote`.
        source.ecrire(7, 1, u"Gaspésie");
        QVERIFY(ecrire_fichier_provinces(p("Province.csv"), source).ok);
        demarrer();
        // Row 7 is also in the file and row 8 is not, which tells replacing the table from merging
        // into it. These fills are no edits, so no offer to save comes.
        etat_->document.remplir(7, col::cote, u"avant");
        etat_->document.remplir(8, col::cote, u"garde");
        // This file does not exist; its path leads the chooser to the program folder.
        etat_->reglages.fixer(cle_reglage::csv, p("ancien.csv"));
        quand_visible choix(QStringLiteral("Form4"), [annule](QWidget* f) {
            auto* liste = f->findChild<QListWidget*>("File1");
            QTest::mouseClick(liste->viewport(), Qt::LeftButton, {},
                              liste->visualItemRect(liste->item(0)).center());
            // The file is selected in both cases, so cancelling has to ignore a selection already
            // made.
            QTest::mouseClick(f->findChild<QPushButton*>(annule ? "Command2" : "Command1"),
                              Qt::LeftButton);
        });
        repondeur r(confirme ? QMessageBox::Yes : QMessageBox::No);
        a("ouvrir_csv")->trigger();
        QCOMPARE(r.textes, QStringList{etat_->message(message_numerote::lire_provinces)});
        // Enter alone keeps the table.
        QCOMPARE(r.defauts, QList<QMessageBox::StandardButton>{QMessageBox::No});
        QCOMPARE(choix.fois, confirme ? 1 : 0);
        const bool lu = confirme && !annule;
        QCOMPARE(etat_->provinces.cellule(7, col::cote), QStringView(lu ? u"Gaspésie" : u"avant"));
        // Rows are replaced from the file: a row the file leaves empty is emptied.
        QCOMPARE(etat_->provinces.cellule(8, col::cote), QStringView(lu ? u"" : u"garde"));
        // The setting takes the full path of the file that was read.
        if (lu) QCOMPARE(etat_->reglages.csv(), p("Province.csv"));
        // Reading a file is not an edit: closing asks nothing.
        QCOMPARE(fermer(), QStringList{});
    }

    // The chosen file vanishes before it is read: the table stays as it was.
    void ouvrir_fichier_disparu() {
        copier_langue(QStringLiteral("english.lng"));
        table_provinces source;
        QVERIFY(ecrire_fichier_provinces(p("Province.csv"), source).ok);
        demarrer();
        etat_->document.remplir(7, col::cote, u"avant");
        etat_->reglages.fixer(cle_reglage::csv, p("x"));
        quand_visible choix(QStringLiteral("Form4"), [this](QWidget* f) {
            auto* liste = f->findChild<QListWidget*>("File1");
            QTest::mouseClick(liste->viewport(), Qt::LeftButton, {},
                              liste->visualItemRect(liste->item(0)).center());
            // Removed after it was selected and before the button is pressed, so the chooser has
            // accepted a name that the reading can no longer open.
            QVERIFY(QFile::remove(p("Province.csv")));
            QTest::mouseClick(f->findChild<QPushButton*>("Command1"), Qt::LeftButton);
        });
        repondeur r(QMessageBox::Yes);
        a("ouvrir_csv")->trigger();
        // The question about reading, then the warning that names the file.
        QCOMPARE(r.textes.size(), 2);
        QVERIFY(r.textes[1].contains(p("Province.csv")));
        QCOMPARE(r.icones[1], QMessageBox::Warning);
        QCOMPARE(etat_->provinces.cellule(7, col::cote), QStringView(u"avant"));
    }

    void enregistrer_data() {
        QTest::addColumn<QString>("tape"); // empty: "Annuler"
        QTest::addColumn<QString>("fichier");
        QTest::addColumn<bool>("ecrit");
        QTest::newRow("nom sans extension") << "Ma province"
                                            << "Ma province.csv" << true;
        // An extension typed in capitals is recognised: it is kept as typed and no second one is
        // added.
        QTest::newRow("nom avec extension") << "p.CSV"
                                            << "p.CSV" << true;
        QTest::newRow("annuler") << ""
                                 << "" << false;
        QTest::newRow("un dossier porte ce nom") << "dossier.csv"
                                                 << "" << false;
    }
    void enregistrer() {
        QFETCH(QString, tape);
        QFETCH(QString, fichier);
        QFETCH(bool, ecrit);
        copier_langue(QStringLiteral("english.lng"));
        QVERIFY(QDir(programme_->path()).mkdir("dossier.csv"));
        demarrer();
        // Keeps the question about empty provinces away, so that the only box possible here is the
        // one about a failure.
        etat_->document.compter_comme_lu();
        etat_->document.remplir(3, col::cote, u"Île");
        modifier(2);
        etat_->reglages.fixer(cle_reglage::csv2, p("ancien.csv"));
        // Command1 accepts the typed name and Command2 cancels; an empty `tape` stands for the
        // cancel.
        quand_visible choix(QStringLiteral("Form4"), [tape](QWidget* f) {
            if (tape.isEmpty()) {
                QTest::mouseClick(f->findChild<QPushButton*>("Command2"), Qt::LeftButton);
                return;
            }
            QTest::keyClicks(f->findChild<QLineEdit*>("Text1"), tape);
            QTest::mouseClick(f->findChild<QPushButton*>("Command1"), Qt::LeftButton);
        });
        repondeur r;
        a("enregister")->trigger();
        // After a failure this menu action does not open the chooser again, unlike the save made
        // at the close.
        QCOMPARE(choix.fois, 1);
        const bool echec = tape == "dossier.csv";
        QCOMPARE(r.textes.size(), echec ? 1 : 0);
        if (echec) QVERIFY(r.textes[0].contains(p("dossier.csv")));
        QCOMPARE(fichiers_csv(), ecrit ? QStringList{fichier} : QStringList{});
        // A cancelled or failed save leaves the edits unsaved, so the close would still ask.
        QCOMPARE(etat_->document.modifie(), !ecrit);
        if (ecrit) {
            const QByteArray octets = outils_test::lire_octets(p(fichier));
            // The number of lines does not depend on how many provinces are filled: here a single
            // one has a saved text.
            QCOMPARE(octets.count("\r\n"), 2021);
            QCOMPARE(etat_->reglages.csv2(), p(fichier));
            // Looks for the encoded bytes, in which "Î" takes one byte; in UTF-8 it would take two
            // and not be found.
            QVERIFY(octets.contains(texte_vers_cp1252(u"Île")));
        }
    }

    void a_propos() {
        copier_langue(QStringLiteral("english.lng"));
        demarrer();
        QString titre;
        // Set up before the action, which does not return until the modal box is closed by the
        // click below.
        quand_visible boite(QStringLiteral("frmAbout"), [&](QWidget* f) {
            QVERIFY(f->isModal());
            QCOMPARE(f->parentWidget(), fenetre_.get());
            titre = f->windowTitle();
            QTest::mouseClick(f->findChild<QPushButton*>("cmdOK"), Qt::LeftButton);
        });
        a("propos")->trigger();
        // Checks made inside the helper would pass unseen if the box never opened; the count rules
        // that out.
        QCOMPARE(boite.fois, 1);
        QCOMPARE(titre, QStringLiteral("About Tavelmoor"));
    }
};

QTEST_MAIN(test_MDIForm1_demarrage)
#include "test_MDIForm1_demarrage.moc"
