/*
 * Keeps each province row as one joined text with the start offsets of its cells, and replaces
 * cells without letting the two disagree. The general writes gather a view of all 58 cells, new or
 * kept, and hand them to `reconstruire`. `ecrire_debut_ligne` serves lines read from a file: it
 * decodes the new head and moves the kept tail as a block. Both ways end by giving the row a new
 * revision. The selection flags are a separate array with the same range of ids.
 */
#include "core/province/table_provinces.h"

#include "common/cp1252.h"

#include <algorithm>
#include <atomic>

#include <QtGlobal>
#include <cstring>

namespace {
// Every empty row shares one text: the 57 separators of 58 empty cells.
const QString ligne_vide(nb_colonnes - 1, u';');

// Starts at 0 so that the first number given out is 1, and 0 is left for rows never written.
std::atomic<quint64> derniere_revision{0};

quint64 nouvelle_revision() {
    // The atomic addition alone makes the numbers unique; no other data is published through it,
    // so relaxed order is enough.
    return derniere_revision.fetch_add(1, std::memory_order_relaxed) + 1;
}
} // namespace

table_provinces::ligne::ligne() : texte(ligne_vide) {
    // Runs to `nb_colonnes` included: the offset past the last cell gives that cell its end. With
    // offsets c and c + 1, each length is (c + 1) - 1 - c = 0.
    for (int c = 0; c <= nb_colonnes; ++c)
        debuts[size_t(c)] = quint32(c);
}

table_provinces::table_provinces() : lignes_(nb_ids) {}

QStringView table_provinces::hors_table([[maybe_unused]] int id, [[maybe_unused]] int colonne) {
    Q_ASSERT_X(id_valide(id) && colonne_valide(colonne), "table_provinces::cellule",
               "index outside the province table");
    return {};
}

const table_provinces::ligne& table_provinces::ligne_hors_table([[maybe_unused]] int id) {
    Q_ASSERT_X(id_valide(id), "table_provinces::ligne_entiere", "id outside the province table");
    static const ligne vide;
    return vide;
}

void table_provinces::ecrire(int id, int colonne, QStringView texte) {
    ecrire_colonnes(id, colonne, &texte, 1);
}

void table_provinces::ecrire_colonnes(int id, int premiere, const QStringView* textes, int nombre) {
    Q_ASSERT_X(id_valide(id) && premiere >= 0 && nombre >= 0 && premiere + nombre <= nb_colonnes,
               "table_provinces::ecrire", "index outside the province table");
    // Repeats the assertion's condition, because a release build drops the assertion.
    if (!id_valide(id) || premiere < 0 || nombre < 0 || premiere + nombre > nb_colonnes) return;
    QStringView morceaux[nb_colonnes];
    for (int c = 0; c < nb_colonnes; ++c)
        morceaux[c] =
            c >= premiere && c < premiere + nombre ? textes[c - premiere] : cellule(id, c);
    reconstruire(id, morceaux);
}

void table_provinces::ecrire_plusieurs(int id, const int* colonnes, const QStringView* textes,
                                       int nombre) {
    bool valides = id_valide(id) && nombre >= 0 && nombre <= nb_colonnes;
    // Strictly ascending order is required because the merge below walks both lists once: a
    // repeated or smaller column would never be met again.
    for (int k = 0; valides && k < nombre; ++k)
        valides = colonne_valide(colonnes[k]) && (k == 0 || colonnes[k] > colonnes[k - 1]);
    Q_ASSERT_X(valides, "table_provinces::ecrire_plusieurs", "index outside the province table");
    if (!valides) return;
    QStringView morceaux[nb_colonnes];
    for (int c = 0, k = 0; c < nb_colonnes; ++c) {
        if (k < nombre && colonnes[k] == c)
            morceaux[c] = textes[k++];
        else
            morceaux[c] = cellule(id, c);
    }
    reconstruire(id, morceaux);
}

void table_provinces::reconstruire(int id, const QStringView* morceaux) {
    // Counts the separators first, one fewer than the cells.
    qsizetype total = nb_colonnes - 1;
    for (int c = 0; c < nb_colonnes; ++c)
        total += morceaux[c].size();
    // The new text is built beside the old one, which the texts may be views into, in one
    // piece of its final size.
    QString texte(total, Qt::Uninitialized);
    char16_t* d = reinterpret_cast<char16_t*>(texte.data());
    ligne& l = lignes_[size_t(id)];
    quint32 position = 0;
    for (int c = 0; c < nb_colonnes; ++c) {
        // Cells "12", "" and "abc" start at 0, 3 and 4. Overwriting the old offsets now is
        // harmless, since the views carry their own pointers and lengths.
        l.debuts[size_t(c)] = position;
        const qsizetype n = morceaux[c].size();
        if (n) std::memcpy(d + position, morceaux[c].utf16(), size_t(n) * sizeof(char16_t));
        position += quint32(n);
        if (c + 1 < nb_colonnes) d[position] = u';';
        // Also steps past the last cell, which has no separator, so that its end follows the same
        // formula as the others.
        ++position;
    }
    l.debuts[nb_colonnes] = position;
    l.texte = std::move(texte);
    l.revision = nouvelle_revision();
}

void table_provinces::ecrire_debut_ligne(int id, QByteArrayView jointes, const quint32* debuts,
                                         int nombre) {
    Q_ASSERT_X(id_valide(id) && nombre > 0 && nombre <= nb_colonnes,
               "table_provinces::ecrire_debut_ligne", "index outside the province table");
    if (!id_valide(id) || nombre <= 0 || nombre > nb_colonnes) return;
    ligne& l = lignes_[size_t(id)];
    // The kept cells, with the ";" before the first of them; none when every cell is replaced.
    const qsizetype reste = nombre < nb_colonnes ? l.debuts[size_t(nombre)] - 1 : l.texte.size();
    const qsizetype garde = l.texte.size() - reste;
    const qsizetype tete = jointes.size();
    const qsizetype total = tete + garde;
    // A text shared with another row or a copy of the table must not be changed in place.
    if (l.texte.isDetached() && l.texte.capacity() >= total) {
        // The row's own text has room: rewritten where it stands, as when a file is read again
        // over the table.
        if (total > l.texte.size()) l.texte.resize(total);
        char16_t* d = reinterpret_cast<char16_t*>(l.texte.data());
        // The text grows before this move and shrinks after it, so that the tail lies inside it at
        // both places. The two places may overlap, hence memmove, and the head is decoded last
        // because a longer one would overwrite the tail.
        std::memmove(d + tete, d + reste, size_t(garde) * sizeof(char16_t));
        if (total < l.texte.size()) l.texte.resize(total);
        decoder_cp1252(reinterpret_cast<char16_t*>(l.texte.data()), jointes);
    } else {
        // One text of the final size: the new cells, then the kept ones.
        QString texte(total, Qt::Uninitialized);
        char16_t* d = reinterpret_cast<char16_t*>(texte.data());
        if (garde) std::memcpy(d + tete, l.texte.utf16() + reste, size_t(garde) * sizeof(char16_t));
        decoder_cp1252(d, jointes);
        l.texte = std::move(texte);
    }
    if (nombre < nb_colonnes) {
        // Negative when the new head is shorter. With a kept part at 1 and a head "ab;cd" of 5
        // characters, the shift is 4 and cell 2 goes from 2 to 6.
        const qsizetype decalage = tete - reste;
        for (int c = nombre; c <= nb_colonnes; ++c)
            l.debuts[size_t(c)] = quint32(qsizetype(l.debuts[size_t(c)]) + decalage);
    } else {
        l.debuts[nb_colonnes] = quint32(tete + 1);
    }
    // Byte offsets serve as character offsets here, since each byte of the code page decodes to
    // one character.
    for (int c = 0; c < nombre; ++c)
        l.debuts[size_t(c)] = debuts[c];
    l.revision = nouvelle_revision();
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

bool drapeaux_selection::aucune() const {
    // Looks for exactly 1, as `choisie` does: another non-zero flag does not count as chosen.
    return std::find(drapeaux_.begin(), drapeaux_.end(), qint16(1)) == drapeaux_.end();
}
