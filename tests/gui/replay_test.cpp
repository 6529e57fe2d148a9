// Redo and the replay band in the real window: the keys and controls reach the same calls of
// the window's logic, every control of the band has a name and a Tab stop, and the drawing
// area shows what the logic's screen holds.

#include <QAccessible>
#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <QTest>
#include <QToolButton>

#include "gui/replay_band.h"
#include "tests/gui/window_fixture.h"
#include "tests/support/describe.h"

namespace {

using trelvo::Control;

class Replay : public WindowTest {
public:
    void draw_square()
    {
        for (int i = 0; i < 4; ++i) {
            QTest::mouseClick(c().SpeedButton1, Qt::LeftButton);
            QTest::mouseClick(c().SpeedButton4, Qt::LeftButton);
        }
    }
    // Gives the drawing's ReplayBand, which starts hidden and is shown by the
    // Seetegningenblivetil1 action.
    ReplayBand* band() { return window->replay_band(); }
    // The replay's step index: with the eight-step square, 0 is before the first step and 8 is
    // after the last.
    std::size_t position() { return window->form().replay().position; }
};

TEST_F(Replay, RedoByBothKeysAndTheMenu)
{
    draw_square();
    auto* gentag = qobject_cast<QAction*>(window->control(Control::Gentag1));
    ASSERT_NE(gentag, nullptr);
    EXPECT_EQ(gentag->objectName(), QStringLiteral("Gentag1"));
    // Three Ctrl+Z presses undo three of the square's eight steps, leaving 5 in billede.
    for (int i = 0; i < 3; ++i) QTest::keyClick(window.get(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(state().billede.size(), 5u);
    // Ctrl+Y, Ctrl+Shift+Z and the Gentag1 action each redo one step, so 5 + 3 gives back all 8.
    QTest::keyClick(window.get(), Qt::Key_Y, Qt::ControlModifier);
    QTest::keyClick(window.get(), Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    gentag->trigger();
    EXPECT_EQ(state().billede.size(), 8u);
}

TEST_F(Replay, TheBandsControlsAndKeysDriveTheReplay)
{
    draw_square();
    // A snapshot of the state, so the end of the test can show that the band's keys left the
    // drawing untouched.
    const std::string before = trelvo::describe(state());
    EXPECT_FALSE(band()->isVisible());
    // Triggering the menu item both shows the band and starts playing at once.
    qobject_cast<QAction*>(window->control(Control::Seetegningenblivetil1))->trigger();
    ASSERT_TRUE(band()->isVisible());
    EXPECT_TRUE(window->form().replay().playing);
    // Every control by its name, named for a screen reader, reached by Tab.
    const std::pair<Control, const char*> named[] = {
        {Control::Replay, "Replay"},
        {Control::Replay_slider, "Replay-slider"},
        {Control::Replay_back, "Replay-back"},
        {Control::Replay_forward, "Replay-forward"},
        {Control::Replay_play, "Replay-play"},
        {Control::Replay_speed, "Replay-speed"},
        {Control::Replay_continue, "Replay-continue"},
        {Control::Replay_close, "Replay-close"},
        {Control::Replay_count, "Replay-count"},
    };
    for (const auto& [c, name] : named) {
        auto* w = qobject_cast<QWidget*>(window->control(c));
        ASSERT_NE(w, nullptr) << name;
        EXPECT_EQ(w->objectName(), QString::fromLatin1(name));
        QAccessibleInterface* a = QAccessible::queryAccessibleInterface(w);
        ASSERT_NE(a, nullptr) << name;
        EXPECT_FALSE(a->text(QAccessible::Name).isEmpty()) << name;
        // The band itself and its count label are not expected to take Tab focus; every other
        // control must.
        if (c != Control::Replay && c != Control::Replay_count) {
            EXPECT_EQ(w->focusPolicy(), Qt::TabFocus) << name;
        }
    }
    // While the band is shown the turtle's step button is disabled.
    EXPECT_FALSE(c().SpeedButton1->isEnabled());

    // Dragging the slider to 5 moves the replay to step 5 and stops playing; the label then reads
    // step 5 of the 8.
    band()->slider->setValue(5);
    EXPECT_EQ(position(), 5u);
    EXPECT_FALSE(window->form().replay().playing);
    EXPECT_EQ(band()->count->text(), QStringLiteral("trin 5 af 8"));
    // Back goes from 5 to 4, then forward twice reaches 6, and the slider follows the position.
    QTest::mouseClick(band()->back, Qt::LeftButton);
    EXPECT_EQ(position(), 4u);
    QTest::mouseClick(band()->forward, Qt::LeftButton);
    QTest::mouseClick(band()->forward, Qt::LeftButton);
    EXPECT_EQ(position(), 6u);
    EXPECT_EQ(band()->slider->value(), 6);

    struct Key {
        Qt::Key key;
        std::size_t position;
        bool playing;
    };
    // Applied in order from position 6: Left steps back to 5, Home goes to 0, Right to 1, End to
    // 8, Space at the end starts playing again from 0, and a second Space stops it there.
    const Key keys[] = {{Qt::Key_Left, 5, false}, {Qt::Key_Home, 0, false}, {Qt::Key_Right, 1, false},
                        {Qt::Key_End, 8, false},  {Qt::Key_Space, 0, true}, {Qt::Key_Space, 0, false}};
    for (const Key& k : keys) {
        SCOPED_TRACE(k.key);
        QTest::keyClick(window.get(), k.key);
        EXPECT_EQ(position(), k.position);
        EXPECT_EQ(window->form().replay().playing, k.playing);
    }
    // The turtle's arrows did not move the turtle.
    EXPECT_EQ(trelvo::describe(state()), before);

    // Played at the fastest speed, the band reaches the end by itself and stops there.
    band()->speed->setCurrentIndex(4);
    // setCurrentIndex alone does not emit activated, which Qt sends only on a user choice, so the
    // signal is emitted by hand.
    emit band()->speed->activated(4);
    QTest::mouseClick(band()->play, Qt::LeftButton);
    // Waits up to three seconds for the last step, then up to one more second for playing to stop
    // by itself.
    EXPECT_TRUE(QTest::qWaitFor([&] { return position() == 8; }, 3000));
    EXPECT_TRUE(QTest::qWaitFor([&] { return !window->form().replay().playing; }, 1000));

    band()->slider->setValue(3);
    const raster::Canvas shown = window->form().skaerm();
    // Continue at step 3 keeps only the first three steps, hides the band, re-enables the
    // controls, and leaves the screen exactly as the replay showed it.
    QTest::mouseClick(band()->go_on, Qt::LeftButton);
    EXPECT_FALSE(band()->isVisible());
    EXPECT_EQ(state().billede.size(), 3u);
    EXPECT_EQ(trelvo::pixel_difference(shown, window->form().skaerm()), "");
    EXPECT_TRUE(c().SpeedButton1->isEnabled());

    qobject_cast<QAction*>(window->control(Control::Seetegningenblivetil1))->trigger();
    // Escape closes the band again without changing the kept steps.
    QTest::keyClick(window.get(), Qt::Key_Escape);
    EXPECT_FALSE(band()->isVisible());
    EXPECT_EQ(state().billede.size(), 3u);
}

}  // namespace
