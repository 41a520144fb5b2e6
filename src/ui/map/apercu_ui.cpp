/*
 * Shows a small picture of the whole map in a dock, with a red frame around the part in sight, and
 * scrolls the map to the point clicked or dragged to. Signals from the map window, its area's
 * scroll bars and a resize of the viewport lead to one update, which shows or hides the dock and
 * asks for a repaint. The picture widget has no class of its own: an event filter paints it and
 * reads its mouse. Positions pass between map pixels and picture pixels by the ratio of the id
 * map's size to the widget's size.
 */
#include "ui/map/apercu_ui.h"

#include "ui/map/Form1.h"

#include <QLayout>
#include <QMdiArea>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>

namespace {

constexpr int largeur_apercu = 240;

} // namespace

apercu_carte::apercu_carte(Form1& carte, QWidget* parent) : QDockWidget(parent), carte_(carte) {
    setObjectName(QStringLiteral("apercu"));
    setFeatures(QDockWidget::NoDockWidgetFeatures);
    // No title to caption: the picture says what it is.
    auto* sans_titre = new QWidget(this);
    sans_titre->setFixedSize(0, 0);
    setTitleBarWidget(sans_titre);
    image_ = new QWidget(this);
    image_->setObjectName(QStringLiteral("apercu_image"));
    image_->setMouseTracking(false);
    image_->installEventFilter(this);
    const QSize taille = carte_.Picture_id2().size();
    // The height keeps the map's proportions: a 4800 x 2400 map gives 240 * 2400 / 4800 = 120. The
    // lower bound of 1 keeps the division in `point_carte` away from zero.
    const int hauteur =
        taille.width() > 0
            ? std::clamp(int(double(largeur_apercu) * taille.height() / taille.width()), 1, 480)
            : largeur_apercu;
    image_->setFixedSize(largeur_apercu, hauteur);
    setWidget(image_);
    hide();

    connect(&carte_, &Form1::vue_changee, this, &apercu_carte::mettre_a_jour);
    connect(&carte_, &Form1::image_changee, this, &apercu_carte::mettre_a_jour);
}

QRect apercu_carte::rect_carte() const {
    return image_->rect();
}

QRect apercu_carte::rect_visible() const {
    const QSize taille = carte_.Picture_id2().size();
    if (taille.isEmpty()) return {};
    const QRectF v = carte_.zone_visible();
    const double fx = double(image_->width()) / taille.width();
    const double fy = double(image_->height()) / taille.height();
    // Rounded outwards, so a thin visible part still covers whole pixels. On a map 4800 wide the
    // factor is 0.05: x 1000, width 800 become 50 and 40.
    return QRectF(v.x() * fx, v.y() * fy, v.width() * fx, v.height() * fy).toAlignedRect();
}

QPointF apercu_carte::point_carte(QPointF point) const {
    const QSize taille = carte_.Picture_id2().size();
    return QPointF(point.x() * taille.width() / image_->width(),
                   point.y() * taille.height() / image_->height());
}

void apercu_carte::mettre_a_jour() {
    QMdiArea* zone = carte_.mdiArea();
    if (!zone) return;
    if (zone_suivie_ != zone) {
        // The map window joins its area after it is made: follow the area's scrolling then.
        zone_suivie_ = zone;
        connect(zone->horizontalScrollBar(), &QScrollBar::valueChanged, this,
                &apercu_carte::mettre_a_jour);
        connect(zone->verticalScrollBar(), &QScrollBar::valueChanged, this,
                &apercu_carte::mettre_a_jour);
        zone->viewport()->installEventFilter(this);
    }
    // Judged on the room the map would have without the overview, so that showing it does
    // not decide whether it is shown.
    QSize place = zone->maximumViewportSize();
    if (isVisible()) place.rwidth() += width();
    const QSize carte = carte_.widget() ? carte_.widget()->size() : QSize();
    const bool tout_visible = carte.width() <= place.width() && carte.height() <= place.height();
    // Equal means the dock is in the wrong state: shown though the whole map fits, or hidden
    // though it doesn't.
    if (tout_visible == isVisible()) {
        setVisible(!tout_visible);
        // The map's room changes with the dock: settled now rather than at the next event.
        if (QWidget* hote = parentWidget())
            if (QLayout* l = hote->layout()) l->activate();
    }
    image_->update();
}

const QImage& apercu_carte::miniature() {
    const QImage& source = carte_.image_visible()->image();
    const reductions_carte* r = carte_.reductions_de(source);
    const bool reduite = r && !r->images.empty();
    // The thumbnail is remade when another bitmap is shown, when the reduced copies arrive or when
    // the size differs. A null one never matches the widget's size, so it is tried again at the
    // next paint.
    if (source_miniature_ == source.constBits() && source_reduite_ == reduite &&
        miniature_.size() == image_->size())
        return miniature_;
    source_miniature_ = source.constBits();
    source_reduite_ = reduite;
    // Smooth from the smallest copy once it exists; until then a quick sample of the bitmap.
    if (reduite)
        miniature_ = r->images.back().scaled(image_->size(), Qt::IgnoreAspectRatio,
                                             Qt::SmoothTransformation);
    else if (!source.isNull())
        miniature_ = source.scaled(image_->size(), Qt::IgnoreAspectRatio, Qt::FastTransformation);
    else
        miniature_ = QImage();
    return miniature_;
}

bool apercu_carte::eventFilter(QObject* objet, QEvent* e) {
    if (objet != image_) {
        if (e->type() == QEvent::Resize) mettre_a_jour();
        // Only observed: the viewport still gets its own event.
        return false;
    }
    switch (e->type()) {
    case QEvent::Paint: {
        QPainter p(image_);
        const QImage& m = miniature();
        if (m.isNull())
            p.fillRect(image_->rect(), Qt::darkGray);
        else
            p.drawImage(0, 0, m);
        p.setPen(QPen(Qt::red, 2));
        p.setBrush(Qt::NoBrush);
        // Drawn one pixel inside, so the two-pixel pen doesn't spill over the edge of the picture.
        p.drawRect(rect_visible().adjusted(1, 1, -1, -1));
        return true;
    }
    case QEvent::MouseButtonPress:
    case QEvent::MouseMove: {
        auto* souris = static_cast<QMouseEvent*>(e);
        // `buttons()` gives the buttons held, which a move event needs: its `button()` is none.
        if (!(souris->buttons() & Qt::LeftButton)) return false;
        const QPointF point = point_carte(souris->position());
        // The scroll bars' signals then bring the red frame to its new place.
        carte_.centrer_sur(point.x(), point.y());
        return true;
    }
    default:
        return false;
    }
}
