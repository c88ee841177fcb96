// The key that closes the help window, by key code (as platform/key_codes.h).
#pragma once

namespace kelmora::help {

// Whether the key closes the help window: Escape.
bool closes_help(int key_code);

}  // namespace kelmora::help
