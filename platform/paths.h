// The program's folder and the current working folder.
#pragma once

#include <QString>

namespace kelmora {

// The folder of the program file, without a trailing separator.
QString program_folder();
// Puts another folder in place of the program's (tests); an empty text restores it.
void set_program_folder(const QString& folder);
// The current working folder, without a trailing separator.
QString current_folder();
// A file under the program folder named the Windows way: "\Pic\kep.jpg" is
// <program folder>/Pic/kep.jpg. Names are kept exactly (they are case-sensitive here).
QString program_file(const QString& backslash_path);

}  // namespace kelmora
