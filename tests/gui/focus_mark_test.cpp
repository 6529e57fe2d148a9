// The focus marks a pupil with low vision must see: measured from the pixels of the window,
// not from the code that paints them. A mark is at least two pixels wide, stands out by 3 to 1
// from what lies on either side of it, and never covers the picture or the chosen colour.

#include <QImage>
#include <QPushButton>
#include <QTest>

#include <cmath>
#include <optional>

#include "app/farvetabel.h"
#include "gui/colour_grid.h"
#include "gui/drawing_area.h"
#include "tests/gui/window_fixture.h"

namespace {

double luminance(QColor c)
{
    auto channel = [](int v) {
        const double s = v / 255.0;
        return s <= 0.03928 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(c.red()) + 0.7152 * channel(c.green()) + 0.0722 * channel(c.blue());
}

double contrast(QColor a, QColor b)
{
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// A run of one colour along a line.
struct Stretch {
    QColor colour;
    int length = 0;
};

// The pixels met going out from `from` by `step`, grouped into runs of one colour, up to
// `limit` pixels or the image's edge.
std::vector<Stretch> runs(const QImage& image, QPoint from, QPoint step, int limit)
{
    std::vector<Stretch> out;
    QPoint p = from;
    for (int i = 0; i < limit && image.rect().contains(p); ++i, p += step) {
        const QColor c = image.pixelColor(p);
        if (out.empty() || out.back().colour != c) out.push_back({c, 0});
        ++out.back().length;
    }
    return out;
}

struct Side {
    const char* name;
    QPoint step;
};
constexpr Side kSides[] = {{"left", {-1, 0}}, {"right", {1, 0}}, {"top", {0, -1}}, {"bottom", {0, 1}}};

// The first pixel outside `r` in the side's direction, in the middle of that side.
QPoint just_outside(QRect r, QPoint step)
{
    const QPoint mid = r.center();
    if (step.x() < 0) return {r.left() - 1, mid.y()};
    if (step.x() > 0) return {r.right() + 1, mid.y()};
    if (step.y() < 0) return {mid.x(), r.top() - 1};
    return {mid.x(), r.bottom() + 1};
}

class FocusMark : public WindowTest {
public:
    // The whole window: a mark may lie over the neighbours of what has the focus.
    QImage client() { return window->grab().toImage().convertToFormat(QImage::Format_RGB32); }
};

TEST_F(FocusMark, TheDrawingAreasMarkIsTwoPixelsOfContrastAroundAnUntouchedPicture)
{
    // A picture reaching close to an edge as well as the empty white around it.
    for (int i = 0; i < 3; ++i) window->form().SpeedButton1Click();
    const QSize canvas = c().PaintBox1->canvas_size();
    const QRect area(c().PaintBox1->mapTo(window.get(), QPoint(0, 0)), c().PaintBox1->size());

    c().Button1->setFocus(Qt::TabFocusReason);
    const QImage without = client();
    c().PaintBox1->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(c().PaintBox1->hasFocus());
    const QImage with = client();

    EXPECT_EQ(with.copy(area), without.copy(area)) << "the mark lies on the picture";
    EXPECT_EQ(c().PaintBox1->canvas_size(), canvas);
    for (const Side& side : kSides) {
        SCOPED_TRACE(side.name);
        const QPoint start = just_outside(area, side.step);
        const std::vector<Stretch> seen = runs(with, start, side.step, 12);
        const std::vector<Stretch> before = runs(without, start, side.step, 12);
        ASSERT_FALSE(seen.empty());
        const Stretch& mark = seen.front();
        EXPECT_GE(mark.length, 2);
        EXPECT_NE(mark.colour, before.front().colour) << "no mark at all";
        const QColor inside = with.pixelColor(start - side.step);
        EXPECT_GE(contrast(mark.colour, inside), 3.0) << qPrintable(mark.colour.name()) << " on " << qPrintable(inside.name());
        // At the window's right and bottom edges nothing lies beyond the mark.
        if (seen.size() > 1) {
            EXPECT_GE(contrast(mark.colour, seen[1].colour), 3.0)
                << qPrintable(mark.colour.name()) << " beside " << qPrintable(seen[1].colour.name());
        }
    }

    // The picture's own pixels are where they were, with or without the mark.
    c().Button1->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(client(), without);
}

TEST_F(FocusMark, AColourGridsMarkRingsTheChosenCellAndLeavesItsColourWhole)
{
    struct Case {
        ColourGrid* grid;
        int cell;
    };
    // Corners put the rings over the band beyond the grid, the middle over other cells; the
    // cells are black, white and light ones, where a single ring of one colour would vanish.
    const Case cases[] = {{c().ColorGrid1, 0}, {c().ColorGrid1, 15}, {c().ColorGrid2, 5},
                          {c().ColorGrid2, 12}, {c().ColorGrid1, 10}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.grid->objectName().toStdString() + " cell " + std::to_string(k.cell));
        k.grid->choose(k.cell);
        const QRect cell = k.grid->cell_rect(k.cell).translated(k.grid->mapTo(window.get(), QPoint(0, 0)));
        const QColor colour = ColourGrid::to_qcolor(trelvo::farvetabel[static_cast<std::size_t>(k.cell)]);

        c().Button1->setFocus(Qt::TabFocusReason);
        const QImage without = client();
        k.grid->setFocus(Qt::TabFocusReason);
        const QImage with = client();

        EXPECT_EQ(with.copy(cell), without.copy(cell)) << "the mark lies on the chosen colour";
        for (const Side& side : kSides) {
            SCOPED_TRACE(side.name);
            const QPoint start = just_outside(cell, side.step);
            const std::vector<Stretch> seen = runs(with, start, side.step, 12);
            ASSERT_GE(seen.size(), 2u);
            const Stretch& inner = seen[0];
            const Stretch& outer = seen[1];
            EXPECT_GE(inner.length, 2);
            EXPECT_GE(outer.length, 2);
            EXPECT_GE(contrast(inner.colour, outer.colour), 3.0);
            // Against the cell inside and whatever lies beyond, one ring or the other stands out.
            std::vector<QColor> around{colour};
            if (seen.size() > 2) around.push_back(seen[2].colour);
            for (const QColor& a : around)
                EXPECT_GE(std::max(contrast(inner.colour, a), contrast(outer.colour, a)), 3.0) << qPrintable(a.name());
            // Beyond the two rings, nothing changed: the mark is whole, not cut off at the grid's edge.
            const QPoint beyond = start + side.step * (inner.length + outer.length);
            if (with.rect().contains(beyond) && outer.length == 2) {
                EXPECT_EQ(with.pixelColor(beyond), without.pixelColor(beyond));
            }
        }
        c().Button1->setFocus(Qt::TabFocusReason);
        EXPECT_EQ(client(), without) << "the mark goes with the focus";
    }
}

}  // namespace
