#include "core/settings/reglages.h"

#include "common/cp1252.h"
#include "common/items.h"
#include "common/texte.h"

#include <QFileInfo>
#include <QRegularExpression>

namespace {

// The keys of "config.txt"'s own lines, in the order the file is written.
constexpr cle_reglage cles_du_fichier[] = {cle_reglage::gfx,  cle_reglage::gfx2, cle_reglage::csv,
                                           cle_reglage::csv2, cle_reglage::bmp,  cle_reglage::lan};

void valeurs_par_defaut(reglages_programme& reglages, qint16& dessins_ok) {
    const QString lecteur = QStringLiteral("c:");
    for (cle_reglage c : cles_du_fichier)
        reglages.fixer(c, lecteur);
    reglages.fixer(cle_reglage::lan, QStringLiteral("english.lng"));
    dessins_ok = 0;
}

// The setting that a line's key names, or none for a key that names a sprite kind.
std::optional<cle_reglage> reglage(QStringView cle) {
    const std::optional<cle_reglage> c = cle_nommee(cle);
    if (c == cle_reglage::png) return std::nullopt; // not a line of the file
    return c;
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

resultat_reglages lire_reglages(const QString& dossier_programme, reglages_programme& reglages,
                                qint16& dessins_ok) {
    resultat_reglages r;
    const QString chemin = trouver_sans_casse(joindre_chemin(dossier_programme, nom_reglages));
    if (!QFileInfo::exists(chemin)) {
        valeurs_par_defaut(reglages, dessins_ok);
        return r;
    }
    QByteArray octets;
    r.lecture = lire_fichier_entier(chemin, octets, taille_max::reglages);
    if (!r.lecture.ok) {
        // A "config.txt" that is there but cannot be read counts as missing, and is reported.
        valeurs_par_defaut(reglages, dessins_ok);
        return r;
    }
    r.fichier_present = true;
    for (cle_reglage c : cles_du_fichier)
        reglages.fixer(c, QString());
    dessins_ok = 0;

    // Each line is one record of three items, so that a line cut short by hand spoils only
    // itself.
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
        const std::optional<cle_reglage> valeur = reglage(cle);
        if (!valeur) {
            r.enregistrements << items.mid(0, 3);
            continue;
        }
        reglages.fixer(*valeur, items[1]);
        if (egal_sans_casse(cle, u"GFX2"))
            dessins_ok = en_entier16(nombre_en_tete(items[2])).value_or(0);
    }
    return r;
}

QByteArray octets_reglages(const reglages_programme& reglages, qint16 dessins_ok,
                           const QList<QStringList>& enregistrements) {
    QByteArray sortie;
    const QString zero = QStringLiteral("0");
    for (cle_reglage c : cles_du_fichier)
        ajouter_ligne(sortie, nom_cle(c), reglages.valeur(c),
                      c == cle_reglage::gfx2 ? QString::number(dessins_ok) : zero, false);
    for (const QStringList& e : enregistrements)
        ajouter_ligne(sortie, e.value(0), e.value(1), e.value(2), true);
    return sortie;
}

resultat_fichier ecrire_reglages(const QString& dossier_programme, const QByteArray& octets) {
    // An existing file keeps its name, whatever its letter case.
    const QString chemin = trouver_sans_casse(joindre_chemin(dossier_programme, nom_reglages));
    return ecrire_fichier_sur(chemin, octets, {dossier_programme});
}
