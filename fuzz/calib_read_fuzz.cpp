// Calibration tables and master curves of the grain-size estimation:
// zupelbox::parse_calibration_table (the shipped table of lib/calib and the
// Stanke-Kino curve read back by the grain-size kernels) and
// brenok::parse_master_curve (the same files read by the grain-size dialog).
// Checked: an accepted table holds exactly the rows asked for (x rising for
// the first reader, every number finite; the never-falls mark right for the
// second); a refused one
// says why (the second naming the file and leaving the caller's curve as it
// was); and the rows accepted, written back free-format after the header
// lines, read back equal.
//
// Input: one byte, skip = byte % 4 header lines; one byte, rows = byte % 64;
// then the text.
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "core/format.h"
#include "fuzz_support.h"
#include "measurement/zupelbox_grain.h"
#include "ultrasonic/dialogs/brenok_grain_estimation.h"

namespace {

constexpr std::string_view kLabel = "fuzz_curve.txt";

using kolva_fuzz::property_failed;
using kolva_fuzz::same;
using kolva_fuzz::shown;

std::string written_back(int skip, const std::vector<double>& x, const std::vector<double>& y) {
  std::string s;
  for (int k = 0; k < skip; ++k) s += " X0L NormAttenuation\n";
  for (std::size_t k = 0; k < x.size(); ++k) s += rt::list(x[k], y[k]) + "\n";
  return s;
}

bool same_rows(const std::vector<double>& a, const std::vector<double>& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t k = 0; k < a.size(); ++k)
    if (!same(a[k], b[k])) return false;
  return true;
}

void calibration_table(std::string_view text, int skip, int rows) {
  std::vector<double> x, y;
  std::string why;
  const bool ok = zupelbox::parse_calibration_table(text, skip, rows, x, y, why);
  const std::string where = "skip " + std::to_string(skip) + ", rows " + std::to_string(rows) + "\ninput: " + shown(text);
  if (!ok) {
    if (why.empty()) property_failed("a calibration table refused without a reason", where);
    return;
  }
  if (x.size() != static_cast<std::size_t>(rows) || y.size() != x.size())
    property_failed("a calibration table accepted with another number of rows",
                    std::to_string(x.size()) + "/" + std::to_string(y.size()) + " rows, " + where);
  for (std::size_t k = 1; k < x.size(); ++k)
    if (!(x[k] > x[k - 1])) property_failed("a calibration table accepted with x not rising", where);
  for (std::size_t k = 0; k < x.size(); ++k)
    if (!std::isfinite(x[k]) || !std::isfinite(y[k]))
      property_failed("a calibration table accepted with a number that is not finite", where);
  const std::string w = written_back(skip, x, y);
  std::vector<double> x2, y2;
  std::string why2;
  if (!zupelbox::parse_calibration_table(w, skip, rows, x2, y2, why2) || !same_rows(x, x2) || !same_rows(y, y2))
    property_failed("a calibration table written back does not read back equal",
                    where + "\nwritten: " + shown(w) + "\n" + why2);
}

void master_curve(std::string_view text, int skip, int rows) {
  brenok::MasterCurve c;
  c.x = {-1.0};  // the caller's curve, kept on a refusal
  c.a = {-2.0};
  std::string message;
  const bool ok = brenok::parse_master_curve(text, kLabel, skip, rows, c, message);
  const std::string where = "skip " + std::to_string(skip) + ", rows " + std::to_string(rows) + "\ninput: " + shown(text);
  if (!ok) {
    if (message.rfind("Master curve " + std::string(kLabel) + ": line ", 0) != 0)
      property_failed("a master curve refused without naming the file and line", shown(message) + "\n" + where);
    if (c.x != std::vector<double>{-1.0} || c.a != std::vector<double>{-2.0})
      property_failed("a refused master curve changed the caller's curve", where);
    return;
  }
  if (c.x.size() != static_cast<std::size_t>(rows) || c.a.size() != c.x.size())
    property_failed("a master curve accepted with another number of rows", where);
  if (c.never_falls != brenok::column_never_falls(c.x))
    property_failed("a master curve's never-falls mark is wrong", where);
  const std::string w = written_back(skip, c.x, c.a);
  brenok::MasterCurve back;
  std::string m2;
  if (!brenok::parse_master_curve(w, kLabel, skip, rows, back, m2) || !same_rows(c.x, back.x) ||
      !same_rows(c.a, back.a) || back.never_falls != c.never_falls)
    property_failed("a master curve written back does not read back equal",
                    where + "\nwritten: " + shown(w) + "\n" + m2);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  kolva_fuzz::Input in(data, size);
  const int skip = in.byte() % 4;
  const int rows = in.byte() % 64;
  const std::string_view text = in.rest_view();
  calibration_table(text, skip, rows);
  master_curve(text, skip, rows);
  return 0;
}
