#include "core/province/modele_historique.h"

#include <QUndoStack>
#include <algorithm>

modele_historique::modele_historique(QUndoStack& pile, QObject* parent)
    : QAbstractListModel(parent), pile_(pile) {
    etapes_.reserve(size_t(pile_.count()));
    for (int i = 0; i < pile_.count(); ++i)
        etapes_.push_back(pile_.command(i));
    index_ = pile_.index();
    connect(&pile_, &QUndoStack::indexChanged, this, &modele_historique::suivre);
}

int modele_historique::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(etapes_.size()) + 1;
}

QVariant modele_historique::data(const QModelIndex& i, int role) const {
    if (!i.isValid() || i.row() > int(etapes_.size())) return {};
    if (role == Qt::DisplayRole) {
        if (i.row() == 0) return origine_;
        const QUndoCommand* c = pile_.command(i.row() - 1);
        return c ? c->text() : QString();
    }
    return {};
}

void modele_historique::fixer_origine(const QString& texte) {
    origine_ = texte;
    emit dataChanged(index(0), index(0), {Qt::DisplayRole});
}

void modele_historique::suivre(int nouvel_index) {
    // Steps change only past the lower of the old and new index: a new step drops those after
    // the index it is pushed at, an undo or a redo keeps them all.
    const int n = pile_.count();
    size_t premier = size_t(std::max(0, std::min(index_, nouvel_index)));
    premier = std::min(premier, etapes_.size());
    while (premier < etapes_.size() && int(premier) < n &&
           etapes_[premier] == pile_.command(int(premier)))
        ++premier;
    if (premier < etapes_.size()) {
        beginRemoveRows({}, int(premier) + 1, int(etapes_.size()));
        etapes_.resize(premier);
        endRemoveRows();
    }
    if (int(etapes_.size()) < n) {
        beginInsertRows({}, int(etapes_.size()) + 1, n);
        for (int i = int(etapes_.size()); i < n; ++i)
            etapes_.push_back(pile_.command(i));
        endInsertRows();
    }
    // A step merged into the last one changes that row's text and leaves the index where it
    // was; undo, redo and a new step change no text (a view would redraw all it shows for a
    // change over several rows).
    const bool fusion = nouvel_index == index_;
    index_ = nouvel_index;
    if (fusion && nouvel_index <= n)
        emit dataChanged(index(nouvel_index), index(nouvel_index), {Qt::DisplayRole});
    emit ligne_courante(nouvel_index);
}
