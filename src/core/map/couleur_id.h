#pragma once
// The id map's colour encoding: a province id of 12 bits is spread over the upper four bits of
// the red, green and blue components, most significant first, in the order red, green, blue.

#include <QtGlobal>

// `couleur_en_id`: the colour value R * 65536 + G * 256 + B (or -1 for no colour) to an id
// 0..4095. The lower four bits of each component are ignored; -1 gives 4095.
int couleur_en_id(qint32 valeur);
// The colour value whose components carry `id` (0..4095) in their upper bits, the lower bits 0.
qint32 valeur_pour_id(int id);
// The same colour as a QRgb (0xffRRGGBB), for painting an id map.
quint32 rgb_pour_id(int id);
