// Update check: compares the installed version with the one published on the
// update server and fetches a newer installer package with wget. The server
// addresses are settings (./lib/kolva_settings.txt).
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace guibox {

// Compares and tells (message dialogs titled "Message").
void check_for_update(int idd);
// Compares and, when newer, downloads "KOLVA_SELKORA.zip".
void download_update(int idd);
// Compares and, when newer, downloads "KOLVA_TRASKEL.zip".
void download_update1(int idd);
// Does nothing.
void check_use();

// Compares a published version with the installed one: > 0 newer, 0 the same,
// < 0 older; unreadable texts compare as equal to nothing (returns -2).
// Versions compare component by component over the components both give
// ("2.4" is 2.40; "2.31" equals "2.31.03").
int compare_versions(std::string_view published, std::string_view installed);

// The version a version file's text holds: its first free-format item (""
// when it holds none). The server's curver.txt and the installation's
// bin/curver.txt are read so.
std::string version_item(std::string_view text);

// A version as the number the messages show: the text up to its second dot
// ("2.31.03" is 2.31) read whole as one finite number; nothing when it is not
// one (an empty text, a letter, a sign or blank inside, NaN, an infinity or
// a number too large).
std::optional<double> version_number(std::string_view text);

}  // namespace guibox
