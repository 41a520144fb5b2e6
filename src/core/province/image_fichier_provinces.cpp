#include "core/province/image_fichier_provinces.h"

#include "common/cp1252.h"
#include "common/texte.h"
#include "core/province/balayage_lignes.h"
#include "core/province/colonnes.h"
#include "core/province/lignes_fixes.h"

#include <QHash>
#include <algorithm>
#include <cstring>

namespace {

constexpr int champs_jeu = 59; // fields 0..58 in the game's layout

// A line cut at the read: its ends, and the few ";" that matter, its first and those that
// bound fields 56 to 58 (the 56th to the 59th), with the count of all of them.
struct ligne_coupee {
    qsizetype debut = 0;
    qsizetype fin = 0;          // before its CR LF, CR or LF
    qsizetype fin_complete = 0; // after them
    int nb_points_virgules = 0;
    qsizetype premier = 0;
    qsizetype apres_55[champs_jeu - nb_colonnes_lues] = {}; // the ";" numbered 55..58 from 0
};

ligne_coupee couper_ligne(QByteArrayView octets, qsizetype debut) {
    ligne_coupee l;
    l.debut = debut;
    const char* d = octets.data();
    const qsizetype n = octets.size();
    l.fin = balayer_ligne(d, debut, n, [&l](unsigned points, qsizetype base) {
        const int m = nombre_de_bits(points);
        // Most runs of ";" hold none of those recorded: they are only counted.
        if (l.nb_points_virgules > 0 &&
            (l.nb_points_virgules + m <= nb_colonnes_lues || l.nb_points_virgules >= champs_jeu)) {
            l.nb_points_virgules += m;
            return;
        }
        for (; points; points &= points - 1) {
            const qsizetype p = base + __builtin_ctz(points);
            if (l.nb_points_virgules == 0)
                l.premier = p;
            else if (l.nb_points_virgules >= nb_colonnes_lues && l.nb_points_virgules < champs_jeu)
                l.apres_55[l.nb_points_virgules - nb_colonnes_lues] = p;
            ++l.nb_points_virgules;
        }
    });
    l.fin_complete = apres_fin_de_ligne(d, l.fin, n);
    return l;
}

// The id that the reader gives the line, or 0 when it skips the line.
int id_de_ligne(QByteArrayView octets, const ligne_coupee& l) {
    if (l.nb_points_virgules == 0) return 0;
    return id_de_tete(octets.sliced(l.debut, l.premier - l.debut + 1));
}

// Field k (56 to 58) of a line that has it: from its ";" to the next one or the line's end.
QByteArrayView champ_apres_55(QByteArrayView octets, const ligne_coupee& l, int k) {
    const qsizetype debut = l.apres_55[k - 1 - nb_colonnes_lues] + 1;
    const qsizetype fin = l.nb_points_virgules > k ? l.apres_55[k - nb_colonnes_lues] : l.fin;
    return octets.sliced(debut, fin - debut);
}

// The positions of the first 56 ";" of the line [debut, fin), the bounds of fields 1 to 55;
// returns how many there are (at most 56).
int points_virgules_lus(QByteArrayView octets, qsizetype debut, qsizetype fin,
                        qsizetype (&positions)[nb_colonnes_lues + 1]) {
    int nombre = 0;
    balayer_ligne(octets.data(), debut, fin, [&](unsigned points, qsizetype base) {
        for (; points && nombre <= nb_colonnes_lues; points &= points - 1)
            positions[nombre++] = base + __builtin_ctz(points);
    });
    return nombre;
}

// Appends `n` bytes in pieces of 2 KiB. The C library copies a larger block with the processor's
// string move, which some processors (the AMD EPYC of the benchmarks among them) run at a third
// of the speed of the library's own vector loop: 0.21 against 0.07 ms for a province file.
void ajouter_octets(QByteArray& sortie, const char* octets, qsizetype n) {
    constexpr qsizetype morceau = 2048;
    const qsizetype debut = sortie.size();
    sortie.resize(debut + n);
    char* o = sortie.data() + debut;
    for (qsizetype i = 0; i < n; i += morceau)
        std::memcpy(o + i, octets + i, size_t(std::min(morceau, n - i)));
}

bool ligne_fixe(QByteArrayView texte) {
    for (const char* fixe : {ligne_entete, ligne_id_0, ligne_fin})
        if (texte == QByteArrayView(fixe, qsizetype(std::strlen(fixe)))) return true;
    return false;
}

} // namespace

std::vector<ligne_fichier> lignes_fichier(QByteArrayView octets) {
    std::vector<ligne_fichier> lignes;
    for (qsizetype debut = 0; debut < octets.size();) {
        const ligne_coupee l = couper_ligne(octets, debut);
        debut = l.fin_complete;
        lignes.push_back({l.debut, l.fin - l.debut, l.fin_complete, id_de_ligne(octets, l)});
    }
    return lignes;
}

std::vector<int> lignes_des_ids(QByteArrayView octets) {
    std::vector<int> numeros(nb_ids, 0);
    int numero = 0;
    for (qsizetype debut = 0; debut < octets.size();) {
        const ligne_coupee l = couper_ligne(octets, debut);
        debut = l.fin_complete;
        ++numero;
        if (const int id = id_de_ligne(octets, l)) numeros[size_t(id)] = numero;
    }
    return numeros;
}

image_fichier_provinces::image_fichier_provinces() {
    derniere_ligne_.fill(-1);
    revisions_.fill(~quint64(0)); // no row is taken as unchanged
}

image_fichier_provinces::image_fichier_provinces(QByteArray octets,
                                                 const table_provinces& provinces)
    : octets_(std::move(octets)) {
    derniere_ligne_.fill(-1);
    // About one line per 250 bytes in the game's files.
    lignes_.reserve(size_t(octets_.size() / 200 + 16));
    for (qsizetype debut = 0; debut < octets_.size();) {
        const ligne_coupee l = couper_ligne(octets_, debut);
        debut = l.fin_complete;
        const int id = id_de_ligne(octets_, l);
        ligne enregistree;
        enregistree.debut = qint32(l.debut);
        enregistree.fin = qint32(l.fin);
        enregistree.id = qint16(id);
        if (id == 0) {
            lignes_.push_back(enregistree);
            // The save in the game's layout writes its own header, id 0 and closing lines.
            if (!ligne_fixe(QByteArrayView(octets_.constData() + l.debut, l.fin - l.debut)))
                ++non_garde_.lignes_ecartees;
            continue;
        }
        enregistree.champs = qint32(l.premier + 1);
        enregistree.fin_champs =
            qint32(l.nb_points_virgules > nb_colonnes_lues ? l.apres_55[0] : l.fin);
        enregistree.nombre = qint8(std::min(l.nb_points_virgules, nb_colonnes_lues));
        if (derniere_ligne_[size_t(id)] < 0) ++provinces_lues_;
        derniere_ligne_[size_t(id)] = qint32(lignes_.size());
        lignes_.push_back(enregistree);
        if (l.nb_points_virgules >= champs_jeu) ++non_garde_.lignes_champs_en_plus;
        // That save writes the reserve column as field 56 (the reader never fills it) and "0" as
        // 57, 58.
        if (l.nb_points_virgules >= 56 &&
            !meme_texte_cp1252(champ_apres_55(octets_, l, 56), provinces.cellule(id, col::reserve)))
            ++non_garde_.valeurs_56_58;
        for (int k = 57; k <= 58; ++k)
            if (l.nb_points_virgules >= k && champ_apres_55(octets_, l, k) != QByteArrayView("0"))
                ++non_garde_.valeurs_56_58;
    }
    for (int id = 1; id <= id_max; ++id) {
        empreintes_[size_t(id)] = empreinte(provinces, id);
        revisions_[size_t(id)] = provinces.revision(id);
    }
}

size_t image_fichier_provinces::empreinte(const table_provinces& provinces, int id) const {
    // Those cells' text joined by ";", and where each of them ends (a ";" may move from one
    // cell to the next and leave the joined text as it was).
    const int premiere = colonnes_fournies(id);
    if (premiere == nb_colonnes_lues) return 0;
    // The row is taken whole: this runs for every row at each read.
    const table_provinces::vue_ligne ligne = provinces.ligne_entiere(id);
    const qsizetype debut = ligne.debuts[premiere];
    const qsizetype fin = qsizetype(ligne.debuts[nb_colonnes_lues]) - 1;
    // Seeded: Qt's fast hash, not SipHash.
    size_t h = qHash(ligne.texte.sliced(debut, fin - debut), size_t(0x9E3779B97F4A7C15u));
    // The ends are counted from the first of those cells: an edit of a cell that the line
    // holds does not move them.
    for (int c = premiere + 1; c <= nb_colonnes_lues; ++c)
        h = h * 1000003u ^ size_t(qsizetype(ligne.debuts[c]) - c - (debut - premiere));
    return h;
}

QByteArrayView image_fichier_provinces::texte_ligne(int id) const {
    if (!a_ligne(id)) return {};
    const ligne& l = lignes_[size_t(derniere_ligne_[size_t(id)])];
    return QByteArrayView(octets_.constData() + l.debut, l.fin - l.debut);
}

int image_fichier_provinces::colonnes_fournies(int id) const {
    return a_ligne(id) ? lignes_[size_t(derniere_ligne_[size_t(id)])].nombre : 0;
}

int image_fichier_provinces::provinces_sans_place(const table_provinces& provinces) const {
    int n = 0;
    for (int id = 1; id <= id_max; ++id)
        if (provinces.revision(id) != revisions_[size_t(id)] &&
            empreinte(provinces, id) != empreintes_[size_t(id)])
            ++n;
    return n;
}

QByteArray image_fichier_provinces::octets_tel_quel(const table_provinces& provinces) const {
    // The columns of each id that no longer hold what its last line gave them. A row whose
    // cells, joined by ";", read as the line's fields 1 to n is unchanged: the same text has
    // the same count of ";", so no cell holds one and every field bounds its cell.
    std::array<quint64, nb_ids> changees{};
    bool rien = true;
    qsizetype positions[nb_colonnes_lues + 1];
    for (int id = 1; id <= id_max; ++id) {
        if (derniere_ligne_[size_t(id)] < 0 || provinces.revision(id) == revisions_[size_t(id)])
            continue;
        const ligne& l = lignes_[size_t(derniere_ligne_[size_t(id)])];
        if (meme_texte_cp1252(champs_lus(l), provinces.cellules_jointes(id, l.nombre))) continue;
        const int nombre = points_virgules_lus(octets_, l.champs - 1, l.fin, positions);
        for (int c = 0; c < l.nombre; ++c) {
            const qsizetype fin = c + 1 < nombre ? positions[c + 1] : l.fin;
            const QByteArrayView champ(octets_.constData() + positions[c] + 1,
                                       fin - positions[c] - 1);
            if (!meme_texte_cp1252(champ, provinces.cellule(id, c))) {
                changees[size_t(id)] |= quint64(1) << c;
                rien = false;
            }
        }
    }
    if (rien) return octets_;

    // One pass: the bytes between two changed fields are copied in one piece.
    QByteArray sortie;
    sortie.reserve(octets_.size() + octets_.size() / 8);
    qsizetype copie = 0;
    for (const ligne& l : lignes_) {
        const quint64 masque = l.id ? changees[size_t(l.id)] : 0;
        if (!masque) continue;
        // Every line of that id gets the new texts, so that reading the file again gives the
        // table back whichever line the game takes.
        const int nombre = points_virgules_lus(octets_, l.champs - 1, l.fin, positions);
        for (int c = 0; c < l.nombre; ++c) {
            if (!(masque & (quint64(1) << c))) continue;
            const qsizetype debut_champ = positions[c] + 1;
            const qsizetype fin_champ = c + 1 < nombre ? positions[c + 1] : l.fin;
            ajouter_octets(sortie, octets_.constData() + copie, debut_champ - copie);
            ajouter_cp1252(sortie, provinces.cellule(l.id, c));
            copie = fin_champ;
        }
    }
    ajouter_octets(sortie, octets_.constData() + copie, octets_.size() - copie);
    return sortie;
}
