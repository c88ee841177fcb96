// kelmora_make_sounds <outdir>: writes the game's sound effects 101.wav ... 107.wav.
#include <cstdio>
#include <string>

#include "recipes.h"
#include "wav_file.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <outdir>\n", argv[0]);
        return 2;
    }
    for (const auto& recipe : kelmora::sounds::sound_recipes()) {
        // Each recipe's id names its file: with outdir "out", recipe 101 becomes out/101.wav.
        std::string path = std::string(argv[1]) + "/" + std::to_string(recipe.id) + ".wav";
        auto image = kelmora::sounds::wave_image(recipe.format, recipe.render(recipe.format));
        // The first write that fails ends the run with status 1; files already written are not
        // removed, and later recipes are skipped.
        if (!kelmora::sounds::write_file(path, image)) {
            std::fprintf(stderr, "%s: cannot write %s\n", argv[0], path.c_str());
            return 1;
        }
    }
    return 0;
}
