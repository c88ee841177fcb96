// Pictures made of the hanged figure: the sixteen gallows stages, the swinging figure of a
// lost game and the kicking figures of the start-up window.
#include <QPainterPath>

#include "tools/pictures/pictures.h"

namespace kelmora::pictures {

namespace {

// One frame of a strip: how far the rope swings and how arms and legs kick.
struct Frame {
    double swing;
    Pose pose;
};

Pose pose(Limb left_arm, Limb right_arm, Limb left_leg, Limb right_leg, double outline) {
    Pose p;
    p.left_arm = left_arm;
    p.right_arm = right_arm;
    p.left_leg = left_leg;
    p.right_leg = right_leg;
    p.outline = outline;
    p.small = true;
    return p;
}

// The frames run 1, 2, 3, 0 from the moment the game is lost: straight, to the right,
// straight, to the left.
const Frame kSwingFrames[kStripCells] = {
    {-11, pose({26, 24}, {14, 12}, {18, -26}, {-2, 12}, 3.6)},
    {0, pose({12, 8}, {30, 34}, {-2, 14}, {22, -28}, 3.6)},
    {11, pose({34, 30}, {12, 6}, {24, -32}, {8, -4}, 3.6)},
    {0, pose({16, 12}, {24, 40}, {6, 12}, {28, -36}, 3.6)},
};

const Frame kIntroFrames[kStripCells] = {
    {-6, pose({20, 10}, {20, 10}, {6, 0}, {6, 0}, 4.4)},
    {4, pose({70, 40}, {30, 20}, {35, -40}, {5, 10}, 4.4)},
    {-3, pose({40, 60}, {75, 30}, {10, 20}, {40, -50}, 4.4)},
    {7, pose({95, 40}, {95, 40}, {30, -20}, {30, -20}, 4.4)},
};

// The part of a background painted at the given scale that lies under an area given in
// the background's own units.
QImage slice(const QImage& background, const QRect& area, int scale) {
    const QRect pixels(area.topLeft() * scale, area.size() * scale);
    return background.copy(pixels).convertToFormat(QImage::Format_RGB32);
}

void paint_small_gallows(QPainter& p) {
    const QColor outline(62, 34, 18);
    const QColor wood(150, 84, 24);
    p.setPen(QPen(outline, 1));
    // The stage, the post, the beam and the brace.
    p.setBrush(QColor(128, 74, 30));
    p.drawRect(QRectF(3.5, 67.5, 42, 5));
    p.setBrush(wood);
    p.drawRect(QRectF(10.5, 4.5, 5, 63));
    p.drawRect(QRectF(8.5, 3.5, 49, 5));
    QPainterPath brace;
    brace.moveTo(15.5, 20);
    brace.lineTo(27, 8.5);
    brace.lineTo(31, 8.5);
    brace.lineTo(15.5, 24);
    brace.closeSubpath();
    p.drawPath(brace);
    p.setPen(QPen(QColor(190, 120, 60), 1));
    p.drawLine(QPointF(11.5, 6), QPointF(11.5, 66));
    p.drawLine(QPointF(10, 4.5), QPointF(56.5, 4.5));
}

}  // namespace

QImage paint_stage(const QImage& background, int stage, int scale) {
    QImage image = slice(background, kStageRect, scale);
    QPainter p(&image);
    if (scale != 1) p.scale(scale, scale);
    p.translate(kStageRopeTop);
    paint_figure(p, stage, Pose{});
    return image;
}

QImage paint_swing_strip(const QImage& background, int scale) {
    QImage strip(kStripCell * kStripCells * scale, kStripCell * scale, QImage::Format_RGB32);
    QPainter p(&strip);
    const QImage ground = slice(background, kSwingRect, scale);
    for (int cell = 0; cell < kStripCells; ++cell) {
        const Frame& frame = kSwingFrames[cell];
        p.drawImage(cell * kStripCell * scale, 0, ground);
        p.save();
        if (scale != 1) p.scale(scale, scale);
        p.setClipRect(cell * kStripCell, 0, kStripCell, kStripCell);
        // Picture1 shows the left 65 columns: the rope hangs in their middle.
        p.translate(cell * kStripCell + 32, -1);
        p.rotate(frame.swing);
        p.scale(0.29, 0.29);
        paint_figure(p, kStageCount, frame.pose);
        p.restore();
    }
    return strip;
}

QImage paint_intro_strip(int scale) {
    QImage strip(kStripCell * kStripCells * scale, kStripCell * scale, QImage::Format_RGB32);
    strip.fill(QColor(192, 192, 192));
    QPainter p(&strip);
    p.setRenderHint(QPainter::Antialiasing, true);
    if (scale != 1) p.scale(scale, scale);
    for (int cell = 0; cell < kStripCells; ++cell) {
        const Frame& frame = kIntroFrames[cell];
        p.save();
        p.setClipRect(cell * kStripCell, 0, kStripCell, kStripCell);
        p.translate(cell * kStripCell, 0);
        paint_small_gallows(p);
        p.translate(48, 6);
        p.rotate(frame.swing);
        p.scale(0.225, 0.225);
        paint_figure(p, kStageCount, frame.pose);
        p.restore();
    }
    return strip;
}

}  // namespace kelmora::pictures
