#pragma once
// "config.txt" read into the application's state and written from it: the settings' own lines,
// then the sprite definition files that its other records name.

#include "core/session/etat_application.h"
#include "core/settings/reglages.h"

// Reads the settings, then each sprite definition record into the registry, once the settings
// are known so that the sets' bitmaps take the file's GFX folder wherever its line stands. A
// record whose file cannot be read is reported and still kept among the recorded files
// (without a set), so that the file written at shutdown holds it as it was.
resultat_reglages lire_reglages(etat_application& etat);
// The bytes of "config.txt" for the state's settings and sprite files.
QByteArray octets_reglages(const etat_application& etat);
// Writes "config.txt" into the program folder through the safe save.
resultat_fichier ecrire_reglages(const etat_application& etat);
