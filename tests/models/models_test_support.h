// Helpers several model tests share: a tool run on fed answers, an array from
// a list of values, the X80 steel's composition, and whether a text mentions a
// phrase.
#pragma once

#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>

#include "common/arrays.h"
#include "common/console_run.h"
#include "core/array.h"

namespace models_test {

// Runs a tool (a menu) on fed answers; its console text.
inline std::string run(const std::function<void()>& tool, std::string_view answers) {
  return kolva_test::run_fed(answers, tool);
}

// A 1-based array holding the values in order.
using kolva_test::array_of;

// The X80 steel's composition as the routines take it.
inline rt::Array1<double> x80() { return array_of({0.06, 0.11, 1.65, 0.4, 0.24, 0.07, 0.004, 97.466}); }

inline bool mentions(const std::string& text, const std::string& what) { return text.find(what) != std::string::npos; }

}  // namespace models_test
