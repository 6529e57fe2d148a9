// The class's pictures in the window: the gallery's tiles, the keyboard among them, opening
// one in the main window, printing them all, and the print for swell paper.

#include <QApplication>
#include <QCheckBox>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QToolButton>
#include <QTemporaryDir>
#include <QTimer>

#include <fstream>

#include "app/class_pictures.h"
#include "files/drawing_file.h"
#include "gui/gallery.h"
#include "tests/gui/window_fixture.h"
#include "tests/support/temp_folder.h"

namespace {

// Tests the class's picture gallery and its printing against a folder of five picture files
// written by SetUp: four drawings in three models and one hand-written file the gallery refuses.
// The tests check the tiles' names, order, focus and colours, the arrow keys and opening a tile,
// that closing the gallery changes nothing, and two prints routed through the scripted dialogs
// into PDF files. The modal gallery is driven by zero-delay timers queued before the call that
// blocks. The external pdftotext and pdftoppm tools, run through run, read the PDFs back.
QString run(const QString& program, const QStringList& args)
{
    QProcess p;
    p.start(program, args);
    // A failed start, a run longer than sixty seconds or a nonzero exit all give "FAILED", so a
    // comparison with the expected output fails instead of hanging.
    if (!p.waitForFinished(60000) || p.exitCode() != 0) return QStringLiteral("FAILED");
    return QString::fromUtf8(p.readAllStandardOutput());
}

// n steps to the right in the line colour, then a fill above them.
void write_picture(const std::string& path, std::int32_t model, int n, raster::Colour colour)
{
    trelvo::Liste l;
    // Step i runs from x = 24i to 24(i+1), so n = 3 ends at 72. Each step is one entry and the
    // fill adds one more, so Ida (n = 3) is named with 4 steps and bo 10 (n = 39) with 40.
    for (int i = 0; i < n; ++i) trelvo::opdat(l, trelvo::trin, colour, true, 24.0 * i, 0, 24.0 * (i + 1), 0, 0, 0, 1);
    trelvo::opdat(l, trelvo::fyld, colour, true, 5, -5, 5, -5, 0, 0, 1);
    std::string bytes;
    // The model is stored in the file and decides the lattice named on the tile.
    trelvo::files::gem_liste(bytes, model, 24, 0, 0, l);
    std::ofstream(path, std::ios::binary) << bytes;
}

class GalleryTest : public WindowTest {
public:
    void SetUp() override
    {
        WindowTest::SetUp();
        write_picture(folder / "Ida.tb1", 1, 3, 0x0000FF);
        write_picture(folder / "Åse.tb3", 3, 1, 0x008000);
        write_picture(folder / "bo 10.tb2", 2, 39, 0x800000);
        write_picture(folder / "bo 9.tb1", 1, 2, 0x800000);
        std::ofstream(folder / "Eva.tb1", std::ios::binary) << "1\r\n24\r\n1\r\n0\r\n";
    }

    std::vector<std::string> sources() const { return {folder.path().string()}; }

    trelvo::TempFolder folder;
};

TEST_F(GalleryTest, TilesInNameOrderNamedForAScreenReaderAndTheRefusedOneSaysWhy)
{
    Gallery g(sources(), *dialogs, true, window.get());
    QStringList names;
    for (GalleryTile* t : g.tiles()) names << t->accessibleName();
    // "bo 9" before "bo 10" shows that numbers in names compare by value. "bo" before "Eva" shows
    // that case is ignored, and "Åse" comes after "Ida".
    EXPECT_EQ(names, (QStringList{
                         QStringLiteral("bo 9, square lattice, 3 steps"),
                         QStringLiteral("bo 10, square lattice with 45 degree turns, 40 steps"),
                         QStringLiteral("Eva, cannot be used: not a Trelvo file (line 3)"),
                         QStringLiteral("Ida, square lattice, 4 steps"),
                         QStringLiteral("Åse, isometric lattice, 2 steps"),
                     }));
    for (GalleryTile* t : g.tiles()) EXPECT_EQ(t->focusPolicy(), Qt::StrongFocus);
    // Index 2 is Eva in the order above.
    EXPECT_FALSE(g.tiles()[2]->usable());

    // Every picture was drawn at tile size; a tile shows colour where the picture has it.
    const QImage shot = g.tiles()[3]->grab().toImage();
    bool red = false;
    for (int y = 0; y < shot.height() && !red; ++y)
        for (int x = 0; x < shot.width() && !red; ++x) red = QColor(shot.pixel(x, y)).red() > 200 && QColor(shot.pixel(x, y)).green() < 120;
    EXPECT_TRUE(red);
    // Nothing of the window's own picture changed by reading a class's worth of files.
    EXPECT_TRUE(state().billede.empty());
}

TEST_F(GalleryTest, ArrowsMoveAmongTilesAndEnterOpensTheChosenPictureInTheReplay)
{
    QString seen_in_gallery;
    bool window_untouched_while_open = false;
    dialogs->answers = {true};  // the lattice differs: yes, change it
    // The timer fires only once show_gallery's modal loop is running. That is why the gallery is
    // found as the active modal widget, and why the timer is queued before the blocking call.
    QTimer::singleShot(0, [&] {
        auto* g = qobject_cast<Gallery*>(QApplication::activeModalWidget());
        ASSERT_NE(g, nullptr);
        window_untouched_while_open = state().billede.empty() && state().model == 1;
        QWidget* first = g->tiles()[0];
        // The first tile gets the focus some time after the gallery shows, so this polls instead
        // of checking once.
        ASSERT_TRUE(QTest::qWaitFor([&] { return first->hasFocus(); }));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right);  // bo 10
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);   // beyond the last row: stays
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right);  // Eva, refused
        // The gallery stays open on the refused tile; the keys that follow still act in it.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);  // opens nothing
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Left);   // bo 10
        seen_in_gallery = QApplication::focusWidget()->accessibleName();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    });
    window->show_gallery(sources());

    EXPECT_TRUE(window_untouched_while_open);
    EXPECT_TRUE(seen_in_gallery.startsWith(QStringLiteral("bo 10,")));
    // The usual question where the lattice differs, then the picture with its 40 steps.
    EXPECT_EQ(dialogs->questions.size(), 1);
    // Model 2 is bo 10's lattice, taken over because the scripted answer to the one question was
    // yes.
    EXPECT_EQ(state().model, 2);
    EXPECT_EQ(state().billede.size(), 40u);
    // Opened to be watched: the replay at its first step, the list whole.
    const auto& replay = window->form().replay();
    EXPECT_TRUE(replay.open);
    EXPECT_EQ(replay.position, 0u);
    EXPECT_EQ(replay.steps, 40u);
}

TEST_F(GalleryTest, ClosingTheGalleryLeavesTheWindowAsItWas)
{
    c().SpeedButton1->click();
    const trelvo::Liste before = state().billede;
    QTimer::singleShot(0, [&] {
        auto* g = qobject_cast<Gallery*>(QApplication::activeModalWidget());
        ASSERT_NE(g, nullptr);
        g->findChild<QPushButton*>(QStringLiteral("Gallery-close"))->click();
    });
    // Returns once the close button has ended the modal gallery.
    window->show_gallery(sources());
    EXPECT_EQ(state().billede, before);
    EXPECT_EQ(state().model, 1);
    EXPECT_TRUE(dialogs->questions.isEmpty());
}

TEST_F(GalleryTest, PrintAllGoesThroughThePrintDialogIntoAPdf)
{
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("klassen.pdf"));
    dialogs->print_ok = true;
    dialogs->print_to = [&](QPrinter& p) {
        p.setOutputFormat(QPrinter::PdfFormat);
        p.setOutputFileName(pdf);
    };
    Gallery g(sources(), *dialogs, false, window.get());
    // With this box checked, the print is expected to name the pictures' colours and to list the
    // refused file under "Kunne ikke bruges:".
    g.swell_box()->setChecked(true);
    g.print_button()->click();
    EXPECT_TRUE(dialogs->messages.isEmpty()) << dialogs->messages.join(QLatin1Char('\n')).toStdString();
    const QString text = run(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
    for (const char* name : {"bo 9", "bo 10", "Ida", "Åse", "Kunne ikke bruges:", "grøn", "rød", "mørkeblå"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(name))) << name << " missing from:\n" << text.toStdString();
}

TEST_F(GalleryTest, ThePictureForSwellPaperFromThePrintCommand)
{
    // Cell 9 of the first grid is the colour the step below is drawn in.
    window->port().vaelg(trelvo::Control::ColorGrid1, 9);
    c().SpeedButton1->click();
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("svulme.pdf"));
    dialogs->print_ok = true;
    dialogs->print_to = [&](QPrinter& p) {
        p.setOutputFormat(QPrinter::PdfFormat);
        p.setOutputFileName(pdf);
    };
    dialogs->name_answer = QStringLiteral("Ida");
    dialogs->swell_answer = true;
    c().Udskrivbillede1->trigger();

    EXPECT_EQ(dialogs->swell_texts, QStringList{QStringLiteral("til svulmepapir")});
    EXPECT_TRUE(dialogs->messages.isEmpty());
    EXPECT_TRUE(run(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")}).contains(QStringLiteral("Ida")));
    // pdftoppm writes side.png and prints nothing, so success is an empty string. Antialiasing is
    // off so that the page holds only pure pixels.
    ASSERT_EQ(run(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("50"), QStringLiteral("-aa"),
                                               QStringLiteral("no"), QStringLiteral("-aaVector"), QStringLiteral("no"),
                                               QStringLiteral("-png"), QStringLiteral("-singlefile"), pdf,
                                               dir.filePath(QStringLiteral("side"))}),
              QString());
    const QImage page = QImage(dir.filePath(QStringLiteral("side.png"))).convertToFormat(QImage::Format_RGB32);
    ASSERT_FALSE(page.isNull());
    int black = 0;
    for (int y = 0; y < page.height(); ++y)
        for (int x = 0; x < page.width(); ++x) {
            const QRgb c = page.pixel(x, y) & 0xFFFFFF;
            // Every pixel must be pure black or white: the print for swell paper turns the
            // coloured line black, with no grey in between.
            ASSERT_TRUE(c == 0 || c == 0xFFFFFF) << std::hex << c;
            black += c == 0;
        }
    EXPECT_GT(black, 100);  // the red line is there, in black
}

}  // namespace
