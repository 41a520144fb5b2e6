#include "common/texte.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace {

// One scanner for both kinds of text: the characters are read as code units, and only ASCII
// digits, signs, ".", "E"/"D" and the skipped blanks matter.
template <typename Unite> double lire_nombre(const Unite* debut, const Unite* fin) {
    // The number is rebuilt without blanks into a small buffer, then converted once.
    char tampon[400];
    int n = 0;
    auto ajouter = [&](char c) {
        if (n < int(sizeof(tampon)) - 1) tampon[n++] = c;
    };
    auto suivant = [&](const Unite*& p) -> int {
        while (p < fin && (*p == ' ' || *p == '\t' || *p == '\n'))
            ++p;
        return p < fin ? int(*p) : -1;
    };
    const Unite* p = debut;
    int c = suivant(p);
    if (c == '+' || c == '-') {
        if (c == '-') ajouter('-');
        ++p;
        c = suivant(p);
    }
    int chiffres = 0;
    int chiffres_entiers = 0;
    while (c >= '0' && c <= '9') {
        // Leading zeros carry nothing and would only fill the buffer.
        if (!(chiffres_entiers == 0 && c == '0')) {
            ajouter(char(c));
            ++chiffres_entiers;
        }
        ++chiffres;
        ++p;
        c = suivant(p);
    }
    if (chiffres_entiers == 0) ajouter('0');
    if (c == '.') {
        ajouter('.');
        ++p;
        c = suivant(p);
        while (c >= '0' && c <= '9') {
            ajouter(char(c));
            ++chiffres;
            ++p;
            c = suivant(p);
        }
    }
    if (chiffres == 0) return 0.0;
    if (c == 'E' || c == 'e' || c == 'D' || c == 'd') {
        const Unite* q = p + 1;
        int e = suivant(q);
        char signe = '+';
        if (e == '+' || e == '-') {
            signe = char(e);
            ++q;
            e = suivant(q);
        }
        if (e >= '0' && e <= '9') {
            ajouter('e');
            ajouter(signe);
            int exposant_chiffres = 0;
            while (e >= '0' && e <= '9') {
                if (exposant_chiffres < 6) ajouter(char(e));
                ++exposant_chiffres;
                ++q;
                e = suivant(q);
            }
        }
    }
    double valeur = 0.0;
    auto r = std::from_chars(tampon, tampon + n, valeur);
    if (r.ec == std::errc::result_out_of_range) {
        // Too large or too small for a double: keep the sign and the direction.
        const bool negatif = tampon[0] == '-';
        const bool grand = std::string_view(tampon, n).find("e-") == std::string_view::npos;
        valeur = grand ? std::numeric_limits<double>::infinity() : 0.0;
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

QString texte_nombre(double valeur) {
    if (valeur == std::floor(valeur) && std::fabs(valeur) < 1e15)
        return QString::number(qint64(valeur));
    QString t = QString::number(valeur, 'f', 10);
    while (t.endsWith(u'0'))
        t.chop(1);
    if (t.endsWith(u'.')) t.chop(1);
    return t;
}
