// The whole window by keyboard alone and through a screen reader's eyes: the accessible tree,
// the Tab order, who gets the arrow keys, the menu bar by Alt and F10, the fill pointer, the
// standard buttons' language and the help window.

#include <QAccessible>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QMainWindow>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSignalSpy>
#include <QTextBrowser>
#include <QTimer>
#include <QToolButton>

#include <filesystem>
#include <functional>
#include <vector>

#include "app/farvetabel.h"
#include "gui/area_panel.h"
#include "gui/colour_grid.h"
#include "gui/dialogs.h"
#include "gui/drawing_area.h"
#include "gui/help_window.h"
#include "gui/radio_group.h"
#include "tests/gui/window_fixture.h"
#include "tests/support/scripted_window.h"
#include "tests/support/temp_folder.h"

namespace {

// One operable control as the accessibility tree reports it: its role, the name a screen reader
// speaks, and the object behind it, whose objectName is printed when the name turns out empty.
struct Seen {
    QAccessible::Role role;
    QString name;
    QObject* object;
};

// Every control a pupil can operate, as assistive technology sees the window.
bool interactive(QAccessible::Role r)
{
    // Only these roles count as something a pupil can operate; every other node is still walked
    // through for its children but never recorded, so adding or removing a role here changes the
    // count of 41 expected below.
    switch (r) {
    case QAccessible::PushButton:
    case QAccessible::RadioButton:
    case QAccessible::CheckBox:
    case QAccessible::ComboBox:
    case QAccessible::List:
    case QAccessible::Canvas:
    case QAccessible::ButtonMenu:
    case QAccessible::Grouping:
    case QAccessible::MenuItem:
        return true;
    default:
        return false;
    }
}

// Depth first, each node before its children, so the list follows the tree's order; an invisible
// node ends the descent and its whole subtree is left out, which is how a hidden band drops out of
// the count.
void walk(QAccessibleInterface* i, std::vector<Seen>& out)
{
    // A child index can yield no interface, and a null here would end only this branch rather than
    // crash the walk.
    if (!i || i->state().invisible) return;
    if (interactive(i->role())) out.push_back({i->role(), i->text(QAccessible::Name), i->object()});
    for (int k = 0; k < i->childCount(); ++k) walk(i->child(k), out);
}

// Collects the window's visible operable controls, then adds the items of each named top-level
// menu, whose popups are invisible and so cut off by walk.
std::vector<Seen> controls_of(QMainWindow* window)
{
    std::vector<Seen> out;
    walk(QAccessible::queryAccessibleInterface(window), out);
    // The menus' items are reached through their menus, which are hidden popups until opened.
    for (QMenu* m : window->menuBar()->findChildren<QMenu*>(QString(), Qt::FindDirectChildrenOnly))
        if (!m->objectName().isEmpty())
        if (auto* i = QAccessible::queryAccessibleInterface(m))
            for (int k = 0; k < i->childCount(); ++k)
                if (QAccessibleInterface* item = i->child(k); item && item->role() == QAccessible::MenuItem)
                    out.push_back({item->role(), item->text(QAccessible::Name), item->object()});
    // Menu heads come from the walk and menu items from the loop above, so each item appears once.
    return out;
}

// Builds on the window fixture, adding a start with English texts, key presses sent where a real
// keyboard would send them, and the drawing area's spoken description; the temporary folder lives
// as long as the test.
class EveryPupilTest : public WindowTest {
public:
    // The window again, started in a folder whose texts file is the English one.
    void open_english()
    {
        // The working directory is restored right after open(), so only that opening sees the
        // copied texts file and later openings start from the usual directory again.
        const QString here = QDir::currentPath();
        // QFile::copy does not overwrite an existing file, so a second call in the same test keeps
        // the first copy, which is the same English file.
        QFile::copy(QStringLiteral(TRELVO_SOURCE_DIR "/lang/en/trv_menu.txt"),
                    QString::fromStdString(folder / "trv_menu.txt"));
        // open() is called while the folder is current, so the window that starts finds
        // trv_menu.txt there.
        QDir::setCurrent(QString::fromStdString(folder.path().string()));
        open();
        QDir::setCurrent(here);
        // Fails the test at once if the window did not take up the English texts, rather than
        // letting every name check fail one by one.
        ASSERT_TRUE(window->english());
    }

    // Keys go to the focused widget, falling back to the window when nothing has focus, so a test
    // presses keys as a pupil would and never needs to name the receiver.
    void key(int k, Qt::KeyboardModifiers m = Qt::NoModifier)
    {
        // Without the fallback, a key sent while no widget holds focus would have no receiver.
        QWidget* to = QApplication::focusWidget() ? QApplication::focusWidget() : window.get();
        QTest::keyClick(to, static_cast<Qt::Key>(k), m);
    }

    // The drawing area's Description is the sentence about the turtle that a screen reader speaks,
    // as opposed to its short Name.
    QString description()
    {
        return QAccessible::queryAccessibleInterface(c().PaintBox1)->text(QAccessible::Description);
    }

    trelvo::TempFolder folder;
};

// Runs the Danish window the fixture opened first, then reopens in English, so the name checks
// after the loop read the English texts.
TEST_F(EveryPupilTest, EveryControlHasANameInBothLanguages)
{
    for (bool english : {false, true}) {
        SCOPED_TRACE(english ? "English" : "Danish");
        if (english) open_english();
        const std::vector<Seen> seen = controls_of(window.get());
        // Named controls are counted apart from the expectations, so the printed line still
        // reports how many pass when some fail.
        int named = 0;
        for (const Seen& s : seen) {
            EXPECT_FALSE(s.name.trimmed().isEmpty())
                << s.object->objectName().toStdString() << " role " << s.role;
            if (!s.name.trimmed().isEmpty()) ++named;
        }
        // 4 move, 4 recorder buttons, 2 push buttons, 6 radio items, 3 groups, 2 grids,
        // the drawing area, and 19 menu heads and items (the replay band is hidden).
        EXPECT_EQ(seen.size(), 41u);
        // Prints the tally to the test log in both languages for a reader of the run.
        std::printf("%s: %d of %zu controls named\n", english ? "English" : "Danish", named, seen.size());
    }
    // A few by what they say.
    auto name = [](QObject* o) { return QAccessible::queryAccessibleInterface(o)->text(QAccessible::Name); };
    // These run on the English window left by the loop's last pass.
    EXPECT_EQ(name(c().SpeedButton3), QStringLiteral("turn left"));
    EXPECT_EQ(name(c().RadioGroup1->item(1)), QStringLiteral("fly"));
    EXPECT_EQ(name(c().RadioGroup3), QStringLiteral("fineness of the lattice"));
    EXPECT_EQ(name(c().ColorGrid2), QStringLiteral("fill colour, black"));
    // A speed button's tool tip is checked apart from its accessible name, since a sighted mouse
    // user sees the tool tip instead.
    EXPECT_EQ(c().SpeedButton1->toolTip(), QStringLiteral("forward"));
    // The ampersand marks H as the Alt letter of the Help menu.
    EXPECT_EQ(c().Hjlp1->title(), QStringLiteral("&Help"));
}

TEST_F(EveryPupilTest, RolesStatesAndTheGridsValue)
{
    // The colour grid presents itself as a list whose Name joins its purpose with the chosen
    // colour and whose Value is the colour alone, so a screen reader hears the change.
    auto* grid = QAccessible::queryAccessibleInterface(c().ColorGrid1);
    EXPECT_EQ(grid->role(), QAccessible::List);
    EXPECT_EQ(grid->text(QAccessible::Name), QStringLiteral("stregens farve, sort"));
    EXPECT_EQ(grid->text(QAccessible::Value), QStringLiteral("sort"));
    // Choosing cell 9 must move the spoken Value along, from "sort" to "rød".
    c().ColorGrid1->choose(9);
    EXPECT_EQ(grid->text(QAccessible::Value), QStringLiteral("rød"));

    // The stop button is a checkable button that starts checked, while SpeedButton7 starts
    // unchecked.
    auto* stop = QAccessible::queryAccessibleInterface(c().SpeedButton8);
    EXPECT_TRUE(stop->state().checkable);
    EXPECT_TRUE(stop->state().checked);
    EXPECT_FALSE(QAccessible::queryAccessibleInterface(c().SpeedButton7)->state().checked);
    EXPECT_EQ(QAccessible::queryAccessibleInterface(c().PaintBox1)->role(), QAccessible::Canvas);
    EXPECT_EQ(QAccessible::queryAccessibleInterface(c().PaintBox1)->text(QAccessible::Name),
              QStringLiteral("tegneflade"));
}

// After a step, a turn and a change of pen the description says so, and assistive technology
// hears of it without the focus moving.
TEST_F(EveryPupilTest, DescriptionFollowsStepTurnAndPen)
{
    // A labelled action on a fresh window, paired with a fragment the new description must
    // contain.
    struct Case {
        const char* what;
        std::function<void(EveryPupilTest&)> act;
        const char* says;
    };
    // Each case starts from a newly opened window facing 0 degrees, so Right gives 90 and the
    // turn-left button gives 270 rather than building on the case before.
    const Case cases[] = {
        {"step", [](EveryPupilTest& t) { t.key(Qt::Key_Up); }, "Skildpadden står 1 trin op fra start, retning 0 grader"},
        {"turn", [](EveryPupilTest& t) { t.key(Qt::Key_Right); }, "retning 90 grader (mod højre)"},
        {"button", [](EveryPupilTest& t) { t.c().SpeedButton3->click(); }, "retning 270 grader (mod venstre)"},
        {"pen", [](EveryPupilTest& t) { QTest::mouseClick(t.c().RadioGroup1->item(1), Qt::LeftButton); }, "pennen oppe"},
    };
    // open() in the loop resets the turtle and focus before each case.
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        open();
        // Focus is recorded before the action and compared after, since the change must reach
        // assistive technology through the signal, not by moving focus.
        QWidget* focus_before = QApplication::focusWidget();
        const QString before = description();
        // The spy is made after opening and before acting, so it sees only the action's own
        // emission, which must happen exactly once.
        QSignalSpy told(c().PaintBox1, &DrawingArea::description_changed);
        k.act(*this);
        EXPECT_NE(description(), before);
        EXPECT_TRUE(description().contains(QString::fromUtf8(k.says))) << description().toStdString();
        // The widget's description and the form's beskrivelse must agree, so neither can lag
        // behind the other.
        EXPECT_EQ(description(), QString::fromStdString(window->form().beskrivelse()));
        ASSERT_EQ(told.size(), 1);
        // The signal carries the new text itself, not only the news that it changed.
        EXPECT_EQ(told.at(0).at(0).toString(), description());
        EXPECT_EQ(QApplication::focusWidget(), focus_before);
    }
}

TEST_F(EveryPupilTest, TabReachesEveryControlInReadingOrderAndTheAreaKeepsItsPixels)
{
    // Taken before the area ever gets focus, to show later that focus changes no pixel of the
    // picture.
    const QImage unfocused = c().PaintBox1->grab().toImage();
    // Sixteen stops in reading order; each radio group is reached once, through its first item at
    // start, and the last Tab lands on the drawing area again, closing the cycle.
    const std::vector<QWidget*> expected{
        c().RadioGroup3->item(0), c().RadioGroup2->item(0), c().ColorGrid1,  c().ColorGrid2,
        c().SpeedButton1,         c().SpeedButton2,         c().SpeedButton3, c().SpeedButton4,
        c().RadioGroup1->item(0), c().SpeedButton7,         c().SpeedButton8, c().SpeedButton5,
        c().SpeedButton6,         c().Button1,              c().Button2,      c().PaintBox1};
    std::vector<QWidget*> seen;
    // Starting on the drawing area makes the first Tab wrap to the first control.
    c().PaintBox1->setFocus(Qt::TabFocusReason);
    for (std::size_t i = 0; i < expected.size(); ++i) {
        key(Qt::Key_Tab);
        seen.push_back(QApplication::focusWidget());
    }
    EXPECT_EQ(seen, expected);
    ASSERT_TRUE(c().PaintBox1->hasFocus());
    EXPECT_EQ(c().PaintBox1->grab().toImage(), unfocused) << "the focus mark lies on the panel, not the picture";
    // The focus mark is drawn by the surrounding panel, Panel2, which reports it as marked.
    EXPECT_TRUE(static_cast<AreaPanel*>(c().Panel2)->marked());

    // Back the other way.
    key(Qt::Key_Backtab);
    EXPECT_EQ(QApplication::focusWidget(), c().Button2);
    key(Qt::Key_Tab);
    key(Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), c().RadioGroup3->item(0));
    EXPECT_FALSE(static_cast<AreaPanel*>(c().Panel2)->marked());
}

TEST_F(EveryPupilTest, ArrowsAfterAClickStillSteerTheTurtle)
{
    // Runs once with the pen group clicked straight away and once after it was first reached by
    // Tab, so both ways of giving it focus are covered.
    for (bool tabbed_first : {false, true}) {
        SCOPED_TRACE(tabbed_first ? "reached by Tab, then clicked" : "clicked");
        open();
        if (tabbed_first) c().RadioGroup1->item(0)->setFocus(Qt::TabFocusReason);
        // Clicking item 1 chooses it, which leaves kravl false.
        QTest::mouseClick(c().RadioGroup1->item(1), Qt::LeftButton);
        ASSERT_FALSE(state().kravl);
        // Up must move the turtle one step, which lowers y by afstand, and must not move the radio
        // choice away from item 1.
        const double y0 = state().pos_y;
        key(Qt::Key_Up);
        EXPECT_EQ(state().pos_y, y0 - state().afstand);
        EXPECT_EQ(c().RadioGroup1->item_index(), 1);
        // The click at (30, 6) lands on the grid's cell 2, as the next line checks.
        QTest::mouseClick(c().ColorGrid1, Qt::LeftButton, {}, QPoint(30, 6));
        ASSERT_EQ(c().ColorGrid1->chosen(), 2);
        key(Qt::Key_Right);
        EXPECT_EQ(c().ColorGrid1->chosen(), 2);
        EXPECT_EQ(state().retning, 0.0);
    }
}

TEST_F(EveryPupilTest, ArrowsAfterTabMoveTheChoiceOfAGridOrARadioGroup)
{
    // Focus is put on RadioGroup2's first item, as Tab would, so the next Tab reaches the line
    // colour grid.
    c().RadioGroup2->item(0)->setFocus(Qt::TabFocusReason);
    key(Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), c().ColorGrid1);
    // Recorded to show at the end that no arrow moved, turned or drew with the turtle.
    const double x0 = state().pos_x, y0 = state().pos_y, r0 = state().retning;
    key(Qt::Key_Down);
    key(Qt::Key_Down);
    key(Qt::Key_Right);
    // The expected cells fit rows of four: Down, Down, Right goes 0 to 4 to 8 to 9, and then Up,
    // Left goes 9 to 5 to 4.
    EXPECT_EQ(c().ColorGrid1->chosen(), 9);
    // The line colour follows the chosen cell through farvetabel.
    EXPECT_EQ(state().stregfarve, trelvo::farvetabel[9]);
    key(Qt::Key_Up);
    key(Qt::Key_Left);
    EXPECT_EQ(c().ColorGrid1->chosen(), 4);

    key(Qt::Key_Backtab);
    ASSERT_EQ(QApplication::focusWidget(), c().RadioGroup2->item(0));
    // Down in the group moves both the choice and the focus to item 1, and the line width becomes
    // 3.
    key(Qt::Key_Down);
    EXPECT_EQ(c().RadioGroup2->item_index(), 1);
    EXPECT_EQ(state().stregbredde, 3);
    EXPECT_EQ(QApplication::focusWidget(), c().RadioGroup2->item(1));
    key(Qt::Key_Tab);
    key(Qt::Key_Backtab);
    // Leaving the group and coming back by Backtab lands on the chosen item, not on item 0.
    EXPECT_EQ(QApplication::focusWidget(), c().RadioGroup2->item(1)) << "Tab comes back to the chosen item";
    key(Qt::Key_Up);
    EXPECT_EQ(state().stregbredde, 1);
    EXPECT_EQ(state().pos_x, x0);
    EXPECT_EQ(state().pos_y, y0);
    EXPECT_EQ(state().retning, r0);
    // No line was drawn, so the picture list stays empty.
    EXPECT_TRUE(state().billede.empty());
}

TEST_F(EveryPupilTest, AltAndF10GiveTheArrowsToTheMenuBar)
{
    // Each opener gets a fresh window so its own turtle state is compared.
    for (int opener : {int(Qt::Key_Alt), int(Qt::Key_F10)}) {
        SCOPED_TRACE(opener);
        open();
        const double x0 = state().pos_x, r0 = state().retning;
        // Alt is pressed and released separately, with no key between, so the lone Alt release is
        // what opens the menu bar.
        if (opener == Qt::Key_Alt) {
            QTest::keyPress(window.get(), Qt::Key_Alt, Qt::AltModifier);
            QTest::keyRelease(window.get(), Qt::Key_Alt, Qt::NoModifier);
        } else {
            key(opener);
        }
        // Either opener drops open the first menu, Filer1.
        ASSERT_EQ(QApplication::activePopupWidget(), c().Filer1);
        QTest::keyClick(c().Filer1, Qt::Key_Right);
        EXPECT_EQ(QApplication::activePopupWidget(), c().Rediger1);
        // The bar keeps the window's focus on the way, so no control is announced between
        // two menus, and the next menu opens at its name, not at its first item.
        EXPECT_EQ(window->focusWidget(), window->menuBar());
        EXPECT_EQ(c().Rediger1->activeAction(), nullptr);
        QTest::keyClick(c().Rediger1, Qt::Key_Left);
        EXPECT_EQ(QApplication::activePopupWidget(), c().Filer1);
        // Arrows inside the menus must neither move nor turn the turtle.
        EXPECT_EQ(state().pos_x, x0);
        EXPECT_EQ(state().retning, r0);
        // Escape closes the menu and leaves the menu bar highlighted; a second Escape leaves it.
        QTest::keyClick(c().Filer1, Qt::Key_Escape);
        // qWaitFor runs the event loop until the popup has closed, and fails if it never does.
        ASSERT_TRUE(QTest::qWaitFor([] { return !QApplication::activePopupWidget(); }));
        // This second Escape leaves the bar; after it, Right must turn the turtle by 90.
        key(Qt::Key_Escape);
        key(Qt::Key_Right);
        EXPECT_EQ(state().retning, r0 + 90) << "closed again, the arrows are the turtle's";
    }
    // An Alt that went with another key is a chord, not the menu key.
    QTest::keyPress(window.get(), Qt::Key_Alt, Qt::AltModifier);
    QTest::keyClick(window.get(), Qt::Key_Z, Qt::AltModifier);
    QTest::keyRelease(window.get(), Qt::Key_Alt, Qt::NoModifier);
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
}

// The lattice in use is the one checked item of the Gitter menu as a screen reader reads it,
// after a change answered Yes and after one answered No (a chosen item checks itself).
TEST_F(EveryPupilTest, TheLatticeInUseIsTheCheckedItem)
{
    // Opens the Gitter menu, collects the names of the items a screen reader finds checked, and
    // hides it again; the popup's position plays no part.
    auto checked = [this] {
        c().Model1->popup(QPoint(0, 0));
        QStringList on;
        QAccessibleInterface* menu = QAccessible::queryAccessibleInterface(c().Model1);
        for (int i = 0; i < menu->childCount(); ++i)
            if (menu->child(i)->state().checked) on << menu->child(i)->text(QAccessible::Name);
        c().Model1->hide();
        return on;
    };
    // At start only the 90 degree square lattice is checked.
    EXPECT_EQ(checked(), QStringList{"Kvadratgitter (90 grader)"});
    // Each change triggers a question answered from the queue: Yes to 45 degrees, then No to
    // isometric, which must leave 45 degrees checked, then Yes to isometric.
    const struct {
        QAction* item;
        bool yes;
        const char* then;
    } changes[] = {
        {c().Kvadratgitter45grader1, true, "Kvadratgitter (45 grader)"},
        {c().Isometriskgitter1, false, "Kvadratgitter (45 grader)"},
        {c().Isometriskgitter1, true, "Isometrisk gitter"},
    };
    for (const auto& change : changes) {
        SCOPED_TRACE(change.item->objectName().toStdString() + (change.yes ? " yes" : " no"));
        dialogs->answers = {change.yes};
        change.item->trigger();
        // An emptied queue shows the question was asked and its answer used.
        EXPECT_TRUE(dialogs->answers.empty()) << "the question was asked";
        EXPECT_EQ(checked(), QStringList{QString::fromUtf8(change.then)});
    }
}

// A menu opened with the mouse and closed with Escape leaves the menu bar holding the keyboard;
// the next click on the drawing area gives the arrows back to the turtle.
TEST_F(EveryPupilTest, ArrowsComeBackAfterAMenuClosedWithEscapeAndAClick)
{
    QMenuBar* bar = window->menuBar();
    // Clicks the centre of the Gitter title on the bar, as the mouse would, to open that menu.
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(c().Model1->menuAction()).center());
    ASSERT_TRUE(QTest::qWaitFor([this] { return QApplication::activePopupWidget() == c().Model1; }));
    QTest::keyClick(c().Model1, Qt::Key_Escape);
    ASSERT_TRUE(QTest::qWaitFor([] { return !QApplication::activePopupWidget(); }));
    // The click lands at the area's centre point, midt_x and midt_y.
    QTest::mouseClick(c().PaintBox1, Qt::LeftButton, {}, QPoint(state().midt_x, state().midt_y));
    const double r0 = state().retning;
    key(Qt::Key_Right);
    EXPECT_EQ(state().retning, r0 + 90);
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
}

TEST_F(EveryPupilTest, KeypadEnterIsTheScreenReadersNotTheFillPointers)
{
    // Focus is set on the drawing area first so both keys reach it.
    c().PaintBox1->setFocus(Qt::TabFocusReason);
    // Keypad Enter is sent with the keypad modifier and must not turn on the fill pointer; the
    // arrows then still turn the turtle.
    QTest::keyClick(c().PaintBox1, Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_FALSE(window->form().fyldmarkoer());
    const double r0 = state().retning;
    key(Qt::Key_Right);
    EXPECT_EQ(state().retning, r0 + 90);
    // Return, unlike keypad Enter, turns the fill pointer on.
    QTest::keyClick(c().PaintBox1, Qt::Key_Return);
    EXPECT_TRUE(window->form().fyldmarkoer());
}

TEST_F(EveryPupilTest, MenusHaveLettersWithoutClashes)
{
    EXPECT_EQ(c().Filer1->title(), QStringLiteral("&Filer"));
    EXPECT_EQ(c().Model1->title(), QStringLiteral("&Gitter"));
    // Hent optagelse and Gem optagelse take H and G, so Gem billede marks its e and Hent billede
    // its b.
    EXPECT_EQ(c().Gem1->text(), QStringLiteral("&Hent optagelse..."));
    EXPECT_EQ(c().Gemoptagelse1->text(), QStringLiteral("&Gem optagelse..."));
    EXPECT_EQ(c().Hentbillede1->text(), QStringLiteral("Hent &billede..."));
    EXPECT_EQ(c().Gembillede1->text(), QStringLiteral("G&em billede..."));
    // A caption from the texts file gets its letter too.
    window->port().saet_tekst(trelvo::Control::Afslut1, "Exit");
    EXPECT_EQ(c().Afslut1->text(), QStringLiteral("E&xit"));
}

// The keystrokes a pupil without a mouse needs for a red filled square on the coarse
// square lattice, from the window as it opens.
TEST_F(EveryPupilTest, RedFilledSquareByKeyboardAlone)
{
    // From RadioGroup3's first item, two Tabs reach the line colour grid; Down, Down, Right picks
    // cell 9; Tab reaches the fill grid; four Backtabs pass ColorGrid1, RadioGroup2 and
    // RadioGroup3 to the drawing area.
    const std::vector<std::pair<int, Qt::KeyboardModifiers>> keys{
        {Qt::Key_Tab, {}}, {Qt::Key_Tab, {}},                                         // line colour grid
        {Qt::Key_Down, {}}, {Qt::Key_Down, {}}, {Qt::Key_Right, {}},                  // red
        {Qt::Key_Tab, {}},                                                            // fill colour grid
        {Qt::Key_Down, {}}, {Qt::Key_Down, {}}, {Qt::Key_Right, {}},                  // red
        {Qt::Key_Backtab, {}}, {Qt::Key_Backtab, {}}, {Qt::Key_Backtab, {}}, {Qt::Key_Backtab, {}},  // drawing area
        {Qt::Key_Up, {}}, {Qt::Key_Right, {}}, {Qt::Key_Up, {}}, {Qt::Key_Right, {}},
        {Qt::Key_Up, {}}, {Qt::Key_Right, {}}, {Qt::Key_Up, {}},                      // the square
        {Qt::Key_Return, {}}, {Qt::Key_Up, {}}, {Qt::Key_Right, {}}, {Qt::Key_Return, {}},  // fill it
    };
    // The key list holds only if the window opens with focus here; the message names the focused
    // widget when it does not.
    ASSERT_EQ(QApplication::focusWidget(), c().RadioGroup3->item(0))
        << "where the window starts: " << QApplication::focusWidget()->objectName().toStdString() << " "
        << QApplication::focusWidget()->metaObject()->className();
    for (auto [k, m] : keys) key(k, m);
    std::printf("red filled square: %zu keystrokes\n", keys.size());

    const raster::Canvas& screen = window->form().skaerm();
    // Tracing Up as a step and Right as a quarter turn from (x, y) facing up: (x, y-a), (x+a,
    // y-a), (x+a, y), then back to (x, y), facing left.
    const int x = state().midt_x, y = state().midt_y, a = state().afstand;
    // The turtle ends where it began, so the Up and Right after the first Return moved the fill
    // pointer, not the turtle.
    EXPECT_NEAR(state().pos_x, x, 1e-4);
    EXPECT_NEAR(state().pos_y, y, 1e-4);
    EXPECT_EQ(state().billede.size(), 8u);
    // Midpoints of the four sides: top, right, bottom and left.
    for (auto [px, py] : {std::pair{x + a / 2, y - a}, {x + a, y - a / 2}, {x + a / 2, y}, {x, y - a / 2}})
        EXPECT_EQ(screen.get_pixel(px, py), trelvo::farvetabel[9]) << "edge at " << px << "," << py;
    for (auto [px, py] : {std::pair{x + a - 3, y - a + 3}, {x + a / 2 + 4, y - a / 2}, {x + a / 2, y - a / 2 - 4}, {x + 3, y - a + 3}})
        EXPECT_EQ(screen.get_pixel(px, py), trelvo::farvetabel[9]) << "inside at " << px << "," << py;
    // A point left of the start lies outside the square and stays white.
    EXPECT_EQ(screen.get_pixel(x - a / 2, y - a / 2), 0xFFFFFFu) << "outside stays white";
    // The screen must equal plain_screen's picture of the form, so screen and list agree.
    EXPECT_EQ(screen.pixels(), trelvo::plain_screen(window->form()).pixels());
    // Filling leaves the fill pointer on; Escape turns it off.
    ASSERT_TRUE(c().PaintBox1->fill_pointer());
    key(Qt::Key_Escape);
    EXPECT_FALSE(c().PaintBox1->fill_pointer());
}

TEST_F(EveryPupilTest, StandardButtonsSpeakTheInterfacesLanguage)
{
    for (bool english : {false, true}) {
        if (english) open_english();
        QStringList texts;
        // confirm blocks in the message box's own event loop, so this zero-delay timer fires
        // inside it, reads the buttons, strips the ampersand mnemonics and rejects the box so
        // confirm returns.
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box) return;
            for (QAbstractButton* b : box->buttons()) texts << b->text().remove('&');
            box->reject();
        });
        QtDialogs().confirm(window.get(), QStringLiteral("?"));
        // Sorted because the platform decides the order of Yes and No.
        texts.sort();
        const QStringList expected = english ? QStringList{"No", "Yes"} : QStringList{"Ja", "Nej"};
        EXPECT_EQ(texts, expected);
    }
}

TEST_F(EveryPupilTest, HelpWindowFitsTheScreenAndClosesByKeyboard)
{
    // The help window is found as a child of the main window once opened.
    window->form().Vejledning1Click();
    auto* help = window->findChild<HelpWindow*>();
    ASSERT_TRUE(help);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(help));
    const QRect room = window->screen()->availableGeometry();
    // Must lie within the screen's available area and be centred on the main window to within 2
    // pixels.
    EXPECT_TRUE(room.contains(help->geometry())) << "help within the screen";
    EXPECT_LE(std::abs(help->geometry().center().x() - window->geometry().center().x()), 2);
    auto* i = QAccessible::queryAccessibleInterface(help);
    EXPECT_EQ(i->role(), QAccessible::Window);
    EXPECT_EQ(i->text(QAccessible::Name), QStringLiteral("Trelvo - Vejledning"));
    EXPECT_EQ(help->close_button()->text(), QStringLiteral("Luk"));

    // Reopened and activated for each shortcut, since the one before has hidden it and keys go
    // only to the active window.
    for (QKeySequence close : {QKeySequence(Qt::Key_Escape), QKeySequence(Qt::CTRL | Qt::Key_W)}) {
        window->form().Vejledning1Click();
        help->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(help));
        QTest::keySequence(help->browser(), close);
        EXPECT_FALSE(help->isVisible()) << close.toString().toStdString();
    }
}

// The guide is a read-only text a screen reader reads line by line, and Tab says each link
// it reaches by its words.
TEST_F(EveryPupilTest, TheGuideIsTextAndItsLinksAreSaid)
{
    window->form().Vejledning1Click();
    auto* help = window->findChild<HelpWindow*>();
    ASSERT_TRUE(help);
    help->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(help));
    help->browser()->setFocus(Qt::OtherFocusReason);
    QAccessibleInterface* guide = QAccessible::queryAccessibleInterface(help->browser());
    EXPECT_EQ(guide->role(), QAccessible::EditableText);
    EXPECT_TRUE(guide->state().readOnly);
    EXPECT_EQ(guide->text(QAccessible::Name), QStringLiteral("vejledning"));
    QAccessibleTextInterface* text = guide->textInterface();
    ASSERT_TRUE(text);
    const QString all = text->text(0, text->characterCount());
    EXPECT_TRUE(all.startsWith(QStringLiteral("Trelvo - vejledning\n")));
    EXPECT_TRUE(all.contains(QStringLiteral("Skildpadden drejer")));
    // Line by line from the top, each line once, in order, to the end.
    QString read;
    int start = 0, end = 0, offset = 0, lines = 0;
    // Each line must begin where the last one ended and be non-empty; joined together they must
    // give the whole text, so no line is skipped or repeated. The 10000 cap ends the loop if the
    // offsets never advance.
    while (offset < text->characterCount() && lines < 10000) {
        read += text->textAtOffset(offset, QAccessible::LineBoundary, &start, &end);
        ASSERT_EQ(start, offset);
        ASSERT_GT(end, start);
        offset = end;
        ++lines;
    }
    EXPECT_EQ(read, all);
    EXPECT_GT(lines, 10);
    const auto first = text->textAtOffset(0, QAccessible::LineBoundary, &start, &end).size();
    // The line after offset 0 starts right after the first line.
    text->textAfterOffset(0, QAccessible::LineBoundary, &start, &end);
    EXPECT_EQ(start, first);

    // Tab inside the guide selects the next link; the widget named Announcer appears later, so it
    // is awaited.
    QTest::keyClick(help->browser(), Qt::Key_Tab);
    QWidget* announcer = nullptr;
    ASSERT_TRUE(QTest::qWaitFor([&] { return announcer = help->findChild<QWidget*>(QStringLiteral("Announcer")); }));
    const QString said = QAccessible::queryAccessibleInterface(announcer)->text(QAccessible::Name);
    EXPECT_TRUE(said.endsWith(QStringLiteral(", link"))) << said.toStdString();
    // Dropping the six characters of ", link" must leave the selected link's words with their
    // spaces simplified.
    EXPECT_EQ(said.chopped(6), help->browser()->textCursor().selectedText().simplified());
}

TEST_F(EveryPupilTest, WindowCarriesTheIcon)
{
    // The icon must be set and give a real 32 x 32 pixmap.
    EXPECT_FALSE(window->windowIcon().isNull());
    EXPECT_FALSE(window->windowIcon().pixmap(32, 32).isNull());
}

}  // namespace
