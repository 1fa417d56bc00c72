// The tables octave and the filters write back, read from any text:
//   0 zupelbox::numeric_table_text (table_of of the echo windows): every row
//     holds a number; a row written back as blank-separated shortest numbers
//     reads back the same row;
//   1 zupelbox::spectrum_table_text (dft_ascan's spectrum table): taken, nf
//     rows of the frequency and ncol amplitudes that written back read back
//     equal; refused, a "?? " line naming the file and a row of 1 to nf;
//   2 zupelbox::filtered_pairs_text (bandpassfilt's pairs): taken, l pairs
//     that written back as list records read back equal; refused, the "?? "
//     line naming the file and fewer pairs than l;
//   3 zupelbox::resonance_velocity (the resonance peak lines): not a number
//     or finite; above 0 when the thickness, the reference velocity and every
//     frequency read are above 0; at most 30 lines used.
//
// Input: one byte (reader = byte % 4, counts from byte / 4), then the text.
#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/array.h"
#include "core/format.h"
#include "fuzz_support.h"
#include "measurement/zupelbox_ascan_fft.h"
#include "measurement/zupelbox_echo_windows.h"
#include "measurement/zupelbox_wave_filters.h"

namespace {

using kolva_fuzz::property_failed;
using kolva_fuzz::shortest;
using kolva_fuzz::shown;

void table(std::string_view text) {
  const auto rows = zupelbox::numeric_table_text(text);
  std::string back;
  for (const auto& r : rows) {
    if (r.empty()) property_failed("a table row holds no number", shown(text));
    for (std::size_t k = 0; k < r.size(); ++k) back += (k ? " " : "") + shortest(r[k]);
    back += "\n";
  }
  const auto again = zupelbox::numeric_table_text(back);
  bool same = again.size() == rows.size();
  for (std::size_t i = 0; same && i < rows.size(); ++i) {
    same = again[i].size() == rows[i].size();
    for (std::size_t k = 0; same && k < rows[i].size(); ++k) same = kolva_fuzz::same(again[i][k], rows[i][k]);
  }
  if (!same) property_failed("a table written back reads back different", back + "\ninput: " + shown(text));
}

void spectrum(std::string_view text, int pick) {
  const int nf = pick % 6, ncol = pick / 6 % 5;
  rt::Array1<double> ff;
  rt::Array2<double> tab;
  const std::string problem = zupelbox::spectrum_table_text(text, "fft.txt", nf, ncol, ff, tab);
  if (!problem.empty()) {
    if (problem.rfind("?? fft.txt: row ", 0) != 0) property_failed("a refused spectrum names no file and row", problem);
    return;
  }
  std::string back;
  for (int i = 1; i <= nf; ++i) {
    back += shortest(ff(i));
    for (int j = 1; j <= ncol; ++j) back += " " + shortest(tab(j, i));
    back += "\n";
  }
  rt::Array1<double> ff2;
  rt::Array2<double> tab2;
  if (!zupelbox::spectrum_table_text(back, "fft.txt", nf, ncol, ff2, tab2).empty())
    property_failed("a spectrum written back is refused", back);
  for (int i = 1; i <= nf; ++i) {
    bool same = kolva_fuzz::same(ff(i), ff2(i));
    for (int j = 1; j <= ncol; ++j) same = same && kolva_fuzz::same(tab(j, i), tab2(j, i));
    if (!same) property_failed("a spectrum row reads back different", back);
  }
}

void pairs(std::string_view text, int pick) {
  const int l = pick % 8;
  rt::Array1<double> xf, yf;
  const std::string problem = zupelbox::filtered_pairs_text(text, "out.txt", l, xf, yf);
  if (!problem.empty()) {
    if (problem.rfind("?? out.txt: ", 0) != 0 || problem.find(std::to_string(l) + " expected") == std::string::npos)
      property_failed("a refused pair table names no file and count", problem);
    return;
  }
  std::string back;
  for (int i = 1; i <= l; ++i) back += rt::list(xf(i), yf(i)) + "\n";
  rt::Array1<double> x2, y2;
  if (!zupelbox::filtered_pairs_text(back, "out.txt", l, x2, y2).empty())
    property_failed("pairs written back are refused", back);
  for (int i = 1; i <= l; ++i)
    if (!kolva_fuzz::same(xf(i), x2(i)) || !kolva_fuzz::same(yf(i), y2(i)))
      property_failed("a pair reads back different", back);
}

void velocity(std::string_view text, int pick) {
  const double ei = pick % 2 ? 0.002 : 0.0005, vr = pick / 2 % 2 ? 5900.0 : 3200.0;
  std::string used;
  const double v = zupelbox::resonance_velocity(text, ei, vr, used);
  if (!std::isnan(v) && !std::isfinite(v)) property_failed("a resonance velocity that is infinite", shown(text));
  rt::LinesSource lines(used);
  int n = 0;
  for (std::string l; lines.next(l);) ++n;
  if (n > 30) property_failed("more than 30 peak lines used", used);
  // Every frequency the velocity was made of (the first item of each line
  // used) above 0: so is the velocity.
  bool positive = true;
  rt::LinesSource again(used);
  for (std::string l; again.next(l);) {
    double f = 0;
    if (rt::readl_str(l, f) != 0 || !(f > 0)) positive = false;
  }
  if (positive && n > 0 && !(v > 0))
    property_failed("peaks of positive frequency give a velocity not above 0", shortest(v) + "\n" + used);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  kolva_fuzz::Input in(data, size);
  const int b = in.byte();
  const std::string_view text = in.rest_view();
  switch (b % 4) {
    case 0: table(text); break;
    case 1: spectrum(text, b / 4); break;
    case 2: pairs(text, b / 4); break;
    default: velocity(text, b / 4); break;
  }
  return 0;
}
