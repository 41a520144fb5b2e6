// The recovery journal as the user meets it: a run that ends without closing its window leaves
// its edits in the journal, and the next start asks whether to restore them; Yes gives back the
// cells, the history and the modified title without writing the province file, No sets the
// journal aside; a file changed since is said and its differing cells listed; a file named on
// the command line waits for the question; a journal that cannot be written is said once.

#include "core/lang/langue.h"
#include "core/province/colonnes.h"
#include "core/province/edition.h"
#include "core/province/fichier_provinces.h"
#include "core/session/journal.h"
#include "fenetre_essai.h"
#include "outils_test.h"
#include "provinces_essai.h"
#include "ui/main/MDIForm1.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

using outils_test::lire_octets;
using outils_test::repondeur;

class test_MDIForm1_journal : public fenetre_essai {
    Q_OBJECT
    QString journal() const { return journal_provinces::chemin_journal(programme_->path()); }
    // `lancer` starts the program up to the window shown (the sprite sets' warnings answered);
    // the question of `demarrer` is the caller's to answer.
    // A run that reads the real file, edits it in three steps and undoes one, then stops without
    // closing: what a crash leaves. The table as it stood is returned.
    QStringList seance_interrompue() {
        programme_ = std::make_unique<QTemporaryDir>();
        QFile::copy(QStringLiteral(TAVELMOOR_LANG "/english.lng"), p("english.lng"));
        outils_test::ecrire_octets(p("config.txt"), "\"LAN\",\"english.lng\",0\r\n");
        QFile::copy(QStringLiteral(TAVELMOOR_REEL "/Province.csv"), p("Province.csv"));
        lancer();
        repondeur r;
        fenetre_->lire_province(p("Province.csv"));
        fenetre_->lire_selection(QStringLiteral("8;12-14"));
        changement(etat_->document, *etat_, col::nom_province, QStringLiteral("Acadia"));
        changement(etat_->document, *etat_, col::religion, QStringLiteral("sunni"));
        fenetre_->lire_selection(QStringLiteral("2018"));
        changement(etat_->document, *etat_, col::culture, QStringLiteral("french"));
        fenetre_->action(QStringLiteral("annuler"))->trigger();
        // What the windows show: the selection and the table's filter.
        fenetre_->lire_selection(QStringLiteral("12-14;30"));
        auto* filtre = fenetre_->findChild<QLineEdit*>(QStringLiteral("filtre_tableau"));
        QTest::keyClicks(filtre, "religion=sunni");
        fenetre_->noter_vue();
        fenetre_->journal()->attendre();
        QStringList t = lignes();
        fenetre_.reset();
        etat_.reset();
        return t;
    }
    static QStringList lignes(const table_provinces& t) { return outils_test::lignes(t); }
    QStringList lignes() const { return lignes(etat_->provinces); }
    // The bar names the file, as the other file messages do; its tooltip has the whole path.
    void nomme_dans_la_barre(const QString& chemin) const {
        const QString natif = QDir::toNativeSeparators(chemin);
        QVERIFY2(message().contains(QFileInfo(chemin).fileName()), qPrintable(message()));
        QVERIFY2(!message().contains(QDir::toNativeSeparators(programme_->path())),
                 qPrintable(message()));
        QVERIFY2(infobulle().contains(natif), qPrintable(infobulle()));
    }

private slots:
    void initTestCase() { outils_test::taire_notes_offscreen(); }

    void oui_retablit_tout() {
        const QStringList avant = seance_interrompue();
        const QByteArray fichier = lire_octets(p("Province.csv"));
        lancer();
        auto r = std::make_unique<repondeur>(QMessageBox::Yes);
        fenetre_->demarrer({QStringLiteral("tavelmoor")});
        QCOMPARE(r->textes.filter(QStringLiteral("not closed normally")).size(), 1);
        QVERIFY2(r->textes[0].startsWith(QStringLiteral("Tavelmoor was not closed normally. "
                                                        "Restore the 4 edits made to "
                                                        "Province.csv after ")),
                 qPrintable(r->textes[0]));
        QCOMPARE(r->defauts[0], QMessageBox::Yes);
        QCOMPARE(r->icones[0], QMessageBox::Question);
        QVERIFY(lignes() == avant);
        // The same history: two steps to undo, one to redo, and undoing them gives the file.
        QCOMPARE(etat_->document.pile().count(), 3);
        QCOMPARE(etat_->document.pile().index(), 2);
        QVERIFY(fenetre_->isWindowModified());
        QCOMPARE(fenetre_->windowTitle(),
                 QCoreApplication::applicationName() + QStringLiteral(" — Province.csv[*]"));
        QVERIFY(message().contains(QStringLiteral("4 edits restored")));
        nomme_dans_la_barre(p("Province.csv"));
        QCOMPARE(lire_octets(p("Province.csv")), fichier);
        QCOMPARE(texte_selection(etat_->province_choisie), QStringLiteral("12-14;30"));
        QCOMPARE(fenetre_->findChild<QLineEdit*>(QStringLiteral("filtre_tableau"))->text(),
                 QStringLiteral("religion=sunni"));
        fenetre_->action(QStringLiteral("annuler"))->trigger();
        fenetre_->action(QStringLiteral("annuler"))->trigger();
        QVERIFY(!fenetre_->isWindowModified());
        document_provinces tel_que_lu;
        tel_que_lu.lire_octets(fichier);
        QVERIFY(lignes() == lignes(tel_que_lu.table()));
        // The journal goes on: a second crash loses nothing either.
        fenetre_->action(QStringLiteral("retablir"))->trigger();
        fenetre_->journal()->attendre();
        const QStringList apres = lignes();
        r.reset();
        fenetre_.reset();
        etat_.reset();
        lancer();
        repondeur r2(QMessageBox::Yes);
        fenetre_->demarrer({QStringLiteral("tavelmoor")});
        QCOMPARE(r2.textes.filter(QStringLiteral("not closed normally")).size(), 1);
        QVERIFY(lignes() == apres);
        QCOMPARE(etat_->document.pile().index(), 1);
    }

    void non_met_de_cote() {
        seance_interrompue();
        lancer();
        repondeur r(QMessageBox::No);
        fenetre_->demarrer({QStringLiteral("tavelmoor")});
        QCOMPARE(r.textes.size(), 1);
        QVERIFY(!QFile::exists(journal()));
        const QStringList ecartes =
            QDir(programme_->path()).entryList({QStringLiteral("tavelmoor-*.journal")});
        QCOMPARE(ecartes.size(), 1);
        QCOMPARE(etat_->document.pile().count(), 0);
        QVERIFY(!etat_->document.fichier().lu);
        // Closing normally after that leaves no journal, and the next start asks nothing.
        {
            repondeur fin(QMessageBox::No);
            fenetre_->close();
        }
        lancer();
        repondeur r2(QMessageBox::Yes);
        fenetre_->demarrer({QStringLiteral("tavelmoor")});
        QCOMPARE(r2.textes.size(), 0);
    }

    void fin_normale_sans_journal() {
        seance_interrompue();
        lancer();
        {
            repondeur r(QMessageBox::Yes);
            fenetre_->demarrer({QStringLiteral("tavelmoor")});
        }
        QVERIFY(QFile::exists(journal()));
        // "No" to the closing question: the edits are given up, the journal with them.
        {
            repondeur r(QMessageBox::No);
            fenetre_->close();
            QCOMPARE(r.textes.size(), 1);
            QCOMPARE(r.defauts[0], QMessageBox::Yes);
        }
        QVERIFY(!QFile::exists(journal()));
    }

    void fichier_change_entre_temps() {
        seance_interrompue();
        // Another program changed the file meanwhile: a name the journal changed, and another.
        QByteArray octets = lire_octets(p("Province.csv"));
        document_provinces autre;
        autre.lire_octets(octets);
        const QString nom_8 = autre.table().cellule(8, col::nom_province).toString();
        const ecriture_cellule e[] = {{8, col::nom_province, QStringLiteral("Ailleurs")},
                                      {30, col::nom_province, QStringLiteral("Trente")}};
        QVERIFY(autre.agir(QStringLiteral("Nom"), e));
        QVERIFY(
            outils_test::ecrire_octets(p("Province.csv"), octets_fichier_provinces(autre.table())));
        lancer();
        auto r = std::make_unique<repondeur>(QMessageBox::Yes);
        fenetre_->demarrer({QStringLiteral("tavelmoor")});
        QVERIFY(r->textes[0].contains(QStringLiteral("The file has changed on disk since")));
        const QStringList listes = r->textes.filter(QStringLiteral("were also changed elsewhere"));
        QCOMPARE(listes.size(), 1);
        QCOMPARE(r->icones[r->textes.indexOf(listes[0])], QMessageBox::Warning);
        QVERIFY2(listes[0].contains(QStringLiteral("province 8, %1: \u201c%2\u201d, now "
                                                   "\u201cAilleurs\u201d")
                                        .arg(colonne_nommee_de(col::nom_province).nom, nom_8)),
                 qPrintable(listes[0]));
        QVERIFY(!listes[0].contains(QStringLiteral("province 30,")));
        QCOMPARE(etat_->provinces.cellule(8, col::nom_province), QStringView(u"Acadia"));
        QCOMPARE(etat_->provinces.cellule(30, col::nom_province), QStringView(u"Trente"));
        // A second crash now asks without the change: the file is the one replayed onto.
        fenetre_->journal()->attendre();

        r.reset();
        fenetre_.reset();
        etat_.reset();
        lancer();
        repondeur r2(QMessageBox::Yes);
        fenetre_->demarrer({QStringLiteral("tavelmoor")});
        QCOMPARE(r2.textes.filter(QStringLiteral("not closed normally")).size(), 1);
        QVERIFY(!r2.textes[0].contains(QStringLiteral("changed on disk")));
        QCOMPARE(r2.textes.filter(QStringLiteral("were also changed elsewhere")).size(), 0);
        QCOMPARE(etat_->provinces.cellule(8, col::nom_province), QStringView(u"Acadia"));
    }

    void ligne_de_commande_attend_la_question_data() {
        QTest::addColumn<int>("reponse_reprise");
        QTest::addColumn<int>("reponse_ouvrir");
        QTest::addColumn<bool>("argument_lu");
        QTest::newRow("non: le fichier donné est lu") << int(QMessageBox::No) << -1 << true;
        QTest::newRow("oui puis non: les modifications restent")
            << int(QMessageBox::Yes) << int(QMessageBox::No) << false;
        QTest::newRow("oui puis oui: le fichier donné remplace")
            << int(QMessageBox::Yes) << int(QMessageBox::Yes) << true;
    }
    void ligne_de_commande_attend_la_question() {
        QFETCH(int, reponse_reprise);
        QFETCH(int, reponse_ouvrir);
        QFETCH(bool, argument_lu);
        const QStringList avant = seance_interrompue();
        QVERIFY(outils_test::ecrire_octets(p("Autre.csv"), "8;Argument\r\n"));
        lancer();
        // The questions answered in turn, the restore's then the reading's; notices with OK.
        QList<QMessageBox::StandardButton> reponses{QMessageBox::StandardButton(reponse_reprise)};
        if (reponse_ouvrir >= 0) reponses << QMessageBox::StandardButton(reponse_ouvrir);
        // Reading the file then first offers to save the restored edits: No drops them.
        const bool enregistrer_avant = reponse_ouvrir == QMessageBox::Yes;
        if (enregistrer_avant) reponses << QMessageBox::No;
        QStringList textes;
        QTimer minuterie;
        connect(&minuterie, &QTimer::timeout, [&] {
            for (QWidget* w : QApplication::topLevelWidgets()) {
                auto* boite = qobject_cast<QMessageBox*>(w);
                if (!boite || !boite->isVisible()) continue;
                if (!boite->button(QMessageBox::Yes)) {
                    boite->button(QMessageBox::Ok)->click();
                    continue;
                }
                textes << boite->text();
                if (!reponses.isEmpty()) boite->button(reponses.takeFirst())->click();
            }
        });
        minuterie.start(20);
        fenetre_->demarrer({QStringLiteral("tavelmoor"), p("Autre.csv")});
        QCOMPARE(textes.size(), enregistrer_avant ? 3 : reponse_ouvrir >= 0 ? 2 : 1);
        QVERIFY(reponses.isEmpty());
        QVERIFY(textes[0].startsWith(QStringLiteral("Tavelmoor was not closed normally.")));
        QCOMPARE(etat_->provinces.cellule(8, col::nom_province) == u"Argument", argument_lu);
        if (!argument_lu) QVERIFY(lignes() == avant);
    }

    void journal_impossible_dit_une_fois() {
        programme_ = std::make_unique<QTemporaryDir>();
        QFile::copy(QStringLiteral(TAVELMOOR_LANG "/english.lng"), p("english.lng"));
        outils_test::ecrire_octets(p("config.txt"), "\"LAN\",\"english.lng\",0\r\n");
        QFile::copy(QStringLiteral(TAVELMOOR_REEL "/Province.csv"), p("Province.csv"));
        // A folder where the journal would go: it cannot be written, whoever runs the test.
        QVERIFY(QDir().mkpath(journal()));
        lancer();
        repondeur r;
        fenetre_->lire_province(p("Province.csv"));
        fenetre_->lire_selection(QStringLiteral("8"));
        for (const char* nom : {"Un", "Deux", "Trois"})
            changement(etat_->document, *etat_, col::nom_province, QString::fromLatin1(nom));
        fenetre_->journal()->attendre();
        QTRY_COMPARE(r.textes.filter(QStringLiteral("recovery journal")).size(), 1);
        QVERIFY(message().contains(QStringLiteral("recovery journal")));
        nomme_dans_la_barre(journal());
        // The warning keeps the whole path.
        QVERIFY(r.textes.filter(QDir::toNativeSeparators(journal())).size() == 1);
        fenetre_->lire_province(p("Province.csv"));
        changement(etat_->document, *etat_, col::nom_province, QStringLiteral("Quatre"));
        fenetre_->journal()->attendre();
        QTest::qWait(100);
        QCOMPARE(r.textes.filter(QStringLiteral("recovery journal")).size(), 1);
        QCOMPARE(etat_->provinces.cellule(8, col::nom_province), QStringView(u"Quatre"));
    }
};

QTEST_MAIN(test_MDIForm1_journal)
#include "test_MDIForm1_journal.moc"
