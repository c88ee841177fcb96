// The program's built-in resources, by number: bitmaps (the flags, 101-259), icons
// (the start button's pictures, 101-107), custom resources by type (the sounds "HANGOK")
// and named pictures. They live in Qt resources as :/bitmap/<n>, :/icon/<n>,
// :/<TYPE>/<n> and :/pictures/<name>. Pictures may have versions of twice the size for
// dense screens (:/icon/101@2x, :/pictures/background@2x.jpg): the functions that take a
// device pixel ratio give those above ratio 1, as load_picture does; an icon holds both.
#pragma once

#include <QByteArray>
#include <QIcon>
#include <QPixmap>
#include <optional>

namespace kelmora {

std::optional<QPixmap> resource_bitmap(int id, qreal device_pixel_ratio = 1);
std::optional<QPixmap> resource_icon_picture(int id, qreal device_pixel_ratio = 1);
QIcon resource_icon(int id);
std::optional<QByteArray> resource_custom(int id, const char* type);
std::optional<QPixmap> resource_picture(const char* name, qreal device_pixel_ratio = 1);

}  // namespace kelmora
