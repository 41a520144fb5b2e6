#pragma once
// The one entry point through which every write made by the user reaches the province table
// (panel edits and position entry). It also counts the edits not yet saved.

#include "app/etat_application.h"

#include <vector>

// Writes one cell and counts it as an unsaved edit.
void ecrire_edition(etat_application& etat, int id, int colonne, const QString& texte);
// `changement`: writes `valeur` into column `champ` - 1 of every selected province.
void changement(etat_application& etat, const QString& valeur, int champ);

struct cellule_editee {
    int id = 0;
    int colonne = 0;
    QString texte;
    bool operator==(const cellule_editee&) const = default;
};
// Writes several cells as one action of the user: one unsaved edit.
void ecrire_editions(etat_application& etat, const std::vector<cellule_editee>& cellules);
