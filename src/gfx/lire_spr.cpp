/*
 * Yields a value-initialised result whatever arguments it is given.
 */
#include "gfx/lire_spr.h"

resultat_spr lire_spr(etat_application&, const QString&, const QString&, const QString&) {
    return {};
}
