#include "app/MDIForm1.h"
#include "app/langue.h"
#include "app/messages_ui.h"
#include "dialogs/Form2.h"
#include "map/Form1.h"
#include "map/saisie_position.h"
#include "panel/panneau_ui.h"

#include <QAction>
#include <QDockWidget>
#include <QLabel>
#include <QMdiArea>
#include <QMenu>

// "Ouvrir cartes", the Carte and Mode menus and the repaint of the map pictures.

void MDIForm1::ouvrir_cartes_click() {
    etat_.retour_dialogue = 0;
    {
        Form2 dialogue(etat_, this);
        dialogue.exec();
    }
    if (etat_.retour_dialogue != 0) return;
    cartes_confirmees();
    afficher_cartes();
}

bool MDIForm1::afficher_cartes() {
    bitmaps_carte bitmaps;
    const std::vector<echec_carte> echecs =
        charger_cartes(etat_.carte1, etat_.carte2, etat_.fichier_id, bitmaps);
    for (const echec_carte& e : echecs)
        avertir(this, texte_erreur(etat_, erreur_fichier_illisible).arg(e.chemin, e.raison));
    // Without map 1 or the id map there is nothing to show or to pick from: the window and the
    // menus stay as they were.
    if (bitmaps.carte1.isNull() || bitmaps.id.isNull()) return false;

    // The new bitmaps are read before the old window goes, so that a failure keeps it.
    if (form1_) {
        zone_->removeSubWindow(form1_);
        delete form1_;
    }
    auto* fenetre = new Form1(etat_, *this, bitmaps);
    zone_->addSubWindow(fenetre);
    form1_ = fenetre;
    fenetre->show();
    // The outer size: the frame around a client area of the id map's size.
    fenetre->resize(fenetre->sizeHint());
    fenetre->move(0, 0);

    for (const char16_t* nom : {u"mode", u"carte", u"graphisme"})
        if (QMenu* m = menu(QString::fromUtf16(nom))) m->menuAction()->setEnabled(true);
    if (QAction* a = action(QStringLiteral("gfx"))) a->setEnabled(false);
    if (QLabel* b = barre(1)) b->setText(etat_.bar[1]);

    etat_.init_graphisme = 1;
    ville_graph_click(1);
    armée_graph_click(1);
    manuf_graph_click(1);
    port_graph_click(1);
    dessin_graph_click();
    etat_.init_graphisme = 0;
    return true;
}

void MDIForm1::carte_click(int numero) {
    etat_.carte_montree = numero;
    montrer_choix();
    if (form1_) form1_->montrer_carte(numero);
}

void MDIForm1::mode_click(const QString& mode) {
    const mode_carte* choisi = trouver_mode(mode);
    if (!choisi) return;
    etat_.mode_actuel = choisi->mode.toString();
    montrer_choix();
    if (auto* dock = findChild<QDockWidget*>(QStringLiteral("dock_panneau")))
        dock->setVisible(choisi->panneau);
    repeindre_cartes();
    if (mode_normal(choisi->mode)) {
        // As the selection bar's "Effacer" does: no province stays selected.
        panneau_->effacer_selection();
    }
    if (QLabel* b = barre(1)) b->setText(etat_.bar[size_t(choisi->texte_barre)]);
}

void MDIForm1::montrer_choix() {
    const char16_t* const noms[3] = {u"carte_1", u"carte_2", u"carte_id"};
    for (int i = 0; i < 3; ++i)
        if (QAction* a = action(QString::fromUtf16(noms[i])))
            a->setChecked(i + 1 == etat_.carte_montree);
    const mode_carte* actuel = trouver_mode(etat_.mode_actuel);
    for (const mode_carte& m : modes_carte())
        if (QAction* a = action(m.item.toString())) a->setChecked(&m == actuel);
    montrer_choix_graphisme();
}

void MDIForm1::repeindre_cartes() {
    if (form1_) form1_->repeindre();
}
