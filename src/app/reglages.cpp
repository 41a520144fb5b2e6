/*
 * Gives default-constructed results from its three functions, without touching the state.
 */
#include "app/reglages.h"

resultat_reglages lire_reglages(etat_application&) {
    return {};
}
QByteArray octets_reglages(const etat_application&) {
    return {};
}
resultat_fichier ecrire_reglages(const etat_application&) {
    return {};
}
