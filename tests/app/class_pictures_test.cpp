// The class's pictures read without a window: the order of the pupils' names, the reasons a
// file is refused (those of loading), the steps counted as undo counts them, and the picture
// drawn on a canvas of its own.

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <set>

#include "app/class_pictures.h"
#include "app/grouped_number.h"
#include "app/contact_sheet.h"
#include "app/farvetabel.h"
#include "files/drawing_file.h"
#include "tests/support/temp_folder.h"

namespace trelvo {
namespace {

TEST(ClassPictures, NamesInTheOrderOfAClassList)
{
    const std::vector<std::string> want{"Anna", "anne", "Bo 2", "bo 10", "Ida", "Zoe", "Ærø", "Øvig", "Åse"};
    std::vector<std::string> names{"Åse", "Øvig", "bo 10", "Zoe", "Ærø", "anne", "Ida", "Bo 2", "Anna"};
    std::sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) { return name_before(a, b); });
    EXPECT_EQ(names, want);
    EXPECT_FALSE(name_before("Ida", "ida"));
    EXPECT_FALSE(name_before("ida", "Ida"));
    EXPECT_TRUE(name_before("elev 007", "elev 10"));
}

TEST(ClassPictures, NumbersAreGroupedAsTheInterfaceWritesThem)
{
    const struct {
        std::uint64_t n;
        const char* dansk;
        const char* english;
    } cases[] = {
        {0, "0 trin", "0 steps"},
        {1, "1 trin", "1 step"},
        {999, "999 trin", "999 steps"},
        {1000, "1.000 trin", "1,000 steps"},
        {1234, "1.234 trin", "1,234 steps"},
        {1234567, "1.234.567 trin", "1,234,567 steps"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(steps_text(c.n, false), c.dansk) << c.n;
        EXPECT_EQ(steps_text(c.n, true), c.english) << c.n;
    }
    EXPECT_EQ(grouped_number(18446744073709551615u, true), "18,446,744,073,709,551,615");
    // In a reason only the free numbers: not a file's ending, a decimal or one already grouped.
    EXPECT_EQ(with_grouped_numbers("not a Trelvo file (line 12345)", true), "not a Trelvo file (line 12,345)");
    EXPECT_EQ(with_grouped_numbers("ikke en billedfil (.tb1, 2048x1024 el. 1.5, 1.234)", false),
              "ikke en billedfil (.tb1, 2048x1024 el. 1.5, 1.234)");
}

TEST(ClassPictures, ARefusedFileGivesLoadingsReasonAndTheRestAreRead)
{
    TempFolder f;
    std::string good;
    Liste l;
    opdat(l, trin, 0, true, 0, 0, 24, 0, 0, 0, 1);
    opdat(l, spil_start, 0, true, 24, 0, 24, 0, 0, 0, 1);
    opdat(l, trin, 0, true, 24, 0, 48, 0, 0, 0, 1);
    opdat(l, drej, 0, true, 48, 0, 48, 0, 0, 90, 1);
    opdat(l, spil_slut, 0, true, 48, 0, 48, 0, 90, 90, 1);
    opdat(l, fyld, 0xFF, true, 5, 5, 5, 5, 0, 0, 1);
    files::gem_liste(good, 2, 12, 0, 0, l);
    std::ofstream(f / "god.tb2", std::ios::binary) << good;
    std::ofstream(f / "kort.tb1", std::ios::binary) << "1\r\n24\r\n1\r\n0\r\n";
    std::filesystem::create_directory(f / "mappe.tb1");
    ASSERT_EQ(::mkfifo((f / "roer.tb3").c_str(), 0600), 0);
    { std::ofstream(f / "stor.tb1", std::ios::binary) << "1\r\n24\r\n"; }
    ASSERT_EQ(::truncate((f / "stor.tb1").c_str(), std::int64_t{1} << 36), 0);
    std::ofstream(f / "noter.txt") << "not a picture";

    std::error_code e;
    std::vector<std::string> listed;
    for (const std::string& p : picture_files(f.path().string(), e)) listed.push_back(pupil_name(p));
    EXPECT_FALSE(e);
    EXPECT_EQ(listed, (std::vector<std::string>{"god", "kort", "mappe", "roer", "stor"}));

    const struct {
        std::string name;
        std::string refusal;  // empty: usable
    } cases[] = {
        {"god.tb2", ""},
        {"kort.tb1", "not a Trelvo file (line 3)"},
        {"mappe.tb1", "a folder"},
        {"roer.tb3", "not a regular file"},
        {"stor.tb1", "too large"},
        {"mangler.tb1", "no such file"},
        {"noter.txt", "not a picture file (.tb1, .tb2 or .tb3)"},
    };
    for (const auto& c : cases) {
        const ClassPicture p = read_class_picture(f / c.name, true);
        EXPECT_EQ(p.refusal, c.refusal) << c.name;
        EXPECT_TRUE(p.usable() || p.liste.empty()) << c.name;
    }

    // Read as a pupil undoes it: the played-back block is one step.
    const ClassPicture p = read_class_picture(f / "god.tb2", false);
    EXPECT_EQ(p.model, 2);
    EXPECT_EQ(p.afstand, 12);
    EXPECT_EQ(p.steps, 3u);
    EXPECT_EQ(tile_description(p, true), "god, square lattice with 45 degree turns, 3 steps");
    EXPECT_EQ(tile_description(p, false), "god, kvadratgitter med 45 graders drej, 3 trin");
    // The page's files come as bytes and are judged alike.
    EXPECT_EQ(read_class_picture("kort.tb1", std::string_view("1\r\n24\r\n1\r\n0\r\n"), true).refusal,
              "not a Trelvo file (line 3)");
    EXPECT_EQ(read_class_picture("god.tb2", good, true).liste, p.liste);
}

TEST(ClassPictures, APictureIsDrawnOnItsOwnCanvasAndTheTileKeepsThinLines)
{
    // One line far to the right of the centre: the canvas is as small as the line and its
    // margin, the line's pixels are where the area's centre puts them.
    Liste l;
    opdat(l, trin, 0x0000FF, true, 480, 0, 600, 0, 0, 0, 1);
    const PictureArea a = picture_area(l, 24, 1813, 993);
    EXPECT_LT(a.width, 800);
    const raster::Canvas c = draw_picture(1, 24, l, a);
    EXPECT_EQ(c.get_pixel(a.midt_x + 500, a.midt_y), 0x0000FFu);
    EXPECT_EQ(c.get_pixel(a.midt_x + 24, a.midt_y + 24), raster::kBlack);  // a lattice dot
    EXPECT_EQ(c.get_pixel(a.midt_x + 12, a.midt_y + 12), raster::kWhite);

    // A stray point a million pixels out cannot make the canvas huge: the window's view.
    opdat(l, trin, 0, true, 0, 0, 1e6, 0, 0, 0, 1);
    const PictureArea far = picture_area(l, 24, 1813, 993);
    EXPECT_EQ(far.width, 1813);
    EXPECT_EQ(far.midt_x % 2, 0);

    // A one-pixel line across a wide canvas stays clearly visible at tile size.
    raster::Canvas wide(1600, 900);
    for (int x = 0; x < 1600; ++x) wide.set_pixel(x, 450, raster::kBlack);
    const std::vector<raster::Colour> tile = shrink_to_tile(wide, 200, 140);
    int darkest = 255;
    for (int y = 0; y < 140; ++y) darkest = std::min<int>(darkest, static_cast<int>(tile[static_cast<std::size_t>(y) * 200 + 100] & 0xFF));
    EXPECT_LT(darkest, 140);
}


// Laid out for any paper, nothing on a page is printed over anything else: pictures, names,
// the legend's swatches and names, the list of refused files and the foot, however many
// colours the legend holds and however long the list runs.
TEST(ContactSheet, NothingIsPrintedOverAnythingElse)
{
    // A square with many fills: every colour of the grids between black and white, and black.
    const auto picture = [](const std::string& name, int colours) {
        ClassPicture p;
        p.name = name;
        p.model = 1;
        p.afstand = 24;
        const double c[5][2] = {{-48, -48}, {48, -48}, {48, 48}, {-48, 48}, {-48, -48}};
        for (int i = 0; i < 4; ++i) opdat(p.liste, trin, 0, true, c[i][0], c[i][1], c[i + 1][0], c[i + 1][1], 0, 0, 1);
        for (int i = 0; i < colours; ++i)
            opdat(p.liste, fyld, farvetabel[static_cast<std::size_t>(i)], true, 5, 5, 5, 5, 0, 0, 1);
        p.steps = p.liste.size();
        return p;
    };
    const struct {
        const char* paper;
        double width_mm, height_mm, dots_per_mm;
    } papers[] = {
        {"A4", 190, 277, 1200 / 25.4}, {"A4 across", 277, 190, 600 / 25.4}, {"letter", 196, 259, 300 / 25.4},
        {"A5", 128, 190, 1200 / 25.4}, {"A3 across", 400, 277, 600 / 25.4},
    };
    for (const auto& paper : papers)
        for (const int per_page : {1, 4, 6, 9})
            for (const int usable : {1, 5, 7})
                for (const int refused : {1, 4, 60})
                    for (const bool swell : {true, false}) {
                        std::vector<ClassPicture> pictures;
                        for (int i = 0; i < usable; ++i) pictures.push_back(picture("elev " + std::to_string(i), i == usable - 1 ? 15 : 3));
                        for (int i = 0; i < refused; ++i) {
                            ClassPicture bad;
                            bad.name = "kaput " + std::to_string(i);
                            bad.refusal = "not a Trelvo file (line 3)";
                            pictures.push_back(bad);
                        }
                        SheetOptions o;
                        o.page_width = static_cast<int>(paper.width_mm * paper.dots_per_mm);
                        o.page_height = static_cast<int>(paper.height_mm * paper.dots_per_mm);
                        o.dots_per_mm = paper.dots_per_mm;
                        o.per_page = per_page;
                        o.swell = swell;
                        o.folder_name = "3.b";
                        o.date = "2026-12-18";
                        const int pages = sheet_page_count(pictures, o);
                        int listed = 0;
                        for (int n = 0; n < pages; ++n) {
                            const SheetPage page = lay_out_sheet(pictures, o, n);
                            // Each thing on the page as the box it is printed in.
                            struct Thing {
                                std::string what;
                                int x, y, w, h;
                            };
                            std::vector<Thing> things;
                            for (const auto& p : page.placed) things.push_back({"picture " + p.name, p.x, p.y, p.width, p.height});
                            const auto in_a_picture = [&](const PrintRect& r) {
                                return std::any_of(page.placed.begin(), page.placed.end(), [&](const auto& p) {
                                    return r.x >= p.x && r.y >= p.y && r.x + r.width <= p.x + p.width && r.y + r.height <= p.y + p.height;
                                });
                            };
                            for (const SheetFill& f : page.fills)
                                for (const PrintRect& r : f.region)
                                    if (!in_a_picture(r)) things.push_back({"swatch", r.x, r.y, r.width, r.height});
                            for (const SheetText& t : page.texts) {
                                things.push_back({"text '" + t.text + "'", t.x, t.y, t.width, t.height});
                                listed += t.text.rfind("kaput ", 0) == 0;
                            }
                            const std::string where = std::string(paper.paper) + (swell ? " swell" : "") + ", " +
                                                      std::to_string(per_page) + " a page, " + std::to_string(usable) +
                                                      " pictures, " + std::to_string(refused) + " refused, page " +
                                                      std::to_string(n + 1) + "/" + std::to_string(pages);
                            for (std::size_t i = 0; i < things.size(); ++i) {
                                const Thing& a = things[i];
                                ASSERT_TRUE(a.x >= 0 && a.y >= 0 && a.x + a.w <= o.page_width && a.y + a.h <= o.page_height)
                                    << a.what << " off the page: " << where;
                                for (std::size_t j = i + 1; j < things.size(); ++j) {
                                    const Thing& b = things[j];
                                    const bool apart = a.x + a.w <= b.x || b.x + b.w <= a.x || a.y + a.h <= b.y || b.y + b.h <= a.y;
                                    ASSERT_TRUE(apart) << a.what << " over " << b.what << ": " << where << " (" << a.x << "," << a.y << " " << a.w << "x" << a.h << " / " << b.x << "," << b.y << " " << b.w << "x" << b.h << ")";
                                }
                            }
                        }
                        EXPECT_EQ(listed, refused) << paper.paper << " " << per_page << " " << usable << " " << refused;
                    }
}

// The textures of swell paper as a hand reads them. Two textures are one pattern when they
// have the same kind: a translation, another spacing of the same marks, or the whole drawn
// larger all keep it. The kind of a texture, over a window of 48 mm:
//  - the straight lines lit from end to end, across, up and down, and on either diagonal;
//  - of the marks that run out of the window: whether they run across (a band as wide as the
//    window and less than half as high), up and down, or spread both ways;
//  - of the marks wholly inside it (the typical one): whether it has a hole, is long (twice as
//    long as wide), how much of its box it fills (a cross, a disc, a square), and whether it
//    is fine (under 2 mm, as the lattice's dots are).
struct Cells {
    int n = 0;
    std::vector<char> on;
    bool at(int x, int y) const { return x >= 0 && y >= 0 && x < n && y < n && on[static_cast<std::size_t>(y * n + x)]; }
};

Cells cells_of(const SheetFill& f, int n)
{
    Cells c{n, std::vector<char>(static_cast<std::size_t>(n * n), 0)};
    const auto light = [&](double x0, double y0, double x1, double y1, double r, auto inside) {
        for (int y = std::max(0, static_cast<int>(std::floor(std::min(y0, y1) - r))); y < std::min(n, static_cast<int>(std::ceil(std::max(y0, y1) + r)) + 1); ++y)
            for (int x = std::max(0, static_cast<int>(std::floor(std::min(x0, x1) - r))); x < std::min(n, static_cast<int>(std::ceil(std::max(x0, x1) + r)) + 1); ++x)
                if (inside(x + 0.5, y + 0.5)) c.on[static_cast<std::size_t>(y * n + x)] = 1;
    };
    for (const SheetLine& l : f.lines) {
        const double r = l.width / 2.0, dx = l.x2 - l.x1, dy = l.y2 - l.y1, len2 = dx * dx + dy * dy;
        light(l.x1, l.y1, l.x2, l.y2, r, [&](double x, double y) {
            const double t = len2 > 0 ? std::clamp(((x - l.x1) * dx + (y - l.y1) * dy) / len2, 0.0, 1.0) : 0.0;
            return std::hypot(x - l.x1 - t * dx, y - l.y1 - t * dy) <= r;
        });
    }
    for (const SheetDot& d : f.dots) {
        const double r = d.diameter / 2.0;
        light(d.x, d.y, d.x, d.y, r, [&](double x, double y) { return std::hypot(x - d.x, y - d.y) <= r; });
    }
    return c;
}

struct Kind {
    bool across = false, up = false, falling = false, rising = false;  // lit from end to end
    int running = 0;  // 1 across, 2 up and down, 4 both ways
    bool whole = false, holed = false, long_ = false, fine = false;
    int filled = 0;  // 0 under 60 % of its box, 1 under 88 %, 2 more
    auto operator<=>(const Kind&) const = default;
};

Kind kind_of(const Cells& c, double cells_per_mm)
{
    const int n = c.n;
    Kind k;
    for (int y = 0; y < n && !k.across; ++y) {
        int x = 0;
        while (x < n && c.at(x, y)) ++x;
        k.across = x == n;
    }
    for (int x = 0; x < n && !k.up; ++x) {
        int y = 0;
        while (y < n && c.at(x, y)) ++y;
        k.up = y == n;
    }
    for (int d = -n / 4; d <= n / 4; ++d) {
        bool fall = true, rise = true;
        for (int i = std::max(0, -d); i < std::min(n, n - d); ++i) {
            fall = fall && c.at(i + d, i);
            rise = rise && c.at(n - 1 - i - d, i);
        }
        k.falling = k.falling || fall;
        k.rising = k.rising || rise;
    }
    // The marks one by one.
    std::vector<int> mark(static_cast<std::size_t>(n * n), -1);
    struct Mark {
        int x0, y0, x1, y1, area;
        bool edge;
        int index;
    };
    std::vector<Mark> marks;
    for (int s = 0; s < n * n; ++s) {
        if (!c.on[static_cast<std::size_t>(s)] || mark[static_cast<std::size_t>(s)] >= 0) continue;
        Mark m{n, n, -1, -1, 0, false, static_cast<int>(marks.size())};
        std::vector<int> todo{s};
        mark[static_cast<std::size_t>(s)] = m.index;
        while (!todo.empty()) {
            const int p = todo.back();
            todo.pop_back();
            const int x = p % n, y = p / n;
            m.x0 = std::min(m.x0, x), m.y0 = std::min(m.y0, y), m.x1 = std::max(m.x1, x), m.y1 = std::max(m.y1, y);
            ++m.area;
            m.edge = m.edge || x == 0 || y == 0 || x == n - 1 || y == n - 1;
            const int next[4][2] = {{x - 1, y}, {x + 1, y}, {x, y - 1}, {x, y + 1}};
            for (const auto& q : next)
                if (c.at(q[0], q[1]) && mark[static_cast<std::size_t>(q[1] * n + q[0])] < 0) {
                    mark[static_cast<std::size_t>(q[1] * n + q[0])] = m.index;
                    todo.push_back(q[1] * n + q[0]);
                }
        }
        marks.push_back(m);
    }
    std::vector<const Mark*> inside;
    for (const Mark& m : marks) {
        const int w = m.x1 - m.x0 + 1, h = m.y1 - m.y0 + 1;
        if (!m.edge) {
            inside.push_back(&m);
            continue;
        }
        if (w < n / 2 && h < n / 2) continue;  // a mark cut by the window's edge
        if (w >= n * 9 / 10 && h < n / 2) k.running |= 1;
        else if (h >= n * 9 / 10 && w < n / 2) k.running |= 2;
        else k.running |= 4;
    }
    if (!inside.empty()) {
        std::sort(inside.begin(), inside.end(), [](const Mark* a, const Mark* b) { return a->area < b->area; });
        const Mark& m = *inside[inside.size() / 2];
        const int w = m.x1 - m.x0 + 1, h = m.y1 - m.y0 + 1;
        k.whole = true;
        k.long_ = std::max(w, h) >= 2 * std::min(w, h);
        k.fine = std::max(w, h) < 2 * cells_per_mm;
        const double filled = static_cast<double>(m.area) / (w * h);
        k.filled = filled < 0.6 ? 0 : filled < 0.88 ? 1 : 2;
        // A hole: a cell of its box, not of the mark, that cannot reach the box's edge.
        std::vector<char> reached(static_cast<std::size_t>((w + 2) * (h + 2)), 0);
        const auto wall = [&](int x, int y) {  // box cells with a margin of one
            const int gx = m.x0 - 1 + x, gy = m.y0 - 1 + y;
            return gx >= 0 && gy >= 0 && gx < n && gy < n && mark[static_cast<std::size_t>(gy * n + gx)] == m.index;
        };
        std::vector<std::pair<int, int>> todo{{0, 0}};
        reached[0] = 1;
        int open = 0;
        while (!todo.empty()) {
            const auto [x, y] = todo.back();
            todo.pop_back();
            ++open;
            const int next[4][2] = {{x - 1, y}, {x + 1, y}, {x, y - 1}, {x, y + 1}};
            for (const auto& q : next) {
                if (q[0] < 0 || q[1] < 0 || q[0] >= w + 2 || q[1] >= h + 2) continue;
                auto& r = reached[static_cast<std::size_t>(q[1] * (w + 2) + q[0])];
                if (!r && !wall(q[0], q[1])) {
                    r = 1;
                    todo.push_back({q[0], q[1]});
                }
            }
        }
        k.holed = open + m.area < (w + 2) * (h + 2);
    }
    return k;
}

// The window over which a kind is read, in millimetres, and its cells.
constexpr double kWindowMm = 48;

Kind kind_of_texture(int index, double cells_per_mm, int shift = 0)
{
    const int n = static_cast<int>(kWindowMm * cells_per_mm);
    SheetFill f;
    // Away from the page's corner, so the window falls anywhere in the pattern.
    swell_texture(index, {shift, shift, n, n, 0}, cells_per_mm, f);
    for (SheetLine& l : f.lines) l.x1 -= shift, l.x2 -= shift, l.y1 -= shift, l.y2 -= shift;
    for (SheetDot& d : f.dots) d.x -= shift, d.y -= shift;
    return kind_of(cells_of(f, n), cells_per_mm);
}

// A pattern drawn by hand, in window cells: lines across every `every` mm, or staggered discs.
SheetFill lines_across(double every, double cells_per_mm)
{
    SheetFill f;
    const int n = static_cast<int>(kWindowMm * cells_per_mm);
    for (double y = 1; y < kWindowMm; y += every)
        f.lines.push_back({-10, static_cast<int>(y * cells_per_mm), n + 10, static_cast<int>(y * cells_per_mm),
                           static_cast<int>(kSwellLineMm * cells_per_mm)});
    return f;
}

SheetFill discs(double every, double diameter, double cells_per_mm)
{
    SheetFill f;
    for (double y = 0; y < kWindowMm + every; y += every)
        for (double x = 0; x < kWindowMm + every; x += every)
            f.dots.push_back({static_cast<int>((x + (static_cast<int>(y / every) % 2 ? every / 2 : 0)) * cells_per_mm),
                              static_cast<int>(y * cells_per_mm), static_cast<int>(diameter * cells_per_mm)});
    return f;
}

TEST(ContactSheet, TheFourteenTexturesAreFourteenPatterns)
{
    const double per_mm = 4;
    const int n = static_cast<int>(kWindowMm * per_mm);

    // The kind is what it claims: one pattern at two spacings is one kind, and the lattice's
    // fine dots are not the kind of large dots.
    EXPECT_EQ(kind_of(cells_of(lines_across(4, per_mm), n), per_mm), kind_of(cells_of(lines_across(8, per_mm), n), per_mm));
    EXPECT_EQ(kind_of(cells_of(discs(3.5, 2, per_mm), n), per_mm), kind_of(cells_of(discs(7, 2, per_mm), n), per_mm));
    const Kind lattice = kind_of(cells_of(discs(4, 0.8, per_mm), n), per_mm);
    EXPECT_TRUE(lattice.fine);

    std::vector<Kind> kinds;
    for (int i = 0; i < kSwellTextures; ++i) {
        const Kind k = kind_of_texture(i, per_mm);
        // Moved along the page or printed at another resolution, a texture keeps its kind.
        EXPECT_EQ(kind_of_texture(i, per_mm, 37), k) << "texture " << i << " moved";
        EXPECT_EQ(kind_of_texture(i, 6), k) << "texture " << i << " at another resolution";
        EXPECT_NE(k, lattice) << "texture " << i << " feels like the lattice's dots";
        EXPECT_FALSE(k.fine) << "texture " << i << " has marks as fine as the lattice's dots";
        for (std::size_t j = 0; j < kinds.size(); ++j) EXPECT_NE(kinds[j], k) << "textures " << j << " and " << i << " are one pattern";
        kinds.push_back(k);
    }

    // Every texture reads as an area, never as a drawn line: in a legend's swatch, wherever it
    // falls on the page, its marks spread over more than a line's width in every direction.
    const auto spread = [&](const SheetFill& f, int w, int h) {
        double least = 1e9;
        const double dirs[4][2] = {{0, 1}, {1, 0}, {0.7071, 0.7071}, {0.7071, -0.7071}};
        const Cells c = cells_of(f, std::max(w, h));
        for (const auto& d : dirs) {
            double lo = 1e9, hi = -1e9;
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x)
                    if (c.at(x, y)) lo = std::min(lo, x * d[0] + y * d[1]), hi = std::max(hi, x * d[0] + y * d[1]);
            least = std::min(least, hi - lo);
        }
        return least / per_mm;  // millimetres
    };
    const int sw = static_cast<int>(24 * per_mm), sh = static_cast<int>(14 * per_mm);
    SheetFill drawn_line;
    drawn_line.lines.push_back({0, sh / 2, sw, sh / 2, static_cast<int>(kSwellLineMm * per_mm)});
    EXPECT_LT(spread(drawn_line, sw, sh), 3.0);
    for (int i = 0; i < kSwellTextures; ++i)
        for (const int shift : {0, 7, 19, 30}) {
            SheetFill f;
            swell_texture(i, {shift, shift, sw, sh, 0}, per_mm, f);
            for (SheetLine& l : f.lines) l.x1 -= shift, l.x2 -= shift, l.y1 -= shift, l.y2 -= shift;
            for (SheetDot& d : f.dots) d.x -= shift, d.y -= shift;
            EXPECT_GE(spread(f, sw, sh), 3.0) << "texture " << i << " reads as a line in a swatch at " << shift;
        }

    // Each colour of the grids between black and white has a texture of its own.
    std::set<int> used;
    for (int c = 1; c <= kSwellTextures; ++c) used.insert(swell_texture_of(farvetabel[static_cast<std::size_t>(c)]));
    EXPECT_EQ(used.size(), static_cast<std::size_t>(kSwellTextures));
}

}  // namespace
}  // namespace trelvo
