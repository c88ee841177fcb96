// The caps of the keys in a keyboard layout, read from an XKB keymap: which letter each key
// chooses in each of the keymap's layouts.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/key_codes.h"

struct xkb_keymap;

namespace kelmora::keys {

class KeyCaps {
  public:
    // Takes a reference of its own to the keymap.
    explicit KeyCaps(xkb_keymap* keymap);
    ~KeyCaps();
    KeyCaps(const KeyCaps&) = delete;
    KeyCaps& operator=(const KeyCaps&) = delete;

    // A keymap compiled from the system's XKB data (rules "evdev", model "pc105") for one
    // or more layouts ("hu", "us,hu"), with their variants; null when it does not compile.
    static std::unique_ptr<KeyCaps> from_names(const std::string& layouts,
                                               const std::string& variants = {});

    // The key code (as key_codes.h) of the letter chosen by X keycode `keycode` while layout
    // `layout` (the XKB group, from 0) is active, or 0 when the key chooses no letter.
    int code(unsigned keycode, unsigned layout) const;
    // The character the key types with no modifier in that layout (0 for none).
    char32_t cap(unsigned keycode, unsigned layout) const;
    // Whether the key has a symbol with no modifier in that layout (a dead key has one; a
    // spare keycode that nothing is bound to has none).
    bool has_symbol(unsigned keycode, unsigned layout) const;
    // The key codes of the tile letters on the caps of the layout's keys of the main block.
    LettersOnCaps letters(unsigned layout) const;

  private:
    xkb_keymap* keymap_;
    std::vector<LettersOnCaps> letters_;  // per layout of the keymap
};

}  // namespace kelmora::keys
