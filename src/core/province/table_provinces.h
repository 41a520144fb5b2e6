#pragma once
// The province table: one row per province id 0..2018, 58 text cells a row, and the selection
// flags beside it. An index outside the table is a programming error of the caller: it fails an
// assertion in a debug build and is refused (no read or write outside) in a release build.
//
// A row keeps its 58 cells in one string, joined by ";" as in the file, with the cells' start
// offsets: a line read from the file becomes its row almost as it stands, and a row is written
// back in one piece. A cell may itself hold ";": the offsets, not the separators, bound it.

#include <QByteArrayView>
#include <QString>
#include <QStringView>
#include <array>
#include <vector>

inline constexpr int nb_ids = 2019; // ids 0..2018
inline constexpr int id_max = 2018;
inline constexpr int nb_colonnes = 58; // columns 0..57

inline bool id_valide(int id) {
    return id >= 0 && id < nb_ids;
}
inline bool colonne_valide(int col) {
    return col >= 0 && col < nb_colonnes;
}

class table_provinces {
public:
    table_provinces();
    // A cell, or the empty text for an index outside the table. The view stays valid until
    // the next write into the same row.
    QStringView cellule(int id, int colonne) const {
        if (!id_valide(id) || !colonne_valide(colonne)) return hors_table(id, colonne);
        const ligne& l = lignes_[size_t(id)];
        const quint32 debut = l.debuts[size_t(colonne)];
        return QStringView(l.texte.constData() + debut,
                           qsizetype(l.debuts[size_t(colonne) + 1] - 1 - debut));
    }
    // The total length of the cells [0, colonnes) of a row.
    qsizetype longueur_colonnes(int id, int colonnes) const {
        if (!id_valide(id) || colonnes < 0 || colonnes > nb_colonnes) return 0;
        return lignes_[size_t(id)].debuts[size_t(colonnes)] - colonnes;
    }
    // The cells [0, colonnes) of a row joined by ";", as the file's line holds them.
    QStringView cellules_jointes(int id, int colonnes) const {
        if (!id_valide(id) || colonnes < 1 || colonnes > nb_colonnes) return {};
        const ligne& l = lignes_[size_t(id)];
        return QStringView(l.texte.constData(), qsizetype(l.debuts[size_t(colonnes)] - 1));
    }
    // A number that changes at every write into the row, drawn from a count shared by every
    // table: two rows (of this table or of a copy) with the same number hold the same cells,
    // so that a row not written since can be told without reading it. 0: never written.
    quint64 revision(int id) const { return id_valide(id) ? lignes_[size_t(id)].revision : 0; }
    // A whole row at once, for a caller that walks all of its cells: the cells joined by ";"
    // and where each starts, cell c being [debuts[c], debuts[c + 1] - 1) of the text. An id
    // outside the table gives an empty row. The view stays valid until the next write into
    // the same row.
    struct vue_ligne {
        QStringView texte;
        const quint32* debuts;
        // Cell `colonne` (one of the table's) of the row.
        QStringView cellule(int colonne) const {
            const quint32 debut = debuts[colonne];
            return QStringView(texte.data() + debut, qsizetype(debuts[colonne + 1] - 1 - debut));
        }
    };
    vue_ligne ligne_entiere(int id) const {
        const ligne& l = id_valide(id) ? lignes_[size_t(id)] : ligne_hors_table(id);
        return {QStringView(l.texte), l.debuts.data()};
    }
    // Writes a cell; an index outside the table writes nothing.
    void ecrire(int id, int colonne, QStringView texte);
    // Replaces the cells [premiere, premiere + nombre) of a row in one step.
    void ecrire_colonnes(int id, int premiere, const QStringView* textes, int nombre);
    // Replaces the cells `colonnes[k]` (ascending, each once) of a row by `textes[k]`, k below
    // `nombre`, in one step.
    void ecrire_plusieurs(int id, const int* colonnes, const QStringView* textes, int nombre);
    // Replaces the cells [0, nombre) of a row by `jointes`, those cells joined by ";" in the
    // file's code page (one byte a character), whose cell c starts at `debuts[c]`; the other
    // cells keep their texts.
    void ecrire_debut_ligne(int id, QByteArrayView jointes, const quint32* debuts, int nombre);

private:
    static QStringView hors_table(int id, int colonne);
    struct ligne;
    static const ligne& ligne_hors_table(int id);
    // Rebuilds a row from the texts of all its cells (views that may point into the row).
    void reconstruire(int id, const QStringView* morceaux);
    struct ligne {
        QString texte;
        ligne();
        // Cell c is [debuts[c], debuts[c + 1] - 1): the ";" after it is left out, and the last
        // cell ends where a ";" after it would stand.
        std::array<quint32, nb_colonnes + 1> debuts{};
        quint64 revision = 0;
    };
    std::vector<ligne> lignes_;
};

// `province_choisie`: one 16-bit flag per id, 1 = in the current selection.
class drapeaux_selection {
public:
    drapeaux_selection();
    qint16 valeur(int id) const;
    bool choisie(int id) const { return valeur(id) == 1; }
    void fixer(int id, qint16 v);
    void effacer();
    // No province chosen (a flag of 1 nowhere).
    bool aucune() const;
    bool operator==(const drapeaux_selection&) const = default;

private:
    std::array<qint16, nb_ids> drapeaux_{};
};
