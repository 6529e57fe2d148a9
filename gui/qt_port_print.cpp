// The port's printing, clipboard and help: the real print dialog and printer, the system
// clipboard and the help window.

#include <QApplication>
#include <QBuffer>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QPdfWriter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QScreen>

#include "files/safe_save.h"
#include "gui/dialogs.h"
#include "gui/drawing_area.h"
#include "gui/help_window.h"
#include "gui/main_window.h"
#include "gui/page_painter.h"
#include "gui/sheet_painter.h"
#include "gui/qt_port.h"

QtPort::~QtPort() = default;

std::optional<trelvo::PrintTarget> QtPort::udskriftsdialog()
{
    if (!printer_) {
        printer_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
        printer_->setColorMode(QPrinter::Color);
        // With no printer at all the dialog offers only a PDF file; name one in the working
        // folder so that accepting the dialog prints somewhere the pupil can find it.
        if (QPrinterInfo::availablePrinterNames().isEmpty())
            printer_->setOutputFileName(QDir::current().absoluteFilePath(QStringLiteral("trelvo.pdf")));
    }
    if (!dialogs_.print_setup(&window_, *printer_)) return std::nullopt;
    // The screen's width in picture pixels: on a high-density screen one picture pixel is a
    // whole number of device pixels, as the drawing area shows it.
    const QScreen* screen = window_.screen() ? window_.screen() : QGuiApplication::primaryScreen();
    const DrawingArea* area = window_.controls().PaintBox1;
    const int per_picture_pixel = area ? area->scale() : 1;
    const int screen_width =
        screen ? qRound(screen->geometry().width() * screen->devicePixelRatio() / per_picture_pixel) : 0;
    return trelvo::PrintTarget{printer_->width(), screen_width};
}

std::optional<std::string> QtPort::spoerg_navn(const std::string& overskrift)
{
    const auto name = dialogs_.name(
        &window_, QString::fromUtf8(overskrift.data(), static_cast<qsizetype>(overskrift.size())));
    if (!name) return std::nullopt;
    return name->toStdString();
}

bool QtPort::udskriv_side(const trelvo::PrintPage& side)
{
    if (!printer_) return false;
    const QString pdf = printer_->outputFileName();
    if (printer_->outputFormat() != QPrinter::PdfFormat || pdf.isEmpty()) return paint_page(*printer_, side);

    // A PDF file is made whole in memory first and then saved as a picture is saved, so a
    // full disk or a device by its name leaves an older PDF as it was and says so, where the
    // printer would write over it in place and stop half way without a word.
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&buffer);
        writer.setResolution(printer_->resolution());
        writer.setPageLayout(printer_->pageLayout());
        writer.setCreator(QCoreApplication::applicationName());
        if (!paint_page(writer, side)) return false;
    }
    return !trelvo::files::gem_sikkert(QFile::encodeName(pdf).toStdString(), [&](std::ostream& out) {
        out.write(bytes.constData(), static_cast<std::streamsize>(bytes.size()));
        return static_cast<bool>(out);
    });
}

std::optional<trelvo::Port::NavnOgPapir> QtPort::spoerg_navn_til_udskrift(const std::string& overskrift)
{
    bool swell = false;
    const auto name = dialogs_.name_for_print(
        &window_, QString::fromUtf8(overskrift.data(), static_cast<qsizetype>(overskrift.size())),
        QString::fromStdString(trelvo::gallery_text(trelvo::GalleryText::swell, window_.english())), swell);
    if (!name) return std::nullopt;
    return NavnOgPapir{name->toStdString(), swell};
}

bool QtPort::udskriv_ark(const std::vector<trelvo::ClassPicture>& billeder, const trelvo::SheetOptions& valg)
{
    if (!printer_) return false;
    trelvo::SheetOptions options = valg;
    if (options.date.empty()) options.date = sheet_date().toStdString();
    return print_sheets_safely(*printer_, billeder, options);
}

void QtPort::til_klippebord(const raster::Canvas& billede)
{
    QApplication::clipboard()->setImage(canvas_image(billede));
}

void QtPort::vis_vejledning(const std::string& egen_fil, bool engelsk)
{
    // F1 is a shortcut of the main window only, so a dialog open over the window keeps it
    // from opening the help behind the dialog.
    if (!help_) help_ = new HelpWindow(&window_);
    const QUrl guide =
        egen_fil.empty()
            ? QUrl(engelsk ? QStringLiteral("qrc:/help/en/index.html") : QStringLiteral("qrc:/help/da/index.html"))
            : QUrl::fromLocalFile(QString::fromStdString(egen_fil));
    help_->show_guide(guide, engelsk);
}
