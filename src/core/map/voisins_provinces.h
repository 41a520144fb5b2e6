#pragma once
// The provinces that touch, alone: what the checks of the command line need of the id map (a
// port's sea must touch its province), made in one pass on one thread, without the counts,
// boxes and inner points that the map window's index also holds.

#include "core/map/index_provinces.h"

#include <QImage>

// An index whose entries hold their neighbours only (the same lists as `construire_index`
// gives; no pixels, box or point).
index_provinces index_des_voisins(const QImage& carte_id);
