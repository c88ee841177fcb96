// The styles and answers of the program's message boxes.
#pragma once

namespace kelmora {

enum MessageStyle : int {
    kCriticalOk = 16,     // critical icon, OK
    kCriticalYesNo = 20,  // critical icon, Yes and No
    kQuestionYesNo = 36,  // question icon, Yes and No
    kExclamationOk = 48,  // exclamation icon, OK
};

constexpr int kAnswerOk = 1;
constexpr int kAnswerYes = 6;
constexpr int kAnswerNo = 7;

}  // namespace kelmora
