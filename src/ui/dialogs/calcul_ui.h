#pragma once
// Edit > Calculate a column: a column, an expression over each province's columns and where it
// applies; the preview lists the first changes and counts them before OK. The dialog returns
// the checked result; the caller makes it one step.

#include "core/script/moteur_script.h"

#include <QDialog>

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QRadioButton;
class QTimer;

class dialogue_calcul : public QDialog {
    Q_OBJECT
public:
    dialogue_calcul(const document_provinces& document, const catalogue_langue& langue,
                    QWidget* parent = nullptr);

    // After OK: the column and the result worked out for it.
    int colonne() const;
    const resultat_script& resultat() const { return resultat_; }
    // The provinces it applies to, in id order.
    std::vector<int> provinces() const;

    // How many changes the preview lists.
    static constexpr int nb_apercu = 20;

    void accept() override;

private:
    void calculer();

    const document_provinces& document_;
    const catalogue_langue& langue_;
    QComboBox* colonne_ = nullptr;
    QLineEdit* expression_ = nullptr;
    QRadioButton* choisies_ = nullptr;
    QRadioButton* toutes_ = nullptr;
    QListWidget* apercu_ = nullptr;
    QLabel* nombre_ = nullptr;
    QTimer* attente_ = nullptr;
    resultat_script resultat_;
    bool a_jour_ = false;
};
