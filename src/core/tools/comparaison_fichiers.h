#pragma once
// The comparison and the merge of province files as the command line and the window tell them:
// the names of the fields, the texts of the codes, and the runs of "--diff", "--merge" and
// "--cells" (the one-cell-a-line view that git's textconv diffs).

#include "core/lang/catalogue_langue.h"
#include "core/province/comparaison_provinces.h"
#include "core/province/fusion_provinces.h"

#include <QString>
#include <QStringList>

// A text of the comparison ("COMPARER_" record), or the code itself when no file has one.
QString texte_comparer(const catalogue_langue& langue, QStringView code);

// The name of a field: the header's, or "Field N" for those without one.
QString nom_champ_compare(const catalogue_langue& langue, int champ);
// A cell as the command line quotes it: “text”, followed for a code column by the language
// file's text of the code in parentheses, when it has one.
QString cellule_citee(const catalogue_langue& langue, int champ, QStringView texte);

// The lines of "--diff": one a difference, in id order, then the counts. `chemin_ancien` and
// `chemin_nouveau` start the lines, `lignes_*` give the line numbers of each id.
QStringList lignes_difference(const catalogue_langue& langue, const comparaison_provinces& c,
                              const table_provinces& ancien, const table_provinces& nouveau,
                              const QString& chemin_ancien, const std::vector<int>& lignes_ancien,
                              const QString& chemin_nouveau,
                              const std::vector<int>& lignes_nouveau);

// The lines that tell the conflicts of a merge, led by our file's path and line.
QStringList lignes_conflits(const catalogue_langue& langue, const resultat_fusion& r,
                            const version_provinces& nous, const version_provinces& eux,
                            const QString& chemin_nous);

// One line a cell of every province the file has a line for, in id order.
QStringList lignes_cellules(const catalogue_langue& langue, const version_provinces& v);
