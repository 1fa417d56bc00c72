// A 1-based array from a list of numbers, for the numerics tests.
#pragma once

#include <initializer_list>

#include "common/arrays.h"
#include "core/array.h"

namespace numerics_test {

using kolva_test::array_of;

}  // namespace numerics_test
