// Which of the desktop's display servers the program's windows go to.
#pragma once

namespace kelmora {

// Before the application object is made. In a Wayland session that also runs an X server
// for X programs (XWayland: both WAYLAND_DISPLAY and DISPLAY are set), the windows go to
// the X server, unless the player chose a platform (QT_QPA_PLATFORM, -platform). There the
// program reads the keyboard's keymap, its windows and boxes stand where it puts them, and
// the window manager draws their frames. Wayland stays the fallback when the X server
// cannot be reached. Returns whether it made the choice; then, once the application exists,
// forget_display_choice() keeps it from programs the game might start.
bool prefer_x11_in_wayland_session(int argc, char** argv);
void forget_display_choice();

}  // namespace kelmora
