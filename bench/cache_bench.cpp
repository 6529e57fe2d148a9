// What the rebuild cache buys on a busy picture in a maximised window: 100,000 actions, a
// thousand of them fills that each recolour most of the drawing area. Every operation is
// timed through the window's own handlers (with the cache), and once more in the same run
// the way the program rebuilt before it had one (the plain rebuild), with their ratio.
//
// The machine is shared, so each operation is timed twice: by the wall clock and by the
// processor time of this thread, which other programs' load does not inflate. The time
// column is the thread's. Counters: cpu_ms and wall_ms the mean per operation with the
// cache, worst_cpu_ms and worst_wall_ms the slowest, plain_cpu_ms and plain_wall_ms the
// same operation with the plain rebuild, ratio plain_cpu_ms / cpu_ms, and checkpoint_MB
// the most memory the checkpoints held.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <ctime>
#include <memory>
#include <random>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/quiet_port.h"
#include "app/tform1.h"
#include "render/rebuild_cache.h"
#include "render/redraw.h"
#include "turtle/keys.h"
#include "turtle/moves.h"
#include "turtle/undo.h"

namespace trelvo {
namespace {

// Wall and thread processor time, in milliseconds, from one moment on.
class Timer {
public:
    Timer() : wall0_(std::chrono::steady_clock::now()), cpu0_(cpu_now()) {}
    double wall_ms() const
    {
        return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - wall0_).count();
    }
    double cpu_ms() const { return cpu_now() - cpu0_; }

private:
    static double cpu_now()
    {
        timespec t{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
        return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
    }
    std::chrono::steady_clock::time_point wall0_;
    double cpu0_;
};

struct Measure {
    double cpu = 0, wall = 0;
};

Measure measure(const Timer& t) { return {t.cpu_ms(), t.wall_ms()}; }

// The drawing area of a maximised window on a 1920 x 1080 screen, and of the same window
// restored to its designed size.
constexpr int kWidth = 1811;
constexpr int kHeight = 960;
constexpr int kRestoredWidth = 527;
constexpr int kRestoredHeight = 400;

constexpr int kActions = 100000;
constexpr int kFillEvery = 100;
// The played-back block: a recording of 198 actions, two of them fills, between its markers.
constexpr int kBlock = 200;

// Steps and turns wandering in a box around the centre in changing colours, and every
// hundredth action a fill outside the box: it recolours the whole background around the
// walk, about 1.2 million pixels, in colours that take turns so that each fill changes it.
// fill_at is the place of the fill within each hundred.
Liste picture(State& s, int fill_at, int count)
{
    constexpr raster::Colour kColours[] = {0x0000FF, 0x00C000, 0xFF0000, 0x00FFFF, 0xFF00FF, 0x808080};
    Liste l;
    l.reserve(static_cast<std::size_t>(count));
    std::uint32_t r = 2024;
    auto next = [&r] { return r = r * 1664525u + 1013904223u, r >> 8; };
    double x = s.midt_x, y = s.midt_y, heading = -90;
    int fills = 0;
    for (int i = 0; i < count; ++i) {
        if (i % kFillEvery == fill_at) {
            opdat(l, fyld, kColours[fills++ % 6], true, 7, 5, x, y, heading, heading, 1);
            continue;
        }
        const raster::Colour colour = kColours[(i / 37) % 6];
        const int width = (i / 53) % 2 ? 3 : 1;
        if (next() % 4 == 0) {
            const double turned = heading + (next() % 2 ? 90 : -90);
            opdat(l, drej, colour, true, x, y, x, y, heading, turned, width);
            heading = turned;
            continue;
        }
        double dx = std::cos(radianer(heading)) * 24, dy = std::sin(radianer(heading)) * 24;
        if (std::abs(x + dx - s.midt_x) > 500 || std::abs(y + dy - s.midt_y) > 280) {
            dx = -dx;
            dy = -dy;
        }
        opdat(l, trin, colour, true, x, y, x + dx, y + dy, heading, heading, width);
        x += dx;
        y += dy;
    }
    s.pos_x = x;
    s.pos_y = y;
    s.retning = heading;
    return l;
}

struct Window {
    QuietPort port;
    TForm1 form{port};
    double most_bytes = 0;

    Window(int fill_at, int count = kActions)
    {
        form.FormCreate();
        form.FormActivate(kWidth, kHeight);
        form.state().billede = picture(form.state(), fill_at, count);
        form.PaintBox1Paint();  // the first paint: every checkpoint is taken here
        note_memory();
    }

    void note_memory()
    {
        most_bytes = std::max(most_bytes, static_cast<double>(form.genopbygning().checkpoint_bytes()));
    }

    // The way the program rebuilt before the cache, for the same moment.
    void plain_opfrisk() { opfrisk(form.state(), aktiv_liste(form.state()), form.bitmap(), form.skaerm()); }
};

struct Times {
    Measure sum, worst;
    int n = 0;
    void add(Measure m)
    {
        sum.cpu += m.cpu;
        sum.wall += m.wall;
        worst.cpu = std::max(worst.cpu, m.cpu);
        worst.wall = std::max(worst.wall, m.wall);
        ++n;
    }
};

void report(benchmark::State& st, const Times& t, Measure plain, const Window& w)
{
    const double cpu = t.n ? t.sum.cpu / t.n : 0;
    st.counters["cpu_ms"] = cpu;
    st.counters["wall_ms"] = t.n ? t.sum.wall / t.n : 0;
    st.counters["worst_cpu_ms"] = t.worst.cpu;
    st.counters["worst_wall_ms"] = t.worst.wall;
    st.counters["plain_cpu_ms"] = plain.cpu;
    st.counters["plain_wall_ms"] = plain.wall;
    st.counters["ratio"] = cpu > 0 ? plain.cpu / cpu : 0;
    st.counters["checkpoint_MB"] = w.most_bytes / (1024.0 * 1024.0);
    st.counters["actions"] = static_cast<double>(w.form.state().billede.size());
}

template <class F>
Measure timed(F&& f)
{
    const Timer t0;
    f();
    return measure(t0);
}

// The timed part of one iteration: its processor time is the iteration's time.
template <class F>
void time_iteration(benchmark::State& st, Window& w, Times& t, F&& f)
{
    const Measure m = timed(f);
    st.SetIterationTime(m.cpu / 1000);
    t.add(m);
    w.note_memory();
}

// The first paint of the whole picture, as after loading it: the one rebuild that replays
// every action, and takes the checkpoints on its way, against the plain rebuild.
void BM_FirstPaint(benchmark::State& st)
{
    Window w(kFillEvery - 1);
    Times t;
    Measure plain;
    for (auto _ : st) {
        w.form.genopbygning().clear();
        time_iteration(st, w, t, [&] { w.form.PaintBox1Paint(); });
        plain = timed([&] { w.plain_opfrisk(); });
    }
    report(st, t, plain, w);
    st.counters["checkpoints"] = static_cast<double>(w.form.genopbygning().checkpoint_count());
}
BENCHMARK(BM_FirstPaint)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

// Undo of the last action (a fill), the picture then given it back and painted again.
void BM_UndoOne(benchmark::State& st)
{
    Window w(kFillEvery - 1);
    Liste& l = w.form.state().billede;
    const handling last = l.back();
    Times t;
    for (auto _ : st) {
        time_iteration(st, w, t, [&] { w.form.Button1Click(); });
        l.push_back(last);
        w.form.PaintBox1Paint();
    }
    const Measure plain = timed([&] { fortryd(w.form.state()); w.plain_opfrisk(); });
    l.push_back(last);
    report(st, t, plain, w);
}
BENCHMARK(BM_UndoOne)->UseManualTime()->Iterations(20)->Unit(benchmark::kMillisecond);

// A session drawn live through the window's handlers, as a pupil draws it: 100,000 actions,
// keys that step and turn, and a thousand right clicks that fill whatever region is there.
// Live drawing goes straight to the screen and takes no checkpoint. Every pause_every
// actions (never, for 0) the pupil pauses and the window catches up, as both windows do
// at a pause: a repaint through the cache, which takes its checkpoints then. Each catch-up
// is timed into catch_up: a key pressed during one waits for it.
std::unique_ptr<Window> live_session(int pause_every, Times& catch_up)
{
    auto w = std::make_unique<Window>(0, 0);
    TForm1& form = w->form;
    auto pause = [&] { catch_up.add(timed([&] { form.PaintBox1Paint(); })); };
    std::mt19937 rng(42);
    constexpr int kFills = 1000;
    for (int i = 1; i <= kActions; ++i) {
        if (pause_every > 0 && i % pause_every == 0) pause();
        if (i % (kActions / kFills) == 0) {
            const int x = static_cast<int>(rng() % static_cast<unsigned>(kWidth));
            const int y = static_cast<int>(rng() % static_cast<unsigned>(kHeight));
            form.PaintBox1MouseUp(MouseButton::Right, x, y);
            continue;
        }
        const unsigned r = rng() % 8;
        form.AppMessage(WM_KEYDOWN, r == 0 ? 37u : r == 1 ? 39u : 38u);
        const State& s = form.state();
        if (s.pos_x < 48 || s.pos_y < 48 || s.pos_x > kWidth - 48 || s.pos_y > kHeight - 48)
            form.PaintBox1MouseUp(MouseButton::Left, kWidth / 2, kHeight / 2);
    }
    if (pause_every > 0) pause();
    return w;
}

// The first undo after a live session of 100,000 actions with 1,000 fills. Argument 0: the
// pupil never paused, so the rebuild starts from nothing; 500: a pause every 500 actions and
// one before the undo. Each iteration is a fresh session; undo50_cpu_ms is the mean of the
// fifty undos that follow the first, undo50_worst_cpu_ms the slowest of them;
// catch_up_worst_cpu_ms the longest catch-up at a pause.
void BM_FirstUndoAfterLive(benchmark::State& st)
{
    Times t, after, catch_up;
    double most_bytes = 0;
    std::unique_ptr<Window> w;
    for (auto _ : st) {
        w.reset();
        w = live_session(static_cast<int>(st.range(0)), catch_up);
        time_iteration(st, *w, t, [&] { w->form.Button1Click(); });
        for (int k = 0; k < 50; ++k) {
            after.add(timed([&] { w->form.Button1Click(); }));
            w->note_memory();
        }
        most_bytes = std::max(most_bytes, w->most_bytes);
    }
    const Measure plain = timed([&] { fortryd(w->form.state()); w->plain_opfrisk(); });
    w->most_bytes = most_bytes;
    report(st, t, plain, *w);
    st.counters["undo50_cpu_ms"] = after.n ? after.sum.cpu / after.n : 0;
    st.counters["undo50_worst_cpu_ms"] = after.worst.cpu;
    st.counters["catch_up_worst_cpu_ms"] = catch_up.worst.cpu;
    st.counters["catch_up_cpu_ms"] = catch_up.n ? catch_up.sum.cpu / catch_up.n : 0;
}
BENCHMARK(BM_FirstUndoAfterLive)->Arg(0)->Arg(500)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

// Fifty undos in a row, each timed; then the fifty actions are given back.
void BM_Undo50InARow(benchmark::State& st)
{
    Window w(kFillEvery - 1);
    Liste& l = w.form.state().billede;
    const Liste tail(l.end() - 50, l.end());
    Times t;
    for (auto _ : st) {
        double round = 0;
        for (int k = 0; k < 50; ++k) {
            const Measure m = timed([&] { w.form.Button1Click(); });
            round += m.cpu;
            t.add(m);
            w.note_memory();
        }
        st.SetIterationTime(round / 50 / 1000);
        l.insert(l.end(), tail.begin(), tail.end());
        w.form.PaintBox1Paint();
    }
    const Measure plain = timed([&] { fortryd(w.form.state()); w.plain_opfrisk(); });
    report(st, t, plain, w);
}
BENCHMARK(BM_Undo50InARow)->UseManualTime()->Iterations(4)->Unit(benchmark::kMillisecond);

// Undo of a block just played back with the recorder's play button: 200 actions with two
// fills, which end a picture of 100,000.
void BM_UndoPlayedBlock(benchmark::State& st)
{
    Window w(kFillEvery / 2, kActions - kBlock);
    State& s = w.form.state();
    // The recording, made from the centre heading up; its fills start in the background.
    {
        State r = s;
        r.pos_x = r.midt_x;
        r.pos_y = r.midt_y;
        r.retning = -90;
        s.optagelse = picture(r, kFillEvery / 2, kBlock - 2);
        for (handling& h : s.optagelse)
            if (h.art == fyld) {
                h.x1 = r.midt_x - 600;
                h.y1 = r.midt_y - 350;
            }
    }
    Times t;
    for (auto _ : st) {
        w.form.SpeedButton5Click();
        w.form.PaintBox1Paint();
        time_iteration(st, w, t, [&] { w.form.Button1Click(); });
    }
    w.form.SpeedButton5Click();
    const std::size_t with_block = s.billede.size();
    const Measure plain = timed([&] { fortryd(s); w.plain_opfrisk(); });
    report(st, t, plain, w);
    st.counters["actions"] = static_cast<double>(with_block);
}
BENCHMARK(BM_UndoPlayedBlock)->UseManualTime()->Iterations(20)->Unit(benchmark::kMillisecond);

// The window restored and maximised again, the drawing area repainted at each size; a
// live step before each resize, so that the picture has changed since the last rebuild.
void BM_RepaintAfterResize(benchmark::State& st)
{
    Window w(kFillEvery - 1);
    Times t;
    bool small = false;
    for (auto _ : st) {
        w.form.SpeedButton1Click();
        small = !small;
        time_iteration(st, w, t, [&] {
            w.form.skaerm_stoerrelse(small ? kRestoredWidth : kWidth, small ? kRestoredHeight : kHeight);
            w.form.PaintBox1Paint();
        });
    }
    w.form.SpeedButton1Click();
    const Measure plain = timed([&] {
        w.form.skaerm_stoerrelse(kRestoredWidth, kRestoredHeight);
        w.plain_opfrisk();
    });
    report(st, t, plain, w);
}
BENCHMARK(BM_RepaintAfterResize)->UseManualTime()->Iterations(20)->Unit(benchmark::kMillisecond);

// A resize drag on the maximised window: the drawing area shrinks by a few pixels at a time
// and grows back to the full size, repainted at each size, a live step before each.
void BM_RepaintAfterShrinkAndGrowBack(benchmark::State& st)
{
    Window w(kFillEvery - 1);
    Times t;
    int i = 0;
    for (auto _ : st) {
        w.form.SpeedButton1Click();
        const int d = ++i % 2 ? 1 + i % 40 : 0;
        time_iteration(st, w, t, [&] {
            w.form.skaerm_stoerrelse(kWidth - d, kHeight - d / 2);
            w.form.PaintBox1Paint();
        });
    }
    w.form.SpeedButton1Click();
    const Measure plain = timed([&] {
        w.form.skaerm_stoerrelse(kWidth - 7, kHeight - 3);
        w.plain_opfrisk();
    });
    report(st, t, plain, w);
}
BENCHMARK(BM_RepaintAfterShrinkAndGrowBack)->UseManualTime()->Iterations(40)->Unit(benchmark::kMillisecond);

// The copy to the clipboard (the menu command; the bitmap rebuilt with the cursor) after
// a live step.
void BM_ClipboardRebuild(benchmark::State& st)
{
    Window w(kFillEvery - 1);
    State& s = w.form.state();
    Times t;
    for (auto _ : st) {
        w.form.SpeedButton1Click();
        time_iteration(st, w, t, [&] { w.form.Kopierbilledetilklippebord1Click(); });
    }
    w.form.SpeedButton1Click();
    const Measure plain = timed([&] {
        rebuild_plain(s, aktiv_liste(s), w.form.bitmap(), w.form.bitmap().width(), w.form.bitmap().height(), true);
    });
    report(st, t, plain, w);
}
BENCHMARK(BM_ClipboardRebuild)->UseManualTime()->Iterations(20)->Unit(benchmark::kMillisecond);

// A paint request when nothing has changed since the last one.
void BM_RepaintNothingChanged(benchmark::State& st)
{
    Window w(kFillEvery - 1);
    Times t;
    for (auto _ : st) time_iteration(st, w, t, [&] { w.form.PaintBox1Paint(); });
    const Measure plain = timed([&] { w.plain_opfrisk(); });
    report(st, t, plain, w);
}
BENCHMARK(BM_RepaintNothingChanged)->UseManualTime()->Iterations(200)->Unit(benchmark::kMillisecond);

// Redo of the last action (a fill) just undone, beside the undo itself: redo_cpu_ms against
// undo_cpu_ms, each the mean of the iterations, and their worst.
void BM_RedoAfterUndo(benchmark::State& st)
{
    Window w(kFillEvery - 1);
    Times undo, redo;
    for (auto _ : st) {
        undo.add(timed([&] { w.form.Button1Click(); }));
        time_iteration(st, w, redo, [&] { w.form.Gentag1Click(); });
    }
    report(st, redo, {}, w);
    st.counters["undo_cpu_ms"] = undo.n ? undo.sum.cpu / undo.n : 0;
    st.counters["undo_worst_cpu_ms"] = undo.worst.cpu;
}
BENCHMARK(BM_RedoAfterUndo)->UseManualTime()->Iterations(20)->Unit(benchmark::kMillisecond);

// The replay band over the whole picture. Argument 0: the slider put at random steps, one
// after another; 1: a jump from the last step to step 0 and back, again and again; 2: the
// play at 16 steps a second, a hundred ticks from a random step on, each timed; over_frame
// counts the ticks that took longer than a frame (16 ms). Every move is timed from the
// handler's call to the screen showing the step; worst_cpu_ms is the slowest move.
void BM_Replay(benchmark::State& st)
{
    Window w(kFillEvery - 1);
    TForm1& f = w.form;
    f.Seetegningenblivetil1Click();
    const int steps = static_cast<int>(f.replay().steps);
    std::mt19937 rng(7);
    Times t;
    int jump = 0;
    int over_frame = 0;
    f.Replay_speed(static_cast<int>(kReplaySpeeds.size()) - 1);
    for (auto _ : st) {
        if (st.range(0) == 0) {
            const int k = static_cast<int>(rng() % static_cast<unsigned>(steps + 1));
            time_iteration(st, w, t, [&] { f.Replay_slider(k); });
            continue;
        }
        if (st.range(0) == 1) {
            const int k = jump++ % 2 ? steps : 0;
            time_iteration(st, w, t, [&] { f.Replay_slider(k); });
            continue;
        }
        st.PauseTiming();
        f.Replay_slider(static_cast<int>(rng() % static_cast<unsigned>(steps - 100)));
        f.Replay_play();
        st.ResumeTiming();
        double worst = 0;
        for (int i = 0; i < 100; ++i) {
            const Measure m = timed([&] { f.Replay_tick(); });
            worst = std::max(worst, m.cpu);
            over_frame += m.cpu > 16;
            t.add(m);
        }
        st.SetIterationTime(worst / 1000);
        w.note_memory();
    }
    report(st, t, {}, w);
    st.counters["steps"] = steps;
    if (st.range(0) == 2) {
        st.counters["over_frame"] = over_frame;
        st.counters["steps_a_second"] = 1000.0 / f.replay_interval_ms();
    }
}
BENCHMARK(BM_Replay)->Arg(0)->Arg(1)->Arg(2)->UseManualTime()->Iterations(30)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace trelvo
