// The language file reader on any bytes: no table passes its capacity, the entries past a
// table's count stay empty, and a file written back from the tables reads into the same tables.

#include "common/cp1252.h"
#include "commun_fuzz.h"
#include "core/lang/langue.h"
#include "core/session/etat_application.h"

namespace {

struct table_nommee {
    const char* prefixe;
    table_langue etat_application::*table;
};

const table_nommee tables[] = {
    {"CULTURE_", &etat_application::cultures},
    {"PRODUCTION_", &etat_application::productions},
    {"RELIGION_", &etat_application::religions},
    {"CONTINENT_", &etat_application::continents},
    {"REGION_", &etat_application::regions},
    {"TOT_", &etat_application::tots},
    {"TERRAIN_", &etat_application::terrains},
    {"CLIMAT_", &etat_application::climats},
    {"COT_", &etat_application::cots},
    {"DC_", &etat_application::dcs},
    {"TOL_", &etat_application::tols},
    {"MENU_", &etat_application::menus},
    {"MESSAGE_", &etat_application::messages},
    {"SERG_", &etat_application::serges},
    {"AIRE_", &etat_application::aires},
    {"MESS_", &etat_application::mess},
    {"ERREUR_", &etat_application::erreurs},
    {"ETAPE_", &etat_application::etapes},
    {"TABLEAU_", &etat_application::textes_tableau},
};

void verifier(const etat_application& e) {
    for (const table_nommee& t : tables) {
        const table_langue& l = e.*t.table;
        EXIGER(l.nb >= 0 && l.nb <= l.capacite());
        for (int i = l.nb; i < l.capacite(); ++i) {
            EXIGER(l.entrees[size_t(i)].code.isEmpty());
            EXIGER(l.entrees[size_t(i)].texte.isEmpty());
        }
    }
    EXIGER(e.nb_oceans >= 0 && e.nb_oceans <= int(e.oceans.size()));
    // A caption lookup never reads past the menus read (the built-in captions aside).
    catalogue_langue du_fichier = e;
    du_fichier.integre = nullptr;
    const auto l = legende(du_fichier, u"MDIForm1.fichier", false);
    if (l) EXIGER(e.menus.nb > 0);
}

// A text that the file format cannot carry inside quotes.
bool ecrivable(const QString& t) {
    return !t.contains(u'"') && !t.contains(u'\r') && !t.contains(u'\n');
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* donnees, size_t taille) {
    etat_application e;
    e.dossier_programme = fuzz::dossier();
    e.reglages.fixer(cle_reglage::lan, QStringLiteral("essai.lng"));
    EXIGER(fuzz::ecrire(fuzz::dossier() + QStringLiteral("/essai.lng"),
                        fuzz::octets(donnees, taille)));
    // Bytes without a single known record are refused as no language file, every table empty.
    const bool lu = lire_langue(e).ok;
    verifier(e);
    if (!lu) {
        for (const table_nommee& t : tables)
            EXIGER((e.*t.table).nb == 0);
        return 0;
    }

    // The pair tables written back as records, in order; read again, they are the same.
    QString sortie;
    bool tout_ecrivable = true;
    for (const table_nommee& t : tables) {
        const table_langue& l = e.*t.table;
        for (int i = 0; i < l.nb; ++i) {
            const paire_langue& p = l.entrees[size_t(i)];
            tout_ecrivable = tout_ecrivable && ecrivable(p.code) && ecrivable(p.texte);
            sortie += u'"' + QString::fromLatin1(t.prefixe) + p.code + QStringLiteral("\",\"") +
                      p.texte + QStringLiteral("\"\r\n");
        }
    }
    if (!tout_ecrivable || sortie.isEmpty()) return 0;
    etat_application relu;
    relu.dossier_programme = fuzz::dossier();
    relu.reglages.fixer(cle_reglage::lan, e.reglages.lan());
    EXIGER(fuzz::ecrire(fuzz::dossier() + QStringLiteral("/essai.lng"), texte_vers_cp1252(sortie)));
    EXIGER(lire_langue(relu).ok);
    verifier(relu);
    for (const table_nommee& t : tables) {
        const table_langue& a = e.*t.table;
        const table_langue& b = relu.*t.table;
        EXIGER(a.nb == b.nb);
        for (int i = 0; i < a.nb; ++i) {
            EXIGER(a.entrees[size_t(i)].code == b.entrees[size_t(i)].code);
            EXIGER(a.entrees[size_t(i)].texte == b.entrees[size_t(i)].texte);
        }
    }
    EXIGER(relu.textes_mess == e.textes_mess);
    EXIGER(relu.bar == e.bar);
    return 0;
}
