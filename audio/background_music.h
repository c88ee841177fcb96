// Background music of the main window as the player sees and drives it: the "&MIDI" and
// "&Audio CD" items of the "&Háttérzene" menu, the list of MIDI files Combo1, the labels
// Label4 and Label5 and the media player control MMControl1, over the music's engine.
#pragma once

#include <QObject>
#include <QPointer>
#include <QTimer>

#include "audio/media_control.h"
#include "audio/music_engine.h"

class QAction;
class QComboBox;
class QLabel;
class QWidget;

namespace kelmora {
class MessageBoxes;
}

namespace kelmora::audio {

// The message that tells the player the MIDI music could not start.
QString no_sound_message();

class BackgroundMusic : public QObject {
    Q_OBJECT

  public:
    // Shows `engine`, which outlives the object, on the pieces of the main window that the
    // music uses; MMControl1 is made here, as a child of `surface` (the window's client
    // area). A failed start is told through `boxes`, which outlive the object. The caller
    // owns the object (it has no Qt parent); close_device() is harmless after the surface
    // is gone.
    BackgroundMusic(MusicEngine& engine, MessageBoxes& boxes, QWidget* surface,
                    QAction* mnu_midizene, QAction* mnu_cdzene, QComboBox* Combo1, QLabel* Label4,
                    QLabel* Label5);
    ~BackgroundMusic() override;

    MediaControl* player() const { return MMControl1; }
    QTimer* timer() const { return engine_.timer(); }
    // The two devices the player control switches between.
    MidiDevice& midi() { return engine_.midi(); }
    CdDevice& cd() { return engine_.cd(); }
    const MidiSynth& synth() const { return engine_.synth(); }

    // Closes the music device: at exit and when the main window unloads.
    void close_device();

    // The handlers, under the names of the controls and events they answer.
    void mnu_midizene_Click();  // MIDI start
    void mnu_cdzene_Click();    // CD start
    void Combo1_Click();        // MIDI file choice
    void Timer4_Timer();        // MIDI progress
    void MMControl1_StatusUpdate();
    void MMControl1_StopClick();   // Stop and hide
    void MMControl1_EjectClick();  // Eject

  private:
    void midi_start();
    void cd_start();
    void start_failed();
    void show_midi_player();
    void show_progress(int seconds);

    MusicEngine& engine_;
    MessageBoxes& boxes_;
    QWidget* surface_;
    QAction* mnu_midizene;
    QAction* mnu_cdzene;
    QComboBox* Combo1;
    QLabel* Label4;
    QLabel* Label5;
    QPointer<MediaControl> MMControl1;
};

}  // namespace kelmora::audio
