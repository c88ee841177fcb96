// The program's folder and the current working folder.
#include "platform/paths.h"

#include <QCoreApplication>
#include <QDir>

namespace kelmora {

namespace {

QString& folder_override() {
    static QString folder;
    return folder;
}

}  // namespace

QString program_folder() {
    if (!folder_override().isEmpty()) return folder_override();
    return QCoreApplication::applicationDirPath();
}

void set_program_folder(const QString& folder) {
    folder_override() = folder;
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

}  // namespace kelmora
