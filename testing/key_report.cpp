// The process probe's line about a key pressed on the game window.
#include "testing/key_report.h"

#include <QKeyEvent>
#include <QString>

#include "game/rules.h"
#include "platform/key_codes.h"
#include "platform/keys_qt.h"

namespace kelmora::testing {

namespace {

std::string tile_letter(int tile) {
    const char32_t letter = tile ? game::kTileLetters[tile - 1] : U'.';
    return QString::fromUcs4(&letter, 1).toStdString();
}

}  // namespace

std::string key_report(const QKeyEvent& key, keys::Keymap* keymap) {
    const int tile = keys::tile_for_key(keys::virtual_key(key, keymap, true));
    // The tile of the character Qt typed for the key, as a text box would receive it.
    const QString text = key.text();
    const int typed =
        text.size() == 1 ? keys::tile_for_key(keys::code_of_letter(text.at(0).unicode())) : 0;
    return "key " + std::to_string(key.nativeScanCode()) + " " + tile_letter(tile) + " " +
           tile_letter(typed);
}

}  // namespace kelmora::testing
