#pragma once
// The game's sprite definition files (*.spr).

#include "core/session/etat_application.h"
#include "common/fichiers.h"

#include <QStringList>

struct resultat_spr {
    resultat_fichier ouverture; // the file could not be opened: nothing was recorded
    QStringList refus;          // items or the file skipped because a table was full, etc.
};

// `lire_spr`: records the file in `gfx_fichiers` and reads its definitions into the kind's
// sprite sets, three keyword items to a set.
resultat_spr lire_spr(etat_application& etat, const QString& genre, const QString& chemin,
                      const QString& nom);
