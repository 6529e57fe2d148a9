#pragma once
// The class's pictures on printed pages, laid out without a toolkit: N pictures to a page in
// a grid, each picture's pixels as blocks of one whole-number scale shared by the page, the
// pupil's name under each, the folder's name and the date at the foot, and the files that
// could not be used listed with their reasons on the last page. The same pages, made for
// swell paper, hold black only: lines at least 1.5 mm wide, each fill colour a texture, and a
// legend of textures and colour names. gui/ and web/ only paint what this says.

#include <string>
#include <vector>

#include "app/class_pictures.h"
#include "app/print_page.h"

namespace trelvo {

struct SheetOptions {
    int page_width = 0;   // the printable area in device pixels
    int page_height = 0;
    double dots_per_mm = 0;
    int per_page = 6;     // 1, 2, 4, 6 or 9
    bool swell = false;
    bool engelsk = false;
    std::string folder_name;  // UTF-8, for the foot of each page
    std::string date;         // as the caller writes dates
};

// The counts a page may hold.
bool valid_per_page(int n);

// A black stroke with round ends.
struct SheetLine {
    int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    int width = 1;
};

// A black disc around its centre.
struct SheetDot {
    int x = 0, y = 0;
    int diameter = 1;
};

// Lines and dots that show only inside the region (the painter clips to it), or a region
// filled black where the texture is solid.
struct SheetFill {
    std::vector<PrintRect> region;
    bool solid = false;
    std::vector<SheetLine> lines;
    std::vector<SheetDot> dots;
};

struct SheetText {
    enum class Align { left, centre, right };
    int x = 0, y = 0, width = 0, height = 0;  // the box the text stands in, on one line
    int size = 0;                             // the letters' height in device pixels
    Align align = Align::left;
    bool bold = false;
    std::string text;  // UTF-8
};

struct SheetPage {
    // Painted in this order: rectangles, fills, lines, dots, texts.
    std::vector<PrintRect> rects;
    std::vector<SheetFill> fills;
    std::vector<SheetLine> lines;
    std::vector<SheetDot> dots;
    std::vector<SheetText> texts;
    int scale = 1;
    // Where each picture of the page was put, in order.
    struct Placed {
        std::string name;
        int x = 0, y = 0, width = 0, height = 0;
    };
    std::vector<Placed> placed;
};

// The pages for the pictures in their order: the usable ones options.per_page to a page, the
// refused ones listed after them. No pages when no picture can be used.
int sheet_page_count(const std::vector<ClassPicture>& pictures, const SheetOptions& options);
SheetPage lay_out_sheet(const std::vector<ClassPicture>& pictures, const SheetOptions& options, int page);

// The thinnest line swell paper raises clearly.
inline constexpr double kSwellLineMm = 1.5;

}  // namespace trelvo
