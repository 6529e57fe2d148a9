#include "gui/arrow_keys.h"

#include <QApplication>
#include <QComboBox>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMenuBar>
#include <QWidget>

#include "app/tform1.h"
#include "gui/colour_grid.h"
#include "gui/drawing_area.h"
#include "gui/radio_group.h"
#include "turtle/keys.h"

namespace {

// Controls whose own use of the arrows a pupil expects once the keyboard brought them there.
bool uses_arrows(const QWidget* w)
{
    return qobject_cast<const ColourGrid*>(w) || qobject_cast<const QComboBox*>(w) ||
           (w && qobject_cast<const RadioGroup*>(w->parentWidget()));
}

}  // namespace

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

bool ArrowKeys::in_window(QObject* o) const
{
    auto* w = qobject_cast<QWidget*>(o);
    return w && w->window() == &window_;
}

bool ArrowKeys::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::FocusIn: {
        // Only Tab and Shift+Tab hand the arrows to a control; any other way the focus
        // comes (a click, the window's activation, the program) leaves them to the turtle.
        const auto reason = static_cast<QFocusEvent*>(event)->reason();
        if (in_window(watched) && reason != Qt::PopupFocusReason &&
            reason != Qt::ActiveWindowFocusReason && reason != Qt::MenuBarFocusReason) {
            auto* w = static_cast<QWidget*>(watched);
            const bool by_tab = reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason;
            owner_ = by_tab && uses_arrows(w) ? w : nullptr;
        }
        return false;
    }
    case QEvent::MouseButtonPress: {
        alt_alone_ = false;
        if (!in_window(watched)) return false;
        owner_ = nullptr;
        // A menu opened with the mouse and closed with Escape leaves the menu bar holding the
        // keyboard, highlighted, as after Alt. A click anywhere else ends that as a second
        // Escape would, giving the focus back where it was and the arrows to the turtle.
        auto* bar = qobject_cast<QMenuBar*>(QApplication::focusWidget());
        auto* clicked = static_cast<QWidget*>(watched);
        if (bar && clicked != bar && !bar->isAncestorOf(clicked)) {
            QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
            QApplication::sendEvent(bar, &escape);
        }
        return false;
    }
    case QEvent::KeyPress:
        break;
    case QEvent::KeyRelease: {
        // Alt pressed and released alone opens the menu bar, as on every desktop.
        const auto* key = static_cast<QKeyEvent*>(event);
        const bool alone = alt_alone_ && key->key() == Qt::Key_Alt && !key->isAutoRepeat();
        if (key->key() == Qt::Key_Alt) alt_alone_ = false;
        if (alone && QApplication::activeWindow() == &window_ && !QApplication::activeModalWidget() &&
            !QApplication::activePopupWidget()) {
            emit menu_key();
            return true;
        }
        return false;
    }
    default:
        return false;
    }
    const auto* key = static_cast<QKeyEvent*>(event);
    // Alt counts as alone until another key comes while it is held.
    if (!key->isAutoRepeat()) alt_alone_ = key->key() == Qt::Key_Alt;
    if (QApplication::activeWindow() != &window_ || QApplication::activeModalWidget() ||
        QApplication::activePopupWidget())
        return false;
    if (key->key() == Qt::Key_F10 && key->modifiers() == Qt::NoModifier) {
        emit menu_key();
        return true;
    }
    const unsigned vk = virtual_key(key->key());
    if (vk == 0) return false;
    // With Alt held the arrows belong to the menu bar and the system, as a system key
    // press never reaches the program's key hook.
    if (key->modifiers() & Qt::AltModifier) return false;
    QWidget* focus = QApplication::focusWidget();
    // After Alt the menu bar holds the keyboard and walks its heads with the arrows.
    if (qobject_cast<QMenuBar*>(focus)) return false;
    if (focus && focus == owner_ && focus->isEnabled()) return false;
    // Before the first activation there is no centre to step from; the key is swallowed so
    // that it does not move the choice of a focused radio group either.
    if (!ready_) return true;
    if (qobject_cast<DrawingArea*>(focus) && form_.PaintBox1Pil(vk)) {
        emit used();
        return true;
    }
    // Auto-repeated presses arrive here as presses too: holding a key repeats the step.
    const bool taken = form_.AppMessage(trelvo::WM_KEYDOWN, vk);
    if (taken) emit used();
    return taken;
}
