/*
 * Writes cells into the province table and counts unsaved edits. `changement` goes through
 * `ecrire_edition`, so three selected provinces add three edits, while `ecrire_editions` adds one
 * for a whole batch.
 */
#include "app/edition.h"

void ecrire_edition(etat_application& etat, int id, int colonne, const QString& texte) {
    if (!id_valide(id) || !colonne_valide(colonne)) return;
    etat.provinces.ecrire(id, colonne, texte);
    ++etat.editions_non_enregistrees;
}

void changement(etat_application& etat, const QString& valeur, int champ) {
    for (int id = 0; id < nb_ids; ++id)
        if (etat.province_choisie.choisie(id)) ecrire_edition(etat, id, champ - 1, valeur);
}

void ecrire_editions(etat_application& etat, const std::vector<cellule_editee>& cellules) {
    bool ecrite = false;
    for (const cellule_editee& c : cellules) {
        if (!id_valide(c.id) || !colonne_valide(c.colonne)) continue;
        etat.provinces.ecrire(c.id, c.colonne, c.texte);
        ecrite = true;
    }
    // A batch without a valid cell leaves the count alone.
    if (ecrite) ++etat.editions_non_enregistrees;
}
