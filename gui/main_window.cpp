#include "gui/main_window.h"

#include <QApplication>
#include <QMenuBar>
#include <QScreen>
#include <QTimer>
#include <QWindowStateChangeEvent>

#include "gui/drawing_area.h"
#include "gui/file_drop.h"
#include "gui/shortcuts.h"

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
    bind_events();
    add_shortcuts(c_, this);
    new FileDrop(*this);

    settle_.setSingleShot(true);
    settle_.setInterval(500);
    connect(&settle_, &QTimer::timeout, this, [this] {
        if (!activated_) activate();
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
    showMaximized();
    // A window manager gives a new window the focus; a bare X server leaves that to us,
    // and without the focus the window would never see its first activation.
    activateWindow();
    // Maximising is the window manager's job; with none running (a bare X server) the
    // request goes unanswered, so take the available area by hand. A window manager that
    // did maximise has already given us that size and this changes nothing.
    if (QGuiApplication::platformName() == QLatin1String("xcb")) {
        QTimer::singleShot(200, this, [this] {
            const QRect area = screen()->availableGeometry();
            if (!isMinimized() && frameGeometry().size() != area.size()) setGeometry(area);
        });
    }
}

// The platform may report the window active before the maximised size has arrived (the
// offscreen platform and most window managers do). The centre and the bitmap are fixed
// once, at the first activation, so that activation waits until the window is both active
// and at its final size, or until the size has had time enough to come.
bool MainWindow::event(QEvent* e)
{
    const bool handled = QMainWindow::event(e);
    if (!activated_) {
        if (e->type() == QEvent::WindowActivate) {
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
    const QSize s = c_.PaintBox1->canvas_size();
    form_.FormActivate(s.width(), s.height());
    repaint_drawing();
    open_pending();
}

void MainWindow::repaint_drawing()
{
    // Before the first activation there is no centre and no bitmap to rebuild into.
    if (!activated_) return;
    form_.PaintBox1Paint();
    c_.PaintBox1->update();
}
