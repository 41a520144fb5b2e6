#include "core/province/fichier_provinces.h"

#include "common/cp1252.h"
#include "common/texte.h"
#include "core/province/balayage_lignes.h"
#include "core/province/colonnes.h"
#include "core/province/lignes_fixes.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr int colonnes_lues = nb_colonnes_lues;       // the columns that come from the file
constexpr int colonnes_ecrites = nb_colonnes_ecrites; // the columns that go to the file

// One line, with its first ";" and where each of the next ones, up to the 56th (the last one
// the reader needs), stands from it: the start of each cell in the text after the first ";".
struct ligne_lue {
    const char* debut;
    qsizetype taille;
    qsizetype premier;
    quint32 debuts[colonnes_lues + 1];
    int nb_points_virgules;
};

void appliquer_ligne(const ligne_lue& l, table_provinces& provinces) {
    if (l.nb_points_virgules == 0) return; // no ";": the id text is empty, which reads 0
    const qsizetype p = l.premier;
    // The id is read from the text up to and including the first ";".
    const int id = id_de_tete(QByteArrayView(l.debut, p + 1));
    if (!id) return;
    // Fields 1..55 stand between the first and the 56th ";". A short line gives the fields it
    // has, the text after its last ";" being its last field; the other cells keep their texts.
    const int nombre = std::min(l.nb_points_virgules, colonnes_lues);
    const qsizetype fin =
        l.nb_points_virgules > colonnes_lues ? p + l.debuts[colonnes_lues] : l.taille;
    // A byte is one character, so the positions found in the bytes hold in the text too.
    provinces.ecrire_debut_ligne(id, QByteArrayView(l.debut + p + 1, fin - p - 1), l.debuts,
                                 nombre);
}

} // namespace

void appliquer_octets_provinces(QByteArrayView octets, table_provinces& provinces) {
    const char* d = octets.data();
    const qsizetype n = octets.size();
    // A line ends at CR LF, at a lone CR and at a lone LF; the last one may lack an end.
    qsizetype debut = 0;
    while (debut < n) {
        ligne_lue l;
        l.debut = d + debut;
        l.nb_points_virgules = 0;
        const qsizetype fin =
            balayer_ligne(d, debut, n, [&l, debut](unsigned points, qsizetype base) {
                // Only the first 56 ";" matter to the reader.
                for (; points && l.nb_points_virgules <= colonnes_lues; points &= points - 1) {
                    const qsizetype position = base + __builtin_ctz(points) - debut;
                    if (l.nb_points_virgules == 0) l.premier = position;
                    l.debuts[l.nb_points_virgules++] = quint32(position - l.premier);
                }
            });
        l.taille = fin - debut;
        appliquer_ligne(l, provinces);
        debut = apres_fin_de_ligne(d, fin, n);
    }
}

bool contient_province(QByteArrayView octets) {
    const char* d = octets.data();
    const qsizetype n = octets.size();
    for (qsizetype debut = 0; debut < n;) {
        qsizetype fin = debut;
        while (fin < n && d[fin] != '\r' && d[fin] != '\n' && d[fin] != ';')
            ++fin;
        if (fin < n && d[fin] == ';') {
            if (id_de_tete(QByteArrayView(d + debut, fin + 1 - debut))) return true;
        }
        while (fin < n && d[fin] != '\r' && d[fin] != '\n')
            ++fin;
        debut = fin + 1;
    }
    return false;
}

resultat_fichier lire_fichier_provinces(const QString& chemin, table_provinces& provinces) {
    QByteArray octets;
    const resultat_fichier r = lire_fichier_entier(chemin, octets, taille_max::provinces);
    if (!r.ok) return r;
    appliquer_octets_provinces(octets, provinces);
    return r;
}

namespace {

// The number of digits of an id 1..2018.
int chiffres(int id) {
    return id < 10 ? 1 : id < 100 ? 2 : id < 1000 ? 3 : 4;
}

} // namespace

QByteArray octets_fichier_provinces(const table_provinces& provinces) {
    static constexpr char fin_ligne[] = ";0;0\r\n";
    // The size is known in advance (one byte a character), so the file is built in one buffer.
    qsizetype total =
        qsizetype(sizeof ligne_entete - 1 + sizeof ligne_id_0 - 1 + sizeof ligne_fin - 1) + 6;
    for (int id = 1; id <= id_max; ++id)
        total += chiffres(id) + 1 + provinces.cellules_jointes(id, colonnes_ecrites).size() +
                 qsizetype(sizeof fin_ligne - 1);
    QByteArray sortie(total, Qt::Uninitialized);
    char* o = sortie.data();
    auto copier = [&o](const char* texte, size_t n) {
        std::memcpy(o, texte, n);
        o += n;
    };
    copier(ligne_entete, sizeof ligne_entete - 1);
    copier("\r\n", 2);
    copier(ligne_id_0, sizeof ligne_id_0 - 1);
    copier("\r\n", 2);
    for (int id = 1; id <= id_max; ++id) {
        const int n = chiffres(id);
        for (int k = n - 1, v = id; k >= 0; --k, v /= 10)
            o[k] = char('0' + v % 10);
        o += n;
        *o++ = ';';
        o = ecrire_cp1252(o, provinces.cellules_jointes(id, colonnes_ecrites));
        copier(fin_ligne, sizeof fin_ligne - 1);
    }
    copier(ligne_fin, sizeof ligne_fin - 1);
    copier("\r\n", 2);
    Q_ASSERT(o == sortie.data() + sortie.size());
    return sortie;
}

resultat_fichier ecrire_fichier_provinces(const QString& chemin, const table_provinces& provinces,
                                          const options_ecriture& options) {
    return ecrire_fichier_sur(chemin, octets_fichier_provinces(provinces), options);
}
