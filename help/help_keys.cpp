// The key that closes the help window.
#include "help/help_keys.h"

#include "platform/key_codes.h"

namespace kelmora::help {

bool closes_help(int key_code) {
    return key_code == keys::kEscape;
}

}  // namespace kelmora::help
