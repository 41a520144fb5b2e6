#pragma once
// What the demo's provinces are: names, owners, terrain, climate, goods and the game's codes,
// and the province table filled from them.

#include "monde.h"

#include "core/province/table_provinces.h"

#include <QString>
#include <cstdint>
#include <vector>

namespace demo {

// An invented country; it owns land provinces and gives them its culture and religion.
struct pays_demo {
    QString nom;
    int continent = europe;
    QString culture, religion;
    unsigned couleur = 0; // 0xRRGGBB on the political map
};

struct description_province {
    QString nom, nom_ville;
    int terrain = 0; // game terrain code: 0 plains .. 4 marsh, 5 sea
    int climat = 0;  // 0 hot .. 8 cold
    int pays = -1;   // index into the countries, -1 at sea
    QString production, aire, region, continent, religion, culture;
};

struct descriptions_demo {
    std::vector<pays_demo> pays;
    std::vector<description_province> provinces; // provinces[id - 1]
};

descriptions_demo decrire_provinces(const monde_demo& monde, std::uint64_t graine);

// Rows 1..n of the table, one per province of the world; the other rows stay empty.
void remplir_table(const monde_demo& monde, const descriptions_demo& d, std::uint64_t graine,
                   table_provinces& table);

} // namespace demo
