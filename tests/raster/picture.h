#pragma once
// Tiny canvases written as text, one character a pixel, so a test shows the pixels it
// expects: '.' white, '#' black, 'r' red, 'g' green, '?' anything else.

#include <string>

#include "raster/canvas.h"

namespace raster::testing {

inline constexpr Colour kRed = 0x0000FF;
inline constexpr Colour kGreen = 0x00FF00;

inline std::string picture(const Canvas& canvas) {
    std::string out;
    for (int y = 0; y < canvas.height(); ++y) {
        for (int x = 0; x < canvas.width(); ++x) {
            switch (canvas.get_pixel(x, y)) {
                case kWhite: out += '.'; break;
                case kBlack: out += '#'; break;
                case kRed: out += 'r'; break;
                case kGreen: out += 'g'; break;
                default: out += '?'; break;
            }
        }
        out += '\n';
    }
    return out;
}

}  // namespace raster::testing
