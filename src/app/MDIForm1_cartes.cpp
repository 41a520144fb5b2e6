#include "app/MDIForm1.h"
#include "map/Form1.h"

// "Ouvrir cartes", the Carte and Mode menus and the repaint of the map pictures.

void MDIForm1::ouvrir_cartes_click() {}
void MDIForm1::carte_click(int) {}
void MDIForm1::mode_click(const QString&) {}
void MDIForm1::repeindre_cartes() {}
