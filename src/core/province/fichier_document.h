#pragma once
// The province file of the document: where it was last read from or saved to, the file as it
// was read (for the save that keeps its layout), and what stood on disk then.

#include "common/fichiers.h"
#include "core/province/image_fichier_provinces.h"

#include <QString>

struct fichier_document {
    // The file last read or written, which the direct save writes again and the title names;
    // empty before the first.
    QString chemin;
    // The direct save keeps the layout the file was read in.
    bool tel_quel = false;
    // The file as it stood on disk at its last read or save here, to notice that another
    // program changed it; and the changed state already asked about when the window came back
    // to the front, which is not asked about twice.
    etat_disque disque;
    etat_disque deja_signale;
    // The file last read, as it stood.
    image_fichier_provinces image;
    // A province file has been read since start-up: else a save would write empty provinces.
    bool lu = false;
};

// What a save of the document wrote.
struct ecriture_document {
    resultat_fichier resultat;
    // Edited provinces that the read file's layout has no line for, when it was kept.
    int sans_place = 0;
};
