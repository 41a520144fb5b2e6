#pragma once
// The line scan shared by the reader and the file image: where a line of the province file
// ends, and where its ";" stand. Sixteen bytes are tested at once where SSE2 is there (every
// x86-64), which keeps a pass over the file near the speed of a plain copy.

#include "common/texte.h"
#include "core/province/table_provinces.h"

#include <QByteArrayView>
#include <QtGlobal>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

// Scans the line that starts at `debut` and returns the position of its end (a CR or an LF, or
// `n`). Its ";" are handed to `noter(bits, base)` in file order, up to 32 at a time: bit k of
// `bits` set for a ";" at `base + k`.
template <class F>
inline qsizetype balayer_ligne(const char* d, qsizetype debut, qsizetype n, F&& noter) {
    qsizetype i = debut;
#if defined(__SSE2__)
    const __m128i pv = _mm_set1_epi8(';'), cr = _mm_set1_epi8('\r'), lf = _mm_set1_epi8('\n');
    auto points_de = [&](__m128i v) { return unsigned(_mm_movemask_epi8(_mm_cmpeq_epi8(v, pv))); };
    auto fins_de = [&](__m128i v) {
        return unsigned(
            _mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi8(v, cr), _mm_cmpeq_epi8(v, lf))));
    };
    // Thirty-two bytes a turn (a line of the game's files is some 230), then sixteen.
    for (; i + 32 <= n; i += 32) {
        const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(d + i));
        const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(d + i + 16));
        unsigned points = points_de(a) | points_de(b) << 16;
        const unsigned fins = fins_de(a) | fins_de(b) << 16;
        if (fins) points &= (1u << __builtin_ctz(fins)) - 1;
        if (points) noter(points, i);
        if (fins) return i + __builtin_ctz(fins);
    }
    for (; i + 16 <= n; i += 16) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(d + i));
        unsigned points = points_de(v);
        const unsigned fins = fins_de(v);
        if (fins) points &= (1u << __builtin_ctz(fins)) - 1;
        if (points) noter(points, i);
        if (fins) return i + __builtin_ctz(fins);
    }
#endif
    for (; i < n; ++i) {
        if (d[i] == ';')
            noter(1u, i);
        else if (d[i] == '\r' || d[i] == '\n')
            return i;
    }
    return n;
}

// Where the line whose end `fin` was found goes on: after its CR LF, its lone CR or its LF.
inline qsizetype apres_fin_de_ligne(const char* d, qsizetype fin, qsizetype n) {
    if (fin >= n) return n;
    return d[fin] == '\r' && fin + 1 < n && d[fin + 1] == '\n' ? fin + 2 : fin + 1;
}

// The number of bits set in a mask.
inline int nombre_de_bits(unsigned bits) {
    bits = bits - ((bits >> 1) & 0x55555555u);
    bits = (bits & 0x33333333u) + ((bits >> 2) & 0x33333333u);
    bits = (bits + (bits >> 4)) & 0x0F0F0F0Fu;
    return int((bits * 0x01010101u) >> 24);
}

// The id the reader gives a line, from its text up to and including its first ";": 1 to 2018,
// or 0 when the line is skipped. Plain digits, by far the most common, are read here; anything
// else goes through the full reading of a leading number.
inline int id_de_tete(QByteArrayView tete) {
    const qsizetype chiffres = tete.size() - 1; // before the ";"
    if (chiffres >= 1 && chiffres <= 4) {
        int v = 0;
        qsizetype i = 0;
        for (; i < chiffres && tete[i] >= '0' && tete[i] <= '9'; ++i)
            v = v * 10 + (tete[i] - '0');
        if (i == chiffres) return v >= 1 && v <= id_max ? v : 0;
    }
    const double n = nombre_en_tete(tete);
    if (!(n >= 1 && n <= id_max)) return 0;
    return en_entier_borne(n, 1, id_max).value_or(0);
}
