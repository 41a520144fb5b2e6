/*
 * Finds a caption by scanning the menu entries to the end, so a later match replaces an earlier
 * one; the two file functions return empty results.
 */
#include "app/langue.h"

#include "common/texte.h"

std::optional<QString> legende(const etat_application& etat, QStringView code, bool exact) {
    std::optional<QString> trouve;
    for (int i = 0; i < etat.menus.nb && i < etat.menus.capacite(); ++i) {
        const paire_langue& p = etat.menus.entrees[size_t(i)];
        if (exact ? p.code == code : egal_sans_casse(p.code, code)) trouve = p.texte;
    }
    return trouve;
}

resultat_fichier lire_langue(etat_application&) {
    return {};
}
QStringList fichiers_langue(const QString&) {
    return {};
}
