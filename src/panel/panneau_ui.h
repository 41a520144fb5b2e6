#pragma once
// The province panel docked at the left edge of the main window (objectName "Picture1").

#include "app/etat_application.h"

#include <QWidget>

class MDIForm1;

class panneau_province : public QWidget {
    Q_OBJECT
public:
    panneau_province(etat_application& etat, MDIForm1& fenetre, QWidget* parent = nullptr);

    // Fills the captions, codes and lists from the language tables (start-up).
    void remplir_depuis_langue();
    // Shows in every control the value that the selected provinces share.
    void affiche_selection();
    // Reads the id list, sets the selection flags, repaints the maps, refreshes the panel.
    void lire_selection(const QString& texte);

private:
    etat_application& etat_;
    MDIForm1& fenetre_;
};
