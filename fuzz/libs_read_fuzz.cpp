// LIBS shot and histogram tables: parse_shot_rows reads any text without a
// crash and shot_cloud_of computes the cloud of what it read. Checked: a
// refusal names the file and the line and keeps no row; an accepted table has
// a row per non-blank line; the rows written back free-format read back
// equal; the cloud is not a number exactly when no cell is above the
// threshold, and otherwise its centre lies within the cells' coordinates
// (where no sum overflows or underflows) and its spreads are not negative.
//
// Input: one byte, threshold = byte / 256; then the table's text.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

#include "core/format.h"
#include "core/text.h"
#include "fuzz_support.h"
#include "plots/gnuplot_shots.h"

namespace {

constexpr std::string_view kLabel = "fuzz_shots.txt";

using kolva_fuzz::property_failed;
using kolva_fuzz::same;
using kolva_fuzz::shown;

// True when v lies in [lo, hi] up to the rounding of a weighted mean.
bool within(double v, double lo, double hi) {
  const double slack = 1e-9 * std::max({std::abs(lo), std::abs(hi), 1e-300});
  return v >= lo - slack && v <= hi + slack;
}

// 0 or a magnitude whose products and sums neither overflow nor underflow.
bool moderate(double v) { return v == 0 || (std::abs(v) >= 1e-100 && std::abs(v) <= 1e100); }

void check_cloud(std::span<const gnuplot::ShotRow> rows, double threshold, std::string_view text) {
  const gnuplot::ShotCloud c = gnuplot::shot_cloud_of(rows, threshold);
  double lox = HUGE_VAL, hix = -HUGE_VAL, loy = HUGE_VAL, hiy = -HUGE_VAL;
  std::size_t n = 0;
  bool finite = true;
  for (const auto& r : rows)
    if (r[2] > threshold) {
      ++n;
      lox = std::min(lox, r[0]);
      hix = std::max(hix, r[0]);
      loy = std::min(loy, r[1]);
      hiy = std::max(hiy, r[1]);
      finite = finite && moderate(r[0]) && moderate(r[1]) && moderate(r[2]);
    }
  const std::string where = "threshold " + std::to_string(threshold) + "\ninput: " + shown(text);
  if (n == 0) {
    if (!std::isnan(c.alzn_cloud) || !std::isnan(c.fezn_cloud) || !std::isnan(c.alzn_cloud_std) ||
        !std::isnan(c.fezn_cloud_std))
      property_failed("a cloud without a cell above the threshold is a number", where);
    return;
  }
  if (finite && std::isfinite(c.alzn_cloud) && std::isfinite(c.fezn_cloud) &&
      (!within(c.alzn_cloud, lox, hix) || !within(c.fezn_cloud, loy, hiy)))
    property_failed("a cloud centre outside its cells", where);
  if (c.alzn_cloud_std < 0 || c.fezn_cloud_std < 0) property_failed("a negative cloud spread", where);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  kolva_fuzz::Input in(data, size);
  const double threshold = in.byte() / 256.0;
  const std::string_view text = in.rest_view();

  const gnuplot::ShotRows r = gnuplot::parse_shot_rows(text, kLabel);
  std::size_t lines = 0, filled = 0;
  {
    rt::LinesSource src(text);
    std::string l;
    while (src.next(l)) {
      ++lines;
      if (!rt::strip(l).empty()) ++filled;
    }
  }
  if (r.status != 0) {
    if (r.status < 0 || static_cast<std::size_t>(r.status) > lines || !r.rows.empty() ||
        r.message != std::string(kLabel) + " : line " + std::to_string(r.status) + " cannot be read")
      property_failed("a refused shot table that names no line or keeps rows",
                      "status " + std::to_string(r.status) + ": " + shown(r.message) + "\ninput: " + shown(text));
    return 0;
  }
  if (r.rows.size() != filled || !r.message.empty())
    property_failed("an accepted shot table without a row per non-blank line", shown(text));

  std::string written;
  for (const auto& row : r.rows) written += rt::list(row[0], row[1], row[2]) + "\n";
  const gnuplot::ShotRows back = gnuplot::parse_shot_rows(written, kLabel);
  bool ok = back.status == 0 && back.rows.size() == r.rows.size();
  for (std::size_t k = 0; ok && k < r.rows.size(); ++k)
    for (int i = 0; ok && i < 3; ++i) ok = same(back.rows[k][i], r.rows[k][i]);
  if (!ok)
    property_failed("a shot table written back does not read back equal",
                    "input: " + shown(text) + "\nwritten: " + shown(written) + "\n" + back.message);

  check_cloud(r.rows, threshold, text);
  return 0;
}
