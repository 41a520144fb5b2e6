#include "ui/dialogs/Form3.h"
#include "ui/dialogs/messages_ui.h"
#include "ui/main/MDIForm1.h"
#include "ui/map/Form1.h"

#include <QAction>
#include <array>

// `options`, the Graphisme items and "Emplacement gfx".

namespace {

// What ties one sprite kind to the main window: the objectName stem of its Graphisme items,
// its position-entry item and the message shown when it has no set.
struct menus_genre {
    const char16_t* genre;
    const char16_t* items; // "ville_graph" gives "ville_graph(1)" ...
    const char16_t* saisie;
    message_numerote message;
    int rang; // index of the kind's marks in `graph_coches`
};

constexpr menus_genre genres[] = {
    {u"ville", u"ville_graph", u"ville_menu", message_numerote::sans_villes, 0},
    {u"armées", u"armée_graph", u"armées_menu", message_numerote::sans_armees, 1},
    {u"port", u"port_graph", u"port_menu", message_numerote::sans_ports, 2},
    {u"manuf", u"manuf_graph", u"manuf_menu", message_numerote::sans_manufactures, 3},
};

QString nom_item(const menus_genre& g, int k) {
    return QStringLiteral("%1(%2)").arg(QString::fromUtf16(g.items)).arg(k);
}

const menus_genre& menus_de(const char16_t* genre) {
    for (const menus_genre& g : genres)
        if (QStringView(g.genre) == QStringView(genre)) return g;
    return genres[0];
}

} // namespace

void MDIForm1::options() {
    for (const menus_genre& g : genres) {
        const genre_sprite v = vue_genre(etat_, QString::fromUtf16(g.genre));
        for (int k = 1; k <= v.max; ++k)
            action(nom_item(g, k))->setEnabled(false);
        QAction* saisie = action(QString::fromUtf16(g.saisie));
        if (v.table[0].nom.isEmpty()) {
            avertir(this, etat_.message(g.message));
            saisie->setEnabled(false);
            *v.cache = 1;
            continue;
        }
        for (int k = 1; k <= v.max && k <= v.capacite; ++k) {
            const QString& nom = v.table[k - 1].nom;
            if (nom.isEmpty()) break;
            QAction* item = action(nom_item(g, k));
            item->setText(nom);
            item->setEnabled(true);
        }
        saisie->setEnabled(true);
        *v.cache = 0;
        // Item 1 is the set in use from now on; marks left on other items stay.
        etat_.graph_coches[size_t(g.rang)][0] = true;
    }
    montrer_choix_graphisme();

    QAction* dessin_graph = action(QStringLiteral("dessin_graph"));
    QAction* dessin_menu = action(QStringLiteral("dessin_menu"));
    const bool dessins = etat_.dessins_ok == 1;
    dessin_graph->setEnabled(dessins);
    dessin_menu->setEnabled(dessins);
    etat_.cache_dessin = dessins ? 0 : 1;
}

namespace {

// One click on item `index` of a kind. While the maps are being opened (`init_graphisme` 1)
// the click only puts the mark on item 1 when it can be chosen.
void graph_click(MDIForm1& f, etat_application& etat, const menus_genre& g, int index) {
    const genre_sprite v = vue_genre(etat, QString::fromUtf16(g.genre));
    std::array<bool, 4>& coches = etat.graph_coches[size_t(g.rang)];
    if (etat.init_graphisme == 0) {
        for (int k = 1; k <= v.max && k <= int(coches.size()); ++k) {
            bool& coche = coches[size_t(k - 1)];
            if (k == index) {
                coche = !coche;
                *v.cache = coche ? 0 : 1;
            } else {
                coche = false;
            }
        }
    } else if (etat.init_graphisme == 1) {
        if (f.action(nom_item(g, 1))->isEnabled()) coches[0] = true;
    }
    f.montrer_choix_graphisme();
    f.repeindre_cartes();
}

} // namespace

void MDIForm1::ville_graph_click(int index) {
    graph_click(*this, etat_, menus_de(u"ville"), index);
}
void MDIForm1::armée_graph_click(int index) {
    graph_click(*this, etat_, menus_de(u"armées"), index);
}
void MDIForm1::port_graph_click(int index) {
    graph_click(*this, etat_, menus_de(u"port"), index);
}
void MDIForm1::manuf_graph_click(int index) {
    graph_click(*this, etat_, menus_de(u"manuf"), index);
}

void MDIForm1::dessin_graph_click() {
    if (etat_.init_graphisme == 0) {
        etat_.dessin_coche = !etat_.dessin_coche;
        etat_.cache_dessin = etat_.dessin_coche ? 0 : 1;
    } else if (etat_.init_graphisme == 1) {
        if (action(QStringLiteral("dessin_graph"))->isEnabled()) etat_.dessin_coche = true;
    }
    montrer_choix_graphisme();
    repeindre_cartes();
}

void MDIForm1::montrer_choix_graphisme() {
    for (const menus_genre& g : genres) {
        const std::array<bool, 4>& coches = etat_.graph_coches[size_t(g.rang)];
        const genre_sprite v = vue_genre(etat_, QString::fromUtf16(g.genre));
        for (int k = 1; k <= v.max && k <= int(coches.size()); ++k)
            if (QAction* item = action(nom_item(g, k))) item->setChecked(coches[size_t(k - 1)]);
    }
    if (QAction* item = action(QStringLiteral("dessin_graph")))
        item->setChecked(etat_.dessin_coche);
}

void MDIForm1::gfx_click() {
    {
        Form3 dialogue(etat_, this);
        connect(&dialogue, &Form3::dessins_acceptes, this, [this] {
            if (QAction* a = action(QStringLiteral("dessin_menu"))) a->setEnabled(true);
        });
        dialogue.exec();
    }
    options();
}
