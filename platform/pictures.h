// Pictures loaded by path. A file that is missing or cannot be read gives no picture,
// and the caller keeps what it showed before.
//
// Every picture may have a version of twice the size for dense screens beside it, named
// the Qt way: "kep3.jpg" and "kep3@2x.jpg", ":/icon/101" and ":/icon/101@2x". On a screen
// whose device pixel ratio is above 1 the loaders give the @2x picture, with its device
// pixel ratio set to 2 so that it takes the place of the ordinary one. The ordinary file
// decides whether there is a picture at all: without it there is none, whatever @2x files
// lie beside it; without a fitting @2x file the ordinary one is shown.
#pragma once

#include <QPixmap>
#include <QRect>
#include <QString>
#include <optional>

namespace kelmora {

// The name of a picture's version of twice the size: "@2x" before the last extension of
// the file name, or at its end when the name has none.
QString double_size_name(const QString& path);

// A picture file (or resource) by its ordinary name, for a screen of the given device
// pixel ratio.
std::optional<QPixmap> load_picture(const QString& path, qreal device_pixel_ratio = 1);

// A JPEG or BMP file under the program folder, named the Windows way ("\Pic\kep.jpg").
std::optional<QPixmap> load_program_picture(const QString& backslash_path,
                                            qreal device_pixel_ratio = 1);

// The part of a picture under an area given in device-independent pixels, at the
// picture's own density.
QPixmap picture_part(const QPixmap& picture, const QRect& area);

}  // namespace kelmora
