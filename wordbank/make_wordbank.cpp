// Build tool: turns data/wordbank.tsv (id, tab, entry; UTF-8) into a C++ table of
// UTF-32 strings, so that the program carries its word bank inside itself.
#include <cstdio>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <string>

namespace {

bool decode_utf8(const std::string& in, std::u32string& out) {
    for (std::size_t i = 0; i < in.size();) {
        const auto c = static_cast<unsigned char>(in[i]);
        int extra = 0;
        char32_t cp = 0;
        if (c < 0x80) {
            cp = c;
        } else if ((c & 0xE0) == 0xC0) {
            cp = c & 0x1F;
            extra = 1;
        } else if ((c & 0xF0) == 0xE0) {
            cp = c & 0x0F;
            extra = 2;
        } else if ((c & 0xF8) == 0xF0) {
            cp = c & 0x07;
            extra = 3;
        } else {
            return false;
        }
        if (i + extra >= in.size() + (extra == 0 ? 1 : 0) && extra > 0 &&
            i + extra > in.size() - 1 + 1)
            return false;
        for (int k = 1; k <= extra; ++k) {
            if (i + k >= in.size()) return false;
            const auto cc = static_cast<unsigned char>(in[i + k]);
            if ((cc & 0xC0) != 0x80) return false;
            cp = (cp << 6) | (cc & 0x3F);
        }
        out.push_back(cp);
        i += 1 + extra;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: make_wordbank <wordbank.tsv> <out.cpp>\n";
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary);
    if (!in) {
        std::cerr << "make_wordbank: cannot read " << argv[1] << "\n";
        return 1;
    }
    std::map<int, std::u32string> entries;
    std::string line;
    int line_number = 0;
    while (std::getline(in, line)) {
        ++line_number;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty()) continue;
        const auto tab = line.find('\t');
        std::u32string text;
        if (tab == std::string::npos || !decode_utf8(line.substr(tab + 1), text)) {
            std::cerr << argv[1] << ":" << line_number << ": not an id, a tab and UTF-8 text\n";
            return 1;
        }
        const int id = std::stoi(line.substr(0, tab));
        if (id < 101 || id > 852 || entries.count(id)) {
            std::cerr << argv[1] << ":" << line_number << ": bad or repeated id " << id << "\n";
            return 1;
        }
        entries[id] = text;
    }
    std::ostringstream out;
    out << "// Generated from data/wordbank.tsv by make_wordbank; do not edit.\n"
           "#include \"wordbank/word_bank.h\"\n\n"
           "namespace kelmora::wordbank {\n\n"
           "extern const char32_t* const kEntries[kLastId - kFirstId + 1];\n"
           "const char32_t* const kEntries[kLastId - kFirstId + 1] = {\n";
    for (int id = 101; id <= 852; ++id) {
        auto it = entries.find(id);
        if (it == entries.end()) {
            out << "    nullptr,\n";
            continue;
        }
        out << "    U\"";
        for (char32_t cp : it->second) {
            if (cp >= 0x20 && cp < 0x7F && cp != U'"' && cp != U'\\' && cp != U'?') {
                out << static_cast<char>(cp);
            } else {
                char buf[16];
                std::snprintf(buf, sizeof buf, "\\U%08X", static_cast<unsigned>(cp));
                out << buf;
            }
        }
        out << "\",  // " << id << "\n";
    }
    out << "};\n\n}  // namespace kelmora::wordbank\n";
    std::ofstream(argv[2], std::ios::binary) << out.str();
    return 0;
}
