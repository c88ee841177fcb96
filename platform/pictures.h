// Pictures loaded by path. A file that is missing or cannot be read gives no picture,
// and the caller keeps what it showed before.
#pragma once

#include <QPixmap>
#include <optional>

namespace kelmora {

// A JPEG or BMP file under the program folder, named the Windows way ("\Pic\kep.jpg").
std::optional<QPixmap> load_program_picture(const QString& backslash_path);

}  // namespace kelmora
