#include "app/MDIForm1.h"
#include "map/Form1.h"

// Start-up, shutdown, the Langue menu, the file commands and the about box.

void MDIForm1::form_load() {}
void MDIForm1::form_unload() {}
void MDIForm1::ouvrir_csv_click() {}
void MDIForm1::enregister_click() {}
void MDIForm1::quitter_click() {
    close();
}
void MDIForm1::langues_click(int) {}
void MDIForm1::propos_click() {}
