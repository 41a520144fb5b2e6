/*
 * Finds the selection box by its object name below a window, then tries the three Qt text controls
 * in turn to read or replace its plain text. A missing box and a widget of another kind end the
 * same way, since the casts give null for both.
 */
#include "map/boite_selection_ui.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QWidget>

namespace {

QWidget* boite(const QWidget* fenetre) {
    return fenetre ? fenetre->findChild<QWidget*>(QStringLiteral("sélection")) : nullptr;
}

} // namespace

QString texte_selection(const QWidget* fenetre) {
    QWidget* b = boite(fenetre);
    if (auto* l = qobject_cast<QLineEdit*>(b)) return l->text();
    if (auto* p = qobject_cast<QPlainTextEdit*>(b)) return p->toPlainText();
    if (auto* t = qobject_cast<QTextEdit*>(b)) return t->toPlainText();
    return {};
}

bool fixer_texte_selection(QWidget* fenetre, const QString& texte) {
    QWidget* b = boite(fenetre);
    if (auto* l = qobject_cast<QLineEdit*>(b)) {
        l->setText(texte);
        return true;
    }
    if (auto* p = qobject_cast<QPlainTextEdit*>(b)) {
        p->setPlainText(texte);
        return true;
    }
    if (auto* t = qobject_cast<QTextEdit*>(b)) {
        // Set as plain text, so characters that look like markup stay literal.
        t->setPlainText(texte);
        return true;
    }
    return false;
}
