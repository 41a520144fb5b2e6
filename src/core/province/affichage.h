#pragma once
// What the province panel shows for the current selection: the value that the selected
// provinces share in each column, and what each kind of control makes of that value. The panel
// window only applies these decisions to its widgets.

#include "common/index_sans_casse.h"
#include "core/lang/catalogue_langue.h"
#include "core/province/colonnes.h"

#include <QStringList>
#include <array>
#include <span>

// While the shared value of a column is worked out, these two texts stand for "no selected
// province seen yet" and "the selected provinces differ". They are compared like cell texts, so
// a cell holding one of them (in any case) counts as that marker.
inline constexpr QStringView marque_premier = u"premier";
inline constexpr QStringView marque_null = u"null";

// The kind of control bound to a column, and so the rule that turns the value into a display:
// the kind the table of columns gives.
using genre_liaison = genre_colonne;

struct liaison_colonne {
    genre_liaison genre = genre_liaison::aucun;
    // objectName of the control; for an option array, the array's name without an index; for
    // a slider pair, the text box (its slider is the same name followed by "_s").
    QStringView controle;
    table_langue catalogue_langue::*table = nullptr; // combo boxes
    int facteur = 0;                                 // slider pairs
};

// The control bound to every column 0..57, in display order.
const std::array<liaison_colonne, nb_colonnes>& liaisons_colonnes();

// The value shared by the selected provinces in every column, worked out in one pass over the
// selection: the cell of the lowest selected id when all agree without regard to case, "null"
// when they differ, "" when nothing is selected.
std::array<QString, nb_colonnes> valeurs_partagees(const table_provinces& provinces,
                                                   const drapeaux_selection& choisies);
// The same for the columns `colonnes` alone, written into `valeurs`; the other columns are left
// as they are.
void valeurs_partagees(const table_provinces& provinces, const drapeaux_selection& choisies,
                       std::span<const int> colonnes, std::array<QString, nb_colonnes>& valeurs);

// A value that stands for "the selected provinces differ".
bool valeur_mixte(QStringView v);

// Text box or label.
QString texte_affiche(QStringView v);
// Option array: the index of the button to select (the highest one whose code equals `v`),
// or -1 when none does.
int option_affichee(const QStringList& codes, QStringView v);
// What a code cell shows, for the panel's lists and the table alike: the line of the language
// table whose code the cell holds (the first such entry, without regard to case), or -1 for a
// code the table lacks. Each code is folded once, when the table is indexed.
class lignes_codes {
public:
    lignes_codes() = default;
    explicit lignes_codes(const table_langue& table);
    int ligne(QStringView code) const { return index_.valeur(code); }

private:
    index_sans_casse index_;
};
// `cote`: checked for "coastal".
bool case_cote_cochee(QStringView v);
// `océan(k)`, `production_plus`: checked when the value reads as exactly 1.
bool case_nombre_cochee(QStringView v);

// Sliders cover 0..20; a value outside is put at the nearest end.
inline constexpr int curseur_min = 0;
inline constexpr int curseur_max = 20;
int position_bornee(double position);

struct affichage_curseur {
    int position = 0;
    QString texte;
};
// Slider pair: mixed gives 0 and an empty box; otherwise the box shows the value ("0" for an
// empty one) and the slider the whole part of its number times `facteur`.
affichage_curseur curseur_affiche(QStringView v, int facteur);

// The code of the tot button to select, from the shared values of the Spanish and the
// Portuguese Tordesillas columns: "ESPAGNE", "PORTUGAL", or "0" when neither or both hold 1.
QString code_tordesillas(QStringView espagne, QStringView portugal);
