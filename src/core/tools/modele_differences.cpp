/*
 * Serves the comparison's list of differences to Qt views as a read-only table. No row is copied:
 * the row count and the cell texts are read from the comparison at each call, so row n is its n-th
 * difference. A change of the list reaches the views as a model reset. The language, the provinces
 * and the comparison are held by reference and must outlive the model.
 */
#include "core/tools/modele_differences.h"

#include "core/province/colonnes.h"
#include "core/tools/comparaison_fichiers.h"

#include <set>

modele_differences::modele_differences(const catalogue_langue& langue,
                                       const table_provinces& provinces,
                                       comparaison_document& comparaison, QObject* parent)
    : QAbstractTableModel(parent), langue_(langue), provinces_(provinces),
      comparaison_(comparaison) {
    // The comparison has already changed when it tells: the rows are read again as a whole.
    connect(&comparaison_, &comparaison_document::differences_changees, this, [this] {
        beginResetModel();
        endResetModel();
    });
}

int modele_differences::rowCount(const QModelIndex& parent) const {
    // A valid parent is a cell, and cells of a table have no children.
    return parent.isValid() ? 0 : int(comparaison_.differences().size());
}

int modele_differences::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : nb_colonnes_;
}

// The row is not checked here: it must lie in 0..rowCount()-1 and be a row of this model, not of a
// sorted or filtered view of it.
const difference_document& modele_differences::difference(int ligne) const {
    return comparaison_.differences()[size_t(ligne)];
}

QString modele_differences::nom_colonne(int champ) const {
    return champ == 0 ? QString() : nom_champ_compare(langue_, champ);
}

std::vector<int> modele_differences::champs_presents() const {
    // The set drops repeats and sorts: cells differing in fields 7, 3 and 7 give 3, 7.
    std::set<int> champs;
    for (const difference_document& d : comparaison_.differences())
        if (d.genre == difference_document::cellule) champs.insert(d.champ);
    return {champs.begin(), champs.end()};
}

QVariant modele_differences::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rowCount()) return {};
    const difference_document& d = difference(index.row());
    // Answered before the column is looked at, so a filter may read it from whichever column it
    // likes.
    if (role == role_champ) return QString::number(d.champ);
    if (role != Qt::DisplayRole && role != role_tri) return {};
    switch (index.column()) {
    case col_id:
        return d.id;
    case col_nom: {
        // The name comes from this document's table, so it is left blank for a line that only the
        // other file has.
        const QStringView ici = provinces_.cellule(d.id, col::nom_province);
        return d.genre == difference_document::seulement_autre ? QString() : ici.toString();
    }
    case col_colonne:
        // Sorts by the field's number instead of its translated name; the display role goes on to
        // the words below.
        if (role == role_tri) return d.champ;
        if (d.genre == difference_document::seulement_ici)
            return texte_comparer(langue_, u"seulement_ici");
        if (d.genre == difference_document::seulement_autre)
            return texte_comparer(langue_, u"seulement_autre");
        return nom_colonne(d.champ);
    case col_ici:
        return d.ici;
    case col_autre:
        return d.autre;
    default:
        return {};
    }
}

QVariant modele_differences::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole) return {};
    // In the order of `colonne_`: a new column needs its key here at the same place.
    static constexpr QStringView cles[] = {u"colonne_id", u"colonne_nom", u"colonne_colonne",
                                           u"colonne_ici", u"colonne_autre"};
    return section >= 0 && section < nb_colonnes_ ? texte_comparer(langue_, cles[section])
                                                  : QVariant();
}
