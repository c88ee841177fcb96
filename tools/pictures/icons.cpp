// The start button's icons 101 to 107: the gallows on a light blue sky, pixel by pixel in
// sixteen colours, one more part of the figure on each; and the same scenes drawn with
// shapes for screens of twice the density.
#include <QPainterPath>
#include <QVector>
#include <array>

#include "tools/pictures/pictures.h"

namespace kelmora::pictures {

namespace {

// The Canvas stores these values as pixel indices and image() uses kPalette as the colour table,
// so each enumerator's value is its palette slot: the order here and the order of kPalette's
// entries must match.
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

// Entry n is the colour of the Colour with value n; reordering one list without the other
// recolours the icons.
const std::array<QRgb, 16> kPalette = {
    qRgb(166, 206, 246), qRgb(40, 26, 20),    qRgb(150, 84, 24),   qRgb(200, 132, 66),
    qRgb(100, 52, 14),   qRgb(222, 186, 118), qRgb(253, 212, 170), qRgb(246, 142, 42),
    qRgb(200, 96, 22),   qRgb(124, 74, 40),   qRgb(92, 168, 64),   qRgb(56, 120, 40),
    qRgb(255, 255, 255), qRgb(200, 228, 252), qRgb(58, 40, 32),    qRgb(20, 20, 40),
};

// A 32 x 32 grid of palette indices kept row by row (index y * kIconSize + x), filled part by part
// by the drawing functions below; a later write replaces an earlier one, so the order of calls
// decides what lies in front.
class Canvas {
  public:
    // Every pixel starts as Sky, so anything left undrawn shows the sky.
    Canvas() { pixels_.fill(Sky); }
    void set(int x, int y, Colour c) {
        // Writes outside the grid are dropped, so a span that runs past an edge is clipped.
        if (x >= 0 && x < kIconSize && y >= 0 && y < kIconSize) pixels_[y * kIconSize + x] = c;
    }
    // Columns x0 to x1 of a row.
    void span(int y, int x0, int x1, Colour c) {
        // Both ends are included; if x0 is greater than x1 nothing is drawn.
        for (int x = x0; x <= x1; ++x) set(x, y, c);
    }
    // The same span, mirrored about the figure's middle column, for the right limbs.
    void mirrored_span(int y, int x0, int x1, Colour c) {
        // Column x maps to 2 * 21 - x and the ends swap, so the span still runs left to right:
        // span 19 to 20 becomes 22 to 23.
        span(y, 2 * kMiddle - x1, 2 * kMiddle - x0, c);
    }
    // A span with an outline pixel at each end.
    void outlined(int y, int x0, int x1, Colour c, bool mirror = false) {
        // The mirror flag reaches all three pieces, so the outline pixels are mirrored together
        // with the fill.
        auto put = [&](int a, int b, Colour colour) {
            if (mirror)
                mirrored_span(y, a, b, colour);
            else
                span(y, a, b, colour);
        };
        // The outline pixels lie outside x0 to x1: outlined(y, 19, 23, ...) covers columns 18 to
        // 24.
        put(x0 - 1, x0 - 1, Outline);
        put(x0, x1, c);
        put(x1 + 1, x1 + 1, Outline);
    }
    QImage image() const {
        // Indexed8 with a sixteen-entry table keeps the icon within sixteen colours; each stored
        // Colour value becomes the pixel's table index.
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

// Drawn first so that the gallows and the figure paint over it: the top ten rows lighter, a
// three-row cloud on the right, the bottom three rows grass.
void sky_and_ground(Canvas& c) {
    for (int y = 0; y < 10; ++y) c.span(y, 0, 31, SkyLight);
    // A small cloud on the right.
    c.span(21, 27, 30, Cloud);
    c.span(22, 26, 31, Cloud);
    c.span(20, 28, 29, Cloud);
    for (int y = 29; y < 32; ++y) c.span(y, 0, 31, Grass);
    // Dark blades at columns 1, 4, ..., 31 on row 29 and 0, 4, ..., 28 on row 31.
    for (int x = 1; x < 32; x += 3) c.set(x, 29, GrassDark);
    for (int x = 0; x < 32; x += 4) c.set(x, 31, GrassDark);
}

void gallows(Canvas& c) {
    // The foot.
    c.span(25, 1, 13, Outline);
    for (int y = 26; y <= 28; ++y) c.outlined(y, 2, 12, Wood);
    // Rows 26 to 28 get outlines at columns 1 and 13; row 26 is then repainted lighter, and this
    // must come second or the outlined fill would cover the highlight.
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
    // Drawn after the post, rows 2 and 3 from column 5 cover the post's top so the beam lies
    // across it; row 4's outline starts at column 9, leaving the post's own columns visible below.
    c.span(2, 5, 26, WoodLight);
    c.span(3, 5, 26, Wood);
    c.span(4, 9, 27, Outline);
    c.set(27, 2, Outline);
    c.set(27, 3, Outline);
    // The brace.
    for (int k = 0; k < 6; ++k) {
        // Each step k moves one column right and one row up: column 9 covers rows 10 to 12, column
        // 14 rows 5 to 7, just under the beam's lower outline on row 4.
        c.set(9 + k, 10 - k, Outline);
        c.set(9 + k, 11 - k, WoodDark);
        c.set(9 + k, 12 - k, Outline);
    }
}

// Only for the empty gallows: its own rope on rows 5 to 8, a knot on row 9 and an open loop on
// rows 10 to 14, five columns at its widest.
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
    // With a head the rope stops at row 6, since the head's outline begins on row 7.
    c.set(Canvas::kMiddle, 5, Rope);
    c.set(Canvas::kMiddle, 6, Rope);
    c.span(7, 19, 23, Outline);
    c.outlined(8, 19, 23, Skin);
    // Rows 9 to 11 are one pixel wider on each side than rows 8 and 12, which rounds the face.
    for (int y = 9; y <= 11; ++y) c.outlined(y, 18, 24, Skin);
    c.outlined(12, 19, 23, Skin);
    c.span(13, 19, 23, Outline);
    // Eyes and a mouth.
    c.set(19, 9, Eye);
    c.set(23, 9, Eye);
    // The mouth overwrites the skin of row 11 at columns 20 to 22.
    c.span(11, 20, 22, ShirtDark);
    // The noose around the neck.
    c.span(14, 19, 23, Rope);
    c.set(24, 14, WoodDark);
}

// Shoulders on rows 15 and 16 span columns 17 to 25 with outline, the shirt narrows on rows 17 to
// 19 with shade at column 23, and trousers fill rows 20 and 21.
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

// The left leg runs down columns 19 and 20, steps out to 18 and 19 from row 24 and ends in a shoe
// on rows 26 and 27; with right set every span is mirrored, so columns 19 and 20 become 22 and 23.
void leg(Canvas& c, bool right) {
    c.outlined(22, 19, 20, Trousers, right);
    c.outlined(23, 19, 20, Trousers, right);
    c.outlined(24, 18, 19, Trousers, right);
    c.outlined(25, 18, 19, Trousers, right);
    // The shoe has no outline, so it uses plain spans and chooses the mirrored form here.
    if (right) {
        c.mirrored_span(26, 16, 19, Shoe);
        c.mirrored_span(27, 17, 18, Shoe);
    } else {
        c.span(26, 16, 19, Shoe);
        c.span(27, 17, 18, Shoe);
    }
}

void arm(Canvas& c, bool right) {
    // Plain spans pass through this lambda and outlined spans receive right as their mirror flag,
    // so the whole arm flips together.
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

// The scene of the pixel icons drawn with shapes, in the same units (one unit is a pixel of
// the 32 x 32 icon; pixel (x, y) covers x to x + 1), with outlines half a unit wide.
class ShapeIcon {
  public:
    ShapeIcon(QPainter& p) : p_(p) {}

    // The same choice and order of parts as paint_icon; later shapes paint over earlier ones, so
    // legs lie under the body, arms over it and the head on top. Parts 0 gives the empty noose
    // only, any other value draws at least the head, and values above 6 draw the whole figure.
    void scene(int parts) {
        sky_and_ground();
        gallows();
        if (parts == 0) {
            empty_noose();
            return;
        }
        if (parts >= 3) leg(false);
        if (parts >= 4) leg(true);
        if (parts >= 2) body();
        if (parts >= 5) arm(false);
        if (parts >= 6) arm(true);
        head();
    }

  private:
    static constexpr double kLine = 0.5;
    // Pixel column 21 covers 21 to 22, so the rope's centre is 21.5; side() mirrors about it.
    static constexpr double kMiddle = Canvas::kMiddle + 0.5;  // the rope's centre line

    // Indexing kPalette keeps the shapes in the pixel icons' colours, though antialiasing blends
    // neighbouring colours at edges.
    static QColor colour(Colour c) { return QColor::fromRgb(kPalette[c]); }
    void fill(const QRectF& r, Colour c) { p_.fillRect(r, colour(c)); }
    // A shape filled with one colour inside an outline.
    void shape(const QPainterPath& path, Colour c) {
        p_.setPen(QPen(colour(Outline), kLine, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p_.setBrush(colour(c));
        p_.drawPath(path);
    }
    // A thick stroke with an outline: a rope, a sleeve, a trouser leg.
    void stroke(const QPainterPath& path, double width, Colour c, bool outlined = true) {
        // Without clearing the brush, a closed path such as the noose's loop would be filled.
        p_.setBrush(Qt::NoBrush);
        if (outlined) {
            // The outline pen is wider by kLine on each side and the coloured stroke then covers
            // its middle: a rope of width 1 is drawn 2 wide in outline colour, then 1 wide in rope
            // colour, leaving half a unit of outline each side.
            p_.setPen(QPen(colour(Outline), width + 2 * kLine, Qt::SolidLine, Qt::RoundCap,
                           Qt::RoundJoin));
            p_.drawPath(path);
        }
        p_.setPen(QPen(colour(c), width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p_.drawPath(path);
    }
    // A path's mirror image about the rope, for the right limbs.
    static QPainterPath side(const QPainterPath& path, bool right) {
        if (!right) return path;
        QTransform mirror;
        // Translate then scale maps x to 2 * 21.5 - x, so a left limb at 18.3 lands at 24.7.
        mirror.translate(2 * kMiddle, 0);
        mirror.scale(-1, 1);
        return mirror.map(path);
    }
    static QPainterPath line(QPointF a, QPointF b, QPointF c) {
        QPainterPath path(a);
        path.quadTo(b, c);
        return path;
    }

    void sky_and_ground() {
        // The sky fills all 32 x 32 units first, so every pixel of the image gets painted.
        fill({0, 0, 32, 32}, Sky);
        fill({0, 0, 32, 10}, SkyLight);
        p_.setPen(Qt::NoPen);
        p_.setBrush(colour(Cloud));
        p_.drawEllipse(QPointF(28.6, 22.2), 3.4, 1.3);
        p_.drawEllipse(QPointF(28.8, 21.2), 1.6, 1.2);
        fill({0, 29, 32, 3}, Grass);
        p_.setPen(QPen(colour(GrassDark), 0.5, Qt::SolidLine, Qt::RoundCap));
        // Blades every 3 units from 1.5 and every 4 from 0.5 fall on the centres of the pixel
        // icon's dark grass columns.
        for (double x = 1.5; x < 32; x += 3) p_.drawLine(QPointF(x, 30.2), QPointF(x - 0.3, 29));
        for (double x = 0.5; x < 32; x += 4) p_.drawLine(QPointF(x, 32), QPointF(x + 0.3, 31));
    }

    void gallows() {
        QPainterPath foot;
        // Rectangles sit a quarter unit inside pixel edges so their half-unit outlines reach those
        // edges: the foot from 1.25 to 13.75 outlines out to 1 and 14, the pixel icon's columns 1
        // to 13.
        foot.addRect(QRectF(1.25, 25.25, 12.5, 3.5));
        shape(foot, Wood);
        fill({1.5, 25.5, 12, 0.8}, WoodLight);
        QPainterPath post;
        post.addRect(QRectF(4.25, 1.25, 4.5, 24));
        shape(post, Wood);
        fill({4.5, 4.5, 1, 20.75}, WoodLight);
        QPainterPath beam;
        beam.addRect(QRectF(4.25, 1.25, 23.5, 3.5));
        shape(beam, Wood);
        fill({4.5, 1.5, 23, 1}, WoodLight);
        QPainterPath brace(QPointF(8.9, 11.4));
        brace.lineTo(QPointF(14.6, 5));
        stroke(brace, 1.4, WoodDark);
        // Pegs that hold the beam on the post and the rope.
        p_.setPen(Qt::NoPen);
        p_.setBrush(colour(Outline));
        p_.drawEllipse(QPointF(6.5, 3), 0.45, 0.45);
        p_.drawEllipse(QPointF(25.5, 3), 0.45, 0.45);
    }

    void rope(double bottom) {
        // Starting at the beam's lower edge, 4.75, the outline's round cap reaches one unit higher
        // into the beam, so no gap shows.
        QPainterPath path(QPointF(kMiddle, 4.75));
        path.lineTo(kMiddle, bottom);
        stroke(path, 1, Rope);
    }

    void empty_noose() {
        rope(9.5);
        QPainterPath knot;
        knot.addRoundedRect(QRectF(kMiddle - 1.4, 9, 2.8, 2.2), 0.6, 0.6);
        shape(knot, Rope);
        QPainterPath loop;
        loop.addEllipse(QPointF(kMiddle, 13), 2.4, 2.2);
        stroke(loop, 0.9, Rope);
        // Drawn again so the knot lies over the top of the loop, which overlaps the knot drawn
        // first.
        shape(knot, Rope);
    }

    void head() {
        // The rope ends at 7, inside the face drawn next (7.1 to 13.7), which hides its end.
        rope(7);
        QPainterPath face;
        face.addEllipse(QPointF(kMiddle, 10.4), 3.4, 3.3);
        shape(face, Skin);
        // Hair, eyes and a worried mouth.
        QPainterPath hair(QPointF(kMiddle - 3, 9));
        // Two curves between the same ends, the first bent higher, close a crescent over the top
        // of the face.
        hair.quadTo(QPointF(kMiddle, 5.6), QPointF(kMiddle + 3, 9));
        hair.quadTo(QPointF(kMiddle, 7.6), QPointF(kMiddle - 3, 9));
        p_.setPen(QPen(colour(WoodDark), 0.4));
        p_.setBrush(colour(WoodDark));
        p_.drawPath(hair);
        p_.setPen(Qt::NoPen);
        p_.setBrush(colour(Eye));
        p_.drawEllipse(QPointF(kMiddle - 1.3, 10), 0.5, 0.6);
        p_.drawEllipse(QPointF(kMiddle + 1.3, 10), 0.5, 0.6);
        // The control point lies above both ends, so the mouth arches upward in the middle; it has
        // no outline.
        stroke(line({kMiddle - 1.3, 12.4}, {kMiddle, 11.3}, {kMiddle + 1.3, 12.4}), 0.5, ShirtDark,
               false);
        // The noose around the neck.
        QPainterPath noose;
        noose.addRoundedRect(QRectF(kMiddle - 2.5, 13.6, 5, 1.2), 0.5, 0.5);
        shape(noose, Rope);
        p_.setPen(Qt::NoPen);
        p_.setBrush(colour(WoodDark));
        p_.drawEllipse(QPointF(kMiddle + 2.9, 14.3), 0.6, 0.6);
    }

    void body() {
        // A trapezoid 6.4 units wide at the shoulders narrowing to 5.2 at the waist, followed by
        // trousers from 20.2 to 22.2.
        QPainterPath shirt(QPointF(kMiddle - 3.2, 15));
        shirt.lineTo(kMiddle + 3.2, 15);
        shirt.lineTo(kMiddle + 2.6, 20.2);
        shirt.lineTo(kMiddle - 2.6, 20.2);
        shirt.closeSubpath();
        shape(shirt, Shirt);
        fill({kMiddle + 1.4, 15.5, 1, 4.5}, ShirtDark);
        QPainterPath trousers;
        trousers.addRect(QRectF(kMiddle - 2.6, 20.2, 5.2, 2));
        shape(trousers, Trousers);
        // Matches the pixel icon's light pixel at column 21, row 20.
        fill({kMiddle - 0.5, 20.45, 1, 0.7}, WoodLight);
    }

    void leg(bool right) {
        // The hip end at 21.5 lies inside the trousers, which scene() draws afterwards over the
        // leg's top.
        stroke(side(line({kMiddle - 1.3, 21.5}, {kMiddle - 1.6, 24}, {kMiddle - 2.4, 25.6}), right),
               1.8, Trousers);
        QPainterPath shoe;
        shoe.addEllipse(QPointF(kMiddle - 3.2, 26.6), 1.9, 0.9);
        shape(side(shoe, right), Shoe);
    }

    void arm(bool right) {
        // Drawn after the body, so the sleeve starts over the shirt's edge near the shoulder
        // corner.
        stroke(side(line({kMiddle - 3, 15.8}, {kMiddle - 5, 17}, {kMiddle - 5.6, 19.6}), right),
               1.7, Shirt);
        QPainterPath hand;
        hand.addEllipse(QPointF(kMiddle - 5.7, 20.9), 0.95, 1.0);
        shape(side(hand, right), Skin);
    }

    // Held by reference: the caller's painter must outlive this object, and its transform sets the
    // scale.
    QPainter& p_;
};

QImage paint_shape_icon(int parts, int scale) {
    // RGB32 carries no alpha; the sky fill covers the whole image, so no pixel is left unpainted.
    QImage image(kIconSize * scale, kIconSize * scale, QImage::Format_RGB32);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing, true);
    // Scaling the painter lets ShapeIcon work in 32-unit icon coordinates: at scale 2 one unit is
    // two pixels of the 64 x 64 image.
    p.scale(scale, scale);
    ShapeIcon(p).scene(parts);
    p.end();
    return image;
}

}  // namespace

QImage paint_icon(int id, int scale) {
    // Id 101 gives 0, the empty gallows; 107 gives 6, the whole figure.
    const int parts = id - kFirstIcon;  // 0 the empty gallows ... 6 the whole figure
    // Any scale other than 1 takes the shape drawing, sized kIconSize * scale.
    if (scale != 1) return paint_shape_icon(parts, scale);
    Canvas c;
    sky_and_ground(c);
    gallows(c);
    // The empty gallows has its own rope and loop; the other stages skip them, since head() draws
    // a shorter rope and the noose around the neck.
    if (parts == 0) {
        empty_noose(c);
        return c.image();
    }
    // Parts 1 to 6 add head, body, left leg, right leg, left arm and right arm: 102 shows the head
    // alone, 103 head and body.
    if (parts >= 3) leg(c, false);
    if (parts >= 4) leg(c, true);
    if (parts >= 2) body(c);
    if (parts >= 5) arm(c, false);
    if (parts >= 6) arm(c, true);
    head(c);
    return c.image();
}

}  // namespace kelmora::pictures
