/*
 * Maps folded texts to integers through an open-addressed hash table with linear probing. The
 * slots hold only indexes into the entry vector, and each entry keeps its folded text, hash and
 * value, so growing the table rebuilds the slots alone. Adding and looking up share one path:
 * fold, hash, then probe to the matching slot or the first empty one. That probe needs a
 * power-of-two table with an empty slot left.
 */
#include "common/index_sans_casse.h"

#include <QString>
#include <algorithm>
#include <cstring>

namespace {

constexpr qsizetype longueur_tampon = 64;
constexpr qsizetype taille_bloc = 4096;

// The folded form of `texte`: in `tampon` when it is ASCII and short enough, else in `long_`.
QStringView plier(QStringView texte, char16_t* tampon, QString& long_) {
    // The result points into `tampon` or `long_`, so both must outlive it. One character from 0x80
    // up abandons the buffer and folds the whole text again below.
    if (texte.size() <= longueur_tampon) {
        qsizetype i = 0;
        for (; i < texte.size(); ++i) {
            const char16_t u = texte[i].unicode();
            if (u >= 0x80) break;
            tampon[i] = u >= u'A' && u <= u'Z' ? char16_t(u + 32) : u;
        }
        if (i == texte.size()) return QStringView(tampon, texte.size());
    }
    long_ = texte.toString().toCaseFolded();
    return long_;
}

// Four characters at a time, each word mixed by a multiplication.
quint64 hacher(QStringView t) {
    const char16_t* d = t.utf16();
    const qsizetype n = t.size();
    // The length seeds the hash because the last one to three characters are padded with zeros:
    // "a" and "a" followed by a null character would otherwise give the same words.
    quint64 h = quint64(n) * 0x9E3779B97F4A7C15ull;
    qsizetype i = 0;
    for (; i + 4 <= n; i += 4) {
        quint64 w;
        std::memcpy(&w, d + i, sizeof w);
        h = (h ^ w) * 0xBF58476D1CE4E5B9ull;
    }
    if (i < n) {
        quint64 w = 0;
        std::memcpy(&w, d + i, size_t(n - i) * sizeof(char16_t));
        h = (h ^ w) * 0xBF58476D1CE4E5B9ull;
    }
    // The slot comes from the low bits, so the high ones are mixed into them.
    return h ^ (h >> 31);
}

bool memes(QStringView a, QStringView b) {
    return a.size() == b.size() &&
           std::memcmp(a.utf16(), b.utf16(), size_t(a.size()) * sizeof(char16_t)) == 0;
}

} // namespace

void index_sans_casse::reserver(qsizetype nombre) {
    entrees_.reserve(size_t(nombre));
    // For 100 texts the doubling from 16 stops at 256, the first size not below 200.
    size_t cases = 16;
    while (cases < 2 * size_t(nombre))
        cases *= 2;
    if (cases > cases_.size()) agrandir(cases);
}

size_t index_sans_casse::case_de(QStringView plie, quint64 hachage) const {
    const size_t masque = cases_.size() - 1;
    // The mask wraps the probe from the last slot to the first.
    for (size_t k = size_t(hachage) & masque;; k = (k + 1) & masque) {
        const int e = cases_[k];
        if (e < 0) return k;
        const entree& x = entrees_[size_t(e)];
        if (x.hachage == hachage && memes(x.plie, plie)) return k;
    }
}

void index_sans_casse::agrandir(size_t cases) {
    cases_.assign(cases, -1);
    for (size_t e = 0; e < entrees_.size(); ++e)
        cases_[case_de(entrees_[e].plie, entrees_[e].hachage)] = int(e);
}

QStringView index_sans_casse::garder(QStringView plie) {
    if (plie.isEmpty()) return u"";
    char16_t* d = nullptr;
    if (plie.size() > taille_bloc) {
        // A text longer than a block has one of its own.
        blocs_.push_back(std::unique_ptr<char16_t[]>(new char16_t[size_t(plie.size())]));
        d = blocs_.back().get();
    } else {
        // What is left of the previous block stays unused when the text does not fit.
        if (plie.size() > libre_) {
            blocs_.push_back(std::unique_ptr<char16_t[]>(new char16_t[size_t(taille_bloc)]));
            suite_ = blocs_.back().get();
            libre_ = taille_bloc;
        }
        d = suite_;
        suite_ += plie.size();
        libre_ -= plie.size();
    }
    std::copy(plie.utf16(), plie.utf16() + plie.size(), d);
    return QStringView(d, plie.size());
}

int index_sans_casse::ajouter(QStringView texte, int valeur) {
    // At most half the slots taken, so that a search ends soon on an empty one.
    if (2 * (entrees_.size() + 1) > cases_.size())
        agrandir(std::max<size_t>(16, 2 * cases_.size()));
    char16_t tampon[longueur_tampon];
    QString long_;
    const QStringView plie = plier(texte, tampon, long_);
    const quint64 h = hacher(plie);
    const size_t k = case_de(plie, h);
    if (cases_[k] >= 0) return entrees_[size_t(cases_[k])].valeur;
    cases_[k] = int(entrees_.size());
    entrees_.push_back({garder(plie), h, valeur});
    return valeur;
}

int index_sans_casse::valeur(QStringView texte) const {
    // Without slots the mask would wrap round and index nothing valid.
    if (cases_.empty()) return -1;
    char16_t tampon[longueur_tampon];
    QString long_;
    const QStringView plie = plier(texte, tampon, long_);
    const int e = cases_[case_de(plie, hacher(plie))];
    return e < 0 ? -1 : entrees_[size_t(e)].valeur;
}
