// The province file reader on any bytes, checked against a plain reading of the same rules, the
// writer on what it read and on cells that hold anything at all, and the save that keeps the
// file as it was read. fuzz_province checks the reader alone, faster, on inputs of its own.

#include "commun_provinces.h"
#include "core/province/fichier_provinces.h"
#include "core/province/image_fichier_provinces.h"

#include <QList>
#include <cstring>

namespace {

using fuzz::colonnes_lues;
using fuzz::ligne_donnee;
using fuzz::memes_cellules;
using fuzz::remettre_vide;

constexpr QStringView nom_nouveau = u"Nouveau nom";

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
    table_provinces lue, relue, editee, relue_tel_quel;
    fuzz::lecture_simple attendue;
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

// Whether the rows hold the same cells from column 1 on: the same text after cell 0, cut at the
// same places.
bool memes_cellules_apres_nom(const table_provinces& a, const table_provinces& b, int id) {
    const table_provinces::vue_ligne la = a.ligne_entiere(id), lb = b.ligne_entiere(id);
    for (int c = 2; c <= nb_colonnes; ++c)
        if (la.debuts[c] - la.debuts[1] != lb.debuts[c] - lb.debuts[1]) return false;
    return la.texte.sliced(la.debuts[1]) == lb.texte.sliced(lb.debuts[1]);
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

// Whether no cell of the row holds a line break (cells 0..55, those the writer writes).
bool sans_saut(const table_provinces::vue_ligne& l) {
    const QStringView ecrites = l.texte.first(qsizetype(l.debuts[56]) - 1);
    return !ecrites.contains(u'\r') && !ecrites.contains(u'\n');
}

// Whether the cells 0..55 of the row are clean.
bool ligne_propre(const table_provinces::vue_ligne& l) {
    for (int c = 0; c < 56; ++c)
        if (!propre(l.cellule(c))) return false;
    return true;
}

void verifier_fichier(const uint8_t* donnees, size_t taille) {
    // The input's own storage, not a copy: it outlives every use here.
    const QByteArray octets =
        QByteArray::fromRawData(reinterpret_cast<const char*>(donnees), qsizetype(taille));

    tables_fichier& t = tables_du_fichier();
    table_provinces &lue = t.lue, &relue = t.relue, &editee = t.editee,
                    &relue_tel_quel = t.relue_tel_quel;
    for (table_provinces* vide : {&lue, &relue, &relue_tel_quel})
        remettre_vide(*vide);
    remettre_nommee(editee);

    // The bytes as a province file.
    appliquer_octets_provinces(octets, lue);
    t.attendue.lire(octets);
    for (int id = 0; id < nb_ids; ++id)
        EXIGER(fuzz::comme_lu(lue, id, t.attendue));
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
        if (fuzz::ligne_vide(lue, id)) continue;
        const table_provinces::vue_ligne l = lue.ligne_entiere(id);
        QStringView cellules[nb_colonnes];
        for (int c = 0; c < nb_colonnes; ++c)
            cellules[c] = l.cellule(c);
        if (id > 0) cellules[0] = nom_nouveau;
        editee.ecrire_colonnes(id, 0, cellules, nb_colonnes);
    }
    const QByteArray tel_quel = image.octets_tel_quel(editee);
    appliquer_octets_provinces(tel_quel, relue_tel_quel);
    for (int id = 1; id <= id_max; ++id) {
        if (fuzz::ligne_vide(lue, id)) {
            // No line for the row: nothing, or the new name alone.
            const qsizetype l = relue_tel_quel.longueur_colonnes(id, nb_colonnes);
            EXIGER(l == 0 ||
                   (l == nom_nouveau.size() && relue_tel_quel.cellule(id, 0) == nom_nouveau));
            continue;
        }
        EXIGER(relue_tel_quel.cellule(id, 0) == nom_nouveau);
        EXIGER(memes_cellules_apres_nom(relue_tel_quel, lue, id));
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
    // its own row only. An empty row is clean.
    bool sans_sauts = true, tout_propre = true;
    for (int id = 1; id <= id_max; ++id) {
        if (fuzz::ligne_vide(directe, id)) continue;
        const table_provinces::vue_ligne l = directe.ligne_entiere(id);
        sans_sauts = sans_sauts && sans_saut(l);
        tout_propre = tout_propre && ligne_propre(l);
    }
    if (sans_sauts) {
        verifier_lignes(sortie_directe);
        appliquer_octets_provinces(sortie_directe, relue_directe);
        for (int id = 1; id <= id_max; ++id)
            if (fuzz::ligne_vide(directe, id) || ligne_propre(directe.ligne_entiere(id)))
                EXIGER(memes_cellules(relue_directe, directe, id));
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
