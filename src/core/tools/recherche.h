#pragma once
// Finding provinces by a typed text: the name, the city name or the id, without regard to case
// or accents ("evora" finds "Évora").

#include "core/province/table_provinces.h"

#include <QString>
#include <QStringView>
#include <vector>

// The text folded for finding: lower case, accents taken off, "œ" and "æ" spelt out.
QString plier_recherche(QStringView texte);

// The city name as the find shows it: the game's "#N/A" stands for no city.
QStringView nom_ville_affiche(QStringView ville);

// "id — name (city)", or "id — name" without a city.
QString ligne_recherche(const table_provinces& provinces, int id);

class recherche_provinces {
public:
    // The ids 1..2018 of the rows given (some cell not empty), ascending, whose name or city holds
    // the folded text, or whose id starts with it. An empty text (after taking off the blanks at
    // both ends) finds nothing. The folded names are kept between calls and folded again only when
    // a cell changed.
    std::vector<int> chercher(const table_provinces& provinces, QStringView texte);

private:
    struct cle {
        QString nom, ville; // the cells as last folded
        QString nom_plie, ville_pliee;
    };
    std::vector<cle> cles_ = std::vector<cle>(nb_ids);
};
