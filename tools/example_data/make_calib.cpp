// Writes the calibration table of the installation,
// lib/calib/fem_attenuation_FCC_iron_1000C_fit.txt: the Stanke-Kino master
// curve of FCC iron (material 2) at 1273 K, row i = 1..3984 at
// F = 10^(4 + 0.006 i) Hz, x0l and the normalised attenuation as two E15.8
// numbers, no header. Rows 1-1000 are the curve the grain-size search uses;
// the rest continue it. The table is the analytic curve of the scattering
// models, written the same way at every build.
//
// With a second path it also writes the long-wavelength table
// lib/calib/Long_waves_Attenuation_FCC_iron_1000C_FEM.txt: the rows of the
// same curve with x0l <= 1 (wavelength longer than the grain), four E15.8
// numbers per row: x, y, and the band low = 0.8 y, high = 1.2 y. It is a
// stand-in derived from the analytic curve, with a stated band of +-20 %,
// in place of finite-element results of the long-wavelength regime.
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <limits>
#include <string>

#include "core/format.h"
#include "measurement/zupelbox_grain.h"

int main(int argc, char** argv) {
  if (argc != 2 && argc != 3) {
    std::cerr << "usage: kolva_make_calib <output file> [long-wavelength table]\n";
    return 2;
  }
  const std::filesystem::path out_path(argv[1]);
  std::error_code ec;
  std::filesystem::create_directories(out_path.parent_path(), ec);
  const zupelbox::KinoMedium m = zupelbox::kino_medium(1273.0, 2);
  std::string text, long_waves;
  double prev = std::numeric_limits<double>::quiet_NaN();
  for (int i = 1; i <= 3984; ++i) {
    double x = 0, v = 0;
    zupelbox::kino_point(m, i, prev, x, v);
    prev = v;
    text += rt::fmt("(2E15.8)", x, v);
    if (x <= 1.0) long_waves += rt::fmt("(4E15.8)", x, v, 0.8 * v, 1.2 * v);
  }
  if (argc == 3) {
    const std::filesystem::path lw(argv[2]);
    std::filesystem::create_directories(lw.parent_path(), ec);
    std::ofstream o(lw, std::ios::trunc);
    if (!o || !(o << long_waves) || !o.flush()) {
      std::cerr << "cannot write " << lw << "\n";
      return 1;
    }
  }
  const auto tmp = out_path.string() + ".part";
  {
    std::ofstream o(tmp, std::ios::trunc);
    if (!o || !(o << text) || !o.flush()) {
      std::cerr << "cannot write " << tmp << "\n";
      return 1;
    }
  }
  std::filesystem::rename(tmp, out_path, ec);
  if (ec) {
    std::cerr << "cannot write " << out_path << "\n";
    return 1;
  }
  return 0;
}
