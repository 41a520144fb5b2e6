/*
 * Gives the text for a warning's code; a code it does not know comes back unchanged as text.
 */
#include "map/textes_carte.h"

QString texte_carte(const etat_application&, QStringView code) {
    if (code == erreur_carte_illisible)
        return QString::fromUtf8("Impossible de lire la carte « %1 » : %2");
    if (code == erreur_coordonnee_y)
        return QString::fromUtf8("La coordonnée Y doit être comprise entre -32768 et 32767.");
    return code.toString();
}
