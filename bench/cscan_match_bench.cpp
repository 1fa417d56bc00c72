// C-scan table of 2,000 waveforms over 100,000 simulator lines: the time of
// the table (matching each shot to its simulator line, grouping, writing).
//   cscan_match_bench [repeats]  (default 5)
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <string>
#include <vector>

#include "ultrasonic/dialogs/brenok_cscan_rebuild.h"

int main(int argc, char** argv) {
  const int repeats = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
  const int nlines = 100000, nwf = 2000;
  std::vector<double> timeg(nlines), pos(nlines);
  for (int j = 0; j < nlines; ++j) {
    timeg[j] = 0.01 * (j + 1);
    pos[j] = 2.0 * ((j / 500) % 20) + (j % 500 >= 400 ? 1.0 : 0.0);  // rest 400 lines, move 100
  }
  brenok::CscanWaveforms w;
  for (int i = 0; i < nwf; ++i) {
    w.ti.push_back(0.5 * i);  // spread over the whole record
    w.t.push_back(1000.0);
    w.att.push_back({0.1, 0.2, 0.3, 0.4});
    w.vel.push_back(5.9);
    w.noise.push_back(20.0);
  }
  brenok::CscanSettings s;
  // The same with a last time that is not a number: the column no longer
  // counts as rising and each shot is matched by the scan from line 1.
  std::vector<double> timeg_scan = timeg;
  timeg_scan.back() = std::numeric_limits<double>::quiet_NaN();
  auto run = [&](const std::vector<double>& times, std::string& text) {
    double best = 1e300;
    int groups = 0;
    for (int k = 0; k < repeats; ++k) {
      std::vector<double> x, y, f;
      const auto t0 = std::chrono::steady_clock::now();
      text = brenok::cscan_table(pos, times, w, s, x, y, f, groups);
      best = std::min(best, std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count());
    }
    return best;
  };
  std::string a, b;
  const double t_bin = run(timeg, a), t_lin = run(timeg_scan, b);
  std::printf(
      "C-scan table, %d waveforms, %d simulator lines: binary search %.3f ms, scan %.3f ms, tables %s\n", nwf,
      nlines, t_bin * 1e3, t_lin * 1e3, a == b ? "identical" : "DIFFER");
  return 0;
}
