// Loading a picture of a million actions (about 170 MB) through the menu command, as the
// pupil does it: the open dialog answered with the file's name, then Hentbillede1Click reads,
// checks and takes the list and rebuilds the drawing area of a maximised window.
//
//   BM_Hentbillede1Click  the whole command, rebuild included
//   BM_Genopbygning       the rebuild of the loaded list alone (what the command ends with)
//   BM_Hukommelse         peak resident memory of a fresh process that runs the command once,
//                         against the size of the list it loads (counters, in MiB)
//
// The file and the measured process are children of the benchmark, so that the list that
// writes the file never counts towards the reader's peak.

#include <benchmark/benchmark.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <optional>
#include <random>
#include <string>

#include "app/quiet_port.h"
#include "app/tform1.h"
#include "render/redraw.h"
#include "bench/long_session.h"
#include "files/drawing_file.h"

namespace trelvo {
namespace {

constexpr std::size_t kHandlinger = 1'000'000;

// Answers the open dialog with one name; everything else is a quiet No.
class FilPort : public QuietPort {
public:
    explicit FilPort(std::string navn) : navn_(std::move(navn)) {}
    void meddel(const std::string& tekst) override { beskeder += tekst; }
    std::optional<std::string> aabn(const FilValg&) override { return navn_; }
    std::string beskeder;

private:
    std::string navn_;
};

// A long session on the 45° lattice: steps (diagonal ones need all 15 digits), turns, a jump
// back near the centre now and then, and a rare fill.
Liste lang_session() { return bench::long_session(kHandlinger, bench::kCentreX, bench::kCentreY, {700, 20, 1}, 7); }

const std::string& fil_sti()
{
    static const std::string sti = [] {
        const char* tmp = std::getenv("TMPDIR");
        std::string s = std::string(tmp ? tmp : "/tmp") + "/trelvo_file_commands_bench.tb2";
        bench::write_in_child(s, bench::kCentreX, bench::kCentreY, lang_session);
        std::atexit([] { std::remove(fil_sti().c_str()); });
        return s;
    }();
    return sti;
}

struct Vindue {
    FilPort port{fil_sti()};
    TForm1 form{port};
    Vindue()
    {
        form.FormCreate();
        form.FormActivate(bench::kAreaWidth, bench::kAreaHeight);
        form.skift_model(2);
        form.PaintBox1Paint();
    }
};

bool indlaest(const Vindue& v)
{
    return v.port.beskeder.empty() && v.form.state().billede.size() == kHandlinger;
}

void BM_Hentbillede1Click(benchmark::State& state)
{
    const std::string& sti = fil_sti();
    for (auto _ : state) {
        state.PauseTiming();
        auto v = std::make_unique<Vindue>();
        state.ResumeTiming();
        v->form.Hentbillede1Click();
        state.PauseTiming();
        if (!indlaest(*v)) state.SkipWithError("the picture did not load");
        v.reset();
        state.ResumeTiming();
    }
    std::ifstream ind(sti, std::ios::binary | std::ios::ate);
    state.counters["file_MB"] = static_cast<double>(ind.tellg()) / 1e6;
}

void BM_Genopbygning(benchmark::State& state)
{
    Vindue v;
    v.form.Hentbillede1Click();
    if (!indlaest(v)) state.SkipWithError("the picture did not load");
    // A freshly loaded list has no checkpoints yet: the command's rebuild is the plain one.
    State& s = v.form.state();
    for (auto _ : state) {
        opfrisk(s, s.billede, v.form.bitmap(), v.form.skaerm());
        benchmark::DoNotOptimize(v.form.skaerm().get_pixel(bench::kCentreX, bench::kCentreY));
    }
}

// Peak resident memory, in KiB, of a child that loads the picture once, and the list's size.
void BM_Hukommelse(benchmark::State& state)
{
    fil_sti();
    for (auto _ : state) {
        int ror[2];
        if (pipe(ror) != 0) {
            state.SkipWithError("pipe");
            return;
        }
        const pid_t pid = fork();
        if (pid == 0) {
            close(ror[0]);
            double maal[3] = {0, 0, 0};
            {
                Vindue v;
                rusage u{};
                getrusage(RUSAGE_SELF, &u);
                maal[0] = static_cast<double>(u.ru_maxrss);
                v.form.Hentbillede1Click();
                getrusage(RUSAGE_SELF, &u);
                maal[1] = static_cast<double>(u.ru_maxrss);
                maal[2] = indlaest(v) ? static_cast<double>(v.form.state().billede.size() *
                                                            sizeof(handling)) / 1024.0
                                      : 0.0;
            }
            const bool ok = write(ror[1], maal, sizeof maal) == static_cast<ssize_t>(sizeof maal);
            _exit(ok ? 0 : 1);
        }
        close(ror[1]);
        double maal[3] = {0, 0, 0};
        const bool laest = read(ror[0], maal, sizeof maal) == static_cast<ssize_t>(sizeof maal);
        close(ror[0]);
        int status = 0;
        waitpid(pid, &status, 0);
        if (!laest || maal[2] == 0.0) {
            state.SkipWithError("the child did not load the picture");
            return;
        }
        state.counters["before_load_MiB"] = maal[0] / 1024.0;
        state.counters["peak_MiB"] = maal[1] / 1024.0;
        state.counters["list_MiB"] = maal[2] / 1024.0;
        state.counters["peak_per_list"] = maal[1] / maal[2];
    }
}

BENCHMARK(BM_Hentbillede1Click)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
BENCHMARK(BM_Genopbygning)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
BENCHMARK(BM_Hukommelse)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

}  // namespace
}  // namespace trelvo
