/*
 * Supports the figure scripts on both sides of a run: before it, array indexes, integer field
 * widths and console answers are checked and titles become literals; after it, the image is looked
 * for on disk. A bad index stops the program, while the other checks report on the console and let
 * the caller decide.
 */
#include "plots/gnuplot_figure_kit.h"

#include <filesystem>
#include <system_error>

#include "core/console.h"
#include "core/fatal.h"
#include "core/process.h"
#include "core/text.h"
#include "plots/gnuplot_script.h"

namespace gnuplot {

double value_at(Values v, long i, std::source_location where) {
  if (i < 1 || i > static_cast<long>(v.size()))
    rt::fatal("array index " + std::to_string(i) + " outside 1.." + std::to_string(v.size()), where);
  return v[static_cast<std::size_t>(i - 1)];
}

std::string tq(std::string_view text) { return shown_as_is(text); }

std::string title_blank(std::string_view name) { return tq(std::string(rt::trim(name)) + " "); }

bool fits_field(long v, int width, std::string_view what) {
  long hi = 1, lo = 1;
  // For width 3 this gives hi = 1000 and lo = 100, so -99 to 999 fit.
  for (int k = 0; k < width; ++k) hi *= 10;
  for (int k = 0; k < width - 1; ++k) lo *= 10;
  if (v < hi && v > -lo) return true;
  rt::outln(">> Error : " + std::string(what) + " = " + std::to_string(v) + " does not fit its field of " +
            std::to_string(width) + " columns");
  return false;
}

int ask_choice(std::string_view question, std::initializer_list<int> allowed) {
  for (;;) {
    rt::outf(question);
    int answer = 0;
    int st = rt::ask(answer);
    // End of input must leave the loop, as asking again could never succeed; a positive status
    // falls through and repeats the question.
    if (st < 0) {
      rt::outln();
      rt::outln(">> No answer : no plot");
      return 0;
    }
    if (st == 0)
      for (int a : allowed)
        if (a == answer) return answer;
  }
}

bool report_image(std::string_view lead, std::string_view path) {
  std::error_code ec;
  std::string p(rt::trim(path));
  if (std::filesystem::is_regular_file(p, ec) && std::filesystem::file_size(p, ec) > 0) {
    rt::outln(std::string(lead) + "\"" + p + "\"");
    return true;
  }
  rt::outln("?? No image : " + p + " was not written");
  return false;
}

}  // namespace gnuplot
