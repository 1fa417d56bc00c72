// zupelbox: file helpers the measurement programs share: the file table
// handed to the figures by its names, a result written whole or said not
// to be, and the removal of a temporary file that may not be there.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>

#include "core/console.h"
#include "core/files.h"
#include "measurement/zupelbox_simulator.h"
#include "plots/gnuplot_script.h"

namespace zupelbox {

inline gnuplot::Names names_of(const FileTable& fil) { return gnuplot::Names(fil.data(), FileTable::size()); }

// Writes the file whole; false, with a "?? " line naming it, when it cannot.
inline bool write_or_say(std::string_view path, const std::string& text) {
  if (rt::write_file_atomic(std::filesystem::path(path), text)) return true;
  rt::outln("?? " + std::string(path) + " cannot be written");
  return false;
}

// A file that is not there, or cannot be removed, is passed over.
inline void remove_quietly(std::string_view path) {
  std::error_code ec;
  std::filesystem::remove(std::filesystem::path(path), ec);
}

}  // namespace zupelbox
