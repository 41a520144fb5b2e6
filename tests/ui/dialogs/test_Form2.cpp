// The map files dialog: its captions, its checks, the coordinates it stores and how its closing
// tells a confirmed dialog from a cancelled one.

#include "core/session/choix_retenus.h"
#include "core/session/etat_application.h"
#include "outils_test.h"
#include "ui/dialogs/Form2.h"
#include "ui/dialogs/Form4.h"

#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

// Drives a real Form2 through its child widgets and checks both what it shows and what it leaves
// in the application state. Qt Test runs init and cleanup around every test and every data row, so
// a case starts with a new folder, state and visible dialog. Input goes in through remplir and ok,
// while modal windows are handled by timer-driven helpers that must exist before the click that
// opens them. Results are read from the dialog's result code, from its cartes() and from the state
// it was built on. Tests that need something in place at construction set it first and build the
// dialog again.
class test_Form2 : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void legendes();
    void coordonnees_data();
    void coordonnees();
    void refus_data();
    void refus();
    void carte2_vide_garde_l_ancienne();
    void choix_d_un_bitmap();
    void fermeture_par_le_cadre_apres_choix();
    void ouvre_avec_les_dernieres_cartes();
    void annuler_data();
    void annuler();

private:
    // Looked up by object name in the current dialog, so a pointer obtained here must not be kept
    // once the dialog is rebuilt. A name that matches no child gives null, which most callers
    // dereference directly.
    QLineEdit* texte(const QString& nom) const { return dialogue->findChild<QLineEdit*>(nom); }
    QPushButton* bouton(const QString& nom) const { return dialogue->findChild<QPushButton*>(nom); }
    void remplir(const QString& c1, const QString& c2, const QString& id, const QString& x,
                 const QString& y) {
        // setText replaces what the field holds, whereas the coordinates below are typed key by
        // key and join whatever is already there. An empty coordinate types nothing.
        texte(QStringLiteral("Text1(0)"))->setText(c1);
        texte(QStringLiteral("Text1(1)"))->setText(c2);
        texte(QStringLiteral("Text1(2)"))->setText(id);
        QTest::keyClicks(texte(QStringLiteral("Text3")), x);
        QTest::keyClicks(texte(QStringLiteral("Text4")), y);
    }
    // The click is delivered synchronously: if the dialog opens a message box, this call returns
    // after that box has closed. A test that expects a refusal therefore needs a repondeur alive
    // beforehand, or it would wait here.
    void ok() { QTest::mouseClick(bouton(QStringLiteral("Command1")), Qt::LeftButton); }

    // Declaration order matters: members are destroyed in reverse, so the dialog goes before the
    // state it was given, and the state before its folder.
    std::unique_ptr<QTemporaryDir> dossier;
    std::unique_ptr<etat_application> etat;
    std::unique_ptr<Form2> dialogue;
};

void test_Form2::init() {
    dossier = std::make_unique<QTemporaryDir>();
    etat = std::make_unique<etat_application>();
    etat->dossier_programme = dossier->path();
    // A known starting value for the bitmap setting, which annuler expects to find again after a
    // cancelled choice.
    etat->reglages.fixer(cle_reglage::bmp, dossier->filePath(QStringLiteral("carte.bmp")));
    // Recognisable texts for the two numbered messages, so that refus can tell from the box which
    // check refused the input.
    etat->message(message_numerote::deux_coordonnees) = QStringLiteral("coordonnées manquantes");
    etat->message(message_numerote::cartes_requises) = QStringLiteral("cartes manquantes");
    dialogue = std::make_unique<Form2>(
        acces_form2{*etat, etat->reglages, etat->gfx, etat->retenus, etat->cartes});
    dialogue->show();
}

// Dialog first, since it was built on parts of the state.
void test_Form2::cleanup() {
    dialogue.reset();
    etat.reset();
    dossier.reset();
}

void test_Form2::legendes() {
    // The captions must be in the menu list before construction, so the dialog made by init is
    // dropped and a new one is built after the entries are added.
    dialogue.reset();
    auto entree = [this](const char* code, const char* texte) {
        // Appends at the current count and then raises it, so entries stay contiguous from the
        // list's start.
        etat->menus.entrees[size_t(etat->menus.nb++)] = {QString::fromUtf8(code),
                                                         QString::fromUtf8(texte)};
    };
    entree("Form2.Label1", "Map 1");
    entree("Form2.Label6", "Name the three bitmaps.");
    // Codes are matched with their case: this entry must have no effect, and Label5 is expected to
    // keep its built-in "Carte 2".
    entree("form2.label5", "wrong case");
    entree("Form2.Label3", "Coordinates  X");
    entree("Form2.Command1", "Done");
    dialogue = std::make_unique<Form2>(
        acces_form2{*etat, etat->reglages, etat->gfx, etat->retenus, etat->cartes});
    QCOMPARE(dialogue->windowTitle(), QStringLiteral("Tavelmoor"));
    auto legende = [this](const char* nom) {
        return dialogue->findChild<QLabel*>(QString::fromLatin1(nom))->text();
    };
    QCOMPARE(legende("Label1"), QStringLiteral("Map 1"));
    QCOMPARE(legende("Label5"), QStringLiteral("Carte 2"));
    // Label2 and Label4 have no entry at all and so show their built-in French captions.
    QCOMPARE(legende("Label2"), QStringLiteral("Fichier ID"));
    QCOMPARE(legende("Label6"), QStringLiteral("Name the three bitmaps."));
    QCOMPARE(legende("Label3"), QStringLiteral("Coordinates  X"));
    QCOMPARE(legende("Label4"), QString::fromUtf8("Coordonnées  Y"));
    QCOMPARE(bouton(QStringLiteral("Command1"))->text(), QStringLiteral("Done"));
    for (int i = 0; i < 3; ++i) {
        QCOMPARE(bouton(QStringLiteral("Command2(%1)").arg(i))->text(), QStringLiteral("..."));
        QVERIFY(texte(QStringLiteral("Text1(%1)").arg(i))->text().isEmpty());
    }
}

void test_Form2::coordonnees_data() {
    QTest::addColumn<QString>("x");
    QTest::addColumn<QString>("y");
    QTest::addColumn<double>("coord_x");
    QTest::addColumn<int>("coord_y");
    // clang-format off
    QTest::newRow("demi pair vers le bas") << "12.5" << "10.5" << 12.5 << 10;
    // Y is rounded with halves going to the even neighbour: 10.5 in the row above gives 10, 11.5
    // here gives 12. X keeps its fraction, as 12.5 shows.
    QTest::newRow("demi pair vers le haut") << "0" << "11.5" << 0.0 << 12;
    // Text that does not start with a number counts as 0 and is not refused.
    QTest::newRow("lettres") << "abc" << "xyz" << 0.0 << 0;
    // Reading skips the leading space and stops at the comma, so " 3,7" gives 3 and not 3.7. The
    // half in -4.5 goes to the even -4.
    QTest::newRow("virgule et négatif") << " 3,7" << "-4.5" << 3.0 << -4;
    // D is accepted as an exponent letter just like e, so "2D2" is 2 times 100.
    QTest::newRow("exposant") << "1e3" << "2D2" << 1000.0 << 200;
    // Y is checked after rounding: -32768.4 becomes -32768, the lowest 16-bit value, and 32767.4
    // in the next row becomes the highest.
    QTest::newRow("bornes") << "-2.25" << "-32768.4" << -2.25 << -32768;
    QTest::newRow("borne haute") << "9472" << "32767.4" << 9472.0 << 32767;
    // Both ends of X's range, plus and minus 1e9, are themselves accepted.
    QTest::newRow("X au plus haut") << "1e9" << "0" << 1e9 << 0;
    QTest::newRow("X au plus bas") << "-1000000000" << "0" << -1e9 << 0;
    // clang-format on
}

void test_Form2::coordonnees() {
    QFETCH(QString, x);
    QFETCH(QString, y);
    QFETCH(double, coord_x);
    QFETCH(int, coord_y);
    remplir(QStringLiteral("c1.bmp"), QString(), QStringLiteral("id.bmp"), x, y);
    // No box is expected, but if one came up it would be answered and recorded, so the test would
    // fail on the next comparison instead of hanging.
    outils_test::repondeur r;
    ok();
    QCOMPARE(r.textes, QStringList());
    QVERIFY(!dialogue->isVisible());
    QCOMPARE(dialogue->result(), int(QDialog::Accepted));
    QCOMPARE(dialogue->cartes().carte1, QStringLiteral("c1.bmp"));
    QCOMPARE(dialogue->cartes().fichier_id, QStringLiteral("id.bmp"));
    QCOMPARE(dialogue->cartes().coord_x, coord_x);
    // QCOMPARE needs both sides of one type, hence the widening of the 16-bit Y.
    QCOMPARE(int(dialogue->cartes().coord_y), coord_y);
}

void test_Form2::refus_data() {
    QTest::addColumn<QString>("carte1");
    QTest::addColumn<QString>("id");
    QTest::addColumn<QString>("x");
    QTest::addColumn<QString>("y");
    QTest::addColumn<QString>("message");
    // clang-format off
    QTest::newRow("X vide") << "c1" << "id" << "" << "5" << "coordonnées manquantes";
    QTest::newRow("Y vide") << "c1" << "id" << "5" << "" << "coordonnées manquantes";
    // With everything missing, the coordinates message is the one expected, which fixes the order
    // of the checks: coordinates before maps.
    QTest::newRow("tout vide") << "" << "" << "" << "" << "coordonnées manquantes";
    QTest::newRow("carte 1 vide") << "" << "id" << "5" << "5" << "cartes manquantes";
    QTest::newRow("id vide") << "c1" << "" << "5" << "5" << "cartes manquantes";
    QTest::newRow("Y trop grand") << "c1" << "id" << "5" << "32768" << "Y";
    // 32767.5 rounds to the even 32768, one past the 16-bit range, while 32767.4 in
    // coordonnees_data still fits.
    QTest::newRow("Y arrondi au-delà") << "c1" << "id" << "5" << "32767.5" << "Y";
    QTest::newRow("Y trop petit") << "c1" << "id" << "5" << "-32768.6" << "Y";
    QTest::newRow("Y immense") << "c1" << "id" << "5" << "1e400" << "Y";
    // A click would write "inf" or a number of hundreds of digits into the province file.
    QTest::newRow("X infini") << "c1" << "id" << "1e400" << "5" << "X";
    QTest::newRow("X moins l'infini") << "c1" << "id" << "-1e400" << "5" << "X";
    QTest::newRow("X immense") << "c1" << "id" << "1e300" << "5" << "X";
    QTest::newRow("X juste au-delà") << "c1" << "id" << "1000000000.5" << "5" << "X";
    QTest::newRow("X trop petit") << "c1" << "id" << "-1e10" << "5" << "X";
    // clang-format on
}

void test_Form2::refus() {
    QFETCH(QString, carte1);
    QFETCH(QString, id);
    QFETCH(QString, x);
    QFETCH(QString, y);
    QFETCH(QString, message);
    // Values unlike those typed below, so that a partial store before the refusal would show.
    etat->cartes.carte1 = QStringLiteral("avant");
    etat->cartes.coord_y = 3;
    etat->cartes.coord_x = 2.5;
    remplir(carte1, QStringLiteral("c2"), id, x, y);
    {
        outils_test::repondeur r;
        ok();
        // One box per refusal, even when several fields are wrong.
        QCOMPARE(r.textes.size(), 1);
        QVERIFY2(r.textes[0].contains(message), qPrintable(r.textes[0]));
        QCOMPARE(r.icones[0], QMessageBox::Warning);
    }
    QVERIFY(dialogue->isVisible());
    QCOMPARE(etat->cartes.carte1, QStringLiteral("avant"));
    QCOMPARE(etat->cartes.coord_y, qint16(3));
    QCOMPARE(etat->cartes.coord_x, 2.5);
    // The second map was filled in with "c2", yet nothing of it may reach the state when another
    // field is refused.
    QVERIFY(etat->cartes.carte2.isEmpty());
    dialogue->close();
    QCOMPARE(dialogue->result(), int(QDialog::Rejected));
}

void test_Form2::carte2_vide_garde_l_ancienne() {
    // Set after the dialog was built, and still expected to survive an OK with the second map left
    // empty.
    etat->cartes.carte2 = QStringLiteral("ancienne.bmp");
    remplir(QStringLiteral("a.bmp"), QString(), QStringLiteral("b.bmp"), QStringLiteral("1"),
            QStringLiteral("2"));
    ok();
    QCOMPARE(dialogue->cartes().carte2, QStringLiteral("ancienne.bmp"));

    dialogue = std::make_unique<Form2>(
        acces_form2{*etat, etat->reglages, etat->gfx, etat->retenus, etat->cartes});
    dialogue->show();
    remplir(QStringLiteral("a.bmp"), QStringLiteral("nouvelle.bmp"), QStringLiteral("b.bmp"),
            QStringLiteral("1"), QStringLiteral("2"));
    ok();
    QCOMPARE(dialogue->cartes().carte2, QStringLiteral("nouvelle.bmp"));
    QCOMPARE(dialogue->result(), int(QDialog::Accepted));
}

// The chooser is answered as it answers: the chosen path in `BMP` and accepted, or rejected
// when cancelled.
void test_Form2::choix_d_un_bitmap() {
    QString cle;
    {
        // The click below blocks while Form4 is open; the timer fires inside that wait and plays
        // the user's part. The enclosing block ends this watcher before the second click, where it
        // could otherwise accept the next Form4 as well.
        outils_test::quand_visible choisir(QStringLiteral("Form4"), [this, &cle](QWidget* w) {
            cle = qobject_cast<Form4*>(w)->cle();
            etat->reglages.fixer(cle_reglage::bmp, QStringLiteral("/jeu/carte2.bmp"));
            static_cast<QDialog*>(w)->accept();
        });
        QTest::mouseClick(bouton(QStringLiteral("Command2(1)")), Qt::LeftButton);
        QCOMPARE(choisir.fois, 1);
    }
    QCOMPARE(cle, QStringLiteral("BMP"));
    QCOMPARE(texte(QStringLiteral("Text1(1)"))->text(), QStringLiteral("/jeu/carte2.bmp"));
    QVERIFY(texte(QStringLiteral("Text1(0)"))->text().isEmpty());
    {
        outils_test::quand_visible annuler(QStringLiteral("Form4"), [this](QWidget* w) {
            // The setting changes although the chooser is rejected, so the field must follow the
            // chooser's result and not merely the setting.
            etat->reglages.fixer(cle_reglage::bmp, QStringLiteral("/jeu/autre.bmp"));
            static_cast<QDialog*>(w)->reject();
        });
        QTest::mouseClick(bouton(QStringLiteral("Command2(1)")), Qt::LeftButton);
        QCOMPARE(annuler.fois, 1);
    }
    QCOMPARE(texte(QStringLiteral("Text1(1)"))->text(), QStringLiteral("/jeu/carte2.bmp"));
}

void test_Form2::fermeture_par_le_cadre_apres_choix() {
    etat->cartes.carte1 = QStringLiteral("avant");
    {
        outils_test::quand_visible choisir(QStringLiteral("Form4"), [this](QWidget* w) {
            etat->reglages.fixer(cle_reglage::bmp, QStringLiteral("/jeu/carte1.bmp"));
            static_cast<QDialog*>(w)->accept();
        });
        QTest::mouseClick(bouton(QStringLiteral("Command2(0)")), Qt::LeftButton);
    }
    // Accepting the chooser must neither close this dialog nor make its later closing count as a
    // confirmation.
    QVERIFY(dialogue->isVisible());
    dialogue->close();
    QCOMPARE(dialogue->result(), int(QDialog::Rejected));
    QCOMPARE(etat->cartes.carte1, QStringLiteral("avant"));
}

// The dialog opens with the files and coordinates last confirmed; OK takes them as they are.
void test_Form2::ouvre_avec_les_dernieres_cartes() {
    dialogue.reset();
    // The remembered choice has to be in place before construction, because the fields are filled
    // from it then.
    etat->retenus.cartes = cartes_retenues{QStringLiteral("/j/c1.bmp"), QStringLiteral("/j/c2.bmp"),
                                           QStringLiteral("/j/id.bmp"), -12.25, qint16(-7)};
    dialogue = std::make_unique<Form2>(
        acces_form2{*etat, etat->reglages, etat->gfx, etat->retenus, etat->cartes});
    dialogue->show();
    QCOMPARE(texte(QStringLiteral("Text1(0)"))->text(), QStringLiteral("/j/c1.bmp"));
    QCOMPARE(texte(QStringLiteral("Text1(1)"))->text(), QStringLiteral("/j/c2.bmp"));
    QCOMPARE(texte(QStringLiteral("Text1(2)"))->text(), QStringLiteral("/j/id.bmp"));
    QCOMPARE(texte(QStringLiteral("Text3"))->text(), QStringLiteral("-12.25"));
    QCOMPARE(texte(QStringLiteral("Text4"))->text(), QStringLiteral("-7"));
    ok();
    QCOMPARE(dialogue->result(), int(QDialog::Accepted));
    // Compares the whole record, so both coordinates must survive the trip to text and back, sign
    // and fraction included.
    QCOMPARE(dialogue->cartes(), *etat->retenus.cartes);
}

void test_Form2::annuler_data() {
    QTest::addColumn<bool>("par_echap");
    QTest::newRow("bouton") << false;
    QTest::newRow("Échap") << true;
}

// Cancel, by its button or by Escape, leaves everything as it was, the chooser's bitmap
// setting included.
void test_Form2::annuler() {
    QFETCH(bool, par_echap);
    // Copied before the chooser runs, since accepting it overwrites the setting with
    // "/jeu/carte1.bmp"; cancelling must bring this value back.
    const QString bmp = etat->reglages.bmp();
    etat->cartes.carte1 = QStringLiteral("avant");
    {
        outils_test::quand_visible choisir(QStringLiteral("Form4"), [this](QWidget* w) {
            etat->reglages.fixer(cle_reglage::bmp, QStringLiteral("/jeu/carte1.bmp"));
            static_cast<QDialog*>(w)->accept();
        });
        QTest::mouseClick(bouton(QStringLiteral("Command2(0)")), Qt::LeftButton);
    }
    remplir(QStringLiteral("/jeu/carte1.bmp"), {}, QStringLiteral("/jeu/id.bmp"),
            QStringLiteral("3"), QStringLiteral("4"));
    QPushButton* annuler = bouton(QStringLiteral("annuler"));
    QVERIFY(annuler);
    QCOMPARE(annuler->text(), QStringLiteral("Annuler"));
    if (par_echap)
        QTest::keyClick(texte(QStringLiteral("Text3")), Qt::Key_Escape);
    else
        QTest::mouseClick(annuler, Qt::LeftButton);
    // Escape was sent to the X field, not to the dialog, so the key has to pass through the line
    // edit to have this effect.
    QVERIFY(!dialogue->isVisible());
    QCOMPARE(dialogue->result(), int(QDialog::Rejected));
    QCOMPARE(etat->cartes.carte1, QStringLiteral("avant"));
    QCOMPARE(etat->cartes.coord_x, 0.0);
    QCOMPARE(etat->reglages.bmp(), bmp);
}

// Supplies main with the application object that widgets need. The class carries Q_OBJECT inside a
// .cpp, so moc's output is included right after.
QTEST_MAIN(test_Form2)
#include "test_Form2.moc"
