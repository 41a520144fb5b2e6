#pragma once
// The id list typed into the selection box: "12", "1-5;7". Pieces are separated by ";", a
// piece is one id or a range "a-b" (both ends included).

#include "core/province/table_provinces.h"

#include <QString>
#include <QStringView>

// The text with each line break (CR LF, LF, CR, or a line or paragraph separator) made a ";":
// a list pasted one id a line reads as the same list on one line.
QString sauts_en_points_virgules(QStringView texte);

// The text without the spaces at its two ends (other blanks stay and fail the check).
QStringView sans_espaces_aux_bouts(QStringView texte);

// True when the text breaks the syntax, so that the user is to be told: only digits, "-" and
// ";", and every "-" and ";" right after a digit.
bool selection_refusee(QStringView texte);

// Sets the flag of every id that the text names. Each piece is read by its leading number,
// whatever the check said, so a refused text still selects what it can be read as. Ids
// outside 1..2018 are not provinces of the table and are passed over; a range is walked only
// over the part that lies inside the table.
void lire_ids(QStringView texte, drapeaux_selection& choisies);

// The selected provinces as a list that `lire_ids` reads back as the same selection, in
// ascending order: three or more ids in a row make a range, "12-20;31".
QString texte_ids(const drapeaux_selection& choisies);
