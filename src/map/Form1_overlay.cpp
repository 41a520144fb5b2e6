#include "map/Form1.h"

#include <QPainter>

// `ajout_graph`: the sprite overlay of the position-entry modes, drawn over the exposed part of
// the checked map picture.
void Form1::ajout_graph(QPainter&, const QRect&) {}
