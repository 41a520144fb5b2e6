#include "core/map/voisins_provinces.h"

#include "core/map/couleur_id.h"

#include <bit>
#include <vector>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace {

constexpr int nb_id = 4096;
constexpr size_t mots_par_id = nb_id / 64;

// The first k in [k, fin) where a[k] and b[k] differ, or fin. A province covers long runs of
// one colour: the words are compared four at a time.
qsizetype premier_ecart(const quint32* a, const quint32* b, qsizetype k, qsizetype fin) {
#ifdef __SSE2__
    for (; k + 4 <= fin; k += 4) {
        const __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i*>(a + k));
        const __m128i y = _mm_loadu_si128(reinterpret_cast<const __m128i*>(b + k));
        const unsigned egaux = unsigned(_mm_movemask_epi8(_mm_cmpeq_epi32(x, y)));
        if (egaux != 0xFFFF) return k + std::countr_zero(~egaux & 0xFFFF) / 4;
    }
#endif
    while (k < fin && a[k] == b[k])
        ++k;
    return k;
}

// The pairs of ids seen side by side, as one bit a pair.
class contacts {
public:
    contacts() : bits_(nb_id * mots_par_id, 0) {}
    // Two neighbouring pixels of different colours; colours that decode to the same id do not
    // touch.
    void ajouter(quint32 a, quint32 b) {
        a &= 0xFFFFFF;
        b &= 0xFFFFFF;
        // A border runs along many pixels between the same two colours.
        if (a == dernier_a_ && b == dernier_b_) return;
        dernier_a_ = a;
        dernier_b_ = b;
        const int i = couleur_en_id(qint32(a)), j = couleur_en_id(qint32(b));
        if (i == j) return;
        marquer(i, j);
        marquer(j, i);
    }
    // The ids that touch `i`, ascending.
    void voisins_de(int i, std::vector<int>& voisins) const {
        for (size_t m = 0; m < mots_par_id; ++m)
            for (quint64 w = bits_[size_t(i) * mots_par_id + m]; w; w &= w - 1)
                voisins.push_back(int(m * 64) + std::countr_zero(w));
    }

private:
    void marquer(int i, int j) {
        bits_[size_t(i) * mots_par_id + size_t(j) / 64] |= 1ull << (j % 64);
    }
    std::vector<quint64> bits_;
    quint32 dernier_a_ = 0, dernier_b_ = 0;
};

} // namespace

index_provinces index_des_voisins(const QImage& source) {
    index_provinces index(source.size());
    if (source.isNull()) return index;
    const QImage image = carte_id_32_bits(source);
    const qsizetype largeur = image.width();
    contacts c;
    const quint32* dessus = nullptr;
    for (int y = 0; y < image.height(); ++y) {
        const auto* ligne = reinterpret_cast<const quint32*>(image.constScanLine(y));
        for (qsizetype x = premier_ecart(ligne, ligne + 1, 0, largeur - 1); x < largeur - 1;
             x = premier_ecart(ligne, ligne + 1, x + 1, largeur - 1))
            c.ajouter(ligne[x], ligne[x + 1]);
        if (dessus)
            for (qsizetype x = premier_ecart(ligne, dessus, 0, largeur); x < largeur;
                 x = premier_ecart(ligne, dessus, x + 1, largeur))
                c.ajouter(dessus[x], ligne[x]);
        dessus = ligne;
    }
    for (int i = 0; i < nb_id; ++i)
        c.voisins_de(i, index.fiches()[size_t(i)].voisins);
    return index;
}
