#pragma once
// The map window: an MDI child that shows map 1, map 2 or the id map, one at a time, at one
// bitmap pixel per screen pixel. The main window's MDI area scrolls it when it is larger.

#include "app/etat_application.h"
#include "map/cache_bitmaps.h"
#include "map/lecture_carte.h"

#include <QImage>
#include <QMdiSubWindow>
#include <QPointer>
#include <QWidget>

class MDIForm1;
class Form1;
class QAction;
class QPainter;

// One map picture: paints the exposed part of its bitmap (never drawn onto, so every repaint
// restores it), then hands the same painter to the window's repaint handler. Its pointer
// events go to the window's handlers.
class image_carte : public QWidget {
    Q_OBJECT
public:
    image_carte(const QString& nom, Form1& fenetre, QWidget* parent);
    void fixer_image(const QImage& image);
    const QImage& image() const { return image_; }

protected:
    void paintEvent(QPaintEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;

private:
    Form1& fenetre_;
    QImage image_;
};

class Form1 : public QMdiSubWindow {
    Q_OBJECT
public:
    // The creation of the window from bitmaps already read: Picture1 shown, the other two
    // hidden, the window at the id map's size, `etape_port` back to 0.
    Form1(etat_application& etat, MDIForm1& principale, const bitmaps_carte& bitmaps,
          QWidget* parent = nullptr);

    image_carte* Picture1() const { return picture1_; }
    image_carte* Picture2() const { return picture2_; }
    image_carte* Picture_id() const { return picture_id_; }
    // The id map as read: the same pixels as Picture_id's bitmap, never drawn onto.
    const QImage& Picture_id2() const { return picture_id2_; }
    // Staging bitmap of the overlay.
    QImage& image_temp() { return image_temp_; }
    // The overlay's bitmaps, read once per file and modification time.
    cache_bitmaps& cache_overlay() { return cache_overlay_; }

    // Shows the picture of Carte item 1, 2 or 3 (Carte Id) and hides the other two.
    void montrer_carte(int numero);
    // Repaints Picture2, Picture1 and Picture_id, in this order; only a visible one paints.
    void repeindre();
    // The picture of the checked Carte item, where marks and overlay go; null if none.
    image_carte* image_cochee() const;

    qint32 lire_couleur(double x, double y) const;
    // Scrolls the main window's area so that the map pixel (x, y) is at the centre of what is
    // visible (as near as the scroll range allows).
    void centrer_sur(double x, double y);

    // The one repaint handler of the three pictures, run after `source` painted its bitmap
    // inside `expose`. Marks or overlay are drawn only when `source` is the checked picture.
    void peindre(image_carte& source, QPainter& p, const QRect& expose);
    // The selection marks inside `expose` (mode "normal").
    void marque_selection(QPainter& p, const QRect& expose);
    // The sprite overlay inside `expose` (position-entry modes); see Form1_overlay.cpp.
    void ajout_graph(QPainter& p, const QRect& expose);

    // Pointer handlers shared by the three pictures. Buttons: 1 left, 2 right, 4 middle;
    // keys: Shift 1, Ctrl 2, Alt 4.
    void picture_Mousedown(int bouton, int touches, double x, double y);
    void picture_Mousemove(bool bouton_tenu, double x, double y);
    void picture1_Mouseup(int bouton, int touches, double x, double y);

private:
    void clic_normal(int touches, int province);

    etat_application& etat_;
    MDIForm1& principale_;
    QWidget* conteneur_ = nullptr;
    image_carte* picture1_ = nullptr;
    image_carte* picture2_ = nullptr;
    image_carte* picture_id_ = nullptr;
    QImage picture_id2_;
    QImage image_temp_;
    QPointer<QAction> items_carte_[3]; // carte_1, carte_2, carte_id of the main window
    cache_bitmaps cache_overlay_;
    // Unreadable overlay bitmaps waiting to be told once the repaint is over.
    QStringList bitmaps_a_signaler_;
    bool signalement_prevu_ = false;
};
