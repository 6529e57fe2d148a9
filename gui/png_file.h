#pragma once
// A canvas into a PNG file, written whole or not at all.

#include <QString>

#include <string>

#include "app/picture_export.h"
#include "raster/canvas.h"

// Encodes the whole PNG first, then saves it as the file commands save a picture: through a
// nameless temporary file beside the real target, so a failure (a full disk, a size limit)
// leaves no file, or an older file of that name as it was; a folder, a device or a pipe by
// the name is refused and left alone. path is the file system's bytes. Returns the reason in
// the given language on failure, an empty string on success.
QString write_png(const raster::Canvas& canvas, const std::string& path, trelvo::Language language);
