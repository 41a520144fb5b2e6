#pragma once
// The language file and the one caption lookup used by every window.

#include "app/etat_application.h"

#include <optional>

// The text of the last "MENU_" entry whose code matches `code` (exactly, or without regard to
// case), or nothing when no entry matches: the control then keeps its built-in caption.
std::optional<QString> legende(const etat_application& etat, QStringView code, bool exact);
