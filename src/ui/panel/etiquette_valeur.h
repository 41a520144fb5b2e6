#pragma once

#include <QFrame>
#include <QLabel>
#include <QMouseEvent>
#include <functional>

// A value label; the drawing variant labels also report a click (press and release of the
// left button on the label).
class etiquette_valeur : public QLabel {
public:
    explicit etiquette_valeur(QWidget* parent) : QLabel(parent) {
        setTextFormat(Qt::PlainText); // a cell is shown as stored, never as markup
        setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
        setMinimumHeight(22);
    }
    std::function<void()> clic;

protected:
    void mousePressEvent(QMouseEvent* e) override {
        presse_ = e->button() == Qt::LeftButton;
        QLabel::mousePressEvent(e);
    }
    void mouseReleaseEvent(QMouseEvent* e) override {
        const bool dessus = presse_ && e->button() == Qt::LeftButton && rect().contains(e->pos());
        presse_ = false;
        QLabel::mouseReleaseEvent(e);
        if (dessus && clic) clic();
    }

private:
    bool presse_ = false;
};
