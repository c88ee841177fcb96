// The media player control (MMControl1): a row of Prev, Next, Play, Stop and Eject buttons
// over a device layer that plays MIDI files ("sequencer") and audio CDs ("cdaudio") into
// the music voice of the audio output. The program drives it through properties and
// commands, and hears from it through signals.
#pragma once

#include <QString>
#include <QTimer>
#include <QWidget>
#include <array>
#include <memory>

class QToolButton;

namespace kelmora::audio {

class CdPlayer;
class MidiSource;

class MediaControl : public QWidget {
    Q_OBJECT

  public:
    enum Button { kPrev, kNext, kPlay, kStop, kEject, kButtonCount };
    // Time formats: milliseconds; tracks, minutes, seconds and frames (track in the lowest byte).
    enum TimeFormat { kMilliseconds = 0, kTmsf = 10 };
    // Modes of the device.
    enum Mode { kModeNotOpen = 524, kModeStopped = 525, kModePlaying = 526 };
    // Completion codes of the done() notification.
    enum NotifyCode { kSuccessful = 1, kSuperseded = 2, kAborted = 4, kFailure = 8 };
    // Errors of the last command (0: none).
    enum Error {
        kNoError = 0,
        kUnknownCommand = 1,
        kCannotOpen = 2,
        kDeviceNotOpen = 3,
        kUnsupported = 4,
        kNoDisc = 5,
    };

    explicit MediaControl(QWidget* parent = nullptr);
    ~MediaControl() override;

    // Sends "open", "play", "stop", "close", "prev", "next", "seek" or "eject" to the device.
    // Wait, Notify and From apply to this one command and are then reset.
    void set_command(const QString& command);
    QString command() const { return command_; }

    void set_device_type(const QString& type) { device_type_ = type; }
    QString device_type() const { return device_type_; }
    // The file of the next "open", a path of this system (folders separated by "/"; a
    // backslash is a character of a name). Bytes that are not UTF-8 are held as in
    // name_from_bytes().
    void set_file_name(const QString& name) { file_name_ = name; }
    QString file_name() const { return file_name_; }
    void set_notify(bool on) { notify_ = on; }
    bool notify() const { return notify_; }
    // Commands other than play always finish before they return; a play never blocks the
    // event loop, whatever Wait says.
    void set_wait(bool on) { wait_ = on; }
    bool wait() const { return wait_; }
    void set_shareable(bool on) { shareable_ = on; }
    bool shareable() const { return shareable_; }
    // Where the next "play" or "seek" starts, in the time format.
    void set_from(long from);
    long from() const { return from_; }
    // The track whose start and length track_position() and track_length() report.
    void set_track(int track) { track_ = track; }
    int track() const { return track_; }
    // Formats other than those the device knows leave the format as it was (error kUnsupported).
    void set_time_format(int format);
    int time_format() const { return time_format_; }
    // Milliseconds between status notifications while a device is open; 0 = none.
    void set_update_interval(int ms);
    int update_interval() const { return update_interval_; }

    long position() const;
    long length() const;
    long track_position() const;
    long track_length() const;
    int tracks() const;
    // The number of the open device; 0 when none could be opened.
    int device_id() const { return device_id_; }
    int mode() const;
    int error() const { return error_; }

    void set_button_visible(Button button, bool visible);
    bool button_visible(Button button) const { return visible_[button]; }
    QToolButton* button(Button button) const { return buttons_[button]; }
    // Horizontal place in twips.
    void set_left(int twips);
    void refresh() { update(); }

  signals:
    // Every update interval while a device is open.
    void status_update();
    // The control's Stop or Eject button has acted on the device.
    void stop_clicked();
    void eject_clicked();
    // A command sent with Notify on has finished (a play: when the music has ended).
    void done(int notify_code);

  protected:
    void resizeEvent(QResizeEvent* event) override;

  private:
    void run(const QString& command);
    bool open_device();
    void close_device();
    void play();
    void stop();
    void step_track(int direction);
    void eject();
    void seek_cd(long where);
    void on_status_tick();
    void finish_command(bool ok, bool deferred = false);
    void update_buttons();
    void layout_buttons();
    long to_format(int sector_or_ms, bool cd) const;
    long msf(int sectors) const;

    QString command_;
    QString device_type_;
    QString file_name_;
    bool notify_ = false;
    bool wait_ = false;
    bool shareable_ = false;
    bool from_set_ = false;
    long from_ = 0;
    int track_ = 1;
    int time_format_ = kMilliseconds;
    int update_interval_ = 1000;
    int device_id_ = 0;
    int error_ = kNoError;
    bool play_notify_pending_ = false;

    std::shared_ptr<MidiSource> midi_;
    std::unique_ptr<CdPlayer> cd_;
    QTimer status_timer_;
    std::array<QToolButton*, kButtonCount> buttons_{};
    std::array<bool, kButtonCount> visible_{true, true, true, true, true};
};

}  // namespace kelmora::audio
