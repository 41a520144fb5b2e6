#include "common/texte.h"

#include "common/cp1252.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace {

// One scanner for both kinds of text: the characters are read as code units, and only ASCII
// digits, signs, ".", "E"/"D" and the skipped blanks matter.
//
// The significant digits are gathered without blanks and without leading zeros, and the place
// of the decimal point is kept apart as a power of ten: the value is 0.<digits> times ten to
// that power, then converted once. So a long run of zeros, a long integer part or an exponent
// written with leading zeros cannot push digits out of the buffer. Digits past the buffer
// are kept as a single "1", which is enough to round the same as the whole text would.
template <typename Unite> double lire_nombre(const Unite* debut, const Unite* fin) {
    constexpr int max_chiffres = 780; // more than a double's halfway points ever need
    constexpr int avant = 3;          // room for the sign and "0." before the digits
    char tampon[avant + max_chiffres + 1 + 32];
    int n = avant;
    bool perdu = false;
    long long puissance = 0;
    auto garder = [&](int c) {
        if (n < avant + max_chiffres)
            tampon[n++] = char(c);
        else if (c != '0')
            perdu = true;
    };
    auto suivant = [&](const Unite*& p) -> int {
        while (p < fin && (*p == ' ' || *p == '\t' || *p == '\n'))
            ++p;
        return p < fin ? int(*p) : -1;
    };
    const Unite* p = debut;
    int c = suivant(p);
    bool negatif = false;
    if (c == '+' || c == '-') {
        negatif = c == '-';
        ++p;
        c = suivant(p);
    }
    int chiffres = 0;
    while (c >= '0' && c <= '9') {
        if (n > avant || c != '0') {
            garder(c);
            ++puissance;
        }
        ++chiffres;
        ++p;
        c = suivant(p);
    }
    if (c == '.') {
        ++p;
        c = suivant(p);
        while (c >= '0' && c <= '9') {
            if (n == avant && c == '0')
                --puissance; // a zero before the first significant digit moves the point
            else
                garder(c);
            ++chiffres;
            ++p;
            c = suivant(p);
        }
    }
    if (chiffres == 0) return 0.0;
    long long exposant = 0;
    if (c == 'E' || c == 'e' || c == 'D' || c == 'd') {
        const Unite* q = p + 1;
        int e = suivant(q);
        bool exposant_negatif = false;
        if (e == '+' || e == '-') {
            exposant_negatif = e == '-';
            ++q;
            e = suivant(q);
        }
        while (e >= '0' && e <= '9') {
            if (exposant < 1'000'000'000'000LL) exposant = exposant * 10 + (e - '0');
            ++q;
            e = suivant(q);
        }
        if (exposant_negatif) exposant = -exposant;
    }
    const double infini = std::numeric_limits<double>::infinity();
    if (n == avant) return negatif ? -0.0 : 0.0;
    const long long puissance_totale = puissance + exposant;
    if (puissance_totale > 400) return negatif ? -infini : infini;
    if (puissance_totale < -400) return negatif ? -0.0 : 0.0;
    if (perdu) tampon[n++] = '1';
    tampon[n++] = 'e';
    n = int(std::to_chars(tampon + n, tampon + sizeof tampon, puissance_totale).ptr - tampon);
    tampon[0] = '-';
    tampon[1] = '0';
    tampon[2] = '.';
    const int premier = negatif ? 0 : 1;
    double valeur = 0.0;
    const auto r = std::from_chars(tampon + premier, tampon + n, valeur);
    if (r.ec == std::errc::result_out_of_range) {
        // Too large or too small for a double: keep the sign and the direction.
        valeur = puissance_totale > 0 ? infini : 0.0;
        if (negatif) valeur = -valeur;
    }
    return valeur;
}

} // namespace

double nombre_en_tete(QStringView texte) {
    return lire_nombre(texte.utf16(), texte.utf16() + texte.size());
}

double nombre_en_tete(QByteArrayView octets) {
    auto d = reinterpret_cast<const unsigned char*>(octets.data());
    return lire_nombre(d, d + octets.size());
}

double arrondi_pair(double valeur) {
    // The default floating-point rounding mode is to nearest, ties to even.
    return std::nearbyint(valeur);
}

std::optional<int> en_entier_borne(double valeur, int minimum, int maximum) {
    if (!std::isfinite(valeur)) return std::nullopt;
    const double r = arrondi_pair(valeur);
    if (r < minimum || r > maximum) return std::nullopt;
    return int(r);
}

std::optional<qint16> en_entier16(double valeur) {
    auto r = en_entier_borne(valeur, -32768, 32767);
    if (!r) return std::nullopt;
    return qint16(*r);
}

bool egal_sans_casse(QStringView a, QStringView b) {
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

bool contient_sans_casse(QStringView texte, QStringView motif) {
    return texte.contains(motif, Qt::CaseInsensitive);
}

bool commence_par_sans_casse(QStringView texte, QStringView prefixe) {
    return texte.startsWith(prefixe, Qt::CaseInsensitive);
}

qsizetype chercher_sans_casse(QStringView texte, QStringView motif, qsizetype depuis) {
    if (depuis < 0) depuis = 0;
    if (depuis > texte.size()) return -1;
    return texte.indexOf(motif, depuis, Qt::CaseInsensitive);
}

std::optional<double> nombre_lu(QStringView t) {
    qsizetype i = 0;
    while (i < t.size() && (t[i] == u' ' || t[i] == u'\t' || t[i] == u'\n'))
        ++i;
    if (i < t.size() && (t[i] == u'+' || t[i] == u'-')) ++i;
    if (i < t.size() && t[i] == u'.') ++i;
    if (i < t.size() && t[i].unicode() >= u'0' && t[i].unicode() <= u'9') return nombre_en_tete(t);
    return std::nullopt;
}

QString texte_nombre(double valeur) {
    if (valeur == std::floor(valeur) && std::fabs(valeur) < 1e15)
        return QString::number(qint64(valeur));
    QString t = QString::number(valeur, 'f', 10);
    while (t.endsWith(u'0'))
        t.chop(1);
    if (t.endsWith(u'.')) t.chop(1);
    return t;
}

QString cle_sans_accents(QStringView texte) {
    QString cle;
    ajouter_sans_accents(cle, texte);
    return cle;
}

void ajouter_sans_accents(QString& sortie, QStringView texte) {
    // Most cells are plain ASCII: written straight into the key, one character each.
    const qsizetype debut = sortie.size();
    sortie.resize(debut + texte.size());
    char16_t* d = reinterpret_cast<char16_t*>(sortie.data()) + debut;
    qsizetype n = 0;
    for (QChar c : texte) {
        const char16_t u = c.unicode();
        if (u < 0x80) {
            d[n++] = u >= u'A' && u <= u'Z' ? char16_t(u + 32) : u;
            continue;
        }
        // An accented letter decomposes canonically into its base letter and marks; the marks
        // are dropped. Other characters (œ, æ, ß...) keep their own folded form, one character.
        QChar base = c;
        if (c.decompositionTag() == QChar::Canonical) {
            const QString dec = c.decomposition();
            if (!dec.isEmpty() && dec.front().isLetter()) base = dec.front();
        }
        if (base.category() == QChar::Mark_NonSpacing) continue;
        d[n++] = base.toCaseFolded().unicode();
    }
    sortie.truncate(debut + n);
}

bool caractere_controle(QChar c) {
    return c.unicode() < 0x20 || c.unicode() == 0x7F;
}

qsizetype premier_controle(QStringView texte) {
    const char16_t* d = texte.utf16();
    const qsizetype n = texte.size();
    qsizetype i = 0;
#ifdef __SSE2__
    // Eight characters at a time: the whole text of a row is searched at once, and a row
    // almost never holds one.
    const __m128i plus_grand_controle = _mm_set1_epi16(0x1F), del = _mm_set1_epi16(0x7F),
                  zero = _mm_setzero_si128();
    for (; i + 8 <= n; i += 8) {
        const __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i*>(d + i));
        const __m128i controles = _mm_or_si128(
            _mm_cmpeq_epi16(_mm_subs_epu16(x, plus_grand_controle), zero), _mm_cmpeq_epi16(x, del));
        if (_mm_movemask_epi8(controles) != 0) break;
    }
#endif
    for (; i < n; ++i)
        if (caractere_controle(QChar(d[i]))) return i;
    return -1;
}

bool caractere_refuse(QChar c) {
    // Control characters would reach the file as raw bytes that the game and a terminal read
    // as commands; line breaks are among them.
    return c == u';' || caractere_controle(c) || c == QChar::LineSeparator ||
           c == QChar::ParagraphSeparator || !cp1252_representable(c);
}

bool texte_refuse(QStringView texte) {
    for (QChar c : texte)
        if (caractere_refuse(c)) return true;
    return false;
}

QString texte_visible(QStringView texte) {
    QString r;
    r.reserve(texte.size());
    for (const QChar c : texte) {
        const char16_t u = c.unicode();
        if (u < 0x20)
            r += QChar(char16_t(0x2400 + u));
        else if (u == 0x7F)
            r += QChar(char16_t(0x2421));
        else if ((u >= 0x80 && u <= 0x9F) || c.category() == QChar::Separator_Line ||
                 c.category() == QChar::Separator_Paragraph || c.category() == QChar::Other_Format)
            r += QStringLiteral("U+") +
                 QStringLiteral("%1").arg(uint(u), 4, 16, QChar(u'0')).toUpper();
        else
            r += c;
    }
    return r;
}

QString controles_echappes(QStringView texte) {
    // Nearly every text holds none: it is then given back as it stands.
    if (std::none_of(texte.begin(), texte.end(), [](QChar c) {
            const char16_t u = c.unicode();
            return u < 0x20 || (u >= 0x7F && u <= 0x9F);
        }))
        return texte.toString();
    QString r;
    r.reserve(texte.size());
    for (QChar c : texte) {
        const char16_t u = c.unicode();
        if (u < 0x20 || (u >= 0x7F && u <= 0x9F)) {
            static constexpr char16_t chiffres[] = u"0123456789ABCDEF";
            r += u"\\x";
            r += QChar(chiffres[u >> 4]);
            r += QChar(chiffres[u & 15]);
        } else {
            r += c;
        }
    }
    return r;
}
