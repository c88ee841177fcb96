// Pictures loaded by path.
#include "platform/pictures.h"

#include "platform/paths.h"

namespace kelmora {

std::optional<QPixmap> load_program_picture(const QString& backslash_path) {
    QPixmap picture;
    if (!picture.load(program_file(backslash_path))) return std::nullopt;
    return picture;
}

}  // namespace kelmora
