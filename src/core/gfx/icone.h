#pragma once
// The program's own icon, drawn rather than shipped as a file so that every size is sharp: the
// about box shows it at 56 by 56 pixels, the desktop entry and the window use other sizes.

#include <QImage>

// A square image of `taille` pixels (at least 1), transparent outside its rounded tile: a sea,
// a coast split into three provinces, a keep and a port.
QImage icone_programme(int taille);
