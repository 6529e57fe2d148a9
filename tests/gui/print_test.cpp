// Printing to a real PDF file read back with poppler, the clipboard, and the help window.

#include <QAction>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QProcess>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextDocument>
#include <QTimer>

#include <sys/resource.h>
#include <sys/stat.h>

#include <csignal>
#include <set>

#include "app/print_page.h"
#include "app/tekster.h"
#include "gui/drawing_area.h"
#include "gui/help_window.h"
#include "gui/page_painter.h"
#include "render/clicks.h"
#include "render/redraw.h"
#include "tests/support/temp_folder.h"
#include "tests/gui/window_fixture.h"
#include "turtle/moves.h"

namespace {

using trelvo::Control;

// Adds the drawing, the reference bitmaps and the help lookup that the print, clipboard and help
// tests share.
class PrintTest : public WindowTest {
public:
    // A red line, a turn, a blue fill around it, as a pupil would leave them.
    void draw_something()
    {
        // Grid index 9 is the stroke colour the port test checks as 0x0000FF.
        window->port().vaelg(Control::ColorGrid1, 9);
        window->form().SpeedButton1Click();
        window->form().SpeedButton4Click();
        window->form().SpeedButton1Click();
        window->port().vaelg(Control::ColorGrid2, 12);
        // A right-button release near the centre fills the area around that point with the fill
        // colour just chosen.
        window->form().PaintBox1MouseUp(trelvo::MouseButton::Right, state().midt_x + 30,
                                        state().midt_y + 40);
    }

    // The bitmap as opfrisk leaves it, on a copy of the state: with or without the cursor.
    raster::Canvas rebuilt(bool cursor)
    {
        // A copy, so rebuilding never disturbs the window's own state or picture.
        trelvo::State s = state();
        const raster::Canvas& b = window->form().bitmap();
        raster::Canvas bitmap(b.width(), b.height()), screen(b.width(), b.height());
        trelvo::opfrisk(s, trelvo::aktiv_liste(s), bitmap, screen);
        // The cursor-free bitmap is what the printed page is compared against.
        if (!cursor) trelvo::tegn_markoer(s, bitmap);  // drawn twice, it is gone
        return bitmap;
    }

    QString help_source() const
    {
        // Empty when there is no help window or it is hidden; the F1 test relies on that.
        HelpWindow* help = window->findChild<HelpWindow*>();
        return help && help->isVisible() ? help->browser()->source().toString() : QString();
    }
};

// Returns the program's standard output, or "FAILED" when it runs longer than 60 seconds or exits
// non-zero.
QString run(const QString& program, const QStringList& args)
{
    QProcess p;
    p.start(program, args);
    if (!p.waitForFinished(60000) || p.exitCode() != 0) return QStringLiteral("FAILED");
    return QString::fromUtf8(p.readAllStandardOutput());
}

TEST_F(PrintTest, PrintedPdfHoldsEveryPicturePixelAsAnExactBlockAndTheName)
{
    draw_something();
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("side.pdf"));
    constexpr int kDpi = 300;
    // Captured inside print_to, which runs during the trigger, so that its width and page layout
    // can be read afterwards.
    QPrinter* printer = nullptr;
    dialogs->print_ok = true;
    dialogs->print_to = [&](QPrinter& p) {
        printer = &p;
        p.setOutputFormat(QPrinter::PdfFormat);
        p.setOutputFileName(pdf);
        // The same 300 dpi as pdftoppm's -r, so one printer pixel becomes one pixel of the PNG.
        p.setResolution(kDpi);
    };
    dialogs->name_answer = QStringLiteral("Åse Ørum");

    c().Udskrivbillede1->trigger();

    ASSERT_NE(printer, nullptr);
    EXPECT_EQ(dialogs->name_captions, QStringList{QStringLiteral("Skriv dit navn")});
    EXPECT_TRUE(dialogs->messages.isEmpty());
    // Antialiasing is off for both images and vectors, so each block keeps one exact colour;
    // success prints nothing, so the answer must be the empty string.
    ASSERT_EQ(run(QStringLiteral("pdftoppm"),
                  {QStringLiteral("-r"), QString::number(kDpi), QStringLiteral("-aa"), QStringLiteral("no"),
                   QStringLiteral("-aaVector"), QStringLiteral("no"), QStringLiteral("-png"), pdf,
                   dir.filePath(QStringLiteral("side"))}),
              QString());
    // pdftoppm appends the page number to the prefix it is given.
    const QImage page(dir.filePath(QStringLiteral("side-1.png")));
    ASSERT_FALSE(page.isNull());

    // Each picture pixel becomes an s×s block; a scale below 2 could not tell a block from a
    // single pixel.
    const int s = trelvo::print_scale(printer->width(), window->screen()->geometry().width());
    ASSERT_GE(s, 2) << "a scale of 1 would not show the blocks";
    // The picture starts at the top-left of the paintable rectangle, in printer pixels at the
    // test's resolution.
    const QPoint origin = printer->pageLayout().paintRectPixels(kDpi).topLeft();
    const raster::Canvas picture = rebuilt(false);
    const raster::Canvas with_cursor = rebuilt(true);
    int cursor_pixels = 0;
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            const raster::Colour c = picture.get_pixel(x, y);
            // The canvas keeps red in its lowest byte, so 0x0000FF becomes qRgb(255, 0, 0).
            const QRgb want = qRgb(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF);
            // Counts where the cursor would have changed the picture, to show that leaving it out
            // was really tested.
            if (with_cursor.get_pixel(x, y) != c) ++cursor_pixels;
            for (int dy = 0; dy < s; ++dy)
                for (int dx = 0; dx < s; ++dx) {
                    const QPoint at = origin + QPoint(x * s + dx, y * s + dy);
                    // Alpha is masked off, so only the colour is compared.
                    ASSERT_EQ(page.pixel(at) & 0xFFFFFF, want & 0xFFFFFF)
                        << "picture pixel " << x << "," << y << " at page " << at.x() << "," << at.y();
                }
        }
    }
    EXPECT_GT(cursor_pixels, 0) << "the cursor must be somewhere on the picture to be missed";
    // The page beyond the picture's last column and row stays white.
    EXPECT_EQ(page.pixel(origin + QPoint(picture.width() * s + 1, 10)) & 0xFFFFFF, 0xFFFFFFu);

    // The "-" makes pdftotext write the text to standard output.
    const QString text = run(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
    EXPECT_TRUE(text.contains(QStringLiteral("Åse Ørum"))) << text.toStdString();
    // The name's ink lies under the picture, starting 50 printer pixels in.
    const int name_top = origin.y() + s * c().PaintBox1->canvas_size().height() + 50;
    int ink_top = -1, ink_left = page.width();
    // Scans every column from under the picture to 200 rows past the expected top for dark pixels
    // (grey below 128), noting the first row and leftmost column of ink.
    for (int y = origin.y() + picture.height() * s; y < name_top + 200; ++y)
        for (int x = 0; x < page.width(); ++x)
            if (qGray(page.pixel(x, y)) < 128) {
                if (ink_top < 0) ink_top = y;
                ink_left = std::min(ink_left, x);
            }
    // The ink must start less than 40 rows below the expected top and less than 20 columns right
    // of the left margin plus 50.
    EXPECT_GE(ink_top, name_top);
    EXPECT_LT(ink_top, name_top + 40);
    EXPECT_GE(ink_left, origin.x() + 50);
    EXPECT_LT(ink_left, origin.x() + 50 + 20);
}

TEST_F(PrintTest, RealPrintDialogWithoutPrintersWritesThePdfItOffers)
{
    // The test relies on a machine without printers and skips itself on any other.
    if (!QPrinterInfo::availablePrinterNames().isEmpty()) GTEST_SKIP() << "a real printer is installed";
    QTemporaryDir dir;
    const QString was = QDir::currentPath();
    // The PDF the dialog offers is looked for as trelvo.pdf in the temporary folder, so the
    // current folder is switched there until the trigger returns.
    QDir::setCurrent(dir.path());

    // Every dialog stays scripted except the print setup, which opens the real QPrintDialog.
    struct RealPrintDialog : ScriptedDialogs {
        bool print_setup(QWidget* owner, QPrinter& printer) override
        {
            // Only the PDF path is tested; the resolution keeps the file small.
            printer.setResolution(150);
            return QtDialogs{}.print_setup(owner, printer);
        }
    };
    // The dialogs are replaced first because the new window is built on them; the fixture's window
    // is replaced with it.
    dialogs = std::make_unique<RealPrintDialog>();
    window = std::make_unique<MainWindow>(*dialogs);
    open_window(*window);

    bool seen = false;
    // Fires inside the print dialog's modal loop and accepts it as offered.
    QTimer::singleShot(300, [&] {
        if (auto* d = qobject_cast<QPrintDialog*>(QApplication::activeModalWidget())) {
            seen = true;
            d->accept();
        }
    });
    c().Udskrivbillede1->trigger();
    // Restored at once, before any assertion could end the test early.
    QDir::setCurrent(was);

    EXPECT_TRUE(seen);
    QFile pdf(dir.filePath(QStringLiteral("trelvo.pdf")));
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
    // A written PDF starts with these five header bytes.
    EXPECT_TRUE(pdf.read(5) == "%PDF-");
}

TEST_F(PrintTest, CancelledPrintDialogWritesNothingAndAFileThatCannotBeWrittenIsReported)
{
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("side.pdf"));
    // A cancelled dialog: no name is asked for, no file appears and no message is shown.
    dialogs->print_ok = false;
    dialogs->print_to = [&](QPrinter& p) { p.setOutputFileName(pdf); };
    c().Udskrivbillede1->trigger();
    EXPECT_TRUE(dialogs->name_captions.isEmpty());
    EXPECT_FALSE(QFile::exists(pdf));
    EXPECT_TRUE(dialogs->messages.isEmpty());

    dialogs->print_ok = true;
    dialogs->print_to = [&](QPrinter& p) {
        p.setOutputFormat(QPrinter::PdfFormat);
        // A folder that does not exist makes the write fail, which must give exactly one message.
        p.setOutputFileName(dir.filePath(QStringLiteral("no such folder/side.pdf")));
    };
    c().Udskrivbillede1->trigger();
    EXPECT_EQ(dialogs->messages, QStringList{QStringLiteral("Billedet kunne ikke udskrives.")});

    // An older PDF stays as it was when the new one cannot be written whole (a size limit
    // standing in for a full disk), and a pipe by the name is left a pipe.
    const QString old_pdf = dir.filePath(QStringLiteral("gammel.pdf"));
    const QString pipe = dir.filePath(QStringLiteral("roer.pdf"));
    trelvo::write_bytes(old_pdf.toStdString(), "an older PDF");
    // A named pipe standing where the PDF would go.
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0644), 0);
    for (const QString& target : {old_pdf, pipe}) {
        dialogs->messages.clear();
        dialogs->print_to = [&](QPrinter& p) {
            p.setOutputFormat(QPrinter::PdfFormat);
            p.setOutputFileName(target);
        };
        // The file size limit drops to 1000 bytes, and SIGXFSZ is ignored so a write past it fails
        // with an error instead of ending the process; both are restored right after the trigger.
        rlimit saved{};
        ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
        const auto saved_signal = std::signal(SIGXFSZ, SIG_IGN);
        rlimit small = saved;
        small.rlim_cur = 1000;
        ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
        c().Udskrivbillede1->trigger();
        setrlimit(RLIMIT_FSIZE, &saved);
        std::signal(SIGXFSZ, saved_signal);
        EXPECT_EQ(dialogs->messages, QStringList{QStringLiteral("Billedet kunne ikke udskrives.")})
            << target.toStdString();
    }
    // The older PDF keeps its bytes, and the pipe is still there and still no regular file.
    EXPECT_EQ(trelvo::read_bytes(old_pdf.toStdString()), "an older PDF");
    EXPECT_TRUE(QFileInfo(pipe).isFile() == false && QFileInfo(pipe).exists());
    // Only the older PDF and the pipe remain, so each failed print left no file behind.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::System).size(), 2);
}

// The clipboard gets the bitmap with the cursor; the second check shows the cursor really changes
// the image.
TEST_F(PrintTest, ClipboardHoldsExactlyTheBitmapWithTheCursorAlsoWhileRecording)
{
    draw_something();
    QApplication::clipboard()->clear();
    c().Kopierbilledetilklippebord1->trigger();
    EXPECT_TRUE(QApplication::clipboard()->image() == canvas_image(rebuilt(true)));
    EXPECT_FALSE(canvas_image(rebuilt(true)) == canvas_image(rebuilt(false)));

    trelvo::State& s = state();
    // While recording, the copy shows the recording: one green step from the centre 48 pixels up.
    s.optager = true;
    trelvo::opdat(s.optagelse, trelvo::trin, 0x00FF00, true, s.midt_x, s.midt_y, s.midt_x,
                  s.midt_y - 48, -90, -90, 3);
    c().Kopierbilledetilklippebord1->trigger();
    const QImage copied = QApplication::clipboard()->image();
    EXPECT_TRUE(copied == canvas_image(rebuilt(true)));
    // The recording's green line and nothing of the picture's red one.
    EXPECT_EQ(copied.pixel(s.midt_x, s.midt_y - 24) & 0xFFFFFF, 0x00FF00u);
    EXPECT_EQ(copied.pixel(s.midt_x + 24, s.midt_y - 24 - 1) & 0xFFFFFF, 0xFFFFFFu);
}

TEST_F(PrintTest, HelpOpensFromMenuAndF1InTheTextsLanguageAtItsContents)
{
    c().Vejledning1->trigger();
    // The Danish guide opens from the resources at its contents, scrolled to the top.
    EXPECT_EQ(help_source(), QStringLiteral("qrc:/help/da/index.html"));
    HelpWindow* help = window->findChild<HelpWindow*>();
    EXPECT_EQ(help->browser()->verticalScrollBar()->value(), 0);
    EXPECT_TRUE(help->browser()->toPlainText().startsWith(QStringLiteral("Trelvo - vejledning")));
    // Jumping to an anchor scrolls down, so the later top-of-page check means something.
    help->browser()->setSource(QUrl(QStringLiteral("#laerer")));
    EXPECT_GT(help->browser()->verticalScrollBar()->value(), 0);
    help->close();

    // The shipped English texts make the guide English; F1 opens it afresh at the top.
    ASSERT_TRUE(trelvo::hent_text(state(), window->port(), TRELVO_SOURCE_DIR "/lang/en/trv_menu.txt"));
    window->activateWindow();
    // F1 reaches the window's shortcut only while the window is active.
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    QTest::keyClick(window.get(), Qt::Key_F1);
    EXPECT_EQ(help_source(), QStringLiteral("qrc:/help/en/index.html"));
    // Opened again by F1, the guide is back at the top despite the earlier scroll.
    EXPECT_EQ(help->browser()->verticalScrollBar()->value(), 0);
    EXPECT_TRUE(help->browser()->toPlainText().startsWith(QStringLiteral("Trelvo - guide")));
}

TEST_F(PrintTest, ATeachersGuideInTheStartFolderIsShownInstead)
{
    QTemporaryDir dir;
    QFile own(dir.filePath(QStringLiteral("trelvo.html")));
    ASSERT_TRUE(own.open(QIODevice::WriteOnly));
    own.write("<html><body><h1>Klassens egen vejledning</h1></body></html>");
    own.close();
    // A start folder holding trelvo.html makes the menu show that local file instead of the
    // built-in guide.
    state().start_mappe = dir.path().toStdString();

    c().Vejledning1->trigger();

    EXPECT_EQ(help_source(), QUrl::fromLocalFile(own.fileName()).toString());
    HelpWindow* help = window->findChild<HelpWindow*>();
    EXPECT_TRUE(help->browser()->toPlainText().startsWith(QStringLiteral("Klassens egen vejledning")));
}

TEST_F(PrintTest, F1WithADialogOpenLeavesTheHelpClosed)
{
    // The timer fires inside exec's loop and presses F1 on both the box and the window before
    // accepting the box.
    QMessageBox box(QMessageBox::Question, QString(), QStringLiteral("?"), QMessageBox::Ok, window.get());
    QTimer::singleShot(200, [&] {
        QTest::keyClick(&box, Qt::Key_F1);
        QTest::keyClick(window.get(), Qt::Key_F1);
        box.accept();
    });
    box.exec();
    // The help window never became visible.
    EXPECT_EQ(help_source(), QString());
}

// Every link of both guides leads to an anchor that exists, and every picture loads.
TEST_F(PrintTest, EveryLinkAndPictureOfBothGuidesResolves)
{
    // The help is opened once to get its browser, then each guide is loaded into it in turn.
    c().Vejledning1->trigger();
    QTextBrowser* browser = window->findChild<HelpWindow*>()->browser();
    for (const char* guide : {"qrc:/help/da/index.html", "qrc:/help/en/index.html"}) {
        SCOPED_TRACE(guide);
        browser->setSource(QUrl(QString::fromLatin1(guide)));
        std::set<QString> anchors, links;
        int pictures = 0;
        // Walks every fragment of every block, collecting anchor names, link targets and pictures.
        for (QTextBlock b = browser->document()->begin(); b.isValid(); b = b.next()) {
            for (auto it = b.begin(); !it.atEnd(); ++it) {
                const QTextCharFormat f = it.fragment().charFormat();
                for (const QString& name : f.anchorNames()) anchors.insert(name);
                if (f.isAnchor() && !f.anchorHref().isEmpty()) links.insert(f.anchorHref());
                if (f.isImageFormat()) {
                    ++pictures;
                    // The picture's name is resolved against the guide's qrc address, and its path
                    // is prefixed with ':' to load it as a resource.
                    const QUrl src = browser->source().resolved(QUrl(f.toImageFormat().name()));
                    const QImage picture(QLatin1Char(':') + src.path());
                    EXPECT_FALSE(picture.isNull()) << src.toString().toStdString();
                }
            }
        }
        // Lower bounds, so a guide that loads empty cannot pass.
        EXPECT_GE(links.size(), 11u);
        EXPECT_GE(pictures, 10);
        for (const QString& link : links) {
            // Links must point inside the page, and each must name a collected anchor once its '#'
            // is dropped.
            ASSERT_TRUE(link.startsWith(QLatin1Char('#'))) << link.toStdString();
            EXPECT_TRUE(anchors.count(link.mid(1))) << link.toStdString();
        }
    }
}

}  // namespace
