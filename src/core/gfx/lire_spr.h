#pragma once
// The game's sprite definition files (*.spr).

#include "common/fichiers.h"
#include "core/gfx/registre_gfx.h"

#include <QStringList>

struct resultat_spr {
    resultat_fichier ouverture; // the file could not be opened: nothing was recorded
    QStringList refus;          // items or the file skipped because a table was full, etc.
};

// `lire_spr`: records the file among the registry's files and reads its definitions into the
// kind's sprite sets, three keyword items to a set (a kind of another name records the file
// alone). The bitmaps are named in the `dossier_gfx` folder (the GFX setting).
resultat_spr lire_spr(registre_gfx& gfx, const QString& dossier_gfx, const QString& genre,
                      const QString& chemin, const QString& nom);
