#include "app/MDIForm1.h"
#include "app/messages_ui.h"
#include "gfx/Form3.h"
#include "map/Form1.h"

#include <QAction>

// `options`, the Graphisme items and "Emplacement gfx".

namespace {

// What ties one sprite kind to the main window: the objectName stem of its Graphisme items,
// its position-entry item and the message shown when it has no set.
struct menus_genre {
    const char16_t* genre;
    const char16_t* items; // "ville_graph" gives "ville_graph(1)" ...
    const char16_t* saisie;
    int message;
};

constexpr menus_genre genres[] = {
    {u"ville", u"ville_graph", u"ville_menu", 3},
    {u"armées", u"armée_graph", u"armées_menu", 4},
    {u"port", u"port_graph", u"port_menu", 5},
    {u"manuf", u"manuf_graph", u"manuf_menu", 6},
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
            avertir(this, etat_.textes_mess[size_t(g.message)]);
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
        action(nom_item(g, 1))->setChecked(true);
    }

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
    if (etat.init_graphisme == 0) {
        for (int k = 1; k <= v.max; ++k) {
            QAction* item = f.action(nom_item(g, k));
            if (k == index) {
                item->setChecked(!item->isChecked());
                *v.cache = item->isChecked() ? 0 : 1;
            } else {
                item->setChecked(false);
            }
        }
    } else if (etat.init_graphisme == 1) {
        QAction* premier = f.action(nom_item(g, 1));
        if (premier->isEnabled()) premier->setChecked(true);
    }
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
    QAction* item = action(QStringLiteral("dessin_graph"));
    if (etat_.init_graphisme == 0) {
        item->setChecked(!item->isChecked());
        etat_.cache_dessin = item->isChecked() ? 0 : 1;
    } else if (etat_.init_graphisme == 1) {
        if (item->isEnabled()) item->setChecked(true);
    }
    repeindre_cartes();
}

void MDIForm1::gfx_click() {
    {
        Form3 dialogue(etat_, this);
        dialogue.exec();
    }
    options();
}
