// Small helpers several measurement tests share.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "core/array.h"

namespace measurement_test {

// The number of line ends in a text.
inline int lines_of(const std::string& s) {
  int n = 0;
  for (char c : s) n += c == '\n';
  return n;
}

// A 1-based array holding v.
inline rt::Array1<double> array_of(const std::vector<double>& v) {
  rt::Array1<double> a;
  a.allocate(static_cast<long>(v.size()));
  for (std::size_t i = 0; i < v.size(); ++i) a(static_cast<long>(i + 1)) = v[i];
  return a;
}

}  // namespace measurement_test
