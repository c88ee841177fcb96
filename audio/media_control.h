// The media player control (MMControl1): a row of Prev, Next, Play, Stop and Eject buttons
// that act on the music device it is given. The music menu says which buttons show and
// hears of the Stop and Eject clicks and of the device's state through signals.
#pragma once

#include <QTimer>
#include <QWidget>
#include <array>

class QToolButton;

namespace kelmora::audio {

class MusicDevice;

class MediaControl : public QWidget {
    Q_OBJECT

  public:
    enum Button { kPrev, kNext, kPlay, kStop, kEject, kButtonCount };

    explicit MediaControl(QWidget* parent = nullptr);
    ~MediaControl() override;

    // The device the buttons act on (nullptr: none). The caller owns it and takes it away
    // before it goes.
    void set_device(MusicDevice* device);
    MusicDevice* device() const { return device_; }

    // Milliseconds between status notifications while the device is open; 0 = none.
    void set_update_interval(int ms);
    int update_interval() const { return update_interval_; }

    void set_button_visible(Button button, bool visible);
    bool button_visible(Button button) const { return visible_[button]; }
    QToolButton* button(Button button) const { return buttons_[button]; }
    // Horizontal place in twips.
    void set_left(int twips);
    // Shows on the buttons what the device can do now, and repaints. The music menu calls
    // it after it has opened or closed the device.
    void refresh();

  signals:
    // Every update interval while the device is open.
    void status_update();
    // The Stop or Eject button has acted on the device.
    void stop_clicked();
    void eject_clicked();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

  private:
    void act(void (MusicDevice::*action)());
    void on_status_tick();
    void run_status_timer();
    void layout_buttons();

    MusicDevice* device_ = nullptr;
    int update_interval_ = 1000;
    QTimer status_timer_;
    std::array<QToolButton*, kButtonCount> buttons_{};
    std::array<bool, kButtonCount> visible_{true, true, true, true, true};
};

}  // namespace kelmora::audio
