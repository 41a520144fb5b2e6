/*
 * Shows the province map in a frameless MDI window and turns mouse input into selections, position
 * entries, scrolling and zooming. Four image widgets lie over one another in one container and
 * pass their paint and mouse events to the window. It draws the bitmap, then the selection marks
 * or the entry overlay, and reads provinces from the id bitmap whichever picture is up. Scrolling
 * uses the MDI area's own bars, so the view methods do little or nothing outside such an area. A
 * worker thread prepares reduced copies and posts them back to the GUI thread; the destructor
 * stops and joins it.
 */
#include "ui/map/Form1.h"

#include "common/texte.h"
#include "core/gfx/registre_gfx.h"
#include "core/lang/langue.h"
#include "core/map/cartes_ouvertes.h"
#include "core/map/couleur_id.h"
#include "core/map/index_provinces.h"
#include "core/map/outil_carte.h"
#include "core/map/saisie_position.h"
#include "core/province/colonnes.h"
#include "core/province/comparaison_document.h"
#include "core/province/document_provinces.h"
#include "core/province/edition.h"
#include "core/province/textes_colonnes.h"
#include "core/settings/reglages_programme.h"

#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QLabel>
#include <QMdiArea>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScopedValueRollback>
#include <QScrollBar>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// Buttons other than these three give 0.
int numero_bouton(Qt::MouseButton b) {
    switch (b) {
    case Qt::LeftButton:
        return bouton_gauche;
    case Qt::RightButton:
        return bouton_droit;
    case Qt::MiddleButton:
        return bouton_milieu;
    default:
        return 0;
    }
}

// Half the side of the image that holds one selection mark, with room to spare.
constexpr int marge_tampon = diametre_marque / 2 + 2;

// The keys add up as bits, so `clic_normal` can ask for exactly Ctrl and refuse Ctrl+Shift.
int etat_touches(Qt::KeyboardModifiers m) {
    int t = 0;
    if (m & Qt::ShiftModifier) t |= touche_maj;
    if (m & Qt::ControlModifier) t |= touche_ctrl;
    if (m & Qt::AltModifier) t |= touche_alt;
    return t;
}

} // namespace

image_carte::image_carte(const QString& nom, Form1& fenetre, QWidget* parent)
    : QWidget(parent), fenetre_(fenetre) {
    setObjectName(nom);
    // Without tracking, Qt sends moves only while a button is held, and the hovered province would
    // not be reported.
    setMouseTracking(true);
    setFocusPolicy(Qt::WheelFocus);
    // The bitmap covers the whole widget: no background to erase before each paint.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

// The widget takes the image's size at the current zoom; the image itself is kept unscaled.
void image_carte::fixer_image(const QImage& image) {
    image_ = image;
    resize(taille_ecran(image_.size(), fenetre_.facteur()));
}

void image_carte::paintEvent(QPaintEvent* e) {
    QPainter p(this);
    const QRect expose = e->rect() & rect();
    // Any zoom but 100 %, and the thematic picture at every zoom, is composed by the window in a
    // buffer. A plain map at 100 % is copied pixel for pixel, with the marks painted over it.
    if (!fenetre_.facteur().unite() || thematique_) {
        fenetre_.peindre_au_zoom(*this, p, expose);
        return;
    }
    if (!image_.isNull() && !expose.isEmpty()) p.drawImage(expose.topLeft(), image_, expose);
    fenetre_.peindre(*this, p, expose);
}

void image_carte::mousePressEvent(QMouseEvent* e) {
    // The middle button both starts a drag and goes on as a press, since the release decides
    // whether it was a click.
    if (e->button() == Qt::MiddleButton) {
        glisse_ = true;
        glisse_deplace_ = false;
        // Global coordinates are needed because the widget itself moves under the pointer while
        // the map scrolls.
        depart_glisse_ = e->globalPosition();
        defilement_depart_ = fenetre_.defilement();
    }
    const QPointF pos = fenetre_.point_carte(e->position());
    fenetre_.picture_Mousedown(numero_bouton(e->button()), etat_touches(e->modifiers()), pos.x(),
                               pos.y());
}

void image_carte::mouseMoveEvent(QMouseEvent* e) {
    if (glisse_ && (e->buttons() & Qt::MiddleButton)) {
        const QPoint ecart = (e->globalPosition() - depart_glisse_).toPoint();
        if (ecart.manhattanLength() >= QApplication::startDragDistance()) glisse_deplace_ = true;
        // The scroll is worked out from where the drag began, not from the last move, so no
        // rounding builds up. With a start at 100 and the pointer 30 pixels to the right, the bar
        // goes to 70.
        if (glisse_deplace_) fenetre_.fixer_defilement(defilement_depart_ - ecart);
        return;
    }
    const QPointF pos = fenetre_.point_carte(e->position());
    fenetre_.picture_Mousemove(e->buttons() != Qt::NoButton, pos.x(), pos.y());
}

void image_carte::mouseReleaseEvent(QMouseEvent* e) {
    if (e->button() == Qt::MiddleButton && glisse_) {
        glisse_ = false;
        // A drag moved the map; only a middle click that stayed put is a click.
        if (glisse_deplace_) return;
    }
    const QPointF pos = fenetre_.point_carte(e->position());
    fenetre_.picture1_Mouseup(numero_bouton(e->button()), etat_touches(e->modifiers()), pos.x(),
                              pos.y());
}

void image_carte::wheelEvent(QWheelEvent* e) {
    fenetre_.molette(e);
}

void image_carte::leaveEvent(QEvent*) {
    // Off the map there is no province under the pointer.
    fenetre_.pointeur_sorti();
}

// Builds the four pictures, the province index and the connections, and starts the reduction
// thread. `bitmaps` need not outlive the call: the images are shared copies.
Form1::Form1(const liens_carte& liens, int carte_cochee, theme_carte& theme,
             const bitmaps_carte& bitmaps, QWidget* parent)
    : QMdiSubWindow(parent), liens_(liens), carte_cochee_(carte_cochee), theme_(theme) {
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("Form1"));
    // The window lives until the maps are opened again and is the map itself: no frame, no
    // title bar, nothing to drag, close, minimise or maximise.
    setWindowFlags(Qt::SubWindow | Qt::FramelessWindowHint);
    setContentsMargins(0, 0, 0, 0);

    conteneur_ = new QWidget;
    conteneur_->setObjectName(QStringLiteral("cartes"));
    picture1_ = new image_carte(QStringLiteral("Picture1"), *this, conteneur_);
    picture2_ = new image_carte(QStringLiteral("Picture2"), *this, conteneur_);
    picture_id_ = new image_carte(QStringLiteral("Picture_id"), *this, conteneur_);
    picture_theme_ = new image_carte(QStringLiteral("Picture_theme"), *this, conteneur_);
    picture_theme_->fixer_thematique(true);
    picture1_->fixer_image(bitmaps.carte1);
    picture2_->fixer_image(bitmaps.carte2);
    picture_id_->fixer_image(bitmaps.id);
    // This is the copy that colours are read from and that the theme is painted from;
    // `picture_theme_` gets the same bitmap only to have its size.
    picture_id2_ = bitmaps.id;
    picture_theme_->fixer_image(bitmaps.id);
    picture2_->hide();
    picture_id_->hide();
    picture_theme_->hide();

    conteneur_->setFixedSize(bitmaps.id.size());
    setWidget(conteneur_);
    // A port entry left half done with the earlier maps starts again from its first step.
    liens_.outil.port.etape = 0;
    index_.construire(liens_.document.table());

    // The reduced copies for the small zooms are made aside; until then the map is drawn from
    // the bitmaps themselves.
    std::vector<QImage> a_reduire;
    // Maps can share one pixel buffer; each distinct buffer is reduced once. Its address is also
    // the key by which `reductions_de` finds the copies, so the displayed images must not be
    // detached from it.
    for (const QImage* image : {&bitmaps.carte1, &bitmaps.carte2, &bitmaps.id}) {
        bool deja = image->isNull();
        for (const QImage& autre : a_reduire)
            if (autre.constBits() == image->constBits()) deja = true;
        if (!deja) a_reduire.push_back(*image);
    }
    // The thread works on its own image handles and local results; of the window it reads only the
    // stop flag. The members are filled by the queued call, on the GUI thread, so painting needs
    // no lock.
    travail_reductions_ = std::thread([this, a_reduire, id = bitmaps.id] {
        auto resultat = std::make_shared<std::map<const uchar*, reductions_carte>>();
        for (const QImage& image : a_reduire) {
            reductions_carte r = reduire_carte(image, &arret_reductions_);
            // A stopped reduction may be incomplete, so it is dropped before it is stored.
            if (arret_reductions_) return;
            (*resultat)[image.constBits()] = std::move(r);
        }
        auto reduites_id = std::make_shared<std::vector<QImage>>(reduire_carte_id(id));
        if (arret_reductions_) return;
        QMetaObject::invokeMethod(
            this,
            [this, resultat, reduites_id] {
                // Until this runs, both containers are empty and drawing falls back on the full
                // bitmaps. Only a zoomed view uses the copies, so 100 % needs no repaint.
                reductions_ = std::move(*resultat);
                reductions_id_ = std::move(*reduites_id);
                if (!facteur().unite()) repeindre();
                emit image_changee();
            },
            Qt::QueuedConnection);
    });

    connect(&liens_.document, &document_provinces::cellules_changees, this,
            &Form1::cellules_changees);
    connect(&liens_.document, &document_provinces::table_lue, this,
            [this] { provinces_changees(tous_les_ids()); });
    connect(&liens_.document, &document_provinces::selection_changee, this, &Form1::repeindre);
    connect(&theme_, &theme_carte::change, this, &Form1::theme_change);
    // Another set chosen, or a kind hidden: the overlay of the position-entry modes changes.
    connect(&liens_.gfx, &registre_gfx::choix_change, this, &Form1::repeindre);
    // A theme already active when the window is made sends no change signal, so its picture is put
    // up here.
    if (theme_.actif()) theme_change();
}

// An active theme replaces all three maps. When it ends, the map last checked comes back,
// including one checked while the theme was showing, because `montrer_carte` records the number in
// both cases.
void Form1::theme_change() {
    if (theme_.actif()) {
        for (image_carte* i : {picture1_, picture2_, picture_id_})
            i->hide();
        picture_theme_->show();
    } else if (!picture_theme_->isHidden()) {
        picture_theme_->hide();
        montrer_carte(carte_cochee_);
    }
    picture_theme_->repaint();
    emit image_changee();
}

void Form1::cellules_changees(const QList<int>& ids, const QList<int>& colonnes) {
    // The overlay's index follows every change, this window's own clicks included.
    provinces_changees(ids);
    // A click in this window sets `ecriture_en_cours_` and decides its own repaint; in normal mode
    // no overlay is drawn, so a changed cell alters nothing on screen here.
    if (ecriture_en_cours_ || liens_.outil.normal()) return;
    // Only the terrain and the position columns are drawn by the overlay.
    for (int c : colonnes)
        if (c == col::terrain || (c >= col::ville_x && c <= col::dessin4_variante)) {
            // One column that matters is enough: the whole picture is repainted once, however many
            // cells changed.
            repeindre();
            return;
        }
}

// The flag must be set before the join, or closing would wait for every reduction to finish. The
// thread uses this object, and destroying a joinable `std::thread` ends the program.
Form1::~Form1() {
    arret_reductions_ = true;
    if (travail_reductions_.joinable()) travail_reductions_.join();
}

void Form1::showEvent(QShowEvent* e) {
    QMdiSubWindow::showEvent(e);
    // Once in its area, the overview can tell whether the whole map is in sight.
    QMetaObject::invokeMethod(
        this, [this] { vue_modifiee(); }, Qt::QueuedConnection);
}

void Form1::resizeEvent(QResizeEvent* e) {
    QMdiSubWindow::resizeEvent(e);
    // The overview shows or hides at once, so that the room left to the map is known before
    // anything else happens.
    emit vue_changee();
}

QMdiArea* Form1::zone() const {
    return mdiArea();
}

// `isHidden` tells which picture was chosen even while the window itself is not on screen, where
// `isVisible` would be false for all of them.
image_carte* Form1::image_visible() const {
    for (image_carte* i : {picture_theme_, picture1_, picture2_, picture_id_})
        if (!i->isHidden()) return i;
    return picture1_;
}

// Null means that no reduced copies are ready for this buffer; callers then draw from the image
// itself.
const reductions_carte* Form1::reductions_de(const QImage& image) const {
    auto it = reductions_.find(image.constBits());
    return it == reductions_.end() ? nullptr : &it->second;
}

// Joining alone is not enough: the result is still waiting as a posted event, which is delivered
// here at once. To be called from the GUI thread.
void Form1::attendre_reductions() {
    if (travail_reductions_.joinable()) travail_reductions_.join();
    QCoreApplication::sendPostedEvents(this);
}

// At 100 % the position keeps its fraction; at other zooms it becomes the whole map pixel that
// holds the screen pixel.
QPointF Form1::point_carte(QPointF ecran) const {
    const facteur_zoom z = facteur();
    if (z.unite()) return ecran;
    const QPoint s(int(std::floor(ecran.x())), int(std::floor(ecran.y())));
    return QPointF(carte_depuis_ecran(s, z));
}

QPoint Form1::defilement() const {
    const QMdiArea* z = zone();
    if (!z) return {};
    return QPoint(z->horizontalScrollBar()->value(), z->verticalScrollBar()->value());
}

// The scroll bars clamp the values to their range, so callers may ask for a place beyond the map's
// edge.
void Form1::fixer_defilement(QPoint valeur) {
    QMdiArea* z = zone();
    if (!z) return;
    z->horizontalScrollBar()->setValue(valeur.x());
    z->verticalScrollBar()->setValue(valeur.y());
    vue_modifiee();
}

void Form1::defiler(int dx, int dy) {
    fixer_defilement(defilement() + QPoint(dx, dy));
}

// The result is in map pixels. It is cut to the container because a small map may not fill the
// viewport. At a factor of 0.5, a view 800 wide scrolled by 200 gives x = 400 and a width of 1600,
// if the map reaches that far.
QRectF Form1::zone_visible() const {
    const QMdiArea* z = zone();
    if (!z) return {};
    const QRect vue = z->viewport()->rect();
    const QPoint coin = conteneur_->mapFrom(z->viewport(), vue.topLeft());
    const double f = facteur().valeur();
    const QRectF ecran = QRectF(coin, vue.size()) & QRectF(QPointF(0, 0), conteneur_->size());
    return QRectF(ecran.x() / f, ecran.y() / f, ecran.width() / f, ecran.height() / f);
}

// The pictures and their container are resized first, then the window takes the hint that follows
// from them. The scroll is left alone: `fixer_zoom` corrects it.
void Form1::appliquer_taille() {
    const facteur_zoom z = facteur();
    for (image_carte* i : {picture1_, picture2_, picture_id_, picture_theme_})
        i->resize(taille_ecran(i->image().size(), z));
    conteneur_->setFixedSize(taille_ecran(picture_id2_.size(), z));
    resize(sizeHint());
}

// Changes the zoom while keeping the map pixel under `ancre` in place; `ancre` is in viewport
// coordinates and the centre serves when there is none. The index is clamped, so a wheel turn past
// either end does nothing. Outside an MDI area only the size changes, with no signal sent.
void Form1::fixer_zoom(int index, std::optional<QPoint> ancre) {
    index = std::clamp(index, 0, nb_zooms - 1);
    QMdiArea* z = zone();
    if (index == zoom_ || !z) {
        if (index != zoom_) {
            zoom_ = index;
            appliquer_taille();
        }
        return;
    }
    const QPoint point = ancre.value_or(z->viewport()->rect().center());
    // The map pixel under the anchor, before and after.
    const QPoint sous = conteneur_->mapFrom(z->viewport(), point);
    const facteur_zoom avant = facteur();
    // The half aims at the middle of the map pixel, so that flooring later stays inside it. Going
    // from factor 1 to 2 over pixel 100, 100.5 becomes 201, and pixel 100 then covers 200 and 201.
    const QPointF pixel(carte_depuis_ecran(sous.x(), avant) + 0.5,
                        carte_depuis_ecran(sous.y(), avant) + 0.5);
    zoom_ = index;
    appliquer_taille();
    // The scroll bars' new ranges come from the new size.
    QCoreApplication::sendPostedEvents(z, QEvent::LayoutRequest);
    const facteur_zoom apres = facteur();
    const QPoint cible(int(std::floor(pixel.x() * apres.valeur())),
                       int(std::floor(pixel.y() * apres.valeur())));
    // How far the map pixel has moved from the anchor; scrolling by as much brings it back. The
    // bars must already have their new ranges, or the value would be clamped to the old ones.
    const QPoint ecart = conteneur_->mapTo(z->viewport(), cible) - point;
    fixer_defilement(defilement() + ecart);
    emit zoom_change(zoom_);
    vue_modifiee();
}

void Form1::zoom_tout() {
    QMdiArea* z = zone();
    if (!z) return;
    // `maximumViewportSize` is the room there would be without scroll bars, so bars showing now do
    // not make the fitted zoom smaller.
    fixer_zoom(zoom_ajuste(picture_id2_.size(), z->maximumViewportSize()));
    fixer_defilement(QPoint(0, 0));
}

void Form1::centrer_sur(double x, double y) {
    QMdiArea* z = zone();
    if (!z) return;
    const double f = facteur().valeur();
    // The half centres the view on the middle of the map pixel, not its corner: x = 10 at factor 2
    // gives 21.
    const QPoint cible(int(std::floor((x + 0.5) * f)), int(std::floor((y + 0.5) * f)));
    const QPoint ecart = conteneur_->mapTo(z->viewport(), cible) - z->viewport()->rect().center();
    fixer_defilement(defilement() + ecart);
}

// Gives the map point under a viewport point, without rounding. With `placer_sous` it lets a
// caller note a point, change the view and put the same point back under the same place.
QPointF Form1::point_sous(QPoint vue) const {
    QMdiArea* z = zone();
    if (!z) return {};
    return QPointF(conteneur_->mapFrom(z->viewport(), vue)) / facteur().valeur();
}

void Form1::placer_sous(QPointF point, QPoint vue) {
    QMdiArea* z = zone();
    if (!z) return;
    const double f = facteur().valeur();
    const QPoint cible(qRound(point.x() * f), qRound(point.y() * f));
    fixer_defilement(defilement() + conteneur_->mapTo(z->viewport(), cible) - vue);
}

void Form1::vue_modifiee() {
    emit vue_changee();
}

void Form1::molette(QWheelEvent* e) {
    const QPoint angle = e->angleDelta();
    if (e->modifiers() & Qt::ControlModifier) {
        // Qt counts 120 for a wheel notch, and fine wheels send less at a time. The rest is
        // carried over: three turns of 50 make 150, which is one zoom step with 30 kept. A turn
        // the other way works alike, with negative values.
        angle_molette_ += angle.y() != 0 ? angle.y() : angle.x();
        const int pas = angle_molette_ / 120;
        angle_molette_ %= 120;
        if (pas != 0 && zone()) {
            const QPoint point = zone()->viewport()->mapFromGlobal(e->globalPosition().toPoint());
            fixer_zoom(zoom_ + pas, point);
        }
        e->accept();
        return;
    }
    int dx = angle.x(), dy = angle.y();
    if ((e->modifiers() & Qt::ShiftModifier) && dx == 0) std::swap(dx, dy);
    // Three lines of twenty pixels a notch, as a text view scrolls.
    const int ligne = 20 * QApplication::wheelScrollLines();
    // A turn away from the user is positive and must lower the scroll value, hence the signs.
    // Multiplying before dividing keeps small turns alive: with three lines a notch, an angle of
    // 15 still moves 7 pixels.
    defiler(-dx * ligne / 120, -dy * ligne / 120);
    e->accept();
}

// Maps are numbered from 1 to 3. Any other number hides all three when no theme is active, and
// `image_cochee` then returns null.
void Form1::montrer_carte(int numero) {
    carte_cochee_ = numero;
    // While the map is coloured by a column, its picture stays in place of the others.
    if (theme_.actif()) return;
    image_carte* const images[3] = {picture1_, picture2_, picture_id_};
    for (int i = 0; i < 3; ++i)
        if (i + 1 != numero) images[i]->hide();
    if (numero >= 1 && numero <= 3) images[numero - 1]->show();
    emit image_changee();
}

// Repaints at once rather than at the next event-loop turn; Qt does nothing for the hidden
// pictures.
void Form1::repeindre() {
    picture2_->repaint();
    picture1_->repaint();
    picture_id_->repaint();
    picture_theme_->repaint();
}

// The picture that carries the marks or the overlay. Callers must allow for null, when no theme is
// active and no valid map number is checked.
image_carte* Form1::image_cochee() const {
    if (theme_.actif()) return picture_theme_;
    image_carte* const images[3] = {picture1_, picture2_, picture_id_};
    const int n = carte_cochee_;
    return n >= 1 && n <= 3 ? images[n - 1] : nullptr;
}

qint32 Form1::lire_couleur(double x, double y) const {
    return ::lire_couleur(picture_id2_, x, y);
}

// Draws at 100 % only, over a picture already painted: `p` works in map pixels and `expose` limits
// the work.
void Form1::peindre(image_carte& source, QPainter& p, const QRect& expose) {
    if (image_cochee() != &source || expose.isEmpty()) return;
    if (liens_.outil.normal())
        marque_selection(p, expose);
    else
        ajout_graph(p, expose);
}

void Form1::peindre_au_zoom(image_carte& source, QPainter& p, const QRect& expose) {
    if (expose.isEmpty()) return;
    // The buffer is kept from one paint to the next while the exposed size stays the same, so it
    // holds old pixels: whatever the map does not cover has to be filled.
    if (tampon_ecran_.size() != expose.size())
        tampon_ecran_ = QImage(expose.size(), QImage::Format_RGB32);
    if (source.thematique() && facteur().unite()) {
        // At 100 % the marks and the overlay are drawn as over map 1, by the same painter.
        if (!picture_id2_.rect().contains(expose)) tampon_ecran_.fill(couleur_sans_province);
        peindre_theme(tampon_ecran_, expose.topLeft(), picture_id2_, theme_.palette(), facteur());
        p.drawImage(expose.topLeft(), tampon_ecran_);
        peindre(source, p, expose);
        return;
    }
    dessiner_vue(source, tampon_ecran_, expose.topLeft(), facteur());
    p.drawImage(expose.topLeft(), tampon_ecran_);
}

// Draws into `cible` the part of the zoomed view whose top left corner is `origine`, in screen
// pixels. Both the window and the export use it, so it relies on nothing from the viewport.
void Form1::dessiner_vue(image_carte& source, QImage& cible, QPoint origine, facteur_zoom z) {
    if (source.thematique()) {
        // Beyond the map's edge nothing is painted: the neutral grey stands there.
        if (!rect_ecran(picture_id2_.rect(), z).contains(QRect(origine, cible.size())))
            cible.fill(couleur_sans_province);
        // The smallest reduced copy that still has a pixel for each screen pixel.
        const QImage* reduite = nullptr;
        int diviseur = 1;
        const int diviseurs[3] = {4, 8, 16};
        // Tries the coarsest copy first. The test means that the zoom is at most 1/divisor: at
        // 1/8, 16 × 1 <= 8 fails and 8 × 1 <= 8 holds, so the copy reduced by 8 serves. The copies
        // must stay in the order of `diviseurs`, with no more than three of them. If none fits,
        // the full id bitmap is used.
        for (int k = int(reductions_id_.size()) - 1; k >= 0; --k)
            if (qint64(diviseurs[k]) * z.num <= z.den) {
                reduite = &reductions_id_[size_t(k)];
                diviseur = diviseurs[k];
                break;
            }
        peindre_theme(cible, origine, picture_id2_, theme_.palette(), z, reduite, diviseur);
    } else {
        cible.fill(Qt::black);
        peindre_carte(cible, origine, source.image(), reductions_de(source.image()), z);
    }
    if (image_cochee() == &source) {
        // The marks and the overlay are placed in map pixels, so the screen rectangle is converted
        // back first.
        const QRect zone_carte = rect_carte(QRect(origine, cible.size()), z);
        if (liens_.outil.normal()) {
            peindre_marques_selection(cible, origine, picture_id2_, picture1_->image().size(),
                                      liens_.document.selection(), z);
            QPainter q(&cible);
            // The rings expect their origin in map pixels, hence the division by the zoom.
            anneaux_differences(q, zone_carte, QPointF(origine) / z.valeur(), z.valeur());
        } else {
            const plan_overlay plan = plan_visible(zone_carte);
            for (const element_overlay& e : plan.elements)
                copier_au_zoom(cible, origine, e.image, e.source, e.cible, z);
        }
    }
}

// Draws the whole map at the zoom asked, without changing the window's own zoom or scroll. The
// marks or the overlay on show are part of the picture.
QImage Form1::image_exportee(int zoom) {
    const facteur_zoom z = zoom_numero(zoom);
    image_carte* source = image_cochee();
    // With no map checked, the picture on show is exported, without marks.
    if (!source) source = image_visible();
    QImage image(taille_ecran(picture_id2_.size(), z), QImage::Format_RGB32);
    // Qt gives a null image when it cannot allocate this size; the caller has to test for it.
    if (image.isNull()) return image;
    if (z.unite()) {
        // As the window draws it at 100 %: the picture, then the marks or overlay by painter.
        if (source->thematique()) {
            image.fill(couleur_sans_province);
            peindre_theme(image, QPoint(0, 0), picture_id2_, theme_.palette(), z);
        } else {
            image.fill(Qt::black);
            QPainter q(&image);
            q.drawImage(QPoint(0, 0), source->image());
        }
        QPainter q(&image);
        peindre(*source, q, image.rect());
    } else {
        dessiner_vue(*source, image, QPoint(0, 0), z);
    }
    // Added last so that it lies over the map and the marks; without a theme there are no classes
    // to list.
    if (theme_.actif()) dessiner_legende(image, liens_.langue, theme_.classes(), theme_.colonne());
    return image;
}

void Form1::marque_selection(QPainter& p, const QRect& expose) {
    // Only the marks that concern the exposed part are looked up, so a small repaint stays cheap
    // with a large selection.
    const std::vector<QPoint> points = points_marques(picture_id2_, picture1_->image().size(),
                                                      expose, liens_.document.selection());
    // One mark drawn once with the wide round pen, then copied at every point: the same pixels
    // as stroking each point, for a fraction of the cost on a screenful of marks.
    static const QImage tampon = [] {
        QImage image(2 * marge_tampon, 2 * marge_tampon, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter q(&image);
        QPen crayon(Qt::black);
        crayon.setWidth(diametre_marque);
        crayon.setCapStyle(Qt::RoundCap);
        q.setPen(crayon);
        q.drawPoint(marge_tampon, marge_tampon);
        return image;
    }();
    for (const QPoint& point : points)
        p.drawImage(point - QPoint(marge_tampon, marge_tampon), tampon);
    anneaux_differences(p, expose, QPointF(0, 0), 1);
}

QColor Form1::couleur_difference() {
    return QColor(255, 128, 0);
}

// The comparison is not owned and is read at each paint, so it must stay alive while it is set
// here. Null stops the rings from the next paint on.
void Form1::marquer_differences(const comparaison_document* comparaison) {
    comparaison_ = comparaison;
    if (comparaison_)
        connect(comparaison_, &comparaison_document::differences_changees, this, [this] {
            if (liens_.outil.normal()) repeindre();
        });
}

// `zone` and `origine` are in map pixels, while the ring's radius and pen are in screen pixels and
// keep their size at every zoom.
void Form1::anneaux_differences(QPainter& p, const QRect& zone, QPointF origine, double z) {
    if (!comparaison_ || !comparaison_->active() || !liens_.cartes.index) return;
    constexpr int rayon = 12; // on screen, at every zoom: wider than a selection dot
    // A province just outside the zone can still have part of its ring inside it. At a factor of
    // 0.5 the margin is ceil(14 / 0.5) = 28 map pixels.
    const int marge = int(std::ceil((rayon + 2) / z));
    const QRect large = zone.adjusted(-marge, -marge, marge, marge);
    QPen crayon(couleur_difference());
    crayon.setWidth(3);
    p.save();
    p.setPen(crayon);
    p.setBrush(Qt::NoBrush);
    p.setRenderHint(QPainter::Antialiasing);
    int precedent = 0;
    for (const difference_document& d : comparaison_->differences()) {
        // A province may have several differences in a row; one ring is enough for the run.
        if (d.id == precedent) continue;
        precedent = d.id;
        const fiche_province& f = liens_.cartes.index->fiche(d.id);
        // A province without pixels on the map has no point to ring.
        if (f.pixels == 0 || !large.contains(f.point)) continue;
        p.drawEllipse((QPointF(f.point) - origine) * z, rayon, rayon);
    }
    p.restore();
}

void Form1::picture_Mousedown(int, int, double x, double y) {
    liens_.outil.presse.x = x;
    const double arrondi = arrondi_pair(y);
    // Clamped before the conversion, because a double outside the 16-bit range has no defined
    // result: 40000 becomes 32767. The point is kept for the release, which passes it to
    // `saisie_position`.
    liens_.outil.presse.y = qint16(std::clamp(arrondi, double(std::numeric_limits<qint16>::min()),
                                              double(std::numeric_limits<qint16>::max())));
}

void Form1::pointeur_sorti() {
    // The value -1 stands for no province.
    emit province_survolee(-1);
}

void Form1::picture_Mousemove(bool bouton_tenu, double x, double y) {
    // While a button is held, the province last reported stays.
    if (bouton_tenu) return;
    const int id = couleur_en_id(lire_couleur(x, y));
    emit province_survolee(id);
}

void Form1::picture1_Mouseup(int bouton, int touches, double x, double y) {
    // The province is the one under the release, whereas the position handed on below is that of
    // the press.
    const int p = couleur_en_id(lire_couleur(x, y));
    if (liens_.outil.normal()) {
        clic_normal(touches, p);
        return;
    }
    clic_carte clic;
    clic.mode = liens_.outil.mode;
    clic.bouton = bouton;
    clic.touches = touches;
    clic.province = p;
    clic.coord_x = liens_.cartes.coord_x;
    clic.coord_y = liens_.cartes.coord_y;
    clic.clic_x = liens_.outil.presse.x;
    clic.clic_y = liens_.outil.presse.y;
    clic.etape_port = liens_.outil.port.etape;
    clic.province_port = liens_.outil.port.province;
    // Only computes what the click would do, from the mode, the port step under way and the table;
    // the writes are made by `agir_nomme` below.
    const effet_clic effet = saisie_position(clic, liens_.document.table());
    // One click, one step: its cells and the port it leaves waiting or not.
    const valeur_liee port[2] = {
        {&liens_.outil.port.etape, liens_.outil.port.etape, effet.etape_port},
        {&liens_.outil.port.province, liens_.outil.port.province, effet.province_port}};
    // The step is named after the first cell written, with the right button told apart; a click
    // that writes nothing has no name.
    const QString code =
        effet.ecritures.empty()
            ? QString()
            : code_etape_colonne(effet.ecritures.front().colonne, bouton == bouton_droit);
    {
        // This handler decides itself what its click repaints.
        const QScopedValueRollback garde(ecriture_en_cours_, true);
        // The document's change signal comes back to `cellules_changees` during this call. The
        // guard skips the repaint there but not the index update, and it ends with the block, even
        // on an exception.
        liens_.document.agir_nomme(liens_.langue, code, effet.ecritures, port);
    }
    // Comes after the writes and the index update, so the overlay is drawn from the new positions.
    if (effet.redessiner) repeindre();
}

// Every id from 0 to `nb_ids` - 1, used when the whole table has been read again and no list of
// changed rows exists.
QList<int> tous_les_ids() {
    QList<int> ids;
    ids.reserve(nb_ids);
    for (int id = 0; id < nb_ids; ++id)
        ids << id;
    return ids;
}

void Form1::provinces_changees(const QList<int>& ids) {
    index_.mettre_a_jour(liens_.document.table(), ids);
}

void Form1::clic_normal(int touches, int province) {
    // Ids past the table's last row (white areas, points off the id map) select nothing.
    if (!id_valide(province)) return;
    // A plain click or Ctrl alone counts; Shift, Alt or a mix of keys is ignored. The selection
    // itself is left to whoever receives the signal, which says whether Ctrl was held.
    if (touches != 0 && touches != touche_ctrl) return;
    emit province_cliquee(province, touches == touche_ctrl);
}
