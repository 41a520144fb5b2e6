#pragma once
// The game's sprite definition files (*.spr).

#include "common/fichiers.h"
#include "core/session/etat_application.h"
#include "core/settings/reglages.h"

#include <QStringList>

struct resultat_spr {
    resultat_fichier ouverture; // the file could not be opened: nothing was recorded
    QStringList refus;          // items or the file skipped because a table was full, etc.
};

// `lire_spr`: records the file in `gfx_fichiers` and reads its definitions into the kind's
// sprite sets, three keyword items to a set.
resultat_spr lire_spr(etat_application& etat, const QString& genre, const QString& chemin,
                      const QString& nom);

// "config.txt" read into the state: the settings, then each sprite definition record, once the
// settings are known so that the sets' bitmaps take the file's GFX folder wherever its line
// stands. A record whose file cannot be read is reported and still kept in `gfx_fichiers`
// (without a set), so that the file written at shutdown holds it as it was.
resultat_reglages lire_reglages(etat_application& etat);
// The bytes of "config.txt" for the state's settings and sprite files.
QByteArray octets_reglages(const etat_application& etat);
// Writes "config.txt" into the program folder.
resultat_fichier ecrire_reglages(const etat_application& etat);
