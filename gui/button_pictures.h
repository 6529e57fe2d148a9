#pragma once
// The pictures on the move and recorder buttons, drawn here rather than shipped as files.
// Each is drawn at the screen's density, so a high-density screen gets sharp edges rather
// than a blown-up small picture.

#include <QPixmap>

namespace pictures {

QPixmap arrow_up(qreal density);        // step forward
QPixmap line_over_tip(qreal density);   // step back: a line above a small triangle pointing up
QPixmap flag_left(qreal density);       // turn left: a shaft with a flag at its top
QPixmap flag_right(qreal density);      // turn right
QPixmap record(qreal density);          // a red block
QPixmap stop(qreal density);            // a black block
QPixmap play(qreal density);            // a green triangle pointing right, outlined

}  // namespace pictures
