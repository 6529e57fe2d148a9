/*
 * Turns actions, lists and the whole state into exact text, and finds the first pixel where two
 * canvases differ, so tests can compare with one EXPECT_EQ and print the difference. Two local
 * helpers, num and hex, format doubles and colours the same way for every caller.
 */
#include "tests/support/describe.h"

#include <cstdio>

namespace trelvo {

namespace {

// Seventeen digits tell any two doubles apart; only equality of descriptions matters, so
// the locale's decimal point does no harm.
std::string num(double v)
{
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.17g", v);
    return buf;
}

// Colours are printed with at least six upper-case digits, so 0xFF becomes 0x0000FF. Larger values
// take more digits, up to eight, which still fit in the buffer.
std::string hex(std::uint32_t v)
{
    char buf[16];
    std::snprintf(buf, sizeof buf, "0x%06X", static_cast<unsigned>(v));
    return buf;
}

}  // namespace

std::string describe(const handling& h)
{
    // Every field is printed in a fixed order and booleans as 1 or 0, so two actions give equal
    // strings exactly when all their fields print alike.
    return "art " + std::to_string(h.art) + " farve " + hex(h.farve) + " bredde " +
           std::to_string(h.bredde) + " streg " + (h.streg ? "1" : "0") + " (" + num(h.x1) + "," +
           num(h.y1) + ")->(" + num(h.x2) + "," + num(h.y2) + ") retning " + num(h.retning_foer) +
           "->" + num(h.retning_efter);
}

std::string describe(const Liste& liste)
{
    std::string out;
    // One indented line per action; an empty list gives an empty string.
    for (const auto& h : liste) out += "  " + describe(h) + "\n";
    return out;
}

std::string describe(const State& s)
{
    std::string out;
    auto line = [&out](const char* name, const std::string& value) {
        out += name;
        out += ' ';
        out += value;
        out += '\n';
    };
    line("model", std::to_string(s.model));
    line("afstand", std::to_string(s.afstand));
    line("stregbredde", std::to_string(s.stregbredde));
    line("stregfarve", hex(s.stregfarve));
    line("fyldfarve", hex(s.fyldfarve));
    line("kravl", s.kravl ? "1" : "0");
    line("optager", s.optager ? "1" : "0");
    line("markoer_stoerrelse", std::to_string(s.markoer_stoerrelse));
    line("midt", std::to_string(s.midt_x) + "," + std::to_string(s.midt_y));
    line("tegne", std::to_string(s.tegne_bredde) + "x" + std::to_string(s.tegne_hoejde));
    line("pos", num(s.pos_x) + "," + num(s.pos_y));
    line("retning", num(s.retning));
    line("gemt", num(s.gemt_x) + "," + num(s.gemt_y) + " " + num(s.gemt_retning));
    line("start_mappe", s.start_mappe);
    out += "billede\n" + describe(s.billede);
    out += "optagelse\n" + describe(s.optagelse);
    return out;
}

std::string pixel_difference(const raster::Canvas& expected, const raster::Canvas& actual)
{
    // Sizes are compared first, so the pixel loop never reads past the smaller canvas.
    if (expected.width() != actual.width() || expected.height() != actual.height()) {
        return "size " + std::to_string(expected.width()) + "x" + std::to_string(expected.height()) +
               " expected, got " + std::to_string(actual.width()) + "x" +
               std::to_string(actual.height());
    }
    // The scan runs row by row, so the reported pixel is the topmost difference, and within that
    // row the leftmost.
    for (int y = 0; y < expected.height(); ++y) {
        for (int x = 0; x < expected.width(); ++x) {
            if (expected.get_pixel(x, y) != actual.get_pixel(x, y)) {
                return "pixel (" + std::to_string(x) + "," + std::to_string(y) + ") " +
                       hex(expected.get_pixel(x, y)) + " expected, got " + hex(actual.get_pixel(x, y));
            }
        }
    }
    return {};
}

}  // namespace trelvo
