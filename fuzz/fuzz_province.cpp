// The province file reader on any bytes, checked against a plain reading of the same rules, the
// writer on what it read and on cells that hold anything at all, and the save that keeps the
// file as it was read.

#include "common/cp1252.h"
#include "common/texte.h"
#include "commun_fuzz.h"
#include "core/province/fichier_provinces.h"
#include "core/province/image_fichier_provinces.h"

#include <QList>
#include <array>
#include <cstring>

namespace {

constexpr int colonnes_lues = 55;

// The reading rules written the simple way: split into lines, then into fields. The code page
// gives one character a byte, so a line converted whole splits at the same places.
void lecture_simple(const QByteArray& octets, table_provinces& t) {
    auto lire_ligne = [&t](QByteArrayView ligne) {
        const qsizetype p = ligne.indexOf(';');
        if (p < 0) return;
        const double n = nombre_en_tete(ligne.first(p + 1));
        if (!(n >= 1 && n <= id_max)) return;
        const int id = int(arrondi_pair(n));
        const QString texte = cp1252_vers_texte(ligne.sliced(p + 1));
        // The first 55 fields, the text after the last ";" being the last one.
        QStringView champs[colonnes_lues];
        int nombre = 0;
        for (qsizetype debut = 0; nombre < colonnes_lues;) {
            const qsizetype fin = texte.indexOf(u';', debut);
            champs[nombre++] =
                QStringView(texte).sliced(debut, (fin < 0 ? texte.size() : fin) - debut);
            if (fin < 0) break;
            debut = fin + 1;
        }
        t.ecrire_colonnes(id, 0, champs, nombre);
    };
    const char* d = octets.constData();
    const qsizetype n = octets.size();
    qsizetype debut = 0;
    for (qsizetype i = 0; i < n; ++i) {
        if (d[i] != '\r' && d[i] != '\n') continue;
        lire_ligne(QByteArrayView(d + debut, i - debut));
        if (d[i] == '\r' && i + 1 < n && d[i + 1] == '\n') ++i;
        debut = i + 1;
    }
    if (debut < n) lire_ligne(QByteArrayView(d + debut, n - debut));
}

// The tables of one input are kept from one input to the next and put back as they were
// before each use: a fresh table (or a copy of one) costs more than the checks of a small
// input. Only the rows that differ are written again, in the storage they already have, so
// putting a table back costs in proportion to what the last input wrote.
constexpr QStringView nom_nouveau = u"Nouveau nom";

// A row's cells given as the reader gives them: joined by ";", the first empty or `premiere`.
struct ligne_donnee {
    QByteArray jointes;
    std::array<quint32, nb_colonnes> debuts;
    explicit ligne_donnee(const QByteArray& premiere) : jointes(premiere + QByteArray(57, ';')) {
        debuts[0] = 0;
        for (int c = 1; c < nb_colonnes; ++c)
            debuts[size_t(c)] = quint32(premiere.size() + c);
    }
    void ecrire(table_provinces& t, int id) const {
        t.ecrire_debut_ligne(id, jointes, debuts.data(), nb_colonnes);
    }
};

// Every cell empty.
void remettre_vide(table_provinces& t) {
    static const ligne_donnee vide{QByteArray()};
    for (int id = 0; id < nb_ids; ++id)
        if (t.longueur_colonnes(id, nb_colonnes) != 0) vide.ecrire(t, id);
}

// Every row 1..2018 named "Nouveau nom", every other cell empty.
void remettre_nommee(table_provinces& t) {
    static const ligne_donnee vide{QByteArray()}, nommee{nom_nouveau.toLatin1()};
    for (int id = 0; id < nb_ids; ++id) {
        const QStringView nom = id > 0 ? nom_nouveau : QStringView();
        // The row's cells add up to the name's length and its first cell is the name: the
        // others are empty.
        if (t.longueur_colonnes(id, nb_colonnes) == nom.size() && t.cellule(id, 0) == nom) continue;
        (id > 0 ? nommee : vide).ecrire(t, id);
    }
}

struct tables_fichier {
    table_provinces lue, attendue, relue, editee, relue_tel_quel;
};
tables_fichier& tables_du_fichier() {
    static tables_fichier t;
    return t;
}

struct tables_cellules {
    table_provinces directe, relue_directe;
};
tables_cellules& tables_des_cellules() {
    static tables_cellules t;
    return t;
}

// The writer's output for the empty table.
qsizetype taille_table_vide() {
    static const qsizetype taille = octets_fichier_provinces(table_provinces()).size();
    return taille;
}

bool memes_cellules(const table_provinces& a, const table_provinces& b, int id) {
    const qsizetype longueur = a.longueur_colonnes(id, nb_colonnes);
    if (longueur != b.longueur_colonnes(id, nb_colonnes)) return false;
    if (longueur == 0) return true; // every cell empty in both
    for (int c = 0; c < nb_colonnes; ++c)
        if (a.cellule(id, c) != b.cellule(id, c)) return false;
    return true;
}

// 2021 lines, each ended by CR LF, and no other line break: every CR has an LF after it, and
// there are 2021 of each.
void verifier_lignes(const QByteArray& sortie) {
    EXIGER(sortie.endsWith("\r\n"));
    const char* d = sortie.constData();
    const char* fin = d + sortie.size();
    int cr = 0, lf = 0;
    for (const char* p = d; (p = static_cast<const char*>(std::memchr(p, '\r', size_t(fin - p))));
         ++p, ++cr)
        EXIGER(p + 1 < fin && p[1] == '\n');
    for (const char* p = d; (p = static_cast<const char*>(std::memchr(p, '\n', size_t(fin - p))));
         ++p)
        ++lf;
    EXIGER(cr == 2021);
    EXIGER(lf == 2021);
}

bool propre(QStringView texte) {
    for (QChar c : texte)
        if (c == u';' || c == u'\r' || c == u'\n' || !cp1252_representable(c)) return false;
    return true;
}

void verifier_fichier(const uint8_t* donnees, size_t taille) {
    const QByteArray octets = fuzz::octets(donnees, taille);

    tables_fichier& t = tables_du_fichier();
    table_provinces &lue = t.lue, &attendue = t.attendue, &relue = t.relue, &editee = t.editee,
                    &relue_tel_quel = t.relue_tel_quel;
    for (table_provinces* vide : {&lue, &attendue, &relue, &relue_tel_quel})
        remettre_vide(*vide);
    remettre_nommee(editee);

    // The bytes as a province file.
    appliquer_octets_provinces(octets, lue);
    lecture_simple(octets, attendue);
    for (int id = 0; id < nb_ids; ++id)
        EXIGER(memes_cellules(lue, attendue, id));
    const QByteArray sortie = octets_fichier_provinces(lue);
    verifier_lignes(sortie);
    appliquer_octets_provinces(sortie, relue);
    for (int id = 1; id <= id_max; ++id)
        EXIGER(memes_cellules(relue, lue, id));
    EXIGER(octets_fichier_provinces(relue) == sortie);

    // Kept as read: unedited, the same bytes; the names of every row changed, read back, give
    // the new name wherever the file has a line for the row, and change nothing else.
    const image_fichier_provinces image(octets, lue);
    EXIGER(image.octets_tel_quel(lue) == octets);
    // The table read with every name changed: the rows the file gave keep their other cells.
    for (int id = 0; id <= id_max; ++id) {
        if (lue.longueur_colonnes(id, nb_colonnes) == 0) continue;
        QStringView cellules[nb_colonnes];
        for (int c = 0; c < nb_colonnes; ++c)
            cellules[c] = lue.cellule(id, c);
        if (id > 0) cellules[0] = nom_nouveau;
        editee.ecrire_colonnes(id, 0, cellules, nb_colonnes);
    }
    const QByteArray tel_quel = image.octets_tel_quel(editee);
    appliquer_octets_provinces(tel_quel, relue_tel_quel);
    for (int id = 1; id <= id_max; ++id) {
        if (lue.longueur_colonnes(id, nb_colonnes) == 0) {
            // No line for the row: nothing, or the new name alone.
            const qsizetype l = relue_tel_quel.longueur_colonnes(id, nb_colonnes);
            EXIGER(l == 0 ||
                   (l == nom_nouveau.size() && relue_tel_quel.cellule(id, 0) == nom_nouveau));
            continue;
        }
        EXIGER(relue_tel_quel.cellule(id, 0) == nom_nouveau);
        for (int c = 1; c < nb_colonnes; ++c)
            EXIGER(relue_tel_quel.cellule(id, c) == lue.cellule(id, c));
    }
}

// The bytes taken as UTF-16 cell texts, put straight into the table: any character, the
// separator and line breaks included. The writer must still give one byte a character, and
// every row whose cells are clean must come back as it was.
void verifier_cellules_directes(const uint8_t* donnees, size_t taille) {
    tables_cellules& t = tables_des_cellules();
    table_provinces &directe = t.directe, &relue_directe = t.relue_directe;
    remettre_vide(directe);
    remettre_vide(relue_directe);
    const QString brut = fuzz::unites(donnees, taille);
    const QList<QStringView> morceaux = QStringView(brut).split(u'\0');
    for (qsizetype k = 0; k < morceaux.size(); ++k)
        directe.ecrire(1 + int((k * 37) % id_max), int(k % colonnes_lues), morceaux[k]);
    const QByteArray sortie_directe = octets_fichier_provinces(directe);
    qsizetype attendu = taille_table_vide();
    for (int id = 1; id <= id_max; ++id)
        attendu += directe.longueur_colonnes(id, 56);
    EXIGER(sortie_directe.size() == attendu);
    // A line break inside a cell starts a new line that may name any row, so the rows are
    // only compared when no cell holds one; a ";" or a character outside the code page spoils
    // its own row only.
    bool sans_saut = true, tout_propre = true;
    for (int id = 1; id <= id_max; ++id)
        for (int c = 0; c < 56; ++c) {
            const QStringView cellule = directe.cellule(id, c);
            sans_saut = sans_saut && !cellule.contains(u'\r') && !cellule.contains(u'\n');
            tout_propre = tout_propre && propre(cellule);
        }
    if (sans_saut) {
        verifier_lignes(sortie_directe);
        appliquer_octets_provinces(sortie_directe, relue_directe);
        for (int id = 1; id <= id_max; ++id) {
            bool ligne_propre = true;
            for (int c = 0; c < 56; ++c)
                ligne_propre = ligne_propre && propre(directe.cellule(id, c));
            if (ligne_propre) EXIGER(memes_cellules(relue_directe, directe, id));
        }
        if (tout_propre) EXIGER(octets_fichier_provinces(relue_directe) == sortie_directe);
    }
}

} // namespace

// An input that starts with a NUL byte (no province file does) is taken as cell texts;
// any other input is taken as a province file.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* donnees, size_t taille) {
    if (taille > 0 && donnees[0] == 0)
        verifier_cellules_directes(donnees + 1, taille - 1);
    else
        verifier_fichier(donnees, taille);
    return 0;
}
