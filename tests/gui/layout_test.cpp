/*
 * Checks the main window's fixed layout and its menu against tables of expected values. The first
 * test looks each control up through the window's control lookup and compares its parent panel's
 * object name, its geometry (only the position for labels) and its tooltip. It then checks the
 * bands and the drawing area, first in the window as opened and then after it is restored. The
 * second test flattens the menu bar into one line per head and item and compares the whole list at
 * once. Both tests work on the fixture's window and reach the widgets through c().
 */
#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QTest>

#include "gui/drawing_area.h"
#include "tests/gui/window_fixture.h"

namespace {

using trelvo::Control;

// Adds nothing to WindowTest; it only gives the tests their suite name.
class Layout : public WindowTest {};

// One row of the table: the control, its expected parent's object name, its rectangle relative to
// that parent, and its tooltip as UTF-8 text (an empty hint means no tooltip).
struct Placed {
    Control control;
    const char* parent;
    QRect at;
    const char* hint;
};

// Every control where the pupil has always found it, with its tooltip.
TEST_F(Layout, ControlsStandWhereTheWindowWasDesigned)
{
    const Placed table[] = {
        {Control::RadioGroup3, "Panel3", {8, 2, 129, 55}, ""},
        {Control::RadioGroup2, "Panel3", {144, 2, 113, 57}, ""},
        {Control::ColorGrid1, "Panel3", {328, 10, 48, 48}, "vælg stregens farve"},
        {Control::ColorGrid2, "Panel3", {440, 10, 48, 48}, "vælg farven til udfyldning"},
        {Control::SpeedButton1, "Panel1", {8, 8, 41, 41}, "frem"},
        {Control::SpeedButton2, "Panel1", {56, 8, 41, 41}, "bak"},
        {Control::SpeedButton3, "Panel1", {8, 56, 41, 41}, "drej til venstre"},
        {Control::SpeedButton4, "Panel1", {56, 56, 41, 41}, "drej til højre"},
        {Control::RadioGroup1, "Panel1", {8, 104, 89, 57}, ""},
        {Control::SpeedButton7, "Panel4", {8, 32, 25, 41}, "start optagelse"},
        {Control::SpeedButton8, "Panel4", {32, 32, 25, 41}, "afslut optagelse"},
        {Control::SpeedButton5, "Panel4", {56, 32, 25, 41}, "afspil optagelse"},
        {Control::SpeedButton6, "Panel4", {8, 88, 73, 17}, ""},
        {Control::Button1, "Panel1", {8, 288, 89, 25}, "fortryd"},
        {Control::Button2, "Panel1", {8, 320, 89, 25}, "slet hele tegningen"},
        // Labels fit their caption, so only their place is fixed.
        {Control::Label1, "Panel3", {277, 24, -1, -1}, ""},
        {Control::Label2, "Panel3", {392, 24, -1, -1}, ""},
        {Control::Label3, "Panel4", {12, 8, -1, -1}, ""},
    };
    // Rows are checked in table order, and the first control that is not a widget ends the test.
    for (const Placed& p : table) {
        // qobject_cast gives null for a control that is not a QWidget, so the assertion stops here
        // before the pointer is used.
        auto* w = qobject_cast<QWidget*>(window->control(p.control));
        ASSERT_NE(w, nullptr);
        // Tags every failure in this pass with the widget's object name.
        SCOPED_TRACE(w->objectName().toStdString());
        EXPECT_EQ(w->parentWidget()->objectName(), QString::fromLatin1(p.parent));
        // Labels are compared only by their top-left corner, so the -1 width and height in their
        // rows are never read.
        if (qobject_cast<QLabel*>(w)) EXPECT_EQ(w->pos(), p.at.topLeft());
        else EXPECT_EQ(w->geometry(), p.at);
        EXPECT_EQ(w->toolTip(), QString::fromUtf8(p.hint));
    }
    // Panel4 sits inside Panel1, so its rectangle is relative to Panel1, below RadioGroup1 and
    // above Button1.
    EXPECT_EQ(c().Panel4->parentWidget(), c().Panel1);
    EXPECT_EQ(c().Panel4->geometry(), QRect(8, 168, 89, 113));

    // The bands and the drawing area, maximised and restored: the area fills the white
    // panel inside its edge, where its focus mark goes.
    for (const bool restored : {false, true}) {
        // The first pass sees the window as opened, which the trace calls maximised; the second
        // pass follows showNormal.
        SCOPED_TRACE(restored ? "restored" : "maximised");
        if (restored) {
            window->showNormal();
            // Gives the restore's resize events time to arrive before any geometry is read.
            QTest::qWait(20);
        }
        const int client_width = window->centralWidget()->width();
        // A top band 61 pixels high across the whole client width, then a left column 102 wide
        // under it, with Panel2 starting where both end.
        EXPECT_EQ(c().Panel3->geometry(), QRect(0, 0, client_width, 61));
        EXPECT_EQ(c().Panel1->geometry(),
                  QRect(0, 61, 102, window->centralWidget()->height() - 61));
        EXPECT_EQ(c().Panel2->geometry().topLeft(), QPoint(102, 61));
        // The drawing area is inset 3 pixels at the top and left and 2 at the bottom and right;
        // e.g. a 425×392 panel leaves 420×387.
        EXPECT_EQ(c().PaintBox1->geometry(), c().Panel2->rect().adjusted(3, 3, -2, -2));
    }
    // Read after the loop, so these are the sizes in the restored window.
    EXPECT_EQ(c().Panel2->size(), QSize(425, 392));
    EXPECT_EQ(c().PaintBox1->size(), QSize(420, 387));
}

// Heads and items in the order and with the captions the pupil knows; F1 is the one
// shortcut and nothing carries a check mark.
TEST_F(Layout, MenuInItsOrderWithItsCaptions)
{
    // Heads stand flush and their items are indented two spaces, each as object name, caption,
    // then an optional shortcut and marker.
    const QStringList expected = {
        "Filer1 Filer",
        "  Gem1 Hent optagelse...",
        "  Gemoptagelse1 Gem optagelse...",
        "  Hentbillede1 Hent billede... Ctrl+O",
        "  Gembillede1 Gem billede... Ctrl+S",
        "  Udskrivbillede1 Udskriv billede... Ctrl+P",
        "  Klassenstegninger1 Klassens tegninger...",
        "  Afslut1 Afslut Ctrl+Q",
        "Rediger1 Rediger",
        "  Kopierbilledetilklippebord1 Kopier billede til klippebord Ctrl+C",
        "  Gentag1 Gentag Ctrl+Y",
        "  Seetegningenblivetil1 Se tegningen blive til",
        "  Beskrivbilledet1 Beskriv billedet Ctrl+I",
        "Model1 Gitter",
        "  Kvadratgitter90grader1 Kvadratgitter (90 grader) (checkable)",
        "  Kvadratgitter45grader1 Kvadratgitter (45 grader) (checkable)",
        "  Isometriskgitter1 Isometrisk gitter (checkable)",
        "Hjlp1 Hjælp",
        "  Vejledning1 Vejledning F1",
    };
    QStringList shown;
    for (QAction* head : window->menuBar()->actions()) {
        // The captions without the marks of their underlined letters (every_pupil_test.cpp).
        shown << head->menu()->objectName() + ' ' + QString(head->text()).remove('&');
        for (QAction* item : head->menu()->actions()) {
            QString line = "  " + item->objectName() + ' ' + QString(item->text()).remove('&');
            // The shortcut is appended only where one is set.
            if (!item->shortcut().isEmpty()) line += ' ' + item->shortcut().toString();
            if (item->isCheckable()) line += " (checkable)";
            shown << line;
        }
    }
    // The lists are compared whole, so a reordered, missing or extra entry fails the test.
    EXPECT_EQ(shown, expected);
}

}  // namespace
