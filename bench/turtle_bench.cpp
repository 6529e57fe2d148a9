// Undo of a played-back block must cost what the block holds, whatever lies before it;
// steps must keep up with a held-down arrow key on a large drawing.

#include <benchmark/benchmark.h>

#include "raster/canvas.h"
#include "turtle/moves.h"
#include "turtle/state.h"
#include "turtle/undo.h"

namespace {

using namespace trelvo;

// Args: actions before the block, actions in the block.
void BM_UndoPlayedBackBlock(benchmark::State& st)
{
    State s;
    const auto foran = static_cast<int>(st.range(0));
    const auto blok = static_cast<int>(st.range(1));
    for (int i = 0; i < foran; ++i) opdat(s.billede, trin, 0, true, i, 0, i + 1, 0, 0, 0, 1);
    for (auto _ : st) {
        st.PauseTiming();
        opdat(s.billede, spil_start, 0, true, 0, 0, 0, 0, 0, 0, 1);
        for (int i = 0; i < blok; ++i) opdat(s.billede, i % 2 ? drej : trin, 0, true, i, 0, i + 1, 0, 0, 90, 1);
        opdat(s.billede, spil_slut, 0, true, 0, 0, 0, 0, 0, 0, 1);
        st.ResumeTiming();
        fortryd(s);
        benchmark::DoNotOptimize(s.billede.data());
    }
    if (static_cast<int>(s.billede.size()) != foran) st.SkipWithError("the block was not removed whole");
    st.SetItemsProcessed(st.iterations() * (blok + 2));
}
BENCHMARK(BM_UndoPlayedBackBlock)->Args({1000, 1000})->Args({1000000, 1000})->Args({1000000, 100000});

// A walk round a square of ten steps a side on a screen-sized canvas, cursor included.
void BM_StepAndTurn(benchmark::State& st)
{
    State s;
    raster::Canvas skaerm(1600, 1000);
    s.midt_x = 800;
    s.midt_y = 500;
    s.markoer_stoerrelse = 5;
    s.stregbredde = static_cast<int>(st.range(0));
    nulstil(s);
    tegn_markoer(s, skaerm);
    int n = 0;
    for (auto _ : st) {
        if (++n % 11 == 0) {
            hdrej(s, skaerm);
        } else {
            frem(s, skaerm);
        }
        if (s.billede.size() > 100000) slet_liste(s.billede);
    }
    benchmark::DoNotOptimize(skaerm.pixels().data());
    st.SetItemsProcessed(st.iterations());
}
BENCHMARK(BM_StepAndTurn)->Arg(1)->Arg(3);

}  // namespace
