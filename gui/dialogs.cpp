#include "gui/dialogs.h"

#include <QGuiApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>

void give_focus_back(QWidget* owner)
{
    // Without a window manager nobody hands the keyboard back to the window when a box
    // closes, and the next arrow key would go nowhere.
    if (owner) owner->window()->activateWindow();
}

void centre_on_screen(QWidget& box, QWidget* owner)
{
    if (const QScreen* screen = owner ? owner->screen() : QGuiApplication::primaryScreen()) {
        QRect r = box.frameGeometry();
        r.moveCenter(screen->availableGeometry().center());
        box.move(r.topLeft());
    }
}

bool QtDialogs::confirm(QWidget* owner, const QString& text)
{
    QMessageBox box(QMessageBox::Question, QStringLiteral("Confirm"), text,
                    QMessageBox::Yes | QMessageBox::No, owner);
    box.setTextFormat(Qt::PlainText);
    box.setDefaultButton(QMessageBox::Yes);
    box.setEscapeButton(QMessageBox::No);
    // Centred on the screen rather than over the window, where the question has always
    // appeared.
    box.adjustSize();
    centre_on_screen(box, owner);
    // Closing the box by its title bar also lands on the escape button: No.
    const bool yes = box.exec() == QMessageBox::Yes;
    give_focus_back(owner);
    return yes;
}

void QtDialogs::message(QWidget* owner, const QString& text)
{
    QMessageBox box(QMessageBox::NoIcon, QString(), text, QMessageBox::Ok, owner);
    box.setTextFormat(Qt::PlainText);
    box.exec();
    give_focus_back(owner);
}
