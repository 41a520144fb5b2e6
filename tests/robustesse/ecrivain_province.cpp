// Helper of the interrupted-save test: writes the province file over and over, alternating two
// tables, until it is killed. It says "pret" once it is about to start.
//   ecrivain_province <path>

#include "tables_essai.h"

#include <cstdio>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: ecrivain_province <path>\n");
        return 2;
    }
    const QString chemin = QString::fromLocal8Bit(argv[1]);
    const table_provinces tables[2] = {tables_essai::table(0), tables_essai::table(1)};
    std::printf("pret\n");
    std::fflush(stdout);
    for (int tour = 1;; ++tour) {
        const resultat_fichier r = ecrire_fichier_provinces(chemin, tables[tour % 2]);
        if (!r.ok) {
            std::fprintf(stderr, "write failed: %s\n", qPrintable(r.raison));
            return 2;
        }
    }
}
