// Redo and the replay on the desktop: the two menu items, their keys, the band under the
// drawing area and the play timer. The rules are the window logic's.

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QKeySequence>
#include <QLabel>
#include <QLayout>
#include <QMenu>
#include <QPushButton>
#include <QShortcut>
#include <QSlider>

#include "app/egne_tekster.h"
#include "gui/drawing_area.h"
#include "gui/main_window.h"
#include "gui/replay_band.h"

using trelvo::Control;

namespace {

// Takes the length from size(), not from a terminating zero.
QString utf8(const std::string& s) { return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())); }

}  // namespace

// Needs c_.Rediger1 and c_.Panel2 to exist already: both items are appended after the Rediger
// items build_menu made, and the band goes into Panel2's layout. The captions stay empty until
// apply_replay_language.
void MainWindow::build_replay()
{
    using F = trelvo::TForm1;
    gentag_ = c_.Rediger1->addAction(QString());
    gentag_->setObjectName(QStringLiteral("Gentag1"));
    // Two key sequences for one action: Ctrl+Y and Ctrl+Shift+Z.
    gentag_->setShortcuts({QKeySequence(Qt::CTRL | Qt::Key_Y), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)});
    gentag_->setShortcutContext(Qt::WindowShortcut);
    se_tegningen_ = c_.Rediger1->addAction(QString());
    se_tegningen_->setObjectName(QStringLiteral("Seetegningenblivetil1"));

    // Panel2 must already have a layout, or layout() is null here.
    replay_band_ = new ReplayBand(c_.Panel2);
    c_.Panel2->layout()->addWidget(replay_band_);
    ReplayBand* b = replay_band_;

    // Same wrapper as in bind_events: before the first activation a press is dropped.
    auto on = [this](auto* sender, auto signal, void (F::*handler)()) {
        connect(sender, signal, this, [this, handler] {
            if (!activated_) return;
            (form_.*handler)();
            announce();
        });
    };
    on(gentag_, &QAction::triggered, &F::Gentag1Click);
    on(se_tegningen_, &QAction::triggered, &F::Seetegningenblivetil1Click);
    on(b->back, &QPushButton::clicked, &F::Replay_back);
    on(b->forward, &QPushButton::clicked, &F::Replay_forward);
    on(b->play, &QPushButton::clicked, &F::Replay_play);
    on(b->go_on, &QPushButton::clicked, &F::Replay_continue);
    on(b->close, &QPushButton::clicked, &F::Replay_close);
    // Unlike the buttons, the slider, the speed box, the keys and the timer skip the activated_
    // test; the speed change makes no announcement.
    connect(b->slider, &QSlider::valueChanged, this, [this](int v) {
        form_.Replay_slider(v);
        announce();
    });
    connect(b->speed, &QComboBox::activated, this, [this](int i) { form_.Replay_speed(i); });

    // The band's own keys, only while it is open; the arrows come through the turtle's keys.
    const std::pair<int, unsigned> keys[] = {{Qt::Key_Home, 36}, {Qt::Key_End, 35}, {Qt::Key_Space, 32},
                                             {Qt::Key_Escape, 27}};
    // Each Qt key sends its paired number to Replay_key; Escape, for instance, sends 27.
    for (const auto& [key, vk] : keys) {
        auto* s = new QShortcut(QKeySequence(key), this);
        s->setContext(Qt::WindowShortcut);
        // Starts off; show_replay switches all four together with v.open.
        s->setEnabled(false);
        connect(s, &QShortcut::activated, this, [this, vk] {
            form_.Replay_key(vk);
            announce();
        });
        replay_keys_.push_back(s);
    }

    // Only the timer type is fixed here; show_replay sets the interval from replay_interval_ms
    // each time a playing view arrives.
    replay_timer_.setTimerType(Qt::PreciseTimer);
    connect(&replay_timer_, &QTimer::timeout, this, [this] {
        form_.Replay_tick();
        announce();
    });

    // Registering the band's parts lets the logic reach them through window_.control like any
    // other control.
    enrol(Control::Gentag1, gentag_);
    enrol(Control::Seetegningenblivetil1, se_tegningen_);
    enrol(Control::Replay, b);
    enrol(Control::Replay_slider, b->slider);
    enrol(Control::Replay_back, b->back);
    enrol(Control::Replay_forward, b->forward);
    enrol(Control::Replay_play, b->play);
    enrol(Control::Replay_speed, b->speed);
    enrol(Control::Replay_continue, b->go_on);
    enrol(Control::Replay_close, b->close);
    enrol(Control::Replay_count, b->count);
}

// gentag_ and replay_band_ must already exist, so build_replay has to run first.
void MainWindow::apply_replay_language(bool english)
{
    set_caption(gentag_, utf8(trelvo::replay_text(trelvo::ReplayText::Gentag, english)));
    set_caption(se_tegningen_, utf8(trelvo::replay_text(trelvo::ReplayText::SeTegningen, english)));
    replay_band_->apply_language(english);
}

void MainWindow::show_replay(const trelvo::ReplayView& v)
{
    // Read before show_view, so the test below compares against the band as it was before this
    // view.
    const bool was_open = replay_band_->isVisible();
    replay_band_->show_view(v);
    for (QShortcut* s : replay_keys_) s->setEnabled(v.open);
    // A playing view keeps the timer going without restarting it; any other view stops it.
    if (v.playing) {
        replay_timer_.setInterval(form_.replay_interval_ms());
        if (!replay_timer_.isActive()) replay_timer_.start();
    } else {
        replay_timer_.stop();
    }
    if (v.open && !was_open) {
        // The keyboard goes to the band, at its play button, so Tab walks its controls next.
        replay_band_->play->setFocus(Qt::OtherFocusReason);
    } else if (!v.open && was_open && replay_band_->isAncestorOf(QApplication::focusWidget())) {
        // Only when the focus was inside the closing band; focus already elsewhere is left alone.
        c_.PaintBox1->setFocus(Qt::OtherFocusReason);
    }
}
