// The program's built-in resources.
#include "platform/resources.h"

#include <QFile>

namespace kelmora {

namespace {

std::optional<QPixmap> load(const QString& path) {
    QPixmap picture;
    if (!picture.load(path)) return std::nullopt;
    return picture;
}

}  // namespace

std::optional<QPixmap> resource_bitmap(int id) {
    return load(QStringLiteral(":/bitmap/%1").arg(id));
}

std::optional<QPixmap> resource_icon_picture(int id) {
    return load(QStringLiteral(":/icon/%1").arg(id));
}

QIcon resource_icon(int id) {
    if (auto picture = resource_icon_picture(id)) return QIcon(*picture);
    return {};
}

std::optional<QByteArray> resource_custom(int id, const char* type) {
    QFile file(QStringLiteral(":/%1/%2").arg(QLatin1String(type)).arg(id));
    if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
    return file.readAll();
}

std::optional<QPixmap> resource_picture(const char* name) {
    return load(QStringLiteral(":/pictures/%1").arg(QLatin1String(name)));
}

}  // namespace kelmora
