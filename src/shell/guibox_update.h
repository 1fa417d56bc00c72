// Update check: compares the installed version with the one published on the
// update server and fetches a newer installer package with wget. The server
// addresses are settings (./lib/kolva_settings.txt).
#pragma once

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

}  // namespace guibox
