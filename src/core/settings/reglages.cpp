#include "core/settings/reglages.h"

#include "common/cp1252.h"
#include "common/items.h"
#include "common/texte.h"
#include "core/gfx/lire_spr.h"

#include <QFileInfo>
#include <QRegularExpression>

namespace {

const QString nom_reglages = QStringLiteral("config.txt");

void valeurs_par_defaut(etat_application& etat) {
    const QString lecteur = QStringLiteral("c:");
    etat.GFX = etat.GFX2 = etat.CSV = etat.CSV2 = etat.BMP = lecteur;
    etat.LAN = QStringLiteral("english.lng");
    etat.gfx.dessins_ok = 0;
}

// The settings text of a key, or null for a key that names a sprite kind.
QString* reglage(etat_application& etat, QStringView cle) {
    if (egal_sans_casse(cle, u"GFX")) return &etat.GFX;
    if (egal_sans_casse(cle, u"GFX2")) return &etat.GFX2;
    if (egal_sans_casse(cle, u"CSV")) return &etat.CSV;
    if (egal_sans_casse(cle, u"CSV2")) return &etat.CSV2;
    if (egal_sans_casse(cle, u"BMP")) return &etat.BMP;
    if (egal_sans_casse(cle, u"LAN")) return &etat.LAN;
    return nullptr;
}

void ajouter_ligne(QByteArray& sortie, const QString& a, const QString& b, const QString& c,
                   bool c_texte) {
    sortie += '"';
    ajouter_cp1252(sortie, a);
    sortie += "\",\"";
    ajouter_cp1252(sortie, b);
    sortie += "\",";
    if (c_texte) sortie += '"';
    ajouter_cp1252(sortie, c);
    if (c_texte) sortie += '"';
    sortie += "\r\n";
}

} // namespace

resultat_reglages lire_reglages(etat_application& etat) {
    resultat_reglages r;
    const QString chemin = trouver_sans_casse(joindre_chemin(etat.dossier_programme, nom_reglages));
    if (!QFileInfo::exists(chemin)) {
        valeurs_par_defaut(etat);
        return r;
    }
    QByteArray octets;
    r.lecture = lire_fichier_entier(chemin, octets, taille_max::reglages);
    if (!r.lecture.ok) {
        // A "config.txt" that is there but cannot be read counts as missing, and is reported.
        valeurs_par_defaut(etat);
        return r;
    }
    r.fichier_present = true;
    etat.GFX.clear();
    etat.GFX2.clear();
    etat.CSV.clear();
    etat.CSV2.clear();
    etat.BMP.clear();
    etat.LAN.clear();
    etat.gfx.dessins_ok = 0;

    // Each line is one record of three items, so that a line cut short by hand spoils only
    // itself. Sprite definition records are read once the settings are known, so that their
    // bitmaps take the file's GFX folder wherever its line stands.
    QList<QStringList> enregistrements;
    const QString texte = cp1252_vers_texte(octets);
    static const QRegularExpression fin_de_ligne(QStringLiteral("\r\n|\r|\n"));
    const QStringList lignes = texte.split(fin_de_ligne);
    for (qsizetype n = 0; n < lignes.size(); ++n) {
        const QStringList items = lire_items(lignes[n]);
        if (items.isEmpty()) continue; // a blank line
        if (items.size() < 3) {
            r.lignes_courtes << QStringLiteral("%1: %2").arg(n + 1).arg(lignes[n].trimmed());
            continue;
        }
        const QString& cle = items[0];
        QString* valeur = reglage(etat, cle);
        if (!valeur) {
            enregistrements << items.mid(0, 3);
            continue;
        }
        *valeur = items[1];
        if (egal_sans_casse(cle, u"GFX2"))
            etat.gfx.dessins_ok = en_entier16(nombre_en_tete(items[2])).value_or(0);
    }
    for (const QStringList& items : enregistrements) {
        // A record without a kind would end the list when the file is written again, and the
        // records after it would be lost: it is left out.
        if (items[0].isEmpty()) {
            r.problemes << items[1];
            continue;
        }
        const resultat_spr spr = lire_spr(etat.gfx, etat.GFX, items[0], items[1], items[2]);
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
    QByteArray sortie;
    const QString zero = QStringLiteral("0");
    ajouter_ligne(sortie, QStringLiteral("GFX"), etat.GFX, zero, false);
    ajouter_ligne(sortie, QStringLiteral("GFX2"), etat.GFX2, QString::number(etat.gfx.dessins_ok),
                  false);
    ajouter_ligne(sortie, QStringLiteral("CSV"), etat.CSV, zero, false);
    ajouter_ligne(sortie, QStringLiteral("CSV2"), etat.CSV2, zero, false);
    ajouter_ligne(sortie, QStringLiteral("BMP"), etat.BMP, zero, false);
    ajouter_ligne(sortie, QStringLiteral("LAN"), etat.LAN, zero, false);
    // Every record in use is kept, the 25th too: dropping one would lose a set the user added.
    for (const fichier_gfx& f : etat.gfx.fichiers) {
        if (f.genre.isEmpty()) break;
        ajouter_ligne(sortie, f.genre, f.chemin, f.nom, true);
    }
    return sortie;
}

resultat_fichier ecrire_reglages(const etat_application& etat) {
    // An existing file keeps its name, whatever its letter case.
    const QString chemin = trouver_sans_casse(joindre_chemin(etat.dossier_programme, nom_reglages));
    return ecrire_fichier_sur(chemin, octets_reglages(etat), {etat.dossier_programme});
}
