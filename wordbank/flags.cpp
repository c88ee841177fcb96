// The flag pictures of the countries, built in as the resources :/bitmap/101 to :/bitmap/259.
#include "wordbank/flags.h"

#include "platform/resources.h"

namespace kelmora::wordbank {

std::optional<QPixmap> flag_picture(int country_id) {
    if (country_id < kFirstFlagId || country_id > kLastFlagId) return std::nullopt;
    return resource_bitmap(country_id);
}

}  // namespace kelmora::wordbank
