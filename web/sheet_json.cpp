/*
 * Serialises laid-out sheet pages as JSON for the browser's print view and fixes the page size the
 * browser prints on. Each array is built by appending values with trailing commas, then closing it
 * with close_array, which drops the last comma. sheets_json first forces the browser page onto the
 * options, then counts the pages and lays out and serialises each in turn.
 */
#include "web/sheet_json.h"

#include <cstdio>

namespace trelvo::web {

namespace {

// 1200 printer pixels an inch on A4 (595 x 842 points) less 10 points all round.
constexpr int kDpi = 1200;
// A4's 595 points less two 10-point margins gives 575 points; at 1200 an inch that is 575*1200/72
// = 9583 pixels after integer division, and the height is 822*1200/72 = 13700.
constexpr int kPrintableWidth = (575 * kDpi) / 72;
constexpr int kPrintableHeight = (822 * kDpi) / 72;

void number(std::string& out, long v)
{
    out += std::to_string(v);
    out += ',';
}

// After a bare '[' nothing is dropped, so an empty list comes out as [].
void close_array(std::string& out)
{
    if (out.back() == ',') out.pop_back();
    out += ']';
}

void text(std::string& out, const std::string& s)
{
    out += '"';
    for (const char c : s) {
        const auto u = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (u < 0x20) {
            char esc[8];
            std::snprintf(esc, sizeof esc, "\\u%04x", u);
            out += esc;
        } else {
            out += c;
        }
    }
    out += '"';
}

void lines(std::string& out, const std::vector<SheetLine>& ls)
{
    out += '[';
    for (const SheetLine& l : ls) {
        number(out, l.x1), number(out, l.y1), number(out, l.x2), number(out, l.y2), number(out, l.width);
    }
    close_array(out);
}

void dots(std::string& out, const std::vector<SheetDot>& ds)
{
    out += '[';
    for (const SheetDot& d : ds) number(out, d.x), number(out, d.y), number(out, d.diameter);
    close_array(out);
}

void rects(std::string& out, const std::vector<PrintRect>& rs)
{
    out += '[';
    for (const PrintRect& r : rs) {
        number(out, r.x), number(out, r.y), number(out, r.width), number(out, r.height);
        // Only the bits under raster::kColourMask are written as the colour.
        number(out, static_cast<long>(r.colour & raster::kColourMask));
    }
    close_array(out);
}

}  // namespace

SheetOptions browser_sheet_options(SheetOptions options)
{
    options.page_width = kPrintableWidth;
    options.page_height = kPrintableHeight;
    // About 47.24 pixels per millimetre.
    options.dots_per_mm = kDpi / 25.4;
    return options;
}

std::string sheet_json(const SheetPage& page)
{
    std::string out = "{\"rects\":";
    rects(out, page.rects);
    out += ",\"fills\":[";
    for (const SheetFill& f : page.fills) {
        out += "{\"region\":";
        rects(out, f.region);
        out += f.solid ? ",\"solid\":1,\"lines\":" : ",\"solid\":0,\"lines\":";
        lines(out, f.lines);
        out += ",\"dots\":";
        dots(out, f.dots);
        out += "},";
    }
    close_array(out);
    out += ",\"lines\":";
    lines(out, page.lines);
    out += ",\"dots\":";
    dots(out, page.dots);
    out += ",\"texts\":[";
    for (const SheetText& t : page.texts) {
        // The alignment becomes an SVG anchor name: centre gives middle, right gives end, and
        // anything else gives start.
        out += "{\"x\":" + std::to_string(t.x) + ",\"y\":" + std::to_string(t.y) + ",\"w\":" + std::to_string(t.width) +
               ",\"h\":" + std::to_string(t.height) + ",\"size\":" + std::to_string(t.size) + ",\"align\":\"" +
               (t.align == SheetText::Align::centre ? "middle" : t.align == SheetText::Align::right ? "end" : "start") +
               "\",\"bold\":" + (t.bold ? "1" : "0") + ",\"text\":";
        text(out, t.text);
        out += "},";
    }
    close_array(out);
    out += '}';
    return out;
}

std::string sheets_json(const std::vector<ClassPicture>& pictures, const SheetOptions& options)
{
    // The count and every layout use the same forced options, so their page sizes agree.
    const SheetOptions o = browser_sheet_options(options);
    std::string out = "[";
    const int pages = sheet_page_count(pictures, o);
    for (int i = 0; i < pages; ++i) {
        out += sheet_json(lay_out_sheet(pictures, o, i));
        out += ',';
    }
    close_array(out);
    return out;
}

}  // namespace trelvo::web
