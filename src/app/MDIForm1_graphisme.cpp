#include "app/MDIForm1.h"
#include "map/Form1.h"

// `options`, the Graphisme items and "Emplacement gfx".

void MDIForm1::options() {}
void MDIForm1::ville_graph_click(int) {}
void MDIForm1::armée_graph_click(int) {}
void MDIForm1::port_graph_click(int) {}
void MDIForm1::manuf_graph_click(int) {}
void MDIForm1::dessin_graph_click() {}
void MDIForm1::gfx_click() {}
