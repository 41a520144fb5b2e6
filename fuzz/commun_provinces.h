#pragma once
// What the two province targets share: the reading rules written the simple way, on the bytes,
// and the comparisons of whole rows. Everything here costs in proportion to what an input
// holds, not to the size of the table: the targets run on inputs as large as the game's file.

#include "common/cp1252.h"
#include "common/texte.h"
#include "commun_fuzz.h"
#include "core/province/table_provinces.h"

#include <QByteArrayView>
#include <algorithm>
#include <array>
#include <cstring>
#include <vector>

namespace fuzz {

inline constexpr int colonnes_lues = 55;

// The reading rules written the simple way: split into lines, then into fields, each field a
// view of the bytes (the code page gives one character a byte, so the bytes split at the same
// places as the text). A line sets the fields it has of its id and leaves the others.
class lecture_simple {
public:
    // Forgets the previous input's rows, then reads `octets`, which must outlive the reading.
    void lire(QByteArrayView octets) {
        for (int id : ids_)
            nombre_[size_t(id)] = 0;
        ids_.clear();
        const char* d = octets.data();
        const char* fin = d + octets.size();
        // The next CR and the next LF, each looked for again once passed.
        const char* cr = chercher(d, fin, '\r');
        const char* lf = chercher(d, fin, '\n');
        for (const char* debut = d; debut < fin;) {
            if (cr < debut) cr = chercher(debut, fin, '\r');
            if (lf < debut) lf = chercher(debut, fin, '\n');
            const char* saut = std::min(cr, lf);
            lire_ligne(QByteArrayView(debut, saut - debut));
            if (saut == fin) break;
            debut = saut + (saut == cr && lf < fin && lf == saut + 1 ? 2 : 1);
        }
    }
    bool a_ligne(int id) const { return nombre_[size_t(id)] > 0; }
    // Fields 1..55 of the row as its lines left them, of which the first `champs_donnes` were
    // given by some line of this input: the others are empty.
    const QByteArrayView* champs(int id) const { return champs_[size_t(id)].data(); }
    int champs_donnes(int id) const { return nombre_[size_t(id)]; }

private:
    static const char* chercher(const char* debut, const char* fin, char c) {
        const void* p = std::memchr(debut, c, size_t(fin - debut));
        return p ? static_cast<const char*>(p) : fin;
    }
    void lire_ligne(QByteArrayView ligne) {
        const qsizetype p = ligne.indexOf(';');
        if (p < 0) return;
        const double n = nombre_en_tete(ligne.first(p + 1));
        if (!(n >= 1 && n <= id_max)) return;
        const int id = int(arrondi_pair(n));
        // The first 55 fields, the text after the last ";" being the last one.
        const char* debut = ligne.data() + p + 1;
        const char* fin = ligne.data() + ligne.size();
        std::array<QByteArrayView, colonnes_lues>& champs = champs_[size_t(id)];
        int nombre = 0;
        while (nombre < colonnes_lues) {
            const char* point = chercher(debut, fin, ';');
            champs[size_t(nombre++)] = QByteArrayView(debut, point - debut);
            if (point == fin) break;
            debut = point + 1;
        }
        if (nombre_[size_t(id)] == 0) ids_.push_back(id);
        nombre_[size_t(id)] = std::max(nombre_[size_t(id)], nombre);
    }
    std::vector<std::array<QByteArrayView, colonnes_lues>> champs_ =
        std::vector<std::array<QByteArrayView, colonnes_lues>>(nb_ids);
    std::array<int, nb_ids> nombre_{};
    std::vector<int> ids_;
};

// Whether every cell of the row is empty.
inline bool ligne_vide(const table_provinces& t, int id) {
    return t.longueur_colonnes(id, nb_colonnes) == 0;
}

// Whether the row holds the simple reading's fields as its cells 0..54, the others empty; a
// row that no line gives, every cell empty.
inline bool comme_lu(const table_provinces& t, int id, const lecture_simple& r) {
    if (!r.a_ligne(id)) return ligne_vide(t, id);
    const table_provinces::vue_ligne l = t.ligne_entiere(id);
    const QByteArrayView* champs = r.champs(id);
    const int donnes = r.champs_donnes(id);
    if (l.debuts[0] != 0) return false;
    for (int c = 0; c < nb_colonnes; ++c) {
        const qsizetype attendue = c < donnes ? champs[c].size() : 0;
        if (qsizetype(l.debuts[c + 1]) - 1 - l.debuts[c] != attendue) return false;
    }
    // Fields that follow one another in one line are compared as one text, their ";" included:
    // with every length the same, the cells are then the same.
    bool suivis = donnes == colonnes_lues;
    for (int c = 1; suivis && c < colonnes_lues; ++c)
        suivis = champs[c].data() - champs[c - 1].data() == champs[c - 1].size() + 1;
    if (suivis) {
        const qsizetype jointes = qsizetype(l.debuts[colonnes_lues]) - 1;
        return meme_texte_cp1252(QByteArrayView(champs[0].data(), jointes), l.texte.first(jointes));
    }
    for (int c = 0; c < donnes; ++c)
        if (!meme_texte_cp1252(champs[c], l.cellule(c))) return false;
    return true;
}

// Whether two rows hold the same cells: the same starts and the same joined text.
inline bool memes_cellules(const table_provinces& a, const table_provinces& b, int id) {
    const table_provinces::vue_ligne la = a.ligne_entiere(id), lb = b.ligne_entiere(id);
    return std::memcmp(la.debuts, lb.debuts, sizeof(quint32) * (nb_colonnes + 1)) == 0 &&
           la.texte == lb.texte;
}

// The tables of one input are kept from one input to the next and put back as they were
// before each use: a fresh table (or a copy of one) costs more than the checks of a small
// input. Only the rows that differ are written again, in the storage they already have, so
// putting a table back costs in proportion to what the last input wrote.

// A row's cells given as the reader gives them: joined by ";", the first empty or `premiere`.
struct ligne_donnee {
    QByteArray jointes;
    std::array<quint32, nb_colonnes> debuts;
    explicit ligne_donnee(const QByteArray& premiere) : jointes(premiere + QByteArray(57, ';')) {
        debuts[0] = 0;
        for (int c = 1; c < nb_colonnes; ++c)
            debuts[size_t(c)] = quint32(premiere.size() + c);
    }
    void ecrire(table_provinces& t, int id) const {
        t.ecrire_debut_ligne(id, jointes, debuts.data(), nb_colonnes);
    }
};

// Every cell empty.
inline void remettre_vide(table_provinces& t) {
    static const ligne_donnee vide{QByteArray()};
    for (int id = 0; id < nb_ids; ++id)
        if (!ligne_vide(t, id)) vide.ecrire(t, id);
}

} // namespace fuzz
