// Rebuilding the picture on a full-HD drawing area, against the least a rebuild can do:
// clear the bitmap, set the pixels of the lines, copy the bitmap to the screen.

#include <benchmark/benchmark.h>

#include <chrono>
#include <random>
#include <vector>

#include "raster/canvas.h"
#include "render/redraw.h"
#include "turtle/state.h"
#include "turtle/undo.h"

namespace {

using namespace trelvo;

constexpr int kBredde = 1920;
constexpr int kHoejde = 1080;

struct Flade {
    State s;
    raster::Canvas bitmap;
    raster::Canvas skaerm;
    Flade()
    {
        aktiver(s, bitmap, kBredde, kHoejde);
        skaerm = raster::Canvas(kBredde, kHoejde);
    }
};

// A walk of straight coarse steps with the turns between them, kept left of x = 1400
// so the closed squares further right stay untouched by it.
void vandring(State& s, Liste& l, int trin_antal)
{
    std::mt19937 rng(42);
    int x = s.midt_x, y = s.midt_y, retning = -90;
    for (int k = 0; k < trin_antal; ++k) {
        int dx = 0, dy = 0;
        for (;;) {
            const int drejning = std::uniform_int_distribution<int>(-1, 1)(rng) * 90;
            const int ny = retning + drejning;
            const int r = ((ny % 360) + 360) % 360;
            dx = r == 0 ? 24 : r == 180 ? -24 : 0;
            dy = r == 90 ? 24 : r == 270 ? -24 : 0;
            if (x + dx < 100 || x + dx > 1400 || y + dy < 100 || y + dy > 1000) continue;
            if (drejning != 0) opdat(l, drej, 0, true, x, y, x, y, retning, ny, 1);
            retning = ny;
            break;
        }
        opdat(l, trin, 0, true, x, y, x + dx, y + dy, retning, retning, 1);
        x += dx;
        y += dy;
    }
    s.pos_x = x;
    s.pos_y = y;
    s.retning = retning;
}

// 100 closed squares of one lattice cell (529 pixels inside), each filled.
void firkanter_med_fyld(State& s, Liste& l)
{
    for (int a = 0; a < 10; ++a)
        for (int b = 0; b < 10; ++b) {
            const double x = s.midt_x + 504 + 48 * a, y = s.midt_y - 432 + 48 * b;
            opdat(l, trin, 0, true, x, y, x + 24, y, 0, 0, 1);
            opdat(l, trin, 0, true, x + 24, y, x + 24, y + 24, 90, 90, 1);
            opdat(l, trin, 0, true, x + 24, y + 24, x, y + 24, 180, 180, 1);
            opdat(l, trin, 0, true, x, y + 24, x, y, 270, 270, 1);
            opdat(l, fyld, 0x00FF00 + a * 16 + b, true, x + 12, y + 12, x, y, 270, 270, 1);
        }
}

// The line pixels of a walk of straight steps, found beforehand: width 1 leaves out
// each step's end point.
std::vector<std::size_t> linjepixels(const Liste& l)
{
    std::vector<std::size_t> pixels;
    for (const handling& h : l) {
        if (h.art != trin) continue;
        const int dx = (h.x2 > h.x1) - (h.x2 < h.x1), dy = (h.y2 > h.y1) - (h.y2 < h.y1);
        for (int k = 0; k < 24; ++k)
            pixels.push_back(static_cast<std::size_t>(h.y1 + k * dy) * kBredde + static_cast<std::size_t>(h.x1 + k * dx));
    }
    return pixels;
}

// The least any rebuild must do: clear, set the line pixels, copy.
void gulv(Flade& f, const std::vector<std::size_t>& pixels)
{
    f.bitmap.brush.colour = raster::kWhite;
    f.bitmap.pen.colour = raster::kBlack;
    f.bitmap.rectangle(0, 0, kBredde, kHoejde);
    raster::Colour* p = f.bitmap.row(0);
    for (std::size_t i : pixels) p[i] = 0;
    f.skaerm.copy_from(f.bitmap, 0, 0, kBredde, kHoejde, 0, 0);
    benchmark::DoNotOptimize(f.skaerm.row(0));
}

void BM_Gulv10000Trin(benchmark::State& st)
{
    Flade f;
    Liste l;
    vandring(f.s, l, 10000);
    const std::vector<std::size_t> pixels = linjepixels(l);
    for (auto _ : st) gulv(f, pixels);
    st.counters["line_pixels"] = static_cast<double>(pixels.size());
}
BENCHMARK(BM_Gulv10000Trin)->Unit(benchmark::kMillisecond);

// The floor and the rebuild taken in turn within each iteration, so both see the same
// load on a shared machine; the time reported is the rebuild's, with the ratio beside it.
void BM_Opfrisk10000TrinModGulv(benchmark::State& st)
{
    Flade f;
    vandring(f.s, f.s.billede, 10000);
    const std::vector<std::size_t> pixels = linjepixels(f.s.billede);
    using Ur = std::chrono::steady_clock;
    double gulv_tid = 0, opfrisk_tid = 0;
    for (auto _ : st) {
        const auto t0 = Ur::now();
        gulv(f, pixels);
        const auto t1 = Ur::now();
        opfrisk(f.s, f.s.billede, f.bitmap, f.skaerm);
        benchmark::DoNotOptimize(f.skaerm.row(0));
        const auto t2 = Ur::now();
        const double g = std::chrono::duration<double>(t1 - t0).count();
        const double o = std::chrono::duration<double>(t2 - t1).count();
        gulv_tid += g;
        opfrisk_tid += o;
        st.SetIterationTime(o);
    }
    st.counters["floor_ms"] = benchmark::Counter(gulv_tid * 1e3, benchmark::Counter::kAvgIterations);
    st.counters["ratio"] = opfrisk_tid / gulv_tid;
}
BENCHMARK(BM_Opfrisk10000TrinModGulv)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_Opfrisk10000Trin(benchmark::State& st)
{
    Flade f;
    vandring(f.s, f.s.billede, 10000);
    for (auto _ : st) {
        opfrisk(f.s, f.s.billede, f.bitmap, f.skaerm);
        benchmark::DoNotOptimize(f.skaerm.row(0));
    }
    st.counters["actions"] = static_cast<double>(f.s.billede.size());
}
BENCHMARK(BM_Opfrisk10000Trin)->Unit(benchmark::kMillisecond);

void BM_Opfrisk10000TrinOg100Fyld(benchmark::State& st)
{
    Flade f;
    vandring(f.s, f.s.billede, 10000);
    firkanter_med_fyld(f.s, f.s.billede);
    for (auto _ : st) {
        opfrisk(f.s, f.s.billede, f.bitmap, f.skaerm);
        benchmark::DoNotOptimize(f.skaerm.row(0));
    }
    st.counters["actions"] = static_cast<double>(f.s.billede.size());
}
BENCHMARK(BM_Opfrisk10000TrinOg100Fyld)->Unit(benchmark::kMillisecond);

// The list part of undo, with the action put back each time so the list keeps its size.
void BM_FortrydListedel(benchmark::State& st)
{
    Flade f;
    vandring(f.s, f.s.billede, static_cast<int>(st.range(0)));
    const handling sidste = f.s.billede.back();
    for (auto _ : st) {
        fortryd(f.s);
        f.s.billede.push_back(sidste);
        benchmark::DoNotOptimize(f.s.billede.data());
    }
    st.counters["actions"] = static_cast<double>(f.s.billede.size());
}
BENCHMARK(BM_FortrydListedel)->Arg(600)->Arg(60000);  // steps; with turns about 1,000 and 100,000 actions

// What the pupil waits for after an undo: the rebuild of everything that is left.
void BM_OpfriskEfterFortryd100000(benchmark::State& st)
{
    Flade f;
    vandring(f.s, f.s.billede, 60000);  // with the turns between them, about 100,000 actions
    fortryd(f.s);
    for (auto _ : st) {
        opfrisk(f.s, f.s.billede, f.bitmap, f.skaerm);
        benchmark::DoNotOptimize(f.skaerm.row(0));
    }
    st.counters["actions"] = static_cast<double>(f.s.billede.size());
}
BENCHMARK(BM_OpfriskEfterFortryd100000)->Unit(benchmark::kMillisecond);

}  // namespace
