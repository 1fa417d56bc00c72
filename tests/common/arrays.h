// 1-based arrays made from a list of values, for tests that hand numbers to
// the numerical routines.
#pragma once

#include <initializer_list>
#include <span>
#include <vector>

#include "core/array.h"

namespace kolva_test {

// A 1-based array holding the values in order.
inline rt::Array1<double> array_of(std::span<const double> values) {
  rt::Array1<double> a;
  a.allocate(static_cast<long>(values.size()));
  long i = 1;
  for (double x : values) a(i++) = x;
  return a;
}
inline rt::Array1<double> array_of(std::initializer_list<double> values) {
  return array_of(std::span<const double>(values.begin(), values.size()));
}
inline rt::Array1<double> array_of(const std::vector<double>& values) {
  return array_of(std::span<const double>(values));
}

}  // namespace kolva_test
