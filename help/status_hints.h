// The status-line hints of the main window: for each control under the mouse, what the
// status line `Label2` and the letter preview `Label3` show. Pure functions of the game's
// state; the window calls them from its mouse-move handlers and shows the result.
#pragma once

#include <QString>
#include <optional>

namespace kelmora::help {

// What the hints read of the game and of the main window's controls.
struct HintState {
    bool command1_enabled = true;  // false while a word is being solved
    QString command1_caption;      // "&Kezdés", "Új &szó" or "Új &kezdés"
    int wrong_guesses = 0;
    int hints_taken = 0;
    int word_length = 0;
    int points_available = 10;
    bool sound_on = true;           // the switch of the sound effects
    bool picture1_visible = false;  // the hanging figure
    QString start_time;             // the 8 characters stored when the window loaded
};

// A hint: the new text of the status line and of the letter preview. Nothing means that
// the control keeps what it shows.
struct Hint {
    std::optional<QString> status;
    std::optional<QString> preview;
};

// The bare window surface: the time the window was loaded; empties the preview.
Hint surface_hint(const HintState& state);
// Topic box jelol1 .. jelol6 (topic 1..6).
Hint topic_box_hint(int topic);
// The topic panel SSPanel2 and its title Label9.
Hint panel_hint();
// The tooltip of the topic panel SSPanel2.
QString panel_tooltip();
Hint kaphato_hint();
Hint ossz_pont_hint();
// The description hint Label6 ("Segítség - F5").
Hint label6_hint();
// The swinging hanged figure Picture1.
Hint picture1_hint();
// The start button Command1.
Hint command1_hint(const HintState& state);
// The speaker button Picture3.
Hint speaker_hint(const HintState& state);
// The gallows picture Image1.
Hint gallows_hint(const HintState& state);
// The caption line orsz_neve, given its caption.
Hint caption_line_hint(const QString& orsz_neve_caption);
// The letter preview Label3 itself.
Hint preview_hint();
// The flag zaszlo: nothing changes.
Hint flag_hint();
// Letter tile Label1(i), given its caption (empty once the letter has been chosen).
Hint tile_hint(const HintState& state, const QString& tile_caption);
// Word cell mi_ez(cell), cell 0..31, given its caption.
Hint cell_hint(const HintState& state, int cell, const QString& cell_caption);

}  // namespace kelmora::help
