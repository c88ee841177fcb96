// The program's built-in resources.
#include "platform/resources.h"

#include <QFile>

#include "platform/pictures.h"

namespace kelmora {

std::optional<QPixmap> resource_bitmap(int id, qreal device_pixel_ratio) {
    return load_picture(QStringLiteral(":/bitmap/%1").arg(id), device_pixel_ratio);
}

std::optional<QPixmap> resource_icon_picture(int id, qreal device_pixel_ratio) {
    return load_picture(QStringLiteral(":/icon/%1").arg(id), device_pixel_ratio);
}

QIcon resource_icon(int id) {
    QIcon icon;
    if (auto picture = resource_icon_picture(id)) icon.addPixmap(*picture);
    // Without an ordinary-size picture the icon stays empty and no dense picture is looked up.
    if (icon.isNull()) return icon;
    // Only a picture that load_picture returned with a ratio of exactly 2 is added as the dense
    // version.
    if (auto dense = resource_icon_picture(id, 2); dense && dense->devicePixelRatio() == 2)
        icon.addPixmap(*dense);
    return icon;
}

std::optional<QByteArray> resource_custom(int id, const char* type) {
    // Type "HANGOK" and id 3 give ":/HANGOK/3"; a resource that does not exist fails to open and
    // gives nothing.
    QFile file(QStringLiteral(":/%1/%2").arg(QLatin1String(type)).arg(id));
    if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
    return file.readAll();
}

std::optional<QPixmap> resource_picture(const char* name, qreal device_pixel_ratio) {
    return load_picture(QStringLiteral(":/pictures/%1").arg(QLatin1String(name)),
                        device_pixel_ratio);
}

}  // namespace kelmora
