// The background music without its controls: the MIDI pieces of the player's folder played
// one after another, or an audio CD. It knows the devices, the list of pieces, the piece
// that plays and the move to the next one; whatever shows the music (a menu, a list, a
// player control) follows it through its answers and signals.
#pragma once

#include <QObject>
#include <QStringList>
#include <QTimer>
#include <string>

#include "audio/midi_source.h"
#include "audio/music_device.h"

namespace kelmora::audio {

class AudioOutput;

class MusicEngine : public QObject {
    Q_OBJECT

  public:
    // The music plays into `output`, which outlives the engine. `folder`: the folder of the
    // MIDI pieces in this system's bytes; empty when there is none (no piece plays).
    // `cd_drive`: a drive or a BIN/CUE image's ".cue" file in place of the default drive;
    // empty for the default drive.
    MusicEngine(AudioOutput& output, std::string folder, std::string cd_drive,
                QObject* parent = nullptr);
    ~MusicEngine() override;

    // The two devices, for the player control that switches between them.
    MidiDevice& midi() { return midi_; }
    CdDevice& cd() { return cd_; }
    const MidiSynth& synth() const { return synth_; }
    // The progress timer Timer4: every 100 ms while MIDI music is on.
    QTimer* timer() const { return Timer4; }

    // Reads the folder's MIDI pieces anew, none chosen: names compared without case, in name
    // order; each name carries its bytes (see file_names.h).
    const QStringList& read_pieces();
    // The pieces as last read.
    const QStringList& pieces() const { return pieces_; }
    // The entry of pieces() chosen now; -1 for none.
    int piece() const { return piece_; }
    // The file of an entry: the folder's bytes and the name's.
    std::string piece_file(int index) const;

    // MIDI start, after read_pieces(): stops the music that was on (MIDI or CD) and plays the
    // first piece that plays, and the timer runs; a piece that cannot be played (empty, cut
    // short, too big) is passed over. False, with every device closed, when none plays: no
    // sound device, no piece, or none playable. A timer that ran before runs on.
    bool start_midi();
    // Plays the entry `index` from its beginning (the player's choice, or the next piece).
    // False when it cannot be played: the MIDI device stays closed.
    bool play_piece(int index);
    // A tick of Timer4: reports the position, and once the piece has ended moves on to the
    // next entry, after the last the first, and plays it.
    void tick();

    // CD start: stops the MIDI progress and the music that was on and opens the drive anew
    // (an ejected drive closes). False without a drive: the music stays silent.
    bool start_cd();
    // Stops the music: the devices close, the timer stops.
    void stop();
    // Closes the device that is open (only one ever is): at exit and when the window goes.
    void close_device();

  signals:
    // The entry chosen has changed (-1: none), on the way to the next piece.
    void piece_changed(int index);
    // The cycle has opened a piece after the one that ended.
    void next_piece_opened();
    // The whole seconds of the MIDI piece played, at each tick while MIDI music is on.
    void progress(int seconds);
    // A device was opened or closed: a control that shows it looks again.
    void device_changed();

  private:
    void choose(int index);

    MidiSynth synth_;  // serves every MIDI file played here, and remembers refused ones
    MidiDevice midi_;
    CdDevice cd_;
    std::string folder_;
    QStringList pieces_;
    int piece_ = -1;
    QTimer* Timer4;
};

}  // namespace kelmora::audio
