// The places that the windows and the pictures drawn for them share. Places are in twips
// (15 to the pixel at 96 dpi), picture sizes in pixels. No Qt: the picture generator
// includes it as well as the windows.
#pragma once

namespace kelmora::layout {

struct Place {
    int left;
    int top;
    int width;
    int height;
};

// The main window's client area: the background picture covers it.
inline constexpr int kClientWidth = 9030;
inline constexpr int kClientHeight = 6990;
// Image1, the gallows stage picture; each stage is cut from the background under it.
inline constexpr Place kImage1{3360, 2640, 1575, 3930};
// Picture1, the box of the swinging figure after a lost game; its frames start at its top
// left corner.
inline constexpr Place kPicture1{1860, 5400, 975, 1140};
// Picture3, the speaker button; its pictures start at its top left corner.
inline constexpr Place kPicture3{8340, 120, 615, 615};

// The animation strips (the swinging figure, the start-up window's kicking figure): cells
// of this many pixels square, side by side in one row.
inline constexpr int kStripCell = 75;
inline constexpr int kStripCells = 4;

}  // namespace kelmora::layout
