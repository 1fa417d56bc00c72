// calcbox: the small pieces every console calculation repeats — a result
// table written whole, a number asked until one can be read, and a formatted
// record made a name.
#pragma once

#include <string>
#include <string_view>

#include "core/console.h"
#include "core/files.h"

namespace calcbox {

// Writes a result table whole, or names it and keeps what was there; false
// when it could not be written.
inline bool save(const std::string& path, const std::string& text) {
  if (rt::write_file_atomic(path, text)) return true;
  rt::outln("?? " + path + " cannot be written; nothing was saved.");
  return false;
}

// A formatted record as a name: its line end and trailing blanks dropped.
inline std::string record_text(std::string s) {
  while (!s.empty() && (s.back() == '\n' || s.back() == ' ')) s.pop_back();
  return s;
}

// Asks a number until one can be read; false at the end of input.
template <class T>
bool ask_number(std::string_view prompt, T& v) {
  return rt::ask_again(prompt, v) == 0;
}

}  // namespace calcbox
