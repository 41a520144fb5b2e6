#pragma once
// The invented world of the demo game folder: land and sea, provinces of irregular shapes grown
// from scattered seeds, and the points inside each province where the game draws its city,
// army, port, manufactory and terrain drawings.

#include <QPoint>
#include <QRect>
#include <array>
#include <cstdint>
#include <vector>

namespace demo {

inline constexpr int largeur_carte = 2400;
inline constexpr int hauteur_carte = 1200;

// The five landmasses, in the order of the game's continent codes.
enum continent_demo { afrique, amerique, asie, europe, oceanie, nb_continents };

struct province_demo {
    int id = 0;
    bool mer = false;
    bool lac = false;
    int continent = europe;
    std::int64_t aire = 0;
    QRect cadre;
    QPoint centre; // the point farthest from the province's border
    QPoint ville, armee, manuf;
    std::array<QPoint, 4> dessins{};
    bool cotiere = false;      // a land province that touches the sea
    QPoint port{-1, -1};       // only for coastal land provinces
    int mer_port = 0;          // the sea province the port opens on
    std::vector<int> voisines; // ids of the provinces it shares a border with, ascending
};

struct monde_demo {
    // Province id of every pixel, row after row; every pixel belongs to a province.
    std::vector<int> etiquettes;
    // Distance from each sea pixel to the nearest land, in pixels (0 on land), for the shading
    // of the sea on the terrain map.
    std::vector<std::uint16_t> distance_terre;
    // provinces[id - 1]; ids run from 1 without a gap.
    std::vector<province_demo> provinces;

    int id_en(int x, int y) const { return etiquettes[std::size_t(y) * largeur_carte + x]; }
    const province_demo& province(int id) const { return provinces[std::size_t(id) - 1]; }
};

monde_demo generer_monde(std::uint64_t graine);

} // namespace demo
