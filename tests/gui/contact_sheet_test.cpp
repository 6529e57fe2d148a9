// The class's pictures on paper: the pages as a PDF read back with poppler's tools, for
// ordinary paper and for swell paper.

#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <fstream>

#include "app/class_pictures.h"
#include "app/contact_sheet.h"
#include "files/drawing_file.h"
#include "gui/sheet_painter.h"
#include "tests/support/temp_folder.h"

namespace {

using trelvo::Liste;

QString run(const QString& program, const QStringList& args)
{
    QProcess p;
    p.start(program, args);
    if (!p.waitForFinished(60000) || p.exitCode() != 0) return QStringLiteral("FAILED");
    return QString::fromUtf8(p.readAllStandardOutput());
}

// A closed square of four steps around the centre, in the line colour, filled inside.
Liste square(std::int32_t afstand, raster::Colour line, raster::Colour fill)
{
    Liste l;
    const double a = afstand;
    const double corners[5][2] = {{-a, -a}, {a, -a}, {a, a}, {-a, a}, {-a, -a}};
    for (int i = 0; i < 4; ++i)
        trelvo::opdat(l, trelvo::trin, line, true, corners[i][0], corners[i][1], corners[i + 1][0], corners[i + 1][1],
                      0, 0, 1);
    trelvo::opdat(l, trelvo::fyld, fill, true, 0, 0, 0, 0, 0, 0, 1);
    return l;
}

void write_picture(const std::string& path, std::int32_t model, std::int32_t afstand, const Liste& l)
{
    std::string bytes;
    trelvo::files::gem_liste(bytes, model, afstand, 0, 0, l);
    std::ofstream(path, std::ios::binary) << bytes;
}

// Three lattices, a fine picture, a file cut off inside its first action, and a file that is
// no picture at all, which the folder leaves out.
class SheetTest : public ::testing::Test {
public:
    void SetUp() override
    {
        write_picture(folder / "Ida.tb1", 1, 24, square(24, 0x0000FF, 0x0000FF));     // red
        write_picture(folder / "bo.tb2", 2, 24, square(24, 0x008000, 0x008000));      // green
        write_picture(folder / "Cy.tb3", 3, 24, square(24, 0x800000, 0x800000));      // navy
        write_picture(folder / "Dan 2.tb1", 1, 12, square(12, 0x800080, 0x800080));   // purple, fine
        std::ofstream(folder / "Eva.tb1", std::ios::binary) << "1\r\n24\r\n1\r\n0\r\n";
        std::ofstream(folder / "noter.txt") << "not a picture";
    }

    // The pages written to a PDF in the test's folder, and the options they were laid out with.
    QString pdf(bool swell, int per_page = 6)
    {
        options.per_page = per_page;
        options.swell = swell;
        options.engelsk = true;
        options.folder_name = "3.b";
        options.date = "2026-12-17";
        pictures = trelvo::read_class_pictures({folder.path().string()}, true);
        const QByteArray bytes = sheets_pdf(pictures, options);
        const QString name = QString::fromStdString(folder / "sheet.pdf");
        QFile f(name);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return name;
    }

    // Page 1 as pixels at the given resolution; antialiasing off where only black and white
    // may appear.
    QImage page_image(const QString& pdf, int dpi, bool antialias)
    {
        QStringList args{QStringLiteral("-r"), QString::number(dpi), QStringLiteral("-f"), QStringLiteral("1"),
                         QStringLiteral("-l"), QStringLiteral("1"), QStringLiteral("-png"), QStringLiteral("-singlefile")};
        if (!antialias) args << QStringLiteral("-aa") << QStringLiteral("no") << QStringLiteral("-aaVector") << QStringLiteral("no");
        const QString out = QString::fromStdString(folder / "page");
        EXPECT_NE(run(QStringLiteral("pdftoppm"), args << pdf << out), QStringLiteral("FAILED"));
        return QImage(out + QStringLiteral(".png")).convertToFormat(QImage::Format_RGB32);
    }

    // A layout rectangle in device pixels, on the image of the page with its 10 mm margins.
    QRect on_image(int x, int y, int w, int h, int dpi) const
    {
        const double k = dpi / (options.dots_per_mm * 25.4);
        const double margin = 10 * dpi / 25.4;
        return QRectF(margin + x * k, margin + y * k, w * k, h * k).toAlignedRect();
    }

    trelvo::TempFolder folder;
    trelvo::SheetOptions options;
    std::vector<trelvo::ClassPicture> pictures;
};

TEST_F(SheetTest, PagesHoldTheNamesTheRefusalsAndNoBitmap)
{
    const QString file = pdf(false);
    options = pdf_sheet_options(options);

    // Name order as a class list reads: letter case aside, so "bo" comes first.
    std::vector<std::string> names;
    for (const auto& p : pictures) names.push_back(p.name);
    EXPECT_EQ(names, (std::vector<std::string>{"bo", "Cy", "Dan 2", "Eva", "Ida"}));

    EXPECT_TRUE(run(QStringLiteral("pdfinfo"), {file}).contains(QRegularExpression(QStringLiteral("Pages:\\s+1\\n"))));
    const QString text = run(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), file, QStringLiteral("-")});
    for (const char* name : {"bo", "Cy", "Dan 2", "Ida", "3.b", "2026-12-17", "1/1", "Could not be used:"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(name))) << name << " missing from:\n" << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Eva: not a Trelvo file (line 3)"))) << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("noter")));

    // Shapes only: poppler's list of images has its two heading lines and nothing more.
    const QStringList images = run(QStringLiteral("pdfimages"), {QStringLiteral("-list"), file}).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    EXPECT_EQ(images.size(), 2) << images.join(QLatin1Char('\n')).toStdString();

    // Each picture's fill colour in its own cell and nowhere else.
    const int dpi = 60;
    const QImage image = page_image(file, dpi, true);
    const trelvo::SheetPage page = trelvo::lay_out_sheet(pictures, options, 0);
    ASSERT_EQ(page.placed.size(), 4u);
    const std::pair<const char*, QColor> fills[] = {
        {"bo", QColor(0, 128, 0)}, {"Cy", QColor(0, 0, 128)}, {"Dan 2", QColor(128, 0, 128)}, {"Ida", QColor(255, 0, 0)}};
    for (const auto& [name, colour] : fills) {
        const auto placed = std::find_if(page.placed.begin(), page.placed.end(), [&](const auto& p) { return p.name == name; });
        ASSERT_NE(placed, page.placed.end()) << name;
        const QRect cell = on_image(placed->x, placed->y, placed->width, placed->height, dpi);
        int inside = 0, outside = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (QColor(image.pixel(x, y)) == colour) ++(cell.contains(x, y) ? inside : outside);
        EXPECT_GT(inside, 20) << name;
        EXPECT_EQ(outside, 0) << name;
    }
}

TEST_F(SheetTest, SwellPaperIsBlackAndWhiteWithWideLinesAndALegend)
{
    const QString file = pdf(true);
    options = pdf_sheet_options(options);
    const trelvo::SheetPage page = trelvo::lay_out_sheet(pictures, options, 0);
    const int least = static_cast<int>(trelvo::kSwellLineMm * options.dots_per_mm);
    ASSERT_FALSE(page.lines.empty());
    for (const auto& l : page.lines) EXPECT_GE(l.width, least);
    for (const auto& f : page.fills)
        for (const auto& l : f.lines) EXPECT_GE(l.width, least);

    const int dpi = 100;
    const QImage image = page_image(file, dpi, false);
    int black = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QRgb c = image.pixel(x, y) & 0xFFFFFF;
            ASSERT_TRUE(c == 0 || c == 0xFFFFFF) << "colour " << std::hex << c << " at " << std::dec << x << "," << y;
            black += c == 0;
        }
    EXPECT_GT(black, 1000);

    // Across every horizontal picture line, through its middle, the ink is 1.5 mm thick.
    const int wide = static_cast<int>(trelvo::kSwellLineMm * dpi / 25.4);
    int measured = 0;
    for (const auto& l : page.lines) {
        if (l.y1 != l.y2) continue;
        const QRect r = on_image((l.x1 + l.x2) / 2, l.y1, 1, 1, dpi);
        int top = r.y(), bottom = r.y();
        while (top > 0 && (image.pixel(r.x(), top - 1) & 0xFFFFFF) == 0) --top;
        while (bottom + 1 < image.height() && (image.pixel(r.x(), bottom + 1) & 0xFFFFFF) == 0) ++bottom;
        EXPECT_GE(bottom - top + 1, wide);
        ++measured;
    }
    EXPECT_GE(measured, 4);

    // The legend names every fill colour, the name stands in large print.
    const QString text = run(QStringLiteral("pdftotext"), {file, QStringLiteral("-")});
    for (const char* colour : {"red", "green", "dark blue", "purple"}) EXPECT_TRUE(text.contains(QString::fromUtf8(colour))) << colour;
    const auto name = std::find_if(page.texts.begin(), page.texts.end(), [](const auto& t) { return t.text == "Ida"; });
    ASSERT_NE(name, page.texts.end());
    EXPECT_GE(name->size, static_cast<int>(7 * options.dots_per_mm));
}

TEST_F(SheetTest, RefusalsMoveToAPageOfTheirOwnWhenTheLastIsFull)
{
    const QString file = pdf(false, 1);
    EXPECT_TRUE(run(QStringLiteral("pdfinfo"), {file}).contains(QRegularExpression(QStringLiteral("Pages:\\s+5\\n"))));
    const QString last = run(QStringLiteral("pdftotext"), {QStringLiteral("-f"), QStringLiteral("5"), file, QStringLiteral("-")});
    EXPECT_TRUE(last.contains(QStringLiteral("Eva: not a Trelvo file"))) << last.toStdString();
    EXPECT_TRUE(last.contains(QStringLiteral("5/5")));
}

}  // namespace
