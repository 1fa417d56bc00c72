// Logical unit numbers of the console tools: a report procedure takes the
// number of the unit it writes to. 6 is the console (standard output), 0 the
// error stream; any other number is connected to a file with open_unit and
// stays connected until close_unit. Writing to a number that is connected to
// nothing writes nothing (the console copy of such reports is the one that
// counts).
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "core/format.h"

namespace rt {

// Connects unit to a file. Replaced: what is written goes to a temporary
// file in the same folder and replaces the file, complete, when the unit is
// closed (a failed write keeps the old file; a file that is a symbolic link is
// refused). Appended (append): each write goes to the end of the file at
// once, never through a symbolic link. A unit already connected is closed
// first. False when the file cannot be opened (the unit is then connected to
// nothing). Units 0, 5 and 6 cannot be connected to a file.
[[nodiscard]] bool open_unit(int unit, const std::filesystem::path& path, bool append = false);
// Closes the file of a unit, putting a replaced file in place; a file that
// cannot be put in place is named on the console ("?? ..."), the old one
// kept. Nothing happens for a unit connected to nothing.
void close_unit(int unit);
// True when the unit is the console or the error stream, or connected to a file.
bool unit_connected(int unit);

// Writes text unchanged to a unit and flushes it.
void write_unit(int unit, std::string_view text);

// One record (or several) of a format list on a unit (see rt::fmt).
template <class... A>
void unitf(int unit, std::string_view f, const A&... a) {
  write_unit(unit, fmt(f, a...));
}
// One free-format record and its line end on a unit.
template <class... A>
void unitl(int unit, const A&... a) {
  std::string rec = list(a...);
  rec.push_back('\n');
  write_unit(unit, rec);
}

}  // namespace rt
