// The data of the console's titanium models and of the phase-fraction study,
// written into the installation at every build (make_titanium.cpp): the
// calibration table and the thickness line of the study, and an MTEX ODF
// export of rolled CP titanium. Tests read the files back and check them
// against these definitions.
#pragma once

#include <algorithm>
#include <cmath>
#include <numbers>

namespace example_data {

// Below the installation directory.
inline constexpr const char* kFractionFigures = "Data/TORVAK_Intercritical_Zupel/Simulation/FIGURES";
inline constexpr const char* kCalibFile = "Calib.dat";
inline constexpr const char* kThicknessLineFile = "thicknessLine.txt";
inline constexpr const char* kTitaniumOdfFile = "ODF_Ti_rolled.txt";  // in user/Vel_sing/

// Calibration: T = kCalibFirst .. kCalibLast C by 1 C; the austenite fraction
// rises smoothly (3s^2 - 2s^3 of s = (T - first)/(last - first)) from 0 to 1
// and mixes the velocities of ferrite (Hill average of BCC iron) and of
// austenite linearly.
inline constexpr int kCalibFirst = 700, kCalibLast = 900;
inline double austenite_fraction(double t) {
  const double s = (t - kCalibFirst) / (kCalibLast - kCalibFirst);
  return s * s * (3.0 - 2.0 * s);
}

// Thickness line: every kLineStep m from 0 to kLineEnd m (past the 2,502 m
// the study simulates), kLineThickness mm with a ripple of kLineRipple mm
// and period kLinePeriod m.
inline constexpr double kLineStep = 0.5, kLineEnd = 2600.0;
inline constexpr double kLineThickness = 3.0, kLineRipple = 0.02, kLinePeriod = 40.0;
inline double line_thickness(double x) {
  return kLineThickness + kLineRipple * std::sin(2.0 * std::numbers::pi * x / kLinePeriod);
}

// The ODF: 5-degree grid of phi1 and Phi over 0..90 and phi2 over 0..55
// (one period of the hexagonal crystal), phi2 outermost, phi1 innermost.
// Rolled CP titanium has a split basal texture: c axes tilted by kSplitTilt
// from ND towards +-TD, with <10-10> along RD (phi2 = 0).
inline constexpr int kOdfPhi1 = 19, kOdfPhi = 19, kOdfPhi2 = 12;
inline constexpr double kSplitTilt = 30.0, kSpread = 15.0;  // degrees
inline double titanium_odf(double phi1_deg, double phi_deg, double phi2_deg) {
  constexpr double d = std::numbers::pi / 180.0;
  const double c[3] = {std::sin(phi1_deg * d) * std::sin(phi_deg * d), -std::cos(phi1_deg * d) * std::sin(phi_deg * d),
                       std::cos(phi_deg * d)};
  double peak = 0.0;
  for (double side : {-1.0, 1.0}) {
    const double dot = std::abs(c[1] * side * std::sin(kSplitTilt * d) + c[2] * std::cos(kSplitTilt * d));
    const double theta = std::acos(std::min(1.0, dot)) / d;
    peak = std::max(peak, std::exp(-(theta / kSpread) * (theta / kSpread)));
  }
  return 0.2 + 6.0 * peak * (0.8 + 0.2 * std::cos(6.0 * phi2_deg * d));
}

}  // namespace example_data
