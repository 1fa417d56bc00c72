// The 3 mm steel plate of the example dataset (examples/TRASKEL/steel_plate,
// 20 C): its velocity by dirmatprop, the arrival times of its echoes as the
// generator put them, and waveform 10 of Plate_01 as the echo analysis gets
// it (volts, microsecond axis from the file's rate, the bang removed by
// rem_bang1 up to 3.5 us), with the name tables of that file.
#pragma once

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "core/array.h"
#include "example_data/example_data.h"
#include "materials/texture_average.h"
#include "measurement/zupelbox_ascan.h"
#include "measurement/zupelbox_binascii.h"
#include "measurement/zupelbox_wave_filters.h"

namespace plate_echo {

inline constexpr double kPlateK = 293.0;       // the plate's temperature
inline constexpr double kThicknessMm = 3.0;    // at 20 C
inline constexpr double kBangRemovedUs = 3.5;  // rem_bang1's up
inline constexpr int kWaveform = 10;

// Longitudinal velocity of the plate by dirmatprop at kPlateK, mm/us.
inline double dirmatprop_velocity() {
  matprop::Avg3 lame, mulame, ca;
  double dens = 0.0;
  texture::dirmatprop(1, kPlateK, lame, mulame, ca, dens);
  return std::sqrt(lame(3) / dens) * 1e-3;
}

// Arrival time (us) of echo k as the generator of the dataset put it.
inline double echo_time(int k) {
  return example_data::echo_time(example_data::shot_state(example_data::kRoomC, example_data::Phase::Heating), k);
}

// Attenuation of the plate (dB/mm) at f MHz.
inline double attenuation(double f) { return example_data::kAttA + example_data::kAttBFerrite * f * f * f; }

// The numbers of every line of a file that holds any.
inline std::vector<std::vector<double>> rows_of(const std::filesystem::path& p) {
  std::vector<std::vector<double>> out;
  std::ifstream in(p);
  std::string line;
  while (std::getline(in, line)) {
    std::istringstream l(line);
    std::vector<double> v;
    double x;
    while (l >> x) v.push_back(x);
    if (!v.empty()) out.push_back(v);
  }
  return out;
}

// Plate_01 read as the converter reads it (4096 samples, 40.96 us), every
// waveform gated by rem_bang1; the name tables of Plate_01 (relative names:
// build it inside a TempTree).
struct Plate01 {
  zupelbox::AsciiNames n;
  rt::RowArray2<double> wave, tti2;
  rt::Array1<double> tiu;
  int nwf = 0, sc = 0, sr = 0, wave_numb = kWaveform;
  Plate01() {
    zupelbox::ascii_names("Plate_01.ascan", "Plate.dt01", n);
    zupelbox::NameTable fname;
    fname(3) = (std::filesystem::path(KOLVA_TREE_DIR) / "examples/TRASKEL" / example_data::kPlateFolder /
                "Plate_01.ascan")
                   .string();
    rt::RowArray2<double> raw;
    rt::Array1<float> sat;
    double vc = 0.0, ts = 0.0;
    int exi = 0, zupel_ver = 1;
    zupelbox::readbinary2(fname, raw, tti2, nwf, sc, sr, vc, exi, 0, ts, 40.96, sat, zupel_ver);
    if (exi != 1) return;  // nwf stays 0: the tests say so
    wave.allocate(nwf, sc);
    wave.fill(0.0);
    zupelbox::rem_bang1(raw, wave, tti2, 1, nwf, nwf, sc, kBangRemovedUs, 0.0);
  }
  // Sample j of the analysed waveform.
  double at(int j) const { return wave(wave_numb, j); }
};

}  // namespace plate_echo
