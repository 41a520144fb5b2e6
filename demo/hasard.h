#pragma once
// Chance for the demo world, reproducible to the bit: an integer generator and value noise of
// our own, so that the same seed gives the same files on every machine and every run (the
// standard distributions are free to differ between libraries).

#include <cmath>
#include <cstdint>

namespace demo {

inline std::uint64_t melanger(std::uint64_t x) {
    x += 0x9e3779b97f4a7c15ull;
    x = (x ^ (x >> 30)) * 0xbf58476d1ce4e5b9ull;
    x = (x ^ (x >> 27)) * 0x94d049bb133111ebull;
    return x ^ (x >> 31);
}

class hasard {
public:
    explicit hasard(std::uint64_t graine) : etat_(graine) {}
    std::uint64_t suivant() { return melanger(etat_++); }
    // In [0, 1).
    double reel() { return double(suivant() >> 11) * 0x1.0p-53; }
    // In [0, n).
    int entier(int n) { return n <= 0 ? 0 : int(suivant() % std::uint64_t(n)); }
    // In [a, b].
    int entre(int a, int b) { return a + entier(b - a + 1); }

private:
    std::uint64_t etat_;
};

// Value noise in [0, 1): a lattice of values eased between their corners.
inline double bruit(double x, double y, std::uint64_t graine) {
    const double fx0 = std::floor(x), fy0 = std::floor(y);
    const auto ix = std::int64_t(fx0), iy = std::int64_t(fy0);
    auto valeur = [graine](std::int64_t a, std::int64_t b) {
        const std::uint64_t cle =
            (std::uint64_t(std::uint32_t(a)) << 32) | std::uint64_t(std::uint32_t(b));
        return double(melanger(cle ^ melanger(graine)) >> 11) * 0x1.0p-53;
    };
    double tx = x - fx0, ty = y - fy0;
    tx = tx * tx * (3 - 2 * tx);
    ty = ty * ty * (3 - 2 * ty);
    const double v00 = valeur(ix, iy), v10 = valeur(ix + 1, iy);
    const double v01 = valeur(ix, iy + 1), v11 = valeur(ix + 1, iy + 1);
    const double haut = v00 + (v10 - v00) * tx, bas = v01 + (v11 - v01) * tx;
    return haut + (bas - haut) * ty;
}

// Several octaves of noise, each twice as fine and half as strong; result in [0, 1).
inline double bruit_fractal(double x, double y, std::uint64_t graine, int octaves) {
    double somme = 0, poids = 1, total = 0;
    for (int o = 0; o < octaves; ++o) {
        somme += poids * bruit(x, y, graine + std::uint64_t(o) * 7919u);
        total += poids;
        x *= 2;
        y *= 2;
        poids *= 0.5;
    }
    return somme / total;
}

} // namespace demo
