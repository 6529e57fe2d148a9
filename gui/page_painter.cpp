#include "gui/page_painter.h"

#include <QPagedPaintDevice>
#include <QPainter>

namespace {

QColor colour(raster::Colour c)
{
    return QColor(static_cast<int>(c & 0xFF), static_cast<int>((c >> 8) & 0xFF),
                  static_cast<int>((c >> 16) & 0xFF));
}

}  // namespace

bool paint_page(QPagedPaintDevice& printer, const trelvo::PrintPage& page)
{
    QPainter p;
    if (!p.begin(&printer)) return false;
    p.setPen(Qt::NoPen);
    for (const trelvo::PrintRect& r : page.rects)
        p.fillRect(QRect(r.x, r.y, r.width, r.height), colour(r.colour));

    // The name goes on last, so a drawing area made smaller than the picture cannot hide it.
    if (!page.name.empty()) {
        p.setBrush(Qt::NoBrush);
        p.setBackgroundMode(Qt::TransparentMode);
        p.setPen(Qt::black);
        const QString name = QString::fromUtf8(page.name.data(), static_cast<qsizetype>(page.name.size()));
        const QRect room(page.name_x, page.name_y, std::max(printer.width() - page.name_x, 1),
                         std::max(p.fontMetrics().height() * 2, 1));
        p.drawText(room, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, name);
    }
    return p.end();
}

QImage canvas_image(const raster::Canvas& canvas)
{
    if (canvas.width() <= 0 || canvas.height() <= 0) return QImage();
    // 0x00BBGGRR words lie in memory as R, G, B, unused: RGBX8888 on a little-endian machine.
    static_assert(Q_BYTE_ORDER == Q_LITTLE_ENDIAN);
    const QImage view(reinterpret_cast<const uchar*>(canvas.pixels().data()), canvas.width(),
                      canvas.height(), static_cast<qsizetype>(canvas.width()) * 4,
                      QImage::Format_RGBX8888);
    return view.convertToFormat(QImage::Format_RGB32);
}
