#pragma once
// The world-sized id map of the benchmarks: 18944 x 7296 pixels, as the game's own.

#include "core/map/couleur_id.h"
#include "core/province/table_provinces.h"

#include <QImage>
#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

namespace {

constexpr int largeur = 18944, hauteur = 7296;

// Provinces 1..2018 on a grid of 58 x 35 cells whose borders wave, so that every province is an
// irregular region of some 68000 pixels and rows cross many borders; the dozen cells past 2018
// stay white (id 4095).
QImage fabriquer_carte_id() {
    constexpr int colonnes = 58, rangs = 35;
    const double cl = double(largeur) / colonnes, ch = double(hauteur) / rangs;
    std::vector<float> a(hauteur), c(largeur), b(4096), d(4096);
    for (int y = 0; y < hauteur; ++y)
        a[size_t(y)] = float(70 * std::sin(y / 37.0) + 20 * std::sin(y / 11.0));
    for (int x = 0; x < largeur; ++x)
        c[size_t(x)] = float(45 * std::sin(x / 41.0) + 12 * std::cos(x / 13.0));
    for (int k = 0; k < 4096; ++k) {
        b[size_t(k)] = float(25 * std::sin(k / 53.0));
        d[size_t(k)] = float(15 * std::cos(k / 29.0));
    }
    QImage image(largeur, hauteur, QImage::Format_RGB32);
    for (int y = 0; y < hauteur; ++y) {
        auto* ligne = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < largeur; ++x) {
            const double xx = x + a[size_t(y)] + b[size_t((x + y) & 4095)];
            const double yy = y + c[size_t(x)] + d[size_t((x - y) & 4095)];
            const int i = std::clamp(int(xx / cl), 0, colonnes - 1);
            const int j = std::clamp(int(yy / ch), 0, rangs - 1);
            const int id = j * colonnes + i + 1;
            ligne[x] = rgb_pour_id(id <= id_max ? id : 4095);
        }
    }
    return image;
}

} // namespace

// A view of the map for the id map `id`: each province in a colour of its own, drawn from `graine`.
inline QImage vue_de(const QImage& id, int graine) {
    std::vector<QRgb> palette(4096);
    std::mt19937 alea{quint32(graine)};
    for (QRgb& c : palette)
        c = qRgb(int(alea() % 200 + 40), int(alea() % 200 + 40), int(alea() % 200 + 40));
    QImage image(id.size(), QImage::Format_RGB32);
    for (int y = 0; y < id.height(); ++y) {
        const auto* source = reinterpret_cast<const QRgb*>(id.constScanLine(y));
        auto* ligne = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < id.width(); ++x)
            ligne[x] = palette[size_t(couleur_en_id(qint32(source[x] & 0xFFFFFF)))];
    }
    return image;
}
