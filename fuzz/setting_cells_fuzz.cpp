// The Setting window's numeric cells as the read-back takes them:
// setting_cell_text (the text a value cell gives) and read_setting_number
// over the rows of setting_number_rows(). Checked: a cell's text has no line
// break, at most the row's length of characters and no trailing blank; each
// row's text is either taken (its number is what rt::read_one_number reads
// from it, finite, and the text written back into the cell as the window
// writes it gives the same text and number) or refused with one "?? " line
// naming the row, the kept text and its number in force unchanged, and the
// text in force then reads without a word. The stand-in text of a number
// fits its cell and reads.
//
// Input: one byte (reference mode = byte % 4: mode 1 names row 3 by time;
// first row = byte / 4 % 35), then up to 8 cells' texts separated by NUL
// bytes, one per row in table order from the first row on (line breaks
// inside a cell are the cell's). A row's kept text is the text in force of
// the cell before when it reads for the row, else the stand-in of the number
// its own cell reads free-format.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/format.h"
#include "core/text.h"
#include "fuzz_support.h"
#include "ultrasonic/brenok_setting_numbers.h"

namespace {

// Cells checked per input: the rows are independent of each other, and a
// short input keeps the run fast; the first-row byte reaches every row.
constexpr std::size_t kCells = 8;

using brenok::NumberKind;
using brenok::SettingNumberRow;

bool reads(const SettingNumberRow& row, std::string_view t, double& v) {
  if (row.kind == NumberKind::Integer) {
    int n = 0;
    if (!rt::read_one_number(t, n)) return false;
    v = n;
    return true;
  }
  return rt::read_one_number(t, v);
}

std::string detail(const SettingNumberRow& row, std::string_view text, std::string_view kept) {
  return std::string(row.label) + " text=" + kolva_fuzz::shown(text) + " kept=" + kolva_fuzz::shown(kept);
}

std::string cell_text(const SettingNumberRow& row, std::string_view cell) {
  const std::string t = brenok::setting_cell_text(cell, row.length);
  if (t.find_first_of("\n\r") != std::string::npos || t.size() > row.length ||
      (!t.empty() && t.back() == ' '))
    kolva_fuzz::property_failed("a cell's text with a line break, too long or a trailing blank",
                                detail(row, cell, t));
  return t;
}

// One row's reading: taken exactly when its text is one number, else one
// refusal. `kept` is a text that reads.
void check_row(const SettingNumberRow& row, std::string_view label, const std::string& text,
               const std::string& kept, std::string& in_force) {
  const brenok::NumberReading n = brenok::read_setting_number(row, label, text, kept);
  double v = 0.0;
  if (reads(row, text, v)) {
    if (!n.taken || !n.refusal.empty() || n.text != text || !kolva_fuzz::same(n.value, v) ||
        !std::isfinite(n.value))
      kolva_fuzz::property_failed("a text of one number not taken as that number", detail(row, text, kept));
    // Written back as the window writes a cell, then read as the cell again.
    const std::string back = cell_text(row, rt::trim(n.text));
    double w = 0.0;
    if (back != n.text || !reads(row, back, w) || !kolva_fuzz::same(w, v))
      kolva_fuzz::property_failed("a taken text written back does not read back equal",
                                  detail(row, text, back));
    in_force = n.text;
    return;
  }
  double k = 0.0;
  if (!reads(row, kept, k)) kolva_fuzz::property_failed("the harness's kept text does not read", kept);
  const std::string head = "?? " + std::string(label) + ": \"";
  if (n.taken || n.text != kept || !kolva_fuzz::same(n.value, k) || !n.refusal.starts_with(head) ||
      !(n.refusal.ends_with("\" is not a number; " + std::string(rt::strip(kept)) + " is kept.") ||
        n.refusal.ends_with("\" is not a whole number; " + std::string(rt::strip(kept)) + " is kept.")) ||
      n.refusal.find_first_of("\n\r") != std::string::npos)
    kolva_fuzz::property_failed("a refusal that is not one line naming the row and keeping its text",
                                detail(row, text, kept) + " refusal=" + kolva_fuzz::shown(n.refusal));
  // The text in force reads without a word: no second refusal.
  const brenok::NumberReading again = brenok::read_setting_number(row, label, n.text, kept);
  if (!again.taken || !again.refusal.empty() || !kolva_fuzz::same(again.value, k))
    kolva_fuzz::property_failed("the kept text is refused again", detail(row, n.text, kept));
  in_force = n.text;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  kolva_fuzz::Input in(data, size);
  const int b = in.byte();
  const int ref_select = b % 4;
  const std::size_t start = static_cast<std::size_t>(b / 4) % brenok::kSettingNumbers;
  const std::string_view all = in.rest_view();
  const auto rows = brenok::setting_number_rows();
  std::string previous;  // the text in force of the cell before
  std::size_t p = 0;
  for (std::size_t k = 0; k < kCells && p <= all.size(); ++k) {
    const std::size_t e = std::min(all.find('\0', p), all.size());
    const std::string_view cell = all.substr(p, e - p);
    p = e + 1;
    const SettingNumberRow& row = rows[(start + k) % rows.size()];
    const std::string text = cell_text(row, cell);
    // Kept: the cell before's text in force where it fits and reads for this
    // row, else the stand-in of the number the cell reads free-format.
    std::string kept = previous;
    double x = 0.0;
    if (kept.empty() || kept.size() > row.length || !reads(row, kept, x)) {
      x = 0.0;
      (void)rt::readl_str(text, x);
      kept = brenok::setting_number_text(row, x);
      if (kept.size() > row.length || !reads(row, kept, x))
        kolva_fuzz::property_failed("a stand-in text that does not fit its cell or read",
                                    detail(row, text, kept));
    }
    check_row(row, brenok::setting_number_label(row, ref_select), text, kept, previous);
  }
  return 0;
}
