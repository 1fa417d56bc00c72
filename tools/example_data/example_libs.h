// The example LIBS calibration root of the installation (examples/LIBS/):
// Config/ and one sample folder Bath_A/ of 6 samples at 2 sites, 20 shots
// each, whose peak areas follow known calibration laws. The constants here
// are the known answers the instrument tests check the files against.
#pragma once

#include <array>
#include <cmath>

namespace example_data {

inline constexpr const char* kLibsRoot = "LIBS";
inline constexpr const char* kLibsFolder = "Bath_A";
inline constexpr const char* kLibsLabel = "example";  // result label of Calib_config.ini
inline constexpr int kLibsMethod = 1;
inline constexpr double kLibsOffset = 0.0;
inline constexpr int kLibsPeakEntries = 3;

inline constexpr int kLibsSamples = 6;
inline constexpr int kLibsSites = 2;
inline constexpr int kLibsFiles = kLibsSamples * kLibsSites;
inline constexpr int kLibsShotsDone = 20;
inline constexpr int kLibsShotsKeep = 15;
inline constexpr int kLibsReferenceSamples = 3;  // samples 4 to 6
inline constexpr double kLibsTolerance = 2.0;
inline constexpr int kLibsShotsMin = 10;
inline constexpr int kLibsSitesMin = 1;
inline constexpr int kLibsPixels = 2048;
inline constexpr double kLibsLambda0 = 250.0, kLibsLambda1 = 312.0;  // nm, pixels 1 and 2048

inline double libs_wavelength(int p) {  // p = 1 .. 2048
  return kLibsLambda0 + (kLibsLambda1 - kLibsLambda0) * (p - 1) / (kLibsPixels - 1);
}

// Line centres, nm.
inline constexpr double kAl = 308.22, kAl2 = 309.27, kFe = 259.94, kZn = 307.59, kZn2 = 255.80;
inline constexpr double kLineSigma = 0.05;  // nm
// Peak windows of the settings file, nm.
inline constexpr double kAlBegin = 307.95, kAlEnd = 308.50;
inline constexpr double kFeBegin = 259.60, kFeEnd = 260.30;
inline constexpr double kZnBegin = 307.30, kZnEnd = 307.85;

// Known contents (wt%) of samples 1 to 6 (1 to 3 pot samples, 4 to 6 references).
inline constexpr std::array<double, 6> kLibsAl = {0.180, 0.200, 0.220, 0.150, 0.210, 0.270};
inline constexpr std::array<double, 6> kLibsFe = {0.025, 0.030, 0.028, 0.020, 0.030, 0.040};
// Laws from ratio x to content c: Al c = 1.2 x^0.5, Fe c = 0.8 x + 0.005.
inline double al_ratio_of(double c) { return (c / 1.2) * (c / 1.2); }
inline double fe_ratio_of(double c) { return (c - 0.005) / 0.8; }

inline constexpr double kZnArea = 400.0;   // counts x nm
inline constexpr double kZn2Area = 150.0;
inline constexpr double kAl2Share = 0.5;   // Al2 area / Al area
inline constexpr double kScatter = 0.03;   // relative scatter of each line area per shot
inline constexpr unsigned kLibsSeed = 20240305u;
inline double libs_background(double lambda) { return 50.0 + 0.4 * (lambda - kLibsLambda0); }

// Spectrum file of sample m (1..6) at site t (1..2); characters 15 to 17
// are "tt.".
inline constexpr const char* kLibsNameFormat = "Sample_%04d_S_%02d.csv";
// Modification times: file f (1..12, sample/site order) at kLibsTime0 + 60 (f - 1) s.
inline constexpr long long kLibsTime0 = 1709632800;  // 2024-03-05 10:00:00 UTC
// Time stamp (days) of shot s (1..20) of file f.
inline double libs_time_stamp(int f, int s) { return 45356.0 + (60.0 * (f - 1) + 0.1 * s) / 86400.0; }

// Pot-sample file: measured contents of the three pot samples.
inline constexpr std::array<double, 3> kPotAl = {0.181, 0.199, 0.221};
inline constexpr std::array<double, 3> kPotFe = {0.0251, 0.0302, 0.0279};
// Reference wavelengths of Config/SimpleDatabase.txt.
inline constexpr std::array<double, 4> kNistLines = {308.215, 309.271, 259.940, 307.590};

}  // namespace example_data
