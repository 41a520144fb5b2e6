/*
 * Holds the province texts and the selection flags. A row is one string with its cells end to end,
 * plus the offset where each cell starts; a cell runs from its own offset to the next. Writing any
 * cell rebuilds the whole row. An index out of range stops a debug build, while in a release build
 * a write is ignored and a read gives an empty text or 0.
 */
#include "province/table_provinces.h"

#include <QtGlobal>
#include <cstring>

table_provinces::table_provinces() : lignes_(nb_ids) {}

QStringView table_provinces::hors_table([[maybe_unused]] int id, [[maybe_unused]] int colonne) {
    Q_ASSERT_X(id_valide(id) && colonne_valide(colonne), "table_provinces::cellule",
               "index outside the province table");
    return {};
}

void table_provinces::ecrire(int id, int colonne, QStringView texte) {
    ecrire_colonnes(id, colonne, &texte, 1);
}

// Rebuilds the row once per call, so neighbouring columns are cheaper to write together. With
// cells "Ile" and "12" at offsets 0 and 3, writing "Corse" over the first moves the second to 5.
void table_provinces::ecrire_colonnes(int id, int premiere, const QStringView* textes, int nombre) {
    Q_ASSERT_X(id_valide(id) && premiere >= 0 && nombre >= 0 && premiere + nombre <= nb_colonnes,
               "table_provinces::ecrire", "index outside the province table");
    if (!id_valide(id) || premiere < 0 || nombre < 0 || premiere + nombre > nb_colonnes) return;
    ligne& l = lignes_[size_t(id)];
    const QStringView ancien(l.texte);
    auto morceau = [&](int c) -> QStringView {
        if (c >= premiere && c < premiere + nombre) return textes[c - premiere];
        const quint32 debut = l.debuts[size_t(c)];
        return ancien.sliced(debut, l.debuts[size_t(c) + 1] - debut);
    };
    QStringView morceaux[nb_colonnes];
    qsizetype total = 0;
    for (int c = 0; c < nb_colonnes; ++c) {
        morceaux[c] = morceau(c);
        total += morceaux[c].size();
    }
    // The new row is built beside the old one: the texts may be views into the old row.
    ligne nouvelle;
    nouvelle.texte.resize(total);
    char16_t* d = reinterpret_cast<char16_t*>(nouvelle.texte.data());
    quint32 position = 0;
    for (int c = 0; c < nb_colonnes; ++c) {
        nouvelle.debuts[size_t(c)] = position;
        const qsizetype n = morceaux[c].size();
        // An empty view may have a null pointer, which memcpy must not receive even for 0 bytes.
        if (n) std::memcpy(d + position, morceaux[c].utf16(), size_t(n) * sizeof(char16_t));
        position += quint32(n);
    }
    // The extra last offset closes the last cell.
    nouvelle.debuts[nb_colonnes] = position;
    // Views taken earlier into this row's old text must not be used after this.
    l = std::move(nouvelle);
}

drapeaux_selection::drapeaux_selection() = default;

qint16 drapeaux_selection::valeur(int id) const {
    Q_ASSERT_X(id_valide(id), "drapeaux_selection::valeur", "id outside the selection flags");
    if (!id_valide(id)) return 0;
    return drapeaux_[size_t(id)];
}

void drapeaux_selection::fixer(int id, qint16 v) {
    Q_ASSERT_X(id_valide(id), "drapeaux_selection::fixer", "id outside the selection flags");
    if (!id_valide(id)) return;
    drapeaux_[size_t(id)] = v;
}

void drapeaux_selection::effacer() {
    drapeaux_.fill(0);
}
