/*
 * Compares two province files id by id, taking fields 1 to 55 from the tables and the later ones
 * from the raw lines held by the images. An id with a line in both files goes through
 * comparer_province; an id with a line in one is recorded for that side alone. Walking ids and
 * fields upwards is what gives the results their order.
 */
#include "core/province/comparaison_provinces.h"

#include "common/cp1252.h"
#include "core/province/colonnes.h"
#include "core/province/lignes_fixes.h"

#include <QStringList>
#include <algorithm>

// The loop runs one position past the end so that the last field, which no ';' closes, is also
// taken: "12;a;b" from field 1 gives "a" and "b". The views point into `ligne`, whose bytes must
// outlive them.
std::vector<QByteArrayView> champs_depuis(QByteArrayView ligne, int premier) {
    std::vector<QByteArrayView> champs;
    int k = 0;
    qsizetype debut = 0;
    for (qsizetype i = 0; i <= ligne.size(); ++i) {
        if (i < ligne.size() && ligne[i] != ';') continue;
        if (k >= premier) champs.push_back(ligne.sliced(debut, i - debut));
        ++k;
        debut = i + 1;
    }
    return champs;
}

std::vector<difference_cellule> comparer_province(int id, const table_provinces& ancien,
                                                  const image_fichier_provinces& image_ancien,
                                                  const table_provinces& nouveau,
                                                  const image_fichier_provinces& image_nouveau) {
    std::vector<difference_cellule> resultat;
    for (int c = 0; c < nb_colonnes_lues; ++c) {
        const QStringView a = ancien.cellule(id, c), n = nouveau.cellule(id, c);
        if (a != n) resultat.push_back({id, c + 1, a.toString(), n.toString()});
    }
    const std::vector<QByteArrayView> fin_a =
        champs_depuis(image_ancien.texte_ligne(id), premier_champ_non_lu);
    const std::vector<QByteArrayView> fin_n =
        champs_depuis(image_nouveau.texte_ligne(id), premier_champ_non_lu);
    // Runs to the longer tail, a missing field standing as empty: if one line stops at field 56
    // and the other has 58, fields 57 and 58 differ only where they hold text. Bytes are compared,
    // and converted only for the result.
    for (size_t k = 0; k < std::max(fin_a.size(), fin_n.size()); ++k) {
        const QByteArrayView a = k < fin_a.size() ? fin_a[k] : QByteArrayView();
        const QByteArrayView n = k < fin_n.size() ? fin_n[k] : QByteArrayView();
        if (a != n)
            resultat.push_back(
                {id, premier_champ_non_lu + int(k), cp1252_vers_texte(a), cp1252_vers_texte(n)});
    }
    return resultat;
}

comparaison_provinces comparer_provinces(const table_provinces& ancien,
                                         const image_fichier_provinces& image_ancien,
                                         const table_provinces& nouveau,
                                         const image_fichier_provinces& image_nouveau) {
    comparaison_provinces r;
    for (int id = 1; id <= id_max; ++id) {
        const bool a = image_ancien.a_ligne(id), n = image_nouveau.a_ligne(id);
        if (a && n) {
            std::vector<difference_cellule> d =
                comparer_province(id, ancien, image_ancien, nouveau, image_nouveau);
            r.cellules.insert(r.cellules.end(), std::make_move_iterator(d.begin()),
                              std::make_move_iterator(d.end()));
        } else if (a) {
            r.seulement_ancien.push_back(id);
        } else if (n) {
            r.seulement_nouveau.push_back(id);
        }
    }
    return r;
}

int comparaison_provinces::nb_provinces() const {
    std::vector<int> ids = seulement_ancien;
    ids.insert(ids.end(), seulement_nouveau.begin(), seulement_nouveau.end());
    // Skipping repeats of the last id just keeps the vector short; the sort and unique below do
    // the counting. Cells of 5, 5, 9 with one-sided ids 3 and 7 give 4.
    for (const difference_cellule& d : cellules)
        if (ids.empty() || ids.back() != d.id) ids.push_back(d.id);
    std::sort(ids.begin(), ids.end());
    return int(std::unique(ids.begin(), ids.end()) - ids.begin());
}

QString nom_champ(int champ) {
    static const QStringList noms = [] {
        QStringList n = QString::fromLatin1(ligne_entete).split(u';');
        // A name the header repeats gets its rank, so that each field has its own.
        QStringList numerotes = n;
        for (qsizetype i = 0; i < n.size(); ++i) {
            if (n[i].isEmpty() || n.count(n[i]) < 2) continue;
            // Counts in `n`, not in `numerotes`, so ranks already added don't disturb later
            // matches: "A;B;A" becomes "A 1", "B", "A 2".
            numerotes[i] += QStringLiteral(" %1").arg(n.mid(0, i + 1).count(n[i]));
        }
        return numerotes;
    }();
    return champ >= 1 && champ < noms.size() ? noms[champ] : QString();
}
