#pragma once
// The arrow keys belong to the turtle wherever the focus is in the main window: an event
// filter on the application sees them before any control does and keeps them from it.
// While a dialog, a popup menu or another window is active the keys are left alone, so
// typing in a dialog never moves the turtle behind it.
//
// Two exceptions, both of the keyboard's own making: a radio group or colour grid that the
// pupil reached with Tab uses the arrows as such controls do on the desktop, until a mouse
// press in the window gives them back to the turtle; and the menu bar, once Alt or F10 has
// put the keyboard there, walks its menus with them. The drawing area's fill pointer, when
// shown, takes them too.

#include <QObject>
#include <QPointer>

class QWidget;

namespace trelvo {
class TForm1;
}

class ArrowKeys : public QObject {
    Q_OBJECT
public:
    ArrowKeys(QWidget& window, trelvo::TForm1& form);

    // The key code the window's logic knows for a Qt key; 0 for any other key.
    static unsigned virtual_key(int qt_key);

    // From the window's first activation on, the keys reach the turtle.
    void set_ready() { ready_ = true; }

    // The control that took the focus by Tab and keeps the arrows, if any.
    QWidget* keyboard_owner() const { return owner_; }

signals:
    // A key moved the turtle or the pointer.
    void used();
    // F10, or Alt pressed and released alone: the keyboard to the menu bar.
    void menu_key();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool in_window(QObject* o) const;

    QWidget& window_;
    trelvo::TForm1& form_;
    bool ready_ = false;
    QPointer<QWidget> owner_;
    bool alt_alone_ = false;
};
