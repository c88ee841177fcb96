// The keys that press the button of the start-up and about window.
#include "help/nev_keys.h"

#include "platform/key_codes.h"

namespace kelmora::help {

bool presses_nev_button(int key_code) {
    return key_code == keys::kEscape || key_code == keys::kSpace;
}

}  // namespace kelmora::help
