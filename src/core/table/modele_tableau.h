#pragma once
// The province table seen as a table: one row per province that holds any cell, one column per
// column of the table. The model reads the document's table in place (it keeps no copy of the
// cells, only keys for sorting and filtering) and follows the document's signals; every edit
// goes through the document as one step, checked by the columns' rules
// (core/province/regles_cellules.h).

#include "core/lang/catalogue_langue.h"
#include "core/province/affichage.h"
#include "core/province/document_provinces.h"
#include "core/province/regles_cellules.h"

#include <QAbstractTableModel>
#include <QHash>
#include <QStringList>
#include <array>
#include <optional>
#include <vector>

// A cell as sorting and filtering see it: a number, a text, or nothing.
struct cle_cellule {
    enum classe_ : quint8 { nombre, texte, vide } classe = vide;
    double valeur = 0;
    QStringView plie; // the shown text, without case or accents (in the model's keys)
};

class modele_tableau : public QAbstractTableModel {
    Q_OBJECT
public:
    enum role {
        role_code_inconnu = Qt::UserRole + 1, // bool: a code the language file lacks
        role_id,                              // int: the province id of the row
    };

    modele_tableau(document_provinces& document, const catalogue_langue& langue,
                   QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    // EditRole: the value checked and written (false when refused); CheckStateRole: a check
    // column switched. A row among the selected provinces writes into all of them.
    bool setData(const QModelIndex& index, const QVariant& valeur, int role) override;

    int id_de_ligne(int ligne) const { return ids_[size_t(ligne)]; }
    int ligne_de_id(int id) const { return id_valide(id) ? ligne_par_id_[size_t(id)] : -1; }
    document_provinces& document() const { return document_; }
    const catalogue_langue& langue() const { return langue_; }

    // The text shown for a cell, and the sorting and filtering key of a cell (valid until the
    // cells of its column change).
    QString texte_montre(int ligne, int colonne) const;
    const cle_cellule& cle(int ligne, int colonne) const;

    // Writes a value into the row's province, or into every selected province when the row is
    // one of them, as one step. The verdict says what was refused.
    verdict_valeur ecrire(int ligne, int colonne, QStringView valeur);

    // The language file was read: captions and code texts are taken anew.
    void langue_lue();

private:
    struct texte_code {
        QString texte;
        bool connu = false;
    };
    texte_code texte_de_code(int colonne, QStringView code) const;
    void reconstruire_lignes();
    void cellules_changees(const QList<int>& ids, const QList<int>& colonnes);
    bool tient_cellule(int id) const;
    // Writes the verdict's texts into the row's province or the selection, as one step.
    bool appliquer(int ligne, int colonne, const verdict_valeur& v);

    document_provinces& document_;
    const catalogue_langue& langue_;
    const table_provinces& table_;
    std::vector<int> ids_;                        // ascending
    std::array<int, nb_ids> ligne_par_id_{};      // -1 for a province without a cell
    std::array<QString, nb_colonnes> legendes_{}; // captions
    QString texte_aucun_;                         // the game's "none" values
    // Code columns: the lines of their language table.
    std::array<lignes_codes, nb_colonnes> lignes_codes_{};
    // Keys, worked out per column when first asked for and dropped when its cells change.
    mutable std::array<std::vector<cle_cellule>, nb_colonnes> cles_{};
    // The folded texts of a column's keys, one after the other: one allocation a column.
    mutable std::array<QString, nb_colonnes> plies_{};
};
