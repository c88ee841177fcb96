// Twips (1440 to the inch) to logical pixels: 15 twips are one pixel at 96 dpi.
#pragma once

namespace kelmora {

constexpr int twips(int t) {
    return (t >= 0 ? t + 7 : t - 7) / 15;
}

}  // namespace kelmora
