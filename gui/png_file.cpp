#include "gui/png_file.h"

#include <QImage>
#include <QImageWriter>
#include <QSaveFile>

QString write_png(const raster::Canvas& canvas, const QString& path)
{
    // 0x00BBGGRR words lie in memory as R, G, B, unused: RGBX8888 on a little-endian
    // machine, so the encoder reads the canvas in place.
    static_assert(Q_BYTE_ORDER == Q_LITTLE_ENDIAN);
    const QImage view(reinterpret_cast<const uchar*>(canvas.pixels().data()), canvas.width(),
                      canvas.height(), static_cast<qsizetype>(canvas.width()) * 4,
                      QImage::Format_RGBX8888);

    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) return file.errorString();
    QImageWriter writer(&file, "png");
    if (!writer.write(view)) {
        file.cancelWriting();
        return writer.errorString();
    }
    if (!file.commit()) return file.errorString();
    return {};
}
