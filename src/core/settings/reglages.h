#pragma once
// The settings file "config.txt" of the program folder: read once at start-up, rewritten at
// every shutdown. Its own lines hold the paths; its other records name sprite definition files
// (see core/session/config_programme.h for the whole file read into the application's state).

#include "common/fichiers.h"
#include "core/settings/reglages_programme.h"

#include <QList>
#include <QStringList>

inline const QString nom_reglages = QStringLiteral("config.txt");

struct resultat_reglages {
    bool fichier_present = false; // false: the defaults were taken
    resultat_fichier lecture;     // a "config.txt" that exists but cannot be read
    // Records whose sprite definition file could not be read, or that did not fit a table:
    // one line each, naming the file, for the one warning after start-up.
    QStringList problemes;
    // Lines of fewer than three items, skipped: "number: text" each, for a warning.
    QStringList lignes_courtes;
    // The records of three items whose key is none of the settings, in the file's order: the
    // sprite definition files.
    QList<QStringList> enregistrements;
};

// Reads the paths and the drawings folder's acceptance (the GFX2 line's third item) of
// "config.txt" (the name without regard to case) in `dossier_programme`, or takes the defaults
// when there is none.
resultat_reglages lire_reglages(const QString& dossier_programme, reglages_programme& reglages,
                                qint16& dessins_ok);
// The bytes of "config.txt": the paths' lines, then the records of three items.
QByteArray octets_reglages(const reglages_programme& reglages, qint16 dessins_ok,
                           const QList<QStringList>& enregistrements);
// Writes them into `dossier_programme` through the safe save.
resultat_fichier ecrire_reglages(const QString& dossier_programme, const QByteArray& octets);
