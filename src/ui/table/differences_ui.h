#pragma once
// The dock "differences": the cells where the document and another province file differ,
// sortable, filtered by column; selecting lines selects their provinces; "prendre_autre" takes
// the other file's texts of the selected lines (one step), "garder_celui_ci" keeps this
// document's (the lines leave the list).

#include "core/province/comparaison_document.h"
#include "core/session/etat_application.h"

#include <QDockWidget>

class QComboBox;
class QLabel;
class QPushButton;
class QSortFilterProxyModel;
class QTableView;
class modele_differences;

class dock_differences : public QDockWidget {
    Q_OBJECT
public:
    dock_differences(etat_application& etat, comparaison_document& comparaison,
                     QWidget* parent = nullptr);

    QTableView* vue() const { return vue_; }
    // The captions, from the language file.
    void legender();

private:
    std::vector<difference_document> choisies() const;
    void lignes_choisies();
    void differences_changees();
    void filtrer();

    etat_application& etat_;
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
