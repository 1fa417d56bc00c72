// A 1-based array from a list of numbers, for the numerics tests.
#pragma once

#include <initializer_list>

#include "core/array.h"

namespace numerics_test {

inline rt::Array1<double> values(std::initializer_list<double> v) {
  rt::Array1<double> a;
  a.allocate(static_cast<long>(v.size()));
  int i = 1;
  for (double x : v) a(i++) = x;
  return a;
}

}  // namespace numerics_test
