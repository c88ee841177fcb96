#!/usr/bin/env bash
# Sets up a Debian 12 machine for Kelmora, builds it, and then
#   bash run.sh          starts the game (in build/, where the music files and legek.dat live)
#   bash run.sh test     runs every test
#   bash run.sh asan     builds with AddressSanitizer and UndefinedBehaviorSanitizer and runs every test
set -euo pipefail
cd "$(dirname "$0")"
root=$(pwd)

packages=(
    cmake ninja-build g++ pkg-config
    qt6-base-dev qt6-base-dev-tools libgl-dev libglx-dev
    libsdl2-dev libasound2-dev libfluidsynth-dev timgm6mb-soundfont libcdio-dev
    librsvg2-bin fonts-liberation2 libgtest-dev
    libxkbcommon-dev libxkbcommon-x11-dev xkb-data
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
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y --no-install-recommends "${missing[@]}"
fi

# Flag pictures come from the npm registry, pinned by the lock file.
if [ -f data/flags/package-lock.json ] && [ ! -d data/flags/node_modules ]; then
    (cd data/flags && npm ci --no-audit --no-fund --loglevel=error)
fi

build() {  # build <folder> [cmake options...]
    local dir=$1
    shift
    cmake -S "$root" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" >/dev/null
    cmake --build "$dir" -j"$(nproc)"
}

case "${1:-run}" in
    test)
        build build
        cd build && ctest --output-on-failure -j2
        ;;
    asan)
        build build-asan -DKELMORA_SANITIZE=ON
        cd build-asan && ctest --output-on-failure -j2
        ;;
    run)
        build build
        cd build && exec ./kelmora
        ;;
    *)
        echo "usage: $0 [run|test|asan]" >&2
        exit 2
        ;;
esac
