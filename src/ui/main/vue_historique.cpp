#include "ui/main/vue_historique.h"

#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <QTimer>
#include <algorithm>

vue_historique::vue_historique(QWidget* parent) : QAbstractItemView(parent) {
    setSelectionMode(SingleSelection);
    setEditTriggers(NoEditTriggers);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
}

int vue_historique::hauteur() const {
    return fontMetrics().height() + 4;
}

int vue_historique::lignes() const {
    return model() ? model()->rowCount(rootIndex()) : 0;
}

int vue_historique::verticalOffset() const {
    return verticalScrollBar()->value();
}

QRect vue_historique::visualRect(const QModelIndex& index) const {
    if (!index.isValid() || index.column() != 0) return {};
    return QRect(0, index.row() * hauteur() - verticalOffset(), viewport()->width(), hauteur());
}

QModelIndex vue_historique::indexAt(const QPoint& point) const {
    if (!model() || point.y() < 0) return {};
    const int ligne = (point.y() + verticalOffset()) / hauteur();
    return ligne < lignes() ? model()->index(ligne, 0, rootIndex()) : QModelIndex();
}

void vue_historique::scrollTo(const QModelIndex& index, ScrollHint hint) {
    if (!index.isValid()) return;
    const int haut = index.row() * hauteur(), bas = haut + hauteur();
    const int vue = viewport()->height(), depart = verticalOffset();
    int valeur = depart;
    if (hint == PositionAtTop)
        valeur = haut;
    else if (hint == PositionAtBottom)
        valeur = bas - vue;
    else if (hint == PositionAtCenter)
        valeur = haut - (vue - hauteur()) / 2;
    else if (haut < depart)
        valeur = haut;
    else if (bas > depart + vue)
        valeur = bas - vue;
    verticalScrollBar()->setValue(valeur);
}

QModelIndex vue_historique::moveCursor(CursorAction action, Qt::KeyboardModifiers) {
    if (!model() || lignes() == 0) return {};
    const int courante = currentIndex().isValid() ? currentIndex().row() : 0;
    const int page = std::max(1, viewport()->height() / hauteur());
    int ligne = courante;
    switch (action) {
    case MoveUp:
    case MovePrevious:
        ligne = courante - 1;
        break;
    case MoveDown:
    case MoveNext:
        ligne = courante + 1;
        break;
    case MovePageUp:
        ligne = courante - page;
        break;
    case MovePageDown:
        ligne = courante + page;
        break;
    case MoveHome:
        ligne = 0;
        break;
    case MoveEnd:
        ligne = lignes() - 1;
        break;
    default:
        break;
    }
    return model()->index(std::clamp(ligne, 0, lignes() - 1), 0, rootIndex());
}

void vue_historique::setSelection(const QRect& rect, QItemSelectionModel::SelectionFlags flags) {
    const QModelIndex haut = indexAt(rect.topLeft());
    if (!haut.isValid()) return;
    selectionModel()->select(haut, flags);
}

QRegion vue_historique::visualRegionForSelection(const QItemSelection& selection) const {
    QRegion r;
    for (const QItemSelectionRange& plage : selection) {
        const int premiere = std::max(plage.top(), verticalOffset() / hauteur());
        const int derniere =
            std::min(plage.bottom(), (verticalOffset() + viewport()->height()) / hauteur());
        for (int l = premiere; l <= derniere; ++l)
            r += visualRect(model()->index(l, 0, rootIndex()));
    }
    return r;
}

void vue_historique::paintEvent(QPaintEvent* event) {
    if (!model()) return;
    QPainter p(viewport());
    const QRect zone = event->rect();
    const int premiere = std::max(0, (zone.top() + verticalOffset()) / hauteur());
    const int derniere = std::min(lignes() - 1, (zone.bottom() + verticalOffset()) / hauteur());
    for (int l = premiere; l <= derniere; ++l) {
        const QModelIndex i = model()->index(l, 0, rootIndex());
        QStyleOptionViewItem option;
        initViewItemOption(&option);
        option.rect = visualRect(i);
        if (selectionModel() && selectionModel()->isSelected(i))
            option.state |= QStyle::State_Selected;
        if (i == currentIndex() && hasFocus()) option.state |= QStyle::State_HasFocus;
        itemDelegate()->paint(&p, option, i);
    }
}

void vue_historique::updateGeometries() {
    QScrollBar* barre = verticalScrollBar();
    barre->setSingleStep(hauteur());
    barre->setPageStep(viewport()->height());
    barre->setRange(0, std::max(0, lignes() * hauteur() - viewport()->height()));
    QAbstractItemView::updateGeometries();
}

void vue_historique::scrollContentsBy(int, int dy) {
    viewport()->scroll(0, dy);
}

void vue_historique::rowsInserted(const QModelIndex& parent, int start, int end) {
    QAbstractItemView::rowsInserted(parent, start, end);
    updateGeometries();
    // Only the new rows that show are drawn: the others keep their place.
    const QRect nouvelles = visualRect(model()->index(start, 0, parent))
                                .united(visualRect(model()->index(end, 0, parent)));
    if (nouvelles.intersects(viewport()->rect())) viewport()->update(nouvelles);
}

void vue_historique::rowsAboutToBeRemoved(const QModelIndex& parent, int start, int end) {
    QAbstractItemView::rowsAboutToBeRemoved(parent, start, end);
    // The rows are gone once this returns: the range and the drawing follow then.
    QTimer::singleShot(0, this, [this] {
        updateGeometries();
        viewport()->update();
    });
}
