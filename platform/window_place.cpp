// The places of windows on the screen.
#include "platform/window_place.h"

#include <QWidget>
#include <QWindow>
#include <algorithm>

namespace kelmora {

namespace {

// The frame that the platform reports for the window now. A widget keeps its own copy of the
// frame from the first time it was asked (QWidget::frameGeometry), which stays wrong when
// that was before the window manager framed the window; the platform reads it again after
// each change.
QMargins own_frame(const QWidget& window) {
    const QWindow* handle = window.windowHandle();
    if (!handle) return {};
    return plausible_frame(handle->frameMargins(), window.size());
}

}  // namespace

QMargins plausible_frame(const QMargins& reported, const QSize& client) {
    const bool negative =
        reported.left() < 0 || reported.top() < 0 || reported.right() < 0 || reported.bottom() < 0;
    const bool larger_than_the_window = reported.left() + reported.right() >= client.width() ||
                                        reported.top() + reported.bottom() >= client.height();
    return negative || larger_than_the_window ? QMargins() : reported;
}

QMargins frame_margins(const QWidget& window, const QWidget* like) {
    const QMargins own = own_frame(window);
    if (!own.isNull() || !like || !like->isVisible()) return own;
    return own_frame(*like);
}

int frame_top(const QWidget& window) {
    return window.geometry().top() - own_frame(window).top();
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

QRect centred_client_area(const QRect& across, const QSize& client, const QMargins& frame,
                          const QRect& area) {
    const int outer_height = client.height() + frame.top() + frame.bottom();
    return client_area_at(across, across.y() + (across.height() - outer_height) / 2, client, frame,
                          area);
}

void centre_window(QWidget& window, const QRect& across, const QMargins& frame, const QRect& area) {
    window.setGeometry(centred_client_area(across, window.size(), frame, area));
}

}  // namespace kelmora
