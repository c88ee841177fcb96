// The main window's background: a dusky hillside under a rising moon, a wooden gallows on
// its stage, a bare tree, and a parchment scroll on which the hidden word is written.
#include <QLinearGradient>
#include <QPainterPath>
#include <QRadialGradient>
#include <algorithm>
#include <cmath>
#include <vector>

#include "tools/pictures/pictures.h"

namespace kelmora::pictures {

namespace {

// Places of the window's controls that the scene leaves calm or readable.
constexpr QRectF kTilesArea(104, 0, 398, 58);
// These rectangles are in picture units, before any scaling. paint_stars keeps star centres out of
// each one, and paint_scroll and paint_counter_plate draw their shapes exactly on kScroll and
// kCounterPlate.
constexpr QRectF kCaptionLine(0, 56, 602, 30);
constexpr QRectF kScroll(50, 85, 526, 72);
constexpr QRectF kCounterPlate(3, 159, 156, 22);
constexpr QRectF kSpeakerArea(548, 0, 54, 56);
constexpr QRectF kLetterPreview(60, 14, 50, 48);

// paint_gallows shades the post and beam from kWoodLight at one edge, through kWood, to kWoodDark
// at the other. It also uses kWoodDark for the outlines and the brace's rim.
const QColor kWood(128, 64, 0);
const QColor kWoodLight(166, 100, 40);
const QColor kWoodDark(84, 42, 6);

// A smooth closed outline through the given points (Catmull-Rom as cubic curves), closed
// along the bottom of the picture.
QPainterPath ridge(const std::vector<QPointF>& points, double bottom) {
    QPainterPath path;
    // The path starts at bottom under the first point and ends at bottom under the last, so the
    // fill is the band between the curve and bottom. points must hold at least one point because
    // front() and back() are read; a single point gives a path with no area.
    path.moveTo(points.front().x(), bottom);
    path.lineTo(points.front());
    // Each segment p1→p2 borrows its neighbours p0 and p3, clamped at the ends, so the first and
    // last segments reuse their endpoint. For (0,0),(60,0),(120,30), the first segment gets
    // controls (0,0)+(60,0)/6 = (10,0) and (60,0)−(120,30)/6 = (40,−5).
    for (size_t i = 0; i + 1 < points.size(); ++i) {
        const QPointF p0 = points[i == 0 ? 0 : i - 1];
        const QPointF p1 = points[i];
        const QPointF p2 = points[i + 1];
        const QPointF p3 = points[std::min(i + 2, points.size() - 1)];
        path.cubicTo(p1 + (p2 - p0) / 6.0, p2 - (p3 - p1) / 6.0, p2);
    }
    path.lineTo(points.back().x(), bottom);
    path.closeSubpath();
    return path;
}

void paint_sky(QPainter& p) {
    // The gradient ends at y 330. Under Qt's default pad spread, every row below that keeps the
    // last stop's warm colour.
    QLinearGradient sky(0, 0, 0, 330);
    sky.setColorAt(0.00, QColor(10, 14, 40));
    sky.setColorAt(0.25, QColor(20, 24, 62));
    sky.setColorAt(0.50, QColor(44, 38, 92));
    sky.setColorAt(0.70, QColor(98, 60, 114));
    sky.setColorAt(0.84, QColor(184, 96, 106));
    sky.setColorAt(0.93, QColor(236, 148, 92));
    sky.setColorAt(1.00, QColor(250, 192, 118));
    p.fillRect(QRectF(0, 0, kBackgroundWidth, kBackgroundHeight), sky);
    // The warm glow of the set sun over the hills.
    QRadialGradient glow(QPointF(300, 318), 300);
    glow.setColorAt(0, QColor(255, 190, 110, 120));
    glow.setColorAt(0.35, QColor(240, 130, 90, 50));
    glow.setColorAt(1, QColor(240, 130, 90, 0));
    p.save();
    // Squashing y by 0.42 turns the round glow into a wide, flat ellipse. Its centre (300, 318)
    // lands at y 133.56 in picture units, and its 300 radius spans only 126 vertically.
    p.scale(1, 0.42);
    // The height is divided by 0.42 so the scaled rectangle still reaches the bottom of the
    // picture.
    p.fillRect(QRectF(0, 0, kBackgroundWidth, kBackgroundHeight / 0.42), glow);
    // restore undoes the squash, so later painters draw in plain picture units.
    p.restore();
}

void paint_stars(QPainter& p) {
    // Each call starts Noise from the same seed 7.
    Noise noise(7);
    // The scroll is widened by 14 on each side and 4 above and below, which also covers its rolled
    // ends. The last rectangle keeps x 250–390, y 150–180 free as well.
    const std::vector<QRectF> keep_clear{
        kTilesArea,         kCaptionLine,   kScroll.adjusted(-14, -4, 14, 4),
        kSpeakerArea,       kLetterPreview, kCounterPlate,
        {250, 150, 140, 30}};
    int placed = 0;
    // Rejected positions do not count toward the 46 stars, so the number of loop turns depends on
    // how many draws land in the kept-clear areas.
    while (placed < 46) {
        const QPointF at(noise.between(2, 600), noise.between(2, 250));
        const double size = noise.next();
        bool clear = true;
        // Only the star's centre is tested, so its glow can still reach up to radius × 2.2 into a
        // kept-clear area.
        for (const QRectF& area : keep_clear) clear = clear && !area.contains(at);
        if (!clear) continue;
        ++placed;
        // Larger and higher stars are brighter. Size 1 at y 0 gives 255; size 0.5 at y 165 gives
        // 120 + 135 × 0.5 × 0.5 = 153.
        const int alpha = int(120 + 135 * size * (1 - at.y() / 330));
        const double radius = 0.5 + size * 0.9;
        // The gradient radius equals the drawn radius, so the star fades to zero alpha exactly at
        // its rim.
        QRadialGradient star(at, radius * 2.2);
        star.setColorAt(0, QColor(255, 250, 230, alpha));
        star.setColorAt(0.4, QColor(255, 245, 220, alpha / 2));
        star.setColorAt(1, QColor(255, 245, 220, 0));
        p.setPen(Qt::NoPen);
        p.setBrush(star);
        p.drawEllipse(at, radius * 2.2, radius * 2.2);
    }
}

void paint_moon(QPainter& p, QPointF centre, double radius) {
    // The halo is drawn first, so the disc covers its bright middle.
    QRadialGradient halo(centre, radius * 3.2);
    halo.setColorAt(0, QColor(255, 244, 210, 90));
    halo.setColorAt(0.35, QColor(255, 236, 200, 40));
    halo.setColorAt(1, QColor(255, 236, 200, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(halo);
    p.drawEllipse(centre, radius * 3.2, radius * 3.2);
    // The light's centre sits 0.3r up and to the left. The farthest rim point is then about 1.42r
    // away, so the 1.4r gradient reaches its darkest stop just at the lower-right edge.
    QRadialGradient disc(centre - QPointF(radius * 0.3, radius * 0.3), radius * 1.4);
    disc.setColorAt(0, QColor(255, 252, 232));
    disc.setColorAt(0.7, QColor(250, 236, 196));
    disc.setColorAt(1, QColor(236, 214, 168));
    p.setBrush(disc);
    p.drawEllipse(centre, radius, radius);
    // A few soft craters.
    p.setBrush(QColor(214, 190, 150, 70));
    p.drawEllipse(centre + QPointF(radius * 0.3, -radius * 0.2), radius * 0.22, radius * 0.18);
    p.drawEllipse(centre + QPointF(-radius * 0.35, radius * 0.3), radius * 0.16, radius * 0.14);
    p.drawEllipse(centre + QPointF(radius * 0.05, radius * 0.5), radius * 0.1, radius * 0.09);
}

void paint_clouds(QPainter& p) {
    struct Cloud {
        QPointF at;
        // width is the full width, but height is used directly as the vertical radius.
        double width, height;
        int alpha;
    };
    const Cloud clouds[] = {
        {{470, 232}, 110, 7, 90}, {{540, 220}, 80, 5, 70}, {{420, 246}, 70, 5, 70},
        {{130, 238}, 120, 6, 80}, {{60, 226}, 70, 4, 60},
    };
    for (const Cloud& c : clouds) {
        // The gradient spans the main puff from top to bottom, so each cloud is purple above and
        // warm below.
        QLinearGradient lit(0, c.at.y() - c.height, 0, c.at.y() + c.height);
        lit.setColorAt(0, QColor(120, 80, 130, c.alpha));
        lit.setColorAt(1, QColor(240, 150, 130, c.alpha));
        p.setPen(Qt::NoPen);
        p.setBrush(lit);
        p.drawEllipse(c.at, c.width / 2, c.height);
        // A second puff sits 0.18 × width to the right and 0.7 × height up. For the first cloud,
        // that is a 27.5 × 6.3 ellipse at (489.8, 227.1) over a 55 × 7 one at (470, 232).
        p.drawEllipse(c.at + QPointF(c.width * 0.18, -c.height * 0.7), c.width * 0.25,
                      c.height * 0.9);
    }
}

void paint_hills(QPainter& p) {
    // The layers are painted far to near, and each later ridge covers the lower part of the ones
    // before it.
    const double bottom = kBackgroundHeight;
    // The far hills, hazy in the glow.
    QLinearGradient far(0, 270, 0, 340);
    far.setColorAt(0, QColor(118, 72, 112));
    far.setColorAt(1, QColor(82, 56, 96));
    p.setPen(Qt::NoPen);
    p.setBrush(far);
    // The ridge points start at x −10, left of the picture, so the band leaves no gap at the left
    // edge.
    p.drawPath(ridge({{-10, 290},
                      {60, 280},
                      {150, 292},
                      {240, 300},
                      {330, 296},
                      {420, 286},
                      {500, 292},
                      {612, 284}},
                     bottom));
    // The middle hills.
    QLinearGradient middle(0, 300, 0, 380);
    middle.setColorAt(0, QColor(64, 48, 80));
    middle.setColorAt(1, QColor(44, 38, 60));
    p.setBrush(middle);
    p.drawPath(ridge({{-10, 330},
                      {80, 318},
                      {170, 326},
                      {250, 334},
                      {320, 328},
                      {380, 318},
                      {440, 306},
                      {612, 300}},
                     bottom));
    // The near hill on the right, dark behind the points.
    QLinearGradient near(0, 250, 0, 420);
    near.setColorAt(0, QColor(40, 40, 62));
    near.setColorAt(1, QColor(22, 26, 34));
    p.setBrush(near);
    // The first point (330, 470) lies below the others, so this hill's left flank climbs steeply
    // from 470 to 352 between x 330 and 360.
    p.drawPath(
        ridge({{330, 470}, {360, 352}, {400, 300}, {450, 276}, {520, 262}, {612, 254}}, bottom));
    // The ground in front.
    QLinearGradient ground(0, 380, 0, 466);
    ground.setColorAt(0, QColor(36, 42, 40));
    ground.setColorAt(1, QColor(20, 24, 22));
    p.setBrush(ground);
    p.drawPath(
        ridge({{-10, 392}, {100, 386}, {220, 396}, {330, 400}, {440, 394}, {612, 384}}, bottom));
}

void paint_village(QPainter& p) {
    // A few cottages on the far hill, with lit windows.
    struct House {
        double x, y, w, h;
    };
    const House houses[] = {{372, 352, 13, 9}, {388, 343, 11, 8}, {402, 334, 9, 7}};
    // Each house has a wall, a roof triangle overhanging 2 on each side with its apex 0.7 × h
    // above the wall, and a 2.2 square window at 30% across and 35% down. For (372, 352, 13, 9),
    // the roof runs (370, 352.5)–(378.5, 345.7)–(387, 352.5).
    for (const House& h : houses) {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(62, 52, 74));
        p.drawRect(QRectF(h.x, h.y, h.w, h.h));
        QPainterPath roof;
        roof.moveTo(h.x - 2, h.y + 0.5);
        roof.lineTo(h.x + h.w / 2, h.y - h.h * 0.7);
        roof.lineTo(h.x + h.w + 2, h.y + 0.5);
        roof.closeSubpath();
        p.drawPath(roof);
        p.setBrush(QColor(255, 210, 110));
        p.drawRect(QRectF(h.x + h.w * 0.3, h.y + h.h * 0.35, 2.2, 2.2));
    }
}

// A branch along a quadratic curve, tapering from one width to another.
void branch(QPainter& p, QPointF from, QPointF bend, QPointF to, double from_width, double to_width,
            const QColor& colour) {
    // The curve is drawn as 24 straight strokes, and round caps hide the joins between them.
    constexpr int kSteps = 24;
    auto at = [&](double t) {
        // This is the quadratic Bézier curve. bend is its control point, not a point on it; at t =
        // 0.5 the curve passes through (from + 2·bend + to) / 4.
        return from * ((1 - t) * (1 - t)) + bend * (2 * t * (1 - t)) + to * (t * t);
    };
    for (int i = 0; i < kSteps; ++i) {
        const double t0 = double(i) / kSteps, t1 = double(i + 1) / kSteps;
        // Each stroke takes its width from its start t0, so the last one is never quite to_width.
        // For 11 → 3, it is 11 − 8 × 23/24 ≈ 3.33.
        const double width = from_width + (to_width - from_width) * t0;
        p.setPen(QPen(colour, width, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(at(t0), at(t1));
    }
}

void paint_tree(QPainter& p) {
    // A bare old tree beside the gallows; its low branch is where the lost player swings.
    const QColor bark(46, 34, 32);
    p.setPen(Qt::NoPen);
    p.setBrush(bark);
    // The trunk flares to x 180 and 230 at its base, y 448, and narrows to 193–211 at y 318. The
    // branches start inside it, so their round caps merge with the trunk.
    QPainterPath trunk;
    trunk.moveTo(180, 448);
    trunk.cubicTo(192, 436, 195, 420, 195, 396);
    trunk.cubicTo(195, 370, 196, 345, 193, 318);
    trunk.lineTo(211, 318);
    trunk.cubicTo(209, 350, 210, 380, 211, 404);
    trunk.cubicTo(212, 426, 218, 438, 230, 448);
    trunk.closeSubpath();
    p.drawPath(trunk);
    // The crown, mostly behind the topic panel.
    branch(p, {200, 324}, {186, 290}, {160, 262}, 11, 3, bark);
    branch(p, {204, 322}, {214, 292}, {232, 266}, 8, 2, bark);
    branch(p, {222, 280}, {234, 276}, {244, 280}, 2.5, 1, bark);
    branch(p, {176, 280}, {166, 282}, {150, 278}, 3, 1, bark);
    branch(p, {214, 296}, {226, 300}, {236, 296}, 2.5, 1, bark);
    // The low branch over the swinging place.
    branch(p, {202, 366}, {160, 356}, {106, 360}, 8, 2.5, bark);
    branch(p, {140, 359}, {128, 352}, {120, 344}, 2.5, 1, bark);
    // Bark lit by the glow on its right side.
    p.setPen(QPen(QColor(96, 66, 56), 1.2));
    p.drawLine(QPointF(209, 436), QPointF(208, 384));
    p.drawLine(QPointF(208, 376), QPointF(207, 330));
    p.setPen(QPen(QColor(30, 22, 22), 1));
    p.drawLine(QPointF(200, 430), QPointF(200, 398));
    p.drawLine(QPointF(202, 372), QPointF(201, 338));
}

void paint_stage_platform(QPainter& p) {
    // The stage: its top seen a little from above, the front of planks, a trap door open
    // under the rope.
    const QRectF top(218, 423, 206, 8);
    // The deck's top band (y 423–431) sits right on the plank front (431–451), so together they
    // read as one block seen slightly from above.
    const QRectF front(218, 431, 206, 20);
    QLinearGradient deck(0, top.top(), 0, top.bottom());
    deck.setColorAt(0, QColor(168, 112, 62));
    deck.setColorAt(1, QColor(132, 84, 44));
    p.setPen(Qt::NoPen);
    p.fillRect(top, deck);
    p.fillRect(front, QColor(104, 62, 30));
    p.setPen(QPen(QColor(70, 40, 18), 1));
    // The planks are spaced 14 apart from x 231, giving 14 lines up to 413; the next, 427, would
    // fall past the right edge at 424.
    for (double x = front.left() + 13; x < front.right(); x += 14)
        p.drawLine(QPointF(x, front.top() + 1), QPointF(x, front.bottom()));
    // The top edge line is drawn after the plank lines, so it crosses their tops.
    p.drawLine(front.topLeft(), front.topRight());
    // The open trap door.
    const QRectF trap(266, 424, 56, 6);
    p.fillRect(trap, QColor(26, 16, 12));
    QPainterPath door;
    door.moveTo(trap.left(), trap.bottom());
    door.lineTo(trap.left() + 2, trap.bottom() + 16);
    door.lineTo(trap.left() + 9, trap.bottom() + 16);
    door.lineTo(trap.left() + 7, trap.bottom());
    door.closeSubpath();
    p.setPen(QPen(QColor(60, 34, 16), 1));
    p.setBrush(QColor(140, 90, 46));
    p.drawPath(door);
    // Three steps down on the right.
    for (int step = 0; step < 3; ++step) {
        // Each tread sits 10 right and 6 down from the one before, starting just off the front's
        // right edge at x 424. Each is darker by 12/8/4, so the third is (126, 82, 44).
        const QRectF tread(424 + step * 10, 431 + step * 6, 12, 6);
        p.fillRect(tread, QColor(150 - step * 12, 98 - step * 8, 52 - step * 4));
        p.setPen(QPen(QColor(70, 40, 18), 1));
        p.drawLine(tread.topLeft(), tread.topRight());
    }
}

void wood_grain(QPainter& p, QRectF area, bool vertical, unsigned seed) {
    // Each caller passes its own seed, so the post and beam get different grain, but each one is
    // the same on every paint.
    Noise noise(seed);
    p.setPen(QPen(QColor(70, 34, 4, 110), 0.8));
    for (int line = 0; line < 5; ++line) {
        if (vertical) {
            // Vertical lines stay 1.5 in from the sides, start in the top half, and run 20 to 0.6
            // × height. For the 256-high post, that is a start up to 128 down and a length of
            // 20–153.6.
            const double x = area.left() + noise.between(1.5, area.width() - 1.5);
            const double y0 = area.top() + noise.between(0, area.height() * 0.5);
            p.drawLine(QPointF(x, y0), QPointF(x, y0 + noise.between(20, area.height() * 0.6)));
        } else {
            // Horizontal lines work the same way across the width. For the 99-wide beam, they run
            // 10–49.5 long.
            const double y = area.top() + noise.between(1.5, area.height() - 1.5);
            const double x0 = area.left() + noise.between(0, area.width() * 0.5);
            p.drawLine(QPointF(x0, y), QPointF(x0 + noise.between(10, area.width() * 0.5), y));
        }
    }
}

void paint_gallows(QPainter& p) {
    // The post, the beam and the brace lie under the window's own brown lines.
    const QRectF post(355.5, 174, 9, 256);
    // The gradient runs across the post's width, light on the left and dark on the right; the
    // beam's gradient runs top to bottom.
    QLinearGradient post_tone(post.left(), 0, post.right(), 0);
    post_tone.setColorAt(0, kWoodLight);
    post_tone.setColorAt(0.5, kWood);
    post_tone.setColorAt(1, kWoodDark);
    p.fillRect(post, post_tone);
    wood_grain(p, post, true, 3);
    const QRectF beam(268, 175.5, 99, 9);
    QLinearGradient beam_tone(0, beam.top(), 0, beam.bottom());
    beam_tone.setColorAt(0, kWoodLight);
    beam_tone.setColorAt(0.5, kWood);
    beam_tone.setColorAt(1, kWoodDark);
    p.fillRect(beam, beam_tone);
    wood_grain(p, beam, false, 4);
    // Both outlines are stroked after both fills, so the post's outline is drawn over the beam
    // where they overlap.
    p.setPen(QPen(kWoodDark, 1));
    p.setBrush(Qt::NoBrush);
    p.drawRect(beam);
    p.drawRect(post);
    // The brace is stroked twice on the same line: 6 wide in dark wood, then 4 wide in mid wood,
    // leaving a 1-unit dark rim on each side. Flat caps keep its ends at the given points.
    p.setPen(QPen(kWoodDark, 6, Qt::SolidLine, Qt::FlatCap));
    p.drawLine(QPointF(322, 183), QPointF(357, 212));
    p.setPen(QPen(kWood, 4, Qt::SolidLine, Qt::FlatCap));
    p.drawLine(QPointF(322, 183), QPointF(357, 212));
    // Pegs where the brace meets the beam and the post.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(60, 30, 6));
    p.drawEllipse(QPointF(330, 180), 1.4, 1.4);
    p.drawEllipse(QPointF(360, 204), 1.4, 1.4);
}

void paint_scroll(QPainter& p) {
    // A soft shadow under the scroll.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 60));
    // The shadow is widened by 10 on the left and 12 on the right and shifted down (top +2, bottom
    // +5), so it shows below the sheet and past both rolls.
    p.drawRoundedRect(kScroll.adjusted(-10, 2, 12, 5), 6, 6);
    QLinearGradient sheet(0, kScroll.top(), 0, kScroll.bottom());
    sheet.setColorAt(0, QColor(234, 218, 178));
    sheet.setColorAt(0.15, QColor(244, 233, 202));
    sheet.setColorAt(0.85, QColor(242, 230, 198));
    sheet.setColorAt(1, QColor(224, 204, 160));
    p.setBrush(sheet);
    p.drawRect(kScroll);
    // Darker, aged edges.
    QLinearGradient edge(kScroll.left(), 0, kScroll.right(), 0);
    edge.setColorAt(0, QColor(150, 110, 60, 90));
    edge.setColorAt(0.05, QColor(150, 110, 60, 0));
    edge.setColorAt(0.95, QColor(150, 110, 60, 0));
    edge.setColorAt(1, QColor(150, 110, 60, 90));
    p.setBrush(edge);
    p.drawRect(kScroll);
    // The two rolled ends.
    for (double x : {kScroll.left() - 11, kScroll.right() - 3}) {
        const QRectF roll(x, kScroll.top() - 4, 14, kScroll.height() + 8);
        QLinearGradient round(roll.left(), 0, roll.right(), 0);
        round.setColorAt(0, QColor(176, 140, 88));
        round.setColorAt(0.35, QColor(246, 232, 196));
        round.setColorAt(1, QColor(160, 122, 74));
        p.setPen(QPen(QColor(120, 86, 46), 1));
        p.setBrush(round);
        p.drawRoundedRect(roll, 6, 4);
        p.setPen(QPen(QColor(150, 112, 64), 1));
        // Qt angles are in sixteenths of a degree, counter-clockwise from 3 o'clock. Starting at
        // 180° and sweeping 180° draws the lower half of a 5-high ellipse near the roll's top,
        // which shows its rim.
        p.drawArc(QRectF(roll.left() + 2, roll.top() + 1, roll.width() - 4, 5), 180 * 16, 180 * 16);
    }
}

void paint_counter_plate(QPainter& p) {
    // A small wooden sign for the task counter, nailed up under the scroll.
    const QRectF board = kCounterPlate;
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 70));
    // The shadow is the same board shifted 2 right and 2 down, drawn before the board.
    p.drawRoundedRect(board.translated(2, 2), 3, 3);
    QLinearGradient face(0, board.top(), 0, board.bottom());
    face.setColorAt(0, QColor(232, 200, 146));
    face.setColorAt(1, QColor(214, 176, 120));
    p.setPen(QPen(QColor(104, 62, 28), 2));
    p.setBrush(face);
    p.drawRoundedRect(board, 3, 3);
    p.setPen(QPen(QColor(176, 132, 80, 150), 0.8));
    p.drawLine(QPointF(board.left() + 6, board.top() + 6),
               QPointF(board.left() + 70, board.top() + 6.5));
    p.drawLine(QPointF(board.left() + 40, board.bottom() - 5),
               QPointF(board.right() - 20, board.bottom() - 5.5));
    p.setPen(Qt::NoPen);
    // One nail at the right end: the counter's text starts at the left edge.
    p.setBrush(QColor(88, 64, 48));
    // The nail sits at (154.5, 170).
    p.drawEllipse(QPointF(board.right() - 4.5, board.center().y()), 1.5, 1.5);
}

// A faint grain over the whole picture, so that it reads as a painting, not as flat fills.
void paint_grain(QImage& image) {
    // Grain is applied to the finished pixels, at full output resolution rather than in picture
    // units.
    Noise noise(11);
    for (int y = 0; y < image.height(); ++y) {
        // For Format_RGB32, each scanline is a row of QRgb words, which makes this cast valid for
        // the image paint_background creates.
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            // int() truncates toward zero. Any draw between −1 and 1 gives 0, and the 3.99 bound
            // keeps 4 out, so d runs from −3 to 3.
            const int d = int(noise.between(-3, 3.99));
            const QRgb c = line[x];
            // The same d is added to all three channels, so the grain shifts brightness but not
            // hue. Clamping stops values wrapping past 0 or 255.
            line[x] = qRgb(std::clamp(qRed(c) + d, 0, 255), std::clamp(qGreen(c) + d, 0, 255),
                           std::clamp(qBlue(c) + d, 0, 255));
        }
    }
}

}  // namespace

QImage paint_background(int scale) {
    // A new QImage starts uninitialised, but the sky's first fill covers the whole picture before
    // anything else is drawn.
    QImage image(kBackgroundWidth * scale, kBackgroundHeight * scale, QImage::Format_RGB32);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing, true);
    // Scaling the painter lets every helper draw in picture units, whatever the output size.
    if (scale != 1) p.scale(scale, scale);
    // Order matters because later layers cover earlier ones. Clouds cross the moon, the hills hide
    // the halo's lower part, and the scroll and counter plate go on top of everything.
    paint_sky(p);
    paint_stars(p);
    paint_moon(p, {300, 232}, 34);
    paint_clouds(p);
    paint_hills(p);
    paint_village(p);
    paint_tree(p);
    paint_stage_platform(p);
    paint_gallows(p);
    paint_scroll(p);
    paint_counter_plate(p);
    // The painter must end before paint_grain writes to the image's pixels directly.
    p.end();
    paint_grain(image);
    return image;
}

}  // namespace kelmora::pictures
