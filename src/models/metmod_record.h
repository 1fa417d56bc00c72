// metmod: one record of a format list as a text, for names and console lines.
#pragma once

#include <string>
#include <string_view>

#include "core/format.h"

namespace metmod {

// The one record a format list makes, without its line end.
template <class... A>
std::string name_record(std::string_view f, const A&... a) {
  std::string s = rt::fmt(f, a...);
  while (!s.empty() && s.back() == '\n') s.pop_back();
  return s;
}

}  // namespace metmod
