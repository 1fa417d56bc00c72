/*
 * Shifts measured velocities onto the model curve of iron and tabulates that curve. Both offset
 * routines go through apply_offsets: offsetvelo first checks and reads the table fil(4), asks for
 * two temperatures and then rewrites the table, while offsetvelo2 takes them as arguments and
 * touches no file. The arrays hold K and m/s, the tables C and mm/us. adjustvel changes no
 * measured velocity and can be called on its own.
 */
#include "measurement/zupelbox_velocity_offset.h"

#include <algorithm>
#include <filesystem>
#include <limits>
#include <string>
#include <vector>

#include "core/console.h"
#include "core/files.h"
#include "core/format.h"
#include "core/text.h"
#include "materials/matprop_waves.h"
#include "measurement/zupelbox_numbers.h"
#include "measurement/zupelbox_result_table.h"
#include "plots/gnuplot_wave_anim.h"

namespace zupelbox {

namespace fs = std::filesystem;

namespace {

// Indices are 1-based, so 0 is free to mean that nothing was found; a NaN temperature fails the
// comparison and is passed over.
int first_above(const rt::Array1<double>& t, int from, int nwf, double limit) {
  for (int i = from; i <= nwf; ++i)
    if (t(i) > limit) return i;
  return 0;
}

// The two offsets applied to ve and hve. Both searches that need a waveform
// hotter than T1 and T2 are made before anything changes; false (arrays
// untouched, *missing = the temperature in K without such a waveform) when
// one finds none.
bool apply_offsets(const rt::Array1<double>& t, rt::Array1<double>& ve, rt::Array1<double>& hve, int nwf,
                   double t1, double t2, bool hve_on_cooling, double* missing) {
  const int ih = first_above(t, 1, nwf, t1);
  const int is = first_above(t, 1, nwf, t2);
  if (ih == 0 || is == 0) {
    *missing = ih == 0 ? t1 : t2;
    return false;
  }
  const double v0l = model_velocity(1, t1);
  // Both differences are taken before the loop, which changes ve(ih) itself. With a model value of
  // 5900 and ve(ih) = 5850 the whole series rises by 50 m/s.
  double vsync = v0l - ve(ih);
  double hvsync = v0l - hve(ih);
  for (int i = 1; i <= nwf; ++i) {
    ve(i) += vsync;
    hve(i) += hvsync;
  }
  double maxt = -std::numeric_limits<double>::infinity();
  for (int i = 1; i <= nwf; ++i) maxt = std::max(maxt, t(i));
  int m = 1;
  while (m < nwf && t(m) != maxt) ++m;
  // Read after the heating shift, so the cooling part is matched to corrected values: with ve(is)
  // = 5700 and ve(ic) = 5680 the waveforms from the peak on rise by another 20 m/s.
  const double vc = ve(is), vhc = hve(is);
  int ic = 0;
  for (int i = m; i <= nwf && ic == 0; ++i)
    if (t(i) < t2) ic = i;
  // Without a waveform colder than T2 after the peak the heating offsets
  // stand for the cooling ones.
  if (ic != 0) {
    vsync = vc - ve(ic);
    hvsync = vhc - hve(ic);
  }
  // The peak waveform m counts as cooling and takes the second shift as well.
  for (int i = m; i <= nwf; ++i) {
    ve(i) += vsync;
    if (hve_on_cooling) hve(i) += hvsync;
  }
  return true;
}

std::string no_waveform_above(double tk) {
  return rt::fmt("(A,F7.1,A,$)", " no waveform is hotter than ", tk - 273.0, " C");
}

void offsetvelo_prompt() {
  const std::string esc = "\x1b";
  rt::outln(">> Indicate following parameters ");
  rt::outln();
  rt::outln(" " + esc + "[1mT1" + esc +
            "[0m: Temperature used  to offset measured velocity on the pure iron curve\"");
  rt::outln(" " + esc + "[1mT2" + esc + "[0m: Temperature used to offset cooling part of measured velocity");
  rt::outln();
  rt::outln(esc + "[1;32m    T1   T2  " + esc + "[0m");
}

// The first words of a header line, separated by blanks.
std::vector<std::string> all_words(std::string_view line) {
  std::vector<std::string> w;
  std::size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
    std::size_t j = i;
    while (j < line.size() && line[j] != ' ' && line[j] != '\t') ++j;
    if (j > i) w.emplace_back(line.substr(i, j - i));
    i = j;
  }
  return w;
}

}  // namespace

bool offsetvelo(const FileTable& fil, const rt::Array1<double>& wf, const rt::Array1<double>& ti,
                const rt::Array1<double>& t, rt::Array1<double>& ve, rt::Array1<double>& hve, int nwf,
                int ndim, double& t2) {
  // The table is read and checked first: a table of another layout (the
  // result-table loaders write IN_ tables with other leading columns) would
  // otherwise be rewritten with its columns shuffled.
  const std::string name(rt::trim(fil(4)));
  const auto text = rt::read_file(name);
  if (!text) {
    rt::outln("?? " + name + ": cannot be read");
    return false;
  }
  {
    TextLines lines(*text);
    std::string_view head;
    const bool has_head = lines.next(head);
    const auto want = all_words(offset_input_header);
    const auto got = has_head ? all_words(head) : std::vector<std::string>{};
    // The size test comes first because equal reads ten entries of got without a bound. Further
    // header words, such as the attenuation title, are not compared.
    if (got.size() < 10 || !std::equal(want.begin(), want.begin() + 10, got.begin())) {
      rt::outln("?? " + name + ": not an input table of 10 leading columns (" + std::string(want[0]) +
                " ... " + want[9] + "): not rewritten");
      return false;
    }
  }
  std::vector<double> rows;
  const int width = 10 + std::max(ndim, 0);
  if (const std::string problem = read_rows(*text, name, 1, nwf, width, rows); !problem.empty()) {
    rt::outln(problem);
    return false;
  }
  // Rows lie one after another in a flat vector: with width 13, row(2, 4) reads element 16.
  auto row = [&](int i, int col) { return rows[static_cast<std::size_t>((i - 1) * width + col - 1)]; };

  (void)gnuplot::gnuconfig84(gnuplot::Names(fil.data(), FileTable::size()));
  double t1 = 0.0, t2c = 0.0;
  for (;;) {
    offsetvelo_prompt();
    double a = 0.0, b = 0.0;
    const int st = rt::ask(a, b);
    if (st < 0) {
      rt::outln(" End of input: no offset applied on velocity");
      return false;
    }
    if (st > 0) continue;
    t1 = a + 273.0;
    t2c = b + 273.0;
    // T1 is held against the first waveform and T2 against the last, where the measurement ends.
    if (t1 < t(1) || t2c < t(nwf)) {
      rt::outl("Out of measurement range");
      continue;
    }
    // apply_offsets makes the same two searches. Passing them here means it cannot refuse, so its
    // result is dropped below.
    if (first_above(t, 1, nwf, t1) == 0 || first_above(t, 1, nwf, t2c) == 0) {
      rt::outl("Out of measurement range:" + no_waveform_above(first_above(t, 1, nwf, t1) == 0 ? t1 : t2c));
      continue;
    }
    break;
  }
  // Set only once both temperatures are accepted; the earlier returns leave the caller's value.
  t2 = t2c;
  double missing = 0.0;
  (void)apply_offsets(t, ve, hve, nwf, t1, t2c, false, &missing);

  std::string out = std::string(offset_input_header) + "\n";
  std::vector<rt::Item> items;
  for (int i = 1; i <= nwf; ++i) {
    items.clear();
    // Columns 4, 5, 8, 9 and 10 are carried over from the table as read; the others come from the
    // arrays, so 5900 m/s is written as 5.9.
    const double v[10] = {ti(i),          t(i) - 273.0,    wf(i),     row(i, 4), row(i, 5),
                          ve(i) / 1000.0, hve(i) / 1000.0, row(i, 8), row(i, 9), row(i, 10)};
    for (double x : v) items.emplace_back(x);
    for (int j = 11; j <= width; ++j) items.emplace_back(row(i, j));
    out += rt::list_record(items) + "\n";
  }
  // The arrays are already shifted here, so a failed write still returns true: the result tells
  // whether the velocities changed, not whether the file did.
  if (!rt::write_file_atomic(name, out)) {
    rt::outln("?? " + name + ": cannot be written (velocities corrected in memory only)");
    return true;
  }
  return true;
}

bool offsetvelo2(const FileTable& /*fil*/, const rt::Array1<double>& /*wf*/, const rt::Array1<double>& /*ti*/,
                 const rt::Array1<double>& t, rt::Array1<double>& ve, rt::Array1<double>& hve, int nwf,
                 int /*ndim*/, double ofvt1, double ofvt2, int mat2) {
  // Only the pair 0, 0 switches the correction off; a single 0 is an ordinary 0 C, or 273 K.
  if (ofvt1 == 0.0 && ofvt2 == 0.0) {
    rt::outl("No offset applied on velocity");
    return false;
  }
  const double t1 = ofvt1 + 273.0, t2 = ofvt2 + 273.0;
  // nwf is tested first, since t(1) and t(nwf) need at least one waveform.
  if (nwf < 1 || t1 < t(1) || t2 < t(nwf)) {
    rt::outl("Offset Vel:Out of measurement range");
    return false;
  }
  // apply_offsets takes its target from model_velocity(1, ...) whatever mat2 is, so other
  // materials have to stop here.
  if (mat2 != 1) {
    rt::outl("Material is not iron");
    return false;
  }
  double missing = 0.0;
  if (!apply_offsets(t, ve, hve, nwf, t1, t2, true, &missing)) {
    rt::outl("Offset Vel:Out of measurement range:" + no_waveform_above(missing));
    return false;
  }
  return true;
}

bool adjustvel(const FileTable& fil, int nwf, int /*ndim*/, const rt::Array1<double>& ti,
               const rt::Array1<double>& t, const rt::Array1<double>& ve, double& v10, const Four& tig) {
  std::string out = rt::list("nwf, time, temperature, Vthe") + "\n";
  for (int i = 1; i <= nwf; ++i) {
    double vel = 0.0;
    // Both ends of the window count as austenite. With no waveform inside it v1000 is not called
    // and v10 keeps the caller's value.
    if (tig(1) <= ti(i) && ti(i) <= tig(2)) {
      // Austenite follows its linear law; v10 is kept for the caller.
      v1000(nwf, t, ve, v10);
      matprop::Avg3 lame, mulame, ca;
      double dens = 0.0;
      matprop::eldtaust(t(i), lame, mulame, ca, dens, v10, vel);
    } else {
      vel = model_velocity(1, t(i));
    }
    out += rt::fmt("(1I4,',',E15.8,',',E15.8,',',E15.8)", i, ti(i), t(i) - 273.0, vel * 0.001);
  }
  const std::string name(rt::trim(fil(8)));
  if (!rt::write_file_atomic(name, out)) {
    rt::outln("?? " + name + ": cannot be written");
    return false;
  }
  return true;
}

}  // namespace zupelbox
