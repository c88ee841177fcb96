// How the program comes up: the start-up window's button opens the game window.
#include "game/start.h"

#include "help/nev.h"

namespace kelmora::game {

void open_game_on_start(help::nev& startup, QPointer<jatek>& game, Surroundings surroundings,
                        std::function<void(jatek&)> opened) {
    QObject::connect(
        &startup, &help::nev::start_game, &startup,
        [&startup, &game, surroundings = std::move(surroundings), opened = std::move(opened)] {
            game = new jatek(surroundings);
            game->setAttribute(Qt::WA_DeleteOnClose);
            game->set_startup_window(&startup);
            if (opened) opened(*game);
            game->show();
            game->activateWindow();
        });
}

}  // namespace kelmora::game
