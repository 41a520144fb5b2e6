/*
 * Presents the document's province table to Qt as a flat table and sends edits back through the
 * document. ids_ and ligne_par_id_ translate between rows and province ids and must change
 * together. An edit does not update the rows itself: the document signals the changed cells, and
 * cellules_changees then drops old keys, adds or removes rows and announces the cells. cle builds
 * a whole column of sorting and filtering keys at the first request, so old keys must go before
 * any signal that makes a proxy ask for them.
 */
#include "core/table/modele_tableau.h"

#include "common/texte.h"
#include "core/lang/langue.h"
#include "core/province/affichage.h"
#include "core/province/colonnes.h"
#include "core/province/edition.h"
#include "core/province/edition_panneau.h"
#include "core/province/textes_colonnes.h"
#include "core/tools/verification.h"

#include <QBrush>
#include <QColor>
#include <QFont>
#include <algorithm>
#include <utility>

namespace {

using s = sorte_tableau;

} // namespace

modele_tableau::modele_tableau(document_provinces& document, const catalogue_langue& langue,
                               QObject* parent)
    : QAbstractTableModel(parent), document_(document), langue_(langue), table_(document.table()) {
    // ids_ is still empty at this point, so langue_lue announces no cells.
    langue_lue();
    reconstruire_lignes();
    document_provinces& d = document_;
    connect(&d, &document_provinces::cellules_changees, this, &modele_tableau::cellules_changees);
    connect(&d, &document_provinces::table_lue, this, [this] {
        beginResetModel();
        // cle rebuilds a column only when its number of keys differs from the number of rows, so
        // the keys must be cleared even if the new table has as many rows as the old one.
        reconstruire_lignes();
        for (auto& c : cles_)
            c.clear();
        endResetModel();
    });
}

bool modele_tableau::tient_cellule(int id) const {
    return table_.longueur_colonnes(id, nb_colonnes) > 0;
}

void modele_tableau::reconstruire_lignes() {
    ids_.clear();
    ligne_par_id_.fill(-1);
    // Taking the ids in ascending order leaves ids_ sorted, which the binary search in
    // cellules_changees needs. If only 1, 4 and 7 hold cells, id 4 gets row 1 and id 2 keeps -1.
    for (int id = 0; id < nb_ids; ++id)
        if (tient_cellule(id)) {
            ligne_par_id_[size_t(id)] = int(ids_.size());
            ids_.push_back(id);
        }
}

void modele_tableau::langue_lue() {
    texte_aucun_ = texte_tableau(langue_, u"aucun");
    for (int c = 0; c < nb_colonnes; ++c) {
        legendes_[size_t(c)] = legende_colonne(langue_, c);
        const colonne_tableau& ct = colonne_tableau_de(c);
        lignes_codes_[size_t(c)] = ct.codes ? lignes_codes(langue_.*(ct.codes)) : lignes_codes();
    }
    // The keys of code columns hold folded texts from the language file, so they go before
    // dataChanged can make a proxy sort or filter again.
    for (auto& c : cles_)
        c.clear();
    if (!ids_.empty()) emit dataChanged(index(0, 0), index(rowCount() - 1, nb_colonnes - 1));
    emit headerDataChanged(Qt::Horizontal, 0, nb_colonnes - 1);
}

int modele_tableau::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(ids_.size());
}

int modele_tableau::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : nb_colonnes;
}

modele_tableau::texte_code modele_tableau::texte_de_code(int colonne, QStringView code) const {
    // ligne is a position in the language table's entries, so lignes_codes_ must be rebuilt when
    // that table is read again. A code that is neither listed nor a "none" value comes back as
    // itself, with connu false.
    const int ligne = lignes_codes_[size_t(colonne)].ligne(code);
    if (ligne < 0) {
        // The game's "none" reads as such even where the language file has no entry for it.
        if (valeur_aucune(colonne, code)) return {texte_aucun_, true};
        return {code.toString(), false};
    }
    const table_langue& t = langue_.*(colonne_tableau_de(colonne).codes);
    return {t.entrees[size_t(ligne)].texte, true};
}

QString modele_tableau::texte_montre(int ligne, int colonne) const {
    const QStringView cellule = table_.cellule(ids_[size_t(ligne)], colonne);
    switch (colonne_tableau_de(colonne).sorte) {
    case s::code:
        return cellule.isEmpty() ? QString() : texte_de_code(colonne, cellule).texte;
    case s::coche:
        // The state of a check column goes out through CheckStateRole, so no text stands beside
        // the box.
        return QString();
    default:
        return cellule.toString();
    }
}

const cle_cellule& modele_tableau::cle(int ligne, int colonne) const {
    std::vector<cle_cellule>& cles = cles_[size_t(colonne)];
    // A differing size is the sign that keys are missing: clearing a column's vector is enough to
    // have it rebuilt here.
    if (cles.size() != ids_.size()) {
        const colonne_tableau& c = colonne_tableau_de(colonne);
        cles.assign(ids_.size(), cle_cellule{});
        QString& plies = plies_[size_t(colonne)];
        plies.clear();
        // Sixteen characters a row is only an estimate. The string may still grow and move, so
        // positions are noted first and the views made at the end.
        plies.reserve(16 * qsizetype(ids_.size()));
        std::vector<std::pair<qsizetype, qsizetype>> bornes(ids_.size());
        // A code column holds a few codes many times: each is looked up and folded once.
        QHash<QStringView, QString> codes_vus;
        for (size_t l = 0; l < ids_.size(); ++l) {
            cle_cellule& k = cles[l];
            const QStringView cellule = table_.cellule(ids_[l], colonne);
            // Start and length in the joined text: folded cells nord, empty and sud give nordsud
            // with (0, 4), (4, 0) and (4, 3).
            bornes[l] = {plies.size(), 0};
            // A check cell counts as 1 or 0 even when its text is empty, so it is never sorted
            // among the empty cells.
            if (c.sorte == s::coche) {
                k.classe = cle_cellule::nombre;
                k.valeur = cellule_cochee(colonne, cellule) ? 1 : 0;
                continue;
            }
            if (cellule.isEmpty()) continue;
            if (c.numerique)
                if (const auto n = nombre_lu(cellule)) {
                    k.classe = cle_cellule::nombre;
                    k.valeur = *n;
                }
            // Text in a number column that does not read as a number gets the text class, which
            // the proxy sorts after the numbers.
            if (k.classe != cle_cellule::nombre) k.classe = cle_cellule::texte;
            if (c.sorte != s::code) {
                ajouter_sans_accents(plies, cellule);
            } else {
                auto vu = codes_vus.constFind(cellule);
                if (vu == codes_vus.constEnd())
                    vu = codes_vus.insert(cellule,
                                          cle_sans_accents(texte_de_code(colonne, cellule).texte));
                plies.append(*vu);
            }
            bornes[l].second = plies.size() - bornes[l].first;
        }
        // The views once the text no longer grows.
        for (size_t l = 0; l < ids_.size(); ++l)
            cles[l].plie = QStringView(plies).sliced(bornes[l].first, bornes[l].second);
    }
    return cles[size_t(ligne)];
}

QVariant modele_tableau::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rowCount()) return {};
    const int ligne = index.row(), colonne = index.column();
    const int id = ids_[size_t(ligne)];
    const colonne_tableau& c = colonne_tableau_de(colonne);
    switch (role) {
    case Qt::DisplayRole:
        return texte_montre(ligne, colonne);
    case Qt::EditRole:
        // The stored text, not the shown one: a code column is edited by its code.
        return table_.cellule(id, colonne).toString();
    case Qt::CheckStateRole:
        if (c.sorte != s::coche) return {};
        return cellule_cochee(colonne, table_.cellule(id, colonne)) ? Qt::Checked : Qt::Unchecked;
    case Qt::ToolTipRole: {
        const QStringView cellule = table_.cellule(id, colonne);
        if (c.sorte == s::coche) return cellule.toString();
        if (c.sorte != s::code) {
            const QString pas_nombre = raison_pas_nombre(langue_, colonne, cellule);
            return pas_nombre.isEmpty() ? QVariant() : QVariant(pas_nombre);
        }
        if (cellule.isEmpty()) return {};
        // The cell already shows the text of a known code, so the tooltip gives the code itself.
        if (texte_de_code(colonne, cellule).connu) return cellule.toString();
        return texte_tableau(langue_, u"code_inconnu").arg(cellule);
    }
    case Qt::ForegroundRole:
    case Qt::FontRole:
    case role_code_inconnu: {
        const QStringView cellule = table_.cellule(id, colonne);
        const bool inconnu =
            c.sorte == s::code && !cellule.isEmpty() && !texte_de_code(colonne, cellule).connu;
        // This role answers true or false for every cell, so it returns before the lines that give
        // nothing for ordinary ones.
        if (role == role_code_inconnu) return inconnu;
        // A number column's text that is no number is marked as the check would report it.
        if (!inconnu && role == Qt::ForegroundRole && c.sorte != s::code && c.sorte != s::coche &&
            !raison_pas_nombre(langue_, colonne, cellule).isEmpty())
            return QBrush(couleur_probleme());
        if (!inconnu) return {};
        if (role == Qt::ForegroundRole) return QBrush(couleur_probleme());
        QFont f;
        f.setItalic(true);
        return f;
    }
    case role_id:
        return id;
    default:
        return {};
    }
}

QVariant modele_tableau::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation == Qt::Vertical) {
        // The row header shows the province id, not the row number.
        if (role == Qt::DisplayRole && section >= 0 && section < rowCount())
            return ids_[size_t(section)];
        return {};
    }
    if (!colonne_valide(section)) return {};
    if (role == Qt::DisplayRole) return legendes_[size_t(section)];
    // The tooltip gives the name that the filter accepts.
    if (role == Qt::ToolTipRole)
        return legendes_[size_t(section)] + QStringLiteral(" (") +
               colonne_nommee_de(section).nom.toString() + u')';
    return {};
}

Qt::ItemFlags modele_tableau::flags(const QModelIndex& index) const {
    if (!index.isValid()) return Qt::NoItemFlags;
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    switch (colonne_tableau_de(index.column()).sorte) {
    case s::lecture:
        break;
    case s::coche:
        // Checkable but not editable: the box is switched through CheckStateRole, and no text
        // editor opens on it.
        f |= Qt::ItemIsUserCheckable;
        break;
    default:
        f |= Qt::ItemIsEditable;
    }
    return f;
}

bool modele_tableau::appliquer(int ligne, int colonne, const verdict_valeur& v) {
    if (!v.accepte || v.ecritures.empty()) return false;
    const int id = ids_[size_t(ligne)];
    const QString code = code_etape_colonne(colonne);
    // A row whose province is selected stands for the whole selection; otherwise only its own id
    // is written. All the verdict's writings go in one call, so that they make one step.
    if (document_.selection().choisie(id))
        return document_.ecrire_selection_nommee(langue_, code, v.ecritures);
    std::vector<ecriture_cellule> e;
    for (const ecriture_colonne& w : v.ecritures)
        e.push_back({id, w.colonne, w.texte});
    return document_.agir_nomme(langue_, code, e);
}

verdict_valeur modele_tableau::ecrire(int ligne, int colonne, QStringView valeur) {
    // An invalid row or column gets a default verdict before ids_ is indexed.
    if (ligne < 0 || ligne >= rowCount() || !colonne_valide(colonne)) return {};
    verdict_valeur v = verifier_valeur(langue_, colonne, valeur);
    appliquer(ligne, colonne, v);
    return v;
}

bool modele_tableau::setData(const QModelIndex& index, const QVariant& valeur, int role) {
    if (!index.isValid() || index.row() >= rowCount()) return false;
    const int ligne = index.row(), colonne = index.column();
    if (role == Qt::CheckStateRole) {
        if (colonne_tableau_de(colonne).sorte != s::coche) return false;
        const bool avant = cellule_cochee(colonne, table_.cellule(ids_[size_t(ligne)], colonne));
        // Qt::Checked is 2, and any other value counts as not checked. Unticking a ticked box
        // sends 0: false differs from true, so the switch goes on. A value equal to the present
        // state writes nothing.
        if ((valeur.toInt() == Qt::Checked) == avant) return false;
        return appliquer(ligne, colonne, verifier_bascule(colonne, avant));
    }
    if (role != Qt::EditRole) return false;
    return ecrire(ligne, colonne, valeur.toString()).accepte;
}

void modele_tableau::cellules_changees(const QList<int>& ids, const QList<int>& colonnes) {
    // Done before any signal, since a proxy may ask for keys while it handles those sent below.
    for (int c : colonnes)
        cles_[size_t(c)].clear();
    // A province that gains its first cell or loses its last one comes or goes as a row.
    for (int id : ids) {
        const bool tient = tient_cellule(id);
        const int ligne = ligne_par_id_[size_t(id)];
        // No row comes or goes if the province had one and still holds cells, or had none and
        // still holds none.
        if (tient == (ligne >= 0)) continue;
        // Keys are stored by row, and a row added or removed shifts those after it in every
        // column, not just in the changed ones.
        for (auto& c : cles_)
            c.clear();
        if (tient) {
            // With ids_ at 1, 4, 7, id 5 goes in at row 2, and 7 moves from row 2 to row 3.
            const int l = int(std::lower_bound(ids_.begin(), ids_.end(), id) - ids_.begin());
            beginInsertRows({}, l, l);
            ids_.insert(ids_.begin() + l, id);
        } else {
            beginRemoveRows({}, ligne, ligne);
            ids_.erase(ids_.begin() + ligne);
        }
        // Set to -1, then numbered again from ids_: an added province gets its row there, a
        // removed one is absent and keeps -1. Both lists must agree before the end call, whose
        // signal lets listeners read them.
        ligne_par_id_[size_t(id)] = -1;
        for (size_t l = 0; l < ids_.size(); ++l)
            ligne_par_id_[size_t(ids_[l])] = int(l);
        if (tient)
            endInsertRows();
        else
            endRemoveRows();
    }
    // Only the changed cells: one range per column and per run of consecutive rows.
    std::vector<int> lignes;
    // Rows are looked up only now, when all insertions and removals are done and the numbers are
    // final.
    lignes.reserve(size_t(ids.size()));
    for (int id : ids)
        if (const int l = ligne_par_id_[size_t(id)]; l >= 0) lignes.push_back(l);
    std::sort(lignes.begin(), lignes.end());
    for (int c : colonnes)
        for (size_t i = 0; i < lignes.size();) {
            // Rows 3, 4, 5 and 9 give the ranges 3 to 5 and 9 to 9. This needs the sort above, as
            // the ids may come in any order.
            size_t j = i;
            while (j + 1 < lignes.size() && lignes[j + 1] == lignes[j] + 1)
                ++j;
            emit dataChanged(index(lignes[i], c), index(lignes[j], c));
            i = j + 1;
        }
}
