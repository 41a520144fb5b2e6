#pragma once
// The panel's selection box `sélection`, read and written by the map window and the Mode menu
// whatever kind of text control the panel gives it.

#include <QString>

class QWidget;

// The box's text; empty when `fenetre` holds no such box.
QString texte_selection(const QWidget* fenetre);
// Replaces the box's text; false when `fenetre` holds no such box.
bool fixer_texte_selection(QWidget* fenetre, const QString& texte);
