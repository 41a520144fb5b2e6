#pragma once
// Copying cells out of the table and pasting a spreadsheet's block into it.

#include "core/lang/catalogue_langue.h"
#include "core/province/document_provinces.h"

#include <QString>
#include <QStringList>
#include <QStringView>
#include <vector>

// A block copied from a spreadsheet (columns split by tabs, one line a row) pasted at the
// current cell: the lines go into the selected rows, in view order (a single line into every
// one of them; with one row selected, into the current row and the rows below it), the columns
// into the shown columns from the current one. Every value that changes its cell is checked
// first: one that a column refuses, or a block that does not fit, refuses the whole paste with
// a message; otherwise the paste is one step.
// The block is read as spreadsheets write tab-separated text: a field in quotes keeps its tabs,
// line breaks and doubled quotes ("" for one); CR LF, LF or CR end a line. A paste that would
// write more than `collage_octets_max` bytes of text is refused before anything is checked.
inline constexpr qint64 collage_octets_max = qint64(256) * 1024 * 1024;
std::vector<QStringList> lire_bloc(QStringView bloc);
struct resultat_collage {
    bool fait = false;
    QString message; // why nothing was pasted
};
// `ids_vue`: the provinces of the rows in view order, `ligne` the current row in it;
// `colonnes_vue`: the shown columns in view order, `colonne` the current one in it.
resultat_collage coller(document_provinces& document, const catalogue_langue& langue,
                        QStringView bloc, const std::vector<int>& ids_vue, int ligne,
                        const std::vector<int>& colonnes_vue, int colonne);

// The cells of the provinces `ids` in the columns `colonnes`, as a spreadsheet takes a block:
// columns split by tabs, one line a row, each line ended; a cell holding a quote, a tab or a
// line break in quotes. Cells as stored (codes, not their
// texts), so that the block pastes back as it was.
QString copier(const table_provinces& table, const std::vector<int>& ids,
               const std::vector<int>& colonnes);
// The same block for a spreadsheet to read on its own: a first line of the captions, and the
// province id before each row's cells.
QString copier_avec_entetes(const catalogue_langue& langue, const table_provinces& table,
                            const std::vector<int>& ids, const std::vector<int>& colonnes);
