#pragma once
// Texts of the map view's own warnings (unreadable bitmaps, a Y coordinate out of range): the
// language record when the language file has one, else a built-in French default.

#include "app/etat_application.h"

#include <QStringView>

inline constexpr QStringView erreur_carte_illisible =
    u"ERREUR_carte_illisible"; // %1 file, %2 reason
inline constexpr QStringView erreur_coordonnee_y = u"ERREUR_coordonnee_y";

QString texte_carte(const etat_application& etat, QStringView code);
