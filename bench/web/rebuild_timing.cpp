// The same plain rebuild timed in both builds, native and WebAssembly, so that
// bench/web-rebuild.sh can set one against the other: a pupil's list of `steps` actions with
// `fills` fills, made through the window's own handlers, rebuilt in full onto an area of the
// given size.
//
// A WebAssembly engine first runs a quickly made baseline of the code and replaces it with
// optimised code only once a function has run hot for a while, in the background; a rebuild
// timed before that measures the engine's compiler, not our code. So the rebuild first runs
// untimed until a round of warm-up changes nothing any more (or a bound is reached), and
// then `repetitions` times timed. The pixels' checksum lets the script check that both
// builds drew the same picture.
//
// Each rebuild is timed twice: by the wall clock, and by the processor time the process got,
// which on a machine shared with others stays close to the work itself while the wall clock
// also counts the time others had the processor.
//
//   rebuild_timing [steps fills width height repetitions]
// prints: actions N, area WxH, first F ms, median M ms, min m ms, cpu median C ms,
//         checksum S, times t1 t2 ...

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <vector>

#include "app/quiet_port.h"
#include "app/tform1.h"
#include "render/redraw.h"
#include "turtle/keys.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
// Node's own count of the processor time of this process; the C library's clocks there
// know only the wall.
EM_JS(double, processor_ms, (), {
    const u = process.cpuUsage();
    return (u.user + u.system) / 1000;
});
#else
#include <ctime>
double processor_ms()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}
#endif

namespace {

using Clock = std::chrono::steady_clock;

double ms_since(Clock::time_point t0)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
}

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    const std::size_t n = v.size();
    return n % 2 == 1 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

// FNV-1a over the pixels: equal pictures, equal sums, in either build.
std::uint64_t checksum(const raster::Canvas& c)
{
    std::uint64_t h = 0xcbf29ce484222325ULL;
    for (const raster::Colour p : c.pixels()) {
        h ^= p;
        h *= 0x100000001b3ULL;
    }
    return h;
}

}  // namespace

int main(int argc, char** argv)
{
    const int steps = argc > 1 ? std::atoi(argv[1]) : 10000;
    const int fills = argc > 2 ? std::atoi(argv[2]) : 100;
    const int width = argc > 3 ? std::atoi(argv[3]) : 1811;
    const int height = argc > 4 ? std::atoi(argv[4]) : 960;
    const int repetitions = std::max(1, argc > 5 ? std::atoi(argv[5]) : 31);

    trelvo::QuietPort port;
    trelvo::TForm1 form(port);
    form.FormCreate();
    form.FormActivate(width, height);
    form.PaintBox1Paint();
    std::mt19937 rng(42);
    const int fill_every = fills > 0 ? std::max(1, steps / fills) : steps + 1;
    for (int i = 1; i <= steps; ++i) {
        if (i % fill_every == 0) {
            // A right click somewhere on the area: a fill of whatever region is there. The
            // two draws in order of their own: the order in which a call's arguments are
            // worked out differs between the compilers, and both builds must make one list.
            const int x = static_cast<int>(rng() % static_cast<unsigned>(width));
            const int y = static_cast<int>(rng() % static_cast<unsigned>(height));
            form.PaintBox1MouseUp(trelvo::MouseButton::Right, x, y);
            continue;
        }
        // Mostly forward, now and then a turn; back towards the middle when far out.
        const unsigned r = rng() % 8;
        const unsigned key = r == 0 ? 37u : r == 1 ? 39u : 38u;
        form.AppMessage(trelvo::WM_KEYDOWN, key);
        const auto& s = form.state();
        if (s.pos_x < 48 || s.pos_y < 48 || s.pos_x > width - 48 || s.pos_y > height - 48) {
            form.PaintBox1MouseUp(trelvo::MouseButton::Left, width / 2, height / 2);
        }
    }

    double cpu = 0;
    auto rebuild = [&] {
        const double c0 = processor_ms();
        const auto t0 = Clock::now();
        trelvo::opfrisk(form.state(), form.state().billede, form.bitmap(), form.skaerm());
        const double wall = ms_since(t0);
        cpu = processor_ms() - c0;
        return wall;
    };

    // Warm-up: rounds of five untimed rebuilds until a round's median is no better than
    // the one before by more than 3 %, at least 2 s and at most 10 s. The engine tiers up
    // in the background, so the bound is in time, not in runs.
    const double first = rebuild();
    const auto warm0 = Clock::now();
    double last_round = first;
    for (;;) {
        std::vector<double> round;
        for (int k = 0; k < 5; ++k) round.push_back(rebuild());
        const double m = median(round);
        const double spent = ms_since(warm0);
        const bool settled = m > last_round * 0.97;
        last_round = std::min(last_round, m);
        if ((settled && spent >= 2000) || spent >= 10000) break;
    }

    std::vector<double> ms, cpu_ms;
    for (int k = 0; k < repetitions; ++k) {
        ms.push_back(rebuild());
        cpu_ms.push_back(cpu);
    }
    std::printf("actions %zu, area %dx%d, first %.2f ms, median %.2f ms, min %.2f ms, cpu median %.2f ms, "
                "checksum %016llx, times",
                form.state().billede.size(), width, height, first, median(ms),
                *std::min_element(ms.begin(), ms.end()), median(cpu_ms),
                static_cast<unsigned long long>(checksum(form.skaerm())));
    for (const double t : ms) std::printf(" %.3f", t);
    std::printf("\n");
}
