#include "common/cp1252.h"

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

} // namespace

QString cp1252_vers_texte(QByteArrayView octets) {
    QString texte = QString::fromLatin1(octets.data(), octets.size());
    // Latin-1 already matches every byte but 0x80..0x9F; most texts are plain ASCII.
    const auto* u = texte.utf16();
    bool ascii = true;
    for (qsizetype i = 0; i < texte.size(); ++i)
        ascii &= u[i] < 0x80;
    if (ascii) return texte;
    for (qsizetype i = 0; i < octets.size(); ++i) {
        const auto b = static_cast<unsigned char>(octets[i]);
        if (b >= 0x80 && b <= 0x9F) texte[i] = QChar(table_80_9f[b - 0x80]);
    }
    return texte;
}

char* ecrire_cp1252(char* o, QStringView texte) {
    const char16_t* d = texte.utf16();
    const qsizetype n = texte.size();
    // Most cells are plain ASCII: test and narrow them in two simple loops.
    char16_t ou = 0;
    for (qsizetype i = 0; i < n; ++i)
        ou |= d[i];
    if (ou < 0x80) {
        for (qsizetype i = 0; i < n; ++i)
            o[i] = char(d[i]);
        return o + n;
    }
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t u = d[i];
        if (u < 0x80) {
            o[i] = char(u);
        } else {
            const int b = octet_de(u);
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

bool cp1252_representable(QChar c) {
    return octet_de(c.unicode()) >= 0;
}

bool cp1252_representable(QStringView texte) {
    for (QChar c : texte)
        if (!cp1252_representable(c)) return false;
    return true;
}
