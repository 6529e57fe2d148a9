#include <QMouseEvent>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include "app/farvetabel.h"
#include "gui/colour_grid.h"

namespace {

QPoint centre_of(int cell)
{
    const int s = ColourGrid::kCellSize;
    return QPoint((cell % 4) * s + s / 2, (cell / 4) * s + s / 2);
}

// QTest's moves carry no buttons; a drag needs the held button in the event itself.
void drag_to(QWidget& w, QPoint p, Qt::MouseButtons held)
{
    QMouseEvent move(QEvent::MouseMove, p, w.mapToGlobal(p), Qt::NoButton, held, Qt::NoModifier);
    QApplication::sendEvent(&w, &move);
}

std::vector<int> emitted(const QSignalSpy& spy)
{
    std::vector<int> cells;
    for (const auto& args : spy) cells.push_back(args.at(0).toInt());
    return cells;
}

TEST(ColourGrid, LeftPressAndDragChooseEveryCellPassedRightButtonNothing)
{
    ColourGrid grid(trelvo::farvetabel, 7, nullptr);
    QSignalSpy spy(&grid, &ColourGrid::changed);

    QTest::mousePress(&grid, Qt::LeftButton, {}, centre_of(5));
    drag_to(grid, centre_of(5) + QPoint(3, 3), Qt::LeftButton);  // same cell: no new change
    drag_to(grid, centre_of(6), Qt::LeftButton);
    drag_to(grid, centre_of(10), Qt::LeftButton);
    drag_to(grid, QPoint(200, 200), Qt::LeftButton);  // off the grid: keeps the last cell
    QTest::mouseRelease(&grid, Qt::LeftButton, {}, centre_of(10));
    EXPECT_EQ(emitted(spy), (std::vector<int>{5, 6, 10}));
    EXPECT_EQ(grid.chosen(), 10);

    spy.clear();
    QTest::mouseClick(&grid, Qt::RightButton, {}, centre_of(3));
    QTest::mousePress(&grid, Qt::RightButton, {}, centre_of(0));
    drag_to(grid, centre_of(1), Qt::RightButton);
    QTest::mouseRelease(&grid, Qt::RightButton, {}, centre_of(1));
    EXPECT_TRUE(spy.isEmpty());
    EXPECT_EQ(grid.chosen(), 10);

    // Pressing the cell already chosen is no change.
    QTest::mouseClick(&grid, Qt::LeftButton, {}, centre_of(10));
    EXPECT_TRUE(spy.isEmpty());
    EXPECT_EQ(grid.focusPolicy(), Qt::TabFocus);  // reached by Tab, never taken by a click
}

TEST(ColourGrid, ProgramChoosingACellRaisesTheChangeLikeThePupil)
{
    ColourGrid grid(trelvo::farvetabel, 7, nullptr);
    QSignalSpy spy(&grid, &ColourGrid::changed);
    grid.choose(0);
    grid.choose(0);
    grid.choose(16);  // no such cell
    grid.choose(-1);
    EXPECT_EQ(emitted(spy), (std::vector<int>{0}));
    EXPECT_EQ(grid.chosen(), 0);
}

TEST(ColourGrid, FgMarkContrastsChannelByChannel)
{
    struct Case {
        int cell;
        QColor mark;
    };
    const Case cases[] = {
        {0, QColor(255, 255, 255)},   // black
        {1, QColor(0, 255, 255)},     // maroon: red 128 is bright
        {3, QColor(0, 0, 255)},       // olive
        {4, QColor(255, 255, 0)},     // navy
        {7, QColor(0, 0, 0)},         // gray 128 counts as bright
        {8, QColor(0, 0, 0)},         // silver
        {9, QColor(0, 255, 255)},     // red
        {12, QColor(255, 255, 0)},    // blue
        {14, QColor(255, 0, 0)},      // aqua
        {15, QColor(0, 0, 0)},        // white
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.cell);
        const QColor cell =
            ColourGrid::to_qcolor(trelvo::farvetabel[static_cast<std::size_t>(k.cell)]);
        EXPECT_EQ(ColourGrid::contrast(cell), k.mark);

        // And the mark is really written in it, on the chosen cell only.
        ColourGrid grid(trelvo::farvetabel, k.cell, nullptr);
        const QImage shot = grid.grab().toImage();
        auto marks_in = [&](int c) {
            int n = 0;
            const int s = ColourGrid::kCellSize;
            const QColor m = ColourGrid::contrast(
                ColourGrid::to_qcolor(trelvo::farvetabel[static_cast<std::size_t>(c)]));
            for (int y = 1; y < s - 1; ++y)
                for (int x = 1; x < s - 1; ++x)
                    if (shot.pixelColor((c % 4) * s + x, (c / 4) * s + y).rgb() == m.rgb()) ++n;
            return n;
        };
        EXPECT_GT(marks_in(k.cell), 3);
        const int other = (k.cell + 5) % ColourGrid::kCells;
        EXPECT_EQ(marks_in(other), 0) << "cell " << other;
        // The outline is black on every side of every cell.
        EXPECT_EQ(shot.pixelColor(0, 0).rgb(), QColor(Qt::black).rgb());
        EXPECT_EQ(shot.pixelColor(ColourGrid::kCellSize - 1, 5).rgb(), QColor(Qt::black).rgb());
    }
}

}  // namespace
