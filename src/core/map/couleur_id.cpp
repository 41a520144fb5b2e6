/*
 * Converts between a 24-bit colour and a 12-bit id by moving single bits; for ids 0 to 4095 the
 * two directions undo each other.
 */
#include "core/map/couleur_id.h"

int couleur_en_id(qint32 valeur) {
    const quint32 v = quint32(valeur);
    const quint32 r = (v >> 16) & 0xFF, g = (v >> 8) & 0xFF, b = v & 0xFF;
    int id = 0;
    // Round k moves bit 7 - k of each component, so red 0x80 gives id 1 and red 0x40 gives id 8.
    for (int k = 0; k < 4; ++k) {
        const int bit = 7 - k;
        id |= int((r >> bit) & 1) << (3 * k);
        id |= int((g >> bit) & 1) << (3 * k + 1);
        id |= int((b >> bit) & 1) << (3 * k + 2);
    }
    return id;
}

qint32 valeur_pour_id(int id) {
    quint32 r = 0, g = 0, b = 0;
    for (int k = 0; k < 4; ++k) {
        const int bit = 7 - k;
        r |= quint32((id >> (3 * k)) & 1) << bit;
        g |= quint32((id >> (3 * k + 1)) & 1) << bit;
        b |= quint32((id >> (3 * k + 2)) & 1) << bit;
    }
    return qint32((r << 16) | (g << 8) | b);
}

quint32 rgb_pour_id(int id) {
    return 0xFF000000u | quint32(valeur_pour_id(id));
}
