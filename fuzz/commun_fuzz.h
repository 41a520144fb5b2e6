#pragma once
// What the fuzz targets share: a failed check stops the run with a message, so that libFuzzer
// keeps the input that broke it.

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QTemporaryDir>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#define EXIGER(condition)                                                                          \
    do {                                                                                           \
        if (!(condition)) {                                                                        \
            std::fprintf(stderr, "%s:%d: check failed: %s\n", __FILE__, __LINE__, #condition);     \
            std::abort();                                                                          \
        }                                                                                          \
    } while (0)

namespace fuzz {

inline QByteArray octets(const uint8_t* donnees, size_t taille) {
    return QByteArray(reinterpret_cast<const char*>(donnees), qsizetype(taille));
}

// The bytes read two at a time as UTF-16 code units, any value included.
inline QString unites(const uint8_t* donnees, size_t taille) {
    QString texte(qsizetype(taille / 2), Qt::Uninitialized);
    if (taille >= 2) std::memcpy(texte.data(), donnees, (taille / 2) * 2);
    return texte;
}

// Writes bytes to a file of the target's own folder; false when it could not.
inline bool ecrire(const QString& chemin, const QByteArray& contenu) {
    QFile f(chemin);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
    return f.write(contenu) == contenu.size();
}

// A folder of the target's own for the whole run: the program folder of the readers that look
// for their files there.
inline const QString& dossier() {
    static QTemporaryDir d;
    static const QString chemin = d.path();
    return chemin;
}

} // namespace fuzz
