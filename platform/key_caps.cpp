// Key caps from an XKB keymap.
#include "platform/key_caps.h"

#include <xkbcommon/xkbcommon.h>

#include "platform/key_codes.h"

namespace kelmora::keys {

// Takes its own reference to the keymap, released in the destructor. For each layout it records
// which tile letters some main-block key carries on its cap, so that code() can skip a place
// letter that the layout already has on a key. For example, de's keycode 47 types ö, so bit 192 is
// set.
KeyCaps::KeyCaps(xkb_keymap* keymap) : keymap_(xkb_keymap_ref(keymap)) {
    const xkb_layout_index_t layouts = xkb_keymap_num_layouts(keymap_);
    letters_.assign(layouts, {});
    const xkb_keycode_t last = xkb_keymap_max_keycode(keymap_);
    for (xkb_layout_index_t layout = 0; layout < layouts; ++layout) {
        for (xkb_keycode_t key = xkb_keymap_min_keycode(keymap_); key <= last; ++key) {
            // Only the keys that a player presses for letters: a spare keycode that a tool
            // has bound to a letter for a while is no key of the layout.
            if (!is_main_block_key(key)) continue;
            if (const int code = code_of_letter(cap(key, layout))) {
                letters_[layout].set(static_cast<std::size_t>(code));
            }
        }
    }
}

KeyCaps::~KeyCaps() {
    xkb_keymap_unref(keymap_);
}

std::unique_ptr<KeyCaps> KeyCaps::from_names(const std::string& layouts,
                                             const std::string& variants) {
    // Ignores the XKB_DEFAULT_* environment variables, so the keymap depends only on the names
    // given; compile messages below critical are dropped.
    xkb_context* context = xkb_context_new(XKB_CONTEXT_NO_ENVIRONMENT_NAMES);
    if (!context) return nullptr;
    xkb_context_set_log_level(context, XKB_LOG_LEVEL_CRITICAL);
    const xkb_rule_names names = {"evdev", "pc105", layouts.c_str(), variants.c_str(), nullptr};
    xkb_keymap* keymap = xkb_keymap_new_from_names(context, &names, XKB_KEYMAP_COMPILE_NO_FLAGS);
    xkb_context_unref(context);
    if (!keymap) return nullptr;
    auto caps = std::make_unique<KeyCaps>(keymap);
    // The KeyCaps holds its own reference, so this one is released.
    xkb_keymap_unref(keymap);
    return caps;
}

char32_t KeyCaps::cap(unsigned keycode, unsigned layout) const {
    if (keycode < xkb_keymap_min_keycode(keymap_) || keycode > xkb_keymap_max_keycode(keymap_)) {
        return 0;
    }
    const xkb_layout_index_t layouts = xkb_keymap_num_layouts_for_key(keymap_, keycode);
    if (layouts == 0) return 0;
    // A key defined for fewer layouts than the keymap has wraps, as XKB does.
    const xkb_layout_index_t effective = layout % layouts;
    const xkb_keysym_t* syms = nullptr;
    // Level 0 is the key with no modifier. A key with no symbol or several symbols there has no
    // cap, and a keysym with no character, such as a dead key, gives 0.
    const int count = xkb_keymap_key_get_syms_by_level(keymap_, keycode, effective, 0, &syms);
    if (count != 1) return 0;
    return xkb_keysym_to_utf32(syms[0]);
}

// Unlike cap(), any number of symbols counts and the symbol need not map to a character, so a dead
// key gives true.
bool KeyCaps::has_symbol(unsigned keycode, unsigned layout) const {
    if (keycode < xkb_keymap_min_keycode(keymap_) || keycode > xkb_keymap_max_keycode(keymap_)) {
        return false;
    }
    const xkb_layout_index_t layouts = xkb_keymap_num_layouts_for_key(keymap_, keycode);
    if (layouts == 0) return false;
    const xkb_keysym_t* syms = nullptr;
    return xkb_keymap_key_get_syms_by_level(keymap_, keycode, layout % layouts, 0, &syms) > 0;
}

// A layout index past the keymap's layouts gets an empty set, so every Hungarian place then
// chooses its letter.
LettersOnCaps KeyCaps::letters(unsigned layout) const {
    return layout < letters_.size() ? letters_[layout] : LettersOnCaps{};
}

// For example, us keycode 47 types ';', which is no tile letter, and us has no É on its caps, so
// the place gives 186.
int KeyCaps::code(unsigned keycode, unsigned layout) const {
    return code_of_cap(cap(keycode, layout), keycode, letters(layout));
}

}  // namespace kelmora::keys
