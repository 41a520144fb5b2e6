#pragma once
// Sorting and filtering of the province table. Numbers sort as numbers and texts without
// regard to case or accents; the filter is a line of conditions:
//   a plain word      some shown cell contains it (hidden columns do not count)
//   column=value      the cell is the value: as a number in a number column, otherwise its
//                     code or its shown text, without regard to case or accents
//   column!=value, column<>value
//                     the cell is not the value
//   column<value, column>value, column<=value, column>=value
//                     compared as numbers in a number column (the value must be one), as
//                     texts otherwise
// Conditions side by side must all hold; "or" between them lets either hold, and "and" binds
// before "or"; parentheses group. Blanks around an operator do not count. A column is named by
// its name (`culture`, `income`) or its caption, and `id` names the province id; a value
// holding blanks or parentheses is put in double quotes. A line that cannot be read is refused
// with its reason, and then no row passes.
//
// A line that starts with "=" is instead a condition of the program's expressions over each
// province (`= income > 5 && religion != "0"`), worked out by the evaluator the table is given.

#include "core/province/colonnes.h"
#include "core/table/modele_tableau.h"

#include <QSet>
#include <QSortFilterProxyModel>
#include <array>
#include <functional>
#include <vector>

inline constexpr int colonne_id = -2;

struct condition_filtre {
    enum operation { mot, egal, different, inf, sup, inf_egal, sup_egal } op = mot;
    int colonne = -1;             // a column, `colonne_id`, or -1 for a plain word
    QString valeur;               // without case or accents
    std::optional<double> nombre; // the value read as a number, when it is one
    bool operator==(const condition_filtre&) const = default;
};

// A filter line as read: its conditions joined by "and" and "or", or why it is refused.
struct filtre_lu {
    struct noeud {
        enum sorte_ { condition, et, ou } sorte = condition;
        condition_filtre c;       // a condition
        std::vector<int> enfants; // "and", "or": the nodes they join
        bool operator==(const noeud&) const = default;
    };
    std::vector<noeud> noeuds; // the whole line is the last node; none: every row passes
    QString raison;            // empty when the line is read
    bool refuse() const { return !raison.isEmpty(); }
    bool operator==(const filtre_lu&) const = default;
};

filtre_lu lire_filtre(const catalogue_langue& langue, QStringView texte);

class filtre_tableau : public QSortFilterProxyModel {
    Q_OBJECT
public:
    explicit filtre_tableau(modele_tableau& modele, QObject* parent = nullptr);

    void fixer_filtre(const QString& texte);
    // What a condition after "=" selects: the ids for which it holds, or why it cannot be
    // worked out (in `raison`).
    using evaluateur = std::function<std::vector<int>(const QString& condition, QString& raison)>;
    void fixer_evaluateur(evaluateur e) { evaluateur_ = std::move(e); }
    const QString& filtre() const { return texte_; }
    // Why the line is refused; empty when it is read.
    const QString& raison() const { return lu_.raison; }
    // The columns the table hides (its header's menu): a hidden column is left out of the
    // plain words' search. The three columns that nothing fills start hidden.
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
    bool passe(int ligne, int noeud) const;
    // The condition after "=" worked out anew over the current cells.
    void evaluer_expression();

    modele_tableau& modele_;
    QString texte_;
    filtre_lu lu_;
    QSet<int> gardees_; // selected rows edited in view: shown until the filter changes
    evaluateur evaluateur_;
    QString expression_;             // the condition after "=", empty for the other syntax
    std::vector<bool> passe_par_id_; // its result, by id
    std::array<bool, nb_colonnes> cachees_ = [] {
        std::array<bool, nb_colonnes> c{};
        c[col::reserve] = c[col::libre_1] = c[col::libre_2] = true;
        return c;
    }();
};
