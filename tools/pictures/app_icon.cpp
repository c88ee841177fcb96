// The application icon of the desktop: the gallows and the hanged figure of the game on a
// dusky sky. The drawing is a short list of shapes that is painted for the PNG sizes and
// written out as SVG, so that both show the same picture. Up to 32 pixels a simplified list
// with bold shapes on the 16 pixel grid keeps the figure legible.
#include <QLinearGradient>
#include <QPainterPath>
#include <QString>
#include <vector>

#include "tools/pictures/pictures.h"

namespace kelmora::pictures {

namespace {

// The shapes' units: the icon is 256 x 256.
constexpr double kUnits = 256;

const QColor kOutline(62, 34, 18);
const QColor kWood(150, 84, 24);
const QColor kWoodLight(200, 132, 66);
const QColor kRope(214, 178, 112);
const QColor kSkin(253, 212, 170);
const QColor kShirt(246, 142, 42);
const QColor kTrousers(124, 74, 40);
const QColor kShoe(58, 40, 32);
const QColor kHair(122, 64, 26);
const QColor kMoon(250, 236, 196);
const QColor kHill(36, 42, 40);
// The trousers of the simplified figure: lighter than the figure's, to show on the night.
const QColor kLegs(176, 116, 72);

// A path of moves, lines, quadratic and cubic curves, kept both ways.
class Path {
  public:
    Path& move(double x, double y) { return add('M', {{x, y}}); }
    Path& line(double x, double y) { return add('L', {{x, y}}); }
    Path& quad(double x1, double y1, double x, double y) { return add('Q', {{x1, y1}, {x, y}}); }
    Path& cubic(double x1, double y1, double x2, double y2, double x, double y) {
        return add('C', {{x1, y1}, {x2, y2}, {x, y}});
    }
    Path& close() {
        qt_.closeSubpath();
        svg_ += QStringLiteral("Z");
        return *this;
    }
    // A rectangle with corners rounded by quarter circles (as cubic curves).
    Path& rounded(double x, double y, double w, double h, double r) {
        const double k = r * 0.5523;
        move(x + r, y).line(x + w - r, y).cubic(x + w - r + k, y, x + w, y + r - k, x + w, y + r);
        line(x + w, y + h - r).cubic(x + w, y + h - r + k, x + w - r + k, y + h, x + w - r, y + h);
        line(x + r, y + h).cubic(x + r - k, y + h, x, y + h - r + k, x, y + h - r);
        line(x, y + r).cubic(x, y + r - k, x + r - k, y, x + r, y);
        return close();
    }
    Path& rect(double x, double y, double w, double h) {
        return move(x, y).line(x + w, y).line(x + w, y + h).line(x, y + h).close();
    }
    Path& ellipse(double cx, double cy, double rx, double ry) {
        const double kx = rx * 0.5523, ky = ry * 0.5523;
        move(cx + rx, cy).cubic(cx + rx, cy + ky, cx + kx, cy + ry, cx, cy + ry);
        cubic(cx - kx, cy + ry, cx - rx, cy + ky, cx - rx, cy);
        cubic(cx - rx, cy - ky, cx - kx, cy - ry, cx, cy - ry);
        cubic(cx + kx, cy - ry, cx + rx, cy - ky, cx + rx, cy);
        return close();
    }
    const QPainterPath& qt() const { return qt_; }
    const QString& svg() const { return svg_; }

  private:
    Path& add(char op, std::initializer_list<QPointF> points) {
        std::vector<QPointF> p(points);
        if (op == 'M') qt_.moveTo(p[0]);
        if (op == 'L') qt_.lineTo(p[0]);
        if (op == 'Q') qt_.quadTo(p[0], p[1]);
        if (op == 'C') qt_.cubicTo(p[0], p[1], p[2]);
        svg_ += QLatin1Char(op);
        for (size_t i = 0; i < p.size(); ++i)
            svg_ += (i ? QStringLiteral(" ") : QString()) + QString::number(p[i].x()) + u',' +
                    QString::number(p[i].y());
        return *this;
    }

    QPainterPath qt_;
    QString svg_;
};

// A vertical gradient from top to bottom of the icon.
struct Gradient {
    std::vector<std::pair<double, QColor>> stops;
};

struct Shape {
    Path path;
    QColor fill;  // invalid: no fill
    Gradient gradient;
    QColor stroke;  // invalid: no stroke
    double width = 0;
};

using Drawing = std::vector<Shape>;

Shape filled(Path path, QColor fill) {
    return {std::move(path), fill, {}, {}, 0};
}
Shape stroked(Path path, QColor stroke, double width) {
    return {std::move(path), {}, {}, stroke, width};
}
Shape outlined(Path path, QColor fill, double width) {
    return {std::move(path), fill, {}, kOutline, width};
}
// A thick stroke with an outline round it: two strokes, the outline's under the colour's.
void capsule(Drawing& d, const Path& path, QColor colour, double width, double outline) {
    d.push_back(stroked(path, kOutline, width + 2 * outline));
    d.push_back(stroked(path, colour, width));
}

Shape sky(const Path& tile, bool small) {
    Shape s{tile, {}, {}, {}, 0};
    if (small)
        s.gradient.stops = {{0, QColor(28, 32, 76)}, {1, QColor(112, 66, 118)}};
    else
        s.gradient.stops = {{0, QColor(14, 18, 50)},
                            {0.55, QColor(60, 44, 104)},
                            {0.85, QColor(150, 82, 112)},
                            {1, QColor(226, 136, 96)}};
    return s;
}

// The full drawing, for 48 pixels and more and for the SVG.
Drawing detailed() {
    Drawing d;
    d.push_back(sky(Path().rounded(8, 8, 240, 240, 40), false));
    d.push_back(filled(Path().ellipse(200, 64, 34, 34), QColor(255, 244, 210, 50)));
    d.push_back(filled(Path().ellipse(200, 64, 22, 22), kMoon));
    d.push_back(filled(Path().ellipse(207, 58, 5, 4), QColor(214, 190, 150, 110)));
    d.push_back(filled(Path()
                           .move(8, 214)
                           .quad(128, 194, 248, 210)
                           .line(248, 208)
                           .cubic(248, 230, 230, 248, 208, 248)
                           .line(48, 248)
                           .cubic(26, 248, 8, 230, 8, 208)
                           .close(),
                       kHill));
    // The gallows: its foot, post, beam and brace.
    d.push_back(outlined(Path().rect(34, 206, 92, 14), kWood, 4));
    d.push_back(outlined(Path().rect(60, 40, 20, 168), kWood, 4));
    d.push_back(filled(Path().rect(63, 44, 5, 160), kWoodLight));
    d.push_back(outlined(Path().rect(52, 34, 140, 18), kWood, 4));
    d.push_back(filled(Path().rect(56, 38, 132, 4), kWoodLight));
    capsule(d, Path().move(80, 96).line(118, 54), kWood, 9, 3);
    // The rope, the figure, the noose round its neck.
    const double x = 162;
    capsule(d, Path().move(x, 50).line(x, 90), kRope, 6, 2.5);
    for (double side : {-1.0, 1.0}) {
        // Legs and shoes.
        capsule(d, Path().move(x + side * 7, 166).line(x + side * 10, 194).line(x + side * 9, 206),
                kTrousers, 11, 3.5);
        d.push_back(outlined(Path().ellipse(x + side * 13, 211, 10, 6), kShoe, 3.5));
    }
    // The body: shirt and trousers.
    d.push_back(outlined(Path()
                             .move(x - 17, 124)
                             .quad(x, 118, x + 17, 124)
                             .line(x + 13, 166)
                             .line(x - 13, 166)
                             .close(),
                         kShirt, 3.5));
    d.push_back(outlined(Path().rect(x - 13, 160, 26, 12), kTrousers, 3.5));
    for (double side : {-1.0, 1.0}) {
        // Arms and hands.
        capsule(d,
                Path().move(x + side * 15, 127).line(x + side * 21, 148).line(x + side * 20, 162),
                kShirt, 9, 3.5);
        d.push_back(outlined(Path().ellipse(x + side * 20, 167, 6, 6), kSkin, 3));
    }
    // The head, its hair and face.
    d.push_back(outlined(Path().ellipse(x, 100, 17, 18), kSkin, 3.5));
    d.push_back(filled(Path()
                           .move(x - 16, 96)
                           .quad(x - 14, 78, x, 81)
                           .quad(x + 14, 78, x + 16, 96)
                           .quad(x, 88, x - 16, 96)
                           .close(),
                       kHair));
    for (double side : {-1.0, 1.0})
        d.push_back(filled(Path().ellipse(x + side * 6, 101, 2.6, 3.2), QColor(40, 28, 24)));
    d.push_back(stroked(Path().move(x - 6, 112).quad(x, 106, x + 6, 112), kOutline, 2.6));
    d.push_back(outlined(Path().rounded(x - 13, 117, 26, 8, 4), kRope, 3));
    return d;
}

// The simplified drawing for 16 to 32 pixels: every edge on the 16 pixel grid, no outlines
// inside the figure, no face.
Drawing simplified() {
    constexpr double u = kUnits / 16;  // one pixel of the 16 pixel icon
    Drawing d;
    d.push_back(sky(Path().rounded(0.5 * u, 0.5 * u, 15 * u, 15 * u, 3 * u), true));
    d.push_back(filled(Path().ellipse(4.5 * u, 4.5 * u, 1.5 * u, 1.5 * u), kMoon));
    // The gallows in light wood, so that it stands out against the night.
    d.push_back(filled(Path().rect(1 * u, 14 * u, 7 * u, 1.5 * u), kWoodLight));
    d.push_back(filled(Path().rect(2 * u, 2 * u, 2 * u, 12 * u), kWoodLight));
    d.push_back(filled(Path().rect(2 * u, 2 * u, 10 * u, 2 * u), kWoodLight));
    // Rope, head, body, legs.
    d.push_back(filled(Path().rect(10.5 * u, 4 * u, 1 * u, 2 * u), kRope));
    d.push_back(filled(Path().ellipse(11 * u, 7.5 * u, 2 * u, 2 * u), kSkin));
    d.push_back(filled(Path().rect(9 * u, 9 * u, 4 * u, 3 * u), kShirt));
    d.push_back(filled(Path().rect(9 * u, 12 * u, 1.5 * u, 3 * u), kLegs));
    d.push_back(filled(Path().rect(11.5 * u, 12 * u, 1.5 * u, 3 * u), kLegs));
    return d;
}

QBrush brush(const Shape& s) {
    if (s.gradient.stops.empty()) return s.fill;
    QLinearGradient g(0, 0, 0, kUnits);
    for (const auto& [at, colour] : s.gradient.stops) g.setColorAt(at, colour);
    return g;
}

// A colour as the value of a fill or stroke attribute, with its opacity when it has one.
QString svg_colour(const QColor& c, const QString& attribute) {
    QString text = QStringLiteral("\"%1\"").arg(c.name(QColor::HexRgb));
    if (c.alpha() != 255)
        text += QStringLiteral(" %1-opacity=\"%2\"").arg(attribute).arg(c.alphaF());
    return text;
}

}  // namespace

QImage paint_app_icon(int size) {
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing, true);
    p.scale(size / kUnits, size / kUnits);
    for (const Shape& s : size <= 32 ? simplified() : detailed()) {
        p.setPen(s.stroke.isValid()
                     ? QPen(s.stroke, s.width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin)
                     : QPen(Qt::NoPen));
        p.setBrush(s.fill.isValid() || !s.gradient.stops.empty() ? brush(s) : QBrush());
        p.drawPath(s.path.qt());
    }
    p.end();
    return image.convertToFormat(QImage::Format_ARGB32);
}

QByteArray app_icon_svg() {
    QString svg = QStringLiteral(
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"256\" height=\"256\" "
        "viewBox=\"0 0 256 256\">\n");
    int gradients = 0;
    for (const Shape& s : detailed()) {
        QString fill = QStringLiteral("\"none\"");
        if (!s.gradient.stops.empty()) {
            const QString id = QStringLiteral("sky%1").arg(++gradients);
            svg += QStringLiteral(
                       "  <linearGradient id=\"%1\" gradientUnits=\"userSpaceOnUse\" x1=\"0\" "
                       "y1=\"0\" x2=\"0\" y2=\"%2\">\n")
                       .arg(id)
                       .arg(kUnits);
            for (const auto& [at, colour] : s.gradient.stops)
                svg += QStringLiteral("    <stop offset=\"%1\" stop-color=\"%2\"/>\n")
                           .arg(at)
                           .arg(colour.name(QColor::HexRgb));
            svg += QStringLiteral("  </linearGradient>\n");
            fill = QStringLiteral("\"url(#%1)\"").arg(id);
        } else if (s.fill.isValid()) {
            fill = svg_colour(s.fill, QStringLiteral("fill"));
        }
        svg += QStringLiteral("  <path d=\"%1\" fill=%2").arg(s.path.svg(), fill);
        if (s.stroke.isValid())
            svg += QStringLiteral(
                       " stroke=%1 stroke-width=\"%2\" stroke-linecap=\"round\" "
                       "stroke-linejoin=\"round\"")
                       .arg(svg_colour(s.stroke, QStringLiteral("stroke")))
                       .arg(s.width);
        svg += QStringLiteral("/>\n");
    }
    svg += QStringLiteral("</svg>\n");
    return svg.toUtf8();
}

}  // namespace kelmora::pictures
