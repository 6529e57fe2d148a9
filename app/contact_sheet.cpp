#include "app/contact_sheet.h"

#include <algorithm>
#include <cmath>

#include "app/beskrivelse.h"
#include "app/farvetabel.h"

namespace trelvo {

namespace {

struct Grid {
    int columns = 2, rows = 3;
};

Grid grid_for(int per_page)
{
    switch (per_page) {
    case 1: return {1, 1};
    case 2: return {1, 2};
    case 4: return {2, 2};
    case 9: return {3, 3};
    default: return {2, 3};
    }
}

// Every length on the page in millimetres, turned into device pixels at one place.
struct Units {
    double per_mm = 1;
    int mm(double v) const { return std::max(1, static_cast<int>(std::lround(v * per_mm))); }
};

std::vector<const ClassPicture*> usable(const std::vector<ClassPicture>& pictures)
{
    std::vector<const ClassPicture*> u;
    for (const ClassPicture& p : pictures)
        if (p.usable()) u.push_back(&p);
    return u;
}

std::vector<const ClassPicture*> refused(const std::vector<ClassPicture>& pictures)
{
    std::vector<const ClassPicture*> r;
    for (const ClassPicture& p : pictures)
        if (!p.usable()) r.push_back(&p);
    return r;
}

// The page's frame of measures: the foot, the legend's band (swell paper only) and the cells.
struct Frame {
    Units u;
    Grid grid;
    int gap = 0, foot = 0, legend = 0;
    int cell_w = 0, cell_h = 0, name_h = 0, name_size = 0;
    int picture_h() const { return std::max(cell_h - name_h, 1); }
    int line_h = 0, line_size = 0;  // the list of refused files
};

constexpr double kLegendRowMm = 13;

Frame frame_for(const SheetOptions& o, int legend_rows)
{
    Frame f;
    f.u.per_mm = o.dots_per_mm > 0 ? o.dots_per_mm : 1;
    f.grid = grid_for(o.per_page);
    f.gap = f.u.mm(5);
    f.foot = f.u.mm(8);
    f.legend = legend_rows > 0 ? f.u.mm(kLegendRowMm * legend_rows + 4) : 0;
    // Swell paper is read by the fingers, and the name is read first.
    f.name_size = f.u.mm(o.swell ? 8 : 4);
    f.name_h = f.name_size * 2;
    const int cells_h = o.page_height - f.foot - f.legend;
    f.cell_w = std::max((o.page_width - f.gap * (f.grid.columns - 1)) / f.grid.columns, 1);
    f.cell_h = std::max((cells_h - f.gap * (f.grid.rows - 1)) / f.grid.rows, 1);
    f.line_size = f.u.mm(o.swell ? 6 : 3.5);
    f.line_h = f.line_size * 3 / 2;
    return f;
}

// Which pages hold what: picture pages first, then the refused files, on the last picture
// page's free rows where they fit, else on pages of their own.
struct Plan {
    int picture_pages = 0;
    int refusal_start_page = 0;  // the page the list begins on
    int refusal_start_y = 0;     // where on it
    int lines_first = 0;         // how many lines (heading included) the first list page holds
    int lines_later = 0;
    int pages = 0;
};

Plan plan(const std::vector<ClassPicture>& pictures, const SheetOptions& o)
{
    Plan p;
    const std::size_t n_usable = usable(pictures).size();
    const std::size_t n_refused = refused(pictures).size();
    if (n_usable == 0) return p;
    const int per = std::max(o.per_page, 1);
    p.picture_pages = static_cast<int>((n_usable + static_cast<std::size_t>(per) - 1) / static_cast<std::size_t>(per));
    p.pages = p.picture_pages;
    if (n_refused == 0) return p;

    // The legend changes the cells' height; the list goes below the last row used, so a
    // frame without a legend is the cautious measure for a page of swell paper too.
    const Frame f = frame_for(o, 0);
    const int on_last = static_cast<int>(n_usable) - (p.picture_pages - 1) * per;
    const int rows_used = (on_last + f.grid.columns - 1) / f.grid.columns;
    const int list_h = o.page_height - f.foot;
    p.lines_later = std::max(list_h / f.line_h, 2);
    const int free_h = list_h - rows_used * (f.cell_h + f.gap);
    const int lines = static_cast<int>(n_refused) + 1;
    int left = lines;
    if (free_h / f.line_h >= std::min(lines, 2) && rows_used < f.grid.rows) {
        p.refusal_start_page = p.picture_pages - 1;
        p.refusal_start_y = rows_used * (f.cell_h + f.gap);
        p.lines_first = free_h / f.line_h;
        left -= std::min(left, p.lines_first);
    } else {
        p.refusal_start_page = p.picture_pages;
        p.refusal_start_y = 0;
        p.lines_first = p.lines_later;
        left -= std::min(left, p.lines_first);
        ++p.pages;
    }
    p.pages += (left + p.lines_later - 1) / p.lines_later;
    return p;
}

// One of the textures that stand for a fill colour on swell paper: parallel lines at an
// angle, the same crossed, or a lattice of dots; spacing in millimetres.
struct Texture {
    enum class Kind { lines, crossed, dots } kind = Kind::lines;
    int angle = 0;  // 0, 45, 90 or 135 degrees
    double spacing = 4;
};

// The fourteen colours of the grids between black (solid) and white (nothing), in the grids'
// order, each with its own texture, so a colour feels the same on every page.
constexpr Texture kTextures[] = {
    {Texture::Kind::lines, 0, 4},     {Texture::Kind::lines, 90, 4},    {Texture::Kind::lines, 45, 4},
    {Texture::Kind::lines, 135, 4},   {Texture::Kind::crossed, 0, 5},   {Texture::Kind::crossed, 45, 5},
    {Texture::Kind::dots, 0, 3.5},    {Texture::Kind::dots, 0, 7},      {Texture::Kind::lines, 0, 8},
    {Texture::Kind::lines, 90, 8},    {Texture::Kind::lines, 45, 8},    {Texture::Kind::lines, 135, 8},
    {Texture::Kind::crossed, 0, 10},  {Texture::Kind::crossed, 45, 10},
};
constexpr int kTextureCount = static_cast<int>(std::size(kTextures));

Texture texture_for(raster::Colour c)
{
    c &= raster::kColourMask;
    for (int i = 1; i <= kTextureCount; ++i)
        if (farvetabel[static_cast<std::size_t>(i)] == c) return kTextures[i - 1];
    // A colour the grids do not offer (a file from elsewhere) borrows one by its value.
    return kTextures[(c ^ (c >> 8) ^ (c >> 16)) % static_cast<raster::Colour>(kTextureCount)];
}

// The order of the legend: the grids' order, then other colours by value.
int colour_rank(raster::Colour c)
{
    for (int i = 0; i < kAntalFarver; ++i)
        if (farvetabel[static_cast<std::size_t>(i)] == (c & raster::kColourMask)) return i;
    return kAntalFarver + static_cast<int>(c & raster::kColourMask);
}

struct Box {
    int x = 0, y = 0, w = 0, h = 0;
};

// The pattern of a texture over a box, anchored to the page so that neighbouring regions of
// one colour continue each other.
void pattern(const Texture& t, const Box& b, const Units& u, SheetFill& fill)
{
    const int width = u.mm(kSwellLineMm);
    const double step = t.spacing * u.per_mm;
    const auto family = [&](int angle) {
        const int x0 = b.x, y0 = b.y, x1 = b.x + b.w, y1 = b.y + b.h;
        if (angle == 0 || angle == 90) {
            const bool across = angle == 0;
            const int from = across ? y0 : x0, to = across ? y1 : x1;
            for (long k = static_cast<long>(std::floor(from / step)); k * step <= to; ++k) {
                const int v = static_cast<int>(std::lround(k * step));
                if (v < from - width || v > to + width) continue;
                fill.lines.push_back(across ? SheetLine{x0, v, x1, v, width} : SheetLine{v, y0, v, y1, width});
            }
            return;
        }
        // x - y = c for 45 degrees (falling to the right on a page whose y grows downwards),
        // x + y = c for 135; c steps by the spacing times the square root of two.
        const double dc = step * std::sqrt(2.0);
        const bool falling = angle == 45;
        const double c_lo = falling ? x0 - y1 : x0 + y0;
        const double c_hi = falling ? x1 - y0 : x1 + y1;
        for (long k = static_cast<long>(std::floor(c_lo / dc)); k * dc <= c_hi; ++k) {
            const double c = k * dc;
            double xa, xb;
            if (falling) {
                xa = std::max<double>(x0, y0 + c), xb = std::min<double>(x1, y1 + c);
            } else {
                xa = std::max<double>(x0, c - y1), xb = std::min<double>(x1, c - y0);
            }
            if (xa > xb) continue;
            const auto y = [&](double x) { return static_cast<int>(std::lround(falling ? x - c : c - x)); };
            fill.lines.push_back({static_cast<int>(std::lround(xa)), y(xa), static_cast<int>(std::lround(xb)), y(xb), width});
        }
    };
    switch (t.kind) {
    case Texture::Kind::lines: family(t.angle); break;
    case Texture::Kind::crossed:
        family(t.angle);
        family(t.angle + 90);
        break;
    case Texture::Kind::dots: {
        const int d = u.mm(kSwellLineMm + 0.3);
        for (long j = static_cast<long>(std::floor(b.y / step)); j * step <= b.y + b.h + step; ++j)
            for (long i = static_cast<long>(std::floor(b.x / step)); i * step <= b.x + b.w + step; ++i) {
                // Every other row half a step along, so the dots do not read as lines.
                const double x = (static_cast<double>(i) + (j % 2 != 0 ? 0.5 : 0.0)) * step;
                fill.dots.push_back({static_cast<int>(std::lround(x)), static_cast<int>(std::lround(j * step)), d});
            }
        break;
    }
    }
}

// Clips a segment to a box (Liang and Barsky); false when nothing of it is inside.
bool clip(double& x1, double& y1, double& x2, double& y2, const Box& b)
{
    double t0 = 0, t1 = 1;
    const double dx = x2 - x1, dy = y2 - y1;
    const double p[4] = {-dx, dx, -dy, dy};
    const double q[4] = {x1 - b.x, b.x + b.w - x1, y1 - b.y, b.y + b.h - y1};
    for (int i = 0; i < 4; ++i) {
        if (p[i] == 0) {
            if (q[i] < 0) return false;
            continue;
        }
        const double r = q[i] / p[i];
        if (p[i] < 0) t0 = std::max(t0, r);
        else t1 = std::min(t1, r);
        if (t0 > t1) return false;
    }
    const double ax = x1 + t0 * dx, ay = y1 + t0 * dy;
    x2 = x1 + t1 * dx, y2 = y1 + t1 * dy;
    x1 = ax, y1 = ay;
    return true;
}

bool black(raster::Colour c) { return (c & raster::kColourMask) == raster::kBlack; }

// A lattice dot is a black pixel with nothing black beside it; a line through it is black on
// either side.
bool lone_black(const raster::Canvas& c, int x, int y)
{
    if (!black(c.row(y)[x])) return false;
    const auto blackish = [&](int xx, int yy) {
        return xx >= 0 && yy >= 0 && xx < c.width() && yy < c.height() && black(c.row(yy)[xx]);
    };
    return !blackish(x - 1, y) && !blackish(x + 1, y) && !blackish(x, y - 1) && !blackish(x, y + 1);
}

// Runs of one colour along each row as rectangles at scale s from (ox, oy).
template <typename Keep>
std::vector<PrintRect> runs(const raster::Canvas& c, int s, int ox, int oy, Keep keep)
{
    std::vector<PrintRect> out;
    for (int y = 0; y < c.height(); ++y) {
        const raster::Colour* row = c.row(y);
        for (int x = 0; x < c.width();) {
            const raster::Colour colour = row[x] & raster::kColourMask;
            const int start = x;
            while (x + 1 < c.width() && (row[x + 1] & raster::kColourMask) == colour) ++x;
            ++x;
            if (keep(colour, start, y, x - start)) out.push_back({ox + start * s, oy + y * s, (x - start) * s, s, colour});
        }
    }
    return out;
}

// Where the picture went on the page.
Box place_picture(const ClassPicture& p, const PictureArea& area, const Box& box, int s, const Frame& f,
                  const SheetOptions& o, SheetPage& page, std::vector<raster::Colour>& fill_colours)
{
    const raster::Canvas canvas = draw_picture(p.model, p.afstand, p.liste, area);
    const int w = canvas.width() * s, h = canvas.height() * s;
    // Centred in its box; a picture larger than the box (a coarse printer) is cut at the box.
    const Box pic{box.x + std::max((box.w - w) / 2, 0), box.y + std::max((box.h - h) / 2, 0), std::min(w, box.w),
                  std::min(h, box.h)};
    const Units& u = f.u;
    const auto inside = [&](PrintRect r) {
        const int x2 = std::min(r.x + r.width, pic.x + pic.w), y2 = std::min(r.y + r.height, pic.y + pic.h);
        r.x = std::max(r.x, pic.x), r.y = std::max(r.y, pic.y);
        r.width = x2 - r.x, r.height = y2 - r.y;
        return r;
    };
    const auto add_dot = [&](int px, int py, int diameter) {
        const int cx = pic.x + px * s + s / 2, cy = pic.y + py * s + s / 2;
        if (cx < pic.x + pic.w && cy < pic.y + pic.h) page.dots.push_back({cx, cy, diameter});
    };

    if (!o.swell) {
        // A lattice dot one printer pixel wide would vanish on paper: it is printed as a disc.
        const int dot = std::max(s, u.mm(0.5));
        for (PrintRect r : runs(canvas, s, pic.x, pic.y, [&](raster::Colour c, int x, int y, int n) {
                 if (c == raster::kWhite) return false;
                 if (n == 1 && c == raster::kBlack && lone_black(canvas, x, y)) {
                     add_dot(x, y, dot);
                     return false;
                 }
                 return true;
             })) {
            r = inside(r);
            if (r.width > 0 && r.height > 0) page.rects.push_back(r);
        }
    } else {
        std::vector<raster::Colour> colours;
        for (const handling& a : p.liste)
            if (a.art == fyld && (a.farve & raster::kColourMask) != raster::kWhite &&
                std::find(colours.begin(), colours.end(), a.farve & raster::kColourMask) == colours.end())
                colours.push_back(a.farve & raster::kColourMask);
        for (const raster::Colour c : colours) {
            SheetFill fill;
            for (PrintRect r : runs(canvas, s, pic.x, pic.y, [&](raster::Colour k, int, int, int) { return k == c; })) {
                r = inside(r);
                if (r.width > 0 && r.height > 0) fill.region.push_back(r);
            }
            if (fill.region.empty()) continue;
            int x0 = pic.x + pic.w, y0 = pic.y + pic.h, x1 = pic.x, y1 = pic.y;
            for (const PrintRect& r : fill.region) {
                x0 = std::min(x0, r.x), y0 = std::min(y0, r.y);
                x1 = std::max(x1, r.x + r.width), y1 = std::max(y1, r.y + r.height);
            }
            if (c == raster::kBlack) fill.solid = true;
            else pattern(texture_for(c), {x0, y0, x1 - x0, y1 - y0}, u, fill);
            page.fills.push_back(std::move(fill));
            if (std::find(fill_colours.begin(), fill_colours.end(), c) == fill_colours.end()) fill_colours.push_back(c);
        }
        const int least = u.mm(kSwellLineMm);
        for (const handling& a : p.liste) {
            if (a.art != trin || !a.streg || (a.farve & raster::kColourMask) == raster::kWhite) continue;
            // Where the canvas put the line: its rounded end points, through the pixel centres.
            double x1 = pic.x + (raster::nearest(a.x1 + area.midt_x) + 0.5) * s;
            double y1 = pic.y + (raster::nearest(a.y1 + area.midt_y) + 0.5) * s;
            double x2 = pic.x + (raster::nearest(a.x2 + area.midt_x) + 0.5) * s;
            double y2 = pic.y + (raster::nearest(a.y2 + area.midt_y) + 0.5) * s;
            if (!clip(x1, y1, x2, y2, pic)) continue;
            const int width = std::max(least, std::max(a.bredde, 1) * s);
            page.lines.push_back({static_cast<int>(std::lround(x1)), static_cast<int>(std::lround(y1)),
                                  static_cast<int>(std::lround(x2)), static_cast<int>(std::lround(y2)), width});
        }
        // Small, so the fingers tell the lattice from the picture.
        const int dot = u.mm(0.8);
        for (int y = 0; y < canvas.height(); ++y)
            for (int x = 0; x < canvas.width(); ++x)
                if (lone_black(canvas, x, y)) add_dot(x, y, dot);
    }
    page.placed.push_back({p.name, pic.x, pic.y, pic.w, pic.h});
    return pic;
}

// The fill colours of the pictures on a page, for swell paper's legend.
std::vector<raster::Colour> page_fill_colours(const std::vector<const ClassPicture*>& on_page)
{
    std::vector<raster::Colour> colours;
    for (const ClassPicture* p : on_page)
        for (const handling& a : p->liste) {
            const raster::Colour c = a.farve & raster::kColourMask;
            if (a.art == fyld && c != raster::kWhite && std::find(colours.begin(), colours.end(), c) == colours.end())
                colours.push_back(c);
        }
    std::sort(colours.begin(), colours.end(), [](raster::Colour a, raster::Colour b) { return colour_rank(a) < colour_rank(b); });
    return colours;
}

void legend(const std::vector<raster::Colour>& colours, const Frame& f, const SheetOptions& o, SheetPage& page)
{
    const Units& u = f.u;
    const int top = o.page_height - f.foot - f.legend + u.mm(4);
    const int column_w = o.page_width / 2;
    const int row_h = u.mm(kLegendRowMm);
    const int swatch_w = u.mm(20), swatch_h = u.mm(10);
    for (std::size_t i = 0; i < colours.size(); ++i) {
        const int x = static_cast<int>(i % 2) * column_w;
        const int y = top + static_cast<int>(i / 2) * row_h;
        SheetFill fill;
        fill.region.push_back({x, y, swatch_w, swatch_h, colours[i]});
        if (colours[i] == raster::kBlack) fill.solid = true;
        else pattern(texture_for(colours[i]), {x, y, swatch_w, swatch_h}, u, fill);
        page.fills.push_back(std::move(fill));
        const int tx = x + swatch_w + u.mm(4);
        page.texts.push_back({tx, y, column_w - (tx - x), swatch_h, f.line_size, SheetText::Align::left, false,
                              farvenavn(colours[i], o.engelsk)});
    }
}

void foot(const Frame& f, const SheetOptions& o, int page_index, int pages, SheetPage& page)
{
    const int size = f.u.mm(o.swell ? 5 : 3);
    const int y = o.page_height - size * 3 / 2;
    std::string left = o.folder_name;
    if (!o.date.empty()) left += (left.empty() ? "" : "   ") + o.date;
    page.texts.push_back({0, y, o.page_width * 3 / 4, size * 3 / 2, size, SheetText::Align::left, false, left});
    page.texts.push_back({o.page_width * 3 / 4, y, o.page_width / 4, size * 3 / 2, size, SheetText::Align::right, false,
                          std::to_string(page_index + 1) + "/" + std::to_string(pages)});
}

}  // namespace

bool valid_per_page(int n) { return n == 1 || n == 2 || n == 4 || n == 6 || n == 9; }

int sheet_page_count(const std::vector<ClassPicture>& pictures, const SheetOptions& options)
{
    return plan(pictures, options).pages;
}

SheetPage lay_out_sheet(const std::vector<ClassPicture>& pictures, const SheetOptions& o, int index)
{
    SheetPage page;
    const Plan pl = plan(pictures, o);
    if (index < 0 || index >= pl.pages) return page;
    const std::vector<const ClassPicture*> good = usable(pictures);
    const int per = std::max(o.per_page, 1);

    std::vector<const ClassPicture*> on_page;
    if (index < pl.picture_pages)
        for (int i = index * per; i < std::min<int>((index + 1) * per, static_cast<int>(good.size())); ++i)
            on_page.push_back(good[static_cast<std::size_t>(i)]);

    const std::vector<raster::Colour> colours = o.swell ? page_fill_colours(on_page) : std::vector<raster::Colour>{};
    const Frame f = frame_for(o, static_cast<int>((colours.size() + 1) / 2));

    // One scale for the whole page: the largest whole number at which every picture on it
    // fits its cell, so the pupils' pictures compare at a glance.
    std::vector<PictureArea> areas;
    int s = 0;
    for (const ClassPicture* p : on_page) {
        areas.push_back(class_picture_area(*p));
        const int fit = std::min(f.cell_w / std::max(areas.back().width, 1), f.picture_h() / std::max(areas.back().height, 1));
        s = s == 0 ? fit : std::min(s, fit);
    }
    page.scale = std::max(s, 1);

    std::vector<raster::Colour> used;
    for (std::size_t i = 0; i < on_page.size(); ++i) {
        const int col = static_cast<int>(i) % f.grid.columns, row = static_cast<int>(i) / f.grid.columns;
        const Box cell{col * (f.cell_w + f.gap), row * (f.cell_h + f.gap), f.cell_w, f.cell_h};
        const Box pic =
            place_picture(*on_page[i], areas[i], {cell.x, cell.y, cell.w, f.picture_h()}, page.scale, f, o, page, used);
        // Right under its picture, so a name is never read as the next picture's.
        page.texts.push_back({cell.x, pic.y + pic.h + f.name_size / 4, cell.w, f.name_h, f.name_size,
                              SheetText::Align::centre, o.swell, on_page[i]->name});
    }
    if (o.swell && !colours.empty()) legend(colours, f, o, page);

    // The refused files: a heading, then one line each.
    const std::vector<const ClassPicture*> bad = refused(pictures);
    if (!bad.empty() && index >= pl.refusal_start_page) {
        int first_line = 0, lines = pl.lines_first, y = pl.refusal_start_y;
        if (index > pl.refusal_start_page) {
            first_line = pl.lines_first + (index - pl.refusal_start_page - 1) * pl.lines_later;
            lines = pl.lines_later;
            y = 0;
        }
        for (int l = first_line; l < first_line + lines && l <= static_cast<int>(bad.size()); ++l, y += f.line_h) {
            const bool heading = l == 0;
            const std::string text =
                heading ? (o.engelsk ? "Could not be used:" : "Kunne ikke bruges:")
                        : bad[static_cast<std::size_t>(l - 1)]->name + ": " + bad[static_cast<std::size_t>(l - 1)]->refusal;
            page.texts.push_back({0, y, o.page_width, f.line_h, f.line_size, SheetText::Align::left, heading, text});
        }
    }
    foot(f, o, index, pl.pages, page);
    return page;
}

}  // namespace trelvo
