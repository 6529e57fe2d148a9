#pragma once
// The keys a desktop user expects, beside F1: each goes to its menu item or button, so it
// acts exactly as that does; while the item is greyed, its handler still hears the key and
// says why it does nothing.

#include "gui/controls.h"

class QWidget;

void add_shortcuts(const Controls& c, QWidget* window);
