#pragma once
// Path rules of the file and folder chooser, kept out of the window so that they can be tested
// on their own.

#include "core/lang/catalogue_langue.h"

#include <QString>
#include <QStringList>

// The folder the chooser opens for a setting: the setting's folder when it exists, else its
// nearest existing ancestor, else the user's home folder. A setting that names no absolute
// folder on this system ("c:" on a system without drive letters, an empty text) opens the home
// folder. Never fails. The result uses "/" as Qt does.
QString dossier_a_ouvrir(const QString& reglage);

// The setting cut just after its last "\" or "/": the folder with its trailing separator, or
// the empty text when it holds no separator ("c:" gives "").
QString couper_apres_dossier(const QString& reglage);

// The index in `lecteurs` (root paths as QDir::drives() gives them) of the drive that holds
// `dossier`, compared without regard to case; 0 when none does.
int lecteur_du_dossier(const QStringList& lecteurs, const QString& dossier);

// The 40 terrain drawings that a drawings folder must hold: "desert0.bmp" ... "mountain7.bmp".
const QStringList& dessins_terrain();
// How many of the 40 drawings appear among `noms`, names compared without regard to case. A
// drawing present under two spellings counts once, so the count is 40 exactly when every
// drawing is there.
int compter_dessins_terrain(const QStringList& noms);

// The name of a province file to write: ".csv" appended unless the name already holds ".csv"
// somewhere, in any letter case.
QString nom_avec_csv(const QString& nom);

// Why a name typed in the chooser or the name prompt cannot be taken, as the warning to show:
// an empty name ("mess13"), or one holding a double quote, which would cut its line of
// "config.txt" short. The empty text when the name can be taken.
QString refus_nom_saisi(const catalogue_langue& langue, const QString& nom);

// Why a chosen path cannot be kept in "config.txt", as the warning to show naming it: a
// character outside the game's code page (it would come back as "?") or a double quote. The
// empty text when the path can be kept.
QString refus_chemin(const catalogue_langue& langue, const QString& chemin);

// A text typed into the chooser's text box, read as a path when it holds a "/" or "\" or is
// absolute (a bare name stays a name, as the chooser always took it).
struct chemin_tape {
    bool est_chemin = false;
    // The folder to show: the typed folder itself, or the folder of the typed file; "/"
    // separators, found without regard to case.
    QString dossier;
    bool dossier_existe = false;
    // The file name typed after the folder; empty when the path names a folder.
    QString nom;
};
// Reads `texte` relative to `dossier_courant` (the folder the chooser shows).
chemin_tape lire_chemin_tape(const QString& texte, const QString& dossier_courant);
