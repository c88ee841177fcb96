// The places of windows on the screen.
#include "platform/window_place.h"

#include <QWidget>
#include <algorithm>

namespace kelmora {

namespace {

QMargins own_frame(const QWidget& window) {
    const QRect outer = window.frameGeometry();
    const QRect inner = window.geometry();
    return {inner.left() - outer.left(), inner.top() - outer.top(), outer.right() - inner.right(),
            outer.bottom() - inner.bottom()};
}

}  // namespace

QMargins frame_margins(const QWidget& window, const QWidget* like) {
    const QMargins own = own_frame(window);
    if (!own.isNull() || !like || !like->isVisible()) return own;
    return own_frame(*like);
}

QRect client_area_at(const QRect& across, int top, const QSize& client, const QMargins& frame,
                     const QRect& area) {
    const int outer_width = client.width() + frame.left() + frame.right();
    const int outer_height = client.height() + frame.top() + frame.bottom();
    int left = across.x() + (across.width() - outer_width) / 2;
    // Inside the area; where it does not fit, its top left corner (the title bar) is.
    left = std::max(std::min(left, area.x() + area.width() - outer_width), area.x());
    top = std::max(std::min(top, area.y() + area.height() - outer_height), area.y());
    return {QPoint(left + frame.left(), top + frame.top()), client};
}

}  // namespace kelmora
