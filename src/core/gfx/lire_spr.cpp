#include "core/gfx/lire_spr.h"

#include "common/cp1252.h"
#include "common/texte.h"

namespace {

// The lines of a definition file, whatever its line ends.
QList<QStringView> lignes(QStringView texte) {
    QList<QStringView> resultat;
    qsizetype debut = 0;
    const qsizetype n = texte.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = texte[i];
        if (c != u'\r' && c != u'\n') continue;
        resultat << texte.mid(debut, i - debut);
        if (c == u'\r' && i + 1 < n && texte[i + 1] == u'\n') ++i;
        debut = i + 1;
    }
    if (debut < n) resultat << texte.mid(debut);
    return resultat;
}

// The number after the first "=" that follows `depuis`: where there is no "=", the whole line
// is read, as the game's own reader would.
double nombre_apres_egal(QStringView ligne, qsizetype depuis) {
    const qsizetype egal = chercher_sans_casse(ligne, u"=", depuis);
    return nombre_en_tete(ligne.mid(egal >= 0 ? egal + 1 : 0));
}

// The number of an "origin" coordinate: the "=" is searched after the first `axe` letter that
// follows the keyword, or from the line start when that letter is missing.
double coordonnee(QStringView ligne, qsizetype apres_mot, QStringView axe) {
    const qsizetype lettre = chercher_sans_casse(ligne, axe, apres_mot);
    return nombre_apres_egal(ligne, lettre >= 0 ? lettre + 1 : 0);
}

constexpr qsizetype longueur_mot = 6; // "Bitmap", "origin" and "frames" alike

} // namespace

resultat_spr lire_spr(etat_application& etat, const QString& genre, const QString& chemin,
                      const QString& nom) {
    resultat_spr r;
    QByteArray octets;
    r.ouverture = lire_fichier_entier(trouver_sans_casse(chemin), octets, taille_max::sprites);
    if (!r.ouverture.ok) return r;

    if (etat.nb_gfx_fichiers < 0 || etat.nb_gfx_fichiers >= capacite_gfx_fichiers) {
        // No room left to remember the file: reading its sets anyway would lose them at the
        // next start, so the file is left out altogether.
        r.refus << chemin;
        return r;
    }
    etat.gfx_fichiers[size_t(etat.nb_gfx_fichiers)] = {genre, chemin, nom};
    ++etat.nb_gfx_fichiers;

    const genre_sprite vue = vue_genre(etat, genre);
    const QString texte = cp1252_vers_texte(octets);
    int compteur = 0;

    // A skipped item is reported with its file and its line.
    auto refuser = [&](QStringView ligne) {
        r.refus << chemin + QStringLiteral(": ") + ligne.trimmed().toString();
    };
    // Slot of the next item, or null when the kind's table is full.
    auto emplacement = [&](QStringView ligne) -> gfx_sprite* {
        if (*vue.nb >= vue.capacite) {
            refuser(ligne);
            return nullptr;
        }
        return &vue.table[*vue.nb];
    };
    auto avancer = [&] {
        if (compteur == 2) {
            ++*vue.nb;
            compteur = 0;
        } else {
            ++compteur;
        }
    };

    for (QStringView ligne : lignes(texte)) {
        const qsizetype p_bitmap = chercher_sans_casse(ligne, u"Bitmap");
        if (p_bitmap >= 0) {
            const qsizetype q1 = ligne.indexOf(u'"', p_bitmap + longueur_mot);
            const qsizetype q2 = q1 >= 0 ? ligne.indexOf(u'"', q1 + 1) : -1;
            // Without a quoted name after the keyword there is no bitmap to take.
            if (q2 >= 0 && vue.table) {
                if (gfx_sprite* s = emplacement(ligne)) {
                    s->bitmap = etat.reglages.gfx() + QStringLiteral("\\bmp\\") +
                                ligne.mid(q1 + 1, q2 - q1 - 1).toString();
                    s->nom = nom;
                    avancer();
                }
            }
        }

        const qsizetype p_origine = chercher_sans_casse(ligne, u"origin");
        if (p_origine >= 0 && vue.table) {
            const auto x = en_entier16(coordonnee(ligne, p_origine + longueur_mot, u"x"));
            const auto y = en_entier16(coordonnee(ligne, p_origine + longueur_mot, u"y"));
            if (gfx_sprite* s = emplacement(ligne)) {
                if (x && y) {
                    s->origine_x = *x;
                    s->origine_y = *y;
                    avancer();
                } else {
                    refuser(ligne);
                }
            }
        }

        const qsizetype p_frames = chercher_sans_casse(ligne, u"frames");
        if (p_frames >= 0 && vue.table) {
            const auto f = en_entier16(nombre_apres_egal(ligne, p_frames + longueur_mot));
            if (gfx_sprite* s = emplacement(ligne)) {
                if (f) {
                    s->frames = *f;
                    avancer();
                } else {
                    refuser(ligne);
                }
            }
        }
    }
    return r;
}

resultat_reglages lire_reglages(etat_application& etat) {
    resultat_reglages r = lire_reglages(etat.dossier_programme, etat.reglages, etat.dessins_ok);
    const QList<QStringList> enregistrements = r.enregistrements;
    for (const QStringList& items : enregistrements) {
        // A record without a kind would end the list when the file is written again, and the
        // records after it would be lost: it is left out.
        if (items[0].isEmpty()) {
            r.problemes << items[1];
            continue;
        }
        const resultat_spr spr = lire_spr(etat, items[0], items[1], items[2]);
        if (!spr.ouverture.ok) {
            r.problemes << items[1] + QStringLiteral(": ") + spr.ouverture.raison;
            // A file that cannot be read today (a disk not mounted) gives no set in this run,
            // but its record keeps its place and is written back as it was, while there is
            // room in the list.
            if (etat.nb_gfx_fichiers >= 0 && etat.nb_gfx_fichiers < capacite_gfx_fichiers)
                etat.gfx_fichiers[size_t(etat.nb_gfx_fichiers++)] = {items[0], items[1], items[2]};
        }
        r.problemes << spr.refus;
    }
    return r;
}

QByteArray octets_reglages(const etat_application& etat) {
    // Every record in use is kept, the 25th too: dropping one would lose a set the user added.
    QList<QStringList> enregistrements;
    for (const fichier_gfx& f : etat.gfx_fichiers) {
        if (f.genre.isEmpty()) break;
        enregistrements << QStringList{f.genre, f.chemin, f.nom};
    }
    return octets_reglages(etat.reglages, etat.dessins_ok, enregistrements);
}

resultat_fichier ecrire_reglages(const etat_application& etat) {
    return ecrire_reglages(etat.dossier_programme, octets_reglages(etat));
}
