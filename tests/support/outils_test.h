#pragma once
// Helpers shared by the tests of windows: answering the modal boxes that an action opens, and
// the helpers of outils_fichiers.h.

#include "outils_fichiers.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QWidget>
#include <functional>

namespace outils_test {

// Answers every message box that appears, until stopped: each answer is recorded with the
// box's text, and `reponse` chooses the button.
class repondeur {
public:
    explicit repondeur(QMessageBox::StandardButton reponse = QMessageBox::Ok) : reponse_(reponse) {
        QObject::connect(&minuterie_, &QTimer::timeout, [this] { repondre(); });
        minuterie_.start(20);
    }
    // Each box answered by what `selon` says for its text.
    explicit repondeur(std::function<QMessageBox::StandardButton(const QString&)> selon)
        : repondeur(QMessageBox::Ok) {
        selon_ = std::move(selon);
    }
    ~repondeur() { minuterie_.stop(); }
    void fixer_reponse(QMessageBox::StandardButton r) { reponse_ = r; }
    QStringList textes;
    QList<QMessageBox::Icon> icones;
    QList<QMessageBox::StandardButton> defauts; // each box's default button
    QStringList boutons; // each box's button captions, in the box's order, joined by "|"

private:
    void repondre() {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            auto* boite = qobject_cast<QMessageBox*>(w);
            if (!boite || !boite->isVisible()) continue;
            textes << boite->text();
            icones << boite->icon();
            defauts << boite->standardButton(boite->defaultButton());
            QStringList legendes;
            for (QAbstractButton* b : boite->buttons())
                legendes << b->text();
            boutons << legendes.join(u'|');
            QAbstractButton* b = boite->button(selon_ ? selon_(boite->text()) : reponse_);
            if (!b) b = boite->button(QMessageBox::Ok);
            if (!b) b = boite->buttons().value(0);
            if (b) b->click();
        }
    }
    QMessageBox::StandardButton reponse_;
    std::function<QMessageBox::StandardButton(const QString&)> selon_;
    QTimer minuterie_;
};

// Acts on a window named `nom` (a modal window that the next action opens) as soon as it is
// shown: `action` receives it, once per window shown. Arm it before that action; `fois` counts
// the windows met.
class quand_visible {
public:
    quand_visible(const QString& nom, std::function<void(QWidget*)> action)
        : nom_(nom), action_(std::move(action)) {
        QObject::connect(&minuterie_, &QTimer::timeout, [this] { regarder(); });
        minuterie_.start(20);
    }
    ~quand_visible() { minuterie_.stop(); }
    int fois = 0;

private:
    void regarder() {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (w->objectName() != nom_ || !w->isVisible() || w == dernier_) continue;
            dernier_ = w;
            ++fois;
            action_(w);
            return;
        }
    }
    QString nom_;
    std::function<void(QWidget*)> action_;
    QPointer<QWidget> dernier_;
    QTimer minuterie_;
};

// Drops the offscreen platform's notices about window features it lacks ("This plugin does
// not support raise()"), which say nothing about the program; every other message goes on.
inline QtMessageHandler& gestionnaire_precedent() {
    static QtMessageHandler h = nullptr;
    return h;
}
inline void filtrer_messages(QtMsgType type, const QMessageLogContext& contexte,
                             const QString& message) {
    if (message.startsWith(QLatin1String("This plugin does not support"))) return;
    if (gestionnaire_precedent()) gestionnaire_precedent()(type, contexte, message);
}
inline void taire_notes_offscreen() {
    if (!gestionnaire_precedent())
        gestionnaire_precedent() = qInstallMessageHandler(filtrer_messages);
}

} // namespace outils_test
