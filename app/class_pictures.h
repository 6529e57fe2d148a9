#pragma once
// The pictures a class hands in, one file per pupil, taken in as a whole folder: each file
// read as loading reads it, named after the pupil, counted in steps, or refused with the
// reason loading would give. Nothing here touches the window's own picture.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "raster/canvas.h"
#include "render/picture_area.h"
#include "turtle/handling.h"

namespace trelvo {

struct ClassPicture {
    std::string path;  // the file system's bytes, for opening it again
    std::string name;  // the file's name without its extension, as UTF-8: the pupil's name
    std::int32_t model = 0;
    std::int32_t afstand = 0;
    Liste liste;  // points around (0, 0)
    std::size_t steps = 0;
    std::string refusal;  // why the file cannot be used, in the interface's language; empty when it can

    bool usable() const { return refusal.empty(); }
};

// The gallery's own words.
enum class GalleryText { menu_item, title, choose_folder, print_all, swell, close, nothing_usable, no_pictures, cannot_print };
std::string gallery_text(GalleryText t, bool engelsk);

// The picture files (.tb1, .tb2, .tb3) directly in a folder, in the order the gallery shows
// them; the folder's own reason when it cannot be listed.
std::vector<std::string> picture_files(const std::string& folder, std::error_code& fejl);

// Names compared as a teacher reads a class list: letter case aside, numbers by their value
// (Ida 2 before Ida 10), and æ, ø, å after z as in the Danish alphabet.
bool name_before(std::string_view a, std::string_view b);

// The name shown for a file: its last part without the picture extension.
std::string pupil_name(std::string_view path);

// Reads one file as loading reads it, refusing a folder, a device, a pipe or a file larger
// than any list before a byte is read.
ClassPicture read_class_picture(const std::string& path, bool engelsk);
// The same for a file's bytes handed over whole (the page's picked files).
ClassPicture read_class_picture(const std::string& file_name, std::string_view bytes, bool engelsk);

// The pictures of folders and single files, in the order given, each folder's in name order.
// A name that is no folder is read as a file, so a missing one is refused with its reason.
std::vector<ClassPicture> read_class_pictures(const std::vector<std::string>& sources, bool engelsk);

// The folder a teacher would name the pictures by: the last part of the first folder given,
// else of the folder holding the first file; UTF-8.
std::string class_folder_name(const std::vector<std::string>& sources);

// What the pupil undoes one by one: every action, a played-back block counting as one.
std::size_t count_steps(const Liste& liste);

// "Ida, square lattice, 40 steps", or "Ida, cannot be used: too large".
std::string tile_description(const ClassPicture& picture, bool engelsk);
// "40 steps" / "40 trin".
std::string steps_text(std::size_t steps, bool engelsk);

// The picture on its own canvas, at most the window's drawing area.
PictureArea class_picture_area(const ClassPicture& picture);
raster::Canvas draw_class_picture(const ClassPicture& picture);

// A w by h image of the canvas made smaller to fit inside (never larger), centred on white,
// each tile pixel the average of the canvas pixels it covers, so thin lines and lattice dots
// stay visible as grey instead of vanishing between samples. 0x00BBGGRR, row by row.
std::vector<raster::Colour> shrink_to_tile(const raster::Canvas& canvas, int w, int h);

}  // namespace trelvo
