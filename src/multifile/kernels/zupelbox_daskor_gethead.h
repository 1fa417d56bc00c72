// zupelbox: the header of a loaded data table of the multi-file window: its
// first line as one text, and that line split into one title per column. The
// export files begin with the header and name columns with the titles.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/array.h"

namespace zupelbox {

// Reads the first line of the file fil (trimmed) into longtitle: at most 2000
// characters, every "/" replaced by "_", left-adjusted. Then splits that text
// into items (see daskor_title_items) and stores item k, cut to 50
// characters, into c(k) for k = 1 to nc_m3; an empty item, or an item the line
// does not supply, leaves its title unchanged; items beyond nc_m3 are ignored.
// c must hold entries 1 to nc_m3. A file whose first line cannot be read
// (missing, unreadable or empty) gives an empty longtitle, unchanged titles
// and a console line naming the file. The file is only read; nothing else is
// written.
void gethead(std::string_view fil, rt::Array1<std::string>& c, int nc_m3, std::string& longtitle);
// What gethead makes of the first line of a file (without its line end; one
// trailing CR is dropped).
void daskor_header(std::string_view first, rt::Array1<std::string>& c, int nc_m3, std::string& longtitle);

// The free-format text items of a header line, at most max_items: words
// separated by blanks, tabs, commas or semicolons; a word in single or double
// quotes is one item and may hold blanks, commas and semicolons (a doubled
// quote inside stands for one); r*word stands for r copies of the word and r*
// alone for r empty items; a comma or semicolon with only blanks after the
// previous one (or at the start of the line) gives an empty item. An empty
// item is std::nullopt.
std::vector<std::optional<std::string>> daskor_title_items(std::string_view line, std::size_t max_items);

}  // namespace zupelbox
