// Playing a recording back must cost what the recording holds, not what the picture
// already holds: a pupil's hundredth stamp of a figure is as quick as the first.

#include <benchmark/benchmark.h>

#include "raster/canvas.h"
#include "render/spil.h"
#include "turtle/moves.h"
#include "turtle/state.h"

namespace {

using namespace trelvo;

// Arg: actions already in the picture. The recording is 1,000 actions: a small square
// walked again and again, steps and turns, as the recorder makes them.
void BM_PlayRecording(benchmark::State& st)
{
    State s;
    raster::Canvas skaerm(1811, 960);
    aktiver(s, skaerm, 1811, 960);
    s.optager = true;
    while (s.optagelse.size() < 1000) {
        frem(s, skaerm);
        hdrej(s, skaerm);
    }
    s.optager = false;
    const auto billede = static_cast<std::size_t>(st.range(0));
    for (std::size_t i = 0; i < billede; ++i)
        opdat(s.billede, i % 2 ? drej : trin, 0, true, 900, 480, 924, 480, 0, 0, 1);
    s.billede.reserve(billede + s.optagelse.size() + 2);
    nulstil(s);

    for (auto _ : st) {
        spil(s, skaerm);
        st.PauseTiming();
        s.billede.resize(billede);
        nulstil(s);
        st.ResumeTiming();
    }
    benchmark::DoNotOptimize(skaerm.pixels().data());
    st.SetItemsProcessed(st.iterations() * static_cast<std::int64_t>(s.optagelse.size()));
}
BENCHMARK(BM_PlayRecording)->Arg(0)->Arg(100000)->Unit(benchmark::kMicrosecond);

}  // namespace
