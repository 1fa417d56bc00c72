/*
 * Reads sensor positions from one column of a simulator text file, rounds them to a grid of 0.1 mm
 * and condenses the waveforms taken at each stop into one table line. cscan_table matches shots to
 * positions by time, derives the row from the sensor's travel between 0 and its farthest point,
 * then averages runs of stationary waveforms. cscan_rebuild chains these steps and writes the
 * file, while a caller that holds its own data can run them one by one. Data passes through
 * arguments only, and x_pos, y_pos and flag_pos are both input and output.
 */
#include "ultrasonic/dialogs/brenok_cscan_rebuild.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "core/array.h"
#include "core/constants.h"
#include "core/files.h"
#include "core/format.h"
#include "numerics/mathbox_stats.h"
#include "ultrasonic/dialogs/brenok_grain_estimation.h"

namespace brenok {
namespace fs = std::filesystem;

namespace {

using rt::kNaN;

// Mean and standard deviation (divisor n - 1) of one series.
void mean_sd(const std::vector<double>& v, double& mean, double& sd) {
  // moment2 is given a 1-based array, so the series is copied over; the moments other than mean
  // and sd are dropped.
  rt::Array1<double> a;
  a.allocate(static_cast<long>(v.size()));
  for (std::size_t k = 0; k < v.size(); ++k) a(static_cast<long>(k) + 1) = v[k];
  double adev = 0, var = 0, skew = 0, curt = 0;
  mathbox::moment2(a, static_cast<int>(v.size()), mean, adev, sd, var, skew, curt);
}

}  // namespace

bool read_zupel_positions(const fs::path& path, int nwfg, int col, std::vector<double>& pos,
                          std::string& message) {
  const auto text = rt::read_file(path);
  if (!text) {
    message = "Cannot read the simulator file " + path.string();
    return false;
  }
  return parse_zupel_positions(*text, path.string(), nwfg, col, pos, message);
}

bool parse_zupel_positions(std::string_view text, std::string_view file, int nwfg, int col,
                           std::vector<double>& pos, std::string& message) {
  const std::string name(file);
  rt::LinesSource src(text);
  std::string line;
  for (int k = 0; k < 2; ++k) (void)src.next(line);
  std::vector<double> read;
  // Keeps v below from being empty, since v.back() is read for each line.
  const int ncol = std::max(col, 1);
  // Values collect in a local vector and are moved to pos only after the last line, so a failure
  // halfway leaves the caller's positions intact. With nwfg of 0 the result is an empty list and
  // success.
  for (int j = 0; j < nwfg; ++j) {
    const long number = j + 3;  // after the two header lines
    if (!src.next(line)) {
      message = "The simulator file " + name + " ends before line " + std::to_string(number) + ": " +
                std::to_string(nwfg) + " positions are needed";
      return false;
    }
    // The whole line is one record: a short line must not borrow numbers
    // from the next one, nor a "/" leave the position unread.
    std::vector<double> v(static_cast<std::size_t>(ncol), kNaN);
    std::vector<rt::Target> targets;
    rt::append_targets(targets, v);
    rt::LinesSource one(std::vector<std::string>{line});
    // The slots start as NaN, so an item the reader skips is caught by the finite test even when
    // the reader itself reports no error.
    if (rt::read_list_items(one, targets) != 0 || !std::isfinite(v.back())) {
      message = "Line " + std::to_string(number) + " of the simulator file " + name + ": column " +
                std::to_string(ncol) + " cannot be read as a number";
      return false;
    }
    read.push_back(v.back());
  }
  pos = std::move(read);
  return true;
}

std::vector<double> quantise_positions(const std::vector<double>& raw) {
  std::vector<double> q(raw.size());
  const double first = raw.empty() ? 0.0 : raw[0];
  for (std::size_t j = 0; j < raw.size(); ++j) {
    const double v = -10.0 * (raw[j] - first);
    // With a first value of 10.00, a reading of 7.66 gives v = 23.4, rounded to 23 and stored as
    // 2.3. An infinite value becomes NaN too, as llround has no valid result for it.
    q[j] = std::isfinite(v) ? static_cast<double>(std::llround(v)) / 10.0 : kNaN;
  }
  return q;
}

std::string cscan_header() {
  return rt::list(" ", "X(mm) Y(mm) Temp(C) Att1(db/mm) Att2(db/mm)",
                  " Att3(db/mm)  Att4(db/mm)  Velocity(mm/us)  SNR ",
                  "stdev_Temp(C) stdev_Att1(db/mm) stdev_Att2(db/mm)",
                  " stdev_Att3(db/mm)  stdev_Att4(db/mm)  ", "stdev_Velocity(mm/us)  stdev_SNR ") +
         "\n";
}

std::string cscan_table(const std::vector<double>& zupel_pos, const std::vector<double>& timeg,
                        const CscanWaveforms& w, const CscanSettings& s, std::vector<double>& x_pos,
                        std::vector<double>& y_pos, std::vector<double>& flag_pos, int& groups) {
  // The number of entries in w.ti sets the waveform count; the other vectors of w are indexed up
  // to it and must be at least as long.
  const std::size_t nwf = w.ti.size();
  x_pos.resize(nwf, 0.0);
  y_pos.resize(nwf, 0.0);
  // New entries count as moving (1) until placed. With the X grid off, the flags passed in decide
  // the grouping.
  flag_pos.resize(nwf, 1.0);
  double far = kNaN;  // the largest position, NaN passed over
  for (double z : zupel_pos)
    if (!std::isnan(z) && (std::isnan(far) || z > far)) far = z;

  // Positions and rows.
  const std::size_t nlines = std::min(zupel_pos.size(), timeg.size());
  const std::vector<double> times(timeg.begin(), timeg.begin() + static_cast<long>(nlines));
  const bool times_rise = column_never_falls(times);
  int row = 1;
  bool at_far_end = false;
  for (std::size_t i = 0; i < nwf; ++i) {
    // The row is used before it is advanced below: the waveform that first returns to 0 still gets
    // the row just finished, and the next one gets the new row.
    y_pos[i] = (row - 1) * s.y_incre;
    // First simulator line later than the shot: binary search when the
    // times never fall (the usual case), else the scan; the same line.
    const int jj = first_row_above(times, times_rise, w.ti[i]);
    if (jj < 0) continue;
    const std::size_t j = static_cast<std::size_t>(jj);
    const double x = zupel_pos[j];
    x_pos[i] = x;
    if (s.i_step_x == 1) {
      // The quotient is narrowed to float so that rounding noise does not hide a grid point: 0.3 /
      // 0.1 is 2.9999999999999996 as a double but 3 as a float. With a step of 2, x = 4 is on the
      // grid (flag 0) and x = 3.1 is not (flag 1). A NaN position equals nothing and gets flag 1.
      const float q = static_cast<float>(x / s.x_incre);
      flag_pos[i] = q == std::trunc(q) ? 0.0 : 1.0;
    }
    // If the farthest position is 0 there is no travel along X, so each waveform placed at 0
    // starts a new row.
    if (x == far && x == 0.0) {
      ++row;
      at_far_end = false;
    } else if (x == far) {
      // A row ends only on reaching 0 after the far end. For 0, 2, 4, 4, 2, 0 the row goes up
      // once, at the last 0; staying at 0 adds no more, because the mark is cleared.
      at_far_end = true;
    } else if (x == 0.0 && at_far_end) {
      ++row;
      at_far_end = false;
    }
  }

  // Groups of one position.
  std::string text = cscan_header();
  groups = 0;
  std::array<std::vector<double>, 9> group;  // X, Y, T, att 1-4, velocity, noise
  auto flush = [&] {
    // Consecutive moving waveforms call this repeatedly; only the first call after a group writes
    // a line.
    if (group[0].empty()) return;
    double mean[9], sd[9];
    for (int k = 0; k < 9; ++k) mean_sd(group[k], mean[k], sd[k]);
    double rel[7];
    // X and Y are skipped by the offset of 2. A velocity mean of 5.9 with sd 0.059 gives 1.0
    // percent.
    for (int k = 0; k < 7; ++k) rel[k] = 100.0 * sd[k + 2] / mean[k + 2];
    text += rt::fmt("(9(1X,F10.2),7(1X,F10.1))", mean[0], mean[1], mean[2], mean[3], mean[4], mean[5],
                    mean[6], mean[7], mean[8], rel[0], rel[1], rel[2], rel[3], rel[4], rel[5], rel[6]);
    if (text.back() != '\n') text += '\n';
    ++groups;
    for (auto& g : group) g.clear();
  };
  int c = 0;
  // Starts at waveform number reject_wfm, index 3 for a count of 4. The lower bound of 1 keeps a
  // count of 0 from wrapping the unsigned index.
  for (std::size_t i = static_cast<std::size_t>(std::max(s.reject_wfm, 1)) - 1; i < nwf; ++i) {
    if (flag_pos[i] == 1.0) {
      c = 0;
      flush();
    } else if (flag_pos[i] == 0.0) {
      // With a count of 4, a run of seven stationary waveforms loses its first four, which are
      // marked 1 for the caller, and the last three form the group. The discarded ones skip the
      // flush, so they write no line themselves.
      ++c;
      if (c <= s.reject_wfm) {
        flag_pos[i] = 1.0;
        continue;
      }
      const double v[9] = {x_pos[i],    y_pos[i],    w.t[i],   w.att[i][0], w.att[i][1],
                           w.att[i][2], w.att[i][3], w.vel[i], w.noise[i]};
      for (int k = 0; k < 9; ++k) group[k].push_back(v[k]);
    }
  }
  flush();  // the group still pending after the last waveform
  return text;
}

bool cscan_rebuild(const fs::path& folder, const std::string& output_name, const fs::path& simulator_file,
                   int nwfg, int col, const std::vector<double>& timeg, const CscanWaveforms& w,
                   const CscanSettings& s, std::vector<double>& x_pos, std::vector<double>& y_pos,
                   std::vector<double>& flag_pos, fs::path& table, std::string& message) {
  std::vector<double> raw;
  if (!read_zupel_positions(simulator_file, nwfg, col, raw, message)) return false;
  const std::vector<double> pos = quantise_positions(raw);
  int groups = 0;
  const std::string text = cscan_table(pos, timeg, w, s, x_pos, y_pos, flag_pos, groups);
  // The path is set before the checks, so the caller has it even when the write fails. By then the
  // position vectors have been updated as well.
  table = folder / ("cscan_" + output_name);
  if (const std::string problem = rt::outside_folder_problem(folder, table); !problem.empty()) {
    message = "Cannot write the C-scan table: " + problem;
    return false;
  }
  if (!rt::write_file_atomic(rt::Within(folder), table, text)) {
    message = "Cannot write the C-scan table " + table.string();
    return false;
  }
  return true;
}

}  // namespace brenok
