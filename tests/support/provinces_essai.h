#pragma once
// Helpers shared by the tests of the province document and what reads it: the table's rows as
// the file's lines hold them, a selection made in one call, a language list filled from pairs.

#include "core/lang/catalogue_langue.h"
#include "core/province/document_provinces.h"

#include <QList>
#include <QPair>
#include <QStringList>
#include <initializer_list>

namespace outils_test {

// Every row of the table as the file's line would hold it: two tables are equal byte for byte
// when these are.
inline QStringList lignes(const table_provinces& t) {
    QStringList l;
    for (int id = 0; id < nb_ids; ++id)
        l << t.cellules_jointes(id, nb_colonnes).toString();
    return l;
}

inline void choisir(document_provinces& d, std::initializer_list<int> ids) {
    drapeaux_selection choix;
    for (int id : ids)
        choix.fixer(id, 1);
    d.choisir(choix);
}

// The list holds the (code, text) pairs, in their order, and nothing else.
inline void remplir(table_langue& t, const QList<QPair<QString, QString>>& paires) {
    for (int k = 0; k < paires.size(); ++k)
        t.entrees[size_t(k)] = {paires[k].first, paires[k].second};
    t.nb = int(paires.size());
}

} // namespace outils_test
