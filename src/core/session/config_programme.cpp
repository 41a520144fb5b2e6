#include "core/session/config_programme.h"

#include "core/gfx/lire_spr.h"
#include "core/gfx/registre_gfx.h"

resultat_reglages lire_reglages(const QString& dossier_programme, reglages_programme& reglages,
                                registre_gfx& gfx) {
    resultat_reglages r = lire_reglages(dossier_programme, reglages, gfx.dessins_ok);
    for (const QStringList& items : r.enregistrements) {
        // A record without a kind would end the list when the file is written again, and the
        // records after it would be lost: it is left out.
        if (items[0].isEmpty()) {
            r.problemes << items[1];
            continue;
        }
        const resultat_spr spr = lire_spr(gfx, reglages.gfx(), items[0], items[1], items[2]);
        if (!spr.ouverture.ok) {
            r.problemes << items[1] + QStringLiteral(": ") + spr.ouverture.raison;
            // A file that cannot be read today (a disk not mounted) gives no set in this run,
            // but its record keeps its place and is written back as it was, while there is
            // room in the list.
            if (gfx.nb_fichiers >= 0 && gfx.nb_fichiers < capacite_gfx_fichiers)
                gfx.fichiers[size_t(gfx.nb_fichiers++)] = {items[0], items[1], items[2]};
        }
        r.problemes << spr.refus;
    }
    return r;
}

QByteArray octets_reglages(const reglages_programme& reglages, const registre_gfx& gfx) {
    // Every record in use is kept, the 25th too: dropping one would lose a set the user added.
    QList<QStringList> enregistrements;
    for (const fichier_gfx& f : gfx.fichiers) {
        if (f.genre.isEmpty()) break;
        enregistrements << QStringList{f.genre, f.chemin, f.nom};
    }
    return octets_reglages(reglages, gfx.dessins_ok, enregistrements);
}

resultat_fichier ecrire_reglages(const QString& dossier_programme,
                                 const reglages_programme& reglages, const registre_gfx& gfx) {
    return ecrire_reglages(dossier_programme, octets_reglages(reglages, gfx));
}
