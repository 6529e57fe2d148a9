#include "gui/shortcuts.h"

#include <QAction>
#include <QKeySequence>
#include <QPushButton>
#include <QShortcut>

void add_shortcuts(const Controls& c, QWidget* window)
{
    // On the menu items the keys are also shown beside the captions.
    c.Hentbillede1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_O));
    c.Gembillede1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
    c.Udskrivbillede1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_P));
    c.Afslut1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));
    c.Kopierbilledetilklippebord1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_C));
    for (QAction* a : {c.Hentbillede1, c.Gembillede1, c.Udskrivbillede1, c.Afslut1,
                       c.Kopierbilledetilklippebord1})
        a->setShortcutContext(Qt::WindowShortcut);

    // "Ups" is a button, not a menu item. A button's own shortcut clicks it only after a
    // short animation and folds quick repeats into one click; a held Ctrl+Z must undo
    // once per repeat, as pressing the button again and again does. click() does nothing
    // while the button is disabled.
    auto* undo = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_Z), window);
    undo->setContext(Qt::WindowShortcut);
    QObject::connect(undo, &QShortcut::activated, c.Button1, &QPushButton::click);
}
