#pragma once
// The language texts of the columns, looked up in one place: the language table whose codes a
// column holds, the caption that names the column (the table's header, the messages and the
// pasted block's first line) and the code of the steps that edit it.

#include "core/lang/catalogue_langue.h"

#include <QString>
#include <QStringView>

// The language table of a code column's codes (the dt options carry the DC_ codes), or null
// for a column that holds no code.
table_langue catalogue_langue::*table_codes(int colonne);
// The same by the name of one of the panel's option arrays ("religion", "dt"...): the tot
// buttons carry the TOT_ codes, which their two columns store as checks.
table_langue catalogue_langue::*table_codes_options(QStringView groupe);

// The caption of a column: the "TABLEAU_" record named after it.
QString legende_colonne(const catalogue_langue& langue, int colonne);

// The code of the steps that write a column, or that take a map position out of it.
QString code_etape_colonne(int colonne, bool retrait = false);
