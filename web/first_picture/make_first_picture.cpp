// The window's first picture (the empty lattice and the turtle at the centre, as the core
// draws it at the first activation), written for the page's small start script, which shows
// it before the core's code has arrived. What the script cannot work out for itself comes
// from the core here: the spacing, the paper's colour and its edge's, the dots' colour, and the turtle's pixels
// around the centre. The script lays the dots out as the lattice does.
//
//   make_first_picture OUTPUT.json
//
// Before it writes anything it checks, for areas of many sizes, that the core's picture is
// exactly the plain lattice with those pixels at the centre; the build fails if the core ever
// starts another way.

#include <cstdio>
#include <fstream>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "app/quiet_port.h"
#include "app/tform1.h"
#include "render/gitter.h"
#include "render/redraw.h"

namespace {

using trelvo::State;

struct Start {
    State state;
    raster::Canvas screen;
};

Start first_picture(int width, int height)
{
    trelvo::QuietPort port;
    trelvo::TForm1 form(port);
    form.FormCreate();
    form.FormActivate(width, height);
    form.PaintBox1Paint();
    return {form.state(), form.skaerm()};
}

// The lattice alone, drawn by the core's own lattice code on blank paper.
raster::Canvas plain(const State& s, int width, int height)
{
    raster::Canvas c(width, height);
    trelvo::blank(c, width, height);
    trelvo::gitter(s, c);
    return c;
}

using Offsets = std::map<std::pair<int, int>, raster::Colour>;

// The pixels where the picture differs from the plain lattice, by their place from the centre.
Offsets turtle(const Start& p)
{
    const raster::Canvas base = plain(p.state, p.screen.width(), p.screen.height());
    Offsets out;
    for (int y = 0; y < p.screen.height(); ++y)
        for (int x = 0; x < p.screen.width(); ++x)
            if (p.screen.get_pixel(x, y) != base.get_pixel(x, y))
                out[{x - p.state.midt_x, y - p.state.midt_y}] = p.screen.get_pixel(x, y);
    return out;
}

bool same_start(const Start& p, const Offsets& marks, const State& reference)
{
    if (p.state.model != reference.model || p.state.afstand != reference.afstand) return false;
    raster::Canvas expected = plain(p.state, p.screen.width(), p.screen.height());
    for (const auto& [at, colour] : marks) {
        const int x = p.state.midt_x + at.first;
        const int y = p.state.midt_y + at.second;
        if (x >= 0 && y >= 0 && x < expected.width() && y < expected.height()) expected.set_pixel(x, y, colour);
    }
    for (int y = 0; y < expected.height(); ++y)
        for (int x = 0; x < expected.width(); ++x)
            if (p.screen.get_pixel(x, y) != expected.get_pixel(x, y)) return false;
    return true;
}

std::string css(raster::Colour c)
{
    char out[8];
    std::snprintf(out, sizeof out, "#%02x%02x%02x", c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF);
    return out;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_first_picture OUTPUT.json\n");
        return 2;
    }
    const Start reference = first_picture(241, 163);
    const Offsets marks = turtle(reference);
    if (reference.state.model != 1 && reference.state.model != 2) {
        std::fprintf(stderr, "make_first_picture: the start script lays out square lattices only\n");
        return 1;
    }
    // The turtle inverts what lies under it: in an area smaller than a lattice spacing it
    // reaches the paper's edge, whose pixels it turns another colour than the ones kept here,
    // so those areas are left to the core. Every size from there up to a few spacings, then
    // the sizes of real screens.
    const int least = reference.state.afstand;
    std::vector<std::pair<int, int>> sizes{{683, 384}, {1261, 697}, {1366, 641}, {390, 500}, {1920, 979}, {3000, 1700}};
    for (int h = least; h < 4 * least; ++h)
        for (int w = least; w < 4 * least; ++w) sizes.emplace_back(w, h);
    for (const auto& [w, h] : sizes) {
        if (!same_start(first_picture(w, h), marks, reference.state)) {
            std::fprintf(stderr, "make_first_picture: at %d x %d the core's first picture is not the plain lattice "
                                 "with the turtle at the centre\n", w, h);
            return 1;
        }
    }
    std::ofstream out(argv[1], std::ios::binary);
    // Blank paper is framed by a line of the pen's colour.
    raster::Canvas paper(5, 5);
    trelvo::blank(paper, 5, 5);
    raster::Canvas dot(5, 5);
    trelvo::State one;
    one.midt_x = one.midt_y = 2;
    trelvo::gitter(one, dot);
    out << "{\"least\":" << least << ",\"spacing\":" << reference.state.afstand << ",\"paper\":\""
        << css(paper.get_pixel(2, 2)) << "\",\"edge\":\"" << css(paper.get_pixel(0, 0)) << "\",\"dot\":\""
        << css(dot.get_pixel(2, 2)) << "\",\"turtle\":[";
    bool first = true;
    for (const auto& [at, colour] : marks) {
        out << (first ? "" : ",") << "[" << at.first << "," << at.second << ",\"" << css(colour) << "\"]";
        first = false;
    }
    out << "]}\n";
    return out ? 0 : 1;
}
