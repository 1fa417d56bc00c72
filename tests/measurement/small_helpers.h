// Small helpers several measurement tests share.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "common/arrays.h"
#include "core/array.h"

namespace measurement_test {

// The number of line ends in a text.
inline int lines_of(const std::string& s) {
  int n = 0;
  for (char c : s) n += c == '\n';
  return n;
}

// A 1-based array holding the values.
using kolva_test::array_of;

}  // namespace measurement_test
