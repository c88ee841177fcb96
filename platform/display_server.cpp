// The display server of the program's windows.
#include "platform/display_server.h"

#include <cstdlib>
#include <cstring>

namespace kelmora {

namespace {

constexpr const char* kPlatformVariable = "QT_QPA_PLATFORM";

bool is_set(const char* name) {
    const char* value = std::getenv(name);
    return value && *value;
}

}  // namespace

bool prefer_x11_in_wayland_session(int argc, char** argv) {
    // An explicit platform in the environment, or a session lacking either display, leaves the
    // choice to Qt.
    if (is_set(kPlatformVariable) || !is_set("WAYLAND_DISPLAY") || !is_set("DISPLAY")) {
        return false;
    }
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "-platform") == 0 || std::strcmp(argv[i], "--platform") == 0) {
            return false;
        }
    }
    // "xcb;wayland" makes Qt try the X server first and fall back to Wayland; the result reports
    // whether setenv succeeded.
    return setenv(kPlatformVariable, "xcb;wayland", 1) == 0;
}

void forget_display_choice() {
    unsetenv(kPlatformVariable);
}

}  // namespace kelmora
