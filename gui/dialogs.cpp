#include "gui/dialogs.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QKeyEvent>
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

namespace {

// A question box that remembers whether it was cancelled: Esc and the title bar's close land
// on No as they always have, but a caller that must not take them for No can tell.
class Question : public QMessageBox {
public:
    using QMessageBox::QMessageBox;
    bool cancelled = false;

protected:
    void keyPressEvent(QKeyEvent* e) override
    {
        if (e->key() == Qt::Key_Escape) cancelled = true;
        QMessageBox::keyPressEvent(e);
    }
    void closeEvent(QCloseEvent* e) override
    {
        // A button's answer closes the box too; only a close before any answer is a cancel.
        if (!clickedButton()) cancelled = true;
        QMessageBox::closeEvent(e);
    }
};

}  // namespace

bool QtDialogs::confirm(QWidget* owner, const QString& text)
{
    return ask(owner, QStringLiteral("Confirm"), text) == Answer::yes;
}

Dialogs::Answer QtDialogs::ask(QWidget* owner, const QString& title, const QString& text)
{
    Question box(QMessageBox::Question, title, text, QMessageBox::Yes | QMessageBox::No, owner);
    box.setTextFormat(Qt::PlainText);
    box.setDefaultButton(QMessageBox::Yes);
    box.setEscapeButton(QMessageBox::No);
    // Centred on the screen rather than over the window, where the question has always
    // appeared.
    box.adjustSize();
    centre_on_screen(box, owner);
    const int result = box.exec();
    give_focus_back(owner);
    if (result == QMessageBox::Yes && !box.cancelled) return Answer::yes;
    return box.cancelled ? Answer::cancelled : Answer::no;
}

void QtDialogs::message(QWidget* owner, const QString& text)
{
    QMessageBox box(QMessageBox::NoIcon, QString(), text, QMessageBox::Ok, owner);
    box.setTextFormat(Qt::PlainText);
    box.exec();
    give_focus_back(owner);
}
