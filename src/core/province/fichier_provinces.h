#pragma once
// The province file "Province.csv": read into the table, written back in the game's layout.

#include "common/fichiers.h"
#include "core/province/table_provinces.h"

#include <QByteArray>
#include <QByteArrayView>

// Fills rows 1..2018, columns 0..54, from the file's fields 1..55. The whole file is read
// first: a file that cannot be read leaves the table exactly as it was.
resultat_fichier lire_fichier_provinces(const QString& chemin, table_provinces& provinces);
// The same reading applied to bytes already in memory.
void appliquer_octets_provinces(QByteArrayView octets, table_provinces& provinces);

// Whether some line of the bytes gives a province: its first field, read as the reader reads it,
// is an id from 1 to 2018. Bytes without any (an empty file, a text, a picture) are no province
// file, and reading them would only look like reading an empty one.
bool contient_province(QByteArrayView octets);

// The 2021 lines of the game's layout, CR LF after each, in Windows-1252.
QByteArray octets_fichier_provinces(const table_provinces& provinces);
// Writes them through the safe save: the old file stays whole when anything fails.
resultat_fichier ecrire_fichier_provinces(const QString& chemin, const table_provinces& provinces,
                                          const options_ecriture& options = {});
