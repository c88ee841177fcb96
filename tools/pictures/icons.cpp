// The start button's icons 101 to 107: the gallows on a light blue sky, pixel by pixel in
// sixteen colours, one more part of the figure on each.
#include <QVector>
#include <array>

#include "tools/pictures/pictures.h"

namespace kelmora::pictures {

namespace {

enum Colour : uchar {
    Sky,
    Outline,
    Wood,
    WoodLight,
    WoodDark,
    Rope,
    Skin,
    Shirt,
    ShirtDark,
    Trousers,
    Grass,
    GrassDark,
    Cloud,
    SkyLight,
    Shoe,
    Eye,
};

const std::array<QRgb, 16> kPalette = {
    qRgb(166, 206, 246), qRgb(40, 26, 20),    qRgb(150, 84, 24),   qRgb(200, 132, 66),
    qRgb(100, 52, 14),   qRgb(222, 186, 118), qRgb(253, 212, 170), qRgb(246, 142, 42),
    qRgb(200, 96, 22),   qRgb(124, 74, 40),   qRgb(92, 168, 64),   qRgb(56, 120, 40),
    qRgb(255, 255, 255), qRgb(200, 228, 252), qRgb(58, 40, 32),    qRgb(20, 20, 40),
};

class Canvas {
  public:
    Canvas() { pixels_.fill(Sky); }
    void set(int x, int y, Colour c) {
        if (x >= 0 && x < kIconSize && y >= 0 && y < kIconSize) pixels_[y * kIconSize + x] = c;
    }
    // Columns x0 to x1 of a row.
    void span(int y, int x0, int x1, Colour c) {
        for (int x = x0; x <= x1; ++x) set(x, y, c);
    }
    // The same span, mirrored about the figure's middle column, for the right limbs.
    void mirrored_span(int y, int x0, int x1, Colour c) {
        span(y, 2 * kMiddle - x1, 2 * kMiddle - x0, c);
    }
    // A span with an outline pixel at each end.
    void outlined(int y, int x0, int x1, Colour c, bool mirror = false) {
        auto put = [&](int a, int b, Colour colour) {
            if (mirror)
                mirrored_span(y, a, b, colour);
            else
                span(y, a, b, colour);
        };
        put(x0 - 1, x0 - 1, Outline);
        put(x0, x1, c);
        put(x1 + 1, x1 + 1, Outline);
    }
    QImage image() const {
        QImage image(kIconSize, kIconSize, QImage::Format_Indexed8);
        image.setColorTable(QList<QRgb>(kPalette.begin(), kPalette.end()));
        for (int y = 0; y < kIconSize; ++y)
            for (int x = 0; x < kIconSize; ++x) image.setPixel(x, y, pixels_[y * kIconSize + x]);
        return image;
    }

    static constexpr int kMiddle = 21;  // the rope's column

  private:
    std::array<uchar, kIconSize * kIconSize> pixels_{};
};

void sky_and_ground(Canvas& c) {
    for (int y = 0; y < 10; ++y) c.span(y, 0, 31, SkyLight);
    // A small cloud on the right.
    c.span(21, 27, 30, Cloud);
    c.span(22, 26, 31, Cloud);
    c.span(20, 28, 29, Cloud);
    for (int y = 29; y < 32; ++y) c.span(y, 0, 31, Grass);
    for (int x = 1; x < 32; x += 3) c.set(x, 29, GrassDark);
    for (int x = 0; x < 32; x += 4) c.set(x, 31, GrassDark);
}

void gallows(Canvas& c) {
    // The foot.
    c.span(25, 1, 13, Outline);
    for (int y = 26; y <= 28; ++y) c.outlined(y, 2, 12, Wood);
    c.span(26, 2, 12, WoodLight);
    // The post.
    for (int y = 1; y <= 25; ++y) {
        c.set(4, y, Outline);
        c.set(5, y, WoodLight);
        c.span(y, 6, 7, Wood);
        c.set(8, y, Outline);
    }
    // The beam.
    c.span(1, 4, 27, Outline);
    c.span(2, 5, 26, WoodLight);
    c.span(3, 5, 26, Wood);
    c.span(4, 9, 27, Outline);
    c.set(27, 2, Outline);
    c.set(27, 3, Outline);
    // The brace.
    for (int k = 0; k < 6; ++k) {
        c.set(9 + k, 10 - k, Outline);
        c.set(9 + k, 11 - k, WoodDark);
        c.set(9 + k, 12 - k, Outline);
    }
}

void empty_noose(Canvas& c) {
    for (int y = 5; y <= 8; ++y) c.set(Canvas::kMiddle, y, Rope);
    c.span(9, 20, 22, WoodDark);
    c.span(10, 20, 22, Rope);
    c.set(20, 11, Rope);
    c.set(22, 11, Rope);
    c.set(19, 12, Rope);
    c.set(23, 12, Rope);
    c.set(19, 13, Rope);
    c.set(23, 13, Rope);
    c.span(14, 20, 22, Rope);
}

void head(Canvas& c) {
    c.set(Canvas::kMiddle, 5, Rope);
    c.set(Canvas::kMiddle, 6, Rope);
    c.span(7, 19, 23, Outline);
    c.outlined(8, 19, 23, Skin);
    for (int y = 9; y <= 11; ++y) c.outlined(y, 18, 24, Skin);
    c.outlined(12, 19, 23, Skin);
    c.span(13, 19, 23, Outline);
    // Eyes and a mouth.
    c.set(19, 9, Eye);
    c.set(23, 9, Eye);
    c.span(11, 20, 22, ShirtDark);
    // The noose around the neck.
    c.span(14, 19, 23, Rope);
    c.set(24, 14, WoodDark);
}

void body(Canvas& c) {
    c.outlined(15, 18, 24, Shirt);
    c.outlined(16, 18, 24, Shirt);
    c.set(24, 16, ShirtDark);
    for (int y = 17; y <= 19; ++y) {
        c.outlined(y, 19, 23, Shirt);
        c.set(23, y, ShirtDark);
    }
    c.outlined(20, 19, 23, Trousers);
    c.set(21, 20, WoodLight);
    c.outlined(21, 19, 23, Trousers);
}

void leg(Canvas& c, bool right) {
    c.outlined(22, 19, 20, Trousers, right);
    c.outlined(23, 19, 20, Trousers, right);
    c.outlined(24, 18, 19, Trousers, right);
    c.outlined(25, 18, 19, Trousers, right);
    if (right) {
        c.mirrored_span(26, 16, 19, Shoe);
        c.mirrored_span(27, 17, 18, Shoe);
    } else {
        c.span(26, 16, 19, Shoe);
        c.span(27, 17, 18, Shoe);
    }
}

void arm(Canvas& c, bool right) {
    auto put = [&](int y, int x0, int x1, Colour colour) {
        if (right)
            c.mirrored_span(y, x0, x1, colour);
        else
            c.span(y, x0, x1, colour);
    };
    put(15, 16, 16, Outline);
    put(16, 15, 15, Outline);
    put(16, 16, 17, Shirt);
    c.outlined(17, 15, 16, Shirt, right);
    c.outlined(18, 15, 16, Shirt, right);
    c.outlined(19, 14, 15, Shirt, right);
    c.outlined(20, 14, 15, Skin, right);
    put(21, 14, 15, Outline);
}

}  // namespace

QImage paint_icon(int id) {
    const int parts = id - kFirstIcon;  // 0 the empty gallows ... 6 the whole figure
    Canvas c;
    sky_and_ground(c);
    gallows(c);
    if (parts == 0) {
        empty_noose(c);
        return c.image();
    }
    if (parts >= 3) leg(c, false);
    if (parts >= 4) leg(c, true);
    if (parts >= 2) body(c);
    if (parts >= 5) arm(c, false);
    if (parts >= 6) arm(c, true);
    head(c);
    return c.image();
}

}  // namespace kelmora::pictures
