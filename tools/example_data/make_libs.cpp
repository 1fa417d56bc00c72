// Writes the example LIBS calibration root (example_libs.h) into the folder
// given as the only argument (the build runs it for examples/LIBS/ of the
// installation tree): the same bytes and file times at every run.
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <numbers>
#include <random>
#include <string>
#include <vector>

#include "core/files.h"
#include "example_data/example_libs.h"

namespace fs = std::filesystem;
using namespace example_data;

namespace {

// Set by put and by the file-time step in main, and not reset, so one failure does not stop the
// remaining files but still makes the exit code 1.
bool failed = false;

void put(const fs::path& file, const std::string& text) {
  if (!rt::write_file_atomic(file, text)) {
    std::fprintf(stderr, "?? %s cannot be written\n", file.c_str());
    failed = true;
  }
}

// The result is cut at 63 characters; the widest format used here, %15.8f, gives 15 for the values
// passed.
std::string printf_str(const char* f, double v) {
  char b[64];
  std::snprintf(b, sizeof b, f, v);
  return b;
}
std::string printf_int(const char* f, int v) {
  char b[64];
  std::snprintf(b, sizeof b, f, v);
  return b;
}

// A settings line: label padded to column col - 1, then the value field.
std::string field_line(const std::string& label, int col, const std::string& value) {
  // Cutting the label to col - 2 characters keeps at least one blank before the value. With col
  // 15, "NbSitesMin" (10 characters) is padded to 14 and the value starts in column 15. col must
  // be at least 2.
  std::string s = label.substr(0, static_cast<std::size_t>(col - 2));
  s.resize(static_cast<std::size_t>(col - 1), ' ');
  return s + value;
}

std::string settings_file() {
  // Index 0 stays unused so that l[i] is line i of the file.
  std::vector<std::string> l(85);
  // Each line without a setting keeps a numbered filler, so the settings stay at their fixed line
  // numbers.
  for (int i = 1; i <= 84; ++i) l[i] = "; line " + std::to_string(i);
  l[1] = "[LIBS calibration, solid samples]";
  l[16] = "[Rejection]";
  l[17] = field_line("NbSitesMin", 15, printf_int("%4d", kLibsSitesMin));
  l[19] = field_line("Tolerance", 17, printf_str("%4.1f", kLibsTolerance));
  l[20] = field_line("NbShotsMin", 15, printf_int("%4d", kLibsShotsMin));
  l[23] = field_line("NbReferenceSample", 23, printf_int("%4d", kLibsReferenceSamples));
  for (int i = 1; i <= 6; ++i) l[24 + i] = field_line("MeasureAtLocation" + std::to_string(i), 25, "yes");
  l[32] = field_line("Number_Of_Samples_Sites", 26, printf_int("%4d", kLibsSites));
  l[33] = field_line("Number_Of_References_Sites", 29, printf_int("%4d", kLibsSites));
  l[34] = field_line("Number_Of_Samples_Shots_Done", 31, printf_int("%6d", kLibsShotsDone));
  l[35] = field_line("Number_Of_Samples_Shots_Keep", 31, printf_int("%6d", kLibsShotsKeep));
  l[36] = field_line("Number_Of_References_Shots_Done", 34, printf_int("%6d", kLibsShotsDone));
  l[37] = field_line("Number_Of_References_Shots_Keep", 34, printf_int("%6d", kLibsShotsKeep));
  l[42] = field_line("First_Limit_Of_Detection", 27, printf_str("%15.8f", 0.001));
  l[43] = field_line("First_Begin", 14, printf_str("%15.8f", kAlBegin));
  l[44] = field_line("First_End", 12, printf_str("%15.8f", kAlEnd));
  l[47] = field_line("Second_Begin", 15, printf_str("%15.8f", kFeBegin));
  l[48] = field_line("Second_End", 13, printf_str("%15.8f", kFeEnd));
  l[51] = field_line("Third_Begin", 14, printf_str("%15.8f", kZnBegin));
  l[52] = field_line("Third_End", 12, printf_str("%15.8f", kZnEnd));
  for (int i = 1; i <= 6; ++i) {
    l[53 + i] = field_line("Calibration_Reference_" + std::to_string(i) + "_First", 33,
                           printf_str("%15.8f", kLibsAl[static_cast<std::size_t>(i - 1)]));
    l[60 + i] = field_line("Calibration_Reference_" + std::to_string(i) + "_Second", 33,
                           printf_str("%15.8f", kLibsFe[static_cast<std::size_t>(i - 1)]));
    // With 6 samples and 3 references this holds for i = 4, 5 and 6; the pot samples 1 to 3 get
    // "no".
    const bool ref = i > kLibsSamples - kLibsReferenceSamples;
    l[67 + i] = field_line("Use_Reference_" + std::to_string(i) + "_First", 25, ref ? "yes" : "no");
    l[74 + i] = field_line("Use_Reference_" + std::to_string(i) + "_Second", 26, ref ? "yes" : "no");
  }
  l[83] = field_line("Calibration_Fit_Mode_First", 29, printf_int("%4d", 2));
  l[84] = field_line("Calibration_Fit_Mode_Second", 30, printf_int("%4d", 1));
  std::string text;
  for (int i = 1; i <= 84; ++i) text += l[i] + "\n";
  return text;
}

// Standard normal numbers from the raw engine output (the same sequence on
// every platform, unlike std::normal_distribution).
class Normal {
 public:
  explicit Normal(unsigned seed) : eng_(seed) {}
  // Box-Muller, cosine half only: each call takes exactly two engine outputs and keeps nothing but
  // the engine state.
  double operator()() {
    // Adding 1 to an output of 0 .. 2^32 - 1 and dividing by 2^32 + 1 keeps u1 strictly between 0
    // and 1, so the logarithm is finite. The two draws are separate statements, which fixes their
    // order.
    const double u1 = (static_cast<double>(eng_()) + 1.0) / 4294967297.0;
    const double u2 = static_cast<double>(eng_()) / 4294967296.0;
    return std::sqrt(-2.0 * std::log(u1)) * std::cos(2.0 * std::numbers::pi * u2);
  }

 private:
  std::mt19937 eng_;
};

// The height follows from the area: 400 counts x nm at sigma 0.05 nm peaks at about 3191 counts.
// Pixels are about 0.03 nm apart, so sigma spans some 1.7 pixels.
double gauss(double lambda, double centre, double area) {
  const double a = area / (kLineSigma * std::sqrt(2.0 * std::numbers::pi));
  const double d = (lambda - centre) / kLineSigma;
  return a * std::exp(-0.5 * d * d);
}

// One header row of wavelengths, then one row per shot. The generator is passed by reference and
// runs on from file to file, so the contents depend on the order of the calls.
std::string spectrum_file(int f, int sample, Normal& normal) {
  std::string text = "Wavelength";
  for (int p = 1; p <= kLibsPixels; ++p) text += "," + printf_str("%.6f", libs_wavelength(p));
  text += "\n";
  // The inverted laws give the line areas relative to Zn. Sample 1: Al (0.180 / 1.2)^2 = 0.0225,
  // times 400 is 9; Fe (0.025 - 0.005) / 0.8 = 0.025, times 400 is 10.
  const double al = al_ratio_of(kLibsAl[static_cast<std::size_t>(sample - 1)]) * kZnArea;
  const double fe = fe_ratio_of(kLibsFe[static_cast<std::size_t>(sample - 1)]) * kZnArea;
  for (int s = 1; s <= kLibsShotsDone; ++s) {
    // Five independent draws per shot, in the order Al, Al2, Fe, Zn, Zn2; reordering or adding one
    // changes all the spectra that follow.
    const double a_al = al * (1 + kScatter * normal()), a_al2 = kAl2Share * al * (1 + kScatter * normal());
    const double a_fe = fe * (1 + kScatter * normal()), a_zn = kZnArea * (1 + kScatter * normal());
    const double a_zn2 = kZn2Area * (1 + kScatter * normal());
    // Shots are 0.1 s apart, about 1.16e-6 days, so the stamp needs this many decimals to tell
    // them apart.
    text += printf_str("%.10f", libs_time_stamp(f, s));
    for (int p = 1; p <= kLibsPixels; ++p) {
      const double x = libs_wavelength(p);
      const double v = libs_background(x) + gauss(x, kAl, a_al) + gauss(x, kAl2, a_al2) + gauss(x, kFe, a_fe) +
                       gauss(x, kZn, a_zn) + gauss(x, kZn2, a_zn2);
      text += "," + printf_str("%.3f", v);
    }
    text += "\n";
  }
  return text;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: kolva_make_libs <root folder>\n");
    return 1;
  }
  const fs::path root = argv[1];
  const fs::path config = root / "Config", folder = root / kLibsFolder;
  std::error_code ec;
  fs::create_directories(config, ec);
  fs::create_directories(folder, ec);

  // These wavelengths repeat the line-centre constants as text; a change there has to be made here
  // too.
  put(config / "PeakSearch.txt", "Al,308.22,309.27,\nFe,259.94,\nZn,307.59,255.80,\n");
  put(config / "Calib_config.ini",
      std::string("Result folder label\n") + kLibsLabel + "\nAveraging method (1 to 6)\n" +
          std::to_string(kLibsMethod) + "\nPeaks selected\nPeak Al  1\nPeak Fe  1\nPeak Zn  1\n" +
          "Wavelength offset (nm)\n" + printf_str("%.2f", kLibsOffset) + "\n");
  std::string db;
  // Same order as kNistLines, padded to four characters so that the numbers line up.
  const char* names[] = {"Al  ", "Al2 ", "Fe  ", "Zn  "};
  for (int i = 0; i < 4; ++i) db += names[i] + printf_str("%10.3f", kNistLines[static_cast<std::size_t>(i)]) + "\n";
  put(config / "SimpleDatabase.txt", db);

  put(folder / "LIBSCalibrationSolide.ini", settings_file());
  std::string pot;
  for (int i = 0; i < 3; ++i) {
    pot += "Pot sample " + std::to_string(i + 1) + "\n";
    pot += field_line("Al", 10, printf_str("%10.6f", kPotAl[static_cast<std::size_t>(i)])) + "\n";
    pot += field_line("Fe", 10, printf_str("%10.6f", kPotFe[static_cast<std::size_t>(i)])) + "\n";
  }
  pot += "Pot numbers\n1 2 3\n";
  put(folder / "potSample.txt", pot);

  // One generator serves all twelve files; seeding it per file would repeat the same scatter in
  // each.
  Normal normal(kLibsSeed);
  int f = 0;
  for (int m = 1; m <= kLibsSamples; ++m)
    for (int t = 1; t <= kLibsSites; ++t) {
      // f runs 1 to 12 over samples, then sites: sample 2, site 1 is file 3, stamped 120 s after
      // kLibsTime0.
      ++f;
      char name[64];
      std::snprintf(name, sizeof name, kLibsNameFormat, m, t);
      const fs::path file = folder / name;
      put(file, spectrum_file(f, m, normal));
      const auto when = std::chrono::sys_seconds(std::chrono::seconds(kLibsTime0 + 60LL * (f - 1)));
      // Must follow put, since writing the file gives it the current time.
      fs::last_write_time(file, fs::file_time_type::clock::from_sys(when), ec);
      if (ec) {
        std::fprintf(stderr, "?? the time of %s cannot be set\n", file.c_str());
        failed = true;
      }
    }
  // A cache left by a run on an older example would shadow these files.
  fs::remove(folder / "raw_libsCaliKit.dat", ec);
  // A cache that does not exist is no error for fs::remove.
  fs::remove(folder / "csv_file_name.dat", ec);
  return failed ? 1 : 0;
}
