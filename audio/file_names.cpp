// File names between bytes and QString.
#include "audio/file_names.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "platform/utf8.h"

namespace kelmora::audio {

namespace {

// An undecodable byte b is held as U+DC00 + b; name_to_bytes turns only U+DC80 to U+DCFF back into
// raw bytes, e.g. a lone 0xE9 becomes U+DCE9.
constexpr char32_t kEscape = 0xDC00;

}  // namespace

// An invalid position consumes just one byte, so decoding starts afresh at the next byte; "caf"
// followed by a lone 0xE9 gives "caf" + U+DCE9.
QString name_from_bytes(std::string_view bytes) {
    QString name;
    name.reserve(static_cast<qsizetype>(bytes.size()));
    for (std::size_t at = 0; at < bytes.size();) {
        const utf8::Decoded d = utf8::decode(bytes, at);
        if (!d.valid) {
            name += QChar(static_cast<char16_t>(kEscape + static_cast<unsigned char>(bytes[at])));
            ++at;
            continue;
        }
        name += QString::fromUcs4(&d.character, 1);
        at += d.length;
    }
    return name;
}

std::string name_to_bytes(const QString& name) {
    std::string bytes;
    bytes.reserve(static_cast<std::size_t>(name.size()));
    for (qsizetype i = 0; i < name.size(); ++i) {
        const char16_t unit = name[i].unicode();
        // A high surrogate followed by a low one is a real character above U+FFFF; both units are
        // converted together and the low one is skipped.
        if (QChar::isHighSurrogate(unit) && i + 1 < name.size() &&
            QChar::isLowSurrogate(name[i + 1].unicode())) {
            bytes += QString(name.mid(i, 2)).toStdString();
            ++i;
        } else if (unit >= kEscape + 0x80 && unit <= kEscape + 0xFF) {
            bytes += static_cast<char>(unit - kEscape);
        } else {
            bytes += QString(QChar(unit)).toStdString();
        }
    }
    return bytes;
}

QString shown_name(const QString& name) {
    QString shown = name;
    for (qsizetype i = 0; i < shown.size(); ++i) {
        const char16_t unit = shown[i].unicode();
        const bool paired = QChar::isHighSurrogate(unit) && i + 1 < shown.size() &&
                            QChar::isLowSurrogate(shown[i + 1].unicode());
        // The low half of a valid pair is skipped, so only lone surrogates (the escaped bytes)
        // become U+FFFD.
        if (paired)
            ++i;
        else if (QChar::isSurrogate(unit))
            shown[i] = QChar::ReplacementCharacter;
    }
    return shown;
}

QStringList midi_files_in(const std::string& folder) {
    QStringList names;
    std::error_code error;
    // With the error_code overload, a missing or unreadable folder gives an empty list instead of
    // throwing at construction.
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        const std::string file = entry.path().filename().native();
        if (file.size() < 4) continue;
        // Only ASCII letters are lowered, so ".MID" and ".Mid" match; a name that is exactly
        // ".mid" passes too.
        std::string tail = file.substr(file.size() - 4);
        std::transform(tail.begin(), tail.end(), tail.begin(),
                       [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; });
        if (tail != ".mid") continue;
        std::error_code kind_error;
        // Directories and other non-regular entries named *.mid are skipped, and so is any entry
        // whose kind cannot be read.
        if (!entry.is_regular_file(kind_error)) continue;
        names << name_from_bytes(file);
    }
    // Names equal apart from case are ordered case-sensitively, so "A.mid" comes before "a.mid"
    // and the order is fixed.
    std::sort(names.begin(), names.end(), [](const QString& a, const QString& b) {
        const int c = a.compare(b, Qt::CaseInsensitive);
        return c != 0 ? c < 0 : a < b;
    });
    return names;
}

}  // namespace kelmora::audio
