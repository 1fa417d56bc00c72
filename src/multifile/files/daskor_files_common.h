// daskor: small helpers shared by the loading, listing and opening windows of
// the multi-file window.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "core/format.h"
#include "core/state_variables.h"
#include "core/text.h"

namespace daskor::files {

// One record of a format list, without its line end.
template <class... A>
std::string record(std::string_view f, const A&... a) {
  std::string s = rt::fmt(f, a...);
  while (!s.empty() && s.back() == '\n') s.pop_back();
  return s;
}

// The listing and scratch file <kolva_direc>/bin/temp.txt.
inline std::filesystem::path listing_file() {
  return std::filesystem::path(std::string(rt::trim(state_variables::kolva_direc))) / "bin" / "temp.txt";
}

}  // namespace daskor::files
