// The program's built-in resources, by number: bitmaps (the flags, 101-259), icons
// (the start button's pictures, 101-107), custom resources by type (the sounds "HANGOK")
// and named pictures. They live in Qt resources as :/bitmap/<n>, :/icon/<n>,
// :/<TYPE>/<n> and :/pictures/<name>.
#pragma once

#include <QByteArray>
#include <QIcon>
#include <QPixmap>
#include <optional>

namespace kelmora {

std::optional<QPixmap> resource_bitmap(int id);
std::optional<QPixmap> resource_icon_picture(int id);
QIcon resource_icon(int id);
std::optional<QByteArray> resource_custom(int id, const char* type);
std::optional<QPixmap> resource_picture(const char* name);

}  // namespace kelmora
