// Where a window stands on the screen, counted with the frame that the window manager draws
// around it.
#pragma once

#include <QMargins>
#include <QRect>

class QWidget;

namespace kelmora {

// The frame around a top-level window's client area, as the platform reports it at the
// moment. Until the window manager has framed the window (before it is shown, and for a
// moment after), the frame of `like`, a window of the same program that stands framed, is
// the best guess; without one, no frame.
QMargins frame_margins(const QWidget& window, const QWidget* like);

// A reported frame, or none where the report cannot be a frame around a client area of that
// size: a side below zero, or sides as wide as the window. X11 reports such frames when a
// window manager has not announced its frames yet and the window has just been resized.
QMargins plausible_frame(const QMargins& reported, const QSize& client);

// The top edge of a top-level window's frame (its client area's, while it has no frame).
int frame_top(const QWidget& window);

// The client area of a window of client size `client` and frame `frame` whose frame is
// centred across `across` (a window's or the screen's rectangle) with its top edge at
// `top`, kept inside `area` (the screen's available area): a window larger than the area
// keeps its title bar at the area's top left corner.
QRect client_area_at(const QRect& across, int top, const QSize& client, const QMargins& frame,
                     const QRect& area);

// The client area of a window whose frame stands centred on `across` both ways, kept
// inside `area` as client_area_at() keeps it.
QRect centred_client_area(const QRect& across, const QSize& client, const QMargins& frame,
                          const QRect& area);

// Centres the top-level `window`, framed by `frame`, on `across`, inside `area`.
void centre_window(QWidget& window, const QRect& across, const QMargins& frame, const QRect& area);

}  // namespace kelmora
