// The PNG export's own work for a long picture: reading a 10,000-action picture file and
// rebuilding it on the standard drawing area (1813 x 993). The PNG encoding on top is timed
// end to end by bench/export_png.sh.
//
// With TRELVO_BENCH_PICTURE=path the picture file is written there and kept, so the script
// can export the very same picture.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "app/picture_export.h"
#include "files/drawing_file.h"
#include "render/clicks.h"
#include "turtle/moves.h"
#include "turtle/state.h"

namespace trelvo {
namespace {

constexpr int kActions = 10'000;

// A pupil's long session: steps and turns wandering about the centre in changing colours
// and widths, jumps home when far out, and a fill every two hundred actions.
std::string long_picture()
{
    const ExportSize size = kStandardExportSize;
    State s;
    raster::Canvas screen;
    aktiver(s, screen, size.width, size.height);
    screen.resize(size.width, size.height);
    std::uint32_t r = 2024;
    auto next = [&r] { return r = r * 1664525u + 1013904223u, r >> 8; };
    while (static_cast<int>(s.billede.size()) < kActions) {
        const auto i = s.billede.size();
        if (i % 200 == 199) {
            s.fyldfarve = next() & 0xFFFFFF;
            PaintBox1MouseUp(s, screen, MouseButton::Right, static_cast<int>(next() % size.width),
                             static_cast<int>(next() % size.height));
            continue;
        }
        if (i % 37 == 0) {
            s.stregfarve = next() & 0xFFFFFF;
            s.stregbredde = next() % 2 ? 3 : 1;
        }
        switch (next() % 4) {
        case 0: vdrej(s, screen); break;
        case 1: hdrej(s, screen); break;
        default: frem(s, screen); break;
        }
        if (std::abs(s.pos_x - s.midt_x) > size.width / 3 || std::abs(s.pos_y - s.midt_y) > size.height / 3)
            PaintBox1MouseUp(s, screen, MouseButton::Left, s.midt_x, s.midt_y);
    }
    return files::gem_liste(s, s.billede);
}

std::string picture_path()
{
    if (const char* kept = std::getenv("TRELVO_BENCH_PICTURE")) return kept;
    return (std::filesystem::temp_directory_path() / "trelvo_export_bench.tb1").string();
}

void BM_ExportLongPicture(benchmark::State& state)
{
    const std::string path = picture_path();
    const std::string bytes = long_picture();
    std::ofstream(path, std::ios::binary) << bytes;
    for (auto _ : state) {
        RenderedPicture picture = render_picture_file(path, kStandardExportSize);
        if (!picture.ok()) state.SkipWithError("the generated picture was refused");
        benchmark::DoNotOptimize(picture);
    }
    state.counters["actions"] = kActions;
    state.counters["file_bytes"] = static_cast<double>(bytes.size());
    if (!std::getenv("TRELVO_BENCH_PICTURE")) std::filesystem::remove(path);
}
BENCHMARK(BM_ExportLongPicture)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace trelvo
