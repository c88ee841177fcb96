// The program's folder, the current working folder, and the player's folder of an
// installed program.
#include "platform/paths.h"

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

QString current_folder() {
    return QDir::currentPath();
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

QString player_folder(const QString& xdg_data_home, const QString& home) {
    QString base = xdg_data_home;
    if (base.isEmpty() || QDir::isRelativePath(base)) base = home + QStringLiteral("/.local/share");
    return QDir::cleanPath(base + QStringLiteral("/kelmora"));
}

bool make_player_folder(const QString& folder, int* error) {
    const QString clean = QDir::cleanPath(folder);
    if (QFileInfo(clean).isDir()) return true;
    // Parents first, each one 0700 when we make it, as the base directory rules ask.
    const qsizetype cut = clean.lastIndexOf(QLatin1Char('/'));
    if (cut > 0 && !make_player_folder(clean.left(cut), error)) return false;
    if (::mkdir(QFile::encodeName(clean).constData(), 0700) == 0) return true;
    const int failure = errno;
    if (failure == EEXIST && QFileInfo(clean).isDir()) return true;  // made meanwhile
    if (error) *error = failure == EEXIST ? ENOTDIR : failure;
    return false;
}

QStringList copy_missing_pieces(const QString& data_folder, const QString& player_dir) {
    QStringList copied;
    const QDir data(data_folder);
    const QDir player(player_dir);
    const QStringList pieces =
        data.entryList({QStringLiteral("*.mid")}, QDir::Files | QDir::Readable, QDir::Name);
    for (const QString& name : pieces) {
        const QString target = player.filePath(name);
        // A link of the player's that points nowhere is still the player's name.
        if (QFileInfo(target).exists() || QFileInfo(target).isSymLink()) continue;
        // QFile::copy never replaces an existing file, also when one appears meanwhile.
        if (QFile::copy(data.filePath(name), target)) copied << name;
    }
    return copied;
}

QString settle_in_player_folder(const QString& program_dir, const QString& data_from_program,
                                const QString& xdg_data_home, const QString& home) {
    const QString data = installed_data_folder(program_dir, data_from_program);
    if (data.isEmpty()) return {};
    const QString player = player_folder(xdg_data_home, home);
    int error = EACCES;
    if (make_player_folder(player, &error) && QDir::setCurrent(player)) {
        copy_missing_pieces(data, player);
        return {};
    }
    const QString problem = QStringLiteral("cannot use the folder %1 (%2): scores cannot be kept")
                                .arg(player, QString::fromLocal8Bit(std::strerror(error)));
    // The data folder belongs to the installation. Where we may write into it (root, or a
    // tree the player installed) the game works in an emptied folder instead, so that no
    // score file can be made anywhere.
    if (::access(QFile::encodeName(data).constData(), W_OK) != 0) {
        QDir::setCurrent(data);
        return problem;
    }
    QByteArray scratch = QFile::encodeName(QDir::tempPath() + QStringLiteral("/kelmora-XXXXXX"));
    if (::mkdtemp(scratch.data()) && ::chdir(scratch.constData()) == 0)
        ::rmdir(scratch.constData());
    return problem + QStringLiteral(", and the music pieces do not play");
}

QString home_folder() {
    const QString home = qEnvironmentVariable("HOME");
    if (!home.isEmpty()) return home;
    const struct passwd* entry = ::getpwuid(::geteuid());
    if (entry && entry->pw_dir && *entry->pw_dir) return QFile::decodeName(entry->pw_dir);
    return QDir::rootPath();
}

void settle_in_player_folder() {
    const QString problem = settle_in_player_folder(
        QCoreApplication::applicationDirPath(), QStringLiteral(KELMORA_DATA_FROM_PROGRAM),
        qEnvironmentVariable("XDG_DATA_HOME"), home_folder());
    if (!problem.isEmpty())
        std::fprintf(stderr, "kelmora: %s\n", problem.toLocal8Bit().constData());
}

}  // namespace kelmora
