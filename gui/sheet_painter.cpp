/*
 * Turns pages laid out by trelvo's contact-sheet code into Qt painting on any paged device.
 * print_sheets measures the device, asks for the page count and paints page after page with
 * paint_sheet, which draws a page's rectangles, filled regions, lines, dots and texts in that
 * order, so later kinds lie over earlier ones. The PDF functions set up an A4 writer at 1200 dpi,
 * either only to measure it or to paint into a memory buffer. print_sheets_safely paints a PDF
 * file chosen in a print dialog into memory and passes the bytes to gem_sikkert, while any other
 * printer is painted directly.
 */
#include "gui/sheet_painter.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDate>
#include <QPageLayout>
#include <QPainter>
#include <QPainterPath>
#include <QFile>
#include <QPdfWriter>
#include <QPrinter>
#include <QRegion>

#include "files/safe_save.h"

namespace {

QColor colour(raster::Colour c)
{
    // The colour keeps red in its lowest byte, green in the next and blue in the third; higher
    // bits are ignored.
    return QColor(static_cast<int>(c & 0xFF), static_cast<int>((c >> 8) & 0xFF), static_cast<int>((c >> 16) & 0xFF));
}

QString utf8(const std::string& s) { return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())); }

void dot(QPainter& p, const trelvo::SheetDot& d)
{
    // The layout gives a diameter; the ellipse is drawn round the centre with half of it as both
    // radii.
    const double r = d.diameter / 2.0;
    p.drawEllipse(QPointF(d.x, d.y), r, r);
}

}  // namespace

void paint_sheet(QPainter& p, const trelvo::SheetPage& page)
{
    p.save();
    p.setPen(Qt::NoPen);
    // Plain rectangles come first, under everything else on the page.
    for (const trelvo::PrintRect& r : page.rects) p.fillRect(QRect(r.x, r.y, r.width, r.height), colour(r.colour));

    for (const trelvo::SheetFill& f : page.fills) {
        // A path of the region's rectangles, so the PDF keeps the texture a vector clipped
        // by a vector outline.
        QPainterPath region;
        for (const trelvo::PrintRect& r : f.region) region.addRect(r.x, r.y, r.width, r.height);
        // WindingFill makes overlapping rectangles of one region join into one area, where the
        // default odd-even rule would cut holes where they overlap.
        region.setFillRule(Qt::WindingFill);
        if (f.solid) {
            // A solid fill is drawn whole, with no clip and no hatching.
            p.fillPath(region, Qt::black);
            continue;
        }
        p.save();
        // The hatch lines and dots may run past the region's edge; the clip trims them, and the
        // restore below drops the clip before the next fill.
        p.setClipPath(region);
        for (const trelvo::SheetLine& l : f.lines) {
            // Square caps reach the line's ends fully, so hatching meets the clipped edge without
            // gaps.
            p.setPen(QPen(Qt::black, l.width, Qt::SolidLine, Qt::SquareCap));
            p.drawLine(l.x1, l.y1, l.x2, l.y2);
        }
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::black);
        for (const trelvo::SheetDot& d : f.dots) dot(p, d);
        p.restore();
    }

    for (const trelvo::SheetLine& l : page.lines) {
        p.setPen(QPen(Qt::black, l.width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawLine(l.x1, l.y1, l.x2, l.y2);
    }
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::black);
    for (const trelvo::SheetDot& d : page.dots) dot(p, d);

    p.setBrush(Qt::NoBrush);
    p.setPen(Qt::black);
    for (const trelvo::SheetText& t : page.texts) {
        QFont font = p.font();
        // A zero or negative size from the layout is raised to 1, so the font still has a usable
        // size.
        font.setPixelSize(std::max(t.size, 1));
        font.setBold(t.bold);
        // Without ligatures: a search of the PDF for "file" must find "file", and a screen
        // reader must not meet a single "fi" sign.
        font.setStyleStrategy(QFont::PreferNoShaping);
        p.setFont(font);
        const Qt::Alignment align = t.align == trelvo::SheetText::Align::centre ? Qt::AlignHCenter
                                    : t.align == trelvo::SheetText::Align::right ? Qt::AlignRight
                                                                                  : Qt::AlignLeft;
        // The box is at least one pixel each way, so the eliding below always has a width to work
        // with.
        const QRect box(t.x, t.y, std::max(t.width, 1), std::max(t.height, 1));
        // A name too long for its cell is shortened with an ellipsis, never run into the next.
        const QString text = QFontMetrics(font, p.device()).elidedText(utf8(t.text), Qt::ElideRight, box.width());
        p.drawText(box, align | Qt::AlignTop | Qt::TextSingleLine, text);
    }
    p.restore();
}

trelvo::SheetOptions sheet_options_for(const QPagedPaintDevice& device, trelvo::SheetOptions options)
{
    options.page_width = device.width();
    options.page_height = device.height();
    // Dots per inch over 25.4 mm per inch gives dots per millimetre: 1200 dpi makes about 47.24.
    options.dots_per_mm = device.logicalDpiX() / 25.4;
    return options;
}

bool print_sheets(QPagedPaintDevice& device, const std::vector<trelvo::ClassPicture>& pictures,
                  trelvo::SheetOptions options)
{
    options = sheet_options_for(device, std::move(options));
    const int pages = trelvo::sheet_page_count(pictures, options);
    // With nothing to print the device is never begun, so no empty page or file is started.
    if (pages == 0) return false;
    QPainter p;
    if (!p.begin(&device)) return false;
    // One page's shapes at a time: a class's worth of pages never sits in memory at once.
    for (int i = 0; i < pages; ++i) {
        // begin() has already opened the first page, so a new page is asked for only before the
        // second and later ones.
        if (i > 0 && !device.newPage()) return false;
        paint_sheet(p, trelvo::lay_out_sheet(pictures, options, i));
    }
    // end() finishes the output, and its result is the result of the whole print.
    return p.end();
}

namespace {

void set_up(QPdfWriter& writer)
{
    writer.setCreator(QCoreApplication::applicationName());
    // 1200 dots per inch sets the units the layout works in.
    writer.setResolution(1200);
    writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(10, 10, 10, 10),
                                     QPageLayout::Millimeter));
}

}  // namespace

trelvo::SheetOptions pdf_sheet_options(trelvo::SheetOptions options)
{
    // The writer is only measured, never painted on, so the buffer stays empty.
    QBuffer nowhere;
    QPdfWriter writer(&nowhere);
    set_up(writer);
    return sheet_options_for(writer, std::move(options));
}

QByteArray sheets_pdf(const std::vector<trelvo::ClassPicture>& pictures, trelvo::SheetOptions options)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&buffer);
        set_up(writer);
        // On failure an empty array goes back; the writer ends with this block, before the bytes
        // are returned.
        if (!print_sheets(writer, pictures, std::move(options))) return {};
    }
    return bytes;
}

QString sheet_date() { return QDate::currentDate().toString(Qt::ISODate); }

bool print_sheets_safely(QPrinter& printer, const std::vector<trelvo::ClassPicture>& pictures,
                         trelvo::SheetOptions options)
{
    const QString pdf = printer.outputFileName();
    // A real printer, or a printer with no file named, is painted directly.
    if (printer.outputFormat() != QPrinter::PdfFormat || pdf.isEmpty())
        return print_sheets(printer, pictures, std::move(options));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&buffer);
        writer.setCreator(QCoreApplication::applicationName());
        // The dialog's resolution and page layout are copied, so the pages are laid out as they
        // would be on that printer.
        writer.setResolution(printer.resolution());
        writer.setPageLayout(printer.pageLayout());
        if (!print_sheets(writer, pictures, std::move(options))) return false;
    }
    // The lambda writes every byte and reports whether the stream is still good after it.
    return !trelvo::files::gem_sikkert(QFile::encodeName(pdf).toStdString(), [&](std::ostream& out) {
        out.write(bytes.constData(), static_cast<std::streamsize>(bytes.size()));
        return static_cast<bool>(out);
    });
}
