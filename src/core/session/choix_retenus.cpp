/*
 * Turns the remembered choices into "key=value" lines and back, and keeps the short lists of
 * recent files, scripts and map sets. Paths are escaped on the way out, so the reader can cut the
 * text at its line ends, then each line at its first "=", then a map set at its tabs. It skips
 * unknown keys, drops repeated list entries and holds each list to nb_recents. A file that cannot
 * be read as text is renamed out of the way and the choices stay at their defaults.
 */
#include "core/session/choix_retenus.h"

#include "common/texte.h"
#include "core/province/coordonnees.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>

namespace {

// Values stay on one line: "\" , line ends and the tab that parts the fields of a map set are
// written with a "\" before them.
QString echapper(const QString& t) {
    // The "\" must be escaped too: "C:\new" written as it stands would come back with a line end
    // in place of "\n".
    QString r;
    r.reserve(t.size());
    for (QChar c : t) {
        if (c == u'\\')
            r += QStringLiteral("\\\\");
        else if (c == u'\n')
            r += QStringLiteral("\\n");
        else if (c == u'\r')
            r += QStringLiteral("\\r");
        else if (c == u'\t')
            r += QStringLiteral("\\t");
        else
            r += c;
    }
    return r;
}

// The fields of an escaped value parted by its unescaped tabs, each unescaped.
QStringList champs(QStringView t) {
    // Starting with one empty field means n unescaped tabs give n + 1 fields, and an empty value
    // gives one empty field.
    QStringList r{QString()};
    for (qsizetype i = 0; i < t.size(); ++i) {
        const QChar c = t[i];
        if (c == u'\t') {
            r << QString();
        } else if (c == u'\\' && i + 1 < t.size()) {
            // Taking the escaped character here keeps it from starting another escape: "\\t" reads
            // as a "\" and a "t", not as a tab. An unknown escape yields its character, and a "\"
            // that ends the value is kept.
            const QChar s = t[++i];
            r.last() += s == u'n'   ? QChar(u'\n')
                        : s == u'r' ? QChar(u'\r')
                        : s == u't' ? QChar(u'\t')
                                    : s;
        } else {
            r.last() += c;
        }
    }
    return r;
}

// The field order is the one lire_cartes reads by index. Paths are escaped before the join, so
// they add no tab of their own.
QString texte_cartes(const cartes_retenues& c) {
    return QStringList{echapper(c.carte1), echapper(c.carte2), echapper(c.fichier_id),
                       texte_nombre(c.coord_x), QString::number(c.coord_y)}
        .join(u'\t');
}

std::optional<cartes_retenues> lire_cartes(QStringView valeur) {
    const QStringList f = champs(valeur);
    // An empty second map still takes its field, so a written set has five fields even without it.
    if (f.size() != 5) return std::nullopt;
    bool ok_x = false, ok_y = false;
    cartes_retenues c{f[0], f[1], f[2], f[3].toDouble(&ok_x), 0};
    const int y = f[4].toInt(&ok_y);
    // The dialog's own rule: a set it could not have confirmed is not offered again.
    if (!ok_x || !coord_x_admise(c.coord_x) || !ok_y || y < -32768 || y > 32767)
        return std::nullopt;
    // Narrowed only after the range check: 70000 would otherwise wrap to 4464.
    c.coord_y = qint16(y);
    return c;
}

QString chemin_fichier(const QString& dossier_programme) {
    return trouver_sans_casse(joindre_chemin(dossier_programme, nom_choix_retenus));
}

} // namespace

// The newest comes first. Removing the path before putting it back moves a known one to the front
// instead of listing it twice, and the oldest drop off the end.
void retenir_fichier_province(choix_retenus& c, const QString& chemin) {
    c.fichiers_province.removeAll(chemin);
    c.fichiers_province.prepend(chemin);
    while (c.fichiers_province.size() > nb_recents)
        c.fichiers_province.removeLast();
}

void retenir_script(choix_retenus& c, const QString& chemin) {
    c.scripts.removeAll(chemin);
    c.scripts.prepend(chemin);
    while (c.scripts.size() > nb_recents)
        c.scripts.removeLast();
}

// The set becomes both the current one and the first of the recent ones.
void retenir_cartes(choix_retenus& c, const cartes_retenues& cartes) {
    c.cartes = cartes;
    c.jeux_cartes.removeAll(cartes);
    c.jeux_cartes.prepend(cartes);
    while (c.jeux_cartes.size() > nb_recents)
        c.jeux_cartes.removeLast();
}

QString legende_cartes(const cartes_retenues& c) {
    // Sets of the same names in two mods differ only by their folder: it is shown, once.
    const QString dossier = QFileInfo(chemin_natif(c.carte1)).path();
    // A file in the first map's folder is shown by name alone; one from elsewhere keeps its full
    // path, since the folder at the end of the caption would not be its own.
    auto nom = [&dossier](const QString& chemin) {
        const QFileInfo f(chemin_natif(chemin));
        return f.path() == dossier ? f.fileName() : chemin_natif(chemin);
    };
    QStringList fichiers{nom(c.carte1)};
    if (!c.carte2.isEmpty()) fichiers << nom(c.carte2);
    fichiers << nom(c.fichier_id);
    // The texts go to a single arg() call, so a "%1" within a file name is not taken for a
    // placeholder.
    return QStringLiteral("%1 (%2, %3) — %4")
        .arg(fichiers.join(QStringLiteral(", ")), texte_nombre(c.coord_x),
             QString::number(c.coord_y), QDir::toNativeSeparators(dossier));
}

// Lists are written newest first and the reader appends, so their order survives.
QByteArray octets_choix_retenus(const choix_retenus& c) {
    QString t;
    auto ligne = [&t](const char* cle, const QString& valeur) {
        t += QLatin1String(cle) + u'=' + valeur + u'\n';
    };
    if (c.cartes) ligne("cartes", texte_cartes(*c.cartes));
    for (const QString& f : c.fichiers_province)
        ligne("fichier_province", echapper(f));
    for (const cartes_retenues& j : c.jeux_cartes)
        ligne("jeu_cartes", texte_cartes(j));
    // Base64 keeps raw bytes from breaking the line; its "=" padding does no harm, as the reader
    // cuts at the first "=".
    if (!c.geometrie.isEmpty()) ligne("geometrie", QString::fromLatin1(c.geometrie.toBase64()));
    if (!c.disposition.isEmpty())
        ligne("disposition", QString::fromLatin1(c.disposition.toBase64()));
    // Column names hold no ",": one line, present even when no column is hidden.
    if (c.colonnes_cachees) ligne("colonnes_cachees", c.colonnes_cachees->join(u','));
    ligne("garder_copie", c.garder_copie ? QStringLiteral("1") : QStringLiteral("0"));
    if (!c.couleurs.isEmpty()) ligne("couleurs", c.couleurs);
    if (c.intervalles) ligne("classes", QStringLiteral("intervalles"));
    for (const QString& f : c.scripts)
        ligne("script", echapper(f));
    return t.toUtf8();
}

choix_retenus lire_octets_choix_retenus(QByteArrayView octets, QStringList* refusees) {
    choix_retenus c;
    const QString texte = QString::fromUtf8(octets);
    for (QStringView ligne : QStringView(texte).split(u'\n')) {
        // Drops the "\r" of a file saved with CRLF line ends. One that belongs to a path was
        // written as an escape and is not touched.
        if (ligne.endsWith(u'\r')) ligne.chop(1);
        const qsizetype egal = ligne.indexOf(u'=');
        if (egal <= 0) continue;
        const QStringView cle = ligne.left(egal);
        const QStringView valeur = ligne.mid(egal + 1);
        if (cle == u"cartes") {
            // A later "cartes" line replaces an earlier one, even when it is refused and leaves no
            // current set.
            c.cartes = lire_cartes(valeur);
            if (!c.cartes && refusees) *refusees << ligne.toString();
        } else if (cle == u"fichier_province") {
            // A path is a single value, so a raw tab in it is put back rather than taken as a
            // separator.
            const QString f = champs(valeur).join(u'\t');
            if (!f.isEmpty() && !c.fichiers_province.contains(f) &&
                c.fichiers_province.size() < nb_recents)
                c.fichiers_province << f;
        } else if (cle == u"jeu_cartes") {
            const auto j = lire_cartes(valeur);
            if (!j && refusees) *refusees << ligne.toString();
            if (j && !c.jeux_cartes.contains(*j) && c.jeux_cartes.size() < nb_recents)
                c.jeux_cartes << *j;
        } else if (cle == u"geometrie") {
            c.geometrie = QByteArray::fromBase64(valeur.toLatin1());
        } else if (cle == u"disposition") {
            c.disposition = QByteArray::fromBase64(valeur.toLatin1());
        } else if (cle == u"garder_copie") {
            if (valeur == u"0" || valeur == u"1") c.garder_copie = valeur == u"1";
        } else if (cle == u"script") {
            const QString f = champs(valeur).join(u'\t');
            if (!f.isEmpty() && !c.scripts.contains(f) && c.scripts.size() < nb_recents)
                c.scripts << f;
        } else if (cle == u"colonnes_cachees") {
            // An empty value gives an empty list, not one empty name, and still differs from
            // having no such line.
            c.colonnes_cachees = valeur.toString().split(u',', Qt::SkipEmptyParts);
        } else if (cle == u"couleurs") {
            c.couleurs = valeur.toString();
        } else if (cle == u"classes") {
            c.intervalles = valeur == u"intervalles";
        }
    }
    return c;
}

resultat_fichier lire_choix_retenus(const QString& dossier_programme, choix_retenus& c,
                                    QStringList* refusees, QString* mis_de_cote) {
    // Reset first, so a missing file, which counts as success, and a failed read both leave the
    // defaults.
    c = {};
    const QString chemin = chemin_fichier(dossier_programme);
    if (!QFileInfo::exists(chemin)) return {true, {}};
    QByteArray octets;
    resultat_fichier r = lire_fichier_entier(chemin, octets, taille_max::reglages);
    if (r.ok) {
        // QString::fromUtf8 would quietly replace bad bytes, so the text is checked here before it
        // is parsed.
        QStringDecoder utf8(QStringDecoder::Utf8);
        const QString texte = utf8(octets);
        if (utf8.hasError() || texte.contains(QChar(u'\0')))
            r = {false, QStringLiteral("Not a file of remembered choices (not UTF-8 text)")};
    }
    if (!r.ok) {
        // Only a regular file is set aside: a folder or a device in its place is left alone.
        if (QFileInfo(chemin).isFile()) {
            const QString ailleurs = chemin + suffixe_illisible;
            // QFile::rename does not overwrite, so an earlier file set aside must go first; only
            // the latest is kept.
            QFile::remove(ailleurs);
            if (QFile::rename(chemin, ailleurs) && mis_de_cote) *mis_de_cote = ailleurs;
        }
        return r;
    }
    c = lire_octets_choix_retenus(octets, refusees);
    return r;
}

resultat_fichier ecrire_choix_retenus(const QString& dossier_programme, const choix_retenus& c) {
    // The bytes come from the choices alone: lines that the reader skipped or refused are not
    // carried over.
    return ecrire_fichier_sur(chemin_fichier(dossier_programme), octets_choix_retenus(c),
                              {dossier_programme});
}
