// The program's folder and the current working folder.
#include "platform/paths.h"

#include <QCoreApplication>
#include <QDir>

namespace kelmora {

QString program_folder() {
    return QCoreApplication::applicationDirPath();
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
