// Each desktop shortcut reaches its menu item or button, is shown in the menu, and does
// nothing while its item is disabled (as the recorder disables some).

#include <QAction>
#include <QPushButton>
#include <QToolButton>
#include <QSignalSpy>
#include <QTest>

#include "tests/gui/window_fixture.h"

namespace {

using trelvo::Control;

struct Shortcut {
    Control item;
    Qt::Key key;
};

const Shortcut kShortcuts[] = {
    {Control::Button1, Qt::Key_Z},
    {Control::Hentbillede1, Qt::Key_O},
    {Control::Gembillede1, Qt::Key_S},
    {Control::Udskrivbillede1, Qt::Key_P},
    {Control::Kopierbilledetilklippebord1, Qt::Key_C},
    {Control::Afslut1, Qt::Key_Q},
};

class Shortcuts : public WindowTest {};

int fired(QObject* target, QWidget* window, Qt::Key key)
{
    auto* action = qobject_cast<QAction*>(target);
    QSignalSpy spy = action ? QSignalSpy(action, &QAction::triggered)
                            : QSignalSpy(qobject_cast<QPushButton*>(target), &QPushButton::clicked);
    QTest::keyClick(window, key, Qt::ControlModifier);
    QApplication::processEvents();
    return static_cast<int>(spy.count());
}

TEST_F(Shortcuts, EachKeyTriggersItsItemOnceAndNothingWhileDisabled)
{
    for (const Shortcut& s : kShortcuts) {
        open();
        QObject* target = window->control(s.item);
        SCOPED_TRACE(target->objectName().toStdString());
        if (auto* a = qobject_cast<QAction*>(target)) {
            EXPECT_EQ(a->shortcut(), QKeySequence(Qt::CTRL | s.key)) << "shown in the menu";
        }

        // Through the port, as the recorder disables and enables them.
        window->port().aktiver(s.item, false);
        EXPECT_EQ(fired(target, window.get(), s.key), 0);
        window->port().aktiver(s.item, true);
        EXPECT_EQ(fired(target, window.get(), s.key), 1);
    }
}

// The keys reach the handlers themselves: Ctrl+Z undoes one step per press, as the button
// does, and Ctrl+Q asks the exit question and, answered No, leaves the window open.
TEST_F(Shortcuts, UndoAndExitActAsTheirControls)
{
    QTest::mouseClick(c().SpeedButton1, Qt::LeftButton);
    QTest::mouseClick(c().SpeedButton4, Qt::LeftButton);
    QTest::mouseClick(c().SpeedButton1, Qt::LeftButton);
    ASSERT_EQ(state().billede.size(), 3u);
    QTest::keyClick(window.get(), Qt::Key_Z, Qt::ControlModifier);
    QTest::keyClick(window.get(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(state().billede.size(), 1u);

    QTest::keyClick(window.get(), Qt::Key_Q, Qt::ControlModifier);
    EXPECT_EQ(dialogs->questions,
              QStringList{QStringLiteral("Ønsker du at afslutte programmet Trelvo?")});
    EXPECT_TRUE(window->isVisible());
}

}  // namespace
