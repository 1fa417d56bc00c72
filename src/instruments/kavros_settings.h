// kavros: the instrument settings file of a LIBS sample folder
// (LIBSCalibrationSolide.ini): values at fixed lines and columns, labels not
// read. The readers over text fill the kit state and return a status naming
// file, line and field; the procedures without arguments read the file named
// in state_variables::ini_file.
#pragma once

#include <string>
#include <string_view>

#include "instruments/kavros_common.h"

namespace kavros {

// 1 when the 4-character text, without trailing blanks, is empty or a
// beginning of "yes" in any case ("y", "Ye", "YES"), else 0 ("no", "yesx",
// " yes"). Sets state_variables::yes to "yes ".
void yes_to_int(std::string_view string, int& result);

// Reads the 84-line layout from text (lines after 84 ignored) and completes
// the settings: fit modes 2 and 1, laws sel_al 2 and sel_fe 1, the offset
// added once to the three windows, the yes/no texts turned into integers,
// the references copied, the second zinc window fixed. Refuses a short file,
// an unreadable field, sites or shots done of 0 or less, and more shots kept
// than done (the kept shots are the last ones of a site).
[[nodiscard]] Status parse_libs_ini_file2(std::string_view text, std::string_view file);
// Reads state_variables::ini_file, prints the calibration laws and pauses
// (kavros::libs_pause). A refusal prints its "?? " line and returns it
// before the pause; the caller ends that folder's pass.
[[nodiscard]] Status read_libs_ini_file2();

// The older 53-line layout (three references per element, no offset, no
// pause); no tool calls it.
[[nodiscard]] Status parse_libs_ini_file(std::string_view text, std::string_view file);
[[nodiscard]] Status read_libs_ini_file();

}  // namespace kavros
