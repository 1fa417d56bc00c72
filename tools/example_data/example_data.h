// The example dataset of the installation (examples/TRASKEL/): its constants
// and the physical model every shot is made from. The generator writes the
// files from these; tests read the files back and check them against the
// same values, so this header is the answer sheet of the dataset.
//
// Model of one shot on a steel plate of thickness e at temperature T (C):
// - a generation bang, a pulse that rises steeply (Gaussian flank of 1/e
//   width kBangRise) through kBangLevel at kBangTime (the time 0 of the
//   analysis) and falls back over kBangWidth: the samples before time 0 hold
//   the noise alone, which is what the analysis measures its noise level on;
// - echo k (k = 1, 2, ...) centred at kBangTime + k*2e/v, a zero-phase
//   broadband wavelet (amplitude spectrum (1 - exp(-(f/kWaveletLowMHz)^2))
//   * exp(-(f/kWaveletHighMHz)^2): within 1 dB from 5 to 10 MHz, 3 dB down
//   at 18 MHz and 9 dB at 30 MHz, as a laser source gives) attenuated by
//   alpha(f) = kAttA + b*f^3 dB/mm (f in MHz) over the path 2*k*e;
// - Gaussian noise of kNoiseRms volts on every sample.
// e = kThicknessMm*(1 + r) and the simulator dilatation r*kWidthMm, with the
// expansion strain r, velocity v and attenuation factor b mixed between
// ferrite and austenite by the austenite fraction of the thermal cycle.
#pragma once

#include <algorithm>
#include <cmath>
#include <array>
#include <string>
#include <string_view>

#include "materials/matprop_single.h"
#include "materials/matprop_waves.h"
#include "materials/texture_average.h"

namespace example_data {

// Acquisition.
inline constexpr int kSamples = 4096;
inline constexpr int kRate = 100000000;     // samples per second
inline constexpr double kVc = 1.0 / 32768;  // volts per count
inline constexpr double kNoiseRms = 0.0005;  // V
// Acquisition time of the files: a day number with its fraction (days since
// 30 December 1899), 1 January 2026 at 10:30, which the information block
// shows as F15.8.
inline constexpr double kTimeStamp = 46023.4375;
inline constexpr double kVoV1 = -1.0;  // volt offset of the version 1 file

// Signal.
inline constexpr double kBangLevel = 0.05;     // V
inline constexpr double kBangTime = 3.00;      // us
inline constexpr double kBangPeak = 0.8;       // V
inline constexpr double kBangWidth = 0.05;     // us (1/e half-width of the pulse)
inline constexpr double kBangRise = 0.01;      // us (1/e width of its rising flank)
inline constexpr double kEchoAmplitude = 0.4;  // V, first echo before attenuation
inline constexpr double kWaveletLowMHz = 3.0;    // below it the spectrum falls to 0 at 0 MHz
inline constexpr double kWaveletHighMHz = 30.0;  // 1/e frequency of its high-frequency roll-off

// Specimen.
inline constexpr double kThicknessMm = 3.00;
inline constexpr double kWidthMm = 10.0;
inline constexpr double kRoomC = 20.0;
inline constexpr double kAttA = 0.02;                          // dB/mm
inline constexpr double kAttBFerrite = 1.5e-4;                 // dB/mm/MHz^3, the plate's ferrite
inline constexpr double kAustGrainUm = 50.0;                   // austenite grain size, um
inline constexpr double kAttBAustenite = 5.46e-4;              // its b at 1000 C (austenite_att_b)
inline constexpr double kExpFerrite = 14.5e-6;                 // 1/K
inline constexpr double kExpAustenite = 23.0e-6;               // 1/K
inline constexpr double kAustOffset = -8.63e-3;                // strain of austenite against ferrite at 20 C
inline constexpr double kHeatStart = 730.0, kHeatEnd = 850.0;  // C, austenite forms
inline constexpr double kCoolStart = 700.0, kCoolEnd = 600.0;  // C, austenite transforms

// Timing.
inline constexpr double kShotPeriod = 0.5;     // s; shot i (from 1) at i*kShotPeriod
inline constexpr double kSimPeriod = 0.1;      // s between simulator rows, from 0
inline constexpr double kPlateSimExtra = 5.0;  // s of simulator rows after the last shot

// Files of examples/TRASKEL/steel_plate (20 C throughout).
struct PlateFile {
  const char* ascan;  // file name; trigger and simulator files by the pairing rule
  int version;
  int shots;
};
inline constexpr std::array<PlateFile, 5> kPlateFiles{{
    {"Plate_01.ascan", 5, 60},
    {"PlateV4_01.ascan", 4, 12},
    {"PlateV7_01.ascan", 7, 12},
    {"PlateV1_01.ascan", 1, 12},
    {"Ref_01.ascan", 5, 10},
}};
inline constexpr const char* kPlateFolder = "steel_plate";

// examples/TRASKEL/steel_heat_cool: one thermal cycle.
inline constexpr const char* kHeatCoolFolder = "steel_heat_cool";
inline constexpr const char* kHeatCoolAscan = "HeatCool_01.ascan";
inline constexpr int kHeatCoolShots = 260;
inline constexpr double kSimEnd = 135.0;   // s
inline constexpr double kHoldStart = 5.0;  // s at room temperature first
inline constexpr double kHeatRate = 20.0;  // K/s
inline constexpr double kPeakC = 1000.0;
inline constexpr double kHoldTime = 10.0;  // s at the peak
inline constexpr double kCoolRate = 15.0;  // K/s

// Tables of HeatCool_01's shots as the console chain reads them.
// Result table: one header line, 16 fixed columns (Temperature1..4 C,
// Stroke_Pos, Force, Dilatometer mm, Time s, Waveform#, AutoDelay us, Delay
// us = 2e/v, Amplitude, Velocity m/s, HVE m/s, f0 MHz, Deltaf MHz) and
// kTableSpectrum attenuation values a + b*f^3 (dB/mm) at f0 + j*Deltaf.
// A-scan analysis table (layout 2): time s, temperature C, waveform number,
// delay us, amplitude, velocity mm/us, a further value, Fmin, Fmax, F0 and
// step (MHz), then the attenuation values at F0 + (j - 1)*step.
inline constexpr const char* kHeatCoolResult = "HeatCool_01_result.txt";
inline constexpr const char* kHeatCoolAnalysis = "HeatCool_01_analysis.txt";
inline constexpr int kTableSpectrum = 60;
inline constexpr double kTableF0 = 1.0;      // MHz
inline constexpr double kTableStep = 0.5;    // MHz
inline constexpr double kTableFmin = 4.0;    // MHz, usable band of the analysis table
inline constexpr double kTableFmax = 25.0;   // MHz
// Thermocouples 2 to 4 of the result table read this much above thermocouple 1.
inline constexpr double kTableTcOffset = 1.0;  // C per thermocouple

// Trigger and simulator file names of an A-scan name by the pairing rule:
// base + one character + two digits dd + ".ascan" -> base.dt<dd>, base.d<dd>.
inline std::string trigger_name(std::string_view ascan) {
  std::string s(ascan.substr(0, ascan.size() - 6));
  return s.substr(0, s.size() - 3) + ".dt" + s.substr(s.size() - 2);
}
inline std::string simulator_name(std::string_view ascan) {
  std::string s(ascan.substr(0, ascan.size() - 6));
  return s.substr(0, s.size() - 3) + ".d" + s.substr(s.size() - 2);
}

// Thermal cycle phases.
enum class Phase { Heating, Hold, Cooling };
inline double heat_end_time() { return kHoldStart + (kPeakC - kRoomC) / kHeatRate; }
inline double cool_start_time() { return heat_end_time() + kHoldTime; }
// Temperature (C) of the heat-and-cool cycle at time t (s).
inline double cycle_temperature(double t) {
  if (t <= kHoldStart) return kRoomC;
  if (t <= heat_end_time()) return kRoomC + kHeatRate * (t - kHoldStart);
  if (t <= cool_start_time()) return kPeakC;
  return std::max(kRoomC, kPeakC - kCoolRate * (t - cool_start_time()));
}
inline Phase cycle_phase(double t) {
  if (t <= heat_end_time()) return Phase::Heating;
  if (t <= cool_start_time()) return Phase::Hold;
  return Phase::Cooling;
}
// Austenite fraction: linear from kHeatStart to kHeatEnd on heating, from
// kCoolStart down to kCoolEnd on cooling.
inline double austenite_fraction(double tc, Phase p) {
  if (p == Phase::Hold) return 1.0;
  if (p == Phase::Heating) return std::clamp((tc - kHeatStart) / (kHeatEnd - kHeatStart), 0.0, 1.0);
  return std::clamp((tc - kCoolEnd) / (kCoolStart - kCoolEnd), 0.0, 1.0);
}
// Expansion strain against 20 C.
inline double strain(double tc, double f) {
  return (1.0 - f) * kExpFerrite * (tc - kRoomC) + f * (kExpAustenite * (tc - kRoomC) + kAustOffset);
}

// Longitudinal velocity of ferrite (BCC iron, Hill average of the
// single-crystal constants) at tc (C), m/s.
inline double ferrite_velocity(double tc) {
  double cs11, cs44, cs12, cs13, cs33, dens, bv, vm, cle, lp, n, covera = 1.0, csa, rs;
  matprop::Err6 err;
  matprop::singel(1, tc + 273.0, cs11, cs44, cs12, cs13, cs33, dens, bv, vm, cle, lp, n, err, covera);
  matprop::Avg3 lame, lambda, mulame, ca, r, e, nu, b, eps_l, eps_s;
  texture::elastavera(1, cs11, cs44, cs12, cs13, cs33, csa, lame, lambda, mulame, ca, rs, r, e, nu, b, eps_l,
                      eps_s);
  double v0l, v0s, k0l, k0s;
  rt::Fixed1<double, 4> prop;
  matprop::propa(3, lame, mulame, dens, 15000000.0, v0l, v0s, k0l, k0s, prop);
  return v0l;
}
// Longitudinal velocity of austenite at tc (C), m/s.
inline double austenite_velocity(double tc) {
  matprop::Avg3 lame, mulame, ca;
  double dens = 0.0, vel = 0.0;
  matprop::eldtaust(tc + 273.0, lame, mulame, ca, dens, 0.0, vel);
  return vel;
}

// b (dB/mm/MHz^3) of grain size d (um) at tc (C) by the law the window's
// austenite calibration ("T > 900C") inverts,
// sqrt(1000 b) = 0.0461 d^0.6913 + 0.0005 (T - 900).
inline double calibration_att_b(double d, double tc) {
  const double root = 0.0461 * std::pow(d, 0.6913) + 0.0005 * (tc - 900.0);
  return root * root / 1000.0;
}
// b of austenite of kAustGrainUm at tc (C), so that the grain size read
// back is kAustGrainUm at every temperature of the austenite.
inline double austenite_att_b(double tc) { return calibration_att_b(kAustGrainUm, tc); }

// b (dB/mm/MHz^3) of the ferrite of the heat-and-cool specimen: at 20 C the
// b the same law gives the window's factory reference state (5 um at
// 20 C), 8.985e-5, so that the reference gain the analysis takes from this
// ferrite adds nothing to the b it reads in the austenite.
inline constexpr double kHeatCoolRefGrainUm = 5.0;
inline double heat_cool_ferrite_att_b() { return calibration_att_b(kHeatCoolRefGrainUm, kRoomC); }

// The two specimens of the dataset: the plate of steel_plate and the
// heat-and-cool specimen, whose ferrites attenuate differently.
enum class Specimen { Plate, HeatCool };

// State of the specimen at one shot.
struct ShotState {
  double tc;            // C
  double f;             // austenite fraction
  double r;             // expansion strain
  double thickness_mm;  // e
  double velocity;      // mm/us
  double att_b;         // dB/mm/MHz^3
};
inline ShotState shot_state(double tc, Phase p, Specimen sp = Specimen::Plate) {
  ShotState s;
  s.tc = tc;
  s.f = austenite_fraction(tc, p);
  s.r = strain(tc, s.f);
  s.thickness_mm = kThicknessMm * (1.0 + s.r);
  const double va = s.f < 1.0 ? ferrite_velocity(tc) : 0.0;
  const double vg = s.f > 0.0 ? austenite_velocity(tc) : 0.0;
  s.velocity = ((1.0 - s.f) * va + s.f * vg) / 1000.0;
  const double ferrite_b = sp == Specimen::Plate ? kAttBFerrite : heat_cool_ferrite_att_b();
  s.att_b = (1.0 - s.f) * ferrite_b + s.f * austenite_att_b(tc);
  return s;
}
// Arrival time (us, on the axis of the file) of echo k.
inline double echo_time(const ShotState& s, int k) {
  return kBangTime + k * 2.0 * s.thickness_mm / s.velocity;
}

// ---------------------------------------------------------------- dilatometry
// The example project of the multi-file window, beside TRASKEL:
// examples/Dilatometry/Cooling/cool_<rate>Ks.txt, one table per cooling rate
// (header "Time(s) Temp(C) Dil(um)", then one row per line). The specimen
// cools from kDilStartC to kDilEndC at the constant rate; its length change
// mixes the thermal strains of austenite and ferrite by a transformation
// fraction whose midpoint falls as the rate rises.
inline constexpr double kDilStartC = 900.0;
inline constexpr double kDilEndC = 200.0;
inline constexpr double kDilLengthUm = 10000.0;  // specimen length
inline constexpr char kDilProject[] = "Dilatometry";
inline constexpr char kDilDataset[] = "Cooling";
inline constexpr char kDilHeader[] = "Time(s) Temp(C) Dil(um)";
struct DilFile {
  int rate;   // K/s
  int lines;  // data lines
};
inline constexpr DilFile kDilFiles[] = {{5, 120}, {10, 98}, {20, 100}, {30, 150}, {50, 60}, {100, 80}};
inline std::string dil_name(int rate) {
  std::string r = std::to_string(rate);
  while (r.size() < 3) r = "0" + r;
  return "cool_" + r + "Ks.txt";
}
// Row j (1-based) of the table of a rate: time (s), temperature (C), length
// change (um).
struct DilRow {
  double time, temp, dil;
};
inline DilRow dil_row(const DilFile& f, int j) {
  const double span = kDilStartC - kDilEndC;
  const double t = span / f.rate * (j - 1) / (f.lines - 1);
  const double tc = kDilStartC - f.rate * t;
  const double mid = 760.0 - 40.0 * std::log10(static_cast<double>(f.rate));
  const double fa = 1.0 / (1.0 + std::exp(-(tc - mid) / 15.0));  // austenite left
  const double strain = fa * (kExpAustenite * (tc - kRoomC) + kAustOffset) + (1.0 - fa) * kExpFerrite * (tc - kRoomC);
  return {t, tc, strain * kDilLengthUm};
}

}  // namespace example_data
