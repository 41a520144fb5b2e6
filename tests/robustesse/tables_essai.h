#pragma once
// Province tables for the fault tests, built the same way by a test and by the helper
// programs it starts: the first columns of every row filled, so that the file is a few
// hundred kilobytes and a write takes a while.

#include "core/province/fichier_provinces.h"

#include <QByteArray>

namespace tables_essai {

inline table_provinces table(int variante) {
    // Built as the lines of a file and read, which is much faster than a cell at a time.
    constexpr int remplies = 12;
    QByteArray colonnes[remplies];
    for (int c = 0; c < remplies; ++c)
        colonnes[c] = '-' + QByteArray::number(c);
    QByteArray lignes;
    lignes.reserve(1 << 21);
    for (int id = 1; id <= id_max; ++id) {
        const QByteArray numero = QByteArray::number(id);
        const QByteArray debut = ";v" + QByteArray::number(variante) + '-' + numero;
        lignes.append(numero);
        for (int c = 0; c < remplies; ++c)
            lignes.append(debut).append(colonnes[c]);
        lignes.append(QByteArray(55 - remplies, ';')).append(";;0;0\r\n");
    }
    table_provinces t;
    appliquer_octets_provinces(lignes, t);
    return t;
}

inline QByteArray octets(int variante) {
    return octets_fichier_provinces(table(variante));
}

} // namespace tables_essai
