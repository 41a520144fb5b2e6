#pragma once

#include <QCheckBox>
#include <QEvent>
#include <QKeyEvent>

// The keys that toggle a button: the keyboard writes nothing, so it must not change what the
// button shows either, or the panel would disagree with the table.
inline bool touche_bascule(const QKeyEvent* e) {
    return e->key() == Qt::Key_Space || e->key() == Qt::Key_Select;
}

// An option button or check box that tells whether a point lies on its clickable part, so
// that a press beside the caption writes nothing, as it selects nothing. Only the mouse
// changes it: the toggling keys and a caption's shortcut merely give it the focus.
template <typename Bouton> class bouton_panneau : public Bouton {
public:
    using Bouton::Bouton;
    bool touche(const QPoint& p) const { return this->hitButton(p); }

protected:
    bool event(QEvent* e) override {
        if (e->type() == QEvent::Shortcut) {
            this->setFocus(Qt::ShortcutFocusReason);
            return true;
        }
        return Bouton::event(e);
    }
    void keyPressEvent(QKeyEvent* e) override {
        if (touche_bascule(e)) return;
        Bouton::keyPressEvent(e);
    }
    void keyReleaseEvent(QKeyEvent* e) override {
        if (touche_bascule(e)) return;
        Bouton::keyReleaseEvent(e);
    }
};
using case_panneau = bouton_panneau<QCheckBox>;
