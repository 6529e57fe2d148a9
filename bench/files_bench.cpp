// Writing and reading drawing files of a million actions (about 170 MB), in memory and
// through files. Each benchmark reports its throughput and the peak resident memory of the
// process (getrusage ru_maxrss). For a peak that belongs to one benchmark alone, run it by
// itself:
//   files_bench --benchmark_filter=hent_liste_fil
// The file the reading benchmarks use is written by a child process, so that building its
// list does not count towards the reader's peak.

#include <benchmark/benchmark.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <random>
#include <sstream>
#include <string>

#include "bench/long_session.h"
#include "files/drawing_file.h"

namespace {

using namespace trelvo;

constexpr std::size_t kHandlinger = 1'000'000;
constexpr std::int32_t kMidtX = 683, kMidtY = 384;

// Many turns, a fill and a jump every sixteen actions or so.
Liste lang_session()
{
    return bench::long_session(kHandlinger, kMidtX, kMidtY, {768, 256, 256}, 42);
}

void peak_memory(benchmark::State& state)
{
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    state.counters["peak_MiB"] = static_cast<double>(u.ru_maxrss) / 1024.0;  // ru_maxrss is in KiB
}

std::string fil_sti()
{
    const char* tmp = std::getenv("TMPDIR");
    return std::string(tmp ? tmp : "/tmp") + "/trelvo_files_bench.tb2";
}

void skriv_fil_i_barn(const std::string& sti) { bench::write_in_child(sti, kMidtX, kMidtY, lang_session); }

void BM_gem_liste_hukommelse(benchmark::State& state)
{
    const Liste l = lang_session();
    std::string out;
    for (auto _ : state) {
        out.clear();
        files::gem_liste(out, 2, 24, kMidtX, kMidtY, l);
        benchmark::DoNotOptimize(out.data());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * out.size()));
    state.counters["file_MB"] = static_cast<double>(out.size()) / 1e6;
    peak_memory(state);
}

void BM_hent_liste_hukommelse(benchmark::State& state)
{
    std::string bytes;
    files::gem_liste(bytes, 2, 24, kMidtX, kMidtY, lang_session());
    for (auto _ : state) {
        const files::Hentet h = files::hent_liste(bytes, kMidtX, kMidtY);
        if (!h.ok() || h.fil().liste.size() != kHandlinger) {
            state.SkipWithError("the file did not read back");
            break;
        }
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes.size()));
    peak_memory(state);
}

void BM_gem_liste_fil(benchmark::State& state)
{
    const Liste l = lang_session();
    const std::string sti = fil_sti();
    std::int64_t bytes = 0;
    for (auto _ : state) {
        std::ofstream ud(sti, std::ios::binary | std::ios::trunc);
        if (!files::gem_liste(ud, 2, 24, kMidtX, kMidtY, l)) {
            state.SkipWithError("writing failed");
            break;
        }
        bytes = static_cast<std::int64_t>(ud.tellp());
    }
    state.SetBytesProcessed(state.iterations() * bytes);
    peak_memory(state);
    std::remove(sti.c_str());
}

void BM_hent_liste_fil(benchmark::State& state)
{
    const std::string sti = fil_sti();
    skriv_fil_i_barn(sti);
    for (auto _ : state) {
        std::ifstream ind(sti, std::ios::binary);
        const files::Hentet h = files::hent_liste(ind, kMidtX, kMidtY);
        if (!h.ok() || h.fil().liste.size() != kHandlinger) {
            state.SkipWithError("the file did not read back");
            break;
        }
    }
    std::ifstream ind(sti, std::ios::binary | std::ios::ate);
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(ind.tellg()));
    peak_memory(state);
    std::remove(sti.c_str());
}

BENCHMARK(BM_gem_liste_hukommelse)->Unit(benchmark::kMillisecond)->MinTime(2);
BENCHMARK(BM_hent_liste_hukommelse)->Unit(benchmark::kMillisecond)->MinTime(2);
BENCHMARK(BM_gem_liste_fil)->Unit(benchmark::kMillisecond)->MinTime(2);
BENCHMARK(BM_hent_liste_fil)->Unit(benchmark::kMillisecond)->MinTime(2);

}  // namespace
