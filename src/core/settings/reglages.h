#pragma once
// The settings file "config.txt" of the program folder: read once at start-up, rewritten at
// every shutdown.

#include "common/fichiers.h"
#include "core/session/etat_application.h"

#include <QStringList>

struct resultat_reglages {
    bool fichier_present = false; // false: the defaults were taken
    resultat_fichier lecture;     // a "config.txt" that exists but cannot be read
    // Records whose sprite definition file could not be read, or that did not fit a table:
    // one line each, naming the file, for the one warning after start-up.
    QStringList problemes;
    // Lines of fewer than three items, skipped: "number: text" each, for a warning.
    QStringList lignes_courtes;
};

// Reads "config.txt" (the name without regard to case) from the program folder, or takes the
// defaults when there is none. Keys other than the six settings go to `lire_spr`; a record
// whose sprite file cannot be read is reported and still kept among the recorded files (without a
// set), so that the file written at shutdown holds it as it was.
resultat_reglages lire_reglages(etat_application& etat);
// The bytes of "config.txt" for the current settings.
QByteArray octets_reglages(const etat_application& etat);
// Writes "config.txt" into the program folder through QSaveFile.
resultat_fichier ecrire_reglages(const etat_application& etat);
