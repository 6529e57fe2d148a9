// A class's worth of pictures: 30 files of 2,000 steps with 20 fills each. The gallery read
// and shown (every file read, drawn on its own lattice and made into a tile, the dialog laid
// out and painted), and the contact sheet's PDF made and saved, as the command line makes it.
// The memory the gallery holds is reported as the process's peak resident size.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>

#include <sys/resource.h>

#include <cstdint>
#include <fstream>

#include "app/class_pictures.h"
#include "app/farvetabel.h"
#include "files/drawing_file.h"
#include "files/safe_save.h"
#include "gui/gallery.h"
#include "gui/sheet_painter.h"
#include "render/clicks.h"
#include "tests/gui/scripted_dialogs.h"
#include "turtle/moves.h"

namespace trelvo {
namespace {

constexpr int kPupils = 30;
constexpr int kSteps = 2000;
constexpr int kFills = 20;

// One pupil's picture: steps and turns wandering about the centre, colours changing, and a
// fill every hundred actions in one of the grids' colours.
std::string picture(std::uint32_t seed)
{
    State s;
    raster::Canvas screen;
    aktiver(s, screen, 1000, 700);
    screen.resize(1000, 700);
    std::uint32_t r = seed;
    auto next = [&r] { return r = r * 1664525u + 1013904223u, r >> 8; };
    while (static_cast<int>(s.billede.size()) < kSteps) {
        const auto i = s.billede.size();
        if (i % (kSteps / kFills) == kSteps / kFills - 1) {
            s.fyldfarve = farvetabel[next() % 15];
            PaintBox1MouseUp(s, screen, MouseButton::Right, s.midt_x + static_cast<int>(next() % 200) - 100,
                             s.midt_y + static_cast<int>(next() % 200) - 100);
            continue;
        }
        if (i % 37 == 0) s.stregfarve = farvetabel[next() % 15];
        switch (next() % 4) {
        case 0: vdrej(s, screen); break;
        case 1: hdrej(s, screen); break;
        default: frem(s, screen); break;
        }
        if (std::abs(s.pos_x - s.midt_x) > 300 || std::abs(s.pos_y - s.midt_y) > 200)
            PaintBox1MouseUp(s, screen, MouseButton::Left, s.midt_x, s.midt_y);
    }
    return files::gem_liste(s, s.billede);
}

const QTemporaryDir& class_folder()
{
    static QTemporaryDir dir;
    static bool made = false;
    if (!made) {
        for (int i = 0; i < kPupils; ++i)
            std::ofstream(QFile::encodeName(dir.filePath(QStringLiteral("elev %1.tb1").arg(i + 1))).toStdString(),
                          std::ios::binary)
                << picture(static_cast<std::uint32_t>(1000 + i));
        made = true;
    }
    return dir;
}

double peak_mb()
{
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return static_cast<double>(u.ru_maxrss) / 1024.0;
}

void BM_GalleryShown(benchmark::State& st)
{
    const std::string folder = QFile::encodeName(class_folder().path()).toStdString();
    ScriptedDialogs dialogs;
    for (auto _ : st) {
        Gallery g({folder}, dialogs, false, nullptr);
        g.show();
        // Laid out and painted: what the teacher sees.
        g.grab();
        QApplication::processEvents();
        benchmark::DoNotOptimize(g.tiles().size());
        st.counters["peak_MB"] = peak_mb();
    }
}
BENCHMARK(BM_GalleryShown)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_ContactSheetPdf(benchmark::State& st)
{
    const std::string folder = QFile::encodeName(class_folder().path()).toStdString();
    const std::string out = QFile::encodeName(class_folder().filePath(QStringLiteral("klassen.pdf"))).toStdString();
    for (auto _ : st) {
        const auto pictures = read_class_pictures({folder}, false);
        SheetOptions options;
        options.folder_name = "klassen";
        options.date = "2026-12-17";
        const QByteArray pdf = sheets_pdf(pictures, options);
        files::gem_sikkert(out, [&](std::ostream& o) {
            o.write(pdf.constData(), pdf.size());
            return static_cast<bool>(o);
        });
        st.counters["pdf_MB"] = static_cast<double>(pdf.size()) / 1e6;
    }
}
BENCHMARK(BM_ContactSheetPdf)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_SwellSheetPdf(benchmark::State& st)
{
    const std::string folder = QFile::encodeName(class_folder().path()).toStdString();
    for (auto _ : st) {
        const auto pictures = read_class_pictures({folder}, false);
        SheetOptions options;
        options.swell = true;
        const QByteArray pdf = sheets_pdf(pictures, options);
        st.counters["pdf_MB"] = static_cast<double>(pdf.size()) / 1e6;
    }
}
BENCHMARK(BM_SwellSheetPdf)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
}  // namespace trelvo

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
