#pragma once
// The arrow keys belong to the turtle wherever the focus is in the main window: an event
// filter on the application sees them before any control does and keeps them from it.
// While a dialog, a popup menu or another window is active the keys are left alone, so
// typing in a dialog never moves the turtle behind it.

#include <QObject>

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

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget& window_;
    trelvo::TForm1& form_;
    bool ready_ = false;
};
