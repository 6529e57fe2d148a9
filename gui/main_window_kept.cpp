// The kept copy's timing: it is brought up to date in the pauses of the pupil's work, a
// portion at a time so a key never waits for it, at the latest a second after a change; it
// is offered back once the window is up, before a file named on the command line opens.

#include <QApplication>
#include <QCloseEvent>

#include "app/kept_copy.h"
#include "gui/drawing_area.h"
#include "gui/main_window.h"

namespace {

// How long a pause must last before the copy is brought up to date, and how far it may
// fall behind while the pupil never pauses.
constexpr int kPauseMs = 250;
constexpr int kLatestMs = 1000;

}  // namespace

MainWindow::~MainWindow()
{
    // QWidget's own destructor hides the window after our members are gone; the drawing area
    // losing the focus then must not reach the logic (a shown fill pointer would be put away
    // and the screen shown through timers that no longer exist).
    activated_ = false;
    if (c_.PaintBox1) c_.PaintBox1->disconnect(this);
}

void MainWindow::keep_copy(const std::string& folder)
{
    if (folder.empty()) return;
    auto kept = std::make_unique<trelvo::KeptCopy>(form_, port_, folder);
    if (!kept->ok()) return;
    kept_ = std::move(kept);
    for (QTimer* t : {&keep_pause_, &keep_latest_, &keep_more_}) {
        t->setSingleShot(true);
        connect(t, &QTimer::timeout, this, &MainWindow::keep_portion, Qt::UniqueConnection);
    }
    keep_pause_.setInterval(kPauseMs);
    keep_latest_.setInterval(kLatestMs);
    keep_more_.setInterval(0);
}

void MainWindow::keep_later()
{
    if (!kept_) return;
    kept_->changed();
    keep_pause_.start();
    if (!keep_latest_.isActive()) keep_latest_.start();
}

void MainWindow::keep_portion()
{
    if (!kept_) return;
    // Never inside a handler that waits for a box: its lists may be half changed.
    if (QApplication::activeModalWidget() || QApplication::activePopupWidget()) {
        keep_pause_.start();
        return;
    }
    keep_pause_.stop();
    keep_latest_.stop();
    // Between two portions the pupil's keys come first.
    if (kept_->portion()) keep_more_.start();
}

void MainWindow::after_activation()
{
    if (!kept_) {
        open_pending();
        return;
    }
    // Posted, so that the window is on the screen before the question appears over it; the
    // file from the command line opens after the answer.
    QTimer::singleShot(0, this, [this] {
        if (kept_) kept_->offer();
        announce();
        open_pending();
    });
}

void MainWindow::close_after_question()
{
    asked_to_close_ = true;
    close();
}

void MainWindow::closeEvent(QCloseEvent* e)
{
    QMainWindow::closeEvent(e);
    if (e->isAccepted() && kept_) {
        kept_->end(asked_to_close_);
        kept_.reset();
    }
}
