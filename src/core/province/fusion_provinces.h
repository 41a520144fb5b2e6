#pragma once
// Three-way merge of province files by cell: the work of "ours" and "theirs", both made from
// "base". A cell that one side changed takes that side's text; a cell both changed the same way
// takes it; a cell they changed differently keeps ours and is a conflict. The result is our
// file's bytes with only the cells taken from theirs put in, as the save that keeps a file's
// layout writes them; lines that only theirs added come in id order, lines that theirs deleted
// and we left alone go.

#include "core/province/image_fichier_provinces.h"
#include "core/province/table_provinces.h"

#include <QByteArray>
#include <QString>
#include <vector>

// One province file as read: its table and its image.
struct version_provinces {
    table_provinces table;
    image_fichier_provinces image;
};
// Reads bytes as the reader does, over an empty table.
version_provinces version_de_octets(QByteArray octets);

struct conflit_fusion {
    enum genre_ {
        cellule,            // changed differently on both sides
        supprimee_par_nous, // we deleted the line, theirs changed it
        supprimee_par_eux,  // theirs deleted the line, we changed it
    } genre = cellule;
    int id = 0;
    int champ = 0; // cellule only
    QString base, nous, eux;
};

struct resultat_fusion {
    QByteArray octets;
    std::vector<conflit_fusion> conflits; // by id, then field
};

resultat_fusion fusionner_provinces(const version_provinces& base, const version_provinces& nous,
                                    const version_provinces& eux);
