#include "gui/main_window.h"

#include <QApplication>
#include <QMenuBar>
#include <QScreen>
#include <QTimer>
#include <QWindowStateChangeEvent>

#include <chrono>
#include <cstdio>

#include "app/egne_tekster.h"
#include "app/kept_copy.h"
#include "gui/drawing_area.h"
#include "gui/file_drop.h"
#include "gui/shortcuts.h"
#include "gui/window_manager.h"

namespace {

// Where the window goes when it is restored from maximised: the outer bounds it was
// designed at, minus a typical frame; Qt's geometry is the inside of the frame.
constexpr QPoint kRestoredAt(218, 105);
constexpr QSize kRestoredClient(527, 453);

}  // namespace

MainWindow::MainWindow(Dialogs& dialogs)
    : dialogs_(dialogs), port_(*this, dialogs), form_(port_), arrows_(*this, form_)
{
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("Trelvo   ver. 2.08     Hallumsen"));
    QFont f = font();
    f.setPixelSize(13);
    setFont(f);
    enrol(trelvo::Control::Form1, this);

    build_panels();
    build_top_band();
    build_left_band();
    build_recorder();
    build_menu();
    build_replay();
    bind_events();
    add_shortcuts(c_, this);
    build_access();
    new FileDrop(*this);

    settle_.setSingleShot(true);
    settle_.setInterval(500);
    connect(&settle_, &QTimer::timeout, this, [this] {
        if (!activated_) activate();
    });

    catch_up_.setSingleShot(true);
    catch_up_.setInterval(300);
    connect(&catch_up_, &QTimer::timeout, this, [this] {
        // Never inside a handler that waits for a box: its state may be half changed.
        if (QApplication::activeModalWidget() || QApplication::activePopupWidget()) {
            catch_up_.start();
            return;
        }
        catching_up_ = true;
        repaint_drawing();
        catching_up_ = false;
    });
}

void MainWindow::enrol(trelvo::Control c, QObject* o)
{
    by_name_[static_cast<std::size_t>(c)] = o;
}

QObject* MainWindow::control(trelvo::Control c) const
{
    const auto i = static_cast<std::size_t>(c);
    return i < by_name_.size() ? by_name_[i] : nullptr;
}

void MainWindow::create()
{
    form_.FormCreate();
    qApp->installEventFilter(&arrows_);
}

void MainWindow::show_maximised()
{
    resize(kRestoredClient.width(), kRestoredClient.height() + menuBar()->sizeHint().height());
    move(kRestoredAt);
    // Maximising is the window manager's job; with none running (a bare X server) the
    // request would go unanswered, so the window takes the available area itself, before
    // it is first shown, and its first frame already has its final size.
    if (!window_manager_running()) setGeometry(screen()->availableGeometry());
    showMaximized();
    // A window manager gives a new window the focus; a bare X server leaves that to us,
    // and without the focus the window would never see its first activation.
    activateWindow();
}

// The platform may report the window active before the maximised size has arrived (the
// offscreen platform and most window managers do). The centre and the bitmap are fixed
// once, at the first activation, so that activation waits until the window is both active
// and at its final size, or until the size has had time enough to come.
bool MainWindow::event(QEvent* e)
{
    const bool handled = QMainWindow::event(e);
    if (!activated_) {
        // Shown at its final size with no window manager to wait for, the window is the
        // active one the moment the server maps it: activating now puts the lattice into the
        // very first frame instead of the second.
        if (e->type() == QEvent::Show && !window_manager_running() && at_final_size()) {
            seen_active_ = true;
            try_activate();
        } else if (e->type() == QEvent::WindowActivate) {
            seen_active_ = true;
            try_activate();
        } else if (e->type() == QEvent::Resize && seen_active_) {
            try_activate();
        }
    }
    return handled;
}

bool MainWindow::at_final_size() const
{
    if (!isMaximized() || !screen()) return false;
    return frameGeometry().size() == screen()->availableGeometry().size();
}

void MainWindow::try_activate()
{
    if (activated_ || !seen_active_) return;
    if (at_final_size()) activate();
    else if (!settle_.isActive()) settle_.start();
}

void MainWindow::changeEvent(QEvent* e)
{
    if (e->type() == QEvent::WindowStateChange) {
        const auto old = static_cast<QWindowStateChangeEvent*>(e)->oldState();
        // Back from the taskbar the picture is rebuilt, as the system would ask for a
        // repaint of a window that was not on the screen.
        if ((old & Qt::WindowMinimized) && !(windowState() & Qt::WindowMinimized))
            repaint_drawing();
    }
    QMainWindow::changeEvent(e);
}

void MainWindow::activate()
{
    activated_ = true;
    settle_.stop();
    arrows_.set_ready();
    const QSize s = c_.PaintBox1->canvas_size();
    form_.FormActivate(s.width(), s.height());
    apply_language(trelvo::engelsk(form_.state()));
    // How soon a pupil sees the lattice is measured from outside (bench/first_frame.sh): the
    // moment of the first frame after the activation, as wall-clock time.
    if (qEnvironmentVariableIsSet("TRELVO_REPORT_FIRST_FRAME"))
        connect(
            c_.PaintBox1, &DrawingArea::painted, this,
            [] {
                const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(
                    std::chrono::system_clock::now().time_since_epoch());
                std::fprintf(stderr, "trelvo: first frame at %lld ms\n", static_cast<long long>(ms.count()));
            },
            Qt::SingleShotConnection);
    repaint_drawing();
    after_activation();
}

void MainWindow::catch_up_later()
{
    if (activated_ && !catching_up_) catch_up_.start();
}

void MainWindow::repaint_drawing()
{
    // Before the first activation there is no centre and no bitmap to rebuild into.
    if (!activated_) return;
    form_.PaintBox1Paint();
    c_.PaintBox1->update();
}
