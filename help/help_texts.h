// The texts of the help window: topic captions, places and texts, and status texts.
#pragma once

#include <QString>
#include <array>

namespace kelmora::help {

inline constexpr int kTopicCount = 15;

// Composed texts break their lines with CR LF.
inline constexpr char16_t kLineBreak[] = u"\r\n";

// The topic indexes in the order in which their names stand on the screen, top to bottom.
inline constexpr std::array<int, kTopicCount> kTopicsOnScreen = {0, 1, 13, 2, 3,  4,  5, 14,
                                                                 6, 7, 8,  9, 10, 11, 12};

// The name of topic `index` (0..14) as the list shows it, with its three leading spaces.
QString topic_caption(int index);
// The top of the topic's name in the list, in twips.
int topic_top(int index);
// The text that the panel shows for the topic, lines joined with CR LF.
QString topic_text(int index);

// What the text panel shows before a topic has been clicked.
QString initial_panel_text();

// Status texts by what lies under the mouse. Over a topic name is also the initial text;
// over the bare window the status text is empty.
QString status_over_topic();
QString status_over_panel();
QString status_over_close_button();

}  // namespace kelmora::help
