#include "measurement/zupelbox_echo_minima.h"

#include <array>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "core/console.h"
#include "core/constants.h"
#include "core/files.h"
#include "core/format.h"
#include "measurement/zupelbox_iron.h"
#include "measurement/zupelbox_rows.h"
#include "plots/gnuplot_fitlog.h"
#include "plots/gnuplot_linear_fits.h"
#include "services/editbox_progress.h"

namespace zupelbox {

namespace {

using rt::kNaN;

// A value as the later passes read it back from its "(F15.8)" field.
double as_written(double v) {
  double r = v;
  return rt::readl_keep(rt::fmt("(F15.8)", v), r) ? r : v;
}

}  // namespace

bool window_minimum(const rt::Array1<double>& tti, const rt::RowArray2<double>& tabamp, int j, int sc, double lo,
                    double hi, double& time, double& value) {
  const auto r = rows::row(tabamp, j, sc);
  bool found = false;
  for (int i = 1; i <= sc; ++i) {
    const double ti = tti(i);
    if (ti >= hi) break;  // the time axis rises: nothing later is inside
    if (!(ti >= lo && ti < hi)) continue;  // bounds that are not numbers hold nothing
    const double v = r(i);
    if (!found || v < value) {
      value = v;
      time = ti;
      found = true;
    }
  }
  return found;
}

int max_waveform(const NameList& fil, const rt::Array1<double>& t, const rt::Array1<double>& tti,
                 const rt::RowArray2<double>& tabamp, rt::Array1<double>& trig, int nwf, int sc, double ei, double ws,
                 double up) {
  trig.release();
  trig.allocate(std::max(nwf, 1));
  for (int j = 1; j <= std::max(nwf, 1); ++j) trig(j) = kNaN;
  rt::outln();
  rt::outln(">> Delay calculation ( echo 1 and 2 )..");
  rt::outln();
  // Echo times and amplitudes of waveforms 2..nwf-1 as the tables give
  // them; a waveform without its five echoes is left out of the fits.
  struct Echoes {
    std::array<double, 5> am{}, fm{};
    bool complete = false;
  };
  std::vector<Echoes> echoes(static_cast<std::size_t>(std::max(nwf, 1)));
  std::string minecho, velocity;
  for (int j = 2; j <= nwf - 1; ++j) {
    Echoes& e = echoes[static_cast<std::size_t>(j - 1)];
    e.complete = window_minimum(tti, tabamp, j, sc, up, up + 2.0 * ws, e.am[0], e.fm[0]);
    const double v = iron_velocity(t(j));
    for (int m = 2; m <= 5 && e.complete; ++m) {
      const double ax = e.am[0] + (m - 1) * 2.0 * ei / v * 1000000.0;
      e.complete = window_minimum(tti, tabamp, j, sc, ax - ws / 2.0, ax + ws / 2.0, e.am[m - 1], e.fm[m - 1]);
    }
    if (!e.complete) {
      rt::outln("?? waveform " + std::to_string(j) + ": an echo window holds no sample; no trigger");
      editbox::advbar2(j, nwf - 1);
      continue;
    }
    for (int m = 0; m < 5; ++m) {
      minecho += rt::fmt("(F15.8,F15.8)", e.am[m], e.fm[m]);
      e.am[m] = as_written(e.am[m]);
      e.fm[m] = as_written(e.fm[m]);
    }
    minecho += "\n\n";
    // Mean spacing of the five echoes: the round trip through the wall.
    const double delay = (e.am[4] - e.am[0]) / 4.0;
    const double vel = 2.0 * ei / (delay * 0.000001) * 0.001;  // mm/us
    velocity += rt::list(rt::Single{static_cast<float>(t(j))}, rt::Single{static_cast<float>(delay)},
                         rt::Single{static_cast<float>(vel)}) +
                "\n";
    editbox::advbar2(j, nwf - 1);
  }
  if (!rt::write_file_atomic(fil(10), minecho)) rt::outln("?? " + fil(10) + " cannot be written");
  if (!rt::write_file_atomic(fil(17), velocity)) rt::outln("?? " + fil(17) + " cannot be written");

  rt::outln();
  rt::outln(">> Waveform triggering ( linear extrapolation of maxima )..");
  rt::outln();
  int fitted = 0;
  std::string mintrig;
  for (int j = 2; j <= nwf - 1; ++j) {
    editbox::advbar2(j - 1, nwf - 1);
    const Echoes& e = echoes[static_cast<std::size_t>(j - 1)];
    if (!e.complete) continue;
    std::string tmp;
    for (int k = 1; k <= 5; ++k) tmp += rt::list(e.am[k - 1], e.fm[k - 1], k) + "\n";
    if (!rt::write_file_atomic(fil(12), tmp)) {
      rt::outln("?? " + fil(12) + " cannot be written: waveform " + std::to_string(j) + " has no trigger");
      continue;
    }
    // gnuconfig80 removes the log before its fit: a failed fit leaves none.
    (void)gnuplot::gnuconfig80(fil.names());
    const gnuplot::FitLog log = gnuplot::read_fitlog(fil(11));
    const gnuplot::FitParameter* b = log.status == 0 && !log.fits.empty() ? log.fits[0].find("b") : nullptr;
    if (!b || !std::isfinite(b->value)) {
      rt::outln("?? waveform " + std::to_string(j) + ": the trigger line was not fitted" +
                (log.message.empty() ? "" : " (" + log.message + ")"));
    } else {
      trig(j) = b->value;
      ++fitted;
    }
    for (int k = 1; k <= 5; ++k) mintrig += rt::list(e.am[k - 1] - trig(j), e.fm[k - 1], k) + "\n";
    mintrig += "\n\n";
  }
  // Waveform 1 is never analysed: it takes the trigger of waveform 2.
  if (nwf >= 3) trig(1) = trig(2);
  if (!rt::write_file_atomic(fil(13), mintrig)) rt::outln("?? " + fil(13) + " cannot be written");
  return fitted;
}

}  // namespace zupelbox
