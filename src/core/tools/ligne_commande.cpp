#include "core/tools/ligne_commande.h"

#include "common/fichiers.h"
#include "common/texte.h"
#include "core/lang/langue.h"
#include "core/map/coordonnees.h"
#include "core/map/index_provinces.h"
#include "core/map/lecture_carte.h"
#include "core/province/fichier_provinces.h"
#include "core/session/etat_application.h"
#include "core/tools/verification.h"

#include <QFileInfo>
#include <optional>

namespace {

struct options_verification {
    QString province, langue, carte_id;
    double x = 0;
    double y = 0;
    bool cartes = false;
};

void ecrire(FILE* f, const QString& texte) {
    const QByteArray o = texte.toUtf8() + '\n';
    std::fwrite(o.constData(), 1, size_t(o.size()), f);
}

// The options, or the first argument that does not fit (and the key of the message that says
// why, when there is more to say than that it does not fit).
std::optional<options_verification> lire_options(const QStringList& a, QString& refuse,
                                                 QString& raison) {
    options_verification o;
    for (qsizetype i = 0; i < a.size(); ++i) {
        const QString& mot = a[i];
        if (mot == u"--check" && i + 1 < a.size() && o.province.isEmpty()) {
            o.province = a[++i];
        } else if (mot == u"--language" && i + 1 < a.size() && o.langue.isEmpty()) {
            o.langue = a[++i];
        } else if (mot == u"--maps" && i + 3 < a.size() && !o.cartes) {
            bool ok_x = false, ok_y = false;
            o.carte_id = a[i + 1];
            o.x = a[i + 2].toDouble(&ok_x);
            o.y = a[i + 3].toInt(&ok_y);
            // The map files dialog's rules: X finite and within its range, Y in 16 bits.
            if (!ok_x || !ok_y || !coord_x_admise(o.x) || !en_entier16(o.y)) {
                refuse = a.mid(i, 4).join(u' ');
                raison = !ok_x || !coord_x_admise(o.x) ? erreur_coordonnee_x
                         : ok_y                        ? erreur_coordonnee_y
                                                       : QString();
                return std::nullopt;
            }
            o.cartes = true;
            i += 3;
        } else {
            refuse = mot;
            return std::nullopt;
        }
    }
    if (o.province.isEmpty()) {
        refuse = a.join(u' ');
        return std::nullopt;
    }
    return o;
}

// The line that supplies each id: the last one whose id field reads as it, as the reader takes
// them (CR LF, a lone CR or a lone LF end a line).
std::vector<int> lignes_des_ids(const QByteArray& octets) {
    std::vector<int> lignes(nb_ids, 0);
    const char* d = octets.constData();
    const qsizetype n = octets.size();
    qsizetype debut = 0;
    int numero = 0;
    while (debut < n) {
        ++numero;
        qsizetype fin = debut;
        while (fin < n && d[fin] != '\r' && d[fin] != '\n')
            ++fin;
        const QByteArrayView ligne(d + debut, fin - debut);
        const qsizetype p = ligne.indexOf(';');
        if (p >= 0) {
            const double v = nombre_en_tete(ligne.first(p + 1));
            if (v >= 1 && v <= id_max)
                if (const auto id = en_entier_borne(v, 1, id_max)) lignes[size_t(*id)] = numero;
        }
        debut = fin + 1;
        if (fin < n && d[fin] == '\r' && fin + 1 < n && d[fin + 1] == '\n') ++debut;
    }
    return lignes;
}

void aide(const etat_application& etat, FILE* f) {
    for (const char16_t* cle : {u"usage", u"aide_check", u"aide_language", u"aide_maps"})
        ecrire(f, texte_verif(etat, QStringView(cle)));
}

} // namespace

bool ligne_commande_demandee(const QStringList& arguments) {
    // Every option is the command line's: one it does not know is refused there, with the
    // usage, rather than ignored by the window or fatal without a display.
    for (const QString& a : arguments)
        if (a.startsWith(QStringLiteral("--"))) return true;
    return false;
}

int executer_ligne_commande(const QStringList& arguments, const QString& dossier_programme,
                            FILE* sortie, FILE* erreurs) {
    etat_application etat;
    etat.dossier_programme = dossier_programme;
    etat.LAN = QStringLiteral("english.lng");
    if (arguments.contains(QStringLiteral("--help"))) {
        lire_langue(etat); // without the file, the built-in texts
        aide(etat, sortie);
        return 0;
    }
    QString refuse, raison;
    const std::optional<options_verification> o = lire_options(arguments, refuse, raison);
    if (!o) {
        lire_langue(etat);
        ecrire(erreurs, texte_verif(etat, u"arguments").arg(refuse));
        if (!raison.isEmpty()) ecrire(erreurs, texte_erreur(etat, raison));
        aide(etat, erreurs);
        return 2;
    }
    if (!o->langue.isEmpty()) {
        const QFileInfo f(o->langue);
        etat.dossier_programme = f.absolutePath();
        etat.LAN = f.fileName();
    }
    const QString chemin_langue = joindre_chemin(etat.dossier_programme, etat.LAN);
    if (const resultat_fichier r = lire_langue(etat); !r.ok) {
        ecrire(erreurs, texte_erreur(etat, erreur_fichier_illisible).arg(chemin_langue, r.raison));
        return 2;
    }
    QByteArray octets;
    if (const resultat_fichier r = lire_fichier_entier(o->province, octets, taille_max::provinces);
        !r.ok) {
        ecrire(erreurs, texte_erreur(etat, erreur_fichier_illisible).arg(o->province, r.raison));
        return 2;
    }
    if (!contient_province(octets)) {
        ecrire(erreurs, texte_erreur(etat, erreur_fichier_illisible)
                            .arg(o->province, texte_erreur(etat, erreur_pas_de_province)));
        return 2;
    }
    etat.document.lire_octets(octets);

    QImage carte_id;
    index_provinces index;
    carte_verifiee carte;
    if (o->cartes) {
        if (const echec_bitmap e = charger_bitmap(o->carte_id, carte_id); !e.ok()) {
            ecrire(erreurs, texte_erreur(etat, erreur_fichier_illisible)
                                .arg(o->carte_id, raison_bitmap(etat, e)));
            return 2;
        }
        index = construire_index(carte_id);
        carte = {&carte_id, &index, o->x, o->y};
    }
    const std::vector<probleme> problemes = verifier_provinces(etat, o->cartes ? &carte : nullptr);
    const std::vector<int> lignes = lignes_des_ids(octets);
    for (const probleme& p : problemes)
        ecrire(sortie, QStringLiteral("%1:%2: id %3 (%4): %5")
                           .arg(o->province)
                           .arg(lignes[size_t(p.id)])
                           .arg(p.id)
                           .arg(etat.provinces.cellule(p.id, 0).toString(), p.texte));
    std::fflush(sortie);
    return problemes.empty() ? 0 : 1;
}
