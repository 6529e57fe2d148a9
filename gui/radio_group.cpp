/*
 * Builds a framed column of radio buttons from caption strings, each registered in a QButtonGroup
 * under its position as id, and keeps the keyboard rules in step with the choice. Every change of
 * the checked button runs follow_choice, which makes the chosen button the group's only Tab stop.
 * The idToggled handler emits clicked() for changes the pupil makes, while set_item_index blocks
 * the group's signals so a change from the program stays silent. Arrow keys pressed on any button
 * are caught by the event filter and move the choice round the ring.
 */
#include "gui/radio_group.h"

#include <algorithm>

#include <QButtonGroup>
#include <QKeyEvent>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace {

// The captions begin with a blank that only spaces them from the circle; a screen reader
// has no use for it.
QString spoken(const QString& caption)
{
    return caption.trimmed();
}

}  // namespace

RadioGroup::RadioGroup(const QStringList& items, QWidget* parent)
    : QGroupBox(parent), buttons_(new QButtonGroup(this))
{
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(8, 2, 4, 2);
    column->setSpacing(0);
    for (int i = 0; i < items.size(); ++i) {
        auto* b = new QRadioButton(items[i], this);
        b->setAccessibleName(spoken(items[i]));
        b->installEventFilter(this);
        // The id is the item's index, so checkedId and button(i) map straight to positions.
        buttons_->addButton(b, i);
        column->addWidget(b);
    }
    // With no items nothing is checked, and item_index then gives -1.
    if (!items.isEmpty()) item(0)->setChecked(true);
    // Called here because the first item was checked before the connection below exists; without
    // it every button would keep its default focus policy.
    follow_choice();
    connect(buttons_, &QButtonGroup::idToggled, this, [this](int, bool on) {
        // idToggled also fires for the button that goes off; only the one that comes on counts, so
        // one change emits clicked() once.
        if (!on) return;
        follow_choice();
        emit clicked();
    });
}

int RadioGroup::item_index() const
{
    return buttons_->checkedId();
}

void RadioGroup::set_item_index(int index)
{
    QAbstractButton* b = buttons_->button(index);
    if (!b) return;
    {
        // The blocker stops idToggled, so no clicked() goes out; follow_choice is therefore called
        // by hand below.
        const QSignalBlocker quiet(buttons_);
        b->setChecked(true);
    }
    follow_choice();
}

void RadioGroup::set_item_text(int index, const QString& text)
{
    if (QAbstractButton* b = buttons_->button(index)) {
        b->setText(text);
        b->setAccessibleName(spoken(text));
    }
}

QRadioButton* RadioGroup::item(int index) const
{
    return qobject_cast<QRadioButton*>(buttons_->button(index));
}

int RadioGroup::count() const
{
    return static_cast<int>(buttons_->buttons().size());
}

void RadioGroup::follow_choice()
{
    QAbstractButton* chosen = buttons_->checkedButton();
    // Taken before the focus policies change, so the focus is moved to the new choice only if the
    // keyboard was inside the group already.
    const bool had_focus = isAncestorOf(focusWidget()) && focusWidget() && focusWidget()->hasFocus();
    for (QAbstractButton* b : buttons_->buttons())
        b->setFocusPolicy(b == chosen ? Qt::TabFocus : Qt::NoFocus);
    // The keyboard goes along with a choice the mouse made, but the arrows stay the turtle's.
    if (had_focus && chosen && !chosen->hasFocus()) chosen->setFocus(Qt::OtherFocusReason);
}

bool RadioGroup::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress) return QGroupBox::eventFilter(watched, event);
    const int key = static_cast<QKeyEvent*>(event)->key();
    int step = 0;
    if (key == Qt::Key_Up || key == Qt::Key_Left) step = -1;
    else if (key == Qt::Key_Down || key == Qt::Key_Right) step = 1;
    if (step == 0) return QGroupBox::eventFilter(watched, event);
    // The choice wraps round at either end, as radio groups do on the desktop.
    const int n = count();
    if (n == 0) return true;
    // With nothing checked (-1) the move counts from item 0.
    const int from = std::max(item_index(), 0);
    // Adding n before the second modulo keeps the result non-negative: with n = 3, from 0 and step
    // -1, ((-1) % 3 + 3) % 3 gives 2, the last item.
    const int to = ((from + step) % n + n) % n;
    if (QAbstractButton* b = buttons_->button(to)) {
        // A disabled target leaves the choice where it is; the key is still swallowed.
        if (b->isEnabled()) {
            b->setFocus(Qt::TabFocusReason);
            b->setChecked(true);  // clicked() through idToggled
        }
    }
    // Every arrow key is consumed here, moved or not, so the button's own arrow handling never
    // sees it.
    return true;
}
