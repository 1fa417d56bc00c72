// Headers of the multi-file window's data tables: daskor_header (gethead
// without the file) and daskor_title_items read any first line without a
// crash. Checked: the long title holds at most 2000 characters, no "/" and
// no trailing blank; a title is the line's item cut to 50 characters, and a
// column without an item (or with an empty one) keeps its title; gethead over
// a file of the same bytes gives the same; and the items written back as
// quoted texts (a quote doubled) separated by commas read back equal.
//
// Input: one byte, nc_m3 = byte % 40 - 2 (none or a negative count
// included); then the file's text, the first line being the header.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/array.h"
#include "core/files.h"
#include "core/text.h"
#include "fuzz_support.h"
#include "multifile/kernels/zupelbox_daskor_gethead.h"

namespace {

using kolva_fuzz::property_failed;
using kolva_fuzz::shown;

using Items = std::vector<std::optional<std::string>>;

// The items of the round trip: enough for every rule of the line ("r*v",
// empty items, quotes), few enough that a repeat count does not make each
// input copy a long item thousands of times.
constexpr std::size_t kRoundTripItems = 64;

std::string quoted(const Items& items) {
  std::string s;
  for (const auto& v : items) {
    if (v) {
      s += '\'';
      for (char ch : *v) s += ch == '\'' ? std::string("''") : std::string(1, ch);
      s += '\'';
    }
    s += ", ";
  }
  return s;
}

rt::Array1<std::string> kept_titles(int n) {
  rt::Array1<std::string> c;
  c.allocate(std::max(n, 1));
  for (long k = 1; k <= c.ubound(1); ++k) c(k) = "kept " + std::to_string(k);
  return c;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool quiet = (kolva_fuzz::silence_stdout(), true);
  (void)quiet;
  static const std::string path = (kolva_fuzz::scratch() / "table.txt").string();
  kolva_fuzz::Input in(data, size);
  const int nc = static_cast<int>(in.byte() % 40) - 2;
  const std::string_view text = in.rest_view();
  const std::string_view first = text.substr(0, text.find('\n'));

  rt::Array1<std::string> c = kept_titles(nc);
  std::string longtitle = "old";
  zupelbox::daskor_header(first, c, nc, longtitle);
  if (longtitle.size() > 2000 || longtitle.find('/') != std::string::npos || rt::trim(longtitle) != longtitle)
    property_failed("a long title too long, with a slash or a trailing blank", shown(longtitle));
  if (nc >= 1) {
    const Items items = zupelbox::daskor_title_items(longtitle, static_cast<std::size_t>(nc));
    if (items.size() > static_cast<std::size_t>(nc))
      property_failed("more title items than asked", shown(first));
    for (long k = 1; k <= nc; ++k) {
      const std::size_t i = static_cast<std::size_t>(k - 1);
      const std::string expected =
          i < items.size() && items[i] ? rt::cut(*items[i], 50) : "kept " + std::to_string(k);
      if (c(k) != expected)
        property_failed("a column title is not its item cut to 50 characters, or was not kept",
                        "column " + std::to_string(k) + ": " + shown(c(k)) + ", expected " + shown(expected) +
                            "\nline: " + shown(first));
    }
  }

  // gethead over a file of the same bytes.
  if (!rt::write_file(path, text)) property_failed("scratch file not written", path);
  rt::Array1<std::string> c2 = kept_titles(nc);
  std::string longtitle2 = "old";
  zupelbox::gethead(path, c2, nc, longtitle2);
  bool same = longtitle2 == (text.empty() ? std::string() : longtitle);
  for (long k = 1; same && k <= c.ubound(1); ++k) same = c(k) == c2(k);
  if (!same)
    property_failed("gethead over a file differs from daskor_header over its first line",
                    shown(longtitle2) + " / " + shown(longtitle) + "\ninput: " + shown(text));

  // The items written back read back equal.
  const Items items = zupelbox::daskor_title_items(first, kRoundTripItems);
  const std::string w = quoted(items);
  const Items back = zupelbox::daskor_title_items(w, kRoundTripItems);
  if (items.size() < kRoundTripItems && back != items)
    property_failed("title items written back do not read back equal",
                    "line: " + shown(first) + "\nwritten: " + shown(w));
  return 0;
}
