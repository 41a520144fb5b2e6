// Helper of the interrupted-save tests: writes the province file over and over, alternating two
// tables, until it is killed. It says "pret" once it is about to start.
//   ecrivain_province <path> [--donnees FOLDER] [--sur-place] [--tel-quel] [--une-fois]
// --donnees: the program's data folder; --sur-place: a write in place is allowed;
// --tel-quel: the save that keeps the file's layout (the file first read as the first table's);
// --une-fois: one save of the second table, then the end.

#include "core/province/image_fichier_provinces.h"
#include "tables_essai.h"

#include <cstdio>
#include <cstring>

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: ecrivain_province <path> [options]\n");
        return 2;
    }
    const QString chemin = QString::fromLocal8Bit(argv[1]);
    options_ecriture options;
    bool tel_quel = false, une_fois = false;
    for (int i = 2; i < argc; ++i) {
        if (!std::strcmp(argv[i], "--donnees") && i + 1 < argc)
            options.dossier_donnees = QString::fromLocal8Bit(argv[++i]);
        else if (!std::strcmp(argv[i], "--sur-place"))
            options.sur_place = true;
        else if (!std::strcmp(argv[i], "--tel-quel"))
            tel_quel = true;
        else if (!std::strcmp(argv[i], "--une-fois"))
            une_fois = true;
        else {
            std::fprintf(stderr, "unknown option %s\n", argv[i]);
            return 2;
        }
    }
    const table_provinces tables[2] = {tables_essai::table(0), tables_essai::table(1)};
    const image_fichier_provinces image(tables_essai::octets(0), tables[0]);
    const QByteArray octets[2] = {
        tel_quel ? image.octets_tel_quel(tables[0]) : tables_essai::octets(0),
        tel_quel ? image.octets_tel_quel(tables[1]) : tables_essai::octets(1)};
    std::printf("pret\n");
    std::fflush(stdout);
    for (int tour = 1;; ++tour) {
        const resultat_fichier r = ecrire_fichier_sur(chemin, octets[tour % 2], options);
        if (!r.ok) {
            std::fprintf(stderr, "write failed: %s\n", qPrintable(r.raison));
            return 2;
        }
        if (une_fois) return 0;
    }
}
