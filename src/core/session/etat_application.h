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

// One sprite set, taken from one definition of a sprite definition file.
struct gfx_sprite {
    QString bitmap;
    QString nom;
    qint16 origine_x = 0;
    qint16 origine_y = 0;
    qint16 frames = 0;
};

// One loaded sprite definition file, as the settings file keeps it.
struct fichier_gfx {
    QString genre;
    QString chemin;
    QString nom;
};

inline constexpr int capacite_gfx_fichiers = 25;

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
    qint16 dessins_ok = 0;
    std::array<fichier_gfx, capacite_gfx_fichiers> gfx_fichiers{};
    qint16 nb_gfx_fichiers = 0;

    // The choices remembered beside "config.txt" (recent files, map files, window), held apart
    // so that only their users see their header (choix_retenus.h).
    std::unique_ptr<choix_retenus> retenus_possede;
    choix_retenus& retenus;

    // The maps open, and the map tool's mode, press point and port step.
    cartes_ouvertes cartes;
    outil_carte outil;

    // Choices that decide what the map shows; the menus only show them with their marks.
    // The marks of the Graphisme items of each kind (index 0 is item 1), in the order of
    // `genre_sprite_overlay`; the first marked item of a kind is the set drawn.
    std::array<std::array<bool, 4>, 4> graph_coches{};
    bool dessin_coche = false;
    // The columns that the province table hides (its header's menu); the three columns that
    // nothing fills start hidden.
    std::array<bool, nb_colonnes> colonnes_cachees_tableau = [] {
        std::array<bool, nb_colonnes> c{};
        c[col::reserve] = c[col::libre_1] = c[col::libre_2] = true;
        return c;
    }();

    // Sprite sets.
    std::array<gfx_sprite, 6> gfx_ville{};
    std::array<gfx_sprite, 12> gfx_armées{};
    std::array<gfx_sprite, 4> gfx_port{};
    std::array<gfx_sprite, 4> gfx_manuf{};
    qint16 nb_ville = 0, nb_armées = 0, nb_port = 0, nb_manuf = 0;
    qint16 max_ville = 3, max_armées = 4, max_port = 2, max_manuf = 2;
    qint16 cache_ville = 0, cache_armées = 0, cache_port = 0, cache_manuf = 0, cache_dessin = 0;
    qint16 init_graphisme = 0;
    // Overlay bitmaps already reported as unreadable: each is told once in a run.
    QStringList bitmaps_signalees;
};

// A view of one sprite kind's table, count, menu slots and hidden flag, so that the code that
// treats the four kinds alike is written once.
struct genre_sprite {
    QString genre; // "ville", "armées", "port", "manuf"
    gfx_sprite* table = nullptr;
    int capacite = 0;
    qint16* nb = nullptr;
    qint16 max = 0;
    qint16* cache = nullptr;
};

// The view for a kind text compared without regard to case; `table` is null for other texts.
genre_sprite vue_genre(etat_application& etat, const QString& genre);

// Reads the language file that `LAN` names in the program folder into the state's catalogue
// (see the catalogue's reader).
resultat_fichier lire_langue(etat_application& etat, QStringList* refuses = nullptr);
