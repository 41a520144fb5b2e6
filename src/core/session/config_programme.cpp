#include "core/session/config_programme.h"

#include "core/gfx/lire_spr.h"

resultat_reglages lire_reglages(etat_application& etat) {
    resultat_reglages r = lire_reglages(etat.dossier_programme, etat.reglages, etat.gfx.dessins_ok);
    for (const QStringList& items : r.enregistrements) {
        // A record without a kind would end the list when the file is written again, and the
        // records after it would be lost: it is left out.
        if (items[0].isEmpty()) {
            r.problemes << items[1];
            continue;
        }
        const resultat_spr spr =
            lire_spr(etat.gfx, etat.reglages.gfx(), items[0], items[1], items[2]);
        if (!spr.ouverture.ok) {
            r.problemes << items[1] + QStringLiteral(": ") + spr.ouverture.raison;
            // A file that cannot be read today (a disk not mounted) gives no set in this run,
            // but its record keeps its place and is written back as it was, while there is
            // room in the list.
            if (etat.gfx.nb_fichiers >= 0 && etat.gfx.nb_fichiers < capacite_gfx_fichiers)
                etat.gfx.fichiers[size_t(etat.gfx.nb_fichiers++)] = {items[0], items[1], items[2]};
        }
        r.problemes << spr.refus;
    }
    return r;
}

QByteArray octets_reglages(const etat_application& etat) {
    // Every record in use is kept, the 25th too: dropping one would lose a set the user added.
    QList<QStringList> enregistrements;
    for (const fichier_gfx& f : etat.gfx.fichiers) {
        if (f.genre.isEmpty()) break;
        enregistrements << QStringList{f.genre, f.chemin, f.nom};
    }
    return octets_reglages(etat.reglages, etat.gfx.dessins_ok, enregistrements);
}

resultat_fichier ecrire_reglages(const etat_application& etat) {
    return ecrire_reglages(etat.dossier_programme, octets_reglages(etat));
}
