/*
 * Tests the window's port, the interface through which the form logic sets captions, radio items,
 * choices and enabled states. Each test calls window->port() and then checks the real Qt widgets
 * through c(), or the form's state where a handler should or should not have run. The tests cover
 * a window title, labels, buttons, menu heads and items, radio groups and colour grids, and end
 * with closing the window.
 */
#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QToolButton>

#include "gui/colour_grid.h"
#include "gui/drawing_area.h"
#include "gui/radio_group.h"
#include "tests/gui/window_fixture.h"

namespace {

using trelvo::Control;

// Adds nothing to WindowTest; it only gives the tests their suite name.
class PortTest : public WindowTest {};

// Captions arrive as UTF-8 and land on the right kind of control, whatever it is.
TEST_F(PortTest, CaptionsReachWindowLabelsButtonsMenuHeadsAndItems)
{
    // Pairs a control with a getter that reads its caption from whichever Qt type it is: window
    // title, label or button text, menu title or action text.
    struct Case {
        Control control;
        std::function<QString(const Controls&, const MainWindow&)> shown;
    };
    const Case cases[] = {
        {Control::Form1, [](const Controls&, const MainWindow& w) { return w.windowTitle(); }},
        {Control::Label3, [](const Controls& c, const MainWindow&) { return c.Label3->text(); }},
        {Control::Button1, [](const Controls& c, const MainWindow&) { return c.Button1->text(); }},
        {Control::SpeedButton6,
         [](const Controls& c, const MainWindow&) { return c.SpeedButton6->text(); }},
        {Control::Model1, [](const Controls& c, const MainWindow&) { return c.Model1->title(); }},
        {Control::Isometriskgitter1,
         [](const Controls& c, const MainWindow&) { return c.Isometriskgitter1->text(); }},
    };
    // The expected text keeps the '&' and both Danish letters, so each kind of control must show
    // the caption as written.
    const std::string danish = "Båndoptager & Ønsker";  // UTF-8 bytes
    for (const Case& k : cases) {
        SCOPED_TRACE(static_cast<int>(k.control));
        window->port().saet_tekst(k.control, danish);
        EXPECT_EQ(k.shown(c(), *window), QStringLiteral("Båndoptager & Ønsker"));
    }
    // A label grows to its caption instead of cutting it off.
    EXPECT_GE(c().Label3->width(), c().Label3->sizeHint().width());
}

TEST_F(PortTest, RadioItemsAndChoicesChangeWithoutAClick)
{
    // Counts any clicked signal the group emits during the calls below.
    QSignalSpy clicks(c().RadioGroup1, &RadioGroup::clicked);
    window->port().saet_punkt(Control::RadioGroup1, 0, " crawl");
    window->port().saet_punkt(Control::RadioGroup1, 1, " fly");
    EXPECT_EQ(c().RadioGroup1->item(0)->text(), QStringLiteral(" crawl"));
    EXPECT_EQ(c().RadioGroup1->item(1)->text(), QStringLiteral(" fly"));
    // Setting item texts leaves the choice at the first item.
    EXPECT_EQ(window->port().valgt(Control::RadioGroup1), 0);

    window->port().vaelg(Control::RadioGroup1, 1);
    EXPECT_EQ(window->port().valgt(Control::RadioGroup1), 1);
    // Choosing through the port changes the selection without emitting clicked.
    EXPECT_TRUE(clicks.isEmpty());
    EXPECT_TRUE(state().kravl);  // the handler did not run

    // A grid chosen by the program raises its change: the handler runs.
    window->port().vaelg(Control::ColorGrid1, 9);
    // Unlike the radio group, the grid's change reaches the handler, which sets the stroke colour
    // in the state.
    EXPECT_EQ(window->port().valgt(Control::ColorGrid1), 9);
    EXPECT_EQ(state().stregfarve, 0x0000FFu);
    // A button has no choice, so valgt answers -1.
    EXPECT_EQ(window->port().valgt(Control::Button1), -1);
}

TEST_F(PortTest, DisablingAMenuHeadClosesItsWholeMenu)
{
    // Model1 is a menu head, so its menuAction carries the enabled state; Gem1 is a single item,
    // and its sibling Gemoptagelse1 stays enabled.
    window->port().aktiver(Control::Model1, false);
    window->port().aktiver(Control::Gem1, false);
    window->port().aktiver(Control::Button2, false);
    window->port().aktiver(Control::RadioGroup3, false);
    EXPECT_FALSE(c().Model1->menuAction()->isEnabled());
    EXPECT_FALSE(c().Gem1->isEnabled());
    EXPECT_TRUE(c().Gemoptagelse1->isEnabled());
    EXPECT_FALSE(c().Button2->isEnabled());
    EXPECT_FALSE(c().RadioGroup3->isEnabled());

    // Enabling each control again restores every state that was turned off.
    for (Control k : {Control::Model1, Control::Gem1, Control::Button2, Control::RadioGroup3})
        window->port().aktiver(k, true);
    EXPECT_TRUE(c().Model1->menuAction()->isEnabled());
    EXPECT_TRUE(c().Gem1->isEnabled());
    EXPECT_TRUE(c().Button2->isEnabled());
    EXPECT_TRUE(c().RadioGroup3->isEnabled());
}

TEST_F(PortTest, CloseEndsTheWindowWithoutAQuestion)
{
    // Closing from outside raises no question, so the scripted dialogs record none.
    window->close();
    EXPECT_FALSE(window->isVisible());
    EXPECT_TRUE(dialogs->questions.isEmpty());
}

}  // namespace
