#pragma once
// What the program remembers of the user's last choices, in a file of its own beside
// "config.txt" ("tavelmoor.ini"): "config.txt" keeps exactly its own lines, since other
// programs read it. The map files of the last confirmed opening, the last province files and
// map sets (the recent files of the "Fichier" menu) and the main window's size and docks.

#include "common/fichiers.h"
#include "core/map/cartes_ouvertes.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

// One set of map files as the map files dialog confirmed it.
using cartes_retenues = jeu_cartes;

struct choix_retenus {
    std::optional<cartes_retenues> cartes;       // the last confirmed opening of the maps
    QStringList fichiers_province;               // most recent first
    QList<cartes_retenues> jeux_cartes;          // most recent first
    QByteArray geometrie;                        // the main window's size and place, as Qt saves it
    QByteArray disposition;                      // its docks, as Qt saves them
    std::optional<QStringList> colonnes_cachees; // the province table's hidden columns, by name
    QString couleurs;         // the column the map is coloured by, by name; "" for none
    bool intervalles = false; // numbers put into equal intervals rather than quantiles
    QStringList scripts;      // the scripts last run, most recent first
    bool garder_copie = true; // a save over a file keeps its old version as its ".bak"
    bool operator==(const choix_retenus&) const = default;
};

// How many recent province files and map sets the "Fichier" menu offers.
inline constexpr int nb_recents = 5;
// The name of the file, in the program folder.
inline const QString nom_choix_retenus = QStringLiteral("tavelmoor.ini");

// Puts a province file first among the recent ones (once, whatever it was before) and keeps
// the five most recent.
void retenir_fichier_province(choix_retenus& c, const QString& chemin);
// The same for a script run from the Tools menu.
void retenir_script(choix_retenus& c, const QString& chemin);
// The same for a set of map files; it also becomes the set the dialog opens with.
void retenir_cartes(choix_retenus& c, const cartes_retenues& cartes);

// The caption of a recent map set: the bitmaps' file names, the coordinates and the folder.
QString legende_cartes(const cartes_retenues& c);

// The file's bytes: UTF-8 lines "key=value", a key given again for each recent entry.
QByteArray octets_choix_retenus(const choix_retenus& c);
// Reads such bytes; unknown keys and broken lines are skipped, as an older or newer program
// may have written them. A map set whose coordinates the map files dialog would refuse is
// dropped, its line added to `refusees`.
choix_retenus lire_octets_choix_retenus(QByteArrayView octets, QStringList* refusees = nullptr);
// The name under which a file that cannot be read as remembered choices is kept aside.
inline const QString suffixe_illisible = QStringLiteral(".illisible");
// Reads the file of the program folder; a missing file gives nothing remembered and no error.
// A file that cannot be read, or whose bytes are not such text (not UTF-8, a NUL), is renamed
// with `suffixe_illisible` (its new path in `mis_de_cote`), so that the save at exit does not
// silently replace what the user may want back; nothing is remembered then.
resultat_fichier lire_choix_retenus(const QString& dossier_programme, choix_retenus& c,
                                    QStringList* refusees = nullptr,
                                    QString* mis_de_cote = nullptr);
// Writes it through the safe save.
resultat_fichier ecrire_choix_retenus(const QString& dossier_programme, const choix_retenus& c);
