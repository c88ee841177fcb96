// The media player control: buttons drawn by us, and the device layer behind them.
#include "audio/media_control.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QToolButton>

#include "audio/audio_output.h"
#include "audio/cd_player.h"
#include "audio/file_names.h"
#include "audio/midi_source.h"
#include "platform/twips.h"

namespace kelmora::audio {

namespace {

// Device numbers count up from 1 for each device opened, as the system's media layer does.
int g_next_device_id = 1;

constexpr int kFrames = CdPlayer::kFramesPerSecond;

// The glyph of a button, drawn in black on a transparent 16 × 16 picture.
QIcon glyph(MediaControl::Button button) {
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
        case MediaControl::kButtonCount:
            break;
    }
    return QIcon(pixmap);
}

}  // namespace

MediaControl::MediaControl(QWidget* parent) : QWidget(parent) {
    install_cd_log_handler();
    static const char* const names[kButtonCount] = {"Prev", "Next", "Play", "Stop", "Eject"};
    for (int b = 0; b < kButtonCount; ++b) {
        auto* button = new QToolButton(this);
        button->setObjectName(names[b]);
        button->setIcon(glyph(static_cast<Button>(b)));
        button->setIconSize(QSize(16, 16));
        // The game keeps the keyboard: its letter keys must not land on these buttons.
        button->setFocusPolicy(Qt::NoFocus);
        buttons_[b] = button;
    }
    connect(buttons_[kPrev], &QToolButton::clicked, this, [this] { run("prev"); });
    connect(buttons_[kNext], &QToolButton::clicked, this, [this] { run("next"); });
    connect(buttons_[kPlay], &QToolButton::clicked, this, [this] { run("play"); });
    connect(buttons_[kStop], &QToolButton::clicked, this, [this] {
        run("stop");
        emit stop_clicked();
    });
    connect(buttons_[kEject], &QToolButton::clicked, this, [this] {
        run("eject");
        emit eject_clicked();
    });
    connect(&status_timer_, &QTimer::timeout, this, &MediaControl::on_status_tick);
    layout_buttons();
    update_buttons();
}

MediaControl::~MediaControl() {
    close_device();
}

void MediaControl::set_command(const QString& command) {
    command_ = command;
    run(command.trimmed().toLower());
}

void MediaControl::set_from(long from) {
    from_ = from;
    from_set_ = true;
}

void MediaControl::set_time_format(int format) {
    const bool known = format == kMilliseconds || (format == kTmsf && !midi_);
    if (known) time_format_ = format;
    error_ = known ? kNoError : kUnsupported;
}

void MediaControl::set_update_interval(int ms) {
    update_interval_ = std::max(ms, 0);
    status_timer_.stop();
    if (update_interval_ > 0 && device_id_ != 0) status_timer_.start(update_interval_);
}

void MediaControl::run(const QString& command) {
    error_ = kNoError;
    bool deferred = false;
    if (command == "open") {
        open_device();
    } else if (device_id_ == 0 && command != "close") {
        error_ = command == "play" || command == "stop" || command == "prev" || command == "next" ||
                         command == "seek" || command == "eject"
                     ? kDeviceNotOpen
                     : kUnknownCommand;
    } else if (command == "close") {
        close_device();
    } else if (command == "play") {
        play();
        deferred = error_ == kNoError && notify_;
    } else if (command == "stop") {
        stop();
    } else if (command == "prev") {
        step_track(-1);
    } else if (command == "next") {
        step_track(+1);
    } else if (command == "seek") {
        if (cd_)
            seek_cd(from_set_ ? from_ : 0);
        else if (midi_)
            midi_->seek_ms(static_cast<std::uint64_t>(std::max(from_set_ ? from_ : 0L, 0L)));
    } else if (command == "eject") {
        eject();
    } else {
        error_ = kUnknownCommand;
    }
    finish_command(error_ == kNoError, deferred);
}

void MediaControl::finish_command(bool ok, bool deferred) {
    if (notify_ && !deferred) {
        const int code = ok ? kSuccessful : kFailure;
        QMetaObject::invokeMethod(
            this, [this, code] { emit done(code); }, Qt::QueuedConnection);
    }
    if (deferred) play_notify_pending_ = true;
    notify_ = false;
    wait_ = false;
    from_set_ = false;
    update_buttons();
}

bool MediaControl::open_device() {
    close_device();
    const QString type = device_type_.trimmed().toLower();
    if (type == "sequencer") {
        if (!file_name_.isEmpty() && AudioOutput::instance().available())
            midi_ = MidiSource::open(name_to_bytes(file_name_));
        if (!midi_) error_ = kCannotOpen;
    } else if (type == "cdaudio") {
        cd_ = CdPlayer::open();
        if (!cd_) error_ = kCannotOpen;
    } else {
        error_ = kCannotOpen;
    }
    if (error_ != kNoError) return false;
    device_id_ = g_next_device_id++;
    if (midi_) time_format_ = kMilliseconds;
    set_update_interval(update_interval_);
    return true;
}

void MediaControl::close_device() {
    if (device_id_ == 0 && !midi_ && !cd_) return;
    status_timer_.stop();
    if (midi_ || cd_) AudioOutput::instance().set_music(nullptr);
    if (play_notify_pending_) {
        play_notify_pending_ = false;
        emit done(kAborted);
    }
    midi_.reset();
    cd_.reset();
    device_id_ = 0;
}

void MediaControl::play() {
    if (midi_) {
        if (from_set_) midi_->seek_ms(static_cast<std::uint64_t>(std::max(from_, 0L)));
        midi_->play();
        AudioOutput::instance().set_music(midi_);
    } else if (cd_) {
        if (!cd_->has_disc()) {
            error_ = kNoDisc;
            return;
        }
        if (from_set_) seek_cd(from_);
        cd_->play();
        AudioOutput::instance().set_music(cd_->source());
    }
}

void MediaControl::stop() {
    if (midi_) midi_->stop();
    if (cd_) cd_->stop();
    AudioOutput::instance().set_music(nullptr);
    if (play_notify_pending_) {
        play_notify_pending_ = false;
        QMetaObject::invokeMethod(
            this, [this] { emit done(kAborted); }, Qt::QueuedConnection);
    }
}

// Prev goes back to the start of the track, or to the track before when the current one
// has played for less than three seconds; Next goes to the start of the next track (or of
// the last one).
void MediaControl::step_track(int direction) {
    if (!cd_ || !cd_->has_disc()) {
        error_ = cd_ ? kNoDisc : kUnsupported;
        return;
    }
    const int here = cd_->position();
    int track = cd_->track_at(here);
    const int last = cd_->first_track() + cd_->track_count() - 1;
    if (direction < 0) {
        if (here - cd_->track_start(track) < 3 * kFrames && track > cd_->first_track()) --track;
    } else {
        track = std::min(track + 1, last);
    }
    cd_->seek(cd_->track_start(track));
}

void MediaControl::seek_cd(long where) {
    if (!cd_ || !cd_->has_disc()) {
        error_ = kNoDisc;
        return;
    }
    int sector = 0;
    if (time_format_ == kTmsf) {
        const int track = static_cast<int>(where & 0xFF);
        const int m = static_cast<int>((where >> 8) & 0xFF);
        const int s = static_cast<int>((where >> 16) & 0xFF);
        const int f = static_cast<int>((where >> 24) & 0xFF);
        sector = cd_->track_start(std::max(track, cd_->first_track())) + (m * 60 + s) * kFrames + f;
    } else {
        sector = static_cast<int>(where * kFrames / 1000);
    }
    cd_->seek(sector);
}

void MediaControl::eject() {
    if (!cd_) {
        error_ = kUnsupported;
        return;
    }
    cd_->eject();
    AudioOutput::instance().set_music(nullptr);
}

void MediaControl::on_status_tick() {
    if (play_notify_pending_ && mode() != kModePlaying) {
        play_notify_pending_ = false;
        emit done(kSuccessful);
    }
    update_buttons();
    emit status_update();
}

int MediaControl::mode() const {
    if (midi_)
        return midi_->playing() && midi_->position_ms() < midi_->length_ms() ? kModePlaying
                                                                             : kModeStopped;
    if (cd_) return cd_->playing() ? kModePlaying : kModeStopped;
    return kModeNotOpen;
}

long MediaControl::msf(int sectors) const {
    const int m = sectors / (60 * kFrames);
    const int s = sectors / kFrames % 60;
    const int f = sectors % kFrames;
    return static_cast<long>(m) | (static_cast<long>(s) << 8) | (static_cast<long>(f) << 16);
}

long MediaControl::position() const {
    if (midi_) return midi_->position_ms();
    if (!cd_ || !cd_->has_disc()) return 0;
    const int here = cd_->position();
    if (time_format_ != kTmsf) return static_cast<long>(here) * 1000 / kFrames;
    const int track = cd_->track_at(here);
    return track | (msf(here - cd_->track_start(track)) << 8);
}

long MediaControl::length() const {
    if (midi_) return midi_->length_ms();
    if (!cd_ || !cd_->has_disc()) return 0;
    const int sectors = cd_->disc_length();
    return time_format_ == kTmsf ? msf(sectors) : static_cast<long>(sectors) * 1000 / kFrames;
}

long MediaControl::track_position() const {
    if (!cd_ || !cd_->has_disc()) return 0;
    if (time_format_ == kTmsf) return track_;
    return static_cast<long>(cd_->track_start(track_)) * 1000 / kFrames;
}

long MediaControl::track_length() const {
    if (midi_) return midi_->length_ms();
    if (!cd_ || !cd_->has_disc()) return 0;
    const int sectors = cd_->track_length(track_);
    return time_format_ == kTmsf ? msf(sectors) : static_cast<long>(sectors) * 1000 / kFrames;
}

int MediaControl::tracks() const {
    if (midi_) return 1;
    return cd_ ? cd_->track_count() : 0;
}

void MediaControl::set_button_visible(Button button, bool visible) {
    visible_[button] = visible;
    buttons_[button]->setVisible(visible);
    layout_buttons();
}

void MediaControl::set_left(int left_twips) {
    move(twips(left_twips), y());
}

void MediaControl::update_buttons() {
    const bool open = device_id_ != 0;
    const bool disc = cd_ && cd_->has_disc();
    buttons_[kPlay]->setEnabled(open && mode() != kModePlaying && (midi_ || disc));
    buttons_[kStop]->setEnabled(true);  // always there to stop and put the player away
    buttons_[kPrev]->setEnabled(disc);
    buttons_[kNext]->setEnabled(disc);
    buttons_[kEject]->setEnabled(open && cd_);
}

void MediaControl::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    layout_buttons();
}

// The shown buttons share the width evenly, in their fixed order.
void MediaControl::layout_buttons() {
    int shown = 0;
    for (bool v : visible_) shown += v ? 1 : 0;
    if (shown == 0) return;
    int x = 0;
    int n = 0;
    for (int b = 0; b < kButtonCount; ++b) {
        if (!visible_[b]) continue;
        ++n;
        const int right = width() * n / shown;
        buttons_[b]->setGeometry(x, 0, right - x, height());
        x = right;
    }
}

}  // namespace kelmora::audio
