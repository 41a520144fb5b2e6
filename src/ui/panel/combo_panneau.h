#pragma once

#include <QComboBox>
#include <QKeyEvent>
#include <QWheelEvent>

// A combo box that writes only a line picked from its open list: on a closed box the wheel,
// the moving keys and the typed letters, which would change the line and write its code,
// do nothing. The keys that open the list (F4, Alt+Down, Space) still do.
class combo_panneau : public QComboBox {
public:
    using QComboBox::QComboBox;

protected:
    void wheelEvent(QWheelEvent* e) override { e->ignore(); }
    void keyPressEvent(QKeyEvent* e) override {
        switch (e->key()) {
        case Qt::Key_Down:
            if (e->modifiers() & Qt::AltModifier) break;
            [[fallthrough]];
        case Qt::Key_Up:
        case Qt::Key_PageUp:
        case Qt::Key_PageDown:
        case Qt::Key_Home:
        case Qt::Key_End:
            return;
        case Qt::Key_Space:
            break;
        default:
            if (!e->text().isEmpty() && e->text().front().isPrint()) return;
        }
        QComboBox::keyPressEvent(e);
    }
};
