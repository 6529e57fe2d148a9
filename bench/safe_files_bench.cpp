// Saving and refusing files as the pupil meets them through the menu commands:
//
//   BM_Gembillede1Click   saving a picture of a million actions (about 170 MB) over an older
//                         file of the same name, through the save dialog's answer
//   BM_Refuse100GB        choosing a 100 GB sparse picture file (with a valid header) to load:
//                         the time until the refusal is shown, the list untouched
//
// The files live in TMPDIR (or /tmp) and are removed at the end.

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>

#include "app/quiet_port.h"
#include "app/tform1.h"
#include "bench/long_session.h"

namespace trelvo {
namespace {

constexpr std::size_t kHandlinger = 1'000'000;

std::string tmp_sti(const char* navn)
{
    const char* tmp = std::getenv("TMPDIR");
    return std::string(tmp ? tmp : "/tmp") + "/" + navn;
}

// Answers both file dialogs with one name; messages are kept to check the outcome.
class FilPort : public QuietPort {
public:
    explicit FilPort(std::string navn) : navn_(std::move(navn)) {}
    void meddel(const std::string& tekst) override { beskeder += tekst; }
    std::optional<std::string> aabn(const FilValg&) override { return navn_; }
    std::optional<std::string> gem_som(const FilValg&) override { return navn_; }
    std::string beskeder;

private:
    std::string navn_;
};

struct Vindue {
    FilPort port;
    TForm1 form{port};
    explicit Vindue(std::string navn) : port(std::move(navn))
    {
        form.FormCreate();
        form.FormActivate(bench::kAreaWidth, bench::kAreaHeight);
        form.skift_model(2);
    }
};

void BM_Gembillede1Click(benchmark::State& state)
{
    const std::string sti = tmp_sti("trelvo_safe_files_bench.tb2");
    Vindue v(sti);
    v.form.state().billede = bench::long_session(kHandlinger, bench::kCentreX, bench::kCentreY, {700, 20, 1}, 7);
    v.form.Gembillede1Click();  // the older file that every save replaces
    for (auto _ : state) {
        v.form.Gembillede1Click();
        if (!v.port.beskeder.empty()) state.SkipWithError("the picture was not saved");
    }
    std::remove(sti.c_str());
}

void BM_Refuse100GB(benchmark::State& state)
{
    const std::string sti = tmp_sti("trelvo_safe_files_bench_huge.tb1");
    const int fd = ::open(sti.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    const bool lavet = fd >= 0 && ::write(fd, "1\r\n24\r\n", 7) == 7 &&
                       ::ftruncate(fd, off_t{100} * 1000 * 1000 * 1000) == 0;
    if (fd >= 0) ::close(fd);
    if (!lavet) {
        state.SkipWithError("could not make the sparse file");
        return;
    }
    Vindue v(sti);
    opdat(v.form.state().billede, trin, 0, true, bench::kCentreX, bench::kCentreY, bench::kCentreX + 24, bench::kCentreY, 0, 0, 1);
    for (auto _ : state) {
        v.port.beskeder.clear();
        v.form.Hentbillede1Click();
        if (v.port.beskeder.empty() || v.form.state().billede.size() != 1)
            state.SkipWithError("the huge file was not refused");
    }
    std::remove(sti.c_str());
}

BENCHMARK(BM_Gembillede1Click)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();
BENCHMARK(BM_Refuse100GB)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace trelvo
