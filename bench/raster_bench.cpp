// The canvas against the plain memory operations it has to keep up with, on a surface
// the size of a full-HD drawing area.

#include <algorithm>
#include <cstring>
#include <vector>

#include <benchmark/benchmark.h>

#include "raster/canvas.h"

namespace {

constexpr int kW = 1920;
constexpr int kH = 1080;
constexpr auto kPixels = static_cast<std::size_t>(kW) * kH;

// What every rebuild starts with: a white surface with its frame, copied to the screen.
void BM_RectangleThenCopy(benchmark::State& state) {
    raster::Canvas bitmap(kW, kH), screen(kW, kH);
    bitmap.brush.colour = raster::kWhite;
    bitmap.pen.colour = raster::kBlack;
    for (auto _ : state) {
        bitmap.rectangle(0, 0, kW, kH);
        screen.copy_from(bitmap, 0, 0, kW, kH, 0, 0);
        benchmark::DoNotOptimize(screen.pixels().data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * 2 * kPixels * sizeof(raster::Colour));
}
BENCHMARK(BM_RectangleThenCopy)->Unit(benchmark::kMicrosecond);

// The floor for the above: the same pixels filled and copied with nothing in between.
void BM_FillThenMemcpy(benchmark::State& state) {
    std::vector<raster::Colour> a(kPixels), b(kPixels);
    for (auto _ : state) {
        std::fill(a.begin(), a.end(), raster::kWhite);
        std::memcpy(b.data(), a.data(), kPixels * sizeof(raster::Colour));
        benchmark::DoNotOptimize(b.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * 2 * kPixels * sizeof(raster::Colour));
}
BENCHMARK(BM_FillThenMemcpy)->Unit(benchmark::kMicrosecond);

// The largest fill a pupil can make: the whole empty surface. Alternating the colour
// makes every iteration fill every pixel without resetting the surface in between.
void BM_FloodFillWholeCanvas(benchmark::State& state) {
    raster::Canvas canvas(kW, kH, raster::kWhite);
    raster::Colour from = raster::kWhite, to = raster::kBlack;
    for (auto _ : state) {
        canvas.brush.colour = to;
        canvas.flood_fill(kW / 2, kH / 2, from);
        std::swap(from, to);
        benchmark::DoNotOptimize(canvas.pixels().data());
    }
    state.counters["per_pixel"] =
        benchmark::Counter(static_cast<double>(kPixels), benchmark::Counter::kIsIterationInvariantRate |
                                                              benchmark::Counter::kInvert);
}
BENCHMARK(BM_FloodFillWholeCanvas)->Unit(benchmark::kMillisecond);

// A line two billion pixels long costs only the part that crosses the surface.
void BM_HugeDiagonalLine(benchmark::State& state) {
    raster::Canvas canvas(kW, kH);
    canvas.pen.width = static_cast<int>(state.range(0));
    for (auto _ : state) {
        canvas.move_to(-1'000'000'000, -1'000'000'000);
        canvas.line_to(1'000'000'000, 1'000'000'000);
        benchmark::DoNotOptimize(canvas.pixels().data());
    }
}
BENCHMARK(BM_HugeDiagonalLine)->Arg(1)->Arg(3)->Unit(benchmark::kMicrosecond);

// What a rebuild mostly draws: turtle steps of 24 pixels, straight and diagonal.
void BM_TurtleSteps(benchmark::State& state) {
    raster::Canvas canvas(kW, kH);
    canvas.pen.width = static_cast<int>(state.range(0));
    constexpr int kSteps = 1000;
    for (auto _ : state) {
        canvas.move_to(100, 100);
        for (int i = 0; i < kSteps; ++i) {
            const int x = 100 + (i % 70) * 24, y = 100 + ((i / 70) % 36) * 24 + (i % 3 == 0 ? 24 : 0);
            canvas.line_to(x, y);
        }
        benchmark::DoNotOptimize(canvas.pixels().data());
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * kSteps);
}
BENCHMARK(BM_TurtleSteps)->Arg(1)->Arg(3)->Unit(benchmark::kMicrosecond);

// A line that passes the surface by entirely.
void BM_HugeLineOutside(benchmark::State& state) {
    raster::Canvas canvas(kW, kH);
    for (auto _ : state) {
        canvas.move_to(-1'000'000'000, 5'000);
        canvas.line_to(1'000'000'000, 7'000);
        benchmark::DoNotOptimize(canvas.pixels().data());
    }
}
BENCHMARK(BM_HugeLineOutside)->Unit(benchmark::kNanosecond);

}  // namespace
