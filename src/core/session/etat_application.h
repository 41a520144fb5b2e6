#pragma once
// The objects of a running editor, created once by the application (or by a test): the
// catalogue, the document, the settings, the sprite registry, the remembered choices, the open
// maps and the map tool. The main window holds them together and hands each window and each
// rule only the pieces it reads.

#include "core/lang/catalogue_langue.h"
#include "core/map/cartes_ouvertes.h"
#include "core/map/outil_carte.h"
#include "core/province/colonnes.h"
#include "core/province/document_provinces.h"
#include "core/settings/reglages_programme.h"

#include <QString>
#include <QStringList>
#include <array>
#include <memory>
#include <vector>

struct choix_retenus;
class registre_gfx;
struct donnees_overlay;

// The language catalogue is a part of the state: its tables are reached as the state's own
// members, and the rules that need only texts take the catalogue alone.
struct etat_application : catalogue_langue {
    etat_application();
    etat_application(etat_application&&);
    ~etat_application();

    // Program folder: the executable's folder; a test sets its own.
    QString dossier_programme;

    // The province table, the selection flags and the province file belong to the document,
    // the only way to change them; the two names read them. The document is held apart so
    // that a state can still be handed back by value (the references follow it).
    std::unique_ptr<document_provinces> document_possede = std::make_unique<document_provinces>();
    document_provinces& document = *document_possede;
    const table_provinces& provinces = document.table();
    const drapeaux_selection& province_choisie = document.selection();

    // The paths of "config.txt" and the last picture exported, held apart as the document is.
    std::unique_ptr<reglages_programme> reglages_possede = std::make_unique<reglages_programme>();
    reglages_programme& reglages = *reglages_possede;
    // The sprite sets, their files and what the map draws of them, held apart so that only
    // their users see their header (registre_gfx.h).
    std::unique_ptr<registre_gfx> gfx_possede;
    registre_gfx& gfx;

    // The choices remembered beside "config.txt" (recent files, map files, window), held apart
    // so that only their users see their header (choix_retenus.h).
    std::unique_ptr<choix_retenus> retenus_possede;
    choix_retenus& retenus;

    // The maps open, and the map tool's mode, press point and port step.
    cartes_ouvertes cartes;
    outil_carte outil;
};

// What the sprite overlay's plan reads of the state.
donnees_overlay donnees_overlay_de(const etat_application& etat);

// Reads the language file that `LAN` names in the program folder into the state's catalogue
// (see the catalogue's reader).
resultat_fichier lire_langue(etat_application& etat, QStringList* refuses = nullptr);
