/*
 * Drives the name prompt as a user would: a fresh state is built for each test, the window is
 * opened on it, characters are typed into its text box and the button or the frame ends the
 * dialog. The outcome is read from the window's visibility, its result, the name it returns and
 * the message boxes caught meanwhile. Menu entries and messages have to be in the state before the
 * window opens or the button is clicked.
 */
#include "core/lang/langue.h"
#include "core/session/etat_application.h"
#include "outils_test.h"
#include "ui/dialogs/Form5.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>
#include <memory>

using outils_test::repondeur;

// The name prompt: what it shows, which names it takes and which it refuses.
class test_Form5 : public QObject {
    Q_OBJECT
    std::unique_ptr<etat_application> etat_;
    // Declared after the state it is built on, so it is destroyed first.
    std::unique_ptr<Form5> invite_;

    // A failed QVERIFY leaves only this helper, so the calling test still runs on.
    void ouvrir() {
        invite_ = std::make_unique<Form5>(*etat_);
        invite_->show();
        QVERIFY(QTest::qWaitForWindowExposed(invite_.get()));
    }
    QLineEdit* text1() { return invite_->findChild<QLineEdit*>(QStringLiteral("Text1")); }
    QPushButton* command1() { return invite_->findChild<QPushButton*>(QStringLiteral("Command1")); }
    // One key event a character, so that any character can be typed.
    void taper(const QString& texte) {
        // Key_unknown carries no key code, so what arrives in the box rests on the event's text
        // alone: "€" or "É" needs no keyboard layout.
        text1()->setFocus();
        for (QChar c : texte)
            QTest::sendKeyEvent(QTest::Click, text1(), Qt::Key_unknown, QString(c), Qt::NoModifier);
    }

private slots:
    void initTestCase() { QApplication::setApplicationName(QStringLiteral("Tavelmoor")); }
    void init() {
        etat_ = std::make_unique<etat_application>();
        // No language file is read here, so the refusal text is set by hand for `confirmer` to
        // compare with.
        etat_->message(message_numerote::rien_choisi) = QStringLiteral("mess13: rien de tapé");
    }
    // The window goes before `init` replaces the state under it.
    void cleanup() { invite_.reset(); }

    // This window matches its keys exactly, the button's key with its trailing blank.
    void legendes_data() {
        QTest::addColumn<QString>("code_label");
        QTest::addColumn<QString>("code_bouton");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("bouton");
        QTest::newRow("aucune") << ""
                                << ""
                                << "Entrez un nom"
                                << "OK";
        QTest::newRow("exactes") << "Form5.Label1"
                                 << "Form5.Command1 "
                                 << "Nom ?"
                                 << "Valider";
        // Only the button falls back to its built-in caption; the label's key still matches.
        QTest::newRow("bouton sans le blanc") << "Form5.Label1"
                                              << "Form5.Command1"
                                              << "Nom ?"
                                              << "OK";
        QTest::newRow("autre casse") << "form5.Label1"
                                     << "FORM5.Command1 "
                                     << "Entrez un nom"
                                     << "OK";
    }
    void legendes() {
        QFETCH(QString, code_label);
        QFETCH(QString, code_bouton);
        QFETCH(QString, label);
        QFETCH(QString, bouton);
        // The row "aucune" leaves the entries untouched, which gives the built-in captions.
        if (!code_label.isEmpty()) {
            etat_->menus.entrees[0] = {code_label, QStringLiteral("Nom ?")};
            etat_->menus.entrees[1] = {code_bouton, QStringLiteral("Valider")};
            etat_->menus.nb = 2;
        }
        ouvrir();
        QCOMPARE(invite_->windowTitle(), QStringLiteral("Tavelmoor"));
        QCOMPARE(invite_->findChild<QLabel*>(QStringLiteral("Label1"))->text(), label);
        QCOMPARE(command1()->text(), bouton);
        QVERIFY(text1()->text().isEmpty());
    }

    void confirmer_data() {
        QTest::addColumn<QString>("tape");
        QTest::addColumn<bool>("accepte");
        QTest::addColumn<QString>("message"); // "mess13", "guillemet" or empty
        QTest::newRow("nom") << "Villes d'Europe" << true << "";
        // Blanks count as a name and come back untrimmed: three typed, three returned.
        QTest::newRow("blancs seuls") << "   " << true << "";
        QTest::newRow("accents et euro") << "Église €" << true << "";
        QTest::newRow("vide") << "" << false << "mess13";
        QTest::newRow("guillemet") << "dit \"grand\"" << false << "guillemet";
    }
    void confirmer() {
        QFETCH(QString, tape);
        QFETCH(bool, accepte);
        QFETCH(QString, message);
        ouvrir();
        taper(tape);
        // Has to exist before the click, since a refusal opens a box that waits for an answer.
        repondeur r;
        QTest::mouseClick(command1(), Qt::LeftButton);
        // A refusal leaves the prompt open, with no name and the result a QDialog starts with,
        // Rejected.
        QCOMPARE(invite_->isVisible(), !accepte);
        QCOMPARE(invite_->nom(), accepte ? tape : QString());
        QCOMPARE(invite_->result(), accepte ? int(QDialog::Accepted) : int(QDialog::Rejected));
        QStringList attendus;
        if (message == "mess13") attendus << etat_->message(message_numerote::rien_choisi);
        if (message == "guillemet") attendus << texte_erreur(*etat_, erreur_guillemet);
        // Comparing the whole list also proves that an accepted name shows no box.
        QCOMPARE(r.textes, attendus);
    }

    // "config.txt" is an 8-bit file: a character it cannot hold is not let into the name.
    void caractere_hors_code_page() {
        ouvrir();
        taper(QStringLiteral("Ωmega"));
        QCOMPARE(text1()->text(), QStringLiteral("mega"));
    }

    // Closing by the frame drops the typed text: the name stays empty even though the box held
    // one.
    void fermer_par_le_cadre() {
        ouvrir();
        taper(QStringLiteral("ignoré"));
        invite_->close();
        QVERIFY(!invite_->isVisible());
        QCOMPARE(invite_->nom(), QString());
        QCOMPARE(invite_->result(), int(QDialog::Rejected));
    }
};

QTEST_MAIN(test_Form5)
#include "test_Form5.moc"
