#pragma once
// What each editing control of the province panel writes. A write is a text and the column it
// goes to in every selected province; the panel window hands these to `changement`.

#include "common/texte.h"
#include "core/lang/catalogue_langue.h"
#include "core/province/colonnes.h"

#include <QString>
#include <QStringView>
#include <optional>
#include <vector>

struct ecriture {
    QString valeur;
    int colonne = -1;
    bool operator==(const ecriture&) const = default;
};

// Option arrays, by the array's name: "religion", "climat", "terrain", "serge", "production",
// "cot", "dc", "dt", "tol", "continent", "tot". The writes that a press on a button carrying
// `code` makes, in order. Goods also set the gold mine flag; the tot buttons set the two
// Tordesillas columns, and a tot code of no side writes nothing.
std::vector<ecriture> ecritures_option(QStringView groupe, QStringView code);

// Check boxes "cote", "océan(0)".."océan(2)", "production_plus": the write that a press makes,
// judged from the state before the press (a grey box counts as checked). Nothing for another
// name.
std::optional<ecriture> ecriture_case(QStringView controle, bool cochee_avant);

// Text boxes that write their text unchanged: their column, or -1 for another name.
int colonne_texte(QStringView controle);

// Combo box: the code of the first entry whose text equals the picked text, if any.
std::optional<QString> code_pour_texte(const table_langue& table, QStringView texte);

// The two decimal text boxes with their sliders.
struct paire_decimale {
    QStringView texte;          // objectName of the text box; its slider adds "_s"
    int colonne = 0;            // column written
    double maximum = 0;         // accepted values: 0..maximum
    int facteur = 0;            // slider position = value x facteur
    message_numerote message{}; // shown for a refused value
};
inline constexpr paire_decimale paire_efficacite{u"efficacité", col::efficacité, 2.0, 10,
                                                 message_numerote::efficacite_hors_bornes};
inline constexpr paire_decimale paire_ferocite{u"férocité", col::férocité, 5.0, 4,
                                               message_numerote::ferocite_hors_bornes};

// The decimal pair that writes a column, or null.
inline const paire_decimale* paire_de_colonne(int colonne) {
    if (colonne == paire_efficacite.colonne) return &paire_efficacite;
    if (colonne == paire_ferocite.colonne) return &paire_ferocite;
    return nullptr;
}

struct saisie_decimale {
    bool acceptee = false;
    QString texte;    // the text to show and write ("," turned into ".")
    int position = 0; // the slider position, at the nearest end when outside 0..20
};
// Enter in a decimal box: the value is read by its leading number, so "1,5" reads 1; an
// accepted text has its first "," turned into "." and the slider follows the new reading.
saisie_decimale verifier_decimale(const paire_decimale& paire, QStringView texte);
// Whether Enter in the box would accept the text, without building what it would write.
bool decimale_acceptee(const paire_decimale& paire, QStringView texte);

// The text that a slider released at `position` writes: position / facteur, "." as decimal
// point, no trailing zeros.
QString texte_curseur(const paire_decimale& paire, int position);
