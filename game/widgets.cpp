// Small widgets of the main window.
#include "game/widgets.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

#include "platform/twips.h"

namespace kelmora::game {

HotLabel::HotLabel(QWidget* parent) : QLabel(parent) {
    setMouseTracking(true);
    setTextFormat(Qt::PlainText);
}

void HotLabel::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) emit clicked();
    QLabel::mousePressEvent(event);
}

void HotLabel::mouseMoveEvent(QMouseEvent* event) {
    emit hovered();
    QLabel::mouseMoveEvent(event);
    event->accept();  // the window surface under the label must not give its own hint
}

void HotLabel::paintEvent(QPaintEvent* event) {
    if (!outlined_ || text().isEmpty()) {
        QLabel::paintEvent(event);
        return;
    }
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRect area = contentsRect();
    QFontMetrics metrics(font());
    QRect text_rect = metrics.boundingRect(area, static_cast<int>(alignment()), text());
    QPainterPath path;
    path.addText(text_rect.left(), text_rect.top() + metrics.ascent(), font(), text());
    painter.setPen(QPen(QColor(0, 0, 0, 200), 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.drawPath(path);
    painter.setPen(Qt::NoPen);
    painter.setBrush(palette().color(QPalette::WindowText));
    painter.drawPath(path);
}

LetterTile::LetterTile(const QString& letters, QWidget* parent)
    : HotLabel(parent), letters_(letters) {}

void LetterTile::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    drawFrame(&painter);
    if (text().isEmpty()) return;
    const QRectF area = contentsRect();
    const QFontMetricsF metrics(font());
    // The ink of all the letters, relative to the baseline (top is negative), centred
    // vertically; each letter centred horizontally by its advance.
    const QRectF ink = metrics.tightBoundingRect(letters_);
    const qreal baseline = area.top() + (area.height() - ink.height()) / 2 - ink.top();
    const qreal left = area.left() + (area.width() - metrics.horizontalAdvance(text())) / 2;
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setPen(palette().color(foregroundRole()));
    painter.drawText(QPointF(left, baseline), text());
}

StartButton::StartButton(QWidget* parent) : QToolButton(parent) {
    setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    setFocusPolicy(Qt::StrongFocus);
    setMouseTracking(true);
    setIconSize(QSize(32, 32));
}

void StartButton::keyPressEvent(QKeyEvent* event) {
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && isEnabled()) {
        click();
        return;
    }
    QToolButton::keyPressEvent(event);
}

void StartButton::mouseMoveEvent(QMouseEvent* event) {
    emit hovered();
    QToolButton::mouseMoveEvent(event);
    event->accept();
}

GallowsFrame::GallowsFrame(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
}

void GallowsFrame::paintEvent(QPaintEvent*) {
    // Places in twips on the window; this widget covers the whole client area.
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor brown(128, 64, 0);
    painter.setPen(QPen(brown, 6, Qt::SolidLine, Qt::SquareCap));
    painter.drawLine(twips(4140), twips(2700), twips(5370), twips(2700));  // beam
    painter.drawLine(twips(5400), twips(2700), twips(5400), twips(6420));  // post
    painter.setPen(QPen(brown, 2, Qt::SolidLine, Qt::SquareCap));
    painter.drawLine(twips(4845), twips(2700), twips(5385), twips(3150));  // brace
}

Surface::Surface(QWidget* parent) : QWidget(parent) {
    setMouseTracking(true);
}

void Surface::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    if (background_.isNull()) {
        painter.fillRect(rect(), QColor(40, 52, 70));
    } else {
        painter.drawPixmap(rect(), background_);
    }
}

void Surface::mouseMoveEvent(QMouseEvent* event) {
    // A move that a control let through (the status strip, the music list) is not a move
    // over the bare surface: only the surface's own moves give the surface hint.
    if (childAt(event->position().toPoint()) != nullptr) {
        event->accept();
        return;
    }
    emit hovered();
    QWidget::mouseMoveEvent(event);
}

HotPanel::HotPanel(QWidget* parent) : QWidget(parent) {
    setMouseTracking(true);
}

void HotPanel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF box = QRectF(rect()).adjusted(1, 1, -1, -1);
    painter.setPen(QPen(QColor(255, 255, 255, 90), 1));
    painter.setBrush(QColor(20, 24, 40, 150));
    painter.drawRoundedRect(box, 6, 6);
}

void HotPanel::mouseMoveEvent(QMouseEvent* event) {
    emit hovered();
    QWidget::mouseMoveEvent(event);
    event->accept();
}

}  // namespace kelmora::game
