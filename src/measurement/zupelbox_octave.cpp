/*
 * Starts octave on a script with its signal package loaded and parses rows of the tables octave
 * writes.
 */
#include "measurement/zupelbox_octave.h"

#include <cstdlib>

#include "core/console.h"
#include "core/process.h"

namespace zupelbox {

std::string octave_eval_text(std::string_view script) {
  // octave has no fmod of its own: the scripts' fmod is C's, octave's rem.
  return "pkg load signal; fmod = @(x, y) rem(x, y); source(" + rt::octave_quote(script) + ")";
}

int run_octave(std::string_view script) {
  const int st = rt::run({"octave", "-q", "--eval", octave_eval_text(script)});
  if (st == 127) rt::outln("?? octave cannot be started: " + std::string(script) + " was not run");
  return st;
}

void octave_row_numbers(std::string_view line, std::vector<double>& v) {
  v.clear();
  // strtod needs a terminating null, which a string_view does not promise.
  const std::string s(line);
  const char* p = s.c_str();
  for (;;) {
    char* end = nullptr;
    const double x = std::strtod(p, &end);
    // Nothing was converted: the line has ended or the next word is not a number.
    if (end == p) break;
    v.push_back(x);
    p = end;
  }
}

}  // namespace zupelbox
