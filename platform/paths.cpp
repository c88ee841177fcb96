// The program's folder and the player's folder of an installed program.
#include "platform/paths.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>

#ifndef KELMORA_DATA_FROM_PROGRAM
#define KELMORA_DATA_FROM_PROGRAM "../share/kelmora"
#endif

namespace kelmora {

QString program_folder() {
    return program_folder(QCoreApplication::applicationDirPath(),
                          QStringLiteral(KELMORA_DATA_FROM_PROGRAM));
}

QString program_folder(const QString& program_dir, const QString& data_from_program) {
    const QString data = installed_data_folder(program_dir, data_from_program);
    return data.isEmpty() ? program_dir : data;
}

QString program_file(const QString& backslash_path) {
    QString relative = backslash_path;
    relative.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (!relative.startsWith(QLatin1Char('/'))) relative.prepend(QLatin1Char('/'));
    return program_folder() + relative;
}

QString installed_data_folder(const QString& program_dir, const QString& data_from_program) {
    const QDir program(program_dir);
    if (QFileInfo(program.filePath(QStringLiteral("Pic"))).isDir()) return {};
    const QString data = QDir::cleanPath(program.filePath(data_from_program));
    if (!QFileInfo(data + QStringLiteral("/Pic")).isDir()) return {};
    return data;
}

namespace {

// A path cleaned as QDir::cleanPath cleans it ("." and empty parts go, ".." takes the part
// before it), byte by byte.
QByteArray clean_path(const QByteArray& path) {
    const bool absolute = path.startsWith('/');
    QList<QByteArray> parts;
    for (const QByteArray& part : path.split('/')) {
        if (part.isEmpty() || part == ".") continue;
        if (part == ".." && !parts.isEmpty() && parts.last() != "..") {
            parts.removeLast();
            continue;
        }
        if (part == ".." && absolute) continue;  // nothing is above the root
        parts << part;
    }
    const QByteArray joined = parts.join('/');
    if (absolute) return '/' + joined;
    return joined.isEmpty() ? QByteArray(".") : joined;
}

bool is_folder(const QByteArray& path) {
    struct stat st {};
    return ::stat(path.constData(), &st) == 0 && S_ISDIR(st.st_mode);
}

// Copies `from` to `to`, which must not exist yet (also when it appears meanwhile); the
// copy gets the permissions of the original.
bool copy_new_file(const QByteArray& from, const QByteArray& to) {
    const int in = ::open(from.constData(), O_RDONLY | O_CLOEXEC);
    if (in < 0) return false;
    struct stat st {};
    if (::fstat(in, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(in);
        return false;
    }
    const int out =
        ::open(to.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, st.st_mode & 0777);
    if (out < 0) {
        ::close(in);
        return false;
    }
    bool ok = true;
    char buffer[65536];
    for (;;) {
        const ssize_t got = ::read(in, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) {
            ok = got == 0;
            break;
        }
        for (ssize_t done = 0; done < got;) {
            const ssize_t put = ::write(out, buffer + done, static_cast<std::size_t>(got - done));
            if (put < 0 && errno == EINTR) continue;
            if (put <= 0) {
                ok = false;
                break;
            }
            done += put;
        }
        if (!ok) break;
    }
    ::close(in);
    if (::close(out) != 0) ok = false;
    if (!ok) ::unlink(to.constData());  // no half piece is left under the player's name
    return ok;
}

}  // namespace

QString player_folder(const QString& xdg_data_home, const QString& home) {
    return QFile::decodeName(
        player_folder_bytes(QFile::encodeName(xdg_data_home), QFile::encodeName(home)));
}

QByteArray player_folder_bytes(const QByteArray& xdg_data_home, const QByteArray& home) {
    QByteArray base = xdg_data_home;
    if (!base.startsWith('/')) base = home + "/.local/share";  // unset, empty or relative
    return clean_path(base + "/kelmora");
}

bool make_player_folder(const QString& folder, int* error) {
    return make_player_folder(QFile::encodeName(folder), error);
}

bool make_player_folder(const QByteArray& folder, int* error) {
    const QByteArray clean = clean_path(folder);
    if (is_folder(clean)) return true;
    // Parents first, each one 0700 when we make it, as the base directory rules ask.
    const qsizetype cut = clean.lastIndexOf('/');
    if (cut > 0 && !make_player_folder(clean.left(cut), error)) return false;
    if (::mkdir(clean.constData(), 0700) == 0) return true;
    int failure = errno;
    if (failure == EEXIST) {
        // Something stands there: a folder made meanwhile, a file, or a link whose own
        // failure (a loop, a place that does not exist) is the reason to give.
        struct stat st {};
        if (::stat(clean.constData(), &st) == 0) {
            if (S_ISDIR(st.st_mode)) return true;
            failure = ENOTDIR;
        } else {
            failure = errno;
        }
    }
    if (error) *error = failure;
    return false;
}

QStringList copy_missing_pieces(const QString& data_folder, const QString& player_dir) {
    return copy_missing_pieces(data_folder, QFile::encodeName(player_dir));
}

QStringList copy_missing_pieces(const QString& data_folder, const QByteArray& player_dir) {
    QStringList copied;
    const QDir data(data_folder);
    const QStringList pieces =
        data.entryList({QStringLiteral("*.mid")}, QDir::Files | QDir::Readable, QDir::Name);
    for (const QString& name : pieces) {
        const QByteArray target = player_dir + '/' + QFile::encodeName(name);
        // Any name of the player's, a link that points nowhere included, is kept.
        struct stat st {};
        if (::lstat(target.constData(), &st) == 0) continue;
        if (copy_new_file(QFile::encodeName(data.filePath(name)), target)) copied << name;
    }
    return copied;
}

PlayerFolder settle_player_folder(const QString& program_dir, const QString& data_from_program,
                                  const QByteArray& xdg_data_home, const QByteArray& home,
                                  const QByteArray& started_in) {
    const QString data = installed_data_folder(program_dir, data_from_program);
    if (data.isEmpty()) return {started_in, {}};
    const QByteArray player = player_folder_bytes(xdg_data_home, home);
    int error = EACCES;
    if (make_player_folder(player, &error)) {
        copy_missing_pieces(data, player);
        return {player, {}};
    }
    const QByteArray problem = "cannot use the folder " + player + " (" +
                               QByteArray(std::strerror(error)) + "): scores cannot be kept";
    // The data folder belongs to the installation. Where we may write into it (root, or a
    // tree the player installed) the game keeps its files nowhere, so that no score file can
    // be made anywhere.
    const QByteArray data_bytes = QFile::encodeName(data);
    if (::access(data_bytes.constData(), W_OK) != 0) return {data_bytes, problem};
    return {{}, problem + ", and the music pieces do not play"};
}

QString home_folder() {
    return QFile::decodeName(home_folder_bytes());
}

QByteArray home_folder_bytes() {
    const QByteArray home = qgetenv("HOME");
    if (!home.isEmpty()) return home;
    const struct passwd* entry = ::getpwuid(::geteuid());
    if (entry && entry->pw_dir && *entry->pw_dir) return QByteArray(entry->pw_dir);
    return "/";
}

QByteArray settle_player_folder() {
    QByteArray started_in;
    std::error_code failed;
    const std::filesystem::path here = std::filesystem::current_path(failed);
    if (!failed) started_in = QByteArray::fromStdString(here.native());
    const PlayerFolder settled = settle_player_folder(
        QCoreApplication::applicationDirPath(), QStringLiteral(KELMORA_DATA_FROM_PROGRAM),
        qgetenv("XDG_DATA_HOME"), home_folder_bytes(), started_in);
    if (!settled.problem.isEmpty())
        std::fprintf(stderr, "kelmora: %s\n", settled.problem.constData());
    return settled.folder;
}

}  // namespace kelmora
