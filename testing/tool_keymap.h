// A keymap for the window tests whose answer differs from that of no keymap: a key off the
// letters' block (a keycode that a tool binds for a moment) typed Q. It notes which window
// asked.
#pragma once

#include <QStringList>
#include <memory>

#include "platform/keys_qt.h"

namespace kelmora::testing {

class ToolKeymap : public keys::Keymap {
  public:
    // The caps of the "us" layout.
    ToolKeymap();
    ~ToolKeymap() override;
    const keys::KeyCaps* caps() override;
    int typed_by_spare_key(const QKeyEvent&) override;
    // The object names of the windows that asked about a spare key ("jatek" for the game
    // window), in order.
    QStringList asked_by;

  private:
    std::unique_ptr<keys::KeyCaps> caps_;
};

}  // namespace kelmora::testing
