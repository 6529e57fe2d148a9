#include "gui/main_window.h"

#include <QApplication>
#include <QMenuBar>
#include <QScreen>
#include <QTimer>
#include <QWindowStateChangeEvent>

#include "gui/drawing_area.h"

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

bool MainWindow::event(QEvent* e)
{
    if (e->type() == QEvent::WindowActivate && !activated_) {
        activated_ = true;
        activate();
    }
    return QMainWindow::event(e);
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
    const QSize s = c_.PaintBox1->canvas_size();
    form_.FormActivate(s.width(), s.height());
    repaint_drawing();
}

void MainWindow::repaint_drawing()
{
    // Before the first activation there is no centre and no bitmap to rebuild into.
    if (!activated_) return;
    form_.PaintBox1Paint();
    c_.PaintBox1->update();
}
