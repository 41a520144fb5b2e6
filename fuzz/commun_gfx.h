#pragma once
// What the targets that fill the sprite registry check of it after every input.

#include "commun_fuzz.h"
#include "core/gfx/registre_gfx.h"

namespace fuzz {

// The counts stay within their tables, for the list of files and for every kind.
inline void verifier_comptes(const registre_gfx& gfx) {
    EXIGER(gfx.nb_fichiers >= 0 && gfx.nb_fichiers <= capacite_gfx_fichiers);
    for (genre_gfx g : genres_gfx) {
        const ensembles_genre& e = gfx[g];
        EXIGER(e.nb >= 0 && e.nb <= qint16(e.table.size()));
    }
}

} // namespace fuzz
