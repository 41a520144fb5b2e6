#pragma once
// Edit > Select by expression: a condition over each province's columns; the provinces for
// which it holds are the result, to replace the selection or, with Ctrl held on OK, to join it.

#include "core/script/moteur_script.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QTimer;

class dialogue_selection_expression : public QDialog {
    Q_OBJECT
public:
    dialogue_selection_expression(const document_provinces& document,
                                  const catalogue_langue& langue, QWidget* parent = nullptr);

    // After OK: the provinces, and whether they join the selection.
    const std::vector<int>& ids() const { return resultat_.ids; }
    bool ajouter() const { return ajouter_; }

    void accept() override;

private:
    void evaluer();

    const document_provinces& document_;
    const catalogue_langue& langue_;
    QLineEdit* condition_ = nullptr;
    QLabel* nombre_ = nullptr;
    QTimer* attente_ = nullptr;
    resultat_script resultat_;
    bool a_jour_ = false;
    bool ajouter_ = false;
};
