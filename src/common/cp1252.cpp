#include "common/cp1252.h"

#include <algorithm>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

// Bytes 0x80 to 0x9F; the five bytes that the code page leaves unassigned map to the control
// characters of the same value so that every byte survives a round trip.
constexpr char16_t table_80_9f[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

int octet_de(char16_t u) {
    if (u < 0x80 || (u >= 0xA0 && u <= 0xFF)) return u;
    for (int i = 0; i < 32; ++i)
        if (table_80_9f[i] == u) return 0x80 + i;
    return -1;
}

// Writes eight characters as bytes when all of them are below 0x80; false, writing nothing,
// when one is not.
inline bool ecrire_huit_ascii(char* o, const char16_t* d) {
#if defined(__SSE2__)
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(d));
    const __m128i haut = _mm_and_si128(v, _mm_set1_epi16(short(0xFF80)));
    if (_mm_movemask_epi8(_mm_cmpeq_epi16(haut, _mm_setzero_si128())) != 0xFFFF) return false;
    _mm_storel_epi64(reinterpret_cast<__m128i*>(o), _mm_packus_epi16(v, v));
#else
    char16_t ou = 0;
    for (int k = 0; k < 8; ++k)
        ou |= d[k];
    if (ou >= 0x80) return false;
    for (int k = 0; k < 8; ++k)
        o[k] = char(d[k]);
#endif
    return true;
}

// Whether the `n` bytes read in the code page are the `n` characters.
bool memes_unites(const unsigned char* b, const char16_t* u, qsizetype n) {
    for (qsizetype i = 0; i < n; ++i) {
        const unsigned char o = b[i];
        if (u[i] != (o >= 0x80 && o <= 0x9F ? table_80_9f[o - 0x80] : char16_t(o))) return false;
    }
    return true;
}

} // namespace

char16_t* decoder_cp1252(char16_t* o, QByteArrayView octets) {
    const auto* b = reinterpret_cast<const unsigned char*>(octets.data());
    const qsizetype n = octets.size();
    // A byte keeps its value as Latin-1 does, but 0x80..0x9F, which are rare.
    auto corriger = [b, o](qsizetype debut, qsizetype fin) {
        for (qsizetype k = debut; k < fin; ++k)
            if (b[k] >= 0x80 && b[k] <= 0x9F) o[k] = table_80_9f[b[k] - 0x80];
    };
    qsizetype i = 0;
#if defined(__SSE2__)
    // Sixteen bytes widened at a time; as signed bytes, 0x80..0x9F are exactly those below
    // 0xA0's -96, so a block without one needs nothing more.
    const __m128i zero = _mm_setzero_si128();
    const __m128i a0 = _mm_set1_epi8(char(0xA0));
    for (; i + 16 <= n; i += 16) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(b + i));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(o + i), _mm_unpacklo_epi8(v, zero));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(o + i + 8), _mm_unpackhi_epi8(v, zero));
        if (_mm_movemask_epi8(_mm_cmplt_epi8(v, a0))) corriger(i, i + 16);
    }
#endif
    for (qsizetype k = i; k < n; ++k)
        o[k] = b[k];
    corriger(i, n);
    return o + n;
}

QString cp1252_vers_texte(QByteArrayView octets) {
    if (octets.isEmpty()) return QString::fromLatin1(octets);
    QString texte(octets.size(), Qt::Uninitialized);
    decoder_cp1252(reinterpret_cast<char16_t*>(texte.data()), octets);
    return texte;
}

char* ecrire_cp1252(char* o, QStringView texte) {
    const char16_t* d = texte.utf16();
    const qsizetype n = texte.size();
    qsizetype i = 0;
    // Most characters are plain ASCII: runs of them are narrowed eight at a time.
    while (i < n) {
        if (i + 8 <= n && ecrire_huit_ascii(o + i, d + i)) {
            i += 8;
            continue;
        }
        const qsizetype fin = std::min(n, i + 8);
        for (; i < fin; ++i) {
            const char16_t u = d[i];
            const int b = u < 0x80 ? int(u) : octet_de(u);
            o[i] = b < 0 ? '?' : char(b);
        }
    }
    return o + n;
}

void ajouter_cp1252(QByteArray& sortie, QStringView texte) {
    const qsizetype debut = sortie.size();
    sortie.resize(debut + texte.size());
    ecrire_cp1252(sortie.data() + debut, texte);
}

QByteArray texte_vers_cp1252(QStringView texte) {
    QByteArray sortie;
    sortie.reserve(texte.size());
    ajouter_cp1252(sortie, texte);
    return sortie;
}

bool meme_texte_cp1252(QByteArrayView octets, QStringView texte) {
    const qsizetype n = octets.size();
    if (n != texte.size()) return false; // one character a byte
    const auto* b = reinterpret_cast<const unsigned char*>(octets.data());
    const char16_t* u = texte.utf16();
    qsizetype i = 0;
#if defined(__SSE2__)
    // Sixteen at a time, the bytes widened as Latin-1; a block where that differs, or that holds
    // one of 0x80..0x9F (where the code page is not Latin-1), is looked at byte by byte. As
    // signed bytes those sixteen are exactly the ones below 0xA0's -96.
    const __m128i zero = _mm_setzero_si128();
    const __m128i a0 = _mm_set1_epi8(char(0xA0));
    for (; i + 16 <= n; i += 16) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(b + i));
        const __m128i bas = _mm_loadu_si128(reinterpret_cast<const __m128i*>(u + i));
        const __m128i haut = _mm_loadu_si128(reinterpret_cast<const __m128i*>(u + i + 8));
        const __m128i egaux = _mm_and_si128(_mm_cmpeq_epi16(_mm_unpacklo_epi8(v, zero), bas),
                                            _mm_cmpeq_epi16(_mm_unpackhi_epi8(v, zero), haut));
        const bool latin1 =
            _mm_movemask_epi8(egaux) == 0xFFFF && _mm_movemask_epi8(_mm_cmplt_epi8(v, a0)) == 0;
        if (!latin1 && !memes_unites(b + i, u + i, 16)) return false;
    }
#endif
    return memes_unites(b + i, u + i, n - i);
}

bool cp1252_representable(QChar c) {
    return octet_de(c.unicode()) >= 0;
}

bool cp1252_representable(QStringView texte) {
    for (QChar c : texte)
        if (!cp1252_representable(c)) return false;
    return true;
}
