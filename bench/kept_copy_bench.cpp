// What keeping a copy of the drawing costs the window, at 100,000 actions on a maximised
// drawing area: a key only counts a change, and the copy is brought up to date in portions
// between keys, so the longest a key can wait for it is one portion. The files are written
// by the copy's own thread into a temporary folder.
//
// Counters (milliseconds of this thread's processor time): worst_portion_ms and
// mean_portion_ms over every portion, portions per pause, key_ms the mean cost a key adds
// (counting the change), and write_wall_ms the writer's wall time for one whole copy.

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <string>

#include "app/kept_copy.h"
#include "app/quiet_port.h"
#include "app/tform1.h"
#include "bench/long_session.h"
#include "render/gitter.h"

namespace trelvo {
namespace {

double cpu_ms()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

struct Folder {
    std::string path;
    Folder()
    {
        std::string p = (std::filesystem::temp_directory_path() / "trelvo-kept-bench-XXXXXX").string();
        path = mkdtemp(p.data()) ? p : std::string();
    }
    ~Folder()
    {
        std::error_code e;
        std::filesystem::remove_all(path, e);
    }
};

struct Session {
    QuietPort port;
    TForm1 form{port};
    Folder folder;
    KeptCopy kept{form, port, folder.path};
    double worst = 0, sum = 0;
    long portions = 0, pauses = 0;

    Session()
    {
        form.FormCreate();
        form.FormActivate(bench::kAreaWidth, bench::kAreaHeight);
        State& s = form.state();
        s.model = 2;
        s.billede = bench::long_session(100'000, s.midt_x, s.midt_y, {600, 40, 41}, 7);
        kept.offer();
        pause();  // the first copy, whole
    }

    // A pause of the pupil's: every portion, each timed, then the writer's work.
    void pause()
    {
        kept.changed();
        ++pauses;
        for (bool more = true; more;) {
            const double t0 = cpu_ms();
            more = kept.portion();
            const double t = cpu_ms() - t0;
            worst = std::max(worst, t);
            sum += t;
            ++portions;
        }
    }

    void report(benchmark::State& st) const
    {
        st.counters["worst_portion_ms"] = worst;
        st.counters["mean_portion_ms"] = portions ? sum / static_cast<double>(portions) : 0;
        st.counters["portions_per_pause"] = pauses ? static_cast<double>(portions) / static_cast<double>(pauses) : 0;
    }
};

// A step, the change counted, and the pause after it: the copy follows one more action.
void BM_KeptCopyAfterAStep(benchmark::State& st)
{
    Session w;
    double key = 0;
    long keys = 0;
    for (auto _ : st) {
        const double t0 = cpu_ms();
        w.kept.changed();
        key += cpu_ms() - t0;
        ++keys;
        w.form.SpeedButton1Click();
        w.pause();
        w.kept.wait_written();
    }
    w.report(st);
    st.counters["key_ms"] = key / static_cast<double>(keys);
    const auto t0 = std::chrono::steady_clock::now();
    w.form.SpeedButton4Click();
    w.pause();
    w.kept.wait_written();
    st.counters["write_wall_ms"] =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
}
BENCHMARK(BM_KeptCopyAfterAStep)->Iterations(30)->Unit(benchmark::kMillisecond);

// A change of fineness moves every point: every piece of the copy is new.
void BM_KeptCopyAfterEveryActionChanged(benchmark::State& st)
{
    Session w;
    for (auto _ : st) {
        State& s = w.form.state();
        if (s.afstand == 24) reguler_ned(s, s.billede);
        else reguler_op(s, s.billede);
        s.afstand = s.afstand == 24 ? 12 : 24;
        w.pause();
        w.kept.wait_written();
    }
    w.report(st);
}
BENCHMARK(BM_KeptCopyAfterEveryActionChanged)->Iterations(6)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace trelvo
