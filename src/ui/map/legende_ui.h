#pragma once
// The legend of the thematic map: a line per class (its colour, its text, its provinces), the
// order of the lines and, for numbers, how the ranges are made. A click on a line selects the
// provinces of its class through the document (Ctrl+click adds them to the selection).

#include "core/session/etat_application.h"
#include "core/theme/theme_carte.h"

#include <QDockWidget>

class QComboBox;
class QTableWidget;

class legende_carte : public QDockWidget {
    Q_OBJECT
public:
    legende_carte(etat_application& etat, theme_carte& theme, QWidget* parent = nullptr);

    // The language file was read: captions again.
    void langue_lue();
    bool par_nom() const;

private:
    void remplir();
    void ligne_cliquee(int ligne, Qt::KeyboardModifiers touches);

    etat_application& etat_;
    theme_carte& theme_;
    QTableWidget* liste_ = nullptr;
    QComboBox* tri_ = nullptr;
    QComboBox* methode_ = nullptr;
};
