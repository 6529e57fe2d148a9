#include "gui/png_file.h"

#include <QBuffer>
#include <QImage>
#include <QImageWriter>

#include "app/file_reasons.h"
#include "files/safe_save.h"

QString write_png(const raster::Canvas& canvas, const std::string& path, trelvo::Language language)
{
    // 0x00BBGGRR words lie in memory as R, G, B, unused: RGBX8888 on a little-endian
    // machine, so the encoder reads the canvas in place.
    static_assert(Q_BYTE_ORDER == Q_LITTLE_ENDIAN);
    const QImage view(reinterpret_cast<const uchar*>(canvas.pixels().data()), canvas.width(),
                      canvas.height(), static_cast<qsizetype>(canvas.width()) * 4,
                      QImage::Format_RGBX8888);

    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "png");
    if (!writer.write(view)) return writer.errorString();

    const std::error_code e = trelvo::files::gem_sikkert(path, [&](std::ostream& out) {
        out.write(png.constData(), static_cast<std::streamsize>(png.size()));
        return static_cast<bool>(out);
    });
    if (!e) return {};
    return QString::fromStdString(trelvo::grund_tekst(trelvo::files::grund_af(e), 0, e.message(),
                                                      language == trelvo::Language::english));
}
