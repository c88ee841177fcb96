// Three pieces of our own in the Hungarian folk manner, each a melody over broken or
// after-beat chords and a bass line:
//  - csardas.mid: a slow lassú in 4/4 that turns into a quick friss in 2/4 and speeds up
//    once more near the end (violin, dulcimer in place of the cimbalom, strings, double bass);
//  - pasztordal.mid: a shepherd's song in 3/4, three verses, slowing down at the end
//    (flute, nylon guitar, strings, acoustic bass);
//  - karikazo.mid: a round dance in 2/4 (clarinet, flute, accordion, tuba).
#include "tools/midi/pieces.h"

#include "tools/midi/arranger.h"

namespace kelmora::midi {

namespace {

// General MIDI programs, counted from 0.
enum Program : int {
    kDulcimer = 15,
    kAccordion = 21,
    kNylonGuitar = 24,
    kAcousticBass = 32,
    kViolin = 40,
    kContrabass = 43,
    kStrings = 48,
    kSlowStrings = 49,
    kTuba = 58,
    kClarinet = 71,
    kFlute = 73,
};

// Holds a track and the MIDI channel its notes use; the pointer stays valid while more tracks are
// added, because Song keeps its tracks in a deque.
struct Voice {
    Track* track;
    int channel;
};

// Each voice gets its own track and channel. At tick 0 it sets the program, then controllers 7
// (volume), 10 (pan, 64 is centre) and 91 (reverb send).
Voice add_voice(Song& song, const char* name, int channel, int program, int volume, int pan,
                int reverb) {
    Track& track = song.add_track(name);
    track.program(0, channel, program);
    track.control(0, channel, 7, volume);
    track.control(0, channel, 10, pan);
    track.control(0, channel, 91, reverb);
    return {&track, channel};
}

// Moves every track's end marker to the same tick, so all tracks end together, even those whose
// last note ends earlier.
void end_all(Song& song, std::uint32_t end) {
    for (Track& t : song.tracks()) t.end_at(end);
}

// ---------------------------------------------------------------------------------------
// Csárdás in D minor.

constexpr const char* kLassu =
    "d5:6 c#5:2 d5:4 a4:4 | b-4:6 a4:2 g4:4 f4:4 | e4:4 f4:2 g4:2 a4:4 c#5:4 | d5:12 r:4 |"
    "f5:6 e5:2 d5:4 c5:4 | b-4:6 a4:2 g4:4 b-4:4 | a4:4 g#4:2 a4:2 b-4:4 c#5:4 | d5:12 r:4 |"
    "a5:6 g5:2 f5:4 d5:4 | g5:6 f5:2 e5:4 c#5:4 | f5:4 e5:2 d5:2 c5:4 b-4:4 | a4:12 r:4 |"
    "f5:6 e5:2 d5:4 c5:4 | b-4:6 a4:2 g4:4 b-4:4 | a4:4 g#4:2 a4:2 b-4:4 c#5:4 | d5:12 r:4";
// Sixteen words for kLassu's sixteen bars, with "Dm/Gm" as one bar split in two. Melody and chords
// must hold the same number of bars, since only the bass's end tick is carried forward.
constexpr const char* kLassuChords = "Dm Gm A7 Dm F Gm A7 Dm Dm A7 Dm/Gm A7 F Gm A7 Dm";

constexpr const char* kFrissA =
    "a4:2 d5:2 d5:2 e5:2 | f5:2 e5:2 d5:2 a4:2 | g4:2 b-4:2 b-4:2 a4:2 | g4:2 f4:2 e4:4 |"
    "f4:2 a4:2 a4:2 c#5:2 | e5:2 d5:2 c#5:2 e5:2 | d5:2 a4:2 f4:2 e4:2 | d4:4 r:4";
constexpr const char* kFrissAChords = "Dm Dm Gm A7 Dm/A7 A7 Dm/A7 Dm";

constexpr const char* kFrissB =
    "f5:1 g5:1 a5:2 a5:2 a5:2 | g5:1 a5:1 b-5:2 a5:2 g5:2 | f5:2 e5:2 d5:2 c5:2 |"
    "c5:2 b-4:2 a4:4 | b-4:2 d5:2 g5:2 f5:2 | e5:2 d5:2 c#5:2 a4:2 | d5:2 f5:2 e5:2 c#5:2 |"
    "d5:4 r:4";
constexpr const char* kFrissBChords = "F C7 F C7/F Gm A7 Dm/A7 Dm";

// Two bars of 2/4, each adding up to 8 sixteenths.
constexpr const char* kFrissEnd = "r:4 a4:2 a4:2 | d5:2 r:2 d4:2 r:2";
constexpr const char* kFrissEndChords = "A7 Dm";

Song csardas() {
    Song song;
    // The first track holds only tempo and time-signature events; each voice follows on its own
    // track.
    Track& conductor = song.add_track("Csardas");
    Voice violin = add_voice(song, "Violin", 0, kViolin, 110, 64, 50);
    Voice dulcimer = add_voice(song, "Dulcimer", 1, kDulcimer, 88, 40, 40);
    Voice strings = add_voice(song, "Strings", 2, kStrings, 72, 88, 60);
    Voice bass = add_voice(song, "Bass", 3, kContrabass, 100, 64, 30);

    const Meter four{4};
    // A denominator power of 2 means quarter notes, so (4, 2) is 4/4.
    conductor.time_signature(0, 4, 2);
    conductor.tempo(0, 66);
    play_melody(*violin.track, violin.channel, 0, four, kLassu, 88, 0, 0.98);
    play_chords(*dulcimer.track, dulcimer.channel, 0, four, kLassuChords, Pattern::kArpeggio, 50);
    play_chords(*strings.track, strings.channel, 0, four, kLassuChords, Pattern::kPad, 46);
    // The bass returns 16 bars × 1920 = 30720, the tick where the friss begins.
    std::uint32_t at =
        play_chords(*bass.track, bass.channel, 0, four, kLassuChords, Pattern::kBassLong, 72);

    // Friss: quicker, in two, with detached notes over after-beat chords.
    const Meter two{2};
    // Captures at by reference and moves it on by each section's length: eight 2/4 bars, or 7680
    // ticks.
    auto section = [&](const char* melody, const char* chords) {
        play_melody(*violin.track, violin.channel, at, two, melody, 96, 0, 0.8);
        play_chords(*dulcimer.track, dulcimer.channel, at, two, chords, Pattern::kAfterbeat, 60);
        at = play_chords(*bass.track, bass.channel, at, two, chords, Pattern::kBassPulse, 84);
    };
    conductor.time_signature(at, 2, 2);
    conductor.tempo(at, 132);
    for (const char* melody : {kFrissA, kFrissA, kFrissB, kFrissB, kFrissA})
        section(melody, melody == kFrissA ? kFrissAChords : kFrissBChords);
    // Set at the tick after the fifth section, so the last three sections and the close play
    // faster.
    conductor.tempo(at, 152);
    for (const char* melody : {kFrissB, kFrissB, kFrissA})
        section(melody, melody == kFrissA ? kFrissAChords : kFrissBChords);
    section(kFrissEnd, kFrissEndChords);
    // One beat past the last bar leaves room for the final notes to end before the tracks close.
    end_all(song, at + kBeat);
    return song;
}

// ---------------------------------------------------------------------------------------
// Pásztordal (shepherd's song) in G major.

constexpr const char* kShepherd =
    "d5:4 b4:4 d5:4 | e5:6 d5:2 b4:4 | a4:4 b4:2 a4:2 g4:4 | e4:8 d4:4 |"
    "g4:4 a4:4 b4:4 | d5:6 e5:2 d5:4 | b4:4 a4:2 g4:2 a4:4 | g4:12 |"
    "b4:4 d5:4 e5:4 | g5:6 e5:2 d5:4 | e5:4 d5:4 b4:4 | a4:12 |"
    "d5:4 b4:4 a4:4 | b4:6 a4:2 g4:4 | e4:4 g4:4 a4:4 | g4:12";
// Sixteen bars of 3/4 at 1440 ticks each, matching kShepherd bar for bar.
constexpr const char* kShepherdChords = "G Em Am7 Em G G G/D G Em C Em D G Em C/D G";

Song pasztordal() {
    Song song;
    Track& conductor = song.add_track("Pasztordal");
    Voice flute = add_voice(song, "Flute", 0, kFlute, 104, 64, 60);
    Voice guitar = add_voice(song, "Guitar", 1, kNylonGuitar, 96, 44, 40);
    Voice strings = add_voice(song, "Strings", 2, kSlowStrings, 64, 84, 70);
    Voice bass = add_voice(song, "Bass", 3, kAcousticBass, 96, 64, 30);

    const Meter three{3};
    conductor.time_signature(0, 3, 2);
    conductor.tempo(0, 96);
    // Two bars of guitar alone.
    std::uint32_t at =
        play_chords(*guitar.track, guitar.channel, 0, three, "G D", Pattern::kArpeggio, 60);
    play_chords(*bass.track, bass.channel, 0, three, "G D", Pattern::kBassLong, 70);

    for (int verse = 0; verse < 3; ++verse) {
        // The second verse sings an octave higher over held strings.
        play_melody(*flute.track, flute.channel, at, three, kShepherd, 96, verse == 1 ? 12 : 0,
                    0.95);
        // The strings play only in the second verse.
        if (verse == 1)
            play_chords(*strings.track, strings.channel, at, three, kShepherdChords, Pattern::kPad,
                        48);
        play_chords(*guitar.track, guitar.channel, at, three, kShepherdChords, Pattern::kArpeggio,
                    50);
        const std::uint32_t end = play_chords(*bass.track, bass.channel, at, three, kShepherdChords,
                                              Pattern::kBassLong, 76);
        if (verse == 2) {
            // Slow down over the last two bars.
            conductor.tempo(end - 2 * three.bar_ticks(), 84);
            conductor.tempo(end - three.bar_ticks(), 70);
        }
        at = end;
    }
    // A last held chord.
    play_chords(*strings.track, strings.channel, at, three, "G", Pattern::kPad, 52);
    play_chords(*guitar.track, guitar.channel, at, three, "G", Pattern::kPad, 56);
    // "g5:12" fills one 3/4 bar exactly, as play_melody requires.
    play_melody(*flute.track, flute.channel, at, three, "g5:12", 70, 0, 0.98);
    at = play_chords(*bass.track, bass.channel, at, three, "G", Pattern::kBassLong, 70);
    end_all(song, at + kBeat);
    return song;
}

// ---------------------------------------------------------------------------------------
// Karikázó (round dance) in A minor.

constexpr const char* kDanceA =
    "e5:2 e5:2 c5:2 e5:2 | d5:2 c5:2 b4:4 | c5:2 c5:2 a4:2 c5:2 | b4:2 a4:2 g#4:4 |"
    "a4:2 b4:2 c5:2 d5:2 | e5:2 a5:2 g5:2 e5:2 | d5:2 b4:2 g#4:2 b4:2 | a4:4 r:4";
constexpr const char* kDanceAChords = "Am E7 Am E7 Am/Dm Am/C E7 Am";

constexpr const char* kDanceB =
    "g5:2 g5:2 e5:2 g5:2 | f5:2 e5:2 d5:4 | f5:2 f5:2 d5:2 f5:2 | e5:2 d5:2 c5:4 |"
    "c5:2 e5:2 a5:2 g5:2 | f5:2 e5:2 d5:2 c5:2 | b4:2 c5:2 d5:2 b4:2 | a4:4 r:4";
constexpr const char* kDanceBChords = "C G7 G7 C Am Dm E7 Am";

constexpr const char* kDanceEnd = "a4:2 e4:2 a4:4 | r:8";
// The first bar splits into E7 then Am, 480 ticks each; "-" leaves the second bar silent while
// still counting it.
constexpr const char* kDanceEndChords = "E7/Am -";

Song karikazo() {
    Song song;
    Track& conductor = song.add_track("Karikazo");
    Voice clarinet = add_voice(song, "Clarinet", 0, kClarinet, 108, 60, 45);
    Voice flute = add_voice(song, "Flute", 1, kFlute, 80, 76, 55);
    Voice accordion = add_voice(song, "Accordion", 2, kAccordion, 76, 44, 35);
    Voice tuba = add_voice(song, "Tuba", 3, kTuba, 96, 64, 25);

    const Meter two{2};
    conductor.time_signature(0, 2, 2);
    conductor.tempo(0, 116);
    // Two bars of accordion and tuba come before the clarinet enters.
    play_chords(*accordion.track, accordion.channel, 0, two, "Am E7", Pattern::kAfterbeat, 58);
    std::uint32_t at =
        play_chords(*tuba.track, tuba.channel, 0, two, "Am E7", Pattern::kBassPulse, 80);

    auto section = [&](const char* melody, const char* chords, bool with_flute) {
        play_melody(*clarinet.track, clarinet.channel, at, two, melody, 88, 0, 0.85);
        // The flute doubles the clarinet an octave higher, softer and a little shorter.
        if (with_flute) play_melody(*flute.track, flute.channel, at, two, melody, 64, 12, 0.8);
        play_chords(*accordion.track, accordion.channel, at, two, chords, Pattern::kAfterbeat, 58);
        at = play_chords(*tuba.track, tuba.channel, at, two, chords, Pattern::kBassPulse, 80);
    };
    // Two rounds of A A B B, with the flute joining only in the second.
    for (int round = 0; round < 2; ++round) {
        const bool with_flute = round == 1;
        section(kDanceA, kDanceAChords, with_flute);
        section(kDanceA, kDanceAChords, with_flute);
        section(kDanceB, kDanceBChords, with_flute);
        section(kDanceB, kDanceBChords, with_flute);
    }
    conductor.tempo(at, 126);
    section(kDanceA, kDanceAChords, true);
    section(kDanceB, kDanceBChords, true);
    section(kDanceEnd, kDanceEndChords, true);
    // No extra beat is added here, because the final bar is already a rest in the melody and
    // silent in the chords.
    end_all(song, at);
    return song;
}

}  // namespace

std::vector<Piece> all_pieces() {
    std::vector<Piece> pieces;
    // Each song is built here, so a malformed melody or chord text throws std::invalid_argument
    // out of all_pieces.
    pieces.push_back({"csardas.mid", csardas()});
    pieces.push_back({"karikazo.mid", karikazo()});
    pieces.push_back({"pasztordal.mid", pasztordal()});
    return pieces;
}

}  // namespace kelmora::midi
