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

// A legend row: a swatch large enough to hold a few repeats of the widest texture.
constexpr double kLegendRowMm = 17;
constexpr double kSwatchWidthMm = 24, kSwatchHeightMm = 14;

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

std::vector<raster::Colour> page_fill_colours(const std::vector<const ClassPicture*>& on_page);

// The legend's columns: two, more on a wide page, so many colours leave room for pictures.
constexpr double kLegendColumnMm = 90;
int legend_columns(const SheetOptions& o)
{
    const Units u{o.dots_per_mm > 0 ? o.dots_per_mm : 1};
    return std::max(2, o.page_width / u.mm(kLegendColumnMm));
}

// The rows of swell paper's legend for a page's pictures.
int legend_rows(const std::vector<const ClassPicture*>& on_page, const SheetOptions& o)
{
    if (!o.swell) return 0;
    const int columns = legend_columns(o);
    return (static_cast<int>(page_fill_colours(on_page).size()) + columns - 1) / columns;
}

// The least height a picture keeps beside the legend; below it the legend takes a page of
// its own, right after its pictures.
constexpr double kLeastPictureMm = 20;

// What one page holds.
struct PagePlan {
    int first = 0, count = 0;  // the usable pictures it shows, or whose legend it is
    bool legend = false;       // the legend at the page's foot
    bool legend_alone = false; // a page of the legend for the page before it
    int list_first = 0, list_lines = 0, list_y = 0;  // its lines of the list (line 0 the heading)
};

// Which pages hold what: the picture pages, each with its legend at the foot or, where that
// leaves the pictures too little room, on the page after; then the refused files, on the
// last picture page's free rows where they fit, else on pages of their own.
std::vector<PagePlan> plan(const std::vector<ClassPicture>& pictures, const SheetOptions& o)
{
    std::vector<PagePlan> pages;
    const std::vector<const ClassPicture*> good = usable(pictures);
    if (good.empty()) return pages;
    const int n_usable = static_cast<int>(good.size());
    const int per = std::max(o.per_page, 1);
    const Frame plain = frame_for(o, 0);
    int last = 0;
    for (int first = 0; first < n_usable; first += per) {
        PagePlan pp;
        pp.first = first;
        pp.count = std::min(per, n_usable - first);
        const std::vector<const ClassPicture*> on(good.begin() + first, good.begin() + first + pp.count);
        const int rows = legend_rows(on, o);
        const bool fits = frame_for(o, rows).picture_h() >= plain.u.mm(kLeastPictureMm) ||
                          plain.picture_h() < plain.u.mm(kLeastPictureMm) * 2;
        pp.legend = rows > 0 && fits;
        last = static_cast<int>(pages.size());
        pages.push_back(pp);
        if (rows > 0 && !fits) {
            PagePlan key = pp;
            key.legend = false;
            key.legend_alone = true;
            pages.push_back(key);
        }
    }
    const int n_refused = static_cast<int>(refused(pictures).size());
    if (n_refused == 0) return pages;

    // The list goes below the last row used and above that page's legend, which also makes
    // its cells lower.
    PagePlan& end = pages[static_cast<std::size_t>(last)];
    const std::vector<const ClassPicture*> on(good.begin() + end.first, good.begin() + end.first + end.count);
    const Frame f = frame_for(o, end.legend ? legend_rows(on, o) : 0);
    const int rows_used = (end.count + f.grid.columns - 1) / f.grid.columns;
    // A page of the list alone has no pictures and so no legend.
    const int list_h = o.page_height - f.foot;
    const int lines_later = std::max(list_h / f.line_h, 2);
    const int free_h = list_h - f.legend - rows_used * (f.cell_h + f.gap);
    const int lines = n_refused + 1;
    int done = 0;
    if (free_h / f.line_h >= std::min(lines, 2) && rows_used < f.grid.rows) {
        end.list_y = rows_used * (f.cell_h + f.gap);
        end.list_lines = std::min(lines, free_h / f.line_h);
        done = end.list_lines;
    }
    while (done < lines) {
        PagePlan pp;
        pp.count = 0;
        pp.list_first = done;
        pp.list_lines = std::min(lines - done, lines_later);
        done += pp.list_lines;
        pages.push_back(pp);
    }
    return pages;
}

// A texture of swell paper: marks on a tile that repeats over the page, in millimetres from
// the tile's corner. Strokes are of the swell width with round ends.
struct Stroke {
    double x1, y1, x2, y2;
};
struct Spot {
    double x, y, diameter;
};
struct Texture {
    double w = 1, h = 1;
    std::vector<Stroke> strokes;
    std::vector<Spot> spots;
};

// A ring as short strokes around its centre line.
void ring(Texture& t, double cx, double cy, double r)
{
    constexpr int n = 16;
    const double pi = std::acos(-1.0);
    for (int i = 0; i < n; ++i) {
        const double a = 2 * pi * i / n, b = 2 * pi * (i + 1) / n;
        t.strokes.push_back({cx + r * std::cos(a), cy + r * std::sin(a), cx + r * std::cos(b), cy + r * std::sin(b)});
    }
}

// A solid square from (x, y) with side a, as overlapping strokes.
void block(Texture& t, double x, double y, double a)
{
    const double half = kSwellLineMm / 2;
    constexpr int n = 7;  // close enough that the sides feel straight
    for (int i = 0; i < n; ++i) {
        const double v = y + half + (a - 2 * half) * i / (n - 1);
        t.strokes.push_back({x + half, v, x + a - half, v});
    }
}

// The fourteen textures. Each is its own kind of pattern, so a hand tells them apart at
// once without comparing how close the marks stand: lines one way or another, crossed,
// round marks of a size far from the lattice's small dots, rings, checks, zigzags, bricks,
// waves, crosses and dashes. None is a single stripe, which a hand would take for a line of
// the picture.
const std::vector<Texture>& textures()
{
    static const std::vector<Texture> all = [] {
        std::vector<Texture> t(kSwellTextures);
        t[0] = {5, 5, {{0, 2.5, 5, 2.5}}, {}};                        // lines across
        t[1] = {5, 5, {{2.5, 0, 2.5, 5}}, {}};                        // lines up and down
        t[2] = {6, 6, {{0, 0, 6, 6}}, {}};                            // lines falling to the right
        t[3] = {6, 6, {{0, 6, 6, 0}}, {}};                            // lines rising to the right
        t[4] = {7, 7, {{0, 3.5, 7, 3.5}, {3.5, 0, 3.5, 7}}, {}};      // a square grid
        t[5] = {8, 8, {{0, 0, 8, 8}, {0, 8, 8, 0}}, {}};              // a grid of diamonds
        t[6] = {8, 8, {}, {{2, 2, 3.5}, {6, 6, 3.5}}};                // large dots
        t[7] = {10, 10, {}, {}};                                      // rings
        ring(t[7], 5, 5, 2.75);
        t[8] = {10, 10, {}, {}};                                      // checks
        block(t[8], 0, 0, 5);
        block(t[8], 5, 5, 5);
        t[9] = {6, 5, {{0, 4, 3, 1}, {3, 1, 6, 4}}, {}};              // zigzags across
        t[10] = {12, 10, {{0, 0, 12, 0}, {0, 5, 12, 5}, {0, 0, 0, 5}, {6, 5, 6, 10}}, {}};  // bricks
        t[11] = {7, 10, {}, {}};                                      // waves up and down
        {
            constexpr int n = 10;
            const double pi = std::acos(-1.0);
            const auto x = [&](int i) { return 3.5 + 1.75 * std::sin(2 * pi * i / n); };
            for (int i = 0; i < n; ++i) t[11].strokes.push_back({x(i), 10.0 * i / n, x(i + 1), 10.0 * (i + 1) / n});
        }
        t[12] = {8, 8, {{4, 2, 4, 6}, {2, 4, 6, 4}}, {}};             // crosses
        t[13] = {10, 6, {{0.75, 1.5, 4.25, 1.5}, {5.75, 4.5, 9.25, 4.5}}, {}};  // dashes
        return t;
    }();
    return all;
}

// The colours of the grids between black and white in the grids' order: the texture each
// stands for, chosen so the colours pupils use most (red, blue, green, yellow) get the
// plainest patterns. A colour the grids do not offer (a file from elsewhere) borrows one by
// its value.
constexpr int kTextureOfColour[kSwellTextures] = {
    // maroon, green, olive, navy, purple, teal, grey, silver, red, lime, yellow, blue, fuchsia, aqua
    9, 2, 11, 12, 10, 13, 4, 5, 0, 7, 6, 1, 8, 3,
};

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

// The texture's marks over a box, anchored to the page so that neighbouring regions of one
// colour continue each other. A stroke that runs on into the next tile (a line across the
// page) is drawn as one long stroke.
void pattern(int index, const Box& b, const Units& u, SheetFill& fill)
{
    const Texture& t = textures()[static_cast<std::size_t>(index)];
    const int width = u.mm(kSwellLineMm);
    const double tw = t.w * u.per_mm, th = t.h * u.per_mm;
    const long i0 = static_cast<long>(std::floor(b.x / tw)) - 1, i1 = static_cast<long>(std::floor((b.x + b.w) / tw)) + 1;
    const long j0 = static_cast<long>(std::floor(b.y / th)) - 1, j1 = static_cast<long>(std::floor((b.y + b.h) / th)) + 1;
    const auto px = [&](double mm) { return static_cast<int>(std::lround(mm * u.per_mm)); };
    const double reach = 4 * u.per_mm;  // more than half the widest mark
    const auto touches = [&](double xa, double ya, double xb, double yb) {
        return std::max(xa, xb) >= b.x - reach && std::min(xa, xb) <= b.x + b.w + reach &&
               std::max(ya, yb) >= b.y - reach && std::min(ya, yb) <= b.y + b.h + reach;
    };
    for (const Stroke& s : t.strokes) {
        // How many tiles the stroke crosses, when it ends where its next copy begins.
        const double di = (s.x2 - s.x1) / t.w, dj = (s.y2 - s.y1) / t.h;
        const long si = std::lround(di), sj = std::lround(dj);
        const bool chains = std::abs(di - static_cast<double>(si)) < 1e-9 && std::abs(dj - static_cast<double>(sj)) < 1e-9 &&
                            (si != 0 || sj != 0);
        for (long j = j0; j <= j1; ++j)
            for (long i = i0; i <= i1; ++i) {
                if (chains) {
                    // Only from the first tile of a chain, which runs to the box's far side.
                    const long pi = i - si, pj = j - sj;
                    if (pi >= i0 && pi <= i1 && pj >= j0 && pj <= j1) continue;
                    long ei = i, ej = j;
                    while (ei + si >= i0 && ei + si <= i1 && ej + sj >= j0 && ej + sj <= j1) ei += si, ej += sj;
                    const double xa = i * t.w + s.x1, ya = j * t.h + s.y1;
                    const double xb = ei * t.w + s.x2, yb = ej * t.h + s.y2;
                    if (!touches(xa * u.per_mm, ya * u.per_mm, xb * u.per_mm, yb * u.per_mm)) continue;
                    fill.lines.push_back({px(xa), px(ya), px(xb), px(yb), width});
                    continue;
                }
                const double xa = i * t.w + s.x1, ya = j * t.h + s.y1, xb = i * t.w + s.x2, yb = j * t.h + s.y2;
                if (!touches(xa * u.per_mm, ya * u.per_mm, xb * u.per_mm, yb * u.per_mm)) continue;
                fill.lines.push_back({px(xa), px(ya), px(xb), px(yb), width});
            }
    }
    for (const Spot& d : t.spots)
        for (long j = j0; j <= j1; ++j)
            for (long i = i0; i <= i1; ++i) {
                const double x = i * t.w + d.x, y = j * t.h + d.y;
                if (touches(x * u.per_mm, y * u.per_mm, x * u.per_mm, y * u.per_mm))
                    fill.dots.push_back({px(x), px(y), u.mm(d.diameter)});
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
            else pattern(swell_texture_of(c), {x0, y0, x1 - x0, y1 - y0}, u, fill);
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

// The legend from y down: each texture's swatch with its colour's name.
void legend(const std::vector<raster::Colour>& colours, int y0, const Frame& f, const SheetOptions& o, SheetPage& page)
{
    const Units& u = f.u;
    const int top = y0 + u.mm(4);
    const int columns = legend_columns(o);
    const int column_w = o.page_width / columns;
    const int row_h = u.mm(kLegendRowMm);
    const int swatch_w = u.mm(kSwatchWidthMm), swatch_h = u.mm(kSwatchHeightMm);
    for (std::size_t i = 0; i < colours.size(); ++i) {
        const int x = static_cast<int>(i % static_cast<std::size_t>(columns)) * column_w;
        const int y = top + static_cast<int>(i / static_cast<std::size_t>(columns)) * row_h;
        SheetFill fill;
        fill.region.push_back({x, y, swatch_w, swatch_h, colours[i]});
        if (colours[i] == raster::kBlack) fill.solid = true;
        else pattern(swell_texture_of(colours[i]), {x, y, swatch_w, swatch_h}, u, fill);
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

int swell_texture_of(raster::Colour c)
{
    c &= raster::kColourMask;
    for (int i = 1; i <= kSwellTextures; ++i)
        if (farvetabel[static_cast<std::size_t>(i)] == c) return kTextureOfColour[i - 1];
    return static_cast<int>((c ^ (c >> 8) ^ (c >> 16)) % static_cast<raster::Colour>(kSwellTextures));
}

void swell_texture(int index, const PrintRect& box, double dots_per_mm, SheetFill& fill)
{
    if (index < 0 || index >= kSwellTextures) return;
    pattern(index, {box.x, box.y, box.width, box.height}, Units{dots_per_mm > 0 ? dots_per_mm : 1}, fill);
}

bool valid_per_page(int n) { return n == 1 || n == 2 || n == 4 || n == 6 || n == 9; }

int sheet_page_count(const std::vector<ClassPicture>& pictures, const SheetOptions& options)
{
    return static_cast<int>(plan(pictures, options).size());
}

SheetPage lay_out_sheet(const std::vector<ClassPicture>& pictures, const SheetOptions& o, int index)
{
    SheetPage page;
    const std::vector<PagePlan> pl = plan(pictures, o);
    if (index < 0 || index >= static_cast<int>(pl.size())) return page;
    const PagePlan& pp = pl[static_cast<std::size_t>(index)];
    const std::vector<const ClassPicture*> good = usable(pictures);
    const std::vector<const ClassPicture*> on_page(good.begin() + pp.first, good.begin() + pp.first + pp.count);

    if (pp.legend_alone) {
        // The key to the page before, under a heading that says so.
        const Frame f = frame_for(o, 0);
        page.texts.push_back({0, 0, o.page_width, f.line_h, f.line_size, SheetText::Align::left, true,
                              (o.engelsk ? "Key to page " : "Forklaring til side ") + std::to_string(index)});
        legend(page_fill_colours(on_page), f.line_h + f.gap - f.u.mm(4), f, o, page);
        foot(f, o, index, static_cast<int>(pl.size()), page);
        return page;
    }

    const std::vector<raster::Colour> colours = pp.legend ? page_fill_colours(on_page) : std::vector<raster::Colour>{};
    const Frame f = frame_for(o, pp.legend ? legend_rows(on_page, o) : 0);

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
        // Its box ends with the cell, so it never reaches the foot or the list below.
        page.texts.push_back({cell.x, pic.y + pic.h + f.name_size / 4, cell.w, f.name_h - f.name_size / 4, f.name_size,
                              SheetText::Align::centre, o.swell, on_page[i]->name});
    }
    if (!colours.empty()) legend(colours, o.page_height - f.foot - f.legend, f, o, page);

    // The refused files: a heading, then one line each.
    const std::vector<const ClassPicture*> bad = refused(pictures);
    for (int l = pp.list_first, y = pp.list_y; l < pp.list_first + pp.list_lines && l <= static_cast<int>(bad.size());
         ++l, y += f.line_h) {
        const bool heading = l == 0;
        const std::string text =
            heading ? (o.engelsk ? "Could not be used:" : "Kunne ikke bruges:")
                    : bad[static_cast<std::size_t>(l - 1)]->name + ": " + bad[static_cast<std::size_t>(l - 1)]->refusal;
        page.texts.push_back({0, y, o.page_width, f.line_h, f.line_size, SheetText::Align::left, heading, text});
    }
    foot(f, o, index, static_cast<int>(pl.size()), page);
    return page;
}

}  // namespace trelvo
