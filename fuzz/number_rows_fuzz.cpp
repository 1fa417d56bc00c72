// The number rows of the console chain's text tables (zupelbox_numbers.h):
// number_word, line_numbers and read_rows (behind BRENOK's result tables,
// readascan, smoothed_table and read_heating_file) and the table sizing
// zupelfilsiz over a file of the text. Checked:
//   - a number word is the free-format read of the word, "Inf" and "NaN"
//     included as the reader promises; a word with a separator or a slash is
//     none;
//   - line_numbers takes at most max numbers, each its word's, and stops at
//     the first word that is not one (bad) or the line's end;
//   - read_rows gives nrows * need values or a "?? " line naming the file
//     and a line of the text (or its header); the rows written back after the
//     header read back equal;
//   - zupelfilsiz counts the data rows up to the first line not starting
//     with a number; sized on (modes 0 to 2) it gives ndim >= 1 whose row 2
//     starts within the first 800 numbers; refused, ndim 0.
//
// Input: two bytes (header = byte1 % 3, nrows = byte1 / 3 % 9, need =
// byte2 % 7 + 1, mode = byte2 / 7 % 5), then the text.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "core/format.h"
#include "core/text_lines.h"
#include "fuzz_support.h"
#include "measurement/zupelbox_numbers.h"
#include "measurement/zupelbox_result_table.h"

namespace {

using kolva_fuzz::property_failed;
using kolva_fuzz::shown;

bool separator(char c) { return c == ' ' || c == '\t' || c == ','; }

void words(std::string_view line) {
  std::size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && separator(line[i])) ++i;
    std::size_t j = i;
    while (j < line.size() && !separator(line[j])) ++j;
    const std::string_view w = line.substr(i, j - i);
    i = j;
    if (w.empty()) continue;
    double v = 0.0, x = 0.0;
    const bool ok = zupelbox::number_word(w, v);
    if (!ok) continue;
    if (w.find_first_of("/*'\"") != std::string_view::npos) property_failed("a word with a slash is a number", shown(w));
    if (rt::readl_str(w, x) != 0 || !kolva_fuzz::same(v, x))
      property_failed("a number word is not its free-format read", shown(w) + " -> " + kolva_fuzz::shortest(v));
  }
}

void rows(std::string_view text, int header, int nrows, int need) {
  std::vector<double> out{1.0};
  const std::string said = zupelbox::read_rows(text, "t.txt", header, nrows, need, out);
  if (!said.empty()) {
    if (said.rfind("?? t.txt", 0) != 0) property_failed("a row refusal names no file", said);
    return;
  }
  if (out.size() != static_cast<std::size_t>(nrows) * static_cast<std::size_t>(need))
    property_failed("rows read hold other than nrows * need values", shown(text));
  std::string back;
  for (int k = 0; k < header; ++k) back += "head\n";
  for (int i = 0; i < nrows; ++i) {
    for (int c = 0; c < need; ++c) back += (c ? " " : "") + kolva_fuzz::shortest(out[static_cast<std::size_t>(i * need + c)]);
    back += "\n";
  }
  std::vector<double> again;
  const std::string said2 = zupelbox::read_rows(back, "t.txt", header, nrows, need, again);
  if (!said2.empty() || again.size() != out.size()) property_failed("rows written back are refused", said2 + "\n" + back);
  for (std::size_t k = 0; k < out.size(); ++k)
    if (!kolva_fuzz::same(out[k], again[k])) property_failed("a row value reads back different", back);
}

void sizing(std::string_view text, int mode) {
  static const std::string path = (kolva_fuzz::scratch() / "table.txt").string();
  if (FILE* f = std::fopen(path.c_str(), "wb")) {
    if (!text.empty()) std::fwrite(text.data(), 1, text.size(), f);
    std::fclose(f);
  }
  int nwf = -7, ndim = -7, nc = 5;
  const bool ok = zupelbox::zupelfilsiz(path, nwf, ndim, nc, mode);
  // The data rows counted as the doc says: after line 1, blank lines passed
  // over, up to the first line whose first word is not a number.
  int want = 0;
  {
    std::size_t at = 0;
    std::string_view line;
    (void)rt::next_line(text, at, line);
    while (rt::next_line(text, at, line)) {
      if (line.find_first_not_of(" \t") == std::string_view::npos) continue;
      std::vector<double> one;
      bool bad = false;
      if (zupelbox::line_numbers(line, one, 1, bad) != 1) break;
      ++want;
    }
  }
  if (nwf != want)
    property_failed("the rows counted are not the data rows",
                    std::to_string(nwf) + " for " + std::to_string(want) + "\ninput: " + shown(text));
  if (!ok) {
    if (ndim != 0) property_failed("a refused sizing keeps ndim", shown(text));
    return;
  }
  if (mode >= 0 && mode <= 2 && (ndim < 1 || ndim + (mode == 0 ? 26 : mode == 1 ? 18 : 22) > 800))
    property_failed("a table sized with no spectrum point or past the numbers read",
                    "mode " + std::to_string(mode) + ", ndim " + std::to_string(ndim));
  if (mode == 3 && nc != 2) property_failed("mode 3 sizes other than two columns", shown(text));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool quiet = (kolva_fuzz::silence_stdout(), true);
  (void)quiet;
  kolva_fuzz::Input in(data, size);
  const int b1 = in.byte(), b2 = in.byte();
  const std::string_view text = in.rest_view();
  {
    std::size_t at = 0;
    std::string_view line;
    int n = 0;
    while (n++ < 50 && rt::next_line(text, at, line)) {
      words(line);
      std::vector<double> out;
      bool bad = false;
      const int max = b2 % 7 + 1;
      const int got = zupelbox::line_numbers(line, out, max, bad);
      if (got != static_cast<int>(out.size()) || got > max || (bad && got == max))
        property_failed("line_numbers counts other than it appends", shown(line));
    }
  }
  rows(text, b1 % 3, b1 / 3 % 9, b2 % 7 + 1);
  sizing(text, b2 / 7 % 5);
  return 0;
}
