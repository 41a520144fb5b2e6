#pragma once
// What a value typed or pasted into a column of a province writes, or why it is refused: the
// one rule of every column, which the table, the scripts and the calculator apply alike; and
// the table's texts (column captions and its refusals).

#include "core/lang/catalogue_langue.h"
#include "core/province/document_provinces.h"

#include <QString>
#include <QStringView>
#include <vector>

// How the table shows and edits a column.
enum class sorte_tableau {
    lecture,  // shown as stored; no control of the panel writes it by typing
    texte,    // free text, without the characters a cell cannot hold
    decimale, // a decimal number in the panel's range (ferocity, efficiency)
    code,     // a code of a language table: its text is shown, the entries are offered
    coche,    // a check box: coastal, the sea features, upgradable, the Tordesillas sides
};

struct colonne_tableau {
    sorte_tableau sorte = sorte_tableau::lecture;
    bool numerique = false;                          // sorted and compared as numbers
    table_langue catalogue_langue::*codes = nullptr; // code columns: the table of their codes
    QStringView groupe; // code columns written by an option array: its name
};
const colonne_tableau& colonne_tableau_de(int colonne);

// The texts of the table ("TABLEAU_" records, the column captions among them; see
// `legende_colonne`), or the code itself when no file has one.
QString texte_tableau(const catalogue_langue& langue, QStringView code);

// What a value typed or pasted into a column writes into one province, or why it is refused.
struct verdict_valeur {
    bool accepte = false;
    std::vector<ecriture_colonne> ecritures;
    QString raison;
};
verdict_valeur verifier_valeur(const catalogue_langue& langue, int colonne, QStringView valeur);
// A check column switched from the state `cochee_avant`.
verdict_valeur verifier_bascule(int colonne, bool cochee_avant);
// Whether a check column's cell shows checked.
bool cellule_cochee(int colonne, QStringView cellule);
