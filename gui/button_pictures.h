#pragma once
// The pictures on the move and recorder buttons, drawn here rather than shipped as files.

#include <QPixmap>

namespace pictures {

QPixmap arrow_up();        // step forward
QPixmap line_over_tip();   // step back: a line above a small triangle pointing up
QPixmap flag_left();       // turn left: a shaft with a flag at its top
QPixmap flag_right();      // turn right
QPixmap record();          // a red block
QPixmap stop();            // a black block
QPixmap play();            // a green triangle pointing right, outlined

}  // namespace pictures
