#pragma once
// The shared application state: created once by the application (or by a test) and handed by
// reference to every window. Every variable that more than one window reads or writes lives here.

#include "core/lang/catalogue_langue.h"
#include "core/map/cartes_ouvertes.h"
#include "core/map/outil_carte.h"
#include "core/province/colonnes.h"
#include "core/province/document_provinces.h"
#include "core/province/image_fichier_provinces.h"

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

    // The province table and the selection flags belong to the document, the only way to
    // change them; the two names read them. The document is held apart so that a state can
    // still be handed back by value (the references follow it).
    std::unique_ptr<document_provinces> document_possede = std::make_unique<document_provinces>();
    document_provinces& document = *document_possede;
    const table_provinces& provinces = document.table();
    const drapeaux_selection& province_choisie = document.selection();
    // The province file last read or written, which the direct save writes again and the title
    // names; `fichier_courant_tel_quel` when it is to keep the layout it was read in.
    QString fichier_courant;
    bool fichier_courant_tel_quel = false;
    // The current file as it stood on disk at its last read or save here, to notice that another
    // program changed it; and the changed state already shown when the window came back to the
    // front, which is not asked about twice.
    etat_disque disque_courant;
    etat_disque disque_deja_signale;
    // The file last read, as it stood, for the save that keeps its layout.
    image_fichier_provinces fichier_lu;
    // A province file has been read since start-up: else a save would write empty provinces.
    bool provinces_lues = false;

    // Settings.
    QString GFX, GFX2, CSV, CSV2, BMP, LAN;
    // The last picture of the map exported (not a setting of "config.txt").
    QString PNG;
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

    // The columns that the province table hides (its header's menu); the three columns that
    // nothing fills start hidden.
    std::array<bool, nb_colonnes> colonnes_cachees_tableau = [] {
        std::array<bool, nb_colonnes> c{};
        c[col::reserve] = c[col::libre_1] = c[col::libre_2] = true;
        return c;
    }();
};

// What the sprite overlay's plan reads of the state.
donnees_overlay donnees_overlay_de(const etat_application& etat);

// Reads the language file that `LAN` names in the program folder into the state's catalogue
// (see the catalogue's reader).
resultat_fichier lire_langue(etat_application& etat, QStringList* refuses = nullptr);
