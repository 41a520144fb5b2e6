#include "core/session/etat_application.h"

#include "common/texte.h"
#include "core/lang/langue.h"
#include "core/session/choix_retenus.h"

etat_application::etat_application()
    : retenus_possede(std::make_unique<choix_retenus>()), retenus(*retenus_possede) {}
etat_application::etat_application(etat_application&&) = default;
etat_application::~etat_application() = default;

genre_sprite vue_genre(etat_application& e, const QString& genre) {
    if (egal_sans_casse(genre, u"ville"))
        return {QStringLiteral("ville"),
                e.gfx_ville.data(),
                int(e.gfx_ville.size()),
                &e.nb_ville,
                e.max_ville,
                &e.cache_ville};
    if (egal_sans_casse(genre, u"armées"))
        return {QStringLiteral("armées"),
                e.gfx_armées.data(),
                int(e.gfx_armées.size()),
                &e.nb_armées,
                e.max_armées,
                &e.cache_armées};
    if (egal_sans_casse(genre, u"port"))
        return {QStringLiteral("port"),
                e.gfx_port.data(),
                int(e.gfx_port.size()),
                &e.nb_port,
                e.max_port,
                &e.cache_port};
    if (egal_sans_casse(genre, u"manuf"))
        return {QStringLiteral("manuf"),
                e.gfx_manuf.data(),
                int(e.gfx_manuf.size()),
                &e.nb_manuf,
                e.max_manuf,
                &e.cache_manuf};
    return {};
}

resultat_fichier lire_langue(etat_application& etat, QStringList* refuses) {
    const resultat_fichier r = lire_langue(etat, etat.dossier_programme, etat.LAN, refuses);
    // Read or not, the catalogue changed: the views take their texts anew.
    etat.document.annoncer_langue();
    return r;
}
