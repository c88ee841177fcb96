// Small widgets of the main window.
#include "game/widgets.h"

#include <QAccessible>
#include <QAccessibleWidget>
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

namespace {

// The answer line reads as one text; the cells under it are its letters, not controls.
class AnswerLineInterface : public QAccessibleWidget, public QAccessibleTextInterface {
  public:
    explicit AnswerLineInterface(AnswerLine* line)
        : QAccessibleWidget(line, QAccessible::StaticText) {}

    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }
    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Name) return widget()->accessibleName();
        if (t == QAccessible::Value || t == QAccessible::Description) return line()->spoken();
        return QAccessibleWidget::text(t);
    }

    // QAccessibleTextInterface: the spoken line, with no selection and no caret.
    void selection(int, int* start, int* end) const override { *start = *end = 0; }
    int selectionCount() const override { return 0; }
    void addSelection(int, int) override {}
    void removeSelection(int) override {}
    void setSelection(int, int, int) override {}
    int cursorPosition() const override { return 0; }
    void setCursorPosition(int) override {}
    QString text(int start, int end) const override {
        const QString all = line()->spoken();
        start = qBound(0, start, int(all.size()));
        end = end < 0 ? int(all.size()) : qBound(start, end, int(all.size()));
        return all.mid(start, end - start);
    }
    int characterCount() const override { return int(line()->spoken().size()); }
    QRect characterRect(int) const override { return rect(); }
    int offsetAtPoint(const QPoint&) const override { return -1; }
    void scrollToSubstring(int, int) override {}
    QString attributes(int, int* start, int* end) const override {
        *start = 0;
        *end = characterCount();
        return {};
    }

  private:
    const AnswerLine* line() const { return static_cast<const AnswerLine*>(widget()); }
};

QAccessibleInterface* answer_line_factory(const QString&, QObject* object) {
    if (auto* line = qobject_cast<AnswerLine*>(object)) return new AnswerLineInterface(line);
    return nullptr;
}

}  // namespace

AnswerLine::AnswerLine(const QList<QRect>& places, QWidget* parent)
    : QWidget(parent), places_(places) {
    static const bool installed = [] {
        QAccessible::installFactory(answer_line_factory);
        return true;
    }();
    Q_UNUSED(installed);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    setFocusPolicy(Qt::TabFocus);
    QRect area;
    for (const QRect& place : places_) area = area.united(place);
    setGeometry(area.adjusted(-2, -2, 2, 2));
    setAccessibleName(QStringLiteral("Megfejtés"));
}

void AnswerLine::set_cells(const QStringList& captions) {
    if (captions == captions_) return;
    captions_ = captions;
    const QList<int> hidden = hidden_cells();
    if (!hidden.contains(current_)) {
        // The next hidden letter after the one chosen before, else the first.
        int next = -1;
        for (int cell : hidden) {
            if (cell > current_) {
                next = cell;
                break;
            }
        }
        current_ = next >= 0 ? next : (hidden.isEmpty() ? -1 : hidden.first());
    }
    update();
    if (QAccessible::isActive()) {
        QAccessibleTextUpdateEvent event(this, 0, QString(), spoken());
        QAccessible::updateAccessibility(&event);
        QAccessibleEvent value(this, QAccessible::DescriptionChanged);
        QAccessible::updateAccessibility(&value);
    }
}

QList<int> AnswerLine::hidden_cells() const {
    QList<int> hidden;
    for (int cell = 0; cell < captions_.size(); ++cell)
        if (captions_[cell] == QStringLiteral("_")) hidden << cell;
    return hidden;
}

QString AnswerLine::spoken() const {
    // The cells after the word hold spaces too: the line ends with its last letter.
    qsizetype end = captions_.size();
    while (end > 0 && captions_[end - 1].trimmed().isEmpty()) --end;
    QStringList words;
    for (const QString& caption : captions_.first(end)) {
        if (caption.isEmpty()) continue;
        if (caption == QStringLiteral("_"))
            words << QStringLiteral("üres");
        else if (caption == QStringLiteral(" ")) {
            // A gap between words, or the end of the first row: one space however wide.
            if (words.isEmpty() || words.last() != QStringLiteral("szóköz"))
                words << QStringLiteral("szóköz");
        } else if (caption == QStringLiteral("-"))
            words << QStringLiteral("kötőjel");
        else
            words << caption;
    }
    return words.join(QLatin1Char(' '));
}

void AnswerLine::choose(int cell) {
    if (cell == current_) return;
    current_ = cell;
    update();
}

void AnswerLine::keyPressEvent(QKeyEvent* event) {
    const QList<int> hidden = hidden_cells();
    const qsizetype at = hidden.indexOf(current_);
    switch (event->key()) {
        case Qt::Key_Left:
            if (at > 0) choose(hidden[at - 1]);
            return;
        case Qt::Key_Right:
            if (at >= 0 && at + 1 < hidden.size()) choose(hidden[at + 1]);
            return;
        case Qt::Key_Home:
            if (!hidden.isEmpty()) choose(hidden.first());
            return;
        case Qt::Key_End:
            if (!hidden.isEmpty()) choose(hidden.last());
            return;
        case Qt::Key_Space:
        case Qt::Key_Return:
        case Qt::Key_Enter:
            // A key held down buys once: its repeats (the Enter that started the word still
            // down) would spend the word's points a letter at a time.
            if (current_ >= 0 && !repeated(*event)) emit buy(current_);
            return;
        default:
            QWidget::keyPressEvent(event);
    }
}

void AnswerLine::keyReleaseEvent(QKeyEvent* event) {
    released_key_ = event->key();
    released_at_ = event->timestamp();
    QWidget::keyReleaseEvent(event);
}

bool AnswerLine::repeated(const QKeyEvent& press) const {
    if (press.isAutoRepeat()) return true;
    // X repeats a held key as a release and a press at the same moment. Qt marks the press as
    // a repeat only when it has already arrived as the release is handled, which it has not
    // always: the same time tells it too.
    return released_at_ != 0 && press.key() == released_key_ && press.timestamp() == released_at_;
}

void AnswerLine::focusInEvent(QFocusEvent* event) {
    QWidget::focusInEvent(event);
    update();
}

void AnswerLine::focusOutEvent(QFocusEvent* event) {
    QWidget::focusOutEvent(event);
    update();
}

void AnswerLine::paintEvent(QPaintEvent*) {
    if (!hasFocus()) return;
    QPainter painter(this);
    const QPoint origin = pos();
    if (current_ < 0 || current_ >= places_.size()) {
        // Nothing to buy: the mark goes round the whole line.
        painter.setPen(QPen(Qt::white, 1, Qt::DotLine));
        painter.drawRect(rect().adjusted(0, 0, -1, -1));
        return;
    }
    // A dotted frame, dark under light, round the cell and clear of its "_" at the bottom.
    const QRect cell = places_[current_].translated(-origin).adjusted(1, 0, -2, 2);
    painter.setPen(QPen(Qt::black, 2));
    painter.drawRect(cell);
    painter.setPen(QPen(Qt::yellow, 1, Qt::DotLine));
    painter.drawRect(cell);
}

FocusMark::FocusMark(QWidget* target) : QWidget(target->parentWidget()), target_(target) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    setFocusPolicy(Qt::NoFocus);
    target->installEventFilter(this);
    hide();
    follow();
}

bool FocusMark::eventFilter(QObject* watched, QEvent* event) {
    if (watched == target_) {
        switch (event->type()) {
            case QEvent::FocusIn:
            case QEvent::FocusOut:
            case QEvent::Move:
            case QEvent::Resize:
            case QEvent::Show:
            case QEvent::Hide:
                follow();
                break;
            default:
                break;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void FocusMark::follow() {
    // The mark lies just inside the control's edge: a player button stands at the edge of the
    // player, which would cut off a mark drawn outside it.
    setGeometry(target_->geometry());
    const bool shown = target_->isVisible() && target_->hasFocus();
    if (shown) raise();
    setVisible(shown);
}

void FocusMark::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QRect frame = rect().adjusted(1, 1, -2, -2);
    painter.setPen(QPen(Qt::black, 2));
    painter.drawRect(frame);
    painter.setPen(QPen(Qt::yellow, 1, Qt::DotLine));
    painter.drawRect(frame);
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
