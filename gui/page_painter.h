#pragma once
// Paints a laid-out page on a printer: the rectangles, then the name.

#include <QImage>

#include "app/print_page.h"
#include "raster/canvas.h"

class QPagedPaintDevice;

// One page on a printer or a PDF writer; false when it could not be opened or the job failed.
bool paint_page(QPagedPaintDevice& printer, const trelvo::PrintPage& page);

// A canvas as an image of its own pixels, independent of the canvas afterwards.
QImage canvas_image(const raster::Canvas& canvas);
