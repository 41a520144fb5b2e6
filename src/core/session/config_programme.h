#pragma once
// "config.txt" read into the settings and the sprite registry, and written from them: the
// settings' own lines, then the sprite definition files that its other records name.

#include "core/settings/reglages.h"

class registre_gfx;

// Reads the settings, then each sprite definition record into the registry, once the settings
// are known so that the sets' bitmaps take the file's GFX folder wherever its line stands. A
// record whose file cannot be read is reported and still kept among the recorded files
// (without a set), so that the file written at shutdown holds it as it was.
resultat_reglages lire_reglages(const QString& dossier_programme, reglages_programme& reglages,
                                registre_gfx& gfx);
// The bytes of "config.txt" for the settings and the registry's sprite files.
QByteArray octets_reglages(const reglages_programme& reglages, const registre_gfx& gfx);
// Writes "config.txt" into the program folder through the safe save.
resultat_fichier ecrire_reglages(const QString& dossier_programme,
                                 const reglages_programme& reglages, const registre_gfx& gfx);
