// The keys that press the button of the start-up and about window, by key code (as
// platform/key_codes.h).
#pragma once

namespace kelmora::help {

// Whether the key presses the window's button ("&Kezdés", "&Vissza"): Escape or Space.
bool presses_nev_button(int key_code);

}  // namespace kelmora::help
