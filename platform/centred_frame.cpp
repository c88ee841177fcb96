/*
 * Tells once, at the window's first Expose after it is shown, whether the window manager's real
 * frame differs from the one the window was centred with.
 */
#include "platform/centred_frame.h"

#include <QEvent>

#include "platform/window_place.h"

namespace kelmora {

bool CentredFrame::framed_otherwise(const QWidget& window, const QEvent& event) {
    if (framed_ || event.type() != QEvent::Expose) return false;
    framed_ = true;
    return frame_margins(window, nullptr) != frame_;
}

}  // namespace kelmora
