#include "ui/main/vue_historique.h"

#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyleOptionFocusRect>
#include <QStyleOptionSlider>
#include <QTimer>
#include <algorithm>

namespace {

// A step added at the end grows the range, then moves the value by one row: on a long history
// the slider stays on the same pixels and the bar need not be drawn again. What it shows (the
// slider's place, an end reached, the bar empty or not) is compared with what it last drew
// once the changes of an event-loop turn are all made.
class barre_historique : public QScrollBar {
public:
    using QScrollBar::QScrollBar;

protected:
    void sliderChange(SliderChange changement) override {
        if (changement == SliderOrientationChange) {
            QScrollBar::sliderChange(changement);
            return;
        }
        if (a_verifier_) return;
        a_verifier_ = true;
        QMetaObject::invokeMethod(
            this,
            [this] {
                a_verifier_ = false;
                if (!(aspect_actuel() == dessine_)) update();
            },
            Qt::QueuedConnection);
    }
    void paintEvent(QPaintEvent* event) override {
        dessine_ = aspect_actuel();
        QScrollBar::paintEvent(event);
    }

private:
    struct aspect {
        QRect curseur;
        bool en_haut = false, en_bas = false, vide = true;
        bool operator==(const aspect&) const = default;
    };
    aspect aspect_actuel() const {
        QStyleOptionSlider option;
        initStyleOption(&option);
        return {style()->subControlRect(QStyle::CC_ScrollBar, &option, QStyle::SC_ScrollBarSlider,
                                        this),
                value() == minimum(), value() == maximum(), minimum() == maximum()};
    }
    aspect dessine_;
    bool a_verifier_ = false;
};

} // namespace

vue_historique::vue_historique(QWidget* parent) : QAbstractItemView(parent) {
    setVerticalScrollBar(new barre_historique(Qt::Vertical, this));
    rafraichissement_.setSingleShot(true);
    rafraichissement_.setInterval(delai_rafraichissement);
    connect(&rafraichissement_, &QTimer::timeout, this, &vue_historique::rafraichir);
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
    // Each row is its step's text on one line, the current step highlighted: drawn here
    // rather than through the item delegate, whose layout of each row costs more than the
    // rest of an edit.
    QPainter p(viewport());
    const QPalette& couleurs = palette();
    const int marge = style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, this) + 2;
    const QRect zone = event->rect();
    const int premiere = std::max(0, (zone.top() + verticalOffset()) / hauteur());
    const int derniere = std::min(lignes() - 1, (zone.bottom() + verticalOffset()) / hauteur());
    for (int l = premiere; l <= derniere; ++l) {
        const QModelIndex i = model()->index(l, 0, rootIndex());
        const QRect r = visualRect(i);
        const bool choisie = selectionModel() && selectionModel()->isSelected(i);
        p.fillRect(r, choisie ? couleurs.highlight() : couleurs.base());
        p.setPen(choisie ? couleurs.highlightedText().color() : couleurs.text().color());
        p.drawText(r.adjusted(marge, 0, -marge, 0), Qt::AlignLeft | Qt::AlignVCenter,
                   i.data(Qt::DisplayRole).toString());
        if (i == currentIndex() && hasFocus()) {
            QStyleOptionFocusRect focus;
            focus.initFrom(this);
            focus.rect = r;
            focus.backgroundColor =
                choisie ? couleurs.highlight().color() : couleurs.base().color();
            style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, &p, this);
        }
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

void vue_historique::suivre(const QModelIndex& courante) {
    // The current step is known at once (a click or a key goes from it); the drawing, the
    // range and the scrolling wait for the next refresh.
    suivi_en_cours_ = true;
    selectionModel()->setCurrentIndex(courante, QItemSelectionModel::ClearAndSelect);
    suivi_en_cours_ = false;
}

void vue_historique::a_rafraichir() {
    if (isVisible() && !rafraichissement_.isActive()) rafraichissement_.start();
}

void vue_historique::rafraichir() {
    if (!model()) return;
    updateGeometries();
    if (tout_redessiner_)
        viewport()->update();
    else if (premiere_nouvelle_ >= 0) {
        // Only the new rows that show are drawn: the others keep their place.
        const QRect nouvelles =
            visualRect(model()->index(premiere_nouvelle_, 0, rootIndex()))
                .united(visualRect(model()->index(lignes() - 1, 0, rootIndex())));
        if (nouvelles.intersects(viewport()->rect())) viewport()->update(nouvelles);
    }
    tout_redessiner_ = false;
    premiere_nouvelle_ = -1;
    if (precedente_.has_value()) {
        const QPersistentModelIndex precedente = *precedente_;
        precedente_.reset();
        QAbstractItemView::currentChanged(currentIndex(), precedente);
    }
}

void vue_historique::currentChanged(const QModelIndex& courante, const QModelIndex& precedente) {
    if (!suivi_en_cours_) {
        QAbstractItemView::currentChanged(courante, precedente);
        return;
    }
    // The mark moves from the row last drawn current, however many steps came meanwhile.
    if (!precedente_.has_value()) precedente_ = QPersistentModelIndex(precedente);
    a_rafraichir();
}

void vue_historique::selectionChanged(const QItemSelection& choisies,
                                      const QItemSelection& quittees) {
    // Following the history, the current row is the selected one: the refresh draws both.
    if (!suivi_en_cours_) QAbstractItemView::selectionChanged(choisies, quittees);
}

void vue_historique::showEvent(QShowEvent* event) {
    QAbstractItemView::showEvent(event);
    // Shut, the view followed nothing but the current row.
    precedente_.reset();
    premiere_nouvelle_ = -1;
    tout_redessiner_ = false;
    updateGeometries();
    scrollTo(currentIndex());
}

void vue_historique::rowsInserted(const QModelIndex& parent, int start, int end) {
    QAbstractItemView::rowsInserted(parent, start, end);
    if (!isVisible()) return;
    if (premiere_nouvelle_ < 0 || start < premiere_nouvelle_) premiere_nouvelle_ = start;
    a_rafraichir();
}

void vue_historique::rowsAboutToBeRemoved(const QModelIndex& parent, int start, int end) {
    QAbstractItemView::rowsAboutToBeRemoved(parent, start, end);
    // The rows are gone once this returns: the range and the drawing follow at the refresh.
    tout_redessiner_ = true;
    a_rafraichir();
}
