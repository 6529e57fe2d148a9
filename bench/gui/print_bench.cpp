// Printing a maximised picture to a PDF file at 600 dpi: the print command (rebuild without
// the cursor, the page's runs of equal colour) and Qt's PDF printer painting them.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QFileInfo>
#include <QPrinter>
#include <QTemporaryDir>

#include <cstdint>

#include "gui/page_painter.h"
#include "tests/support/scripted_window.h"

namespace trelvo {
namespace {

// The drawing area of a maximised window on a 1920 x 1080 screen.
constexpr int kScreen = 1920;
constexpr int kBredde = 1811;
constexpr int kHoejde = 960;

// A pupil's session: steps and turns wandering about the centre in changing colours and
// widths, with a fill every hundred actions.
void tegn(ScriptedWindow& w, int antal)
{
    std::uint32_t r = 12345;
    auto naeste = [&r] { return r = r * 1664525u + 1013904223u, static_cast<int>(r >> 8); };
    for (int i = 0; i < antal; ++i) {
        if (i % 100 == 99) {
            w.choose(Control::ColorGrid2, naeste() % 16);
            w.form.PaintBox1MouseUp(MouseButton::Right, naeste() % kBredde, naeste() % kHoejde);
            continue;
        }
        if (i % 37 == 0) {
            w.choose(Control::ColorGrid1, naeste() % 16);
            w.choose(Control::RadioGroup2, naeste() % 2);
        }
        switch (naeste() % 4) {
        case 0: w.form.SpeedButton3Click(); break;
        case 1: w.form.SpeedButton4Click(); break;
        default: w.form.SpeedButton1Click(); break;
        }
        const State& s = w.state();
        if (s.pos_x < 100 || s.pos_x > kBredde - 100 || s.pos_y < 100 || s.pos_y > kHoejde - 100)
            w.form.PaintBox1MouseUp(MouseButton::Left, s.midt_x, s.midt_y);
    }
}

void BM_PrintToPdf600dpi(benchmark::State& st)
{
    ScriptedWindow w;
    w.start(kBredde, kHoejde);
    tegn(w, static_cast<int>(st.range(0)));
    w.port.name_answer = "Ida";
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("side.pdf"));
    std::size_t rects = 0;
    int scale = 0;
    for (auto _ : st) {
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        printer.setPageSize(QPageSize(QPageSize::A4));
        printer.setResolution(600);
        w.port.printed.clear();
        w.port.print_answer = PrintTarget{printer.width(), kScreen};
        w.form.Udskrivbillede1Click();
        if (w.port.printed.size() != 1 || !paint_page(printer, w.port.printed.front())) {
            st.SkipWithError("the page was not printed");
            return;
        }
        rects = w.port.printed.front().rects.size();
        scale = w.port.printed.front().scale;
    }
    st.counters["actions"] = static_cast<double>(w.state().billede.size());
    st.counters["rectangles"] = static_cast<double>(rects);
    st.counters["scale"] = scale;
    st.counters["pdf_MB"] = static_cast<double>(QFileInfo(pdf).size()) / 1e6;
}
BENCHMARK(BM_PrintToPdf600dpi)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
}  // namespace trelvo

int main(int argc, char** argv)
{
    // The PDF printer needs the application's fonts, not a display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
