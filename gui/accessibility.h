#pragma once
// What a screen reader learns from our own widgets, which Qt cannot know: a colour grid is a
// choice with its colour as the value, the drawing area a picture with the turtle's place as
// its description, the help window a window. Installed once for the application.

class QObject;
class QString;
class QWidget;

void install_accessibility();

// The drawing area's description changed: assistive technology is told, the focus stays.
void announce_description(QObject* drawing_area);

// A sentence for the screen reader at once, whatever has the focus.
void announce_text(QWidget* window, const QString& text);
