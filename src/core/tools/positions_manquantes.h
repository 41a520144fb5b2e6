#pragma once
// Where the find and the checks bring a province into view, and the positions that "Placer
// les positions manquantes" puts at the province's point of the index.

#include "core/lang/catalogue_langue.h"
#include "core/map/cartes_ouvertes.h"
#include "core/map/index_provinces.h"
#include "core/province/document_provinces.h"
#include "core/province/edition.h"

#include <QPointF>
#include <optional>
#include <vector>

// The pixel of the id map to bring to the centre of the view for a province: its city when it
// has one, else its point of the index; nothing when neither is known.
std::optional<QPointF> point_a_montrer(const table_provinces& provinces,
                                       const cartes_ouvertes& cartes, int id);

// For every selected province on the map, its city, army and manufactory positions that are
// missing ("-1" or empty), set to its point of the index as position entry writes a click there.
std::vector<cellule_editee> positions_a_placer(const document_provinces& document,
                                               const cartes_ouvertes& cartes,
                                               const index_provinces& index);
// What placing `cellules` (as `positions_a_placer` gives them) did, in the language file's
// words: how many positions in how many provinces, or that there was nothing to place.
QString bilan_placement(const catalogue_langue& langue,
                        const std::vector<cellule_editee>& cellules);
