// Build tool: turns data/wordbank.tsv (id, tab, entry; UTF-8) into a C++ table of
// UTF-32 strings, so that the program carries its word bank inside itself.
#include <cstdio>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <string>

#include "platform/utf8.h"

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
        if (tab == std::string::npos || !kelmora::utf8::decode_all(line.substr(tab + 1), text)) {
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
