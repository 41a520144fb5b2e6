#pragma once
// The language file and the one caption lookup used by every window.

#include "app/etat_application.h"

#include <optional>

// The text of the last "MENU_" entry whose code matches `code` (exactly, or without regard to
// case), or nothing when no entry matches: the control then keeps its built-in caption.
std::optional<QString> legende(const etat_application& etat, QStringView code, bool exact);

#include "common/fichiers.h"

#include <QStringList>

// Reads the language file named by `LAN` in the program folder into the language tables, then
// copies the status texts into `bar` and the message texts into `textes_mess`.
resultat_fichier lire_langue(etat_application& etat);
// The language files offered by the Langue menu: the first ten names of the folder, in name
// order, whose extension (from the first ".") is "lng" without regard to case.
QStringList fichiers_langue(const QString& dossier);
