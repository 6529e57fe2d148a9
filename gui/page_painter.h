#pragma once
// Paints a laid-out page on a printer: the rectangles, then the name.

#include <QImage>

#include "app/print_page.h"
#include "raster/canvas.h"

class QPrinter;

// One page; false when the printer could not be opened or the job failed.
bool paint_page(QPrinter& printer, const trelvo::PrintPage& page);

// A canvas as an image of its own pixels, independent of the canvas afterwards.
QImage canvas_image(const raster::Canvas& canvas);
