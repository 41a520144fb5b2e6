#include "core/province/image_fichier_provinces.h"

#include "common/cp1252.h"
#include "common/texte.h"
#include "core/province/colonnes.h"
#include "core/province/lignes_fixes.h"

#include <QHash>
#include <cstring>

namespace {

constexpr int champs_jeu = 59; // fields 0..58 in the game's layout

// One line of the bytes: its text (without its end) and the positions of its first ";",
// enough to find fields 0 to 59.
struct ligne {
    qsizetype debut = 0;
    qsizetype taille = 0;
    qsizetype fin_complete = 0; // after its CR LF, CR or LF
    int nb_points_virgules = 0; // all of them, even past those recorded
    qsizetype points_virgules[champs_jeu + 1];
};

// Cuts the line starting at `debut`; the reader's line ends: CR LF, a lone CR, a lone LF.
ligne couper_ligne(QByteArrayView octets, qsizetype debut) {
    ligne l;
    l.debut = debut;
    const char* d = octets.data();
    const qsizetype n = octets.size();
    qsizetype i = debut;
    for (; i < n && d[i] != '\r' && d[i] != '\n'; ++i)
        if (d[i] == ';') {
            if (l.nb_points_virgules <= champs_jeu) l.points_virgules[l.nb_points_virgules] = i;
            ++l.nb_points_virgules;
        }
    l.taille = i - debut;
    if (i < n && d[i] == '\r' && i + 1 < n && d[i + 1] == '\n')
        l.fin_complete = i + 2;
    else
        l.fin_complete = i < n ? i + 1 : n;
    return l;
}

// The id that the reader gives the line, or 0 when it skips the line.
int id_de_ligne(QByteArrayView octets, const ligne& l) {
    if (l.nb_points_virgules == 0) return 0;
    const double n =
        nombre_en_tete(QByteArrayView(octets.data() + l.debut, l.points_virgules[0] - l.debut + 1));
    if (!(n >= 1 && n <= id_max)) return 0;
    return en_entier_borne(n, 1, id_max).value_or(0);
}

// Field k (k >= 1) of a line that has it: from the k-th ";" to the next one or the line's end.
QByteArrayView champ(const QByteArray& octets, const ligne& l, int k) {
    const qsizetype debut = l.points_virgules[k - 1] + 1;
    const qsizetype fin = l.nb_points_virgules > k ? l.points_virgules[k] : l.debut + l.taille;
    return QByteArrayView(octets.constData() + debut, fin - debut);
}

// The cells of columns 0..54 that the line supplies (a short line supplies fewer).
int cellules_fournies(const ligne& l) {
    return std::min(l.nb_points_virgules, nb_colonnes_lues);
}

bool meme_texte(QByteArrayView octets, QStringView texte) {
    if (octets.size() != texte.size()) return false; // one character a byte
    for (qsizetype i = 0; i < octets.size(); ++i) {
        const uchar b = uchar(octets[i]);
        if (b < 0x80 ? texte[i].unicode() != b
                     : cp1252_vers_texte(octets.sliced(i, 1)).front() != texte[i])
            return false;
    }
    return true;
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
        const ligne l = couper_ligne(octets, debut);
        debut = l.fin_complete;
        lignes.push_back({l.debut, l.taille, l.fin_complete, id_de_ligne(octets, l)});
    }
    return lignes;
}

std::vector<int> lignes_des_ids(QByteArrayView octets) {
    std::vector<int> numeros(nb_ids, 0);
    int numero = 0;
    for (qsizetype debut = 0; debut < octets.size();) {
        const ligne l = couper_ligne(octets, debut);
        debut = l.fin_complete;
        ++numero;
        if (const int id = id_de_ligne(octets, l)) numeros[size_t(id)] = numero;
    }
    return numeros;
}

image_fichier_provinces::image_fichier_provinces() {
    derniere_ligne_.fill(-1);
}

image_fichier_provinces::image_fichier_provinces(QByteArray octets,
                                                 const table_provinces& provinces)
    : octets_(std::move(octets)) {
    derniere_ligne_.fill(-1);
    for (qsizetype debut = 0; debut < octets_.size();) {
        const ligne l = couper_ligne(octets_, debut);
        debut = l.fin_complete;
        const int id = id_de_ligne(octets_, l);
        if (id == 0) {
            // The save in the game's layout writes its own header, id 0 and closing lines.
            if (!ligne_fixe(QByteArrayView(octets_.constData() + l.debut, l.taille)))
                ++non_garde_.lignes_ecartees;
            continue;
        }
        if (derniere_ligne_[size_t(id)] < 0) ++provinces_lues_;
        derniere_ligne_[size_t(id)] = qint32(l.debut);
        if (l.nb_points_virgules >= champs_jeu) ++non_garde_.lignes_champs_en_plus;
        // That save writes the reserve column as field 56 (the reader never fills it) and "0" as
        // 57, 58.
        if (l.nb_points_virgules >= 56 &&
            !meme_texte(champ(octets_, l, 56), provinces.cellule(id, col::reserve)))
            ++non_garde_.valeurs_56_58;
        for (int k = 57; k <= 58; ++k)
            if (l.nb_points_virgules >= k && champ(octets_, l, k) != QByteArrayView("0"))
                ++non_garde_.valeurs_56_58;
    }
    for (int id = 1; id <= id_max; ++id)
        empreintes_[size_t(id)] = empreinte(provinces, id);
}

size_t image_fichier_provinces::empreinte(const table_provinces& provinces, int id) const {
    const qint32 debut = derniere_ligne_[size_t(id)];
    const int premiere = debut < 0 ? 0 : cellules_fournies(couper_ligne(octets_, debut));
    size_t h = 0;
    for (int c = premiere; c < nb_colonnes_lues; ++c)
        h = h * 1000003u ^ qHash(provinces.cellule(id, c));
    return h;
}

QByteArrayView image_fichier_provinces::texte_ligne(int id) const {
    if (!a_ligne(id)) return {};
    const ligne l = couper_ligne(octets_, derniere_ligne_[size_t(id)]);
    return QByteArrayView(octets_.constData() + l.debut, l.taille);
}

int image_fichier_provinces::colonnes_fournies(int id) const {
    return a_ligne(id) ? cellules_fournies(couper_ligne(octets_, derniere_ligne_[size_t(id)])) : 0;
}

int image_fichier_provinces::provinces_sans_place(const table_provinces& provinces) const {
    int n = 0;
    for (int id = 1; id <= id_max; ++id)
        if (empreinte(provinces, id) != empreintes_[size_t(id)]) ++n;
    return n;
}

QByteArray image_fichier_provinces::octets_tel_quel(const table_provinces& provinces) const {
    // The columns of each id that no longer hold what its last line gave them.
    std::array<quint64, nb_ids> changees{};
    bool rien = true;
    for (int id = 1; id <= id_max; ++id) {
        if (derniere_ligne_[size_t(id)] < 0) continue;
        const ligne l = couper_ligne(octets_, derniere_ligne_[size_t(id)]);
        for (int c = 0; c < cellules_fournies(l); ++c)
            if (!meme_texte(champ(octets_, l, c + 1), provinces.cellule(id, c))) {
                changees[size_t(id)] |= quint64(1) << c;
                rien = false;
            }
    }
    if (rien) return octets_;

    QByteArray sortie;
    sortie.reserve(octets_.size() + octets_.size() / 8);
    for (qsizetype debut = 0; debut < octets_.size();) {
        const ligne l = couper_ligne(octets_, debut);
        debut = l.fin_complete;
        const int id = id_de_ligne(octets_, l);
        const quint64 masque = id ? changees[size_t(id)] : 0;
        if (!masque) {
            sortie.append(octets_.constData() + l.debut, l.fin_complete - l.debut);
            continue;
        }
        // Every line of that id gets the new texts, so that reading the file again gives the
        // table back whichever line the game takes.
        qsizetype copie = l.debut;
        for (int c = 0; c < cellules_fournies(l); ++c) {
            if (!(masque & (quint64(1) << c))) continue;
            const QByteArrayView ancien = champ(octets_, l, c + 1);
            const qsizetype debut_champ = ancien.data() - octets_.constData();
            sortie.append(octets_.constData() + copie, debut_champ - copie);
            ajouter_cp1252(sortie, provinces.cellule(id, c));
            copie = debut_champ + ancien.size();
        }
        sortie.append(octets_.constData() + copie, l.fin_complete - copie);
    }
    return sortie;
}
