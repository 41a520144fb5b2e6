// The province index on any small id map, checked against a plain reading of every pixel; then
// the checks of a province table read from the rest of the bytes, with that map.

#include "commun_fuzz.h"
#include "core/map/couleur_id.h"
#include "core/map/index_provinces.h"
#include "core/province/document_provinces.h"
#include "core/province/fichier_provinces.h"
#include "core/tools/verification.h"

#include <QImage>
#include <set>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* donnees, size_t taille) {
    if (taille < 2) return 0;
    // The first two bytes: the map's width and height (1..32); then one byte a pixel, which
    // picks one of 16 ids (some of them beside each other in colour only by their low bits).
    const int l = 1 + donnees[0] % 32, h = 1 + donnees[1] % 32;
    const size_t pixels = size_t(l) * size_t(h);
    if (taille < 2 + pixels) return 0;
    QImage carte(l, h, QImage::Format_RGB32);
    std::vector<int> ids(pixels);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < l; ++x) {
            const uint8_t o = donnees[2 + size_t(y) * size_t(l) + size_t(x)];
            const int id = (o & 0x0F) * 131 % 4096;
            ids[size_t(y) * size_t(l) + size_t(x)] = id;
            carte.setPixel(x, y, rgb_pour_id(id) | (o >> 4) * 0x010101u);
        }
    const index_provinces index = construire_index(carte);

    std::vector<qint64> compte(4096);
    std::vector<std::set<int>> voisins(4096);
    std::vector<QRect> boites(4096);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < l; ++x) {
            const int id = ids[size_t(y) * size_t(l) + size_t(x)];
            ++compte[size_t(id)];
            boites[size_t(id)] |= QRect(x, y, 1, 1);
            if (x + 1 < l) {
                const int d = ids[size_t(y) * size_t(l) + size_t(x) + 1];
                if (d != id) voisins[size_t(id)].insert(d), voisins[size_t(d)].insert(id);
            }
            if (y + 1 < h) {
                const int b = ids[size_t(y + 1) * size_t(l) + size_t(x)];
                if (b != id) voisins[size_t(id)].insert(b), voisins[size_t(b)].insert(id);
            }
        }
    for (int id = 0; id < 4096; ++id) {
        const fiche_province& f = index.fiche(id);
        EXIGER(f.pixels == compte[size_t(id)]);
        EXIGER(std::vector<int>(voisins[size_t(id)].begin(), voisins[size_t(id)].end()) ==
               f.voisins);
        if (f.pixels == 0) continue;
        EXIGER(f.boite == boites[size_t(id)]);
        // The point lies inside the province.
        EXIGER(f.boite.contains(f.point));
        EXIGER(ids[size_t(f.point.y()) * size_t(l) + size_t(f.point.x())] == id);
    }

    const catalogue_langue langue;
    document_provinces document;
    document.lire_octets(fuzz::octets(donnees + 2 + pixels, taille - 2 - pixels));
    const carte_verifiee c{&carte, &index, double(donnees[0]), double(donnees[1])};
    for (const probleme& p : verifier_provinces(langue, document.table(), &c)) {
        EXIGER(p.id >= 1 && p.id <= id_max);
        EXIGER(document.table().longueur_colonnes(p.id, 55) > 0);
        EXIGER(p.colonne >= 0 && p.colonne < nb_colonnes);
        EXIGER(!p.texte.isEmpty());
    }
    return 0;
}
