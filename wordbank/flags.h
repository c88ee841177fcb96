// The flag pictures of the countries: the flag of country c (ids 101 to 259) is the
// built-in bitmap with the same number.
#pragma once

#include <QPixmap>
#include <optional>

namespace kelmora::wordbank {

constexpr int kFirstFlagId = 101;
constexpr int kLastFlagId = 259;

// The flag field of the main window: every flag fits into it in its own proportions and
// fills it in width or in height.
constexpr int kFlagFieldWidth = 185;
constexpr int kFlagFieldHeight = 97;

// The flag of the country with this id, or nothing for an id that is no country or a
// picture that cannot be loaded. Needs a running QGuiApplication.
std::optional<QPixmap> flag_picture(int country_id);

}  // namespace kelmora::wordbank
