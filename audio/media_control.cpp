// The media player control: buttons drawn by us over a music device.
#include "audio/media_control.h"

#include <QKeyEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QToolButton>

#include "audio/music_device.h"
#include "platform/twips.h"

namespace kelmora::audio {

namespace {

// The glyph of a button, drawn in black on a transparent 16 × 16 picture.
QIcon glyph(MediaControl::Button button) {
    // 32 × 32 pixels at ratio 2 is 16 × 16 logical units, so the coordinates below are in 16-unit
    // space and stay sharp on dense screens.
    QPixmap pixmap(32, 32);
    pixmap.setDevicePixelRatio(2.0);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::black);
    auto triangle = [&](QPointF a, QPointF b, QPointF c) {
        QPainterPath path;
        path.moveTo(a);
        path.lineTo(b);
        path.lineTo(c);
        path.closeSubpath();
        p.drawPath(path);
    };
    switch (button) {
        case MediaControl::kPrev:
            p.drawRect(QRectF(2, 4, 2, 8));
            triangle({4, 8}, {9, 4}, {9, 12});
            triangle({9, 8}, {14, 4}, {14, 12});
            break;
        case MediaControl::kNext:
            triangle({2, 4}, {7, 8}, {2, 12});
            triangle({7, 4}, {12, 8}, {7, 12});
            p.drawRect(QRectF(12, 4, 2, 8));
            break;
        case MediaControl::kPlay:
            triangle({5, 3}, {12, 8}, {5, 13});
            break;
        case MediaControl::kStop:
            p.drawRect(QRectF(4, 4, 8, 8));
            break;
        case MediaControl::kEject:
            triangle({8, 3}, {13, 9}, {3, 9});
            p.drawRect(QRectF(3, 11, 10, 2));
            break;
        // kButtonCount is not a real button, so it draws nothing and gets a blank icon.
        case MediaControl::kButtonCount:
            break;
    }
    return QIcon(pixmap);
}

}  // namespace

MediaControl::MediaControl(QWidget* parent) : QWidget(parent) {
    // Both arrays are indexed by Button value, since the loop casts b to Button; their order must
    // follow kPrev, kNext, kPlay, kStop, kEject.
    static constexpr const char* kNames[kButtonCount] = {"Prev", "Next", "Play", "Stop", "Eject"};
    // What a screen reader calls each button.
    static constexpr const char* kSpoken[kButtonCount] = {"Előző", "Következő", "Lejátszás",
                                                          "Leállítás", "Kiadás"};
    for (int b = 0; b < kButtonCount; ++b) {
        auto* button = new QToolButton(this);
        button->setObjectName(kNames[b]);
        button->setIcon(glyph(static_cast<Button>(b)));
        button->setIconSize(QSize(16, 16));
        button->setAccessibleName(QString::fromUtf8(kSpoken[b]));
        // In the Tab order; the game's key handler keeps its letter keys for itself.
        button->setFocusPolicy(Qt::StrongFocus);
        // The filter lets eventFilter turn Enter and Return into clicks.
        button->installEventFilter(this);
        buttons_[b] = button;
    }
    // act runs the device's member only when a device is set, and refreshes the enabled states and
    // the timer either way.
    connect(buttons_[kPrev], &QToolButton::clicked, this,
            [this] { act(&MusicDevice::previous_track); });
    connect(buttons_[kNext], &QToolButton::clicked, this,
            [this] { act(&MusicDevice::next_track); });
    connect(buttons_[kPlay], &QToolButton::clicked, this, [this] {
        if (device_) device_->play();
        refresh();
    });
    // Stop is always enabled, so stop_clicked is emitted even with no device.
    connect(buttons_[kStop], &QToolButton::clicked, this, [this] {
        act(&MusicDevice::stop);
        emit stop_clicked();
    });
    connect(buttons_[kEject], &QToolButton::clicked, this, [this] {
        act(&MusicDevice::eject);
        emit eject_clicked();
    });
    connect(&status_timer_, &QTimer::timeout, this, &MediaControl::on_status_tick);
    layout_buttons();
    refresh();
}

MediaControl::~MediaControl() = default;

// Enter presses a button as Space does.
bool MediaControl::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        auto* button = qobject_cast<QToolButton*>(watched);
        // Enter is consumed even on a disabled button, so it does not reach other handlers; other
        // keys go on as usual.
        if (button && (key == Qt::Key_Return || key == Qt::Key_Enter)) {
            if (button->isEnabled()) button->click();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

// The device is not owned; refresh re-reads its state and starts or stops the status timer to
// match.
void MediaControl::set_device(MusicDevice* device) {
    device_ = device;
    refresh();
}

void MediaControl::act(void (MusicDevice::*action)()) {
    if (device_) (device_->*action)();
    refresh();
}

void MediaControl::set_update_interval(int ms) {
    // Negative intervals clamp to 0, which keeps the timer off; the timer is stopped first so that
    // run_status_timer restarts it at the new interval.
    update_interval_ = std::max(ms, 0);
    status_timer_.stop();
    run_status_timer();
}

// The status timer runs only while the device is open: a closed player wakes no one.
void MediaControl::run_status_timer() {
    const bool wanted = update_interval_ > 0 && device_ && device_->is_open();
    if (!wanted)
        status_timer_.stop();
    else if (!status_timer_.isActive())
        status_timer_.start(update_interval_);
}

void MediaControl::on_status_tick() {
    // refresh stops the timer if the device has closed since the last tick; status_update is
    // emitted only while it is open.
    refresh();
    if (device_ && device_->is_open()) emit status_update();
}

void MediaControl::refresh() {
    // Play is enabled only with a medium loaded and nothing already playing.
    buttons_[kPlay]->setEnabled(device_ && device_->has_medium() && !device_->playing());
    buttons_[kStop]->setEnabled(true);  // always there to stop and put the player away
    buttons_[kPrev]->setEnabled(device_ && device_->can_change_track());
    buttons_[kNext]->setEnabled(device_ && device_->can_change_track());
    buttons_[kEject]->setEnabled(device_ && device_->can_eject());
    run_status_timer();
    update();
}

void MediaControl::set_button_visible(Button button, bool visible) {
    visible_[button] = visible;
    buttons_[button]->setVisible(visible);
    // The remaining visible buttons take over the freed width.
    layout_buttons();
}

void MediaControl::set_left(int left_twips) {
    // Only the horizontal position changes; the current y is kept.
    move(twips(left_twips), y());
}

void MediaControl::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    layout_buttons();
}

// The shown buttons share the width evenly, in their fixed order.
void MediaControl::layout_buttons() {
    int shown = 0;
    for (bool v : visible_) shown += v ? 1 : 0;
    // With every button hidden there is nothing to place, and this also avoids dividing by zero
    // below.
    if (shown == 0) return;
    int x = 0;
    int n = 0;
    for (int b = 0; b < kButtonCount; ++b) {
        if (!visible_[b]) continue;
        ++n;
        // Right edges come from the cumulative share, so the widths add up to exactly width():
        // width 100 with 3 buttons shown gives edges 33, 66 and 100, and widths 33, 33 and 34.
        const int right = width() * n / shown;
        buttons_[b]->setGeometry(x, 0, right - x, height());
        x = right;
    }
}

}  // namespace kelmora::audio
