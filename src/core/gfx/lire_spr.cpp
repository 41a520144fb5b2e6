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

resultat_spr lire_spr(registre_gfx& gfx, const QString& dossier_gfx, const QString& genre,
                      const QString& chemin, const QString& nom) {
    resultat_spr r;
    QByteArray octets;
    r.ouverture = lire_fichier_entier(trouver_sans_casse(chemin), octets, taille_max::sprites);
    if (!r.ouverture.ok) return r;

    if (gfx.nb_fichiers < 0 || gfx.nb_fichiers >= capacite_gfx_fichiers) {
        // No room left to remember the file: reading its sets anyway would lose them at the
        // next start, so the file is left out altogether.
        r.refus << chemin;
        return r;
    }
    gfx.fichiers[size_t(gfx.nb_fichiers)] = {genre, chemin, nom};
    ++gfx.nb_fichiers;

    const std::optional<genre_gfx> g = genre_gfx_nomme(genre);
    ensembles_genre* ensembles = g ? &gfx[*g] : nullptr;
    const QString texte = cp1252_vers_texte(octets);
    int compteur = 0;

    // A skipped item is reported with its file and its line.
    auto refuser = [&](QStringView ligne) {
        r.refus << chemin + QStringLiteral(": ") + ligne.trimmed().toString();
    };
    // Slot of the next item, or null when the kind's table is full.
    auto emplacement = [&](QStringView ligne) -> gfx_sprite* {
        if (ensembles->nb >= ensembles->capacite()) {
            refuser(ligne);
            return nullptr;
        }
        return &ensembles->table[size_t(ensembles->nb)];
    };
    auto avancer = [&] {
        if (compteur == 2) {
            ++ensembles->nb;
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
            if (q2 >= 0 && ensembles) {
                if (gfx_sprite* s = emplacement(ligne)) {
                    s->bitmap = dossier_gfx + QStringLiteral("\\bmp\\") +
                                ligne.mid(q1 + 1, q2 - q1 - 1).toString();
                    s->nom = nom;
                    avancer();
                }
            }
        }

        const qsizetype p_origine = chercher_sans_casse(ligne, u"origin");
        if (p_origine >= 0 && ensembles) {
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
        if (p_frames >= 0 && ensembles) {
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
