// What the pupil waits for in the window: a repaint of a maximised drawing area, and the
// repaints that follow each other while the window is resized.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>

#include "app/tform1.h"
#include "render/clicks.h"

namespace trelvo {
namespace {

// The window's questions are answered No and everything else is ignored.
class QuietPort : public Port {
public:
    bool sporg(const std::string&) override { return false; }
    void meddel(const std::string&) override {}
    int valgt(Control) const override { return valg; }
    void vaelg(Control, int index) override { valg = index; }
    void saet_tekst(Control, const std::string&) override {}
    void saet_punkt(Control, int, const std::string&) override {}
    void aktiver(Control, bool) override {}
    void vis_skaerm() override {}
    void luk() override {}
    // Printing, the clipboard and the help.
    std::optional<PrintTarget> udskriftsdialog() override { return std::nullopt; }
    std::optional<std::string> spoerg_navn(const std::string&) override { return std::nullopt; }
    bool udskriv_side(const PrintPage&) override { return true; }
    void til_klippebord(const raster::Canvas&) override {}
    void vis_vejledning(const std::string&, bool) override {}
    int valg = 0;
};

// The drawing area of a maximised window on a 1920 x 1080 screen.
constexpr int kBredde = 1811;
constexpr int kHoejde = 960;

// A pupil's session: steps and turns wandering about the centre in changing colours and
// widths, with a fill every hundred actions.
void tegn(TForm1& form, QuietPort& port, int antal)
{
    std::uint32_t r = 12345;
    auto naeste = [&r] { return r = r * 1664525u + 1013904223u, r >> 8; };
    for (int i = 0; i < antal; ++i) {
        if (i % 100 == 99) {
            port.valg = static_cast<int>(naeste() % 16);
            form.ColorGrid2Change();
            form.PaintBox1MouseUp(MouseButton::Right, static_cast<int>(naeste() % kBredde),
                                  static_cast<int>(naeste() % kHoejde));
            continue;
        }
        if (i % 37 == 0) {
            port.valg = static_cast<int>(naeste() % 16);
            form.ColorGrid1Change();
            port.valg = static_cast<int>(naeste() % 2);
            form.RadioGroup2Click();
        }
        switch (naeste() % 4) {
        case 0: form.SpeedButton3Click(); break;
        case 1: form.SpeedButton4Click(); break;
        default: form.SpeedButton1Click(); break;
        }
        // Keep the walk on the screen: far out, go home by a jump.
        const State& s = form.state();
        if (s.pos_x < 100 || s.pos_x > kBredde - 100 || s.pos_y < 100 || s.pos_y > kHoejde - 100)
            form.PaintBox1MouseUp(MouseButton::Left, s.midt_x, s.midt_y);
    }
}

void BM_PaintBox1Paint(benchmark::State& st)
{
    QuietPort port;
    TForm1 form(port);
    form.FormCreate();
    form.FormActivate(kBredde, kHoejde);
    tegn(form, port, static_cast<int>(st.range(0)));
    for (auto _ : st) {
        form.PaintBox1Paint();
        benchmark::DoNotOptimize(form.skaerm().pixels().data());
    }
    st.counters["actions"] = static_cast<double>(form.state().billede.size());
}
BENCHMARK(BM_PaintBox1Paint)->Arg(0)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

// A resize drag: the screen canvas follows the widget and every new size is repainted.
void BM_ResizeAndPaint(benchmark::State& st)
{
    QuietPort port;
    TForm1 form(port);
    form.FormCreate();
    form.FormActivate(kBredde, kHoejde);
    tegn(form, port, 1000);
    int trin = 0;
    for (auto _ : st) {
        const int d = (trin++ % 40) * 10;
        form.skaerm_stoerrelse(kBredde - d, kHoejde - d / 2);
        form.PaintBox1Paint();
        benchmark::DoNotOptimize(form.skaerm().pixels().data());
    }
}
BENCHMARK(BM_ResizeAndPaint)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace trelvo
