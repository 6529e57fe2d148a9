/*
 * QtPort carries the window logic's requests onto the Qt window: questions and messages go to
 * Dialogs, and captions, choices, enabling, speech, the screen refresh, the replay view and
 * closing go to MainWindow. Each Control id is looked up through window_.control, and the action
 * is chosen by the object's Qt type, so a request for an unsuitable or unregistered control does
 * nothing. Text arrives as UTF-8 std::string.
 */
#include "gui/qt_port.h"

#include <QAbstractButton>
#include <QAction>
#include <QLabel>
#include <QMenu>

#include "gui/colour_grid.h"
#include "gui/dialogs.h"
#include "gui/drawing_area.h"
#include "gui/main_window.h"
#include "gui/radio_group.h"

namespace {

QString from_utf8(const std::string& s)
{
    return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}

}  // namespace

// Holds references only; the window and the dialogs must outlive the port.
QtPort::QtPort(MainWindow& window, Dialogs& dialogs) : window_(window), dialogs_(dialogs) {}

bool QtPort::sporg(const std::string& tekst)
{
    return dialogs_.confirm(&window_, from_utf8(tekst));
}

void QtPort::meddel(const std::string& tekst)
{
    dialogs_.message(&window_, from_utf8(tekst));
}

// Returns -1 for anything that is neither a RadioGroup nor a ColourGrid, including a missing
// control.
int QtPort::valgt(trelvo::Control c) const
{
    QObject* o = window_.control(c);
    if (auto* group = qobject_cast<RadioGroup*>(o)) return group->item_index();
    if (auto* grid = qobject_cast<ColourGrid*>(o)) return grid->chosen();
    return -1;
}

void QtPort::vaelg(trelvo::Control c, int index)
{
    QObject* o = window_.control(c);
    if (auto* group = qobject_cast<RadioGroup*>(o)) group->set_item_index(index);
    else if (auto* grid = qobject_cast<ColourGrid*>(o)) grid->choose(index);
}

void QtPort::saet_tekst(trelvo::Control c, const std::string& tekst)
{
    const QString text = from_utf8(tekst);
    // Form1 is not looked up at all; its text becomes the window title.
    if (c == trelvo::Control::Form1) {
        window_.setWindowTitle(text);
        return;
    }
    QObject* o = window_.control(c);
    // Menus get their underlined letters afresh with every caption.
    if (auto* menu = qobject_cast<QMenu*>(o)) {
        set_caption(menu->menuAction(), text);
        window_.apply_mnemonics();
    } else if (auto* item = qobject_cast<QAction*>(o)) {
        set_caption(item, text);
        window_.apply_mnemonics();
    }
    else if (auto* label = qobject_cast<QLabel*>(o)) {
        // Labels fit their caption, however long the language makes it.
        label->setText(text);
        label->adjustSize();
    }
    else if (auto* button = qobject_cast<QAbstractButton*>(o)) button->setText(text);
}

void QtPort::saet_punkt(trelvo::Control radiogruppe, int punkt, const std::string& tekst)
{
    if (auto* group = qobject_cast<RadioGroup*>(window_.control(radiogruppe)))
        group->set_item_text(punkt, from_utf8(tekst));
}

void QtPort::aktiver(trelvo::Control c, bool til)
{
    // QMenu is itself a QWidget, so it is tested first: a head is disabled through its menuAction,
    // not as a widget.
    QObject* o = window_.control(c);
    // A disabled head cannot be opened, so nothing under it can be chosen either.
    if (auto* menu = qobject_cast<QMenu*>(o)) menu->menuAction()->setEnabled(til);
    else if (auto* item = qobject_cast<QAction*>(o)) item->setEnabled(til);
    else if (auto* widget = qobject_cast<QWidget*>(o)) widget->setEnabled(til);
}

void QtPort::sig(const std::string& tekst) { window_.speak(from_utf8(tekst)); }

// Does nothing until c_.PaintBox1 exists. Otherwise it queues a repaint, announces, then asks for
// catching up later.
void QtPort::vis_skaerm()
{
    if (!window_.controls().PaintBox1) return;
    window_.controls().PaintBox1->update();
    window_.announce();
    window_.catch_up_later();
}

void QtPort::vis_replay(const trelvo::ReplayView& v) { window_.show_replay(v); }

// Goes through close_after_question so that closeEvent passes true to the kept copy's end.
void QtPort::luk()
{
    window_.close_after_question();
}
