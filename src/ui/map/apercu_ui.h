#pragma once
// The overview of the map window: a dock of the main window (objectName "apercu") with the
// whole shown map, small, and the part in sight drawn as a rectangle. A click or a drag in it
// brings that part of the map into sight. It hides itself while the whole map is in sight.
// The main window docks it; it follows the map window's signals alone.

#include <QDockWidget>
#include <QImage>

class Form1;

class apercu_carte : public QDockWidget {
    Q_OBJECT
public:
    apercu_carte(Form1& carte, QWidget* parent = nullptr);

    // The overview's picture as drawn (the map and the rectangle), for the tests.
    QWidget* image() const { return image_; }
    // Where the map's rectangle lies in the picture.
    QRect rect_carte() const;
    // The rectangle of the part in sight, in the picture.
    QRect rect_visible() const;
    // The map point under a point of the picture.
    QPointF point_carte(QPointF point) const;

    // Shows or hides the dock by whether the whole map is in sight, and redraws it.
    void mettre_a_jour();

protected:
    bool eventFilter(QObject* objet, QEvent* e) override;

private:
    const QImage& miniature();

    Form1& carte_;
    QWidget* image_ = nullptr;
    QImage miniature_;
    const void* source_miniature_ = nullptr;
    bool source_reduite_ = false;
    QObject* zone_suivie_ = nullptr;
};
