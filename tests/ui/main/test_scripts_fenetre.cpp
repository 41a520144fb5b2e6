// The calculator, select by expression and the scripts of the main window, used as a user
// would: the menu items, the dialogs' controls by their names, the progress box's Cancel; then
// the table, the history, the selection and the scripts' log.

#include "core/lang/langue.h"
#include "core/session/choix_retenus.h"
#include "outils_test.h"
#include "provinces_essai.h"
#include "ui/main/MDIForm1.h"
#include "ui/main/scripts_ui.h"
#include "ui/panel/panneau_ui.h"

#include <QAction>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDockWidget>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QProgressDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

namespace {

struct cellule {
    int id;
    int colonne;
    const char16_t* texte;
};

constexpr cellule depart[] = {
    {1, col::nom_province, u"Paris"}, {1, col::income, u"12"}, {1, col::férocité, u"1"},
    {2, col::nom_province, u"Tunis"}, {2, col::income, u"2"},  {2, col::férocité, u"1"},
    {3, col::nom_province, u"Fez"},   {3, col::income, u"5"},  {3, col::férocité, u"2"},
};

template <class T> T* enfant(QWidget* w, const char* nom) {
    T* t = w->findChild<T*>(QString::fromUtf8(nom));
    if (!t) qWarning("no %s", nom);
    return t;
}

void cliquer_ok(QWidget* dialogue, const char* boutons,
                Qt::KeyboardModifiers touches = Qt::NoModifier) {
    auto* b = enfant<QDialogButtonBox>(dialogue, boutons);
    if (b) QTest::mouseClick(b->button(QDialogButtonBox::Ok), Qt::LeftButton, touches);
}

} // namespace

class test_scripts_fenetre : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> dossier;
    std::unique_ptr<etat_application> etat;
    std::unique_ptr<MDIForm1> fenetre;

    QString cell(int id, int c) const { return etat->provinces.cellule(id, c).toString(); }
    QList<int> choisies() const { return outils_test::ids_choisis(etat->province_choisie); }
    QString journal() const {
        return fenetre->findChild<QPlainTextEdit*>(QStringLiteral("journal_scripts_texte"))
            ->toPlainText();
    }
    QString ecrire_script(const char* nom, const QByteArray& source) {
        QDir(dossier->path()).mkpath(QStringLiteral("scripts"));
        const QString chemin = dossier->filePath(QStringLiteral("scripts/") + nom);
        QFile f(chemin);
        if (!f.open(QIODevice::WriteOnly) || f.write(source) != source.size()) return {};
        return chemin;
    }
    // Opens the Tools menu as the user does and picks the item named `nom`.
    void choisir_outil(const QString& nom) {
        QMenu* outils = fenetre->menu(QStringLiteral("outils"));
        QVERIFY(outils);
        outils->popup(fenetre->mapToGlobal(QPoint(10, 10)));
        QVERIFY(QTest::qWaitForWindowExposed(outils));
        QAction* a = outils->findChild<QAction*>(nom);
        QVERIFY2(a && outils->actions().contains(a), qPrintable(nom));
        outils->hide();
        a->trigger();
    }

private slots:
    void init() {
        outils_test::taire_notes_offscreen();
        dossier = std::make_unique<QTemporaryDir>();
        etat = std::make_unique<etat_application>();
        QVERIFY(outils_test::lire_anglais(*etat));
        etat->dossier_programme = dossier->path();
        for (const cellule& c : depart)
            etat->document.remplir(c.id, c.colonne, QStringView(c.texte));
        fenetre = std::make_unique<MDIForm1>(*etat);
        fenetre->panneau()->remplir_depuis_langue();
        fenetre->scripts()->appliquer_langue();
        fenetre->show();
        QVERIFY(QTest::qWaitForWindowExposed(fenetre.get()));
    }
    void cleanup() {
        fenetre.reset();
        etat.reset();
        dossier.reset();
    }

    void calculateur() {
        QCOMPARE(fenetre->action(QStringLiteral("calculer"))->text(),
                 QString::fromUtf16(u"Calculate a &column…"));
        QStringList apercu;
        QString nombre;
        outils_test::quand_visible q(QStringLiteral("calcul"), [&](QWidget* d) {
            auto* colonne = enfant<QComboBox>(d, "calcul_colonne");
            colonne->setCurrentIndex(colonne->findData(int(col::income)));
            QTest::keyClicks(enfant<QLineEdit>(d, "calcul_expression"), "income + 2");
            QTest::mouseClick(enfant<QRadioButton>(d, "calcul_toutes"), Qt::LeftButton);
            auto* liste = enfant<QListWidget>(d, "calcul_apercu");
            QTRY_COMPARE(liste->count(), 3);
            for (int i = 0; i < liste->count(); ++i)
                apercu << liste->item(i)->text();
            nombre = enfant<QLabel>(d, "calcul_nombre")->text();
            // The table is still as it was while the preview shows.
            QCOMPARE(cell(1, col::income), QStringLiteral("12"));
            cliquer_ok(d, "calcul_boutons");
        });
        fenetre->action(QStringLiteral("calculer"))->trigger();
        QCOMPARE(q.fois, 1);
        QCOMPARE(apercu.first(), QString::fromUtf16(u"1 (Paris): “12” becomes “14”"));
        QVERIFY2(nombre.startsWith(u"3 "), qPrintable(nombre));
        QCOMPARE(cell(1, col::income), QStringLiteral("14"));
        QCOMPARE(cell(2, col::income), QStringLiteral("4"));
        QCOMPARE(cell(3, col::income), QStringLiteral("7"));
        QCOMPARE(etat->document.pile().count(), 1);
        QCOMPARE(etat->document.pile().undoText(), QStringLiteral("Income (3 provinces)"));
        fenetre->action(QStringLiteral("annuler"))->trigger();
        QCOMPARE(cell(1, col::income), QStringLiteral("12"));
        QCOMPARE(cell(3, col::income), QStringLiteral("5"));
    }

    // A value that the column refuses keeps the dialog open with the reason; nothing changes.
    void calculateur_refuse() {
        etat->document.fixer_choix(2, 1);
        etat->document.fixer_choix(3, 1);
        QString message;
        bool encore_visible = false;
        outils_test::quand_visible q(QStringLiteral("calcul"), [&](QWidget* d) {
            auto* colonne = enfant<QComboBox>(d, "calcul_colonne");
            colonne->setCurrentIndex(colonne->findData(int(col::férocité)));
            // Fez: 10, past the ferocity's range.
            QVERIFY(enfant<QRadioButton>(d, "calcul_choisies")->isChecked());
            QTest::keyClicks(enfant<QLineEdit>(d, "calcul_expression"), "income * 2");
            cliquer_ok(d, "calcul_boutons");
            encore_visible = d->isVisible();
            message = enfant<QLabel>(d, "calcul_nombre")->text();
            auto* b = enfant<QDialogButtonBox>(d, "calcul_boutons");
            QTest::mouseClick(b->button(QDialogButtonBox::Cancel), Qt::LeftButton);
        });
        fenetre->action(QStringLiteral("calculer"))->trigger();
        QCOMPARE(q.fois, 1);
        QVERIFY(encore_visible);
        QVERIFY2(message.contains(u"Fez"), qPrintable(message));
        QCOMPARE(cell(2, col::férocité), QStringLiteral("1"));
        QCOMPARE(cell(3, col::férocité), QStringLiteral("2"));
        QCOMPARE(etat->document.pile().count(), 0);
    }

    void selection_par_expression() {
        QString nombre;
        {
            outils_test::quand_visible q(QStringLiteral("selection_expression"), [&](QWidget* d) {
                QTest::keyClicks(enfant<QLineEdit>(d, "selection_condition"), "income >= 5");
                QTRY_VERIFY(!enfant<QLabel>(d, "selection_nombre")->text().isEmpty());
                nombre = enfant<QLabel>(d, "selection_nombre")->text();
                cliquer_ok(d, "selection_boutons");
            });
            fenetre->action(QStringLiteral("selectionner_expression"))->trigger();
            QCOMPARE(q.fois, 1);
        }
        QCOMPARE(nombre, QStringLiteral("2 province(s)"));
        QCOMPARE(choisies(), (QList<int>{1, 3}));
        QCOMPARE(fenetre->panneau()->boite_selection()->toPlainText(), QStringLiteral("1;3"));

        // Ctrl held on OK: the provinces join the selection.
        outils_test::quand_visible ctrl(QStringLiteral("selection_expression"), [&](QWidget* d) {
            QTest::keyClicks(enfant<QLineEdit>(d, "selection_condition"),
                             "nom_province == \"Tunis\"");
            cliquer_ok(d, "selection_boutons", Qt::ControlModifier);
        });
        fenetre->action(QStringLiteral("selectionner_expression"))->trigger();
        QCOMPARE(ctrl.fois, 1);
        QCOMPARE(choisies(), (QList<int>{1, 2, 3}));
    }

    // A script of the scripts folder, from the Tools menu: one step named after it, its log in
    // the dock, then among the last run.
    void script_du_dossier() {
        const QString chemin =
            ecrire_script("doubler.js", "for (const p of provinces)\n"
                                        "    if (p.income < 10) p.income = p.income * 2;\n"
                                        "tavelmoor.log(\"bonjour\");\n"
                                        "selection = [2];\n");
        QVERIFY(!chemin.isEmpty());
        auto lignes = [this] {
            QString t;
            for (int id = 0; id < nb_ids; ++id)
                t += etat->provinces.cellules_jointes(id, nb_colonnes).toString() + u'\n';
            return t;
        };
        const QString avant = lignes();
        choisir_outil(QStringLiteral("script_dossier(0)"));
        QCOMPARE(cell(1, col::income), QStringLiteral("12"));
        QCOMPARE(cell(2, col::income), QStringLiteral("4"));
        QCOMPARE(cell(3, col::income), QStringLiteral("10"));
        QCOMPARE(etat->document.pile().count(), 1);
        QCOMPARE(etat->document.pile().undoText(), QStringLiteral("doubler.js"));
        QCOMPARE(choisies(), QList<int>{2});
        auto* dock = fenetre->findChild<QDockWidget*>(QStringLiteral("journal_scripts"));
        QVERIFY(dock && dock->isVisible());
        // The script's lines, then the end of the run.
        QCOMPARE(journal().split(u'\n'),
                 (QStringList{"bonjour", "doubler.js: done, 2 cell(s) changed"}));
        QCOMPARE(etat->retenus.scripts, QStringList{chemin});
        // One Ctrl+Z takes the whole run back.
        fenetre->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(fenetre.get()));
        QTest::keyClick(fenetre.get(), Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(lignes(), avant);
        choisir_outil(QStringLiteral("script_recent(0)"));
        QCOMPARE(cell(2, col::income), QStringLiteral("4"));
        QCOMPARE(etat->document.pile().index(), 1);
    }

    void script_en_erreur() {
        ecrire_script("faux.js", "province(1).income = 3;\nnull.x;\n");
        choisir_outil(QStringLiteral("script_dossier(0)"));
        QVERIFY2(journal().contains(u"faux.js:2: TypeError"), qPrintable(journal()));
        QCOMPARE(cell(1, col::income), QStringLiteral("12"));
        QCOMPARE(etat->document.pile().count(), 0);
    }

    // A long run: the window goes on with its events, and Cancel stops it, changing nothing.
    void script_annule() {
        ecrire_script("long.js", "province(1).income = 3;\nwhile (true) {}\n");
        bool barre = false;
        outils_test::quand_visible q(QStringLiteral("progression_script"), [&](QWidget* d) {
            auto* p = qobject_cast<QProgressDialog*>(d);
            barre = p && p->findChild<QProgressBar*>();
            QPushButton* annuler = d->findChild<QPushButton*>();
            if (annuler) QTest::mouseClick(annuler, Qt::LeftButton);
        });
        choisir_outil(QStringLiteral("script_dossier(0)"));
        QCOMPARE(q.fois, 1);
        QVERIFY(barre);
        QVERIFY2(journal().contains(u"long.js: cancelled"), qPrintable(journal()));
        QCOMPARE(cell(1, col::income), QStringLiteral("12"));
        QCOMPARE(etat->document.pile().count(), 0);
    }
};

QTEST_MAIN(test_scripts_fenetre)
#include "test_scripts_fenetre.moc"
