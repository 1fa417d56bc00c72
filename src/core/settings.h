// Settings of the installation that are not part of the program text
// (addresses of servers, the support contact): "key = value" lines in
// ./lib/kolva_settings.txt of the installation directory, '#' starting a
// comment line. Read afresh at every call; nothing is created.
#pragma once

#include <string>
#include <string_view>

namespace rt {

// Value of a setting with blanks around it removed; "" when the file or the
// key is missing.
std::string setting(std::string_view key);

// Keys read by several folders.
inline constexpr std::string_view kSupportContact = "support_contact";

}  // namespace rt
