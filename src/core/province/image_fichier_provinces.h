#pragma once
// The province file as it was read, kept to write it back in its own layout: every line as it
// stood (header, id 0, other ids, blank lines, fields after the 56th, line ends), with only the
// cells changed since the read put in. It also counts what the game's layout would not keep.
//
// The bytes are held once, as read, with the lines found in them at the read kept as offsets;
// a save compares each row with its line in place and copies the unchanged bytes in whole
// runs, so nothing is copied per line or per cell.

#include "core/province/table_provinces.h"

#include <QByteArray>
#include <QByteArrayView>
#include <array>
#include <vector>

// What a read met that the save in the game's layout does not write back.
struct contenu_non_garde {
    int lignes_ecartees = 0;       // ids outside 1..2018, other than the fixed lines
    int lignes_champs_en_plus = 0; // data lines of more than 59 fields
    int valeurs_56_58 = 0;         // values of fields 56..58 that the save writes otherwise
    bool vide() const {
        return lignes_ecartees == 0 && lignes_champs_en_plus == 0 && valeurs_56_58 == 0;
    }
};

// One line of a province file's bytes, as the reader cuts them.
struct ligne_fichier {
    qsizetype debut = 0;
    qsizetype taille = 0;       // without its end
    qsizetype fin_complete = 0; // after its CR LF, CR or LF
    int id = 0;                 // the id the reader gives it, 0 when it skips the line
};
// Every line, in file order (CR LF, a lone CR and a lone LF end a line).
std::vector<ligne_fichier> lignes_fichier(QByteArrayView octets);
// The number (from 1) of the line that supplies each id 0..2018: the last one naming it; 0
// when none does.
std::vector<int> lignes_des_ids(QByteArrayView octets);

class image_fichier_provinces {
public:
    image_fichier_provinces();
    // Takes the bytes just read into `provinces` (the table as the read left it).
    image_fichier_provinces(QByteArray octets, const table_provinces& provinces);

    bool vide() const { return octets_.isEmpty(); }
    // The distinct ids 1..2018 that the file has a line for.
    int provinces_lues() const { return provinces_lues_; }
    const contenu_non_garde& non_garde() const { return non_garde_; }

    // The file's bytes, with every cell of columns 0..54 that `provinces` no longer holds as
    // the read left it written anew into each line of its id. The unchanged table gives back
    // the bytes as read.
    QByteArray octets_tel_quel(const table_provinces& provinces) const;
    // The ids whose changes since the read have no place in the file: a row it has no line
    // for, or a cell past the end of the row's last line. Those changes are not in
    // `octets_tel_quel`.
    int provinces_sans_place(const table_provinces& provinces) const;

    // Whether the file has a line for `id`; the last such line (the one whose fields the table
    // holds), without its end; the cells of columns 0..54 that it supplies.
    bool a_ligne(int id) const { return id_valide(id) && derniere_ligne_[size_t(id)] >= 0; }
    QByteArrayView texte_ligne(int id) const;
    int colonnes_fournies(int id) const;
    const QByteArray& octets() const { return octets_; }

private:
    // One line of the bytes, as the read found it.
    struct ligne {
        qint32 debut = 0;
        qint32 fin = 0;        // the end of its text, before its CR LF, CR or LF
        qint32 champs = 0;     // the start of field 1, after the first ";"
        qint32 fin_champs = 0; // the end of the last field the reader takes from it
        qint16 id = 0;         // 0 when the reader skips the line
        qint8 nombre = 0;      // the cells of columns 0..54 that it supplies
    };
    QByteArrayView champs_lus(const ligne& l) const {
        return QByteArrayView(octets_.constData() + l.champs, l.fin_champs - l.champs);
    }
    QByteArray octets_;
    std::vector<ligne> lignes_;
    // The last line naming each id (the one whose fields the table holds), -1: none.
    std::array<qint32, nb_ids> derniere_ligne_;
    // A fingerprint, per id, of the cells of columns 0..54 that the file does not supply, as
    // the read left them.
    std::array<size_t, nb_ids> empreintes_{};
    // Each row's revision in the table the read filled: a row still at it is unchanged.
    std::array<quint64, nb_ids> revisions_{};
    size_t empreinte(const table_provinces& provinces, int id) const;
    int provinces_lues_ = 0;
    contenu_non_garde non_garde_;
};
