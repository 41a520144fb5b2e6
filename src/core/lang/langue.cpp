#include "core/lang/langue.h"

#include "common/cp1252.h"
#include "common/items.h"
#include "common/texte.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <algorithm>

std::optional<QString> legende(const catalogue_langue& etat, QStringView code, bool exact) {
    std::optional<QString> trouve;
    for (int i = 0; i < etat.menus.nb && i < etat.menus.capacite(); ++i) {
        const paire_langue& p = etat.menus.entrees[size_t(i)];
        if (exact ? p.code == code : egal_sans_casse(p.code, code)) trouve = p.texte;
    }
    // A caption the file lacks is the built-in one of the language asked for.
    if (!trouve && etat.integre) return legende(*etat.integre, code, exact);
    return trouve;
}

namespace {

void vider(table_langue& t) {
    std::fill(t.entrees.begin(), t.entrees.end(), paire_langue{});
    t.nb = 0;
}

// Appends a pair at the table's count; a table that is full ignores further records.
void ajouter(table_langue& t, QStringView code, const QString& texte) {
    if (t.nb >= t.capacite()) return;
    t.entrees[size_t(t.nb)] = {code.toString(), texte};
    ++t.nb;
}

const QString prefixe_erreur = QStringLiteral("ERREUR_");

// The built-in French text of each message, mess1 to mess18: a language file that lacks one
// must not show an empty box.
const QString& message_francais(size_t n) {
    static const QString textes[19] = {
        QString(),
        QStringLiteral("L’efficacité des indigènes doit être comprise entre 0 et 2."),
        QStringLiteral("La férocité des indigènes doit être comprise entre 0 et 5."),
        QStringLiteral(
            "Aucun jeu de sprites de villes : la saisie des villes est désactivée. Ajoutez-en un "
            "par Fichier > Emplacement gfx (Dossier des sprites, puis Villes)."),
        QStringLiteral(
            "Aucun jeu de sprites d’armées : la saisie des armées est désactivée. Ajoutez-en un "
            "par Fichier > Emplacement gfx (Dossier des sprites, puis Armées)."),
        QStringLiteral(
            "Aucun jeu de sprites de ports : la saisie des ports est désactivée. Ajoutez-en un par "
            "Fichier > Emplacement gfx (Dossier des sprites, puis Ports)."),
        QStringLiteral("Aucun jeu de sprites de manufactures : la saisie des manufactures est "
                       "désactivée. Ajoutez-en un par Fichier > Emplacement gfx (Dossier des "
                       "sprites, puis Manufactures)."),
        QStringLiteral(
            "Sélection refusée : des numéros et des plages séparés par ; (par exemple 12;15-20)."),
        QStringLiteral("La liste des armées est pleine."),
        QStringLiteral("La liste des manufactures est pleine."),
        QStringLiteral("La liste des ports est pleine."),
        QStringLiteral("La liste des villes est pleine."),
        QStringLiteral("Ce dossier ne contient pas tous les dessins de terrain (desert0.bmp à "
                       "mountain7.bmp) : choisissez celui qui les contient tous."),
        QStringLiteral("Rien n'a été choisi ni saisi."),
        QStringLiteral("Entrez les deux coordonnées, X et Y."),
        QStringLiteral("Lire un fichier des provinces ? Ses lignes remplacent celles en mémoire."),
        QStringLiteral("Choisissez au moins la carte 1 et la carte des id."),
        QStringLiteral("Enregistrer le fichier des provinces avant de quitter ?"),
        QStringLiteral("La nouvelle langue sera utilisée au prochain démarrage."),
    };
    return textes[n];
}

} // namespace

bool code_enregistrable(QStringView code) {
    // A code goes into a cell as it stands: the panel's rule for cell texts decides.
    return !texte_refuse(code);
}

namespace {

// Empties every table; the messages take their built-in texts.
void vider_catalogue(catalogue_langue& etat) {
    table_langue* tables[] = {&etat.cultures,
                              &etat.religions,
                              &etat.productions,
                              &etat.continents,
                              &etat.regions,
                              &etat.aires,
                              &etat.terrains,
                              &etat.climats,
                              &etat.tots,
                              &etat.dcs,
                              &etat.tols,
                              &etat.cots,
                              &etat.serges,
                              &etat.menus,
                              &etat.messages,
                              &etat.mess,
                              &etat.erreurs,
                              &etat.infos,
                              &etat.verifs,
                              &etat.etapes,
                              &etat.textes_tableau,
                              &etat.textes_script,
                              &etat.textes_comparer,
                              &etat.textes_theme};
    for (table_langue* t : tables)
        vider(*t);
    etat.oceans.fill(QString());
    etat.nb_oceans = 0;
    etat.texte_cote.clear();
    etat.texte_producplus.clear();
    for (size_t n = 0; n < etat.textes_mess.size(); ++n)
        etat.textes_mess[n] = message_francais(n);
    etat.bar.fill(QString());
}

resultat_fichier appliquer_octets_langue(catalogue_langue& etat, QByteArrayView octets,
                                         QStringList* refuses);

// A shipped language file as the program carries it.
catalogue_langue catalogue_porte(const QString& nom) {
    catalogue_langue c;
    vider_catalogue(c);
    QFile f(QStringLiteral(":/langues/") + nom);
    if (f.open(QIODevice::ReadOnly)) appliquer_octets_langue(c, f.readAll(), nullptr);
    return c;
}

// The carried file of the language asked for, read once, and only once asked for: a run of
// the command line reads one of them.
const catalogue_langue& catalogue_integre(bool francais) {
    if (francais) {
        static const catalogue_langue francais_ = catalogue_porte(QStringLiteral("francais.lng"));
        return francais_;
    }
    static const catalogue_langue anglais = catalogue_porte(QStringLiteral("english.lng"));
    return anglais;
}

} // namespace

resultat_fichier lire_langue(catalogue_langue& etat, const QString& dossier_programme,
                             const QString& nom_fichier, QStringList* refuses) {
    // The built-in texts follow the language asked for: the carried French file for a French
    // file, the carried English file for any other, even one that cannot be read.
    const bool francais = commence_par_sans_casse(QFileInfo(nom_fichier).fileName(), u"fran");
    etat.integre = &catalogue_integre(francais);
    vider_catalogue(etat);
    if (etat.integre)
        for (size_t n = 1; n < etat.textes_mess.size(); ++n)
            if (!etat.integre->textes_mess[n].isEmpty())
                etat.textes_mess[n] = etat.integre->textes_mess[n];
    if (nom_fichier.isEmpty()) return {false, QStringLiteral("No language file named")};
    QByteArray octets;
    const resultat_fichier r =
        lire_fichier_entier(trouver_sans_casse(joindre_chemin(dossier_programme, nom_fichier)),
                            octets, taille_max::langue);
    if (!r.ok) return r;
    return appliquer_octets_langue(etat, octets, refuses);
}

namespace {

resultat_fichier appliquer_octets_langue(catalogue_langue& etat, QByteArrayView octets,
                                         QStringList* refuses) {
    const resultat_fichier r;

    // The prefixes in the order they are tried; null table: a single text or the ocean texts.
    enum class sorte { paire, cote, ocean, producplus };
    struct prefixe {
        const char16_t* texte;
        sorte s;
        table_langue* table;
        bool code_en_cellule = true; // the code is what the panel stores
    };
    const prefixe prefixes[] = {
        {u"CULTURE_", sorte::paire, &etat.cultures},
        {u"PRODUCTION_", sorte::paire, &etat.productions},
        {u"RELIGION_", sorte::paire, &etat.religions},
        {u"CONTINENT_", sorte::paire, &etat.continents},
        {u"REGION_", sorte::paire, &etat.regions},
        {u"TOT_", sorte::paire, &etat.tots},
        {u"TERRAIN_", sorte::paire, &etat.terrains},
        {u"COTE_", sorte::cote, nullptr},
        {u"OCEAN_", sorte::ocean, nullptr},
        {u"CLIMAT_", sorte::paire, &etat.climats},
        {u"PRODUCPLUS_", sorte::producplus, nullptr},
        {u"COT_", sorte::paire, &etat.cots},
        {u"DC_", sorte::paire, &etat.dcs},
        {u"TOL_", sorte::paire, &etat.tols},
        {u"MENU_", sorte::paire, &etat.menus, false},
        {u"MESSAGE_", sorte::paire, &etat.messages, false},
        {u"SERG_", sorte::paire, &etat.serges},
        {u"AIRE_", sorte::paire, &etat.aires},
        {u"MESS_", sorte::paire, &etat.mess, false},
        {u"ERREUR_", sorte::paire, &etat.erreurs, false},
        {u"INFO_", sorte::paire, &etat.infos, false},
        {u"VERIF_", sorte::paire, &etat.verifs, false},
        {u"ETAPE_", sorte::paire, &etat.etapes, false},
        {u"TABLEAU_", sorte::paire, &etat.textes_tableau, false},
        {u"THEME_", sorte::paire, &etat.textes_theme, false},
        {u"SCRIPT_", sorte::paire, &etat.textes_script, false},
        {u"COMPARER_", sorte::paire, &etat.textes_comparer, false},
    };

    const QStringList items = lire_items(cp1252_vers_texte(octets));
    // Two items to a record; a key left alone at the end has no text and is skipped.
    bool record_connu = false;
    for (qsizetype i = 0; i + 1 < items.size(); i += 2) {
        const QString& cle = items[i];
        const QString& texte = items[i + 1];
        for (const prefixe& p : prefixes) {
            const QStringView mot(p.texte);
            if (!commence_par_sans_casse(cle, mot)) continue;
            record_connu = true;
            const QStringView code = QStringView(cle).mid(mot.size());
            switch (p.s) {
            case sorte::paire:
                if (p.code_en_cellule && !code_enregistrable(code) &&
                    p.table->nb < p.table->capacite()) {
                    // The entry keeps its place, empty, so the later ones keep theirs.
                    ajouter(*p.table, QStringView(), QString());
                    if (refuses) *refuses << QStringLiteral("\"%1\",\"%2\"").arg(cle, texte);
                    break;
                }
                ajouter(*p.table, code, texte);
                break;
            case sorte::cote:
                etat.texte_cote = texte;
                break;
            case sorte::producplus:
                etat.texte_producplus = texte;
                break;
            case sorte::ocean:
                if (etat.nb_oceans < int(etat.oceans.size()))
                    etat.oceans[size_t(etat.nb_oceans++)] = texte;
                break;
            }
            break;
        }
    }

    // Any file can be split into items; one without a single known key is no language file, and
    // reading it as one would leave every code of the province file unknown.
    if (!record_connu)
        return {false, QStringLiteral("Not a language file: no record has a known key")};

    // Status texts and message texts are found by their codes, wherever they stand.
    for (int i = 0; i < etat.mess.capacite(); ++i) {
        const paire_langue& p = etat.mess.entrees[size_t(i)];
        for (int n = 1; n < int(etat.bar.size()); ++n)
            if (egal_sans_casse(p.code, QStringLiteral("bar(%1)").arg(n)))
                etat.bar[size_t(n)] = p.texte;
    }
    for (int i = 0; i < etat.messages.capacite(); ++i) {
        const paire_langue& p = etat.messages.entrees[size_t(i)];
        for (int n = 1; n < int(etat.textes_mess.size()); ++n)
            if (egal_sans_casse(p.code, QStringLiteral("mess%1").arg(n)) && !p.texte.isEmpty())
                etat.textes_mess[size_t(n)] = p.texte;
    }
    return r;
}

} // namespace

QStringList fichiers_langue(const QString& dossier) {
    QStringList noms = QDir(chemin_natif(dossier)).entryList(QDir::Files, QDir::NoSort);
    // Name order as the game's platform lists a folder: letter case does not count.
    std::sort(noms.begin(), noms.end(), [](const QString& a, const QString& b) {
        const int c = a.compare(b, Qt::CaseInsensitive);
        return c != 0 ? c < 0 : a < b;
    });
    QStringList resultat;
    for (const QString& nom : noms) {
        const qsizetype point = nom.indexOf(u'.');
        if (point < 0 || !egal_sans_casse(QStringView(nom).mid(point + 1), u"lng")) continue;
        resultat << nom;
        if (resultat.size() == 10) break;
    }
    return resultat;
}

namespace {

QString texte_francais(const QString& code) {
    if (egal_sans_casse(code, erreur_fichier_illisible))
        return QStringLiteral("Le fichier « %1 » ne peut pas être lu : %2");
    if (egal_sans_casse(code, erreur_fichier_non_ecrit))
        return QStringLiteral("Le fichier « %1 » ne peut pas être écrit : %2");
    if (egal_sans_casse(code, erreur_spr_illisibles))
        return QStringLiteral("Ces fichiers de sprites de config.txt ont été laissés de côté "
                              "(illisibles, trop nombreux ou hors limites) : %1");
    if (egal_sans_casse(code, erreur_guillemet))
        return QStringLiteral("Un nom ne peut pas contenir de guillemet (\").");
    if (egal_sans_casse(code, erreur_langue_absente))
        return QStringLiteral("Le fichier de langue « %1 » est introuvable : les textes "
                              "d'origine restent affichés.");
    if (egal_sans_casse(code, erreur_bitmap_illisible))
        return QStringLiteral("L'image « %1 » ne peut pas être chargée.");
    if (egal_sans_casse(code, erreur_nom_gfx_utilise))
        return QStringLiteral("Le nom « %1 » est déjà pris par des graphismes : choisissez-en "
                              "un autre.");
    if (egal_sans_casse(code, erreur_spr_partiel))
        return QStringLiteral("Une partie du fichier de sprites a été laissée de côté (table "
                              "pleine ou valeur hors limites) :\n%1");
    if (egal_sans_casse(code, erreur_coordonnee_y))
        return QStringLiteral("La coordonnée Y doit être comprise entre -32768 et 32767.");
    const std::pair<const QString*, const char16_t*> bitmaps[] = {
        {&erreur_bitmap_introuvable, u"le fichier n'existe pas"},
        {&erreur_bitmap_ouverture, u"le fichier ne peut pas être ouvert (%1)"},
        {&erreur_bitmap_lecture, u"la lecture s'est arrêtée avant la fin du fichier (%1)"},
        {&erreur_bitmap_inconnu, u"ce n'est pas une image que le programme sait lire"},
        {&erreur_bitmap_tronque, u"le fichier s'arrête avant la fin de ses pixels : %1 octets "
                                 u"sur %2"},
        {&erreur_bitmap_trop_grand, u"%1 × %2 pixels demanderaient %3 Go de mémoire (au plus "
                                    u"%4 Go)"},
        {&erreur_carte_illisible, u"%1 « %2 » ne peut pas être ouverte : %3"},
        {&erreur_carte_autre_taille, u"%1 « %2 » mesure %3 × %4 pixels et la carte ID %5 × %6 : "
                                     u"les positions prises sur elle ne correspondront pas."},
        {&erreur_cartes_en_cours, u"Les cartes sont en cours d'ouverture : attendez la fin."},
        {&erreur_cartes_perdues, u"Les nouvelles cartes n'ont pas pu être lues jusqu'au bout "
                                 u"et la fenêtre de la carte est fermée : ouvrez les cartes à "
                                 u"nouveau."},
    };
    for (const auto& [cle, texte] : bitmaps)
        if (egal_sans_casse(code, *cle)) return QString::fromUtf16(texte);
    if (egal_sans_casse(code, erreur_codes_refuses))
        return QStringLiteral("Ces lignes du fichier de langue ont été laissées de côté : leur "
                              "code couperait les lignes du fichier des provinces "
                              "(point-virgule, saut de ligne ou caractère hors de la page de "
                              "code Windows-1252) :%1");
    if (egal_sans_casse(code, erreur_lignes_reglages))
        return QStringLiteral("Ces lignes de config.txt ont moins de trois éléments et ont été "
                              "laissées de côté :%1");
    if (egal_sans_casse(code, erreur_chemin_hors_code))
        return QStringLiteral("Le chemin « %1 » contient un caractère que config.txt ne peut pas "
                              "garder (hors de la page de code Windows-1252) : choisissez-en un "
                              "autre.");
    if (egal_sans_casse(code, erreur_coordonnee_x))
        return QStringLiteral("La coordonnée X doit être comprise entre -1000000000 et "
                              "1000000000.");
    if (egal_sans_casse(code, question_provinces_vides))
        return QStringLiteral("Aucun fichier des provinces n'a été lu : enregistrer un fichier "
                              "de provinces vides ?");
    if (egal_sans_casse(code, bouton_annuler)) return QStringLiteral("&Annuler");
    const std::pair<const QString*, const char16_t*> enregistrement[] = {
        {&question_enregistrer_avant, u"Enregistrer d’abord les modifications de %1 ?"},
        {&question_remplacer, u"« %1 » existe déjà. Le remplacer ?"},
        {&question_sur_place,
         u"Le dossier de %1 n’accepte pas de nouveau fichier : l’enregistrement ne peut pas "
         u"garder l’ancien fichier entier jusqu’à ce que le nouveau soit écrit. Enregistrer "
         u"quand même ? Ses anciens octets sont d’abord gardés dans « %2 », d’où un fichier "
         u"coupé peut être remis."},
        {&question_non_garde,
         u"Le format du jeu ne réécrit pas ce que contient « %1 » : %2. Enregistrer quand même ?"},
        {&bouton_enregistrer_quand_meme, u"&Enregistrer quand même"},
        {&question_fichier_change,
         u"« %1 » a été modifié sur le disque par un autre programme depuis sa lecture ou son "
         u"enregistrement ici. Garder vos modifications et l’écraser, le relire (%2 "
         u"modifications perdues), ou annuler ?"},
        {&bouton_ecraser, u"É&craser"},
        {&bouton_relire, u"&Relire"},
    };
    for (const auto& [cle, texte] : enregistrement)
        if (egal_sans_casse(code, *cle)) return QString::fromUtf16(texte);
    if (egal_sans_casse(code, bouton_details_montrer))
        return QStringLiteral("Afficher les détails…");
    if (egal_sans_casse(code, bouton_details_cacher)) return QStringLiteral("Masquer les détails…");
    if (egal_sans_casse(code, erreur_retenus_mis_de_cote))
        return QStringLiteral("%1 ne peut pas être lu comme les choix retenus (%2) : il est gardé "
                              "sous le nom %3, et le programme démarre sans eux.");
    if (egal_sans_casse(code, erreur_retenus_refuses))
        return QStringLiteral("Ces lignes de tavelmoor.ini ont été laissées de côté : leurs "
                              "coordonnées ne sont pas de celles que la boîte des cartes "
                              "accepte :%1");
    if (egal_sans_casse(code, erreur_pas_de_province))
        return QStringLiteral("aucune de ses lignes ne donne une province (un premier champ "
                              "portant un id de 1 à 2018)");
    if (egal_sans_casse(code, erreur_valeur_coupee)) return QStringLiteral("%1… %2 caractères");
    if (egal_sans_casse(code, erreur_cellule_trop_longue))
        return QStringLiteral("Cette valeur compte %1 caractères, plus que cette zone n'en "
                              "contient : elle est montrée tronquée et en lecture seule, pour "
                              "n'être jamais réécrite tronquée.");
    if (egal_sans_casse(code, erreur_journal_ecriture))
        return QStringLiteral("Le journal de reprise « %1 » ne peut pas être écrit (%2) : "
                              "l'édition continue, mais un arrêt brutal perdrait les "
                              "modifications non enregistrées.");
    if (egal_sans_casse(code, erreur_journal_fichier))
        return QStringLiteral("Le fichier « %1 » sur lequel portaient les modifications ne peut "
                              "pas être lu (%2) : le journal est gardé sous le nom « %3 ».");
    return {};
}

} // namespace

namespace {

// The text of a key given with its prefix.
QString texte_par_code(const catalogue_langue& c, table_langue catalogue_langue::*table,
                       const QString& prefixe, const QString& code) {
    QStringView sans_prefixe(code);
    if (commence_par_sans_casse(sans_prefixe, prefixe))
        sans_prefixe = sans_prefixe.mid(prefixe.size());
    return texte_record(c, table, sans_prefixe);
}

QString dernier_texte(const table_langue& t, QStringView code) {
    QString trouve;
    for (int i = 0; i < t.nb && i < t.capacite(); ++i)
        if (egal_sans_casse(t.entrees[size_t(i)].code, code)) trouve = t.entrees[size_t(i)].texte;
    return trouve;
}

} // namespace

QString texte_record(const catalogue_langue& catalogue, table_langue catalogue_langue::*table,
                     QStringView code) {
    QString trouve = dernier_texte(catalogue.*table, code);
    if (trouve.isEmpty()) {
        // Before any reading, the program speaks French, as it did before it carried its files.
        const catalogue_langue& integre =
            catalogue.integre ? *catalogue.integre : catalogue_integre(true);
        if (&integre != &catalogue) trouve = dernier_texte(integre.*table, code);
    }
    return trouve;
}

QString texte_erreur(const catalogue_langue& etat, const QString& code) {
    const QString trouve = texte_par_code(etat, &catalogue_langue::erreurs, prefixe_erreur, code);
    return trouve.isEmpty() ? texte_francais(code) : trouve;
}

QString valeur_montree(const catalogue_langue& etat, QStringView valeur) {
    constexpr qsizetype longueur_montree = 60;
    if (valeur.size() <= longueur_montree) return texte_visible(valeur);
    return texte_erreur(etat, erreur_valeur_coupee)
        .arg(texte_visible(valeur.first(longueur_montree - 20)),
             QLocale(QLocale::English).toString(qlonglong(valeur.size())));
}

QString texte_info(const catalogue_langue& etat, const QString& code) {
    const QString trouve =
        texte_par_code(etat, &catalogue_langue::infos, QStringLiteral("INFO_"), code);
    if (!trouve.isEmpty()) return trouve;
    if (egal_sans_casse(code, info_provinces_lues))
        return QStringLiteral("%1 provinces lues dans « %2 »");
    if (egal_sans_casse(code, info_enregistre)) return QStringLiteral("Enregistré dans « %1 »");
    if (egal_sans_casse(code, info_non_garde))
        return QStringLiteral("Non gardé par le format du jeu : %1 (Enregistrer tel quel, et "
                              "Enregistrer sur ce fichier, gardent tout).");
    if (egal_sans_casse(code, info_non_garde_court))
        return QStringLiteral("pas tout gardé par le format du jeu");
    if (egal_sans_casse(code, info_lignes_ecartees))
        return QStringLiteral("%1 lignes d’id hors de 1 à 2018");
    if (egal_sans_casse(code, info_champs_en_plus))
        return QStringLiteral("%1 lignes de plus de 59 champs");
    if (egal_sans_casse(code, info_valeurs_56_58))
        return QStringLiteral("%1 valeurs des champs 56 à 58");
    if (egal_sans_casse(code, info_port_mer))
        return QStringLiteral("Port : cliquer la province de mer sur laquelle il ouvre");
    if (egal_sans_casse(code, info_sans_place_une))
        return QStringLiteral("%1 province a des modifications que « %2 » n'a ni ligne ni "
                              "champ pour recevoir : elles n'y sont pas et restent à enregistrer. "
                              "Enregistrer « Province.csv » sous… les écrit au format du jeu.");
    if (egal_sans_casse(code, info_sans_place))
        return QStringLiteral("%1 provinces ont des modifications que « %2 » n'a ni ligne ni "
                              "champ pour recevoir : elles n'y sont pas et restent à enregistrer. "
                              "Enregistrer « Province.csv » sous… les écrit au format du jeu.");
    if (egal_sans_casse(code, info_journal_question))
        return QStringLiteral("Tavelmoor n'a pas été fermé normalement. Rétablir les %1 "
                              "modifications faites à %2 après %3 (la dernière à %4) ?");
    if (egal_sans_casse(code, info_journal_change))
        return QStringLiteral("Le fichier a changé sur le disque depuis : les modifications "
                              "seront refaites sur le fichier tel qu'il est, et les cellules "
                              "qu'il a changées aussi seront montrées.");
    if (egal_sans_casse(code, info_journal_perdus))
        return QStringLiteral("%1 modifications de la fin du journal sont abîmées et perdues.");
    if (egal_sans_casse(code, info_journal_differences))
        return QStringLiteral("Ces cellules de « %1 » ont aussi été changées ailleurs : le texte "
                              "sur le disque n'est plus celui sur lequel portaient les "
                              "modifications :%2");
    if (egal_sans_casse(code, info_journal_cellule))
        return QStringLiteral("province %1, %2 : « %3 », maintenant « %4 »");
    if (egal_sans_casse(code, info_journal_restaure))
        return QStringLiteral("%1 modifications rétablies sur « %2 » : rien n'y est écrit avant "
                              "l'enregistrement");
    return {};
}
