#pragma once
// A picture file rendered as the window shows it after loading it, lattice and picture but
// no cursor: pictures for a worksheet or a class page, made without a window or a display.

#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <variant>

#include "files/drawing_file.h"
#include "raster/canvas.h"

namespace trelvo {

struct ExportSize {
    int width = 0;
    int height = 0;
};

// The drawing area of the window maximised on a 1920 x 1080 screen that it fills: the
// screen less the left band (105) and the white panel's bevel (2) across, and less the
// menu bar, the top band (64) and the bevel down. A GUI test holds it to the real layout.
inline constexpr ExportSize kStandardExportSize{1813, 993};

// Each side at most this many pixels: a worksheet page at 600 dpi still fits, and a typing
// slip such as 80000x60000 is refused instead of asking for tens of gigabytes.
inline constexpr int kLargestExportSide = 8192;

// "WxH" (an x or X between two whole numbers, nothing else), each side 1..kLargestExportSide.
std::optional<ExportSize> parse_export_size(std::string_view text);

enum class Language { danish, english };

// Why a picture file cannot be exported.
struct ExportError {
    enum class Kind {
        not_a_picture_name,  // not *.tb1, *.tb2 or *.tb3
        cannot_open,         // missing, a folder, a device or a pipe, unreadable, too large
        unusable,            // the reader refused the content; fejl says where
        too_few_steps,       // fewer steps than asked for; trin says how many it has
    };
    Kind kind = Kind::not_a_picture_name;
    files::FilFejl fejl{};
    std::error_code open_error{};  // for cannot_open
    std::size_t trin = 0;          // for too_few_steps

    // One line for the command line, starting "trelvo: ".
    std::string message(const std::string& path, Language language) const;
};

class RenderedPicture {
public:
    RenderedPicture(raster::Canvas canvas) : v_(std::move(canvas)) {}
    RenderedPicture(ExportError error) : v_(std::move(error)) {}

    bool ok() const { return v_.index() == 0; }
    const raster::Canvas& canvas() const { return std::get<0>(v_); }
    const ExportError& error() const { return std::get<1>(v_); }

private:
    std::variant<raster::Canvas, ExportError> v_;
};

// Reads the picture file whole and rebuilds it on a drawing area of the given size, the
// centre fixed as the window's first activation fixes it. Nothing is drawn for a file the
// window would refuse. With trin, only the picture's first that many steps (one step being
// what one undo takes back): the picture as the replay shows it there, without the turtle.
RenderedPicture render_picture_file(const std::string& path, ExportSize size,
                                    std::optional<std::size_t> trin = std::nullopt);

}  // namespace trelvo
