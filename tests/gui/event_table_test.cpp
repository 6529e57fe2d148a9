/*
 * Checks that each control and menu item reaches its handler through its real signal, one table
 * row per binding. A row's optional before step prepares the window, trigger fires the control by
 * mouse click, menu trigger or change of show state, and check asserts the effect on the turtle
 * state, the screen or the dialogs. Questions are answered from the fixture's dialogs->answers and
 * recorded in dialogs->questions, so rows that ask queue their answers first. A second test checks
 * what the window's activation set up.
 */
#include <QAction>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QToolButton>

#include <functional>

#include "gui/colour_grid.h"
#include "gui/drawing_area.h"
#include "gui/radio_group.h"
#include "tests/gui/window_fixture.h"

namespace {

// Cells are kCellSize squares laid out four to a row: cell 9 is column 1, row 2, so its centre is
// (1.5, 2.5) cell sizes from the corner.
QPoint cell_centre(int cell)
{
    const int s = ColourGrid::kCellSize;
    return QPoint((cell % 4) * s + s / 2, (cell / 4) * s + s / 2);
}

// One row of the table; before runs only when set, and check may use fatal asserts since each row
// ends there.
struct Binding {
    const char* control;
    std::function<void(WindowTest&)> before;  // may be empty
    std::function<void(WindowTest&)> trigger;
    std::function<void(WindowTest&)> check;
};

class EventTable : public WindowTest {};

void click(QAbstractButton* b) { QTest::mouseClick(b, Qt::LeftButton); }

// A step up from the centre, so undo and the questions have something to throw away.
void one_step(WindowTest& t) { click(t.c().SpeedButton1); }

// Built once on first use; the rows run in this order, each on a window reopened by the test.
const std::vector<Binding>& bindings()
{
    static const std::vector<Binding> all = {
        {"SpeedButton1", nullptr, [](WindowTest& t) { click(t.c().SpeedButton1); },
         [](WindowTest& t) {
             const auto& s = t.state();
             // afstand is one lattice step and screen y grows downward, so a step up leaves y one
             // afstand above the centre and adds one action.
             EXPECT_NEAR(s.pos_y, s.midt_y - s.afstand, 1e-6);
             EXPECT_EQ(s.billede.size(), 1u);
         }},
        {"SpeedButton2", nullptr, [](WindowTest& t) { click(t.c().SpeedButton2); },
         [](WindowTest& t) {
             const auto& s = t.state();
             EXPECT_NEAR(s.pos_y, s.midt_y + s.afstand, 1e-6);
         }},
        {"SpeedButton3", nullptr, [](WindowTest& t) { click(t.c().SpeedButton3); },
         [](WindowTest& t) { EXPECT_EQ(t.state().retning, -180.0); }},
        {"SpeedButton4", nullptr, [](WindowTest& t) { click(t.c().SpeedButton4); },
         [](WindowTest& t) { EXPECT_EQ(t.state().retning, 0.0); }},
        {"RadioGroup1", nullptr, [](WindowTest& t) { click(t.c().RadioGroup1->item(1)); },
         [](WindowTest& t) { EXPECT_FALSE(t.state().kravl); }},
        {"RadioGroup2", nullptr, [](WindowTest& t) { click(t.c().RadioGroup2->item(1)); },
         [](WindowTest& t) { EXPECT_EQ(t.state().stregbredde, 3); }},
        {"RadioGroup3", nullptr, [](WindowTest& t) { click(t.c().RadioGroup3->item(1)); },
         [](WindowTest& t) { EXPECT_EQ(t.state().afstand, 12); }},
        {"Button1", one_step, [](WindowTest& t) { click(t.c().Button1); },
         [](WindowTest& t) {
             // With one_step done first, Button1 removes the only action and brings the turtle
             // back to the centre.
             const auto& s = t.state();
             EXPECT_TRUE(s.billede.empty());
             EXPECT_EQ(s.pos_y, s.midt_y);
         }},
        {"Button2", one_step,
         [](WindowTest& t) {
             // One yes is queued for the delete question, whose exact text is then checked.
             t.dialogs->answers = {true};
             click(t.c().Button2);
         },
         [](WindowTest& t) {
             EXPECT_EQ(t.dialogs->questions,
                       QStringList{QStringLiteral("Ønsker du at slette billedet?")});
             EXPECT_TRUE(t.state().billede.empty());
         }},
        {"ColorGrid1", nullptr,
         [](WindowTest& t) {
             // The cell's colour from the table becomes the line colour; cell 12 gives the value
             // below.
             QTest::mouseClick(t.c().ColorGrid1, Qt::LeftButton, {}, cell_centre(12));
         },
         [](WindowTest& t) { EXPECT_EQ(t.state().stregfarve, 0xFF0000u); }},
        {"ColorGrid2", nullptr,
         [](WindowTest& t) {
             QTest::mouseClick(t.c().ColorGrid2, Qt::LeftButton, {}, cell_centre(9));
         },
         [](WindowTest& t) { EXPECT_EQ(t.state().fyldfarve, 0x0000FFu); }},
        {"PaintBox1 left release", nullptr,
         [](WindowTest& t) {
             const auto& s = t.state();
             // The release lies 5 pixels right of and 4 above the lattice point one step right of
             // the centre; the check shows it is taken to that point and recorded as a hop.
             QTest::mouseClick(t.c().PaintBox1, Qt::LeftButton, {},
                               QPoint(s.midt_x + s.afstand + 5, s.midt_y - 4));
         },
         [](WindowTest& t) {
             const auto& s = t.state();
             EXPECT_EQ(s.pos_x, s.midt_x + s.afstand);
             EXPECT_EQ(s.pos_y, s.midt_y);
             ASSERT_EQ(s.billede.size(), 1u);
             EXPECT_EQ(s.billede.back().art, trelvo::hop);
         }},
        {"PaintBox1 right release", nullptr,
         [](WindowTest& t) {
             t.dialogs->answers = {};
             // The fill colour is chosen first through ColorGrid2, so the pixel under the right
             // release shows that the fill was painted in it.
             QTest::mouseClick(t.c().ColorGrid2, Qt::LeftButton, {}, cell_centre(9));
             const auto& s = t.state();
             QTest::mouseClick(t.c().PaintBox1, Qt::RightButton, {},
                               QPoint(s.midt_x + 5, s.midt_y + 40));
         },
         [](WindowTest& t) {
             const auto& s = t.state();
             ASSERT_EQ(s.billede.size(), 1u);
             EXPECT_EQ(s.billede.back().art, trelvo::fyld);
             EXPECT_EQ(t.window->form().skaerm().get_pixel(s.midt_x + 5, s.midt_y + 40),
                       0x0000FFu);
         }},
        // The paint handler rebuilds the screen from the list: a pixel scribbled onto the
        // screen canvas behind the list's back is gone after each of its moments.
        {"PaintBox1 paint on a new size",
         [](WindowTest& t) { t.window->form().skaerm().set_pixel(30, 30, 0x123456); },
         [](WindowTest& t) {
             // Activation leaves the window maximised, so showNormal gives the drawing area a new
             // size and a repaint; the wait lets those events run.
             t.window->showNormal();
             QTest::qWait(20);
         },
         [](WindowTest& t) {
             EXPECT_NE(t.window->form().skaerm().get_pixel(30, 30), 0x123456u);
         }},
        {"PaintBox1 paint back from minimised",
         [](WindowTest& t) { t.window->form().skaerm().set_pixel(30, 30, 0x123456); },
         [](WindowTest& t) {
             t.window->showMinimized();
             QTest::qWait(20);
             // Scribbled again while minimised, so only the repaint on being shown again can
             // remove it.
             t.window->form().skaerm().set_pixel(30, 30, 0x123456);
             t.window->showMaximized();
             QTest::qWait(20);
         },
         [](WindowTest& t) {
             EXPECT_NE(t.window->form().skaerm().get_pixel(30, 30), 0x123456u);
         }},
        {"Afslut1", nullptr,
         [](WindowTest& t) {
             // Quitting asks its question; answered yes, the window is hidden.
             t.dialogs->answers = {true};
             t.c().Afslut1->trigger();
         },
         [](WindowTest& t) {
             EXPECT_EQ(t.dialogs->questions,
                       QStringList{QStringLiteral("Ønsker du at afslutte programmet Trelvo?")});
             EXPECT_FALSE(t.window->isVisible());
         }},
        {"Kvadratgitter45grader1", one_step,
         [](WindowTest& t) {
             // one_step leaves a picture to throw away, so switching lattice asks once, then
             // clears it.
             t.dialogs->answers = {true};
             t.c().Kvadratgitter45grader1->trigger();
         },
         [](WindowTest& t) {
             EXPECT_EQ(t.state().model, 2);
             EXPECT_TRUE(t.state().billede.empty());
             EXPECT_EQ(t.dialogs->questions.size(), 1);
         }},
        {"Isometriskgitter1", nullptr,
         [](WindowTest& t) {
             t.dialogs->answers = {true};
             t.c().Isometriskgitter1->trigger();
         },
         [](WindowTest& t) { EXPECT_EQ(t.state().model, 3); }},
        {"Kvadratgitter90grader1", one_step,
         [](WindowTest& t) {
             // Two yes answers: the switch to the isometric lattice asks because of one_step, and
             // after a new step the switch back to the 90 degree lattice asks again.
             t.dialogs->answers = {true, true};
             t.c().Isometriskgitter1->trigger();
             one_step(t);
             t.c().Kvadratgitter90grader1->trigger();
         },
         [](WindowTest& t) {
             EXPECT_EQ(t.state().model, 1);
             EXPECT_TRUE(t.state().billede.empty());
         }},
    };
    return all;
}

// Every control and menu item that has a handler reaches it through its real signal,
// each on a freshly opened window.
TEST_F(EventTable, EveryBoundControlReachesItsHandler)
{
    // open() gives each row a freshly opened window, so no row sees another row's state.
    for (const Binding& b : bindings()) {
        SCOPED_TRACE(b.control);
        open();
        if (b.before) b.before(*this);
        b.trigger(*this);
        b.check(*this);
    }
}

// The activation ran once, with the drawing area's size, and chose the first line colour
// through the grid itself.
TEST_F(EventTable, ActivationCentresOnTheDrawingAreaAndChoosesBlack)
{
    // The centre may differ from half the canvas by one pixel, allowing for rounding, while the
    // screen canvas must match the area exactly.
    const QSize area = c().PaintBox1->canvas_size();
    const auto& s = state();
    EXPECT_NEAR(s.midt_x, area.width() / 2, 1);
    EXPECT_NEAR(s.midt_y, area.height() / 2, 1);
    EXPECT_EQ(window->form().skaerm().width(), area.width());
    EXPECT_EQ(window->form().skaerm().height(), area.height());
    EXPECT_EQ(c().ColorGrid1->chosen(), 0);
    EXPECT_EQ(s.stregfarve, 0u);
    EXPECT_TRUE(window->isMaximized());
    // The turtle stands at the centre, drawn there.
    EXPECT_EQ(s.pos_x, s.midt_x);
    EXPECT_EQ(s.pos_y, s.midt_y);
}

}  // namespace
