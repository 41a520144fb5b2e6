/*
 * Keeps the sprite-set menu items in step with the graphics registry. One table ties each sprite
 * kind to its items, and every function that handles the kinds together loops over it.
 * Availability is worked out at start-up and again after the graphics dialog closes; clicks only
 * pass a choice to the registry, and the check marks are read back from there.
 */
#include "core/gfx/registre_gfx.h"
#include "ui/dialogs/Form3.h"
#include "ui/dialogs/messages_ui.h"
#include "ui/main/MDIForm1.h"

#include <QAction>
#include <array>

// `options`, the Graphisme items and "Emplacement gfx".

namespace {

// What ties one sprite kind to the main window: the objectName stem of its Graphisme items,
// its position-entry item and the message shown when it has no set.
struct menus_genre {
    genre_gfx genre;
    const char16_t* items; // "ville_graph" gives "ville_graph(1)" ...
    const char16_t* saisie;
    message_numerote message;
};

// Needs one row per kind: the size is fixed by nb_genres_gfx, so a missing row would still compile
// and leave null names.
constexpr menus_genre genres[nb_genres_gfx] = {
    {genre_gfx::ville, u"ville_graph", u"ville_menu", message_numerote::sans_villes},
    {genre_gfx::armées, u"armée_graph", u"armées_menu", message_numerote::sans_armees},
    {genre_gfx::port, u"port_graph", u"port_menu", message_numerote::sans_ports},
    {genre_gfx::manuf, u"manuf_graph", u"manuf_menu", message_numerote::sans_manufactures},
};

QString nom_item(const menus_genre& g, int k) {
    return QStringLiteral("%1(%2)").arg(QString::fromUtf16(g.items)).arg(k);
}

} // namespace

void MDIForm1::options() {
    registre_gfx& gfx = etat_.gfx;
    for (const menus_genre& g : genres) {
        const ensembles_genre& e = gfx[g.genre];
        // Everything is disabled first, so items left over from a longer list of sets don't stay
        // usable.
        for (int k = 1; k <= e.max; ++k)
            action(nom_item(g, k))->setEnabled(false);
        QAction* saisie = action(QString::fromUtf16(g.saisie));
        // An empty first slot means the kind has no set: the user is told and its position entry
        // is disabled, then the next kind is handled.
        if (e.table[0].nom.isEmpty()) {
            avertir(this, etat_.message(g.message));
            saisie->setEnabled(false);
            continue;
        }
        // Items count from 1 and the table from 0, so item 2 shows table[1]. The first empty name
        // ends the list: with two names, items 1 and 2 are enabled and 3 stays disabled.
        for (int k = 1; k <= e.max && k <= e.capacite(); ++k) {
            const QString& nom = e.table[size_t(k - 1)].nom;
            if (nom.isEmpty()) break;
            QAction* item = action(nom_item(g, k));
            item->setText(nom);
            item->setEnabled(true);
        }
        saisie->setEnabled(true);
    }
    gfx.reprendre_ensembles();

    const bool dessins = gfx.dessins_ok == 1;
    action(QStringLiteral("dessin_graph"))->setEnabled(dessins);
    action(QStringLiteral("dessin_menu"))->setEnabled(dessins);
}

void MDIForm1::choisir_premiers_ensembles() {
    std::array<bool, nb_genres_gfx> possibles{};
    // Reads availability from the enabled state that options() sets, so it must run after it. The
    // array is indexed by kind, not by row.
    for (const menus_genre& g : genres)
        possibles[size_t(g.genre)] = action(nom_item(g, 1))->isEnabled();
    etat_.gfx.choisir_premiers(possibles, action(QStringLiteral("dessin_graph"))->isEnabled());
}

void MDIForm1::ville_graph_click(int index) {
    etat_.gfx.choisir(genre_gfx::ville, index);
}
void MDIForm1::armée_graph_click(int index) {
    etat_.gfx.choisir(genre_gfx::armées, index);
}
void MDIForm1::port_graph_click(int index) {
    etat_.gfx.choisir(genre_gfx::port, index);
}
void MDIForm1::manuf_graph_click(int index) {
    etat_.gfx.choisir(genre_gfx::manuf, index);
}

void MDIForm1::dessin_graph_click() {
    etat_.gfx.choisir_dessins();
}

void MDIForm1::montrer_choix_graphisme() {
    const registre_gfx& gfx = etat_.gfx;
    for (const menus_genre& g : genres) {
        const std::array<bool, max_items_genre>& coches = gfx.coches(g.genre);
        // Bounded by the size of the check-mark array as well as by the kind's own maximum.
        for (int k = 1; k <= gfx[g.genre].max && k <= max_items_genre; ++k)
            if (QAction* item = action(nom_item(g, k))) item->setChecked(coches[size_t(k - 1)]);
    }
    if (QAction* item = action(QStringLiteral("dessin_graph")))
        item->setChecked(gfx.dessin_coche());
}

void MDIForm1::gfx_click() {
    {
        // The inner block destroys the dialog before the menus are worked out again.
        Form3 dialogue(etat_, etat_.reglages, etat_.gfx, this);
        // Enables the drawing entry while the dialog is still open; options() then decides it
        // again from dessins_ok.
        connect(&dialogue, &Form3::dessins_acceptes, this, [this] {
            if (QAction* a = action(QStringLiteral("dessin_menu"))) a->setEnabled(true);
        });
        dialogue.exec();
    }
    options();
}
