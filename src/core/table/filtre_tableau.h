#pragma once
// Sorting and filtering of the province table. Numbers sort as numbers and texts without
// regard to case or accents; the filter is a line of conditions that all must hold:
//   a plain word      some shown cell contains it (hidden columns do not count)
//   column=value      the cell is the value: as a number in a number column, otherwise its
//                     code or its shown text, without regard to case or accents
//   column<value, column>value, column<=value, column>=value
//                     compared as numbers in a number column, as texts otherwise
// A column is named by its name (`culture`, `income`) or its caption, and `id` names the
// province id; a value holding blanks is put in double quotes.

#include "core/table/modele_tableau.h"

#include <QSortFilterProxyModel>
#include <vector>

inline constexpr int colonne_id = -2;

struct condition_filtre {
    enum operation { mot, egal, inf, sup, inf_egal, sup_egal } op = mot;
    int colonne = -1;             // a column, `colonne_id`, or -1 for a plain word
    QString valeur;               // without case or accents
    std::optional<double> nombre; // the value read as a number, when it is one
    bool operator==(const condition_filtre&) const = default;
};

std::vector<condition_filtre> lire_filtre(const etat_application& etat, QStringView texte);

class filtre_tableau : public QSortFilterProxyModel {
    Q_OBJECT
public:
    explicit filtre_tableau(modele_tableau& modele, QObject* parent = nullptr);

    void fixer_filtre(const QString& texte);
    const QString& filtre() const { return texte_; }
    // A hidden column is left out of the plain words' search; the choice is kept in the state.
    void fixer_cachee(int colonne, bool cachee);
    bool cachee(int colonne) const;

    modele_tableau& modele() const { return modele_; }
    // The province id of a row of this model.
    int id_de_ligne(int ligne) const;

protected:
    bool filterAcceptsRow(int ligne, const QModelIndex& parent) const override;
    bool lessThan(const QModelIndex& gauche, const QModelIndex& droite) const override;

private:
    bool remplie(int ligne, const condition_filtre& c) const;

    modele_tableau& modele_;
    QString texte_;
    std::vector<condition_filtre> conditions_;
};
