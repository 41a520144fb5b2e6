#pragma once
// The commands of the thematic map: Carte > the columns to colour by, the legend dock and
// Fichier > the export of the map picture. The choice is kept by the core's theme and
// remembered in "tavelmoor.ini"; the menus only show it.

#include "core/theme/theme_carte.h"

#include <QObject>

class MDIForm1;
class QAction;
class QMenu;
class legende_carte;
class registre_gfx;
class reglages_programme;
struct choix_retenus;

// What the thematic map's commands use: the document coloured, the texts, the remembered
// choice, and the settings and registry that the export's chooser reads.
struct liens_theme {
    document_provinces& document;
    const catalogue_langue& langue;
    choix_retenus& retenus;
    reglages_programme& reglages;
    registre_gfx& gfx;
};

class theme_ui : public QObject {
    Q_OBJECT
public:
    theme_ui(const liens_theme& liens, MDIForm1& fenetre);

    theme_carte& theme() { return theme_; }
    // Colours the map by the column `nom` ("" for none) and shows the choice.
    void choisir(const QString& nom);
    // The Carte items' marks and these follow the choice.
    void montrer_choix();
    // Captions and the classes' texts, at creation and after each reading of the language file.
    void appliquer_langue();
    // At the end of start-up: the choice of the last run; at shutdown: kept for the next.
    void lire_retenus();
    void ecrire_retenus();
    // Fichier > Export: the zoom asked, the chooser, the PNG written safely.
    void exporter();

private:
    liens_theme liens_;
    MDIForm1& fenetre_;
    theme_carte theme_;
    QMenu* menu_ = nullptr;
    QAction* exporter_ = nullptr;
    legende_carte* legende_ = nullptr;
};
