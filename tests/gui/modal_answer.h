#pragma once
// Answers the next real modal message box from inside its own event loop, so a test can
// run the real dialog without a person and without hanging.

#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QTimer>

#include <functional>
#include <memory>

// Polls for the box, hands it to `answer`, and records what the box looked like. If no
// box shows up within a second the poll stops by itself, and the caller's expectations
// on `seen` fail instead of the test hanging.
struct ModalAnswer {
    QString caption;
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    bool yes_is_default = false;
    bool no_is_escape = false;
    int buttons = 0;
    bool seen = false;

    void arm(std::function<void(QMessageBox&)> answer)
    {
        auto* poll = new QTimer;
        auto tries = std::make_shared<int>(0);
        QObject::connect(poll, &QTimer::timeout, poll, [this, poll, tries, answer] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (box && box->isVisible()) {
                seen = true;
                caption = box->windowTitle();
                text = box->text();
                icon = box->icon();
                yes_is_default = box->defaultButton() &&
                                 box->defaultButton() == box->button(QMessageBox::Yes);
                no_is_escape = box->escapeButton() &&
                               box->escapeButton() == box->button(QMessageBox::No);
                buttons = static_cast<int>(box->buttons().size());
                poll->deleteLater();
                answer(*box);
            } else if (++*tries > 100) {
                poll->deleteLater();
            }
        });
        poll->start(10);
    }
};
