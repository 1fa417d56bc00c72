// The shots of an example A-scan file read back and tiled to a larger
// dataset (tests and benchmarks that need many shots of known content).
#pragma once

#include <string>

#include "core/array.h"
#include "measurement/zupelbox_ascan.h"

namespace example_data {

struct TiledShots {
  rt::RowArray2<double> wave, twi;  // shots x samples
  int shots = 0, samples = 0;
  int file_shots = 0, rate = 0;  // of the file: shots, samples per second
  bool ok = false;               // the file was read to its end
};

// Rows first_row, first_row + 1, ... of the A-scan file `path`, repeated
// (from first_row again) up to `shots` rows; shots 0: each row once.
inline TiledShots tiled_shots(const std::string& path, int shots, int first_row = 1) {
  TiledShots d;
  zupelbox::NameTable fname;
  fname(3) = path;
  rt::RowArray2<double> w, t;
  rt::Array1<float> sat;
  int exi = 0, ver = 1;
  double vc = 0, ts = 0;
  zupelbox::readbinary2(fname, w, t, d.file_shots, d.samples, d.rate, vc, exi, 0, ts, 40.96, sat, ver);
  const int rows = d.file_shots - first_row + 1;
  if (exi != 1 || rows < 1) return d;
  d.shots = shots > 0 ? shots : rows;
  d.wave.allocate(d.shots, d.samples);
  d.twi.allocate(d.shots, d.samples);
  for (int i = 1; i <= d.shots; ++i) {
    const int src = first_row + (i - 1) % rows;
    for (int j = 1; j <= d.samples; ++j) d.wave(i, j) = w(src, j), d.twi(i, j) = t(src, j);
  }
  d.ok = true;
  return d;
}

}  // namespace example_data
