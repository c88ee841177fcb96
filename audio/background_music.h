// Background music of the main window: the "&MIDI" and "&Audio CD" items of the
// "&Háttérzene" menu, the list of MIDI files Combo1, the labels Label4 and Label5, the
// media player control MMControl1 and the progress timer Timer4.
#pragma once

#include <QObject>
#include <QPointer>
#include <QTimer>

#include "audio/media_control.h"
#include "audio/midi_source.h"
#include "audio/music_device.h"

class QAction;
class QComboBox;
class QLabel;
class QWidget;

namespace kelmora::audio {

class AudioOutput;

// The message that tells the player the MIDI music could not start.
QString no_sound_message();

class BackgroundMusic : public QObject {
    Q_OBJECT

  public:
    // The music plays into `output`, which outlives the object. The pieces of the main
    // window that the music uses; MMControl1 is made here, as a child of `surface` (the
    // window's client area), and so is Timer4. The caller owns the object (it has no Qt
    // parent); close_device() is harmless after the surface is gone.
    BackgroundMusic(AudioOutput& output, QWidget* surface, QAction* mnu_midizene,
                    QAction* mnu_cdzene, QComboBox* Combo1, QLabel* Label4, QLabel* Label5);
    ~BackgroundMusic() override;

    MediaControl* player() const { return MMControl1; }
    QTimer* timer() const { return Timer4; }
    // The two devices the player control switches between.
    MidiDevice& midi() { return midi_; }
    CdDevice& cd() { return cd_; }
    const MidiSynth& synth() const { return synth_; }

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
    void play_selected_file();
    QString file_of_combo() const;

    // The synthesizer and the memory of refused files serve every MIDI file played here.
    MidiSynth synth_;
    MidiDevice midi_;
    CdDevice cd_;
    QWidget* surface_;
    QAction* mnu_midizene;
    QAction* mnu_cdzene;
    QComboBox* Combo1;
    QLabel* Label4;
    QLabel* Label5;
    QPointer<MediaControl> MMControl1;
    QTimer* Timer4;
};

}  // namespace kelmora::audio
