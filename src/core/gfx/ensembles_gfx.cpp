#include "core/gfx/ensembles_gfx.h"

#include <algorithm>

int remove_gfx_fichier(registre_gfx& gfx, const QString& nom) {
    int retires = 0;
    int nb = std::clamp<int>(gfx.nb_fichiers, 0, capacite_gfx_fichiers);
    for (int i = 0; i < nb; ++i) {
        if (gfx.fichiers[size_t(i)].nom != nom) continue;
        for (int k = i; k + 1 < capacite_gfx_fichiers; ++k)
            gfx.fichiers[size_t(k)] = gfx.fichiers[size_t(k + 1)];
        gfx.fichiers[size_t(capacite_gfx_fichiers - 1)] = fichier_gfx{};
        --nb;
        ++retires;
        // The entry that moved into place i may carry the name too.
        --i;
    }
    gfx.nb_fichiers = qint16(nb);
    return retires;
}

int retirer_ensembles(registre_gfx& gfx, genre_gfx genre, const QString& nom) {
    ensembles_genre& e = gfx[genre];
    const int capacite = e.capacite();
    int retires = 0;
    // A file of several sprites gives several sets of one name: all of them go, so that the
    // list and the file entries agree. The bound on removals ends the loop when the last slot,
    // which keeps what it held, carries the name too.
    for (int j = 0; j < e.max && j < capacite && retires < capacite;) {
        if (e.table[size_t(j)].nom.isEmpty()) break;
        if (e.table[size_t(j)].nom != nom) {
            ++j;
            continue;
        }
        // The whole table moves, so that sets beyond the menu slots are neither lost nor
        // doubled; the last slot keeps what it held, as a slot beyond the count may hold
        // the first items of an unfinished set.
        for (int k = j; k + 1 < capacite; ++k)
            e.table[size_t(k)] = e.table[size_t(k + 1)];
        ++retires;
    }
    e.nb = qint16(std::max(0, e.nb - retires));
    return retires;
}

QStringList noms_ensembles(const registre_gfx& gfx, genre_gfx genre) {
    const ensembles_genre& e = gfx[genre];
    QStringList noms;
    for (int j = 0; j < e.max && j < e.capacite(); ++j) {
        if (e.table[size_t(j)].nom.isEmpty()) break;
        noms << e.table[size_t(j)].nom;
    }
    return noms;
}

bool nom_gfx_utilise(const registre_gfx& gfx, const QString& nom) {
    for (genre_gfx g : genres_gfx) {
        const ensembles_genre& e = gfx[g];
        for (int j = 0; j < e.nb && j < e.capacite(); ++j)
            if (e.table[size_t(j)].nom == nom) return true;
    }
    for (int i = 0; i < gfx.nb_fichiers && i < capacite_gfx_fichiers; ++i)
        if (gfx.fichiers[size_t(i)].nom == nom) return true;
    return false;
}
