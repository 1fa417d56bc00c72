// Writes the data of the titanium models and of the phase-fraction study
// (example_titanium.h) into the installation tree given as the only
// argument: Data/TORVAK_Intercritical_Zupel/Simulation/FIGURES/Calib.dat and
// thicknessLine.txt, and user/Vel_sing/ODF_Ti_rolled.txt. The same bytes at
// every run.
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>

#include "core/files.h"
#include "example_data/example_titanium.h"
#include "materials/matprop_types.h"
#include "materials/matprop_waves.h"
#include "materials/texture_average.h"

namespace fs = std::filesystem;

namespace {

bool write(const fs::path& file, const std::string& text) {
  // The result in ec is not examined: if the folder can't be made, the write below fails and
  // reports it.
  std::error_code ec;
  fs::create_directories(file.parent_path(), ec);
  if (rt::write_file_atomic(file, text)) return true;
  std::fprintf(stderr, "?? %s cannot be written\n", file.c_str());
  return false;
}

// Each format uses two to four of the doubles; printf ignores the surplus arguments. Whole numbers
// arrive as doubles too, so they need %.0f, not %d.
std::string line(const char* f, double a, double b, double c = 0.0, double d = 0.0) {
  char buf[160];
  const int n = std::snprintf(buf, sizeof buf, f, a, b, c, d);
  return std::string(buf, static_cast<std::size_t>(n));
}

std::string calib() {
  std::string s = "Temperature(C) Velocity(mm/us) AusteniteFraction\n";
  for (int t = example_data::kCalibFirst; t <= example_data::kCalibLast; ++t) {
    matprop::Avg3 lame, mulame, ca;
    double dens = 0.0, vel_a = 0.0;
    texture::dirmatprop(1, t + 273.0, lame, mulame, ca, dens);
    // Taken before the eldtaust call, which is handed the same lame and dens.
    const double vel_f = std::sqrt(lame(3) / dens);
    matprop::eldtaust(t + 273.0, lame, mulame, ca, dens, 0.0, vel_a);
    const double f = example_data::austenite_fraction(t);
    // Velocities mix linearly by fraction: f = 0.25 gives 0.75 vel_f + 0.25 vel_a. The factor
    // 0.001 turns m/s into mm/us, so 6000 becomes 6.
    s += line("%.0f %.8f %.8f\n", t, ((1.0 - f) * vel_f + f * vel_a) * 0.001, f);
  }
  return s;
}

std::string thickness_line() {
  std::string s = "Position(m) Thickness(mm)\n";
  // Rounded, not truncated: a quotient of 2.9999999 must still give 3 steps, or the end point
  // would be lost. Both ends are written, so n steps make n + 1 rows.
  const int n = static_cast<int>(std::lround(example_data::kLineEnd / example_data::kLineStep));
  for (int k = 0; k <= n; ++k) {
    const double x = k * example_data::kLineStep;
    s += line("%.1f %.6f\n", x, example_data::line_thickness(x));
  }
  return s;
}

std::string odf() {
  std::string s =
      "% MTEX ODF\n% \n% crystal symmetry: \"6/mmm\"\n% specimen symmetry: \"mmm\"\n"
      "% phi1    Phi     phi2    value\n";
  // phi1 runs fastest and phi2 slowest, in 5 degree steps from 0; a count of 19 would end at 90.
  for (int k = 0; k < example_data::kOdfPhi2; ++k)
    for (int j = 0; j < example_data::kOdfPhi; ++j)
      for (int i = 0; i < example_data::kOdfPhi1; ++i)
        s += line("%.1f %.1f %.1f %.5f\n", 5.0 * i, 5.0 * j, 5.0 * k,
                  example_data::titanium_odf(5.0 * i, 5.0 * j, 5.0 * k));
  return s;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: kolva_make_titanium <installation tree>\n");
    return 2;
  }
  const fs::path tree(argv[1]);
  const fs::path figures = tree / example_data::kFractionFigures;
  // The && chain stops at the first failure: later tables are neither computed nor written, while
  // files already written stay.
  const bool ok = write(figures / example_data::kCalibFile, calib()) &&
                  write(figures / example_data::kThicknessLineFile, thickness_line()) &&
                  write(tree / "user/Vel_sing" / example_data::kTitaniumOdfFile, odf());
  return ok ? 0 : 1;
}
