#pragma once
// A canvas into a PNG file, written whole or not at all.

#include <QString>

#include "raster/canvas.h"

// Writes beside the target and renames over it only when every byte is written, so a
// failure leaves no file, or an older file of that name as it was. Returns the system's
// or the encoder's reason on failure, an empty string on success.
QString write_png(const raster::Canvas& canvas, const QString& path);
