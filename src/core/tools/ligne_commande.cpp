#include "core/tools/ligne_commande.h"

#include "common/fichiers.h"
#include "common/texte.h"
#include "core/lang/langue.h"
#include "core/map/index_provinces.h"
#include "core/map/lecture_carte.h"
#include "core/map/voisins_provinces.h"
#include "core/province/colonnes.h"
#include "core/province/coordonnees.h"
#include "core/province/document_provinces.h"
#include "core/province/fichier_provinces.h"
#include "core/province/image_fichier_provinces.h"
#include "core/script/moteur_script.h"
#include "core/tools/comparaison_fichiers.h"
#include "core/tools/verification.h"

#include <algorithm>
#include <cstring>

#include <QFileInfo>
#include <QHash>
#include <optional>

namespace {

// Every option of the command line, once: its name, how many values follow it, whether it names
// what the run does (one such a run), the options it admits beside it, and its help text (a
// "VERIF_" record, or a "SCRIPT_" one for the options of scripts).
struct option_ligne {
    QStringView nom;
    int nb_valeurs;
    bool commande;
    QStringView admises;
    QStringView aide;
    bool aide_script = false;
};
constexpr option_ligne options_ligne[] = {
    {u"--help", 0, true, u"", u""},
    {u"--check", 1, true, u"--language --maps", u"aide_check"},
    {u"--diff", 2, true, u"--language", u"aide_diff"},
    {u"--merge", 3, true, u"--language -o", u"aide_merge"},
    {u"--cells", 1, true, u"--language", u"aide_cells"},
    {u"--language", 1, false, u"", u"aide_language"},
    {u"--maps", 3, false, u"", u"aide_maps"},
    {u"--script", 2, true, u"--language -o --timeout", u"aide_script", true},
    {u"-o", 1, false, u"", u"aide_o", true},
    {u"--timeout", 1, false, u"", u"aide_timeout", true},
};

const option_ligne* option_nommee(QStringView nom) {
    for (const option_ligne& o : options_ligne)
        if (o.nom == nom) return &o;
    return nullptr;
}

struct arguments_lus {
    const option_ligne* commande = nullptr;
    QHash<QString, QStringList> valeurs; // by option name
    QString valeur(QStringView option, int k = 0) const {
        return valeurs.value(option.toString()).value(k);
    }
    bool a(QStringView option) const { return valeurs.contains(option.toString()); }
};

// The options, or the first argument that does not fit: an unknown name, an option given
// twice or without its values, a second command, an option that the command does not admit.
std::optional<arguments_lus> lire_arguments(const QStringList& a, QString& refuse) {
    arguments_lus lus;
    for (qsizetype i = 0; i < a.size(); ++i) {
        const option_ligne* o = option_nommee(a[i]);
        if (!o || lus.a(o->nom) || (o->nb_valeurs > 0 && i + o->nb_valeurs >= a.size()) ||
            (o->commande && lus.commande)) {
            refuse = a[i];
            return std::nullopt;
        }
        lus.valeurs.insert(o->nom.toString(), a.mid(i + 1, o->nb_valeurs));
        if (o->commande) lus.commande = o;
        i += o->nb_valeurs;
    }
    if (!lus.commande) {
        refuse = a.join(u' ');
        return std::nullopt;
    }
    const QStringList admises = lus.commande->admises.toString().split(u' ', Qt::SkipEmptyParts);
    for (auto i = lus.valeurs.cbegin(); i != lus.valeurs.cend(); ++i)
        if (i.key() != lus.commande->nom && !admises.contains(i.key())) {
            refuse = i.key();
            return std::nullopt;
        }
    return lus;
}

struct options_verification {
    QString province, langue, carte_id;
    double x = 0;
    double y = 0;
    bool cartes = false;
    // --script: the script, the file it is run on, where the result goes, its time limit.
    QString script, sortie;
    int delai_ms = delai_script_defaut_ms;
    bool delai_donne = false;
};

// The first control character of the id field of the line that supplies each id (`lignes`, by
// their numbers from 1), or -1.
std::vector<int> controles_des_ids(QByteArrayView octets, const std::vector<int>& lignes) {
    std::vector<int> id_de_numero;
    for (int id = 0; id < int(lignes.size()); ++id)
        if (const int n = lignes[size_t(id)]; n > 0) {
            if (int(id_de_numero.size()) <= n) id_de_numero.resize(size_t(n) + 1, -1);
            id_de_numero[size_t(n)] = id;
        }
    std::vector<int> controles(lignes.size(), -1);
    if (octets.isEmpty()) return controles;
    const char* d = octets.data();
    const char* const fin_octets = d + octets.size();
    // The next CR and the next LF, each searched for again only once passed: the line ends are
    // found by two fast scans of the whole file rather than byte by byte.
    auto suivant = [fin_octets](const char* depuis, char c) {
        const void* p = std::memchr(depuis, c, size_t(fin_octets - depuis));
        return p ? static_cast<const char*>(p) : fin_octets;
    };
    const char* cr = suivant(d, '\r');
    const char* lf = suivant(d, '\n');
    int numero = 0;
    for (const char* debut = d; debut < fin_octets && numero + 1 < int(id_de_numero.size());) {
        ++numero;
        if (cr < debut) cr = suivant(debut, '\r');
        if (lf < debut) lf = suivant(debut, '\n');
        const char* fin = std::min(cr, lf);
        if (const int id = id_de_numero[size_t(numero)]; id >= 0)
            for (const char* i = debut; i < fin && *i != ';'; ++i)
                if (caractere_controle(QChar(uchar(*i)))) {
                    controles[size_t(id)] = uchar(*i);
                    break;
                }
        debut = fin + 1;
        if (fin < fin_octets && *fin == '\r' && fin + 1 < fin_octets && fin[1] == '\n') ++debut;
    }
    return controles;
}

// Every line goes out with its control characters escaped: a crafted file cannot drive the
// terminal.
void ecrire(FILE* f, const QString& texte) {
    const QByteArray o = controles_echappes(texte).toUtf8() + '\n';
    std::fwrite(o.constData(), 1, size_t(o.size()), f);
}

void ecrire(FILE* f, const QStringList& lignes) {
    QByteArray o;
    for (const QString& l : lignes) {
        o += controles_echappes(l).toUtf8();
        o += '\n';
    }
    std::fwrite(o.constData(), 1, size_t(o.size()), f);
    std::fflush(f);
}

// What "--check" and "--script" take, or the argument that does not fit (and the key of the message
// that says why, when there is more to say than that it does not fit).
std::optional<options_verification> options_de_verification(const arguments_lus& lus,
                                                            QString& refuse, QString& raison) {
    options_verification o;
    if (lus.a(u"--script")) {
        o.script = lus.valeur(u"--script", 0);
        o.province = lus.valeur(u"--script", 1);
    } else {
        o.province = lus.valeur(u"--check");
    }
    o.langue = lus.valeur(u"--language");
    o.sortie = lus.valeur(u"-o");
    if (lus.a(u"--timeout")) {
        bool ok = false;
        const double secondes = lus.valeur(u"--timeout").toDouble(&ok);
        // Whole milliseconds, at least one, and no more than a day.
        if (!ok || !(secondes >= 0.001 && secondes <= 86400)) {
            refuse = QStringLiteral("--timeout ") + lus.valeur(u"--timeout");
            return std::nullopt;
        }
        o.delai_ms = int(secondes * 1000);
        o.delai_donne = true;
    }
    if (lus.a(u"--maps")) {
        bool ok_x = false, ok_y = false;
        o.carte_id = lus.valeur(u"--maps", 0);
        o.x = lus.valeur(u"--maps", 1).toDouble(&ok_x);
        o.y = lus.valeur(u"--maps", 2).toInt(&ok_y);
        // The map files dialog's rules: X finite and within its range, Y in 16 bits.
        if (!ok_x || !ok_y || !coord_x_admise(o.x) || !en_entier16(o.y)) {
            refuse =
                (QStringList{QStringLiteral("--maps")} + lus.valeurs.value("--maps")).join(u' ');
            raison = !ok_x || !coord_x_admise(o.x) ? erreur_coordonnee_x
                     : ok_y                        ? erreur_coordonnee_y
                                                   : QString();
            return std::nullopt;
        }
        o.cartes = true;
    }
    return o;
}

// Reads a province file whole; false, with the reason told, when it cannot be read, or when
// `province_exigee` and it holds no province line (a merge's base may be empty: git gives an
// empty one when both sides added the file).
bool lire_version(const catalogue_langue& textes, const QString& chemin, version_provinces& v,
                  FILE* erreurs, bool province_exigee = true) {
    QByteArray octets;
    if (const resultat_fichier r = lire_fichier_entier(chemin, octets, taille_max::provinces);
        !r.ok) {
        ecrire(erreurs, texte_erreur(textes, erreur_fichier_illisible).arg(chemin, r.raison));
        return false;
    }
    if (province_exigee && !contient_province(octets)) {
        ecrire(erreurs, texte_erreur(textes, erreur_fichier_illisible)
                            .arg(chemin, texte_erreur(textes, erreur_pas_de_province)));
        return false;
    }
    v = version_de_octets(std::move(octets));
    return true;
}

int executer_diff(const catalogue_langue& textes, const QString& ancien, const QString& nouveau,
                  FILE* sortie, FILE* erreurs) {
    version_provinces a, n;
    if (!lire_version(textes, ancien, a, erreurs) || !lire_version(textes, nouveau, n, erreurs))
        return 2;
    const comparaison_provinces c = comparer_provinces(a.table, a.image, n.table, n.image);
    ecrire(sortie,
           lignes_difference(textes, c, a.table, n.table, ancien, lignes_des_ids(a.image.octets()),
                             nouveau, lignes_des_ids(n.image.octets())));
    return c.identiques() ? 0 : 1;
}

int executer_fusion(const catalogue_langue& textes, const QString& base, const QString& nous,
                    const QString& eux, const QString& resultat, FILE* erreurs) {
    version_provinces b, n, e;
    // Nothing is written unless all three files could be read.
    if (!lire_version(textes, base, b, erreurs, false) || !lire_version(textes, nous, n, erreurs) ||
        !lire_version(textes, eux, e, erreurs))
        return 2;
    const resultat_fusion r = fusionner_provinces(b, n, e);
    if (const resultat_fichier w = ecrire_fichier_sur(resultat, r.octets); !w.ok) {
        ecrire(erreurs, texte_erreur(textes, erreur_fichier_non_ecrit).arg(resultat, w.raison));
        return 2;
    }
    ecrire(erreurs, lignes_conflits(textes, r, n, e, nous));
    return r.conflits.empty() ? 0 : 1;
}

int executer_cellules(const catalogue_langue& textes, const QString& chemin, FILE* sortie,
                      FILE* erreurs) {
    version_provinces v;
    // git's textconv also shows a file emptied: no line is then the right view.
    if (!lire_version(textes, chemin, v, erreurs, false)) return 2;
    ecrire(sortie, lignes_cellules(textes, v));
    return 0;
}

// --script: the script run on the file, its log on `sortie`; the result written over the file
// or into -o in the file's own layout, only when the whole run succeeded.
int executer_script_fichier(document_provinces& document, const catalogue_langue& textes,
                            const options_verification& o, const QByteArray& octets, FILE* sortie,
                            FILE* erreurs) {
    QByteArray source;
    if (const resultat_fichier r = lire_fichier_entier(o.script, source, taille_max::scripts);
        !r.ok) {
        ecrire(erreurs, texte_erreur(textes, erreur_fichier_illisible).arg(o.script, r.raison));
        return 2;
    }
    document.prendre_image(octets);
    const contexte_script contexte{textes, document, o.delai_ms, nullptr,
                                   [sortie](const QString& ligne) {
                                       ecrire(sortie, ligne);
                                       std::fflush(sortie);
                                   }};
    const resultat_script r = executer_script(contexte, QString::fromUtf8(source), o.script);
    if (!r.reussie()) {
        ecrire(erreurs, r.message);
        return 1;
    }
    appliquer_script(document, r, QFileInfo(o.script).fileName());
    const QString cible = o.sortie.isEmpty() ? o.province : o.sortie;
    // Edits that the file's layout has no place for would be lost without a word.
    if (const int sans_place = document.fichier().image.provinces_sans_place(document.table())) {
        ecrire(erreurs, texte_info(textes, info_sans_place).arg(sans_place).arg(cible));
        return 1;
    }
    const QByteArray resultat = document.fichier().image.octets_tel_quel(document.table());
    if (const resultat_fichier w = ecrire_fichier_sur(cible, resultat); !w.ok) {
        ecrire(erreurs, texte_erreur(textes, erreur_fichier_non_ecrit).arg(cible, w.raison));
        return 2;
    }
    return 0;
}

void aide(const catalogue_langue& textes, FILE* f) {
    ecrire(f, texte_verif(textes, u"usage"));
    for (const option_ligne& o : options_ligne)
        if (!o.aide.isEmpty())
            ecrire(f, o.aide_script ? texte_script(textes, o.aide) : texte_verif(textes, o.aide));
}

} // namespace

bool ligne_commande_demandee(const QStringList& arguments) {
    // Every option is the command line's: one it does not know is refused there, with the
    // usage, rather than ignored by the window or fatal without a display.
    for (const QString& a : arguments)
        if (a.startsWith(QStringLiteral("--")) || option_nommee(a)) return true;
    return false;
}

int executer_ligne_commande(const QStringList& arguments, const QString& dossier_programme,
                            FILE* sortie, FILE* erreurs) {
    // The run's own texts and provinces: English unless --language names another file.
    catalogue_langue textes;
    document_provinces document;
    QString dossier_langue = dossier_programme, nom_langue = QStringLiteral("english.lng");
    if (arguments.contains(QStringLiteral("--help"))) {
        lire_langue(textes, dossier_langue, nom_langue); // without the file, the carried texts
        aide(textes, sortie);
        return 0;
    }
    QString refuse, raison;
    std::optional<options_verification> o;
    const std::optional<arguments_lus> lus = lire_arguments(arguments, refuse);
    const bool sur_un_fichier =
        lus && (lus->commande->nom == u"--check" || lus->commande->nom == u"--script");
    if (sur_un_fichier) o = options_de_verification(*lus, refuse, raison);
    if (!lus || (sur_un_fichier && !o)) {
        lire_langue(textes, dossier_langue, nom_langue);
        ecrire(erreurs, texte_verif(textes, u"arguments").arg(refuse));
        if (!raison.isEmpty()) ecrire(erreurs, texte_erreur(textes, raison));
        aide(textes, erreurs);
        return 2;
    }
    if (const QString langue = lus->valeur(u"--language"); !langue.isEmpty()) {
        const QFileInfo f(langue);
        dossier_langue = f.absolutePath();
        nom_langue = f.fileName();
    }
    const QString chemin_langue = joindre_chemin(dossier_langue, nom_langue);
    if (const resultat_fichier r = lire_langue(textes, dossier_langue, nom_langue); !r.ok) {
        ecrire(erreurs,
               texte_erreur(textes, erreur_fichier_illisible).arg(chemin_langue, r.raison));
        return 2;
    }
    const QStringView commande = lus->commande->nom;
    if (commande == u"--diff")
        return executer_diff(textes, lus->valeur(commande, 0), lus->valeur(commande, 1), sortie,
                             erreurs);
    if (commande == u"--merge") {
        // As git's merge driver expects: without -o, the result goes into ours.
        const QString resultat = lus->a(u"-o") ? lus->valeur(u"-o") : lus->valeur(commande, 1);
        return executer_fusion(textes, lus->valeur(commande, 0), lus->valeur(commande, 1),
                               lus->valeur(commande, 2), resultat, erreurs);
    }
    if (commande == u"--cells")
        return executer_cellules(textes, lus->valeur(commande), sortie, erreurs);

    QByteArray octets;
    if (const resultat_fichier r = lire_fichier_entier(o->province, octets, taille_max::provinces);
        !r.ok) {
        ecrire(erreurs, texte_erreur(textes, erreur_fichier_illisible).arg(o->province, r.raison));
        return 2;
    }
    if (!contient_province(octets)) {
        ecrire(erreurs, texte_erreur(textes, erreur_fichier_illisible)
                            .arg(o->province, texte_erreur(textes, erreur_pas_de_province)));
        return 2;
    }
    document.lire_octets(octets);
    if (!o->script.isEmpty())
        return executer_script_fichier(document, textes, *o, octets, sortie, erreurs);

    QImage carte_id;
    index_provinces index;
    carte_verifiee carte;
    if (o->cartes) {
        if (const echec_bitmap e = charger_bitmap(o->carte_id, carte_id); !e.ok()) {
            ecrire(erreurs, texte_erreur(textes, erreur_fichier_illisible)
                                .arg(o->carte_id, raison_bitmap(textes, e)));
            return 2;
        }
        // The checks ask the map only which provinces touch, and the colour under a point.
        index = index_des_voisins(carte_id);
        carte = {&carte_id, &index, o->x, o->y};
    }
    std::vector<probleme> problemes =
        verifier_provinces(textes, document.table(), o->cartes ? &carte : nullptr);
    const std::vector<int> lignes = lignes_des_ids(octets);
    // The id field is no cell: the table does not keep what follows the number, so the file's
    // own line tells it.
    const std::vector<int> controles = controles_des_ids(octets, lignes);
    for (int id = 1; id <= id_max; ++id)
        if (const int c = controles[size_t(id)]; c >= 0)
            problemes.push_back({id, -1, genre_probleme::caractere_controle,
                                 texte_verif(textes, u"controle_id")
                                     .arg(controles_echappes(QString(QChar(char16_t(c)))))});
    std::stable_sort(problemes.begin(), problemes.end(),
                     [](const probleme& a, const probleme& b) { return a.id < b.id; });
    // All the lines written at once.
    QStringList sorties;
    sorties.reserve(qsizetype(problemes.size()));
    for (const probleme& p : problemes)
        sorties << QStringLiteral("%1:%2: id %3 (%4): %5")
                       .arg(o->province)
                       .arg(lignes[size_t(p.id)])
                       .arg(p.id)
                       .arg(document.table().cellule(p.id, col::nom_province).toString(), p.texte);
    ecrire(sortie, sorties);
    // The counts apart from the list, which stays one problem a line for the tools reading it;
    // a file without problems leaves both outputs empty.
    if (!problemes.empty()) ecrire(erreurs, QStringList{resume_problemes(textes, problemes)});
    return problemes.empty() ? 0 : 1;
}
