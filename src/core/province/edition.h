#pragma once
// The user's edits as steps of the province document: the panel's `changement` and the names
// that the history gives its steps, from the language file ("ETAPE_" records).

#include "core/lang/catalogue_langue.h"
#include "core/province/document_provinces.h"

#include <QStringList>

#include <span>
#include <vector>

// The text of a step name code (the last "ETAPE_" record with that code, without regard to
// case, from the file read or the carried one), or the code itself.
QString texte_etape(const catalogue_langue& langue, QStringView code);
// The codes of every step that the program names.
QStringList codes_etapes();
// The name of a step that wrote what `code` names into `nb` provinces, the first of them `id`:
// "Religion (12 provinces)", "Religion (province 7)".
QString nom_etape(const catalogue_langue& langue, QStringView code, int nb, int id);

// `changement`: the texts into their columns of every selected province, as one step named
// after the first column. False when nothing changed (no step made).
bool changement(document_provinces& document, const catalogue_langue& langue,
                std::span<const ecriture_colonne> ecritures);
bool changement(document_provinces& document, const catalogue_langue& langue, int colonne,
                const QString& valeur);

// A cell that an action of the user writes.
using cellule_editee = ecriture_cellule;
// Writes several cells as one action of the user: one step named by `code` (see `nom_etape`),
// counted in the provinces it touches. False when nothing changed.
bool ecrire_editions(document_provinces& document, const catalogue_langue& langue, QStringView code,
                     const std::vector<cellule_editee>& cellules);
