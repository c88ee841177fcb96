// How the program comes up: the start-up window's button opens the game window.
#pragma once

#include <QPointer>
#include <functional>

#include "game/jatek.h"

namespace kelmora::help {
class nev;
}

namespace kelmora::game {

// Opens the game window, once, when `startup` asks for the game: it deletes itself when it
// closes (`game` then reads null), closes the start-up window as it loads and takes the
// keyboard. The window keeps its scores and finds its music where `surroundings` say.
// `opened`, when given, sees the new window before it shows.
void open_game_on_start(help::nev& startup, QPointer<jatek>& game, Surroundings surroundings,
                        std::function<void(jatek&)> opened = {});

}  // namespace kelmora::game
