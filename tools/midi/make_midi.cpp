// Writes the program's background music files into the folder given on the command line.
#include <cstdio>
#include <exception>

#include "tools/midi/pieces.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_midi <output folder>\n");
        return 2;
    }
    try {
        for (const kelmora::midi::Piece& piece : kelmora::midi::all_pieces()) {
            const std::string path = std::string(argv[1]) + "/" + piece.file_name;
            if (!piece.song.save(path)) {
                std::fprintf(stderr, "make_midi: cannot write %s\n", path.c_str());
                return 1;
            }
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "make_midi: %s\n", e.what());
        return 1;
    }
    return 0;
}
