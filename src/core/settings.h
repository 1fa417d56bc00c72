// Settings of the installation that are not part of the program text
// (addresses of servers, the support contact): "key = value" lines in
// ./lib/kolva_settings.txt of the installation directory, '#' starting a
// comment line. Read afresh at every call; nothing is created.
#pragma once

#include <string>
#include <string_view>

namespace rt {

// Value of a setting with blanks and tabs around it removed; "" when the file
// or the key is missing.
std::string setting(std::string_view key);
// The same over the text of a settings file: the value of the first line
// "key = value" of that key.
std::string setting_in(std::string_view text, std::string_view key);

// Keys read by several folders.
inline constexpr std::string_view kSupportContact = "support_contact";
inline constexpr std::string_view kPythonInterpreter = "python_interpreter";

// The interpreter that runs KOLVA's python scripts: the setting
// python_interpreter when it is set; else the one the build found able to
// import numpy, recorded on the first line of ./lib/kolva_python.txt of the
// installation (blanks and tabs around it removed); else "python" as PATH
// gives it.
std::string python_interpreter();

}  // namespace rt
