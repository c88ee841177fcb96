// A window that centres itself again once the window manager has framed it.
#pragma once

#include <QMargins>

class QEvent;
class QWidget;

namespace kelmora {

// A window centred before the window manager framed it counts a guessed frame. This remembers
// the frame it was centred with, and tells at the first sight of the window once shown (the
// first Expose of its window handle) whether the real frame differs, so that the window
// centres itself again.
class CentredFrame {
  public:
    // The window was centred counting `frame`.
    void centred_with(const QMargins& frame) { frame_ = frame; }
    // Whether `event`, an event of the top-level `window`'s handle, is the window's first
    // Expose with a frame other than the one it was centred with.
    bool framed_otherwise(const QWidget& window, const QEvent& event);

  private:
    bool framed_ = false;  // the window has been seen framed once shown
    QMargins frame_;       // the frame that the window was centred with
};

}  // namespace kelmora
