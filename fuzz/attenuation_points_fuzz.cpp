// The readers of the attenuation tables that are laid over the master curve
// and of one waveform's spectrum: brenok::attenuation_grain_points (behind
// build_attenuation_grain_stanke of the analysis window),
// calcbox::merge_grain_spectrum (behind the console's
// build_attenuation_grain_stanke) and brenok::waveform_spectrum_text (behind
// read_waveform_spectrum of the grain-size dialog). Checked:
//   - points: taken, m lines of a counter 1..m and two finite logarithms (a
//     frequency of 0 or a value that is not a number has none), m at most
//     the spectrum lines; refused, a message naming the table and a line;
//   - merge: taken, one line of six finite numbers per kept spectrum row,
//     never more than the spectrum rows; refused, a "?? " line naming a table;
//   - spectrum: taken, n points that written back read back equal; refused,
//     f and a as they were and a message naming the file and a line (and the
//     waveform, for a point).
//
// Input: one byte (reader = byte % 3, material = byte / 3 % 10 + 1, n =
// byte / 3 % 12), then the text; readers 0 and 1 split it at its first NUL
// byte into the grain-size summary and the spectrum table.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "console/calcbox_evolution.h"
#include "core/format.h"
#include "fuzz_support.h"
#include "ultrasonic/dialogs/brenok_attenuation_curves.h"
#include "ultrasonic/dialogs/brenok_grain_dialog.h"

namespace {

using kolva_fuzz::property_failed;
using kolva_fuzz::shown;

std::vector<std::vector<double>> numbers_of_lines(std::string_view text) {
  std::vector<std::vector<double>> out;
  rt::LinesSource src(text);
  for (std::string l; src.next(l);) {
    std::vector<double> v;
    std::size_t i = 0;
    while (i < l.size()) {
      while (i < l.size() && (l[i] == ' ' || l[i] == ',')) ++i;
      std::size_t j = i;
      while (j < l.size() && l[j] != ' ' && l[j] != ',') ++j;
      if (j > i) {
        double x = 0;
        if (rt::readl_str(l.substr(i, j - i), x) != 0) x = std::nan("");
        v.push_back(x);
      }
      i = j;
    }
    out.push_back(v);
  }
  return out;
}

long spectrum_lines(std::string_view text) {
  long n = 0;
  rt::LinesSource src(text);
  for (std::string l; src.next(l);)
    if (l.find_first_not_of(" \t\r") != std::string::npos) ++n;
  return n;
}

void points(std::string_view summary, std::string_view spectra, int mat, double b) {
  brenok::AttenuationPoints p;
  p.m = -1;
  std::string message;
  if (!brenok::attenuation_grain_points(summary, spectra, mat, b, p, message)) {
    if (message.find("grain-size summary: line ") != 0 && message.find("attenuation spectrum table: line ") != 0)
      property_failed("a refused table names no table and line", message);
    if (p.m != -1) property_failed("a refused table changes the points", message);
    return;
  }
  const auto lines = numbers_of_lines(p.text);
  if (static_cast<int>(lines.size()) != p.m) property_failed("the point count is not the lines written", p.text);
  if (p.m > spectrum_lines(spectra)) property_failed("more points than spectrum lines", p.text);
  for (std::size_t k = 0; k < lines.size(); ++k) {
    const auto& l = lines[k];
    if (l.size() != 3 || l[0] != static_cast<double>(k + 1) || !std::isfinite(l[1]) || !std::isfinite(l[2]))
      property_failed("a point line is not a counter and two finite logarithms",
                      p.text + "\nsummary: " + shown(summary) + "\nspectra: " + shown(spectra));
  }
}

void merge(std::string_view grain, std::string_view spectra, int mat) {
  std::string text = "kept";
  const std::string problem = calcbox::merge_grain_spectrum(grain, spectra, "g.txt", "s.txt", mat, text);
  if (!problem.empty()) {
    if (problem.rfind("?? g.txt", 0) != 0 && problem.rfind("?? s.txt", 0) != 0)
      property_failed("a refused merge names no table", problem);
    if (text != "kept") property_failed("a refused merge changes the text", problem);
    return;
  }
  const auto lines = numbers_of_lines(text);
  if (static_cast<long>(lines.size()) > spectrum_lines(spectra)) property_failed("more rows merged than spectrum rows", text);
  for (const auto& l : lines)
    if (l.size() != 6 || !std::all_of(l.begin(), l.end(), [](double x) { return std::isfinite(x); }))
      property_failed("a merged row is not six finite numbers",
                      text + "\ngrain: " + shown(grain) + "\nspectra: " + shown(spectra));
}

void spectrum(std::string_view text, int n) {
  std::vector<double> f{9}, a{9};
  std::string message;
  if (!brenok::waveform_spectrum_text(text, "a.txt", n, 7, f, a, message)) {
    if (message.rfind("a.txt: line ", 0) != 0 ||
        (message != "a.txt: line 1 missing (header)" && message.find("(waveform 7)") == std::string::npos))
      property_failed("a refused spectrum names no file, line and waveform", message);
    if (f.size() != 1 || a.size() != 1 || f[0] != 9 || a[0] != 9)
      property_failed("a refused spectrum changes the points", message);
    return;
  }
  if (static_cast<int>(f.size()) != n || static_cast<int>(a.size()) != n)
    property_failed("a spectrum read holds other than n points", shown(text));
  std::string back = "Frequency Attenuation\n";
  for (int i = 0; i < n; ++i) back += rt::list(f[static_cast<std::size_t>(i)], a[static_cast<std::size_t>(i)]) + "\n";
  std::vector<double> f2, a2;
  if (!brenok::waveform_spectrum_text(back, "a.txt", n, 7, f2, a2, message))
    property_failed("a spectrum written back is refused", message + "\n" + back);
  for (int i = 0; i < n; ++i)
    if (!kolva_fuzz::same(f[static_cast<std::size_t>(i)], f2[static_cast<std::size_t>(i)]) ||
        !kolva_fuzz::same(a[static_cast<std::size_t>(i)], a2[static_cast<std::size_t>(i)]))
      property_failed("a spectrum point reads back different", back);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  kolva_fuzz::Input in(data, size);
  const int b = in.byte();
  const std::string_view text = in.rest_view();
  const auto nul = text.find('\0');
  const std::string_view first = text.substr(0, nul);
  const std::string_view second = nul == std::string_view::npos ? std::string_view() : text.substr(nul + 1);
  const int mat = b / 3 % 10 + 1;
  switch (b % 3) {
    case 0: points(first, second, mat, b & 0x40 ? 0.001 : 0.0); break;
    case 1: merge(first, second, mat); break;
    default: spectrum(text, b / 3 % 12); break;
  }
  return 0;
}
