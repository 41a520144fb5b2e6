/*
 * Moves the remembered choices between etat_.retenus, the window and their file.
 * lire_choix_fenetre reads the file and applies it to the menus, the geometry, the docks and the
 * table columns; ecrire_choix_fenetre gathers the same things from the window and writes them. The
 * recent files have a fixed number of menu slots, made once by creer_menu_recents and then filled
 * or hidden by maj_menu_recents after each change of the lists. A click comes back with its slot's
 * index, which is looked up in the lists at that moment.
 */
#include "common/fichiers.h"
#include "core/lang/langue.h"
#include "core/session/choix_retenus.h"
#include "core/table/filtre_tableau.h"
#include "ui/dialogs/messages_ui.h"
#include "ui/main/MDIForm1.h"
#include "ui/main/theme_ui.h"
#include "ui/table/tableau_ui.h"

#include <QAction>
#include <QDir>
#include <QDockWidget>
#include <QMenu>

// The remembered choices: the recent files of the "Fichier" menu, the map files of the last
// confirmed opening, and the main window's size and docks, carried from one run to the next.

namespace {

// The name ties the two halves of the menu together: creer_menu_recents gives it to the action and
// maj_menu_recents finds the action by it. Slot 0 is "recent_csv(0)".
QString nom_recent_csv(int i) {
    return QStringLiteral("recent_csv(%1)").arg(i);
}
QString nom_recent_cartes(int i) {
    return QStringLiteral("recent_cartes(%1)").arg(i);
}

// An "&" of a path is shown, not taken for a mnemonic.
QString sans_mnemonique(QString t) {
    return t.replace(QStringLiteral("&"), QStringLiteral("&&"));
}

} // namespace

// Makes all the slots at once, without captions; the call of maj_menu_recents at the end shows
// those in use.
void MDIForm1::creer_menu_recents(QMenu* fichier) {
    auto* recents = new QMenu(QString::fromUtf8("Fichiers récents"), fichier);
    recents->setObjectName(QStringLiteral("fichiers_recents"));
    recents->menuAction()->setObjectName(QStringLiteral("fichiers_recents"));
    fichier->addMenu(recents);
    for (int i = 0; i < nb_recents; ++i) {
        // The action holds the index and not a path, so it opens whatever file its slot stands for
        // when it is clicked.
        QAction* a = ajouter_action(recents, nom_recent_csv(i), QString());
        connect(a, &QAction::triggered, this, [this, i] { recent_csv_click(i); });
    }
    recents->addSeparator();
    for (int i = 0; i < nb_recents; ++i) {
        QAction* a = ajouter_action(recents, nom_recent_cartes(i), QString());
        connect(a, &QAction::triggered, this, [this, i] { recent_cartes_click(i); });
    }
    maj_menu_recents();
}

// Needs the actions made by creer_menu_recents, so it may run only after that. Call it after any
// change of the two lists, or the captions no longer match what a click opens.
void MDIForm1::maj_menu_recents() {
    const choix_retenus& r = etat_.retenus;
    for (int i = 0; i < nb_recents; ++i) {
        QAction* csv = action(nom_recent_csv(i));
        const bool csv_la = i < r.fichiers_province.size();
        csv->setVisible(csv_la);
        // Slot 0 holding "a&b.csv" is captioned "&1 a&&b.csv": the number is the mnemonic and the
        // path keeps its own sign.
        csv->setText(csv_la ? QStringLiteral("&%1 %2").arg(i + 1).arg(
                                  sans_mnemonique(chemin_natif(r.fichiers_province[i])))
                            : QString());
        QAction* cartes = action(nom_recent_cartes(i));
        const bool cartes_la = i < r.jeux_cartes.size();
        cartes->setVisible(cartes_la);
        cartes->setText(cartes_la ? sans_mnemonique(legende_cartes(r.jeux_cartes[i])) : QString());
    }
    // With both lists empty every slot is hidden, so the submenu is disabled rather than opening
    // on nothing.
    if (QMenu* m = menu(QStringLiteral("fichiers_recents")))
        m->menuAction()->setEnabled(!r.fichiers_province.isEmpty() || !r.jeux_cartes.isEmpty());
}

void MDIForm1::lire_choix_fenetre() {
    QStringList refusees;
    QString mis_de_cote;
    const resultat_fichier r =
        lire_choix_retenus(etat_.dossier_programme, etat_.retenus, &refusees, &mis_de_cote);
    const QString chemin = joindre_chemin(etat_.dossier_programme, nom_choix_retenus);
    // A file that was set aside has its own warning, which takes the place of the one for an
    // unreadable file. The refused entries are told separately, whatever the reading returned.
    if (!mis_de_cote.isEmpty())
        avertir(this, texte_erreur(etat_, erreur_retenus_mis_de_cote)
                          .arg(chemin, r.raison, QDir::toNativeSeparators(mis_de_cote)));
    else if (!r.ok)
        avertir(this, texte_erreur(etat_, erreur_fichier_illisible).arg(chemin, r.raison));
    if (!refusees.isEmpty())
        avertir(this,
                texte_erreur(etat_, erreur_retenus_refuses).arg(u'\n' + refusees.join(u'\n')));
    maj_menu_recents();
    if (QAction* copie = action(QStringLiteral("garder_copie")))
        copie->setChecked(etat_.retenus.garder_copie);
    // Empty bytes mean that nothing was remembered, and the window keeps the layout it was built
    // with.
    if (!etat_.retenus.geometrie.isEmpty()) restoreGeometry(etat_.retenus.geometrie);
    // restoreState finds docks and toolbars by their object names, so they must exist and be named
    // before this, and a renamed dock loses its remembered place.
    if (!etat_.retenus.disposition.isEmpty()) restoreState(etat_.retenus.disposition);
    // A copy: showing a column writes the remembered list anew.
    if (const std::optional<QStringList> cachees = etat_.retenus.colonnes_cachees)
        if (auto* tableau = findChild<fenetre_tableau*>())
            for (const colonne_nommee& c : colonnes_nommees())
                tableau->montrer_colonne(c.colonne, !cachees->contains(c.nom.toString()));
    couleurs_->lire_retenus();
    // A run may end in a position-entry mode, which hides the panel; a start is in "normal".
    if (auto* dock = findChild<QDockWidget*>(QStringLiteral("dock_panneau")))
        dock->setVisible(true);
}

// Must run while the window still has its docks and its table. If no table is found, the hidden
// columns read earlier are written again unchanged.
void MDIForm1::ecrire_choix_fenetre() {
    etat_.retenus.geometrie = saveGeometry();
    etat_.retenus.disposition = saveState();
    if (auto* tableau = findChild<fenetre_tableau*>()) {
        QStringList cachees;
        for (const colonne_nommee& c : colonnes_nommees())
            if (tableau->filtre()->cachee(c.colonne)) cachees << c.nom.toString();
        // An empty list is stored as well and differs from no list: when read back it shows every
        // column, while no list leaves the columns as they are.
        etat_.retenus.colonnes_cachees = cachees;
    }
    couleurs_->ecrire_retenus();
    const resultat_fichier r = ecrire_choix_retenus(etat_.dossier_programme, etat_.retenus);
    if (!r.ok)
        avertir(this,
                texte_erreur(etat_, erreur_fichier_non_ecrit)
                    .arg(joindre_chemin(etat_.dossier_programme, nom_choix_retenus), r.raison));
}

void MDIForm1::fichier_province_retenu(const QString& chemin) {
    retenir_fichier_province(etat_.retenus, chemin);
    maj_menu_recents();
}

void MDIForm1::cartes_confirmees() {
    retenir_cartes(etat_.retenus, etat_.cartes);
    maj_menu_recents();
}

void MDIForm1::recent_csv_click(int index) {
    // There can be more slots than entries, so an index past the end of the list does nothing.
    if (index < 0 || index >= etat_.retenus.fichiers_province.size()) return;
    // Held as a copy, so a change of the recent list during the reading cannot alter the path in
    // use.
    const QString chemin = etat_.retenus.fichiers_province[index];
    // Reading merges into the table, as "Ouvrir" does: the same question first.
    if (!demander(this, etat_, etat_.message(message_numerote::lire_provinces), QMessageBox::No))
        return;
    etat_.reglages.fixer(cle_reglage::csv, chemin);
    lire_province(chemin_natif(chemin));
}

void MDIForm1::recent_cartes_click(int index) {
    if (index < 0 || index >= etat_.retenus.jeux_cartes.size()) return;
    etat_.cartes.fixer_jeu(jeu_a_ouvrir(etat_.retenus.jeux_cartes[index], etat_.cartes));
    // The set is remembered before the maps open, so the list and its menu are up to date whatever
    // afficher_cartes returns.
    cartes_confirmees();
    afficher_cartes();
}
