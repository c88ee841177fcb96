// The hanged figure, part by part: rope and noose, head, neck, body, legs, feet, arms,
// hands, hair and face, in a friendly cartoon style.
#include <QPainterPath>
#include <QRadialGradient>
#include <cmath>
#include <numbers>

#include "tools/pictures/pictures.h"

namespace kelmora::pictures {

namespace {

// All parts share kOutline, so the figure has a single outline colour.
const QColor kOutline(62, 34, 18);
const QColor kRope(214, 178, 112);
const QColor kRopeDark(150, 112, 60);
const QColor kSkin(253, 212, 170);
const QColor kSkinShade(232, 178, 134);
const QColor kShirt(246, 142, 42);
const QColor kShirtLight(255, 178, 84);
const QColor kShirtDark(204, 100, 24);
const QColor kTrousers(124, 74, 40);
const QColor kTrousersDark(96, 54, 28);
const QColor kShoe(58, 40, 32);
const QColor kHair(122, 64, 26);
const QColor kHairLight(160, 94, 44);

// Head and body landmarks in the figure's units.
constexpr double kHeadX = 0, kHeadY = 74, kHeadRx = 18, kHeadRy = 19;
// The x values are half the spacing and are mirrored for the left side. y grows downward from the
// rope's tie at the origin.
constexpr double kShoulderX = 15, kShoulderY = 113;
constexpr double kHipX = 8, kHipY = 166;
// These are the limb lengths and stroke widths in figure units, used by limb() and by capsule().
constexpr double kUpperArm = 27, kForearm = 25, kArmWidth = 10;
constexpr double kThigh = 31, kShin = 29, kLegWidth = 13;

// A part appears once stage reaches its Part value, so a larger stage never hides a part that a
// smaller stage showed.
bool shows(int stage, Part part) {
    return stage >= static_cast<int>(part);
}

// Angles are measured from straight down, with y pointing down. Left limbs mirror x. For example,
// 90° and 10 from (0, 0) gives (10, 0), or (−10, 0) for a left limb. A negative length steps
// backward.
QPointF toward(QPointF from, double degrees, double length, bool left) {
    const double a = degrees * std::numbers::pi / 180.0;
    const double dx = std::sin(a) * length;
    return {from.x() + (left ? -dx : dx), from.y() + std::cos(a) * length};
}

struct Joints {
    QPointF root, middle, end;
    // The lower segment's angle adds to the upper one, so end_angle is the sum of the two.
    double end_angle;  // the direction of the lower segment, from straight down
};

Joints limb(QPointF root, const Limb& angles, double upper, double lower, bool left) {
    Joints j;
    j.root = root;
    // With upper 20° and 27 from (15, 113), the joint lands at about (24.23, 138.37).
    j.middle = toward(root, angles.upper, upper, left);
    j.end_angle = angles.upper + angles.lower;
    j.end = toward(j.middle, j.end_angle, lower, left);
    return j;
}

Joints arm(const Pose& pose, bool left) {
    // The left shoulder is the right one mirrored, so equal angles in Pose give a symmetric pair.
    return limb({left ? -kShoulderX : kShoulderX, kShoulderY},
                left ? pose.left_arm : pose.right_arm, kUpperArm, kForearm, left);
}

Joints leg(const Pose& pose, bool left) {
    return limb({left ? -kHipX : kHipX, kHipY}, left ? pose.left_leg : pose.right_leg, kThigh,
                kShin, left);
}

// A thick round-ended stroke with an outline, for sleeves, trouser legs and the rope.
void capsule(QPainter& p, const QPainterPath& path, double width, const QColor& fill,
             double outline) {
    // The outline comes from stroking the path twice: first with a wider dark pen, then with the
    // fill colour. For width 10 and outline 1.5, that is a 13-wide stroke under a 10-wide one.
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(kOutline, width + 2 * outline, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPath(path);
    p.setPen(QPen(fill, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPath(path);
}

// The first point starts the path and the rest extend it. An empty list gives an empty path.
QPainterPath polyline(std::initializer_list<QPointF> points) {
    QPainterPath path;
    bool first = true;
    for (const QPointF& point : points) {
        if (first)
            path.moveTo(point);
        else
            path.lineTo(point);
        first = false;
    }
    return path;
}

void filled(QPainter& p, const QPainterPath& path, const QBrush& brush, double outline) {
    // The outline pen is centred on the edge, so half its width falls inside the filled shape.
    p.setPen(QPen(kOutline, outline, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(brush);
    p.drawPath(path);
}

// Twisted strands across a piece of rope.
void rope_twists(QPainter& p, QPointF from, QPointF to, double width) {
    const QPointF d = to - from;
    const double length = std::hypot(d.x(), d.y());
    // Pieces shorter than 1 are skipped, which also avoids dividing by a length near zero.
    if (length < 1) return;
    const QPointF along = d / length;
    const QPointF across(-along.y(), along.x());
    p.setPen(QPen(kRopeDark, std::max(0.6, width * 0.22), Qt::SolidLine, Qt::RoundCap));
    // Strokes sit every 1.3 × width from 3 to length − 1. For width 3.6 and length 62, that is a
    // step of 4.68 and 13 strokes, each 0.79 wide. Each stroke reaches 0.45w across and 0.35w
    // along on each side, which slants it.
    for (double s = 3; s < length - 1; s += width * 1.3) {
        const QPointF c = from + along * s;
        p.drawLine(c - across * (width * 0.45) - along * (width * 0.35),
                   c + across * (width * 0.45) + along * (width * 0.35));
    }
}

void paint_rope(QPainter& p, int stage, double outline) {
    const double w = 3.6;
    // With a head, the rope ends at 62, hidden inside the head (y 55–93) that is drawn later.
    // Without one, its end at 60 is covered by the coils starting at 59.
    const double bottom = shows(stage, Part::Head) ? 62 : 60;
    capsule(p, polyline({{0, 0}, {0, bottom}}), w, kRope, outline * 0.6);
    rope_twists(p, {0, 0}, {0, bottom}, w);
    // Where the rope is tied round the beam.
    QPainterPath wrap;
    wrap.addRoundedRect(QRectF(-4.5, -5, 9, 10), 2, 2);
    filled(p, wrap, kRope, outline * 0.5);
    p.setPen(QPen(kRopeDark, 0.9));
    p.drawLine(QPointF(-4, -1.5), QPointF(4, -2.5));
    p.drawLine(QPointF(-4, 2), QPointF(4, 1));
    // Once the head shows, paint_neck_noose draws the noose instead of this empty loop.
    if (shows(stage, Part::Head)) return;
    // The empty noose: the coils of the hangman's knot and the open loop below them.
    QPainterPath loop;
    // The loop starts at y 84, under the last coil, and hangs down to 118.
    loop.moveTo(-2.5, 84);
    loop.cubicTo(-17, 92, -15, 118, 0, 118);
    loop.cubicTo(15, 118, 17, 92, 2.5, 84);
    capsule(p, loop, w, kRope, outline * 0.6);
    // The six coils run from y 59 to 85.8 and are drawn after the loop, so they hide its two upper
    // ends. Even coils are slightly lighter.
    for (int coil = 0; coil < 6; ++coil) {
        const double y = 59 + coil * 4.4;
        QPainterPath band;
        band.addRoundedRect(QRectF(-5.2, y, 10.4, 4.8), 2.2, 2.2);
        filled(p, band, coil % 2 ? kRope : kRope.lighter(106), outline * 0.55);
    }
}

// The noose around the neck: its back half goes behind the neck, its front half before.
void paint_neck_noose(QPainter& p, bool front, double outline) {
    // The ring is a 20 × 7 ellipse centred at (0, 100). From 180°, a 180° sweep covers the lower
    // half (front); from 0°, it covers the upper half (back). paint_figure draws the back half
    // before the neck and the front half after the head.
    const QRectF ring(-10, 96.5, 20, 7);
    QPainterPath half;
    half.arcMoveTo(ring, front ? 180 : 0);
    half.arcTo(ring, front ? 180 : 0, 180);
    capsule(p, half, 3.4, kRope, outline * 0.55);
    if (front) {
        // The knot sits under the right ear.
        QPainterPath knot;
        knot.addRoundedRect(QRectF(7.5, 90, 7, 10), 2.5, 2.5);
        filled(p, knot, kRope, outline * 0.55);
        p.setPen(QPen(kRopeDark, 0.8));
        p.drawLine(QPointF(8, 93.5), QPointF(14, 93.5));
        p.drawLine(QPointF(8, 96.5), QPointF(14, 96.5));
    }
}

void paint_leg(QPainter& p, const Pose& pose, bool left) {
    const Joints j = leg(pose, left);
    capsule(p, polyline({j.root, j.middle, j.end}), kLegWidth, kTrousers, pose.outline);
    // A darker crease down the trouser leg.
    p.setPen(QPen(kTrousersDark, 1.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    // The shift moves the crease toward x 0: +2.5 for the left leg at −8, −2.5 for the right at 8.
    // Its top starts 6 below the hip, where the hips drawn later cover it anyway.
    const QPointF shift(left ? 2.5 : -2.5, 0);
    p.drawPolyline(QPolygonF{j.root + shift + QPointF(0, 6), j.middle + shift, j.end + shift});
}

void paint_foot(QPainter& p, const Pose& pose, bool left) {
    const Joints j = leg(pose, left);
    p.save();
    p.translate(j.end);
    // Qt's rotate turns the local downward axis onto the shin's direction: −end_angle for the
    // right foot and +end_angle for the left, matching toward(). The shoe is then drawn in the
    // shin's own frame.
    p.rotate(left ? j.end_angle : -j.end_angle);
    // Limp feet: the toes point down and a little outward.
    QPainterPath shoe;
    shoe.addEllipse(QPointF(left ? -3 : 3, 7), 7.5, 5.8);
    QPainterPath toe;
    toe.addEllipse(QPointF(left ? -5.5 : 5.5, 10), 5.5, 4.5);
    // The shoe and toe are united so they are outlined once, with no seam where they overlap.
    filled(p, shoe.united(toe), kShoe, pose.outline);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, 60));
    p.drawEllipse(QPointF(left ? -1.5 : 1.5, 5.5), 3.0, 1.6);
    p.restore();
}

void paint_arm(QPainter& p, const Pose& pose, bool left) {
    const Joints j = arm(pose, left);
    capsule(p, polyline({j.root, j.middle, j.end}), kArmWidth, kShirt, pose.outline);
    // The cuff of the sleeve, across the forearm just above the wrist.
    const QPointF cuff = toward(j.end, j.end_angle, -3.5, left);
    const double a = j.end_angle * std::numbers::pi / 180.0;
    // along is the unit forearm direction that toward() uses. across is perpendicular to it and
    // scaled to half the arm width, so the cuff spans the 10-wide sleeve.
    const QPointF along((left ? -1 : 1) * std::sin(a), std::cos(a));
    const QPointF across(-along.y() * kArmWidth / 2, along.x() * kArmWidth / 2);
    p.setPen(QPen(kShirtDark, 2.0, Qt::SolidLine, Qt::FlatCap));
    p.drawLine(cuff - across, cuff + across);
}

void paint_hand(QPainter& p, const Pose& pose, bool left) {
    const Joints j = arm(pose, left);
    // The hand's centre sits 5 beyond the wrist, along the forearm, so the hand covers the
    // sleeve's end.
    const QPointF centre = toward(j.end, j.end_angle, 5.0, left);
    QPainterPath hand;
    hand.addEllipse(centre, 6.0, 6.5);
    filled(p, hand, kSkin, pose.outline);
    // A thumb.
    QPainterPath thumb;
    // The thumb offset is mirrored: +4.5 in x for the left hand and −4.5 for the right.
    const QPointF t = centre + QPointF(left ? 4.5 : -4.5, -2.5);
    thumb.addEllipse(t, 2.6, 3.2);
    filled(p, thumb, kSkin, pose.outline * 0.8);
}

void paint_body(QPainter& p, double outline) {
    QPainterPath shirt;
    // The shirt runs from the neckline at y 104, out to the shoulders at ±20 through quadratic
    // corners, and down to ±17.5 at y 160.
    shirt.moveTo(-7, 104);
    shirt.lineTo(7, 104);
    shirt.quadTo(19, 104, 20, 116);
    shirt.lineTo(17.5, 160);
    shirt.lineTo(-17.5, 160);
    shirt.lineTo(-20, 116);
    shirt.quadTo(-19, 104, -7, 104);
    shirt.closeSubpath();
    // Stop 0.35 puts the lightest band at x −6, so the shirt is lit from the left and darkens to
    // the right.
    QLinearGradient light(-20, 0, 20, 0);
    light.setColorAt(0, kShirt);
    light.setColorAt(0.35, kShirtLight);
    light.setColorAt(1, kShirtDark);
    filled(p, shirt, light, outline);
    // The V of the collar.
    QPainterPath collar;
    collar.moveTo(-6.5, 104.5);
    collar.lineTo(0, 113);
    collar.lineTo(6.5, 104.5);
    filled(p, collar, kSkinShade, outline * 0.8);
    // A patch and two buttons.
    QPainterPath patch;
    patch.addRoundedRect(QRectF(-14, 128, 9, 9), 1.5, 1.5);
    filled(p, patch, QColor(226, 116, 30), outline * 0.6);
    p.setPen(QPen(QColor(255, 220, 160), 0.8, Qt::DashLine));
    p.setBrush(Qt::NoBrush);
    // The dashed stitching is inset 1.4 from the patch's edge.
    p.drawRoundedRect(QRectF(-12.6, 129.4, 6.2, 6.2), 1, 1);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(120, 60, 20));
    p.drawEllipse(QPointF(0.5, 124), 1.7, 1.7);
    p.drawEllipse(QPointF(0.5, 140), 1.7, 1.7);
    // The top of the trousers with the belt.
    QPainterPath hips;
    hips.moveTo(-17.5, 157);
    hips.lineTo(17.5, 157);
    hips.lineTo(17, 170);
    hips.quadTo(0, 174, -17, 170);
    hips.closeSubpath();
    filled(p, hips, kTrousers, outline);
    QPainterPath belt;
    belt.addRect(QRectF(-17.3, 157, 34.6, 5));
    filled(p, belt, QColor(70, 40, 22), outline * 0.6);
    QPainterPath buckle;
    buckle.addRect(QRectF(-3, 156.5, 6, 6));
    filled(p, buckle, QColor(232, 196, 80), outline * 0.6);
}

void paint_neck(QPainter& p, double outline) {
    QPainterPath neck;
    // The neck runs from y 86, inside the head, down to 108, under the shirt. Both ends are
    // covered by parts drawn later when those parts show.
    neck.addRect(QRectF(-5.5, 86, 11, 22));
    filled(p, neck, kSkinShade, outline);
}

void paint_head(QPainter& p, double outline) {
    QPainterPath head;
    head.addEllipse(QPointF(kHeadX, kHeadY), kHeadRx, kHeadRy);
    QPainterPath ears;
    ears.addEllipse(QPointF(-kHeadRx + 0.5, kHeadY + 3), 4.2, 5.2);
    ears.addEllipse(QPointF(kHeadRx - 0.5, kHeadY + 3), 4.2, 5.2);
    // The ears are drawn before the head, so the head covers their inner halves.
    filled(p, ears, kSkinShade, outline);
    // The light's centre sits up and to the left of the head's centre.
    QRadialGradient shade(QPointF(-6, 66), 28);
    shade.setColorAt(0, kSkin.lighter(104));
    shade.setColorAt(0.7, kSkin);
    shade.setColorAt(1, kSkinShade);
    filled(p, head, shade, outline);
}

void paint_hair(QPainter& p, double outline) {
    // A mop of hair over the top of the head, with three curls on top.
    QPainterPath hair;
    // The outline goes from the left temple over the top to the right temple, then comes back
    // along a wavy fringe at y 62–66. It covers the head's top, which is at 55.
    hair.moveTo(-18.5, 72);
    hair.cubicTo(-21, 50, 8, 44, 17, 56);
    hair.cubicTo(21, 61, 20, 68, 18.5, 72);
    hair.cubicTo(14, 64, 9, 62, 4, 62);
    hair.cubicTo(1, 66, -5, 66, -7, 62);
    hair.cubicTo(-11, 64, -15, 67, -18.5, 72);
    hair.closeSubpath();
    QPainterPath curls;
    curls.addEllipse(QPointF(-8, 53.5), 5.5, 4.5);
    curls.addEllipse(QPointF(0, 51), 5.5, 4.8);
    curls.addEllipse(QPointF(8, 53), 5.5, 4.5);
    QLinearGradient tone(0, 46, 0, 72);
    tone.setColorAt(0, kHairLight);
    tone.setColorAt(1, kHair);
    filled(p, hair.united(curls), tone, outline);
}

void paint_eye(QPainter& p, bool left, double outline, bool small) {
    const double x = left ? -7 : 7;
    // A small pose draws only a solid dark oval, with no white, pupil, highlight or brow.
    if (small) {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(40, 28, 24));
        p.drawEllipse(QPointF(x, 74), 3.4, 4.2);
        return;
    }
    QPainterPath white;
    white.addEllipse(QPointF(x, 73), 4.3, 5.2);
    filled(p, white, Qt::white, outline * 0.7);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(40, 28, 24));
    // Each pupil shifts 0.8 toward the nose.
    p.drawEllipse(QPointF(x + (left ? 0.8 : -0.8), 74.5), 2.3, 2.6);
    p.setBrush(Qt::white);
    // Each highlight sits 0.7 right of its pupil, at −5.5 for the left eye and 6.9 for the right,
    // so both catch the same light.
    p.drawEllipse(QPointF(x + (left ? 1.5 : -0.1), 73.4), 0.8, 0.8);
    // A worried brow: higher at the inner end.
    p.setPen(QPen(kHair, 1.8, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    QPainterPath brow;
    // The brow runs from its outer end at y 67 to its inner end at 63.5.
    brow.moveTo(left ? -11.5 : 11.5, 67);
    brow.quadTo(left ? -8 : 8, 64.5, left ? -3.5 : 3.5, 63.5);
    p.drawPath(brow);
}

void paint_nose(QPainter& p, double outline) {
    QPainterPath nose;
    nose.addEllipse(QPointF(0, 80.5), 3.4, 3.0);
    filled(p, nose, QColor(240, 172, 132), outline * 0.7);
}

void paint_mouth(QPainter& p, double outline, bool small) {
    const QColor colour = small ? QColor(62, 34, 18) : QColor(104, 34, 24);
    QPainterPath mouth;
    mouth.moveTo(-7.5, 90);
    // The control point lies above both ends, so with y pointing down the mouth bows upward into a
    // frown.
    mouth.quadTo(0, 83, 7.5, 90);
    p.setBrush(Qt::NoBrush);
    // The pen is at least 2.2 wide, whatever the outline. A small pose uses the outline colour.
    p.setPen(QPen(colour, std::max(2.2, outline), Qt::SolidLine, Qt::RoundCap));
    p.drawPath(mouth);
}

}  // namespace

void paint_figure(QPainter& p, int stage, const Pose& pose) {
    // save and restore return the caller's pen, brush and render hints. The caller's transform
    // places the figure, whose origin is the rope's top.
    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);
    const double o = pose.outline;
    // Parts are painted back to front: rope, legs and feet, back half of the noose, neck, body
    // over the leg tops, arms, hands, head with the front half of the noose, then hair and face.
    paint_rope(p, stage, o);
    if (shows(stage, Part::LeftLeg)) paint_leg(p, pose, true);
    if (shows(stage, Part::RightLeg)) paint_leg(p, pose, false);
    if (shows(stage, Part::LeftFoot)) paint_foot(p, pose, true);
    if (shows(stage, Part::RightFoot)) paint_foot(p, pose, false);
    if (shows(stage, Part::Head)) paint_neck_noose(p, false, o);
    if (shows(stage, Part::Neck)) paint_neck(p, o);
    if (shows(stage, Part::Body)) paint_body(p, o);
    if (shows(stage, Part::LeftArm)) paint_arm(p, pose, true);
    if (shows(stage, Part::RightArm)) paint_arm(p, pose, false);
    // Both hands belong to the single Hands part.
    if (shows(stage, Part::Hands)) {
        paint_hand(p, pose, true);
        paint_hand(p, pose, false);
    }
    if (shows(stage, Part::Head)) {
        paint_head(p, o);
        paint_neck_noose(p, true, o);
    }
    if (shows(stage, Part::Hair)) paint_hair(p, o);
    if (shows(stage, Part::LeftEye)) paint_eye(p, true, o, pose.small);
    if (shows(stage, Part::RightEye)) paint_eye(p, false, o, pose.small);
    if (shows(stage, Part::Nose)) paint_nose(p, o);
    if (shows(stage, Part::Mouth)) paint_mouth(p, o, pose.small);
    p.restore();
}

}  // namespace kelmora::pictures
