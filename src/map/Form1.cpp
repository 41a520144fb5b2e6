/*
 * Shows the map bitmaps and turns mouse input on them into selections or position entries. Each
 * picture paints its own bitmap, then calls back the window, which adds marks or overlay only on
 * the checked picture. A press stores its point in the shared state; the release looks up the
 * province under the pointer and, outside normal mode, combines it with that stored point into one
 * document step. Provinces are found by colour in the id map, whichever picture is showing.
 */
#include "map/Form1.h"

#include "app/MDIForm1.h"
#include "app/edition.h"
#include "common/texte.h"
#include "map/couleur_id.h"
#include "map/saisie_position.h"
#include "province/colonnes.h"

#include <QAction>
#include <QLabel>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScopedValueRollback>
#include <algorithm>
#include <limits>

namespace {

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

// Combines the held keys as bits, so Shift with Ctrl gives a value equal to neither key alone;
// clic_normal relies on this.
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
    // Without tracking, Qt sends moves only while a button is held, and picture_Mousemove ignores
    // exactly those.
    setMouseTracking(true);
    // The bitmap covers the whole widget: no background to erase before each paint.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void image_carte::fixer_image(const QImage& image) {
    image_ = image;
    // The widget takes the bitmap's size, so widget coordinates are bitmap pixels and mouse
    // positions need no conversion.
    resize(image_.size());
}

void image_carte::paintEvent(QPaintEvent* e) {
    QPainter p(this);
    const QRect expose = e->rect() & rect();
    // The same rectangle serves as target and source, which holds only at one bitmap pixel per
    // widget pixel.
    if (!image_.isNull() && !expose.isEmpty()) p.drawImage(expose.topLeft(), image_, expose);
    fenetre_.peindre(*this, p, expose);
}

void image_carte::mousePressEvent(QMouseEvent* e) {
    const QPointF pos = e->position();
    fenetre_.picture_Mousedown(numero_bouton(e->button()), etat_touches(e->modifiers()), pos.x(),
                               pos.y());
}

void image_carte::mouseMoveEvent(QMouseEvent* e) {
    const QPointF pos = e->position();
    fenetre_.picture_Mousemove(e->buttons() != Qt::NoButton, pos.x(), pos.y());
}

// Qt sends the release to the widget that took the press, even when the pointer has left it, so
// the position can lie outside the bitmap.
void image_carte::mouseReleaseEvent(QMouseEvent* e) {
    const QPointF pos = e->position();
    fenetre_.picture1_Mouseup(numero_bouton(e->button()), etat_touches(e->modifiers()), pos.x(),
                              pos.y());
}

Form1::Form1(etat_application& etat, MDIForm1& principale, const bitmaps_carte& bitmaps,
             QWidget* parent)
    : QMdiSubWindow(parent), etat_(etat), principale_(principale) {
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("Form1"));
    // The window lives until the maps are opened again: no close, minimise or maximise.
    setWindowFlags(Qt::SubWindow | Qt::CustomizeWindowHint | Qt::WindowTitleHint);

    conteneur_ = new QWidget;
    conteneur_->setObjectName(QStringLiteral("cartes"));
    picture1_ = new image_carte(QStringLiteral("Picture1"), *this, conteneur_);
    picture2_ = new image_carte(QStringLiteral("Picture2"), *this, conteneur_);
    picture_id_ = new image_carte(QStringLiteral("Picture_id"), *this, conteneur_);
    picture1_->fixer_image(bitmaps.carte1);
    if (QAction* carte_2 = principale_.action(QStringLiteral("carte_2")))
        carte_2->setEnabled(!bitmaps.carte2.isNull());
    picture2_->fixer_image(bitmaps.carte2);
    picture_id_->fixer_image(bitmaps.id);
    // QImage shares its pixels until one copy is modified, so keeping this second handle for
    // colour lookups duplicates nothing.
    picture_id2_ = bitmaps.id;
    picture2_->hide();
    picture_id_->hide();

    conteneur_->setFixedSize(bitmaps.id.size());
    setWidget(conteneur_);
    etat_.etape_port = 0;

    connect(&etat_.document, &document_provinces::cellules_changees, this,
            [this](const QList<int>&, const QList<int>& colonnes) { cellules_changees(colonnes); });
    connect(&etat_.document, &document_provinces::selection_changee, this, &Form1::repeindre);
}

// Repaints the overlay after a cell change made elsewhere. It returns early during this window's
// own click, and in normal mode, where the marks depend on the id map and the selection rather
// than on cells.
void Form1::cellules_changees(const QList<int>& colonnes) {
    if (ecriture_en_cours_ || mode_normal(etat_.mode_actuel)) return;
    // Only the terrain and the position columns are drawn by the overlay.
    for (int c : colonnes)
        if (c == col::terrain || (c >= col::ville_x && c <= col::dessin4_variante)) {
            repeindre();
            return;
        }
}

// Hides the others before showing the chosen one, so two pictures are not visible together. A
// number outside 1..3 hides all three.
void Form1::montrer_carte(int numero) {
    image_carte* const images[3] = {picture1_, picture2_, picture_id_};
    for (int i = 0; i < 3; ++i)
        if (i + 1 != numero) images[i]->hide();
    if (numero >= 1 && numero <= 3) images[numero - 1]->show();
}

void Form1::repeindre() {
    picture2_->repaint();
    picture1_->repaint();
    picture_id_->repaint();
}

// Follows the state's carte_montree, not widget visibility; a value outside 1..3 gives null, and
// then peindre draws nothing over any picture.
image_carte* Form1::image_cochee() const {
    image_carte* const images[3] = {picture1_, picture2_, picture_id_};
    const int n = etat_.carte_montree;
    return n >= 1 && n <= 3 ? images[n - 1] : nullptr;
}

qint32 Form1::lire_couleur(double x, double y) const {
    return ::lire_couleur(picture_id2_, x, y);
}

void Form1::peindre(image_carte& source, QPainter& p, const QRect& expose) {
    if (image_cochee() != &source || expose.isEmpty()) return;
    if (mode_normal(etat_.mode_actuel))
        marque_selection(p, expose);
    else
        ajout_graph(p, expose);
}

void Form1::marque_selection(QPainter& p, const QRect& expose) {
    const std::vector<QPoint> points =
        points_marques(picture_id2_, picture1_->image().size(), expose, etat_.province_choisie);
    // One mark drawn once with the wide round pen, then copied at every point: the same pixels
    // as stroking each point, for a fraction of the cost on a screenful of marks.
    static const QImage tampon = [] {
        // The dot sits at (marge_tampon, marge_tampon), so the copy is shifted back by that margin
        // to centre it on its point: with a margin of 6, a mark at (50, 40) is copied at (44, 34).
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
}

// Keeps the press point for the release handler. Only y is rounded, then clamped before the cast,
// because converting an out-of-range double to qint16 is undefined: 40000 is stored as 32767.
void Form1::picture_Mousedown(int, int, double x, double y) {
    etat_.clic_x = x;
    const double arrondi = arrondi_pair(y);
    etat_.clic_y = qint16(std::clamp(arrondi, double(std::numeric_limits<qint16>::min()),
                                     double(std::numeric_limits<qint16>::max())));
}

void Form1::picture_Mousemove(bool bouton_tenu, double x, double y) {
    if (bouton_tenu) return;
    if (QLabel* barre = principale_.barre(2))
        barre->setText(QStringLiteral("id = %1").arg(couleur_en_id(lire_couleur(x, y))));
}

// The province comes from the release point, while the position handed to saisie_position is the
// one stored at the press. Normal mode leaves early and never touches the document.
void Form1::picture1_Mouseup(int bouton, int touches, double x, double y) {
    const int p = couleur_en_id(lire_couleur(x, y));
    if (mode_normal(etat_.mode_actuel)) {
        clic_normal(touches, p);
        return;
    }
    clic_carte clic;
    clic.mode = etat_.mode_actuel;
    clic.bouton = bouton;
    clic.touches = touches;
    clic.province = p;
    clic.coord_x = etat_.coord_x;
    clic.coord_y = etat_.coord_y;
    clic.clic_x = etat_.clic_x;
    clic.clic_y = etat_.clic_y;
    clic.etape_port = etat_.etape_port;
    clic.province_port = etat_.province_port;
    const effet_clic effet = saisie_position(clic, etat_.provinces);
    // One click, one step: its cells and the port it leaves waiting or not.
    const valeur_liee port[2] = {{&etat_.etape_port, etat_.etape_port, effet.etape_port},
                                 {&etat_.province_port, etat_.province_port, effet.province_port}};
    // The step is named after the first cell written, with "retrait_" put before the column's name
    // for a right click. Without writes the name stays empty, yet agir is still called, since the
    // port fields may have changed.
    QString nom;
    if (!effet.ecritures.empty()) {
        const ecriture_cellule& premiere = effet.ecritures.front();
        QString code = colonne_nommee_de(premiere.colonne).nom.toString();
        if (bouton == bouton_droit) code.prepend(QStringLiteral("retrait_"));
        nom = nom_etape(etat_, code, 1, premiere.id);
    }
    {
        // This handler decides itself what its click repaints.
        const QScopedValueRollback garde(ecriture_en_cours_, true);
        etat_.document.agir(nom, effet.ecritures, port);
    }
    if (effet.redessiner) repeindre();
}

void Form1::clic_normal(int touches, int province) {
    // Ids past the table's last row (white areas, points off the id map) select nothing.
    if (!id_valide(province)) return;
    // The comparison is exact: no key selects, Ctrl alone passes true to the main window, and
    // Shift, Alt or any combination does nothing. The mouse button plays no part here.
    if (touches != 0 && touches != touche_ctrl) return;
    principale_.choisir_depuis_carte(province, touches == touche_ctrl);
}
