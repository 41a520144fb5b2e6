#pragma once
// The command line of the program: "--check" runs the checks of a province file without any
// window, for a mod's own build; "--script" runs a script on a province file and writes the
// result; "--help" lists the options.

#include <QStringList>
#include <cstdio>

// Whether the arguments (without the program's name) ask for the command line rather than
// the window.
bool ligne_commande_demandee(const QStringList& arguments);

// Runs the command line; `dossier_programme` holds the default language file. Returns the exit
// status: 0 no problem (or the help, or a script run and its result written), 1 problems found
// (or a script that failed or whose values a rule refused: nothing written), 2 a file that
// cannot be read or written or arguments refused (the reason on `erreurs`).
int executer_ligne_commande(const QStringList& arguments, const QString& dossier_programme,
                            FILE* sortie, FILE* erreurs);
