// Tables of two numbers per line (see the header).
#include "ultrasonic/brenok_pair_table.h"

#include <cmath>
#include <filesystem>

#include "core/constants.h"
#include "core/files.h"
#include "core/format.h"

namespace brenok {

// A missing file and one that cannot be read give the same answer: no pairs, complete false and
// the same problem text.
PairTable read_pair_table(const std::string& file, int header_lines, int expected) {
  std::error_code ec;
  const auto content = std::filesystem::exists(file, ec) ? rt::read_file(file) : std::nullopt;
  if (!content) {
    PairTable t;
    t.problem = "no table to read";
    return t;
  }
  return parse_pair_table(*content, header_lines, expected);
}

PairTable parse_pair_table(std::string_view text, int header_lines, int expected) {
  using rt::kNaN;
  PairTable t;
  rt::LinesSource src{text};
  std::string rec;
  for (int h = 0; h < header_lines; ++h)
    if (!src.next(rec)) {
      t.problem = "fewer lines than the " + std::to_string(header_lines) + " of the header";
      return t;
    }
  while ((expected <= 0 || static_cast<int>(t.x.size()) < expected) && src.next(rec)) {
    if (rec.find_first_not_of(" \t\r") == std::string::npos) continue;
    // Starting from NaN shows how far the read came: for "1.5 abc" a is 1.5 and b still NaN, so
    // number 2 is blamed.
    double a = kNaN, b = kNaN;
    const int st = rt::readl_str(rec, a, b);
    // The number that stops the pair: the first one not read or not finite.
    int field = 0;
    if (st != 0) field = std::isnan(a) ? 1 : 2;
    else if (!std::isfinite(a)) field = 1;
    else if (!std::isfinite(b)) field = 2;
    if (field != 0) {
      t.problem = "line " + std::to_string(src.line()) + ", number " + std::to_string(field) +
                  " is not a finite number";
      // Pairs from the lines before the bad one stay in t with complete false, so callers must
      // test complete before taking the table as whole.
      return t;
    }
    t.x.push_back(a);
    t.y.push_back(b);
  }
  // With expected 5 and only 3 pairs in the text, the problem reads "3 pairs read of 5"; with
  // expected 0 even an empty table is complete.
  t.complete = expected <= 0 || static_cast<int>(t.x.size()) == expected;
  if (!t.complete) t.problem = std::to_string(t.x.size()) + " pairs read of " + std::to_string(expected);
  return t;
}

}  // namespace brenok
