// zupelbox: bits of text the measurement programs' console lines and tables
// share: the escape character and the colours built on it, trimmed names and
// the "(I6)" field without its line end.
#pragma once

#include <string>
#include <string_view>

#include "core/format.h"
#include "core/text.h"

namespace zupelbox {

inline const std::string kEsc = "\x1b";
inline const std::string kWhite = "\x1b[1;37m", kReset = "\x1b[0m";

inline std::string trimmed(std::string_view s) { return std::string(rt::trim(s)); }

inline std::string i6(int v) {
  std::string s = rt::fmt("(I6)", v);
  if (!s.empty() && s.back() == '\n') s.pop_back();
  return s;
}

}  // namespace zupelbox
