#pragma once

#include <QMouseEvent>
#include <QSlider>
#include <QWheelEvent>
#include <functional>

// A slider that reports the release of a mouse button pressed on it, once the slider has
// taken its final position. The wheel and the keys leave it alone: they would move it without
// writing, and it would show a value that is not stored.
class curseur_panneau : public QSlider {
public:
    using QSlider::QSlider;
    std::function<void()> relache;

protected:
    void mouseReleaseEvent(QMouseEvent* e) override {
        QSlider::mouseReleaseEvent(e);
        if (relache) relache();
    }
    void wheelEvent(QWheelEvent* e) override { e->ignore(); }
    void keyPressEvent(QKeyEvent* e) override { e->ignore(); }
};
