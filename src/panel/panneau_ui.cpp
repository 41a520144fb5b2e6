/*
 * Constructs the province panel around references to the application state and the main window,
 * both of which must outlive it.
 */
#include "panel/panneau_ui.h"

#include "app/MDIForm1.h"
#include "map/Form1.h"

panneau_province::panneau_province(etat_application& etat, MDIForm1& fenetre, QWidget* parent)
    : QWidget(parent), etat_(etat), fenetre_(fenetre) {
    setObjectName(QStringLiteral("Picture1"));
}

void panneau_province::remplir_depuis_langue() {}
void panneau_province::affiche_selection() {}
void panneau_province::lire_selection(const QString&) {}
