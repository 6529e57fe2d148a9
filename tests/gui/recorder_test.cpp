// The tape recorder driven through the real buttons and menu, and the window ignoring every
// command until its first activation.

#include <QAction>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QToolButton>

#include "gui/radio_group.h"
#include "tests/gui/window_fixture.h"

namespace {

class RecorderTest : public WindowTest {};

void click(QAbstractButton* b) { QTest::mouseClick(b, Qt::LeftButton); }

TEST_F(RecorderTest, RealButtonsRecordAndPlayBack)
{
    click(c().SpeedButton7);
    EXPECT_TRUE(state().optager);
    EXPECT_TRUE(c().SpeedButton7->isChecked());
    EXPECT_FALSE(c().SpeedButton8->isChecked());
    click(c().SpeedButton4);
    click(c().SpeedButton1);
    click(c().SpeedButton7);  // a second press changes nothing and keeps the state shown
    EXPECT_TRUE(c().SpeedButton7->isChecked());
    click(c().SpeedButton8);
    EXPECT_FALSE(state().optager);
    EXPECT_TRUE(c().SpeedButton8->isChecked());
    ASSERT_EQ(state().optagelse.size(), 2u);

    const double x0 = state().pos_x, y0 = state().pos_y;
    click(c().SpeedButton5);
    // Heading up, the recording's right turn and step go right from the turtle.
    ASSERT_EQ(state().billede.size(), 4u);
    EXPECT_NEAR(state().pos_x, x0 + state().afstand, 1e-5);
    EXPECT_NEAR(state().pos_y, y0, 1e-5);
    EXPECT_EQ(window->form().skaerm().get_pixel(static_cast<int>(x0) + 12, static_cast<int>(y0)), raster::kBlack);

    click(c().SpeedButton6);
    EXPECT_TRUE(state().optagelse.empty());
}

TEST_F(RecorderTest, LockedControlsCannotBeTriggeredWhileRecording)
{
    click(c().SpeedButton7);
    ASSERT_TRUE(state().optager);

    // Buttons and the fineness group: disabled, so a click does nothing.
    click(c().Button2);
    click(c().SpeedButton5);
    click(c().RadioGroup3->item(1));
    EXPECT_TRUE(dialogs->questions.isEmpty());
    EXPECT_EQ(state().afstand, 24);
    EXPECT_TRUE(state().billede.empty());

    // The menu items and the lattice menu are shown disabled and cannot be chosen.
    for (auto* item : {c().Gem1, c().Gemoptagelse1, c().Hentbillede1, c().Gembillede1, c().Udskrivbillede1})
        EXPECT_FALSE(item->isEnabled()) << item->objectName().toStdString();
    EXPECT_FALSE(c().Model1->menuAction()->isEnabled());
    for (auto* free : {c().Kopierbilledetilklippebord1, c().Afslut1, c().Vejledning1})
        EXPECT_TRUE(free->isEnabled()) << free->objectName().toStdString();
    EXPECT_TRUE(c().SpeedButton6->isEnabled());
    EXPECT_TRUE(c().Button1->isEnabled());

    click(c().SpeedButton8);
    for (QWidget* w : std::initializer_list<QWidget*>{c().Button2, c().SpeedButton5, c().RadioGroup3})
        EXPECT_TRUE(w->isEnabled());
    EXPECT_TRUE(c().Model1->menuAction()->isEnabled());
}

// Between being shown and the first activation nothing reaches the logic: no step from a
// centre that does not exist yet, nothing queued for later.
TEST(BeforeActivation, ClicksAndKeysAreIgnored)
{
    ScriptedDialogs dialogs;
    MainWindow w(dialogs);
    w.create();
    w.show();  // not maximised: the activation waits for the final size
    w.activateWindow();
    QTest::qWait(50);
    ASSERT_FALSE(w.activated());

    QTest::mouseClick(w.controls().SpeedButton1, Qt::LeftButton);
    QTest::mouseClick(w.controls().SpeedButton7, Qt::LeftButton);
    QTest::keyClick(&w, Qt::Key_Up);
    w.controls().Button2->click();
    EXPECT_TRUE(w.form().state().billede.empty());
    EXPECT_FALSE(w.form().state().optager);
    EXPECT_TRUE(w.controls().SpeedButton8->isChecked());
    EXPECT_TRUE(dialogs.questions.isEmpty());

    ASSERT_TRUE(QTest::qWaitFor([&] { return w.activated(); }, 3000));
    EXPECT_TRUE(w.form().state().billede.empty());
    EXPECT_EQ(w.form().state().pos_x, w.form().state().midt_x);
    QTest::keyClick(&w, Qt::Key_Up);
    EXPECT_EQ(w.form().state().billede.size(), 1u);
}

}  // namespace
