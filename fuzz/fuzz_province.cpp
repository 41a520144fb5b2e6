// The province file reader on any bytes, checked against a plain reading of the same rules.
// Only the reader runs here, so that inputs as large as the game's file go by fast; the writer
// and the save that keeps the file's layout are checked by fuzz_province_ecriture, which reads
// its inputs the same way first.

#include "commun_provinces.h"
#include "core/province/fichier_provinces.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* donnees, size_t taille) {
    static table_provinces lue;
    static fuzz::lecture_simple attendue;
    const QByteArrayView octets(donnees, qsizetype(taille));
    fuzz::remettre_vide(lue);
    appliquer_octets_provinces(octets, lue);
    attendue.lire(octets);
    for (int id = 0; id < nb_ids; ++id)
        EXIGER(fuzz::comme_lu(lue, id, attendue));
    return 0;
}
