#pragma once
// The number cells of the province table: which texts are numbers as the game writes them, the
// range each number column accepts, and the cycle of the drawing variants. The checks, the
// table and position entry take them from here.

#include "core/province/edition_panneau.h"

#include <QString>
#include <QStringView>
#include <optional>
#include <vector>

// A number as the game writes it: an optional "-", ASCII digits, and for a decimal "." and
// digits.
bool est_nombre(QStringView t, bool entier);
// The value of a text that `est_nombre` accepts, correctly rounded as QString::toDouble would
// give it, without going through a QString.
double valeur_nombre(QStringView t);

// The variant that follows a terrain drawing's variant cell: 1, 2, ... 7, then 0.
QString variante_suivante(QStringView cellule);

// What a number column accepts: whole numbers or decimals, within a range or not.
struct regle_nombre {
    int colonne;
    bool entier;
    std::optional<double> minimum, maximum;
    bool vide_permis = false;
    // A decimal box of the panel: its own check decides, the range is told in the message.
    const paire_decimale* paire = nullptr;
};

// The number columns, by column, and what each accepts. The ranges are what the panel and
// position entry write or accept: the check boxes and the Tordesillas buttons write 0 or 1, the
// goods buttons set the gold mine flag to 0 or 1, the decimal boxes refuse what their own check
// refuses, the drawing variants cycle through their bitmaps.
const std::vector<regle_nombre>& regles_nombres();
// The rule of a column, or null for a column that holds no number.
const regle_nombre* regle_nombre_de(int colonne);
