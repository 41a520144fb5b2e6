#include "core/lang/langue.h"

#include "common/cp1252.h"
#include "common/items.h"
#include "common/texte.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <algorithm>

std::optional<QString> legende(const catalogue_langue& langue, QStringView code, bool exact) {
    std::optional<QString> trouve;
    for (int i = 0; i < langue.menus.nb && i < langue.menus.capacite(); ++i) {
        const paire_langue& p = langue.menus.entrees[size_t(i)];
        if (exact ? p.code == code : egal_sans_casse(p.code, code)) trouve = p.texte;
    }
    // A caption the file lacks is the built-in one of the language asked for.
    if (!trouve && langue.integre) return legende(*langue.integre, code, exact);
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

} // namespace

bool code_enregistrable(QStringView code) {
    // A code goes into a cell as it stands: the panel's rule for cell texts decides.
    return !texte_refuse(code);
}

namespace {

// Empties every table and every message.
void vider_catalogue(catalogue_langue& langue) {
    table_langue* tables[] = {&langue.cultures,
                              &langue.religions,
                              &langue.productions,
                              &langue.continents,
                              &langue.regions,
                              &langue.aires,
                              &langue.terrains,
                              &langue.climats,
                              &langue.tots,
                              &langue.dcs,
                              &langue.tols,
                              &langue.cots,
                              &langue.serges,
                              &langue.menus,
                              &langue.messages,
                              &langue.mess,
                              &langue.erreurs,
                              &langue.infos,
                              &langue.verifs,
                              &langue.etapes,
                              &langue.textes_tableau,
                              &langue.textes_script,
                              &langue.textes_comparer,
                              &langue.textes_theme};
    for (table_langue* t : tables)
        vider(*t);
    langue.oceans.fill(QString());
    langue.nb_oceans = 0;
    langue.texte_cote.clear();
    langue.texte_producplus.clear();
    langue.textes_mess.fill(QString());
    langue.bar.fill(QString());
}

resultat_fichier appliquer_octets_langue(catalogue_langue& langue, QByteArrayView octets,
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

resultat_fichier lire_langue(catalogue_langue& langue, const QString& dossier_programme,
                             const QString& nom_fichier, QStringList* refuses) {
    // The built-in texts follow the language asked for: the carried French file for a French
    // file, the carried English file for any other, even one that cannot be read.
    const bool francais = commence_par_sans_casse(QFileInfo(nom_fichier).fileName(), u"fran");
    langue.integre = &catalogue_integre(francais);
    vider_catalogue(langue);
    if (langue.integre)
        for (size_t n = 1; n < langue.textes_mess.size(); ++n)
            if (!langue.integre->textes_mess[n].isEmpty())
                langue.textes_mess[n] = langue.integre->textes_mess[n];
    if (nom_fichier.isEmpty()) return {false, QStringLiteral("No language file named")};
    QByteArray octets;
    const resultat_fichier r =
        lire_fichier_entier(trouver_sans_casse(joindre_chemin(dossier_programme, nom_fichier)),
                            octets, taille_max::langue);
    if (!r.ok) return r;
    return appliquer_octets_langue(langue, octets, refuses);
}

namespace {

resultat_fichier appliquer_octets_langue(catalogue_langue& langue, QByteArrayView octets,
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
        {u"CULTURE_", sorte::paire, &langue.cultures},
        {u"PRODUCTION_", sorte::paire, &langue.productions},
        {u"RELIGION_", sorte::paire, &langue.religions},
        {u"CONTINENT_", sorte::paire, &langue.continents},
        {u"REGION_", sorte::paire, &langue.regions},
        {u"TOT_", sorte::paire, &langue.tots},
        {u"TERRAIN_", sorte::paire, &langue.terrains},
        {u"COTE_", sorte::cote, nullptr},
        {u"OCEAN_", sorte::ocean, nullptr},
        {u"CLIMAT_", sorte::paire, &langue.climats},
        {u"PRODUCPLUS_", sorte::producplus, nullptr},
        {u"COT_", sorte::paire, &langue.cots},
        {u"DC_", sorte::paire, &langue.dcs},
        {u"TOL_", sorte::paire, &langue.tols},
        {u"MENU_", sorte::paire, &langue.menus, false},
        {u"MESSAGE_", sorte::paire, &langue.messages, false},
        {u"SERG_", sorte::paire, &langue.serges},
        {u"AIRE_", sorte::paire, &langue.aires},
        {u"MESS_", sorte::paire, &langue.mess, false},
        {u"ERREUR_", sorte::paire, &langue.erreurs, false},
        {u"INFO_", sorte::paire, &langue.infos, false},
        {u"VERIF_", sorte::paire, &langue.verifs, false},
        {u"ETAPE_", sorte::paire, &langue.etapes, false},
        {u"TABLEAU_", sorte::paire, &langue.textes_tableau, false},
        {u"THEME_", sorte::paire, &langue.textes_theme, false},
        {u"SCRIPT_", sorte::paire, &langue.textes_script, false},
        {u"COMPARER_", sorte::paire, &langue.textes_comparer, false},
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
                langue.texte_cote = texte;
                break;
            case sorte::producplus:
                langue.texte_producplus = texte;
                break;
            case sorte::ocean:
                if (langue.nb_oceans < int(langue.oceans.size()))
                    langue.oceans[size_t(langue.nb_oceans++)] = texte;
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
    for (int i = 0; i < langue.mess.capacite(); ++i) {
        const paire_langue& p = langue.mess.entrees[size_t(i)];
        for (int n = 1; n < int(langue.bar.size()); ++n)
            if (egal_sans_casse(p.code, QStringLiteral("bar(%1)").arg(n)))
                langue.bar[size_t(n)] = p.texte;
    }
    for (int i = 0; i < langue.messages.capacite(); ++i) {
        const paire_langue& p = langue.messages.entrees[size_t(i)];
        for (int n = 1; n < int(langue.textes_mess.size()); ++n)
            if (egal_sans_casse(p.code, QStringLiteral("mess%1").arg(n)) && !p.texte.isEmpty())
                langue.textes_mess[size_t(n)] = p.texte;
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

QString texte_erreur(const catalogue_langue& langue, const QString& code) {
    return texte_par_code(langue, &catalogue_langue::erreurs, prefixe_erreur, code);
}

QString valeur_montree(const catalogue_langue& langue, QStringView valeur) {
    constexpr qsizetype longueur_montree = 60;
    if (valeur.size() <= longueur_montree) return texte_visible(valeur);
    return texte_erreur(langue, erreur_valeur_coupee)
        .arg(texte_visible(valeur.first(longueur_montree - 20)),
             QLocale(QLocale::English).toString(qlonglong(valeur.size())));
}

QString texte_info(const catalogue_langue& langue, const QString& code) {
    return texte_par_code(langue, &catalogue_langue::infos, QStringLiteral("INFO_"), code);
}
