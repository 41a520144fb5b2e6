#pragma once

#include "ui/panel/bouton_panneau.h"

#include <QButtonGroup>
#include <QList>
#include <QRadioButton>

// The arrow keys move the focus within an option group and, on a checked button, select the
// next one: the focus may move, the group's choice is put back as it was.
class option_panneau : public bouton_panneau<QRadioButton> {
public:
    using bouton_panneau::bouton_panneau;

protected:
    void keyPressEvent(QKeyEvent* e) override {
        QButtonGroup* g = group();
        if (!g) return bouton_panneau::keyPressEvent(e);
        const QList<QAbstractButton*> boutons = g->buttons();
        QList<bool> avant;
        for (QAbstractButton* b : boutons)
            avant << b->isChecked();
        bouton_panneau::keyPressEvent(e);
        bool change = false;
        for (int k = 0; k < boutons.size(); ++k)
            change = change || boutons[k]->isChecked() != avant[k];
        if (!change) return;
        const bool exclusif = g->exclusive();
        g->setExclusive(false); // "none selected" must be restorable too
        for (int k = 0; k < boutons.size(); ++k)
            boutons[k]->setChecked(avant[k]);
        g->setExclusive(exclusif);
    }
};
