#pragma once
// The map window: an MDI child without a frame that shows map 1, map 2 or the id map, one at a
// time, at a zoom (one bitmap pixel per screen pixel at 100 %). Each picture is as large as
// its bitmap at the zoom, and the main window's MDI area scrolls the window when it is larger.

#include "core/gfx/index_overlay.h"
#include "core/gfx/overlay.h"
#include "core/map/cache_bitmaps.h"
#include "core/map/lecture_carte.h"
#include "core/map/vue_carte.h"
#include "core/theme/theme_carte.h"

#include <QImage>
#include <QMdiSubWindow>
#include <QPointer>
#include <QWidget>
#include <atomic>
#include <map>
#include <optional>
#include <thread>

class Form1;
class QAction;
class QPainter;
class QMdiArea;

// One map picture: paints the exposed part of its bitmap (never drawn onto, so every repaint
// restores it), then hands the same painter to the window's repaint handler. Its pointer
// events go to the window's handlers.
class image_carte : public QWidget {
    Q_OBJECT
public:
    image_carte(const QString& nom, Form1& fenetre, QWidget* parent);
    void fixer_image(const QImage& image);
    const QImage& image() const { return image_; }
    // The thematic picture: its image is the id map, drawn through the colours of the ids.
    void fixer_thematique(bool t) { thematique_ = t; }
    bool thematique() const { return thematique_; }

protected:
    void paintEvent(QPaintEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void wheelEvent(QWheelEvent* e) override;
    void leaveEvent(QEvent* e) override;

private:
    Form1& fenetre_;
    QImage image_;
    bool thematique_ = false;
    // Dragging the map with the middle button: where the drag started, the scroll then, and
    // whether the pointer moved (a middle click that did not move acts as a click).
    bool glisse_ = false;
    bool glisse_deplace_ = false;
    QPointF depart_glisse_;
    QPoint defilement_depart_;
};

// Every province id, for a change that may touch them all (a province file read).
QList<int> tous_les_ids();

class comparaison_document;
class document_provinces;
class registre_gfx;
class reglages_programme;
struct cartes_ouvertes;
struct catalogue_langue;
struct outil_carte;

// What the map window works on: the document it shows and edits, the texts of its messages,
// the sprite registry and the drawings' folder of the overlay, the maps open and the map tool.
struct liens_carte {
    document_provinces& document;
    const catalogue_langue& langue;
    registre_gfx& gfx;
    const reglages_programme& reglages;
    const cartes_ouvertes& cartes;
    outil_carte& outil;
};

class Form1 : public QMdiSubWindow {
    Q_OBJECT
public:
    // The creation of the window from bitmaps already read: Picture1 shown, the other two
    // hidden, the window at the id map's size, `etape_port` back to 0. `carte_cochee` is the
    // Carte item checked in the menu (1, 2, 3, or another number for none), which the
    // creation does not show: marks and overlay go to its picture all the same.
    // `theme` says whether and how the map is coloured by a column.
    Form1(const liens_carte& liens, int carte_cochee, theme_carte& theme,
          const bitmaps_carte& bitmaps, QWidget* parent = nullptr);
    ~Form1() override;

    image_carte* Picture1() const { return picture1_; }
    image_carte* Picture2() const { return picture2_; }
    image_carte* Picture_id() const { return picture_id_; }
    // The map coloured by the chosen column, shown in place of the others while one is chosen.
    image_carte* Picture_theme() const { return picture_theme_; }
    // The id map as read: the same pixels as Picture_id's bitmap, never drawn onto.
    const QImage& Picture_id2() const { return picture_id2_; }
    // Staging bitmap of the overlay.
    QImage& image_temp() { return image_temp_; }
    // The overlay's bitmaps, read once per file and modification time.
    cache_bitmaps& cache_overlay() { return cache_overlay_; }

    // Carte item 1, 2 or 3 (Carte Id) chosen: its picture shown, the other two hidden.
    void montrer_carte(int numero);
    // The Carte item checked, whose picture takes the marks and the overlay; checking one
    // does not show it.
    int carte_cochee() const { return carte_cochee_; }
    void cocher_carte(int numero) { carte_cochee_ = numero; }
    // Repaints Picture2, Picture1, Picture_id and Picture_theme, in this order; only a visible
    // one paints.
    void repeindre();
    // The whole map as shown (the picture, the marks or the overlay) at zoom step `zoom`, the
    // legend in a corner while the map is coloured by a column.
    QImage image_exportee(int zoom);
    // The picture of the checked Carte item, where marks and overlay go; null if none.
    image_carte* image_cochee() const;

    qint32 lire_couleur(double x, double y) const;

    // The zoom: an index of the steps of vue_carte.h (zoom_100 at 100 %).
    int zoom() const { return zoom_; }
    facteur_zoom facteur() const { return zoom_numero(zoom_); }
    // Sets the zoom, keeping the map pixel under `ancre` (a point of the MDI area's viewport)
    // where it is; without an anchor, the centre of the visible area stays.
    void fixer_zoom(int index, std::optional<QPoint> ancre = std::nullopt);
    void zoom_plus() { fixer_zoom(zoom_ + 1); }
    void zoom_moins() { fixer_zoom(zoom_ - 1); }
    void zoom_100() { fixer_zoom(::zoom_100); }
    // The largest zoom at which the whole map fits in the MDI area, scrolled to the origin.
    void zoom_tout();
    // Scrolls so that map pixel (x, y) is at the centre of the visible area (as near as the
    // scroll bars allow).
    void centrer_sur(double x, double y);
    // The map point under a point of the MDI area's viewport, and the scroll that puts a map
    // point under a viewport point (as far as the scroll bars allow).
    QPointF point_sous(QPoint vue) const;
    void placer_sous(QPointF point, QPoint vue);
    // Scrolls by screen pixels.
    void defiler(int dx, int dy);
    QPoint defilement() const;
    void fixer_defilement(QPoint valeur);
    // The part of the map in sight, in map pixels.
    QRectF zone_visible() const;
    // A map pixel under a point of a picture, at the current zoom: the point itself at 100 %,
    // so that the pointer rules read exactly what they read without a zoom.
    QPointF point_carte(QPointF ecran) const;
    // The picture on show (Picture1 unless a Carte item showed another).
    image_carte* image_visible() const;
    // The reduced copies of a shown bitmap, once the worker has made them (null until then).
    const reductions_carte* reductions_de(const QImage& image) const;
    // Waits until the worker has made the reduced copies and they are in use.
    void attendre_reductions();

    // The overlay's elements by area, kept in step with the province table: rereads the
    // positions of the provinces `ids` (after an edit, a read of the province file...).
    void provinces_changees(const QList<int>& ids);
    const index_overlay& index() const { return index_; }

    // What a turn of the wheel does over the map: Ctrl zooms about the pointer, Shift and the
    // horizontal wheel scroll sideways, the wheel scrolls up and down.
    void molette(QWheelEvent* e);

    // The one repaint handler of the three pictures, run after `source` painted its bitmap
    // inside `expose`. Marks or overlay are drawn only when `source` is the checked picture.
    void peindre(image_carte& source, QPainter& p, const QRect& expose);
    // The same at a zoom other than 100 %: the map, then the marks or the overlay, are drawn
    // into an image of the exposed part of the screen.
    void peindre_au_zoom(image_carte& source, QPainter& p, const QRect& expose);
    // Draws what `source` shows at zoom z into `cible` (top-left at screen pixel `origine`):
    // its map, then the marks or the overlay when it is the checked picture.
    void dessiner_vue(image_carte& source, QImage& cible, QPoint origine, facteur_zoom z);
    // The selection marks inside `expose` (mode "normal").
    void marque_selection(QPainter& p, const QRect& expose);
    // The provinces that differ from a compared file get a ring of their own colour, beside
    // the selection's dots (mode "normal"); null: none.
    void marquer_differences(const comparaison_document* comparaison);
    // The ring's colour.
    static QColor couleur_difference();
    // The sprite overlay inside `expose` (position-entry modes); see Form1_overlay.cpp.
    void ajout_graph(QPainter& p, const QRect& expose);
    // The overlay's copies that meet `zone` (map pixels), in drawing order.
    plan_overlay plan_visible(const QRect& zone);

    // Pointer handlers shared by the three pictures. Buttons: 1 left, 2 right, 4 middle;
    // keys: Shift 1, Ctrl 2, Alt 4.
    void picture_Mousedown(int bouton, int touches, double x, double y);
    void picture_Mousemove(bool bouton_tenu, double x, double y);
    // The pointer left the map: no id is under it any more.
    void pointeur_sorti();
    void picture1_Mouseup(int bouton, int touches, double x, double y);

protected:
    void showEvent(QShowEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

signals:
    // The zoom or the part of the map in sight changed.
    void vue_changee();
    // The zoom step changed (see `zoom`).
    void zoom_change(int zoom);
    // Another picture is on show, or the reduced copies of the pictures are ready.
    void image_changee();
    // A click that selects: the province under the pointer alone, or added to the selection.
    void province_cliquee(int id, bool ajouter);
    // The id under the pointer as it moves over the map; -1 when it leaves the map.
    void province_survolee(int id);
    // Overlay bitmaps that could not be read, each told once in the run (after the repaint
    // that met them, never from inside it).
    void bitmaps_illisibles(const QStringList& textes);

private:
    void clic_normal(int touches, int province);
    QMdiArea* zone() const;
    void appliquer_taille();
    void vue_modifiee();
    // The chosen column changed: the thematic picture shown or left, and repainted.
    void theme_change();
    // The document changed cells: the overlay shows them at once, unless this window's own
    // click made the change and repaints as its rule says.
    void cellules_changees(const QList<int>& ids, const QList<int>& colonnes);

    // The rings of the differing provinces inside `zone` (map pixels), drawn by `p` whose
    // origin is map pixel `origine` at zoom `z`.
    void anneaux_differences(QPainter& p, const QRect& zone, QPointF origine, double z);
    const comparaison_document* comparaison_ = nullptr;

    // True while this window writes into the document.
    bool ecriture_en_cours_ = false;

    liens_carte liens_;
    int carte_cochee_ = 1;
    QWidget* conteneur_ = nullptr;
    image_carte* picture1_ = nullptr;
    image_carte* picture2_ = nullptr;
    image_carte* picture_id_ = nullptr;
    image_carte* picture_theme_ = nullptr;
    theme_carte& theme_;
    // The id map reduced by 4, 8 and 16 for the thematic picture at small zooms.
    std::vector<QImage> reductions_id_;
    QImage picture_id2_;
    QImage image_temp_;
    cache_bitmaps cache_overlay_;
    // Unreadable overlay bitmaps waiting to be told once the repaint is over.
    QStringList bitmaps_a_signaler_;
    bool signalement_prevu_ = false;

    int zoom_ = ::zoom_100;
    QImage tampon_ecran_; // the exposed part of the screen at a zoom, reused between paints
    index_overlay index_;
    int angle_molette_ = 0; // the part of a wheel notch not yet turned into a zoom step
    // Reduced copies by the bitmap's data, filled by the worker thread once.
    std::map<const uchar*, reductions_carte> reductions_;
    std::atomic<bool> arret_reductions_{false};
    std::thread travail_reductions_;
    // How far from its position an overlay copy may reach: grows with the bitmaps met.
    int marge_overlay_ = 256;
};
