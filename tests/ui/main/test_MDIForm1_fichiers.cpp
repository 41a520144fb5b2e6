#include "core/lang/langue.h"
#include "core/province/colonnes.h"
#include "core/province/edition.h"
#include "core/province/fichier_provinces.h"
#include "fenetre_essai.h"
#include "outils_test.h"
#include "ui/dialogs/Form4.h"
#include "ui/main/MDIForm1.h"

#include <QAction>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QPushButton>
#include <QTemporaryDir>
#include <QUrl>
#include <QtTest>
#include <functional>
#include <memory>

using outils_test::lire_octets;
using outils_test::quand_visible;
using outils_test::repondeur;

// The file commands as the user meets them: the shortcuts and mnemonics of the menus, the save
// to the current file, the save that keeps a file's layout, the notices and the title, and a
// province file handed over from outside (command line, drop).
class test_MDIForm1_fichiers : public fenetre_essai {
    Q_OBJECT
    QStringList demarrer(const QString& langue = QStringLiteral("english.lng")) {
        choisir_langue(langue);
        return lancer();
    }
    // A small province file whose lines the game's layout does not keep as they are: an extra
    // field on id 7, a fill coordinate on id 8, a line for id 0 of its own.
    QByteArray petit_fichier() {
        QByteArray l7 = "7;Gasp\xE9sie" + QByteArray(54, ';') + ";;0;0;extra";
        QByteArray l8 = "8;Acadie" + QByteArray(54, ';') + ";;12;34";
        return "Id;Name\r\n0;rien\r\n" + l7 + "\r\n" + l8 + "\r\n";
    }
    // Reads a file as "Ouvrir" does: Yes to the question, the file clicked in the chooser, OK.
    QStringList ouvrir(const QString& nom) { return ouvrir_chemin(p(nom)); }
    QStringList ouvrir_chemin(const QString& chemin) {
        etat_->reglages.fixer(cle_reglage::csv, chemin);
        const QString nom = QFileInfo(chemin).fileName();
        quand_visible choix(QStringLiteral("Form4"), [nom](QWidget* f) {
            auto* liste = f->findChild<QListWidget*>("File1");
            const auto items = liste->findItems(nom, Qt::MatchExactly);
            QTest::mouseClick(liste->viewport(), Qt::LeftButton, {},
                              liste->visualItemRect(items.value(0)).center());
            QTest::mouseClick(f->findChild<QPushButton*>("Command1"), Qt::LeftButton);
        });
        repondeur r(QMessageBox::Yes);
        a("ouvrir_csv")->trigger();
        return r.textes;
    }
    // Runs a save item whose chooser, if it opens, gets `nom` typed and OK.
    int enregistrer(const char* item, const QString& nom) {
        etat_->reglages.fixer(cle_reglage::csv2, programme_->path() + QStringLiteral("/"));
        quand_visible choix(QStringLiteral("Form4"), [nom](QWidget* f) {
            QTest::keyClicks(f->findChild<QLineEdit*>("Text1"), nom);
            QTest::mouseClick(f->findChild<QPushButton*>("Command1"), Qt::LeftButton);
        });
        repondeur r;
        a(item)->trigger();
        return choix.fois;
    }

    // Clicks `nom` in the chooser that the next action opens, then OK.
    static std::function<void(QWidget*)> cliquer_fichier(const QString& nom) {
        return [nom](QWidget* f) {
            auto* liste = f->findChild<QListWidget*>("File1");
            const auto items = liste->findItems(nom, Qt::MatchExactly);
            QTest::mouseClick(liste->viewport(), Qt::LeftButton, {},
                              liste->visualItemRect(items.value(0)).center());
            QTest::mouseClick(f->findChild<QPushButton*>("Command1"), Qt::LeftButton);
        };
    }
    // The box texts of an action, each box answered as `reponse` says for its text.
    QStringList repondre(const std::function<void()>& action,
                         std::function<QMessageBox::StandardButton(const QString&)> reponse) {
        repondeur r(std::move(reponse));
        action();
        return r.textes;
    }
    // The real file read from the program folder, as "Ouvrir" reads it.
    QByteArray lire_le_vrai_fichier() {
        const QByteArray reel = lire_octets(QStringLiteral(TAVELMOOR_REEL "/Province.csv"));
        outils_test::ecrire_octets(p("Province.csv"), reel);
        ouvrir(QStringLiteral("Province.csv"));
        return reel;
    }
    void taper_nom(int id, const QString& nom) {
        fenetre_->lire_selection(QString::number(id));
        changement(etat_->document, *etat_, col::nom_province, nom);
    }

private slots:
    void initTestCase() {
        outils_test::taire_notes_offscreen();
        preparer_essais();
    }
    void init() { nouveau_programme(); }
    void cleanup() { fermer_essai(); }

    void raccourcis_data() {
        QTest::addColumn<QString>("touches");
        QTest::addColumn<QString>("fenetre");  // the window the shortcut opens; "" for none
        QTest::addColumn<QString>("question"); // the question asked first (answered No for
                                               // "mess15", Yes for "vides"); "" for none
        QTest::newRow("ouvrir le fichier des provinces") << "Ctrl+O"
                                                         << ""
                                                         << "mess15";
        QTest::newRow("ouvrir les cartes") << "Ctrl+M"
                                           << "Form2"
                                           << "";
        QTest::newRow("enregistrer, sans fichier courant") << "Ctrl+S"
                                                           << "Form4"
                                                           << "vides";
        QTest::newRow("enregistrer sous") << "Ctrl+Shift+S"
                                          << "Form4"
                                          << "vides";
        QTest::newRow("à propos") << "F1"
                                  << "frmAbout"
                                  << "";
        QTest::newRow("quitter") << "Ctrl+Q"
                                 << ""
                                 << "";
    }
    void raccourcis() {
        QFETCH(QString, touches);
        QFETCH(QString, fenetre);
        QFETCH(QString, question);
        demarrer();
        QVERIFY(QTest::qWaitForWindowActive(fenetre_.get()));
        QStringList vues;
        std::vector<std::unique_ptr<quand_visible>> guetteurs;
        for (const char* nom : {"Form2", "Form4", "frmAbout"})
            guetteurs.push_back(std::make_unique<quand_visible>(
                QString::fromLatin1(nom), [&vues, this](QWidget* w) {
                    vues << w->objectName();
                    if (w->objectName() == QStringLiteral("Form4"))
                        vues << qobject_cast<Form4*>(w)->cle(); // which setting it fills
                    qobject_cast<QDialog*>(w)->reject();
                }));
        // Nothing read yet: saving first asks whether to write empty provinces.
        repondeur r(question == QStringLiteral("vides") ? QMessageBox::Yes : QMessageBox::No);
        QTest::keySequence(fenetre_.get(), QKeySequence(touches));
        QStringList attendues;
        if (!fenetre.isEmpty()) attendues << fenetre;
        if (fenetre == QStringLiteral("Form4")) attendues << QStringLiteral("CSV2");
        QCOMPARE(vues, attendues);
        QStringList questions;
        if (question == QStringLiteral("mess15"))
            questions << etat_->message(message_numerote::lire_provinces);
        if (question == QStringLiteral("vides"))
            questions << texte_erreur(*etat_, question_provinces_vides);
        QCOMPARE(r.textes, questions);
        QCOMPARE(fenetre_->isVisible(), touches != QStringLiteral("Ctrl+Q"));
    }

    // Every menu and item of the language files has one mnemonic, and within a menu no two
    // share a letter (the Graphisme, Langue and recent files items are named after data: sets
    // and files).
    void mnemoniques_data() {
        QTest::addColumn<QString>("langue");
        QTest::newRow("anglais") << "english.lng";
        QTest::newRow("français") << "francais.lng";
    }
    void mnemoniques() {
        QFETCH(QString, langue);
        demarrer(langue);
        auto lettre = [](const QString& texte) {
            const qsizetype i = texte.indexOf(u'&');
            return i >= 0 && i + 1 < texte.size() && texte.count(u'&') == 1 ? texte[i + 1].toLower()
                                                                            : QChar();
        };
        QList<QWidget*> a_voir{fenetre_->menuBar()};
        while (!a_voir.isEmpty()) {
            QWidget* m = a_voir.takeFirst();
            QSet<QChar> prises;
            const bool donnees =
                m->objectName() == QStringLiteral("graphisme") || m->objectName() == "langue" ||
                m->objectName() == "fichiers_recents" || m->objectName() == "couleurs";
            for (QAction* item : m->actions()) {
                if (item->isSeparator() || !item->isVisible() || (donnees && !item->menu()))
                    continue;
                if (item->menu()) a_voir << item->menu();
                const QString texte = item->menu() ? item->menu()->title() : item->text();
                const QChar c = lettre(texte);
                QVERIFY2(!c.isNull(), qPrintable(texte));
                if (donnees) continue;
                QVERIFY2(!prises.contains(c), qPrintable(m->objectName() + ": " + texte));
                prises << c;
            }
        }
        // The first-start warnings say where to add the missing sprites.
        const QString gfx = a("gfx")->text().remove(u'&').remove(QStringLiteral("…"));
        for (int n = 3; n <= 6; ++n)
            QVERIFY2(etat_->textes_mess[size_t(n)].contains(gfx), qPrintable(gfx));
    }

    // Read, edit, Ctrl+S: the file read is written again without the chooser, keeping its
    // layout; after a save in the game's layout, Ctrl+S writes that file in that layout.
    void enregistrer_direct() {
        demarrer();
        QVERIFY(outils_test::ecrire_octets(p("Province.csv"), petit_fichier()));
        ouvrir(QStringLiteral("Province.csv"));
        QCOMPARE(etat_->provinces.cellule(7, 0), QStringView(u"Gaspésie"));
        QCOMPARE(fenetre_->windowTitle(), QStringLiteral("Tavelmoor — Province.csv[*]"));
        QVERIFY(!fenetre_->isWindowModified());

        fenetre_->lire_selection(QStringLiteral("8"));
        changement(etat_->document, *etat_, col::nom_province, QStringLiteral("Acadia"));
        QVERIFY(fenetre_->isWindowModified());
        QCOMPARE(enregistrer("enregistrer_direct", QStringLiteral("jamais")), 0);
        QByteArray attendu = petit_fichier();
        attendu.replace("8;Acadie;", "8;Acadia;");
        QCOMPARE(lire_octets(p("Province.csv")), attendu);
        QVERIFY(!fenetre_->isWindowModified());
        QVERIFY(!etat_->document.modifie());
        QCOMPARE(infobulle(), texte_info(*etat_, info_enregistre).arg(p("Province.csv")));

        QCOMPARE(enregistrer("enregister", QStringLiteral("jeu")), 1);
        QCOMPARE(fenetre_->windowTitle(), QStringLiteral("Tavelmoor — jeu.csv[*]"));
        changement(etat_->document, *etat_, col::nom_province, QStringLiteral("Nouvelle-Écosse"));
        QCOMPARE(enregistrer("enregistrer_direct", QStringLiteral("jamais")), 0);
        table_provinces t;
        t.ecrire(7, 0, u"Gaspésie");
        t.ecrire(8, 0, u"Nouvelle-Écosse");
        QCOMPARE(lire_octets(p("jeu.csv")), octets_fichier_provinces(t));
        QCOMPARE(lire_octets(p("Province.csv")), attendu);
        QVERIFY(!QFile::exists(p("jamais.csv")));
    }

    // An edit that the file read has no line for is not lost without a word: the save that
    // keeps the layout says so and the edit stays unsaved; the game's layout writes it.
    void modification_sans_place() {
        demarrer();
        QVERIFY(outils_test::ecrire_octets(p("Province.csv"), petit_fichier()));
        ouvrir(QStringLiteral("Province.csv"));
        fenetre_->lire_selection(QStringLiteral("7;9"));
        changement(etat_->document, *etat_, col::nom_province, QStringLiteral("Nouveau"));
        // Back in the main window once the chooser has closed, as the user is.
        fenetre_->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(fenetre_.get()));
        repondeur r;
        QTest::keySequence(fenetre_.get(), QKeySequence(QStringLiteral("Ctrl+S")));
        // One province: the singular text.
        QCOMPARE(
            r.textes,
            QStringList{texte_info(*etat_, info_sans_place_une).arg(1).arg(p("Province.csv"))});
        QByteArray attendu = petit_fichier();
        attendu.replace("7;Gasp\xE9sie;", "7;Nouveau;");
        QCOMPARE(lire_octets(p("Province.csv")), attendu);
        QVERIFY(fenetre_->isWindowModified());
        QVERIFY(etat_->document.modifie());

        QCOMPARE(enregistrer("enregister", QStringLiteral("jeu")), 1);
        QVERIFY(!fenetre_->isWindowModified());
        table_provinces relue;
        QVERIFY(lire_fichier_provinces(p("jeu.csv"), relue).ok);
        QCOMPARE(relue.cellule(9, 0), QStringView(u"Nouveau"));
    }

    // The real published file: the warning says what the game's layout loses, and the save
    // that keeps the layout gives the file back byte for byte, then with one edit.
    void enregistrer_tel_quel() {
        demarrer();
        QVERIFY(!a("enregistrer_tel_quel")->isEnabled());
        const QByteArray reel = lire_octets(QStringLiteral(TAVELMOOR_REEL "/Province.csv"));
        QVERIFY(outils_test::ecrire_octets(p("Province.csv"), reel));
        // What the game's layout would drop is told in the status bar, not in a box.
        const QStringList textes = ouvrir(QStringLiteral("Province.csv"));
        QCOMPARE(textes, QStringList{etat_->message(message_numerote::lire_provinces)});
        const QString parties = QStringList{texte_info(*etat_, info_lignes_ecartees).arg(407),
                                            texte_info(*etat_, info_champs_en_plus).arg(1614),
                                            texte_info(*etat_, info_valeurs_56_58).arg(4703)}
                                    .join(QStringLiteral(", "));
        QCOMPARE(infobulle(),
                 texte_info(*etat_, info_provinces_lues).arg(1614).arg(p("Province.csv")) +
                     QStringLiteral(" — ") + texte_info(*etat_, info_non_garde).arg(parties));
        QVERIFY(a("enregistrer_tel_quel")->isEnabled());

        QCOMPARE(enregistrer("enregistrer_tel_quel", QStringLiteral("copie")), 1);
        QCOMPARE(lire_octets(p("copie.csv")), reel);
        QCOMPARE(fenetre_->windowTitle(), QStringLiteral("Tavelmoor — copie.csv[*]"));

        fenetre_->lire_selection(QStringLiteral("1"));
        changement(etat_->document, *etat_, col::nom_province, QStringLiteral("Klondike"));
        QCOMPARE(enregistrer("enregistrer_tel_quel", QStringLiteral("copie2")), 1);
        QByteArray attendu = reel;
        attendu.replace("\r\n1;Yukon;", "\r\n1;Klondike;");
        QCOMPARE(lire_octets(p("copie2.csv")), attendu);
        // The file read is left as it was.
        QCOMPARE(lire_octets(p("Province.csv")), reel);
    }

    // Reading another file with edits not saved first asks whether to save them: Yes saves
    // them into the current file (as Save does) and reads; No drops them and reads; Cancel
    // reads nothing and keeps them.
    void lire_avec_des_modifications_data() {
        QTest::addColumn<int>("reponse");
        QTest::addColumn<bool>("enregistre");
        QTest::addColumn<bool>("lu");
        QTest::newRow("oui") << int(QMessageBox::Yes) << true << true;
        QTest::newRow("non") << int(QMessageBox::No) << false << true;
        QTest::newRow("annuler") << int(QMessageBox::Cancel) << false << false;
    }
    void lire_avec_des_modifications() {
        QFETCH(int, reponse);
        QFETCH(bool, enregistre);
        QFETCH(bool, lu);
        demarrer();
        QVERIFY(outils_test::ecrire_octets(p("Province.csv"), petit_fichier()));
        QByteArray autre = petit_fichier();
        autre.replace("8;Acadie;", "8;Autre;");
        QVERIFY(outils_test::ecrire_octets(p("autre.csv"), autre));
        ouvrir(QStringLiteral("Province.csv"));
        taper_nom(8, QStringLiteral("Acadia"));
        const QString question =
            texte_erreur(*etat_, question_enregistrer_avant).arg(QStringLiteral("Province.csv"));
        quand_visible choix(QStringLiteral("Form4"), cliquer_fichier(QStringLiteral("autre.csv")));
        const QStringList textes = repondre([&] { a("ouvrir_csv")->trigger(); },
                                            [&](const QString& t) {
                                                return t == question
                                                           ? QMessageBox::StandardButton(reponse)
                                                           : QMessageBox::Yes;
                                            });
        QCOMPARE(textes, (QStringList{etat_->message(message_numerote::lire_provinces), question}));
        QByteArray ecrit = petit_fichier();
        if (enregistre) ecrit.replace("8;Acadie;", "8;Acadia;");
        QCOMPARE(lire_octets(p("Province.csv")), ecrit);
        QCOMPARE(etat_->provinces.cellule(8, 0), QStringView(lu ? u"Autre" : u"Acadia"));
        QCOMPARE(etat_->document.modifie(), !lu);
        QCOMPARE(fenetre_->windowTitle(),
                 QStringLiteral("Tavelmoor — %1[*]").arg(lu ? "autre.csv" : "Province.csv"));
    }

    // The real file read, one name edited, the window closed with Yes: the file is written as
    // Save writes it, without the chooser and keeping its layout, so that only the edited cell
    // differs; its old version is kept beside it.
    void fermer_oui_enregistre_comme_ctrl_s() {
        demarrer();
        const QByteArray reel = lire_le_vrai_fichier();
        taper_nom(1, QStringLiteral("Klondike"));
        quand_visible choix(QStringLiteral("Form4"), [](QWidget* f) { f->close(); });
        const QStringList textes =
            repondre([&] { fenetre_->close(); }, [](const QString&) { return QMessageBox::Yes; });
        QCOMPARE(textes, QStringList{etat_->message(message_numerote::enregistrer_avant_quitter)});
        QCOMPARE(choix.fois, 0);
        QByteArray attendu = reel;
        attendu.replace("\r\n1;Yukon;", "\r\n1;Klondike;");
        QCOMPARE(lire_octets(p("Province.csv")), attendu);
        QCOMPARE(lire_octets(p("Province.csv.bak")), reel);
    }

    // Saving through the chooser onto another existing file asks first, No as the default;
    // Yes replaces it and keeps its old version as ".bak", unless File > Keep a backup copy is
    // unchecked, a choice kept for the next start.
    void remplacer_un_autre_fichier_data() {
        QTest::addColumn<int>("reponse");
        QTest::addColumn<bool>("garder_copie");
        QTest::newRow("non") << int(QMessageBox::No) << true;
        QTest::newRow("oui, copie gardée") << int(QMessageBox::Yes) << true;
        QTest::newRow("oui, sans copie") << int(QMessageBox::Yes) << false;
    }
    void remplacer_un_autre_fichier() {
        QFETCH(int, reponse);
        QFETCH(bool, garder_copie);
        demarrer();
        QVERIFY(a("garder_copie")->isCheckable());
        QVERIFY(a("garder_copie")->isChecked());
        if (!garder_copie) a("garder_copie")->trigger();
        QCOMPARE(a("garder_copie")->isChecked(), garder_copie);
        QVERIFY(outils_test::ecrire_octets(p("Province.csv"), petit_fichier()));
        table_provinces t;
        t.ecrire(3, 0, u"Île");
        const QByteArray ancien = octets_fichier_provinces(t);
        QVERIFY(outils_test::ecrire_octets(p("jeu.csv"), ancien));
        ouvrir(QStringLiteral("Province.csv"));
        etat_->reglages.fixer(cle_reglage::csv2, programme_->path() + QStringLiteral("/"));
        quand_visible choix(QStringLiteral("Form4"), cliquer_fichier(QStringLiteral("jeu.csv")));
        repondeur r{[&](const QString&) { return QMessageBox::StandardButton(reponse); }};
        a("enregister")->trigger();
        QCOMPARE(r.textes, QStringList{texte_erreur(*etat_, question_remplacer).arg(p("jeu.csv"))});
        QCOMPARE(r.defauts, QList<QMessageBox::StandardButton>{QMessageBox::No});
        const bool remplace = reponse == QMessageBox::Yes;
        QCOMPARE(lire_octets(p("jeu.csv")),
                 remplace ? octets_fichier_provinces(etat_->provinces) : ancien);
        QCOMPARE(QFileInfo::exists(p("jeu.csv.bak")), remplace && garder_copie);
        if (remplace && garder_copie) QCOMPARE(lire_octets(p("jeu.csv.bak")), ancien);
        QVERIFY(!QFileInfo::exists(p("Province.csv.bak"))); // nothing was saved over it

        // The choice is remembered.
        {
            repondeur fin(QMessageBox::No);
            fenetre_->close();
        }
        fenetre_.reset();
        demarrer();
        QCOMPARE(a("garder_copie")->isChecked(), garder_copie);
    }

    // The game's layout written over a file that holds what it drops (here the real file, over
    // itself): the counts that are not zero, "Save anyway" and Cancel.
    void ce_que_le_format_du_jeu_perd_data() {
        QTest::addColumn<int>("reponse");
        QTest::newRow("annuler") << int(QMessageBox::Cancel);
        QTest::newRow("enregistrer quand même") << int(QMessageBox::Save);
    }
    void ce_que_le_format_du_jeu_perd() {
        QFETCH(int, reponse);
        demarrer();
        const QByteArray reel = lire_le_vrai_fichier();
        etat_->reglages.fixer(cle_reglage::csv2, programme_->path() + QStringLiteral("/"));
        quand_visible choix(QStringLiteral("Form4"),
                            cliquer_fichier(QStringLiteral("Province.csv")));
        repondeur r{[&](const QString&) { return QMessageBox::StandardButton(reponse); }};
        a("enregister")->trigger();
        const QString parties = QStringList{texte_info(*etat_, info_lignes_ecartees).arg(407),
                                            texte_info(*etat_, info_champs_en_plus).arg(1614),
                                            texte_info(*etat_, info_valeurs_56_58).arg(4703)}
                                    .join(QStringLiteral(", "));
        QCOMPARE(
            r.textes,
            QStringList{texte_erreur(*etat_, question_non_garde).arg(p("Province.csv"), parties)});
        QCOMPARE(r.boutons.value(0).count(u'|'), 1); // two buttons
        QCOMPARE(lire_octets(p("Province.csv")),
                 reponse == QMessageBox::Save ? octets_fichier_provinces(etat_->provinces) : reel);
    }

    // The current file changed by another program after it was read: the save over it asks
    // (overwrite, read again, cancel), saying how many edits reading it again loses.
    void fichier_change_sur_le_disque_data() {
        QTest::addColumn<int>("reponse");
        QTest::newRow("écraser") << int(QMessageBox::Save);
        QTest::newRow("relire") << int(QMessageBox::Discard);
        QTest::newRow("annuler") << int(QMessageBox::Cancel);
    }
    void fichier_change_sur_le_disque() {
        QFETCH(int, reponse);
        demarrer();
        QVERIFY(outils_test::ecrire_octets(p("Province.csv"), petit_fichier()));
        ouvrir(QStringLiteral("Province.csv"));
        taper_nom(8, QStringLiteral("Acadia"));
        taper_nom(7, QStringLiteral("Gaspé"));
        QByteArray dehors = petit_fichier();
        dehors.replace("8;Acadie;", "8;Dehors;");
        QVERIFY(outils_test::ecrire_octets(p("Province.csv"), dehors));
        QByteArray nous = petit_fichier();
        nous.replace("8;Acadie;", "8;Acadia;").replace("7;Gasp\xE9sie;", "7;Gasp\xE9;");
        repondeur r{[&](const QString&) { return QMessageBox::StandardButton(reponse); }};
        a("enregistrer_direct")->trigger();
        QCOMPARE(r.textes,
                 QStringList{
                     texte_erreur(*etat_, question_fichier_change).arg(p("Province.csv")).arg(2)});
        QCOMPARE(lire_octets(p("Province.csv")), reponse == QMessageBox::Save ? nous : dehors);
        QCOMPARE(etat_->provinces.cellule(8, 0),
                 QStringView(reponse == QMessageBox::Discard ? u"Dehors" : u"Acadia"));
        QCOMPARE(etat_->document.modifie(), reponse == QMessageBox::Cancel);
        // Once overwritten or read again, the next save asks nothing.
        if (reponse != QMessageBox::Cancel) {
            repondeur ensuite;
            a("enregistrer_direct")->trigger();
            QCOMPARE(ensuite.textes, QStringList{});
        }
    }

    // Coming back to the window after another program changed the file asks the same
    // question, once for the same change.
    void fichier_change_au_retour() {
        demarrer();
        QVERIFY(outils_test::ecrire_octets(p("Province.csv"), petit_fichier()));
        ouvrir(QStringLiteral("Province.csv"));
        taper_nom(8, QStringLiteral("Acadia"));
        QWidget ailleurs;
        ailleurs.show();
        ailleurs.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&ailleurs));
        QByteArray dehors = petit_fichier();
        dehors.replace("8;Acadie;", "8;Dehors;");
        QVERIFY(outils_test::ecrire_octets(p("Province.csv"), dehors));
        repondeur r(QMessageBox::Cancel);
        fenetre_->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(fenetre_.get()));
        QTRY_COMPARE(
            r.textes,
            QStringList{
                texte_erreur(*etat_, question_fichier_change).arg(p("Province.csv")).arg(1)});
        ailleurs.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&ailleurs));
        fenetre_->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(fenetre_.get()));
        QTest::qWait(100);
        QCOMPARE(r.textes.size(), 1);
        QCOMPARE(lire_octets(p("Province.csv")), dehors);
        QCOMPARE(etat_->provinces.cellule(8, 0), QStringView(u"Acadia"));
    }

    // A file in the game's layout meets nothing to warn about.
    void pas_d_avertissement() {
        demarrer();
        table_provinces t;
        t.ecrire(3, 0, u"Île");
        QVERIFY(outils_test::ecrire_octets(p("jeu.csv"), octets_fichier_provinces(t)));
        QCOMPARE(ouvrir(QStringLiteral("jeu.csv")),
                 QStringList{etat_->message(message_numerote::lire_provinces)});
        QCOMPARE(infobulle(), texte_info(*etat_, info_provinces_lues).arg(2018).arg(p("jeu.csv")));
    }

    // The real file deep in folders, read then saved at the window's first size: the status
    // bar names the file and fits, in either language; its tooltip gives the whole path and
    // the whole notice.
    void message_court_chemin_long_data() {
        QTest::addColumn<QString>("langue");
        QTest::newRow("anglais") << QStringLiteral("english.lng");
        QTest::newRow("français") << QStringLiteral("francais.lng");
    }
    void message_court_chemin_long() {
        QFETCH(QString, langue);
        demarrer(langue);
        fenetre_->resize(1280, 860); // the first size, on a screen that holds it
        const QString dossier =
            p("Mes mods/un mod dont le nom est assez long/sauvegardes du vendredi soir/v3");
        QVERIFY(QDir().mkpath(dossier));
        const QString chemin = dossier + QStringLiteral("/Province.csv");
        QVERIFY(outils_test::ecrire_octets(
            chemin, lire_octets(QStringLiteral(TAVELMOOR_REEL "/Province.csv"))));
        ouvrir_chemin(chemin);
        auto* barre = fenetre_->findChild<QLabel*>(QStringLiteral("Bar(message)"));
        auto tient = [barre] {
            return barre->fontMetrics().horizontalAdvance(barre->text()) <=
                   barre->contentsRect().width();
        };
        const QString lues = texte_info(*etat_, info_provinces_lues).arg(1614);
        QCOMPARE(barre->text(), lues.arg(QStringLiteral("Province.csv")) + QStringLiteral(" — ") +
                                    texte_info(*etat_, info_non_garde_court));
        QVERIFY2(tient(), qPrintable(barre->text()));
        QVERIFY2(barre->toolTip().startsWith(lues.arg(QDir::toNativeSeparators(chemin))),
                 qPrintable(barre->toolTip()));
        QVERIFY2(barre->toolTip().contains(texte_info(*etat_, info_lignes_ecartees).arg(407)),
                 qPrintable(barre->toolTip()));

        fenetre_->lire_selection(QStringLiteral("8"));
        changement(etat_->document, *etat_, col::nom_province, QStringLiteral("Acadia"));
        QCOMPARE(enregistrer("enregistrer_direct", QStringLiteral("jamais")), 0);
        QCOMPARE(barre->text(),
                 texte_info(*etat_, info_enregistre).arg(QStringLiteral("Province.csv")));
        QVERIFY2(tient(), qPrintable(barre->text()));
        QCOMPARE(barre->toolTip(),
                 texte_info(*etat_, info_enregistre).arg(QDir::toNativeSeparators(chemin)));
    }

    // A file that gives no province (empty, text, a picture) is refused with the reason; the
    // table read before stays, with its title and status.
    void pas_un_fichier_de_provinces_data() {
        QTest::addColumn<QByteArray>("octets");
        QTest::newRow("vide") << QByteArray();
        QTest::newRow("texte") << QByteArray("Just some text\nand ; more\n");
        QTest::newRow("image") << QByteArray("BM\x36\x00\x00\x00\x00\x00\x36\x00", 10);
    }
    void pas_un_fichier_de_provinces() {
        QFETCH(QByteArray, octets);
        demarrer();
        QVERIFY(outils_test::ecrire_octets(p("Province.csv"), petit_fichier()));
        QVERIFY(outils_test::ecrire_octets(p("autre.csv"), octets));
        ouvrir(QStringLiteral("Province.csv"));
        const QString avant = message();
        const QStringList textes = ouvrir(QStringLiteral("autre.csv"));
        QCOMPARE(textes.size(), 2); // the question, then the refusal
        QVERIFY2(textes[1].contains(p("autre.csv")) &&
                     textes[1].contains(QStringLiteral("no line of it gives a province")),
                 qPrintable(textes[1]));
        QCOMPARE(etat_->provinces.cellule(8, 0), QStringView(u"Acadie"));
        QCOMPARE(message(), avant);
        QCOMPARE(fenetre_->windowTitle(), QStringLiteral("Tavelmoor — Province.csv[*]"));
    }

    // `tavelmoor FILE.csv`: the file is read without the question or the chooser; a relative
    // name is taken from the folder the program was started in.
    void fichier_en_argument() {
        demarrer(QStringLiteral("francais.lng"));
        QVERIFY(outils_test::ecrire_octets(p("Province.csv"), petit_fichier()));
        const QString ici = QDir::currentPath();
        QDir::setCurrent(programme_->path());
        repondeur r;
        fenetre_->lire_en_argument({QStringLiteral("tavelmoor"), QStringLiteral("Province.csv")});
        QDir::setCurrent(ici);
        QCOMPARE(r.textes, QStringList{}); // no question, no box
        QCOMPARE(etat_->provinces.cellule(8, 0), QStringView(u"Acadie"));
        QCOMPARE(etat_->reglages.csv(), p("Province.csv"));
        // The extra field is told in the status bar, the counts that are zero left out.
        QCOMPARE(infobulle(), QStringLiteral("2 provinces lues dans « %1 » — Non gardé par le "
                                             "format du jeu : 2 lignes d’id hors de 1 à 2018, 1 "
                                             "lignes de plus de 59 champs, 2 valeurs des champs "
                                             "56 à 58 (Enregistrer tel quel, et Enregistrer sur "
                                             "ce fichier, gardent tout).")
                                  .arg(p("Province.csv")));
        QCOMPARE(message(), QStringLiteral("2 provinces lues dans « Province.csv » — pas tout "
                                           "gardé par le format du jeu"));
        QCOMPARE(fenetre_->windowTitle(), QStringLiteral("Tavelmoor — Province.csv[*]"));
    }

    // A ".csv" dropped on the window asks the question of "Ouvrir"; Yes reads it, No does not;
    // other files are not taken.
    void fichier_depose_data() {
        QTest::addColumn<QString>("nom");
        QTest::addColumn<bool>("oui");
        QTest::addColumn<bool>("accepte");
        QTest::addColumn<bool>("lu");
        QTest::newRow("oui") << "Province.CSV" << true << true << true;
        QTest::newRow("non") << "Province.csv" << false << true << false;
        QTest::newRow("pas un .csv") << "Province.txt" << true << false << false;
    }
    void fichier_depose() {
        QFETCH(QString, nom);
        QFETCH(bool, oui);
        QFETCH(bool, accepte);
        QFETCH(bool, lu);
        demarrer();
        QVERIFY(outils_test::ecrire_octets(p(nom), petit_fichier()));
        QMimeData donnees;
        donnees.setUrls({QUrl::fromLocalFile(p(nom))});
        QDragEnterEvent entree(QPoint(50, 50), Qt::CopyAction, &donnees, Qt::LeftButton,
                               Qt::NoModifier);
        QApplication::sendEvent(fenetre_.get(), &entree);
        QCOMPARE(entree.isAccepted(), accepte);
        repondeur r(oui ? QMessageBox::Yes : QMessageBox::No);
        if (accepte) {
            QDropEvent depot(QPointF(50, 50), Qt::CopyAction, &donnees, Qt::LeftButton,
                             Qt::NoModifier);
            QApplication::sendEvent(fenetre_.get(), &depot);
            QTRY_VERIFY(!r.textes.isEmpty());
            QCOMPARE(r.textes[0], etat_->message(message_numerote::lire_provinces));
            QCOMPARE(r.defauts[0], QMessageBox::No);
        }
        QTest::qWait(50);
        QCOMPARE(etat_->provinces.cellule(8, 0), QStringView(lu ? u"Acadie" : u""));
        QCOMPARE(fenetre_->windowTitle(), lu ? QStringLiteral("Tavelmoor — %1[*]").arg(nom)
                                             : QStringLiteral("Tavelmoor[*]"));
    }
};

QTEST_MAIN(test_MDIForm1_fichiers)
#include "test_MDIForm1_fichiers.moc"
