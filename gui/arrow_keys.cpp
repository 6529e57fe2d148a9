#include "gui/arrow_keys.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

#include "app/tform1.h"
#include "turtle/keys.h"

ArrowKeys::ArrowKeys(QWidget& window, trelvo::TForm1& form) : window_(window), form_(form) {}

unsigned ArrowKeys::virtual_key(int qt_key)
{
    switch (qt_key) {
    case Qt::Key_Left: return trelvo::VK_LEFT;
    case Qt::Key_Up: return trelvo::VK_UP;
    case Qt::Key_Right: return trelvo::VK_RIGHT;
    case Qt::Key_Down: return trelvo::VK_DOWN;
    default: return 0;
    }
}

bool ArrowKeys::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress) return QObject::eventFilter(watched, event);
    const auto* key = static_cast<QKeyEvent*>(event);
    const unsigned vk = virtual_key(key->key());
    if (vk == 0) return false;
    // With Alt held the arrows belong to the menu bar and the system, as a system key
    // press never reaches the program's key hook.
    if (key->modifiers() & Qt::AltModifier) return false;
    // An open menu steers with the arrows itself; a dialog or another top-level window
    // keeps its own keys.
    if (QApplication::activeWindow() != &window_ || QApplication::activeModalWidget() ||
        QApplication::activePopupWidget())
        return false;
    // Before the first activation there is no centre to step from; the key is swallowed so
    // that it does not move the choice of a focused radio group either.
    if (!ready_) return true;
    // Auto-repeated presses arrive here as presses too: holding a key repeats the step.
    return form_.AppMessage(trelvo::WM_KEYDOWN, vk);
}
