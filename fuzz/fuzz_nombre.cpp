// The leading number of a text, read from bytes and from the same text as QString, and compared
// with a plain reading of the rule through the C library; then the whole-number conversions.

#include "common/cp1252.h"
#include "common/texte.h"
#include "commun_fuzz.h"

#include <cmath>
#include <cstdlib>
#include <locale.h>
#include <string>

namespace {

bool meme(double a, double b) {
    return a == b && std::signbit(a) == std::signbit(b);
}

// The rule written the simple way: drop every blank, take the longest number at the start, and
// let the C library convert it, whatever its length.
double lecture_simple(const QByteArray& octets) {
    std::string s;
    for (char c : octets)
        if (c != ' ' && c != '\t' && c != '\n') s += c;
    size_t i = 0;
    std::string nombre;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) nombre += s[i++];
    size_t chiffres = 0;
    while (i < s.size() && s[i] >= '0' && s[i] <= '9') {
        nombre += s[i++];
        ++chiffres;
    }
    if (i < s.size() && s[i] == '.') {
        nombre += s[i++];
        while (i < s.size() && s[i] >= '0' && s[i] <= '9') {
            nombre += s[i++];
            ++chiffres;
        }
    }
    if (chiffres == 0) return 0.0;
    if (i < s.size() && (s[i] == 'E' || s[i] == 'e' || s[i] == 'D' || s[i] == 'd')) {
        std::string exposant = "e";
        size_t j = i + 1;
        if (j < s.size() && (s[j] == '+' || s[j] == '-')) exposant += s[j++];
        const size_t debut = j;
        while (j < s.size() && s[j] >= '0' && s[j] <= '9')
            exposant += s[j++];
        if (j > debut) nombre += exposant;
    }
    static const locale_t c = newlocale(LC_ALL_MASK, "C", locale_t(0));
    return strtod_l(nombre.c_str(), nullptr, c);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* donnees, size_t taille) {
    const QByteArray octets = fuzz::octets(donnees, taille);
    const double n = nombre_en_tete(QByteArrayView(octets));
    EXIGER(!std::isnan(n));
    EXIGER(meme(nombre_en_tete(cp1252_vers_texte(octets)), n));
    EXIGER(meme(nombre_en_tete(QString::fromLatin1(octets)), n));
    EXIGER(meme(lecture_simple(octets), n));

    // The same bytes as UTF-16 units: a unit outside ASCII never belongs to a number, whatever
    // its low byte says.
    const QString unites = fuzz::unites(donnees, taille);
    QByteArray etroit;
    for (QChar u : unites)
        etroit += u.unicode() < 0x80 ? char(u.unicode()) : char(0x80);
    EXIGER(meme(nombre_en_tete(unites), nombre_en_tete(QByteArrayView(etroit))));

    const double r = arrondi_pair(n);
    if (std::isfinite(n)) {
        EXIGER(std::fabs(n - r) <= 0.5);
        if (std::fabs(n - r) == 0.5) EXIGER(std::fmod(r, 2.0) == 0.0);
    }
    const auto e16 = en_entier16(n);
    if (std::isfinite(n) && r >= -32768 && r <= 32767) {
        EXIGER(e16.has_value());
        EXIGER(*e16 == r);
    } else {
        EXIGER(!e16.has_value());
    }
    const auto id = en_entier_borne(n, 1, 2018);
    EXIGER(id.has_value() == (std::isfinite(n) && r >= 1 && r <= 2018));
    if (id) EXIGER(*id == r);
    return 0;
}
