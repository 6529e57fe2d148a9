#pragma once
// The keys a desktop user expects, beside F1: each goes to its menu item or button, so it
// acts exactly as that does and does nothing while it is disabled.

#include "gui/controls.h"

class QWidget;

void add_shortcuts(const Controls& c, QWidget* window);
