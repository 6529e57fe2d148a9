/*
 * Drives the real Qt message boxes through ModalAnswer, which is armed with one way of answering
 * and records what the box showed. Each test calls QtDialogs or a window command, lets the armed
 * answer close the box, then checks the returned answer and the recorded caption, text, icon,
 * default and escape buttons and button count. The window test builds a fresh MainWindow for every
 * command and answer, gives it work to lose, and requires that every answer but Yes leaves state,
 * lists and pixels as they were, with the window still open.
 */
#include <QAction>
#include <QPushButton>
#include <QToolButton>
#include <QTest>

#include <gtest/gtest.h>

#include "app/tform1.h"
#include "gui/dialogs.h"
#include "tests/gui/modal_answer.h"
#include "tests/gui/window_fixture.h"

namespace {

// One way of closing a box: give acts on the open box, and yes is what confirm must return for it.
struct Answer {
    const char* name;
    std::function<void(QMessageBox&)> give;
    bool yes;
};

const std::vector<Answer>& answers()
{
    // Only Enter and a Yes click count as yes; Esc, a No click and closing the box must all read
    // as no, which the test ties to No being the escape button.
    static const std::vector<Answer> all = {
        {"Enter", [](QMessageBox& b) { QTest::keyClick(&b, Qt::Key_Return); }, true},
        {"Yes clicked", [](QMessageBox& b) { b.button(QMessageBox::Yes)->click(); }, true},
        {"Esc", [](QMessageBox& b) { QTest::keyClick(&b, Qt::Key_Escape); }, false},
        {"No clicked", [](QMessageBox& b) { b.button(QMessageBox::No)->click(); }, false},
        {"closed", [](QMessageBox& b) { b.close(); }, false},
    };
    return all;
}

TEST(Confirm, OnlyYesAnswersTrueAndTheBoxIsTheConfirmationDialog)
{
    QtDialogs dialogs;
    for (const Answer& a : answers()) {
        SCOPED_TRACE(a.name);
        ModalAnswer box;
        // The answer is armed before confirm runs, so it is ready once the box appears.
        box.arm(a.give);
        const bool yes = dialogs.confirm(nullptr, QStringLiteral("Ønsker du at slette billedet?"));
        ASSERT_TRUE(box.seen);
        EXPECT_EQ(yes, a.yes);
        EXPECT_EQ(box.caption, QStringLiteral("Confirm"));
        EXPECT_EQ(box.text, QStringLiteral("Ønsker du at slette billedet?"));
        EXPECT_EQ(box.icon, QMessageBox::Question);
        EXPECT_TRUE(box.yes_is_default);
        EXPECT_TRUE(box.no_is_escape);
        EXPECT_EQ(box.buttons, 2);
    }
}

TEST(Message, PlainBoxWithOkAndNoTitle)
{
    QtDialogs dialogs;
    ModalAnswer box;
    box.arm([](QMessageBox& b) { QTest::keyClick(&b, Qt::Key_Return); });
    dialogs.message(nullptr, QStringLiteral("Fil type !"));
    ASSERT_TRUE(box.seen);
    EXPECT_TRUE(box.caption.isEmpty());
    EXPECT_EQ(box.text, QStringLiteral("Fil type !"));
    EXPECT_EQ(box.icon, QMessageBox::NoIcon);
    EXPECT_EQ(box.buttons, 1);
}

// The commands that throw work away, each answered in every way but Yes, through the real
// dialog: nothing may change, not the state, not the lists, not a pixel, and the window
// stays open.
TEST(Confirm, EveryAnswerButYesLeavesTheWindowAsItWas)
{
    struct Command {
        const char* name;
        // Pointers to members of Controls; each command sets exactly one of item and button, and
        // the loop triggers an item or clicks a button accordingly.
        QAction* Controls::*item;   // a menu item, or
        QPushButton* Controls::*button;
    };
    const Command commands[] = {
        {"Afslut", &Controls::Afslut1, nullptr},
        {"Rens", nullptr, &Controls::Button2},
        {"Kvadratgitter 45", &Controls::Kvadratgitter45grader1, nullptr},
        {"Isometrisk", &Controls::Isometriskgitter1, nullptr},
        {"Kvadratgitter 90 (in use)", &Controls::Kvadratgitter90grader1, nullptr},
    };
    for (const Command& cmd : commands) {
        for (const Answer& a : answers()) {
            // Yes would carry the command out, so only the refusing answers are tried here.
            if (a.yes) continue;
            SCOPED_TRACE(std::string(cmd.name) + " / " + a.name);
            QtDialogs dialogs;
            MainWindow w(dialogs);
            ASSERT_NO_FATAL_FAILURE(open_window(w));
            const Controls& c = w.controls();
            // A step up and a turn, then a copy of the first action into optagelse, so the
            // picture, the heading and the recording list all hold something a wrongly accepted
            // command would change.
            QTest::mouseClick(c.SpeedButton1, Qt::LeftButton);
            QTest::mouseClick(c.SpeedButton4, Qt::LeftButton);
            w.form().state().optagelse.push_back(w.form().state().billede.front());
            const trelvo::State before = w.form().state();
            // The screen's pixels are kept too, to catch a redraw or cleared canvas that the state
            // alone would not show.
            const std::vector<raster::Colour> pixels = w.form().skaerm().pixels();

            ModalAnswer box;
            box.arm(a.give);
            if (cmd.item) (c.*cmd.item)->trigger();
            else QTest::mouseClick(c.*cmd.button, Qt::LeftButton);
            // Each of these commands must ask before acting; without a box the later checks would
            // prove nothing.
            ASSERT_TRUE(box.seen);
            EXPECT_EQ(box.icon, QMessageBox::Question);

            const trelvo::State& after = w.form().state();
            EXPECT_TRUE(w.isVisible());
            EXPECT_EQ(after.model, before.model);
            EXPECT_TRUE(after.billede == before.billede);
            EXPECT_TRUE(after.optagelse == before.optagelse);
            EXPECT_EQ(after.pos_x, before.pos_x);
            EXPECT_EQ(after.pos_y, before.pos_y);
            EXPECT_EQ(after.retning, before.retning);
            EXPECT_TRUE(w.form().skaerm().pixels() == pixels);
        }
    }
}

}  // namespace
