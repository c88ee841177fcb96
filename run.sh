#!/usr/bin/env bash
# Sets up a Debian 12 machine for Kelmora, builds it, and then
#   bash run.sh          starts the game (in build/, where the music files and legek.dat live)
#   bash run.sh test     runs every test
#   bash run.sh asan     builds with AddressSanitizer and UndefinedBehaviorSanitizer and runs every test
#   bash run.sh release  builds as packaged (Release, -O3) and runs every test
#   bash run.sh tsan     builds the tests of the sound output, the music and the CD with
#                        ThreadSanitizer and runs them
#   bash run.sh package  builds the Debian package dist/kelmora_<version>_<arch>.deb
#   bash run.sh format   checks that every committed .cpp and .h is formatted by .clang-format
# The builds use the presets of CMakePresets.json (dev, asan, release): warnings are errors.
set -euo pipefail
cd "$(dirname "$0")"
root=$(pwd)

packages=(
    cmake ninja-build g++ pkg-config
    qt6-base-dev qt6-base-dev-tools libgl-dev libglx-dev
    libsdl2-dev libasound2-dev libfluidsynth-dev timgm6mb-soundfont libcdio-dev
    pulseaudio pulseaudio-utils
    librsvg2-bin fonts-liberation2 libgtest-dev
    dpkg-dev file strace time
    libxkbcommon-dev libxkbcommon-x11-dev libxcb1-dev libx11-dev xkb-data
    xvfb openbox xdotool x11-xkb-utils x11-utils weston xwayland qt6-wayland
    clang-format lld
    hunspell hunspell-hu
    dbus-x11 at-spi2-core python3-pyatspi procps
)
missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
# npm fetches the flag pictures; a machine may already have Node.js from elsewhere.
command -v npm >/dev/null 2>&1 || missing+=(nodejs npm)
if ((${#missing[@]})); then
    sudo=""
    [ "$(id -u)" -eq 0 ] || sudo="sudo"
    $sudo apt-get update
    DEBIAN_FRONTEND=noninteractive $sudo apt-get -o DPkg::Lock::Timeout=900 install -y --no-install-recommends "${missing[@]}"
fi

build() {  # build <preset>: configures (which also fetches the flag pictures) and builds
    cmake --preset "$1" >/dev/null
    cmake --build --preset "$1" -j"$(nproc)"
}

case "${1:-run}" in
    test | asan | release)
        preset=${1/test/dev}
        build "$preset"
        ctest --preset "$preset"
        ;;
    tsan)
        # The threads of the program are those of the sound output (SDL's callback and the
        # release of an idle device), of FluidSynth and of the CD reader.
        threaded='^(audio_output|midi_source|cd_player|music_engine|background_music)_test$'
        cmake --preset tsan >/dev/null
        cmake --build --preset tsan -j"$(nproc)" --target \
            audio_output_test midi_source_test cd_player_test music_engine_test background_music_test
        ctest --preset tsan -R "$threaded"
        ;;
    format)
        # clang-format 14 of Debian 12 with the committed .clang-format; names the files
        # that it would change and fails.
        unformatted=()
        while IFS= read -r -d '' file; do
            clang-format --style=file --dry-run --Werror "$file" >/dev/null 2>&1 || unformatted+=("$file")
        done < <(git ls-files -z -- '*.cpp' '*.h')
        if ((${#unformatted[@]})); then
            printf 'not formatted by .clang-format: %s\n' "${unformatted[@]}" >&2
            exit 1
        fi
        echo "every .cpp and .h is formatted"
        ;;
    package)
        build release
        rm -f dist/kelmora_*.deb
        (cd build-release && cpack -G DEB >/dev/null)
        ls dist/kelmora_*.deb
        ;;
    run)
        build dev
        cd build && exec ./kelmora
        ;;
    *)
        echo "usage: $0 [run|test|asan|tsan|release|package|format]" >&2
        exit 2
        ;;
esac
