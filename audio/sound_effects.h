// The seven built-in sound effects and the switch that turns them on and off. The game
// window owns one object of this kind and hands it to the rules, which play their events
// through it, and to the speaker switch, which turns it over; no one else holds the switch.
#pragma once

namespace kelmora::audio {

// The effects, by their resource numbers of type "HANGOK".
enum class Sound : int {
    kWordGuessed = 101,   // the letter just chosen completes the word
    kSpeakerClick = 102,  // the speaker button is clicked (always, sound on or off)
    kLetterFound = 103,   // a chosen letter occurs in the word
    kHanged = 104,        // the 15th wrong letter: the game is over
    kLetterMissed = 105,  // a chosen letter does not occur in the word
    kHintLetter = 106,    // a hint letter is granted
    kReminder = 107,      // a tick of the reminder timer
};

class SoundEffects {
  public:
    virtual ~SoundEffects() = default;

    // The switch: true while the effects are on. The game window's load turns it on; it is
    // not kept between runs.
    bool on() const { return on_; }
    void set_on(bool on) { on_ = on; }

    // Plays the effect when the switch is on, and returns at once.
    void play_if_on(Sound sound) {
        if (on_) play(sound);
    }
    // Plays the effect whatever the switch says (the speaker button's own click), cutting
    // the one still playing, and returns at once.
    virtual void play(Sound sound) = 0;

  private:
    bool on_ = false;
};

}  // namespace kelmora::audio
