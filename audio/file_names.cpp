// File names between bytes and QString.
#include "audio/file_names.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

namespace kelmora::audio {

namespace {

constexpr char32_t kEscape = 0xDC00;

// The length of the valid UTF-8 sequence at `at`, or 0.
std::size_t utf8_length(std::string_view s, std::size_t at, char32_t& code) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(s[i]); };
    const unsigned char b = byte(at);
    std::size_t length;
    char32_t lowest;
    if (b < 0x80) {
        code = b;
        return 1;
    } else if ((b & 0xE0) == 0xC0) {
        length = 2, code = b & 0x1F, lowest = 0x80;
    } else if ((b & 0xF0) == 0xE0) {
        length = 3, code = b & 0x0F, lowest = 0x800;
    } else if ((b & 0xF8) == 0xF0) {
        length = 4, code = b & 0x07, lowest = 0x10000;
    } else {
        return 0;
    }
    if (at + length > s.size()) return 0;
    for (std::size_t i = 1; i < length; ++i) {
        if ((byte(at + i) & 0xC0) != 0x80) return 0;
        code = (code << 6) | (byte(at + i) & 0x3F);
    }
    // Overlong forms, surrogates and code points past Unicode are not UTF-8.
    if (code < lowest || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return 0;
    return length;
}

}  // namespace

QString name_from_bytes(std::string_view bytes) {
    QString name;
    name.reserve(static_cast<qsizetype>(bytes.size()));
    for (std::size_t at = 0; at < bytes.size();) {
        char32_t code = 0;
        const std::size_t length = utf8_length(bytes, at, code);
        if (length == 0) {
            name += QChar(static_cast<char16_t>(kEscape + static_cast<unsigned char>(bytes[at])));
            ++at;
            continue;
        }
        name += QString::fromUcs4(&code, 1);
        at += length;
    }
    return name;
}

std::string name_to_bytes(const QString& name) {
    std::string bytes;
    bytes.reserve(static_cast<std::size_t>(name.size()));
    for (qsizetype i = 0; i < name.size(); ++i) {
        const char16_t unit = name[i].unicode();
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
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        const std::string file = entry.path().filename().native();
        if (file.size() < 4) continue;
        std::string tail = file.substr(file.size() - 4);
        std::transform(tail.begin(), tail.end(), tail.begin(),
                       [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; });
        if (tail != ".mid") continue;
        std::error_code kind_error;
        if (!entry.is_regular_file(kind_error)) continue;
        names << name_from_bytes(file);
    }
    std::sort(names.begin(), names.end(), [](const QString& a, const QString& b) {
        const int c = a.compare(b, Qt::CaseInsensitive);
        return c != 0 ? c < 0 : a < b;
    });
    return names;
}

}  // namespace kelmora::audio
