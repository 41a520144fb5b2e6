/*
 * Finds provinces by comparing folded texts: the typed text and the cells go through the same
 * folding, so a plain substring test ignores case and accents. The search walks the ids in order
 * and keeps each row's folded name and city beside the raw texts they came from, to fold again
 * only what changed.
 */
#include "core/tools/recherche.h"

#include "core/province/colonnes.h"

namespace {

void plier_dans(QChar c, QString& sortie) {
    const char16_t u = c.unicode();
    // ASCII needs no Unicode tables: 'A' (65) becomes 'a' (97).
    if (u < 128) {
        sortie += (u >= 'A' && u <= 'Z') ? QChar(u + 32) : c;
        return;
    }
    // These letters have no canonical decomposition, so they are spelt out by hand.
    switch (u) {
    case u'œ':
    case u'Œ':
        sortie += QStringLiteral("oe");
        return;
    case u'æ':
    case u'Æ':
        sortie += QStringLiteral("ae");
        return;
    case u'ß':
        sortie += QStringLiteral("ss");
        return;
    default:
        break;
    }
    const QString decompose = c.decomposition();
    // Only canonical decompositions are opened: "É" is "E" and an accent, giving "e", while "²", a
    // compatibility form of "2", stays itself.
    if (!decompose.isEmpty() && c.decompositionTag() == QChar::Canonical) {
        // The base letter; the combining accents that follow are dropped.
        for (QChar d : decompose)
            if (d.category() != QChar::Mark_NonSpacing) sortie += d.toLower();
        return;
    }
    sortie += c.toLower();
}

} // namespace

QString plier_recherche(QStringView texte) {
    QString sortie;
    sortie.reserve(texte.size());
    for (QChar c : texte)
        plier_dans(c, sortie);
    return sortie;
}

QStringView nom_ville_affiche(QStringView ville) {
    // The result is a view on the caller's characters, valid no longer than they are.
    return ville == u"#N/A" ? QStringView() : ville;
}

QString ligne_recherche(const table_provinces& provinces, int id) {
    QString l = QString::number(id) + QStringLiteral(" — ");
    l += provinces.cellule(id, col::nom_province);
    const QStringView ville = nom_ville_affiche(provinces.cellule(id, col::nom_ville));
    if (!ville.isEmpty()) {
        l += QStringLiteral(" (");
        l += ville;
        l += u')';
    }
    return l;
}

std::vector<int> recherche_provinces::chercher(const table_provinces& provinces,
                                               QStringView texte) {
    std::vector<int> trouves;
    const QString motif = plier_recherche(texte.trimmed());
    // An empty text is contained in every name and would find every row.
    if (motif.isEmpty()) return trouves;
    bool chiffres = true;
    for (QChar c : motif)
        chiffres = chiffres && c >= u'0' && c <= u'9';
    for (int id = 1; id <= id_max; ++id) {
        // A row that no file line gave is no province to find.
        if (provinces.longueur_colonnes(id, nb_colonnes_lues) == 0) continue;
        cle& k = cles_[size_t(id)];
        const QStringView nom = provinces.cellule(id, col::nom_province);
        const QStringView ville = nom_ville_affiche(provinces.cellule(id, col::nom_ville));
        // The raw texts are compared, not a change flag, so an edit, an undo or another table is
        // noticed alike. A new key is empty on both sides, which already suits an empty cell.
        if (k.nom != nom) {
            k.nom = nom.toString();
            k.nom_plie = plier_recherche(nom);
        }
        if (k.ville != ville) {
            k.ville = ville.toString();
            k.ville_pliee = plier_recherche(ville);
        }
        // Ids are matched from their start and only for a text all in digits: "20" finds 20, 201
        // and 2018 but not 120, unless its name or city holds "20".
        if (k.nom_plie.contains(motif) || k.ville_pliee.contains(motif) ||
            (chiffres && QString::number(id).startsWith(motif)))
            trouves.push_back(id);
    }
    return trouves;
}
