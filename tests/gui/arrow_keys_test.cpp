#include <QDialog>
#include <QPushButton>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMessageBox>
#include <QRadioButton>
#include <QTest>
#include <QVBoxLayout>

#include "gui/radio_group.h"
#include "tests/gui/window_fixture.h"

namespace {

class ArrowKeysTest : public WindowTest {};

struct Key {
    Qt::Key key;
    double dx, dy;   // in lattice steps
    double retning;
};

const Key kKeys[] = {
    {Qt::Key_Up, 0, -1, -90},
    {Qt::Key_Down, 0, 1, -90},
    {Qt::Key_Left, 0, 0, -180},
    {Qt::Key_Right, 0, 0, 0},
};

// The key goes to the focused radio item, where Qt would move the choice; the turtle takes
// it first and the group is left exactly as it was, focus included.
TEST_F(ArrowKeysTest, ArrowOnAFocusedRadioGroupDrivesTheTurtleOnly)
{
    for (const Key& k : kKeys) {
        SCOPED_TRACE(static_cast<int>(k.key));
        open();
        QRadioButton* focused = c().RadioGroup2->item(0);
        focused->setFocus();
        ASSERT_TRUE(focused->hasFocus());
        const double x0 = state().pos_x, y0 = state().pos_y;

        QTest::keyClick(focused, k.key);

        EXPECT_NEAR(state().pos_x, x0 + k.dx * state().afstand, 1e-6);
        EXPECT_NEAR(state().pos_y, y0 + k.dy * state().afstand, 1e-6);
        EXPECT_EQ(state().retning, k.retning);
        EXPECT_EQ(state().billede.size(), 1u);
        EXPECT_EQ(c().RadioGroup2->item_index(), 0);
        EXPECT_EQ(state().stregbredde, 1);
        EXPECT_TRUE(focused->hasFocus());
    }
}

TEST_F(ArrowKeysTest, HeldKeyRepeatsTheStep)
{
    QWidget* target = c().Button1;
    target->setFocus();
    const double y0 = state().pos_y;
    for (int i = 0; i < 3; ++i) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Up, Qt::NoModifier, QString(), i > 0);
        QApplication::sendEvent(target, &press);
    }
    EXPECT_NEAR(state().pos_y, y0 - 3 * state().afstand, 1e-6);
    EXPECT_EQ(state().billede.size(), 3u);
}

TEST_F(ArrowKeysTest, AltArrowIsNotATurtleKey)
{
    c().Button1->setFocus();
    const trelvo::State before = state();
    QTest::keyClick(c().Button1, Qt::Key_Up, Qt::AltModifier);
    EXPECT_TRUE(state().billede == before.billede);
    EXPECT_EQ(state().pos_y, before.pos_y);
}

// With a dialog active, the keys belong to it: neither keys typed in it nor keys sent to
// the window behind it move the turtle.
TEST_F(ArrowKeysTest, NothingMovesWhileADialogIsActive)
{
    const trelvo::State before = state();

    QDialog tool(window.get());
    auto* field = new QLineEdit(QStringLiteral("abc"), &tool);
    (new QVBoxLayout(&tool))->addWidget(field);
    tool.show();
    tool.activateWindow();
    // qWaitForWindowActive would already count a dialog whose owner is active.
    ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == &tool; }));
    field->setFocus();
    field->setCursorPosition(3);
    for (Qt::Key k : {Qt::Key_Up, Qt::Key_Left, Qt::Key_Down}) QTest::keyClick(field, k);
    // Left moved the line edit's cursor: the dialog saw its key.
    EXPECT_EQ(field->cursorPosition(), 2);
    QTest::keyClick(c().Button1, Qt::Key_Right);
    tool.close();

    // A window-modal message box opened without blocking, as the program's own are.
    QMessageBox box(QMessageBox::NoIcon, QString(), QStringLiteral("Fil type !"),
                    QMessageBox::Ok, window.get());
    box.open();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&box));
    QTest::keyClick(&box, Qt::Key_Up);
    QTest::keyClick(c().RadioGroup1->item(0), Qt::Key_Down);
    box.close();

    EXPECT_TRUE(state().billede == before.billede);
    EXPECT_EQ(state().pos_x, before.pos_x);
    EXPECT_EQ(state().pos_y, before.pos_y);
    EXPECT_EQ(state().retning, before.retning);

    // And back in the window the keys drive the turtle again.
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    QTest::keyClick(c().Button1, Qt::Key_Up);
    EXPECT_EQ(state().billede.size(), before.billede.size() + 1);
}

}  // namespace
