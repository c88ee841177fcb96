// The program's folder and the player's folder of an installed program.
#pragma once

#include <QByteArray>
#include <QString>

namespace kelmora {

// The folder the program reads its pictures from, without a trailing separator: the folder
// of the program file, or the data folder of an installed program. Worked out anew from the
// running application each time.
QString program_folder();
// The same for a program file in `program_dir` (see installed_data_folder).
QString program_folder(const QString& program_dir, const QString& data_from_program);
// A file under the program folder named the Windows way: "\Pic\kep.jpg" is
// <program folder>/Pic/kep.jpg. Names are kept exactly (they are case-sensitive here).
QString program_file(const QString& backslash_path);

// An installed program has no Pic folder beside it; its pictures and music pieces lie in
// a data folder at `data_from_program` (a path relative to the program's folder, such as
// "../share/kelmora"). Returns that data folder, or an empty text when the program runs
// from its build folder (Pic beside it) or no data folder is found.
QString installed_data_folder(const QString& program_dir, const QString& data_from_program);

// The player's own folder: $XDG_DATA_HOME/kelmora, or <home>/.local/share/kelmora when
// XDG_DATA_HOME is unset, empty or relative (a relative one is invalid and ignored).
QString player_folder(const QString& xdg_data_home, const QString& home);
// The same in the bytes of the environment. A folder's name is bytes, which need not be
// UTF-8 (HOME=$'/tmp/\xe9home'): the player's folder keeps them, from the environment to
// the system calls, and never passes through a text.
QByteArray player_folder_bytes(const QByteArray& xdg_data_home, const QByteArray& home);

// The home folder: $HOME, or the account's home folder when HOME is unset or empty.
QString home_folder();
QByteArray home_folder_bytes();

// Creates `folder` and its missing parents with the permissions 0700. True when the folder
// exists afterwards; otherwise `error`, when given, receives the reason (an errno value).
bool make_player_folder(const QString& folder, int* error = nullptr);
bool make_player_folder(const QByteArray& folder, int* error = nullptr);

// Copies each shipped music piece (*.mid of `data_folder`) that `player_dir` does not hold
// yet. A file of the player is never replaced. Returns the names copied.
QStringList copy_missing_pieces(const QString& data_folder, const QString& player_dir);
QStringList copy_missing_pieces(const QString& data_folder, const QByteArray& player_dir);

// Where the program keeps its files: the folder of the score file and of the music pieces,
// in this system's bytes, and what went wrong on the way there.
struct PlayerFolder {
    // Empty when there is no such folder: no score file can be made and no piece plays.
    QByteArray folder;
    // What went wrong, for the error stream; empty when all went well.
    QByteArray problem;
};

// Works out where the program keeps its files. The program in its build folder keeps the
// folder it was started in (`started_in`). An installed program reads its pictures from
// the data folder and keeps its files in the player's folder, which it creates and fills
// with the missing shipped pieces; when that folder cannot be made it works from the data
// folder (the pieces still play, the score file reports that it cannot be written); where
// it may write into the data folder it keeps its files nowhere instead.
PlayerFolder settle_player_folder(const QString& program_dir, const QString& data_from_program,
                                  const QByteArray& xdg_data_home, const QByteArray& home,
                                  const QByteArray& started_in);
// The same for the running program, from its environment and the folder it was started in;
// says on the error stream what went wrong. Called once, by main.
QByteArray settle_player_folder();

}  // namespace kelmora
