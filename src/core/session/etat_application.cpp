#include "core/session/etat_application.h"

#include "common/texte.h"
#include "core/gfx/overlay.h"
#include "core/gfx/registre_gfx.h"
#include "core/lang/langue.h"
#include "core/session/choix_retenus.h"

etat_application::etat_application()
    : gfx_possede(std::make_unique<registre_gfx>()), gfx(*gfx_possede),
      retenus_possede(std::make_unique<choix_retenus>()), retenus(*retenus_possede) {}
etat_application::etat_application(etat_application&&) = default;
etat_application::~etat_application() = default;

donnees_overlay donnees_overlay_de(const etat_application& etat) {
    return donnees_overlay_de(etat.provinces, etat.gfx, etat.reglages.gfx2(), etat.cartes);
}

resultat_fichier lire_langue(etat_application& etat, QStringList* refuses) {
    const resultat_fichier r =
        lire_langue(etat, etat.dossier_programme, etat.reglages.lan(), refuses);
    // Read or not, the catalogue changed: the views take their texts anew.
    etat.document.annoncer_langue();
    return r;
}
