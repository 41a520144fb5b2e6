#include "core/gfx/ensembles_gfx.h"

#include <algorithm>

int remove_gfx_fichier(etat_application& etat, const QString& nom) {
    int retires = 0;
    int nb = std::clamp<int>(etat.nb_gfx_fichiers, 0, capacite_gfx_fichiers);
    for (int i = 0; i < nb; ++i) {
        if (etat.gfx_fichiers[size_t(i)].nom != nom) continue;
        for (int k = i; k + 1 < capacite_gfx_fichiers; ++k)
            etat.gfx_fichiers[size_t(k)] = etat.gfx_fichiers[size_t(k + 1)];
        etat.gfx_fichiers[size_t(capacite_gfx_fichiers - 1)] = fichier_gfx{};
        --nb;
        ++retires;
        // The entry that moved into place i may carry the name too.
        --i;
    }
    etat.nb_gfx_fichiers = qint16(nb);
    return retires;
}

int retirer_ensembles(etat_application& etat, const QString& genre, const QString& nom) {
    const genre_sprite vue = vue_genre(etat, genre);
    if (!vue.table) return 0;
    int retires = 0;
    // A file of several sprites gives several sets of one name: all of them go, so that the
    // list and the file entries agree. The bound on removals ends the loop when the last slot,
    // which keeps what it held, carries the name too.
    for (int j = 0; j < vue.max && j < vue.capacite && retires < vue.capacite;) {
        if (vue.table[j].nom.isEmpty()) break;
        if (vue.table[j].nom != nom) {
            ++j;
            continue;
        }
        // The whole table moves, so that sets beyond the menu slots are neither lost nor
        // doubled; the last slot keeps what it held, as a slot beyond the count may hold
        // the first items of an unfinished set.
        for (int k = j; k + 1 < vue.capacite; ++k)
            vue.table[k] = vue.table[k + 1];
        ++retires;
    }
    *vue.nb = qint16(std::max(0, *vue.nb - retires));
    return retires;
}

QStringList noms_ensembles(etat_application& etat, const QString& genre) {
    const genre_sprite vue = vue_genre(etat, genre);
    QStringList noms;
    for (int j = 0; vue.table && j < vue.max && j < vue.capacite; ++j) {
        if (vue.table[j].nom.isEmpty()) break;
        noms << vue.table[j].nom;
    }
    return noms;
}

bool nom_gfx_utilise(const etat_application& etat, const QString& nom) {
    auto dans = [&](const auto& table, qint16 nb) {
        for (int j = 0; j < nb && j < int(table.size()); ++j)
            if (table[size_t(j)].nom == nom) return true;
        return false;
    };
    if (dans(etat.gfx_ville, etat.nb_ville) || dans(etat.gfx_armées, etat.nb_armées) ||
        dans(etat.gfx_port, etat.nb_port) || dans(etat.gfx_manuf, etat.nb_manuf))
        return true;
    for (int i = 0; i < etat.nb_gfx_fichiers && i < capacite_gfx_fichiers; ++i)
        if (etat.gfx_fichiers[size_t(i)].nom == nom) return true;
    return false;
}
