#pragma once
// The differences between the document and another province file as a table: one row per
// difference (id, name, column, this document's text, the other file's text), following the
// comparison's changes. Sorting and the filter by column work on the roles below.

#include "core/lang/catalogue_langue.h"
#include "core/province/comparaison_document.h"

#include <QAbstractTableModel>

class modele_differences : public QAbstractTableModel {
    Q_OBJECT
public:
    enum colonne_ : int { col_id, col_nom, col_colonne, col_ici, col_autre, nb_colonnes_ };
    // A key that sorts as the user expects (ids and columns as numbers).
    static constexpr int role_tri = Qt::UserRole;
    // The field of the row, as text ("0" for a line only one file has), for the filter.
    static constexpr int role_champ = Qt::UserRole + 1;

    modele_differences(const catalogue_langue& langue, const table_provinces& provinces,
                       comparaison_document& comparaison, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

    const difference_document& difference(int ligne) const;
    // The name the list gives a field.
    QString nom_colonne(int champ) const;
    // The fields that the list holds, ascending.
    std::vector<int> champs_presents() const;

private:
    const catalogue_langue& langue_;
    const table_provinces& provinces_;
    comparaison_document& comparaison_;
};
