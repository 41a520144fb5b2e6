#pragma once
// Removing sprite sets and loaded definition files, and the names that the sets and files
// already use: the rules behind the graphics location dialog's buttons.

#include "core/gfx/registre_gfx.h"

#include <QStringList>

// `remove_gfx_fichier`: takes out of the recorded files the entries in use named `nom`
// (compared exactly, whatever their kind), the later entries moving down. The count of files
// drops by the entries taken out, which are returned.
int remove_gfx_fichier(registre_gfx& gfx, const QString& nom);

// Takes every set named `nom` (compared exactly) out of the kind's menu slots, the later sets
// of the table moving down one place for each. The kind's count drops by the sets taken out,
// which are returned.
int retirer_ensembles(registre_gfx& gfx, genre_gfx genre, const QString& nom);

// The names that a kind's list shows: its sets from slot 0 up to the menu slots, up to the
// first empty slot.
QStringList noms_ensembles(const registre_gfx& gfx, genre_gfx genre);

// True when a set of any kind, or a loaded definition file, already carries `nom` (compared
// exactly): adding another file under it would make removal by name take the wrong one.
bool nom_gfx_utilise(const registre_gfx& gfx, const QString& nom);
