// The speaker button: a loudspeaker on a parchment plate, with sound waves when the sound
// is on and a red cross when it is off.
#include <QLinearGradient>
#include <QPainterPath>

#include "tools/pictures/pictures.h"

namespace kelmora::pictures {

QImage paint_speaker(const QImage& background, bool sound_on, int scale) {
    const QRect pixels(kSpeakerRect.topLeft() * scale, kSpeakerRect.size() * scale);
    QImage image = background.copy(pixels).convertToFormat(QImage::Format_RGB32);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing, true);
    if (scale != 1) p.scale(scale, scale);
    // The plate.
    const QRectF plate(1.5, 1.5, 37, 37);
    QLinearGradient face(0, plate.top(), 0, plate.bottom());
    face.setColorAt(0, QColor(250, 240, 212));
    face.setColorAt(1, QColor(222, 200, 152));
    p.setPen(QPen(QColor(110, 74, 38), 2));
    p.setBrush(face);
    p.drawRoundedRect(plate, 7, 7);
    p.setPen(QPen(QColor(255, 255, 240, 150), 1));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(plate.adjusted(2, 2, -2, -2), 5, 5);
    // The loudspeaker: a magnet box and a cone opening to the right.
    const QColor body = sound_on ? QColor(52, 56, 76) : QColor(104, 100, 104);
    QPainterPath speaker;
    speaker.addRoundedRect(QRectF(7, 15, 7, 10), 1.5, 1.5);
    QPainterPath cone;
    cone.moveTo(13, 15);
    cone.lineTo(22, 8);
    cone.lineTo(22, 32);
    cone.lineTo(13, 25);
    cone.closeSubpath();
    p.setPen(QPen(QColor(30, 26, 30), 1.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(body);
    p.drawPath(speaker.united(cone));
    p.setPen(QPen(QColor(255, 255, 255, 90), 1.2, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(15, 16.5), QPointF(20.5, 12));
    if (sound_on) {
        // Three waves, growing outward.
        p.setBrush(Qt::NoBrush);
        const QColor wave(24, 140, 60);
        for (int i = 0; i < 3; ++i) {
            const double r = 4.5 + i * 4.5;
            p.setPen(QPen(wave, 2.2, Qt::SolidLine, Qt::RoundCap));
            p.drawArc(QRectF(22 - r, 20 - r, 2 * r, 2 * r), -45 * 16, 90 * 16);
        }
    } else {
        p.setPen(QPen(QColor(210, 30, 30), 3.2, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(25.5, 14.5), QPointF(34, 25.5));
        p.drawLine(QPointF(34, 14.5), QPointF(25.5, 25.5));
    }
    return image;
}

}  // namespace kelmora::pictures
