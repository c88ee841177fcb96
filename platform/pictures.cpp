// Pictures loaded by path, at the density of the screen.
#include "platform/pictures.h"

#include <QFileInfo>

#include "platform/paths.h"

namespace kelmora {

QString double_size_name(const QString& path) {
    const qsizetype slash = path.lastIndexOf(u'/');
    const qsizetype dot = path.lastIndexOf(u'.');
    // A dot at the very start of the file name does not count as an extension, so "/x/.h" gives
    // "/x/.h@2x". With no slash, slash + 1 is 0, so "a.jpg" still splits at its dot.
    if (dot <= slash + 1) return path + QStringLiteral("@2x");
    return path.left(dot) + QStringLiteral("@2x") + path.mid(dot);
}

std::optional<QPixmap> load_picture(const QString& path, qreal device_pixel_ratio) {
    QPixmap picture;
    if (!picture.load(path)) return std::nullopt;
    // The ordinary picture is always returned at ratio 1, whatever the load gave it, so the
    // fallbacks below stay the same size on screen.
    picture.setDevicePixelRatio(1);
    // Any ratio above 1, such as 1.5, looks for the @2x file.
    if (device_pixel_ratio <= 1) return picture;
    QPixmap dense;
    // Only a picture of exactly twice the size takes the ordinary one's place.
    if (!dense.load(double_size_name(path)) || dense.size() != picture.size() * 2) return picture;
    // A 20 x 12 dense picture at ratio 2 measures 10 x 6 device-independent pixels, the same as
    // the ordinary one.
    dense.setDevicePixelRatio(2);
    return dense;
}

std::optional<QPixmap> load_program_picture(const QString& backslash_path,
                                            qreal device_pixel_ratio) {
    return load_picture(program_file(backslash_path), device_pixel_ratio);
}

QPixmap picture_part(const QPixmap& picture, const QRect& area) {
    const qreal ratio = picture.devicePixelRatio();
    // The area is scaled by the picture's ratio and rounded: at ratio 2, the area (225, 0, 75, 75)
    // becomes the pixels (450, 0, 150, 150).
    const QRect pixels(QPoint(qRound(area.x() * ratio), qRound(area.y() * ratio)),
                       QSize(qRound(area.width() * ratio), qRound(area.height() * ratio)));
    QPixmap part = picture.copy(pixels);
    part.setDevicePixelRatio(ratio);
    return part;
}

}  // namespace kelmora
