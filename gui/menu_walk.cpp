#include "gui/menu_walk.h"

#include <QAction>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>

#include <vector>

MenuWalk::MenuWalk(QMenuBar& bar) : QObject(&bar), bar_(bar) {}

bool MenuWalk::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress) return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    if ((key->key() != Qt::Key_Left && key->key() != Qt::Key_Right) ||
        (key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
        return false;
    auto* menu = qobject_cast<QMenu*>(watched);
    // A submenu opens and closes with these keys; none of ours has one, but the rule stays.
    if (!menu || (menu->activeAction() && menu->activeAction()->menu())) return false;
    // Only while the bar holds the window's keyboard: with the focus elsewhere (a menu opened
    // with the mouse), moving between menus would hand it back to that control on the way.
    if (bar_.window()->focusWidget() != &bar_) return false;
    std::vector<QAction*> heads;
    for (QAction* a : bar_.actions())
        if (a->menu() && a->isVisible() && a->isEnabled()) heads.push_back(a);
    const auto n = static_cast<int>(heads.size());
    int at = -1;
    for (int i = 0; i < n; ++i)
        if (heads[static_cast<std::size_t>(i)] == menu->menuAction()) at = i;
    if (at < 0) return false;
    const bool forward = (key->key() == Qt::Key_Right) != (bar_.layoutDirection() == Qt::RightToLeft);
    bar_.setActiveAction(heads[static_cast<std::size_t>((at + (forward ? 1 : n - 1)) % n)]);
    return true;
}
