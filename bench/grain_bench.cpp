// Grain size by the calibration curves (methods 9 and 10) over 2000
// waveforms (5-15 MHz band), against the plain form of the search: the table
// read again at every call and a linear search for the first row beyond X.
// Both must give identical grain sizes.
//   grain_bench <installation tree> [waveforms]  (the tree holds lib/calib/...)
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <limits>
#include <string>
#include <vector>

#include <unistd.h>

#include "core/array.h"
#include "measurement/zupelbox_grain.h"

namespace fs = std::filesystem;

namespace {

// Relative on purpose: main changes into a work folder holding a copy of the table at this same
// path.
const char* kTable = "./lib/calib/fem_attenuation_FCC_iron_1000C_fit.txt";

// The plain form: read rows (after skip lines), linear search.
double plain(const char* path, int skip, int rows, int m, const rt::Array1<double>& f,
             const rt::Array1<double>& att, double lo, double hi, double vel) {
  std::ifstream in(path);
  std::string line;
  for (int k = 0; k < skip; ++k) std::getline(in, line);
  std::vector<double> x(rows), y(rows);
  for (int j = 0; j < rows; ++j) {
    std::getline(in, line);
    // Commas become blanks so that one sscanf pattern reads rows separated either way.
    std::replace(line.begin(), line.end(), ',', ' ');
    std::sscanf(line.c_str(), "%lf %lf", &x[j], &y[j]);
  }
  double best = std::numeric_limits<double>::infinity();
  int best_i = 0;
  // Trial diameters run from 0.1 to 200 um in steps of 0.1 um, held in metres: i = 250 gives
  // 2.5e-5.
  for (int i = 1; i <= 2000; ++i) {
    const double d = (i / 10.0) * 1e-6;
    double s = 0;
    bool all = true, any = false;
    // Starts at 2 because f(1) is 0 in main's frequency axis.
    for (int k = 2; k <= m; ++k) {
      // The logarithm below needs a positive attenuation. Written as a negated test, the condition
      // also skips a NaN.
      if (!(f(k) >= lo && att(k) > 0 && f(k) <= hi)) continue;
      any = true;
      // f is in MHz, and vel times 1000 is in m/s. For 10 MHz, 100 um and 5.5 the result is
      // 6283.18 / 5500, about 1.142.
      const double xx = 6.28318 * f(k) * 1e6 * d / (vel * 1000);
      int j = -1;
      // The search covers the first 1000 rows, so rows must be at least that many; main passes
      // 3984 and 1000.
      for (int r = 0; r < 1000; ++r)
        if (x[r] > xx) {
          j = r;
          break;
        }
      // One point beyond the table rejects the whole diameter; scoring it on fewer points would
      // make its sum look better than it is.
      if (j < 0) {
        all = false;
        break;
      }
      const double yy = 1000 * att(k) * d / 8.68;
      // The misfit is a difference of logarithms, so being twice too high costs the same as being
      // half as high.
      const double r = std::log10(yy) - std::log10(y[j]);
      s += r * r;
    }
    // Without a point in the band s stays 0 and would win, hence any. The strict comparison keeps
    // the smaller diameter on a tie.
    if (any && all && s < best) {
      best = s;
      best_i = i;
    }
  }
  // Zero means no diameter qualified. The scaling to metres and back can round, and main compares
  // with !=, so the order of these operations matters.
  return best_i == 0 ? 0.0 : 1e6 * ((best_i / 10.0) * 1e-6);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2 && argc != 3) {
    std::fprintf(stderr, "usage: grain_bench <installation tree> [waveforms, default 2000]\n");
    return 2;
  }
  // Made absolute before the working directory changes, or a relative argument would no longer
  // lead to the tree.
  const fs::path tree = fs::absolute(argv[1]);
  const fs::path work = fs::temp_directory_path() / ("kolva_grain_bench_" + std::to_string(::getpid()));
  fs::create_directories(work / "bin/tmp");
  fs::create_directories(work / "lib/calib");
  fs::copy_file(tree / "lib/calib/fem_attenuation_FCC_iron_1000C_fit.txt", work / kTable,
                fs::copy_options::overwrite_existing);
  fs::current_path(work);

  const int nwf = argc == 3 ? std::atoi(argv[2]) : 2000;
  const int n3 = 512, m = n3 / 2 + 1;
  if (nwf < 1) return 2;
  const double vel = 5.5;
  rt::Array1<double> f, att, lc, hc, gs;
  f.allocate(n3);
  att.allocate(n3);
  lc.allocate(nwf);
  hc.allocate(nwf);
  gs.allocate(nwf);
  for (int k = 1; k <= m; ++k) f(k) = 0.1 * (k - 1);
  for (int w = 1; w <= nwf; ++w) {
    lc(w) = 4.5;
    hc(w) = 15.0;
  }
  auto spectrum = [&](int w) {  // b f^3 law, b varying with the waveform
    const double b = 2e-5 * (1 + 0.001 * w);
    for (int k = 1; k <= m; ++k) att(k) = 0.002 + b * f(k) * f(k) * f(k);
  };
  using clk = std::chrono::steady_clock;
  int mismatch = 0;
  for (int method : {10, 9}) {
    double t_fast = 0, t_plain = 0;
    for (int w = 1; w <= nwf; ++w) {
      spectrum(w);
      auto t0 = clk::now();
      if (method == 10) zupelbox::grain_calib_vemrod(n3, f, att, w, lc, hc, gs, nwf, 1, 1000.0, vel);
      else zupelbox::grain_calib_stanke(n3, f, att, w, lc, hc, gs, nwf, 2, 1000.0, vel);
      auto t1 = clk::now();
      double g;
      if (method == 10) {
        // The plain form takes the lower limit itself, 4.5 + 0.5 = 5 MHz, while the library calls
        // above receive lc unchanged.
        g = plain(kTable, 0, 3984, m, f, att, lc(w) + 0.5, hc(w), vel);
      } else {
        // Writes the table that the next line reads, so its cost counts in the plain time. One
        // heading line is skipped there.
        zupelbox::scat_kino(1273.0, 2, "./bin/tmp/attenuation_stankeKino.txt");
        g = plain("./bin/tmp/attenuation_stankeKino.txt", 1, 1000, m, f, att, lc(w) + 0.5, hc(w), vel);
      }
      auto t2 = clk::now();
      t_fast += std::chrono::duration<double>(t1 - t0).count();
      t_plain += std::chrono::duration<double>(t2 - t1).count();
      if (g != gs(w)) ++mismatch;
    }
    std::printf("method %d: %d waveforms, plain %.3f s, kept table + row walk %.3f s, ratio %.1f\n",
                method, nwf, t_plain, t_fast, t_plain / t_fast);
  }
  std::printf("grain sizes differing: %d\n", mismatch);
  // Leaves the work folder before it is deleted.
  fs::current_path(tree);
  fs::remove_all(work);
  return mismatch == 0 ? 0 : 1;
}
