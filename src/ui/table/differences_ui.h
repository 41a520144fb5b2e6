#pragma once
// The dock "differences": the cells where the document and another province file differ,
// sortable, filtered by column; selecting lines selects their provinces; "prendre_autre" takes
// the other file's texts of the selected lines (one step), "garder_celui_ci" keeps this
// document's (the lines leave the list).

#include "core/province/comparaison_document.h"

#include <QDockWidget>

class QComboBox;
class QLabel;
class QPushButton;
class QSortFilterProxyModel;
class QTableView;
class document_provinces;
class modele_differences;
struct catalogue_langue;

class dock_differences : public QDockWidget {
    Q_OBJECT
public:
    // Selecting lines selects through the document; the captions follow each reading of the
    // language file.
    dock_differences(document_provinces& document, const catalogue_langue& langue,
                     comparaison_document& comparaison, QWidget* parent = nullptr);

    QTableView* vue() const { return vue_; }

private:
    void legender();
    std::vector<difference_document> choisies() const;
    void lignes_choisies();
    void differences_changees();
    void filtrer();

    document_provinces& document_;
    const catalogue_langue& langue_;
    comparaison_document& comparaison_;
    modele_differences* modele_ = nullptr;
    QSortFilterProxyModel* filtre_ = nullptr;
    QTableView* vue_ = nullptr;
    QComboBox* colonnes_ = nullptr;
    QLabel* nombre_ = nullptr;
    QPushButton* prendre_ = nullptr;
    QPushButton* garder_ = nullptr;
    bool remplissage_ = false;
};
