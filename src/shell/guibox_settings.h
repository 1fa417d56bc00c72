// Settings of the installation that are not part of the program text: the
// addresses of the update server and of the online documentation. They live
// in ./lib/kolva_settings.txt as "key = value" lines ('#' starts a comment);
// the reader itself is rt::setting (core/settings.h), which lower folders call.
#pragma once

#include <string>
#include <string_view>

namespace guibox {

// Value of a setting; "" when the file or the key is missing.
std::string setting(std::string_view key);

// Keys used by the shell.
inline constexpr std::string_view kDocumentationUrl = "documentation_url";
inline constexpr std::string_view kUpdateVersionUrl = "update_version_url";
inline constexpr std::string_view kUpdateVersionUrl1 = "update_version_url1";
inline constexpr std::string_view kUpdatePackageUrl = "update_package_url";
inline constexpr std::string_view kUpdatePackageUrl1 = "update_package_url1";
inline constexpr std::string_view kUpdateHost = "update_host";

}  // namespace guibox
