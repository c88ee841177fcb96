// File names as this system keeps them: bytes, mostly UTF-8 but not always. A name travels
// through QString with each byte that is not part of valid UTF-8 held as the lone surrogate
// U+DC00 + byte, so that any name can be listed and opened again by its exact bytes.
#pragma once

#include <QString>
#include <QStringList>
#include <string>
#include <string_view>

namespace kelmora::audio {

QString name_from_bytes(std::string_view bytes);
std::string name_to_bytes(const QString& name);
// The name as a player reads it: every byte that is not UTF-8 shows as U+FFFD.
QString shown_name(const QString& name);

// The names of the files in `folder` (bytes) that end in ".mid" in any case, sorted by name
// without regard to case.
QStringList midi_files_in(const std::string& folder);

}  // namespace kelmora::audio
