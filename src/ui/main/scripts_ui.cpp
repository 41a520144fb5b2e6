/*
 * Adds the calculation and the selection by expression to the edit menu, and a menu from which
 * scripts are run, with a dock for their log. Each way of starting a script ends in executer,
 * which reads the file, runs it in the background and applies its writes to the document only if
 * the run succeeded. The script menu is built anew each time it opens, from the scripts folder and
 * the remembered scripts. Captions come from appliquer_langue, at creation and after each reading
 * of a language.
 */
#include "ui/main/scripts_ui.h"

#include "common/fichiers.h"
#include "core/lang/langue.h"
#include "core/province/edition.h"
#include "core/script/moteur_script.h"
#include "core/session/choix_retenus.h"
#include "ui/dialogs/calcul_ui.h"
#include "ui/dialogs/execution_ui.h"
#include "ui/dialogs/messages_ui.h"
#include "ui/dialogs/selection_expression_ui.h"
#include "ui/main/MDIForm1.h"

#include <QDir>
#include <QDockWidget>
#include <QFileDialog>
#include <QFileInfo>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>

// The "edition" and "langue" menus must already be in the window. Without the first, calculer_ and
// selectionner_ stay null and their commands do not exist.
scripts_fenetre::scripts_fenetre(const liens_scripts& liens, MDIForm1& fenetre)
    : QObject(&fenetre), liens_(liens), fenetre_(fenetre) {
    setObjectName(QStringLiteral("scripts_fenetre"));
    if (QMenu* edition = fenetre_.menu(QStringLiteral("edition"))) {
        edition->addSeparator();
        calculer_ = new QAction(&fenetre_);
        calculer_->setObjectName(QStringLiteral("calculer"));
        edition->addAction(calculer_);
        connect(calculer_, &QAction::triggered, this, &scripts_fenetre::calculer);
        selectionner_ = new QAction(&fenetre_);
        selectionner_->setObjectName(QStringLiteral("selectionner_expression"));
        edition->addAction(selectionner_);
        connect(selectionner_, &QAction::triggered, this,
                &scripts_fenetre::selectionner_expression);
    }
    outils_ = new QMenu(&fenetre_);
    outils_->setObjectName(QStringLiteral("outils"));
    outils_->menuAction()->setObjectName(QStringLiteral("outils"));
    // Before the Langue menu, so that the language and the about box stay last.
    QAction* avant = nullptr;
    // If there is no such menu, avant stays null and insertMenu puts the new one at the end of the
    // bar.
    if (QMenu* langue = fenetre_.menu(QStringLiteral("langue"))) avant = langue->menuAction();
    fenetre_.menuBar()->insertMenu(avant, outils_);
    // Owned by the window and not by the menu: maj_menu clears the menu, which deletes the actions
    // the menu owns, and this one has to be added again each time.
    script_ = new QAction(&fenetre_);
    script_->setObjectName(QStringLiteral("script"));
    connect(script_, &QAction::triggered, this, &scripts_fenetre::choisir_script);
    connect(outils_, &QMenu::aboutToShow, this, &scripts_fenetre::maj_menu);

    dock_ = new QDockWidget(&fenetre_);
    dock_->setObjectName(QStringLiteral("journal_scripts"));
    texte_ = new QPlainTextEdit(dock_);
    texte_->setObjectName(QStringLiteral("journal_scripts_texte"));
    texte_->setReadOnly(true);
    dock_->setWidget(texte_);
    fenetre_.addDockWidget(Qt::BottomDockWidgetArea, dock_);
    dock_->hide();
    connect(&liens_.document, &document_provinces::langue_lue, this,
            &scripts_fenetre::appliquer_langue);
    // Only now, since it sets texts on script_, outils_ and dock_ without testing them.
    appliquer_langue();
    maj_menu();
}

void scripts_fenetre::appliquer_langue() {
    if (calculer_) calculer_->setText(texte_script(liens_.langue, u"menu_calculer"));
    if (selectionner_) selectionner_->setText(texte_script(liens_.langue, u"menu_selectionner"));
    script_->setText(texte_script(liens_.langue, u"menu_script"));
    outils_->setTitle(texte_script(liens_.langue, u"menu_outils"));
    dock_->setWindowTitle(texte_script(liens_.langue, u"journal_titre"));
}

void scripts_fenetre::maj_menu() {
    // The script entries belong to the menu and are deleted here with their connections, so
    // repeated openings do not pile them up.
    outils_->clear();
    outils_->addAction(script_);
    // The path is captured by value, because the file list of the folder is gone by the time an
    // entry is clicked.
    auto ajouter = [this](const QString& nom, const QString& legende, const QString& chemin) {
        QAction* a = outils_->addAction(legende);
        a->setObjectName(nom);
        a->setData(chemin);
        connect(a, &QAction::triggered, this, [this, chemin] { executer(chemin); });
    };
    // The folder is read each time the menu opens: a script added meanwhile is there.
    const QDir dossier(joindre_chemin(liens_.dossier_programme, QStringLiteral("scripts")));
    // Plain files only, sorted without regard to case, so "b.js" comes after "A.js". A folder that
    // does not exist gives an empty list, and then no separator either.
    const QStringList fichiers =
        dossier.entryList({QStringLiteral("*.js")}, QDir::Files, QDir::Name | QDir::IgnoreCase);
    if (!fichiers.isEmpty()) outils_->addSeparator();
    for (int i = 0; i < fichiers.size(); ++i)
        ajouter(QStringLiteral("script_dossier(%1)").arg(i), fichiers[i],
                dossier.filePath(fichiers[i]));
    // executer changes this list through retenir_script; the menu shows the change at its next
    // opening.
    const QStringList& recents = liens_.retenus.scripts;
    if (!recents.isEmpty()) outils_->addSeparator();
    for (int i = 0; i < recents.size(); ++i)
        ajouter(QStringLiteral("script_recent(%1)").arg(i),
                QStringLiteral("&%1 %2").arg(i + 1).arg(QFileInfo(recents[i]).fileName()),
                recents[i]);
}

// Writes to the widget directly, so it is for the window's own thread; lines from a running script
// go through the queued call in executer.
void scripts_fenetre::journal(const QString& texte) {
    texte_->appendPlainText(texte);
}

// A cancelled dialog leaves the document untouched. The result and the column are read from the
// dialog after it closes, while d still exists.
void scripts_fenetre::calculer() {
    dialogue_calcul d(liens_.document, liens_.langue, &fenetre_);
    if (d.exec() != QDialog::Accepted) return;
    appliquer_calcul(liens_.document, liens_.langue, d.resultat(), d.colonne());
}

void scripts_fenetre::selectionner_expression() {
    dialogue_selection_expression d(liens_.document, liens_.langue, &fenetre_);
    if (d.exec() != QDialog::Accepted) return;
    // Through the document, as every other way of selecting: the views follow it.
    liens_.document.choisir(d.ids(), d.ajouter() ? mode_choix::ajouter : mode_choix::remplacer);
}

void scripts_fenetre::choisir_script() {
    const QString chemin = QFileDialog::getOpenFileName(
        &fenetre_, texte_script(liens_.langue, u"choisir_script"),
        joindre_chemin(liens_.dossier_programme, QStringLiteral("scripts")),
        texte_script(liens_.langue, u"filtre_fichiers"));
    // A cancelled file dialog returns an empty path, and nothing is run.
    if (!chemin.isEmpty()) executer(chemin);
}

// Returns true only if the script ran to its end and its writes were handed to the document; an
// unreadable file and a failed run both give false.
bool scripts_fenetre::executer(const QString& chemin) {
    QByteArray octets;
    if (const resultat_fichier r = lire_fichier_entier(chemin, octets, taille_max::scripts);
        !r.ok) {
        avertir(&fenetre_, liens_.langue,
                texte_erreur(liens_.langue, erreur_fichier_illisible).arg(chemin, r.raison));
        return false;
    }
    // Remembered as soon as it could be read, so a script that then fails is still among the
    // recent ones to be tried again.
    retenir_script(liens_.retenus, chemin);
    const QString nom = QFileInfo(chemin).fileName();
    const QString source = QString::fromUtf8(octets);
    dock_->show();
    dock_->raise();
    // The log comes from the worker's thread: each line is handed to this window's own.
    QPointer<QPlainTextEdit> texte = texte_;
    // Both captures are copies because the queued call runs later, when the caller's line may be
    // gone. The QPointer turns null if the text widget is destroyed in the meantime, and the line
    // is then dropped.
    auto ligne = [texte](const QString& l) {
        QMetaObject::invokeMethod(
            texte,
            [texte, l] {
                if (texte) texte->appendPlainText(l);
            },
            Qt::QueuedConnection);
    };
    // The call returns the result of the run, so source, nom and ligne, captured by reference,
    // outlive their use in the worker.
    const resultat_script r = executer_en_fond(
        &fenetre_, liens_.langue, texte_script(liens_.langue, u"execution").arg(nom),
        [&](controle_script& controle) {
            return executer_script(
                {liens_.langue, liens_.document, delai_script_defaut_ms, &controle, ligne}, source,
                nom);
        });
    // A failed run leaves only its message in the log: none of the writes it had gathered reach
    // the document.
    if (!r.reussie()) {
        journal(r.message);
        return false;
    }
    // The writes are applied here, after the run, and not from the worker, so the document's
    // signals reach the views from the window's own thread.
    appliquer_script(liens_.document, r, nom);
    journal(texte_script(liens_.langue, u"fini").arg(nom).arg(r.ecritures.size()));
    return true;
}
