// Names and lines of the score table as Qt texts.
#pragma once

#include <QString>
#include <string>

#include "scores/score_record.h"

namespace kelmora::scores {

// A typed name in Windows-1250; a character that the code page cannot hold becomes '?'.
// Letters typed as a base letter and an accent are joined first ("o" + "˝" is "ő").
std::string name_to_cp1250(const QString& typed);

// Windows-1250 bytes as a text.
QString text_from_cp1250(const std::string& bytes);

// The line of a place as the window shows it; characters of code 0 show as nothing,
// other control characters as a space.
QString line_text(const ScoreRecord& table, int place);

}  // namespace kelmora::scores
