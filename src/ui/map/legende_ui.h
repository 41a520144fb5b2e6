#pragma once
// The legend of the thematic map: a line per class (its colour, its text, its provinces), the
// order of the lines and, for numbers, how the ranges are made. A click on a line selects the
// provinces of its class through the document (Ctrl+click adds them to the selection).

#include "core/theme/theme_carte.h"

#include <QDockWidget>

class QComboBox;
class QTableWidget;
class document_provinces;
struct catalogue_langue;

class legende_carte : public QDockWidget {
    Q_OBJECT
public:
    // A click selects through the document; the captions follow each reading of the language
    // file.
    legende_carte(document_provinces& document, const catalogue_langue& langue, theme_carte& theme,
                  QWidget* parent = nullptr);

    bool par_nom() const;

private:
    void langue_lue();
    void remplir();
    void ligne_cliquee(int ligne, Qt::KeyboardModifiers touches);

    document_provinces& document_;
    const catalogue_langue& langue_;
    theme_carte& theme_;
    QTableWidget* liste_ = nullptr;
    QComboBox* tri_ = nullptr;
    QComboBox* methode_ = nullptr;
};
