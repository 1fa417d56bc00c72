/*
 * Simulates how a constant bias of a thickness gauge shifts the fraction derived from echo delays
 * in a moving plate. fraction_study loads a calibration and a thickness table, then for nine
 * biases draws the temperature and thickness of every shot, turns them into a delay, and works
 * back from running averages to a velocity and a fraction. Calibration look-ups take the nearest
 * row and do not interpolate. One random state runs through the whole study, so the order of the
 * draws is part of the result.
 */
#include "console/module_select_fraction.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <vector>

#include "console/calcbox_number_lines.h"
#include "core/console.h"
#include "core/files.h"
#include "core/format.h"
#include "numerics/mathbox_random.h"
#include "services/editbox_progress.h"
#include "services/editbox_services.h"

namespace module_select {

namespace {

namespace fs = std::filesystem;

constexpr double kPlateSpeed = 110.0;  // m/min
constexpr double kRepetition = 50.0;   // shots per second
constexpr int kEcho = 4;               // the path is 2 x 4 plate thicknesses
constexpr double kCle = 1.5e-5;        // 1/C
constexpr double kMeanTemp = 802.0;    // C
constexpr double kSigmaTemp = 10.0;    // C
constexpr double kSigmaThick = 1e-5;   // m
constexpr int kSections = 125;
constexpr int kShots = 546;  // shots per 20 m section
// A fixed start makes runs repeatable. It must lie between 1 and kModulus - 1: a state of 0 would
// stay 0 under multiplication.
constexpr std::int32_t kSeed = 123456789;
constexpr std::int64_t kModulus = 2147483647;

std::string path_in(std::string_view folder, std::string_view rest) {
  std::string p = std::string(folder) + std::string(rest);
  editbox::remove_spaces(p, static_cast<int>(p.size()));
  return p;
}

// The data rows of a table file with one header line, `columns` numbers
// each; false with the reader's console line.
bool read_table(const std::string& file, int columns, std::vector<std::vector<double>>& rows) {
  const std::optional<std::string> text = rt::read_file(file);
  if (!text) {
    rt::outln("?? " + file + " cannot be read: the fraction study needs it.");
    return false;
  }
  std::string message;
  if (!parse_fraction_table(*text, file, columns, rows, message)) {
    rt::outln(message);
    return false;
  }
  return true;
}

// The first row j of smallest |1 - x/col(j)| (0-based).
int nearest_row(double x, const double* col, int n) {
  // The distance is relative to the table value and so not symmetric: x = 100 between 80 and 125
  // gives 0.25 and 0.2 and picks 125. The strict comparison below keeps the first row on a tie. n
  // must be at least 1, since col[0] is read before the loop.
  int best = 0;
  double smallest = std::abs(1.0 - x / col[0]);
  for (int j = 1; j < n; ++j) {
    const double r = std::abs(1.0 - x / col[j]);
    if (r < smallest) {
      smallest = r;
      best = j;
    }
  }
  return best;
}

// Searches the extremes, so the column need not be sorted. The answer only triggers a console
// line; the look-up still uses the nearest row.
bool outside(double x, const double* col, int n) {
  const auto [lo, hi] = std::minmax_element(col, col + n);
  return x < *lo || x > *hi;
}

// 16807^k mod 2^31 - 1.
std::int64_t pm_power(long long k) {
  // Square and multiply: k = 5 (binary 101) multiplies in the first and fourth powers, and k = 0
  // gives 1. The factors stay below 2^31, so each product fits 64 bits.
  std::int64_t result = 1, base = 16807;
  while (k > 0) {
    if (k & 1) result = result * base % kModulus;
    base = base * base % kModulus;
    k >>= 1;
  }
  return result;
}

// The table header, one blank and the names.
std::string header_line() {
  return rt::list(std::string("position(m) index true_thick(mm) true_thick_ave(mm) ") +
                  "true_temperature(C) true_velocity(mm_us) meas_delay(us) " +
                  "inst_ave_meas_delay(us) calc_velocity(mm_us) " +
                  "pred_fraction(%) Relerror(%) AbsErr(%) IncrXRay(mm) " + "true_fraction") +
         "\n";
}

bool write_result(const std::string& file, const std::string& text) {
  if (rt::write_file_atomic(file, text)) return true;
  rt::outln("?? " + file + " cannot be written: the fraction study stops.");
  return false;
}

}  // namespace

bool parse_fraction_table(std::string_view text, std::string_view file, int columns,
                          std::vector<std::vector<double>>& rows, std::string& message) {
  // Rows are gathered apart and handed over only at the end, so a refused table leaves the
  // caller's rows as they were.
  std::vector<std::vector<double>> got;
  std::vector<double> v(static_cast<std::size_t>(columns));
  // The first line that data_lines yields is taken as the header; reported line numbers still come
  // from the file.
  bool header = true;
  for (const calcbox::DataLine& line : calcbox::data_lines(text, 0)) {
    if (header) {
      header = false;
      continue;
    }
    if (!calcbox::read_numbers(line.text, v)) {
      message = "?? " + std::string(file) + " line " + std::to_string(line.number) + " cannot be read as " +
                std::to_string(columns) + " numbers: the fraction study stops.";
      return false;
    }
    got.push_back(v);
  }
  if (got.empty()) {
    message = "?? " + std::string(file) + " holds no data line after its header: the fraction study stops.";
    return false;
  }
  rows = std::move(got);
  return true;
}

// The columns are temperature, velocity in mm/us and fraction; the velocity is stored in m/s, so
// 5.2 becomes 5200. When the table is refused the arrays and n_calib stay untouched.
bool read_calib(rt::Array1<double>& t_calib, rt::Array1<double>& v_calib, rt::Array1<double>& f_calib,
                int& n_calib, std::string_view folder) {
  std::vector<std::vector<double>> rows;
  if (!read_table(path_in(folder, "/FIGURES/Calib.dat"), 3, rows)) return false;
  n_calib = static_cast<int>(rows.size());
  t_calib.allocate(n_calib);
  v_calib.allocate(n_calib);
  f_calib.allocate(n_calib);
  for (int j = 1; j <= n_calib; ++j) {
    const auto& r = rows[static_cast<std::size_t>(j - 1)];
    t_calib(j) = r[0];
    v_calib(j) = r[1] * 1000.0;
    f_calib(j) = r[2];
  }
  return true;
}

// Thickness is converted from mm to m, while positions stay in metres. Success guarantees at least
// one row, which fraction_study needs when it reads the last one.
bool read_thicknessline(rt::Array1<double>& d_lengh_line, rt::Array1<double>& d_thick_line, int& n_line,
                        std::string_view folder) {
  std::vector<std::vector<double>> rows;
  if (!read_table(path_in(folder, "/FIGURES/thicknessLine.txt"), 2, rows)) return false;
  n_line = static_cast<int>(rows.size());
  d_lengh_line.allocate(n_line);
  d_thick_line.allocate(n_line);
  for (int j = 1; j <= n_line; ++j) {
    d_lengh_line(j) = rows[static_cast<std::size_t>(j - 1)][0];
    d_thick_line(j) = rows[static_cast<std::size_t>(j - 1)][1] * 0.001;
  }
  return true;
}

// With an empty table vel keeps the caller's value. A temperature outside the table is announced,
// then still answered with the nearest row.
void seach_for_velocity(double temp, double& vel, const rt::Array1<double>& t_calib,
                        const rt::Array1<double>& v_calib, const rt::Array1<double>&, int n_calib) {
  if (n_calib < 1) return;
  if (outside(temp, t_calib.data(), n_calib)) rt::outl("outside band temp");
  vel = v_calib.data()[nearest_row(temp, t_calib.data(), n_calib)];
}

// Searches the velocity column instead and follows the same rules, so the result is one of the
// table's fractions, never a value between two rows.
void seach_for_fract(double vel, double& fract, const rt::Array1<double>&, const rt::Array1<double>& v_calib,
                     const rt::Array1<double>& f_calib, int n_calib) {
  if (n_calib < 1) return;
  if (outside(vel, v_calib.data(), n_calib)) rt::outl("outside band");
  fract = f_calib.data()[nearest_row(vel, v_calib.data(), n_calib)];
}

// Polar method: a point inside the unit circle gives one normal value, and w = 0 is excluded
// because of the logarithm. x1 = x2 = 0.5 gives w = 0.5 and a value 0.83 sigma above the mean. If
// none of the 99 pairs tried fits, the previous value is repeated, or the mean at the first. y1
// must already hold n entries.
void rgauss(double sigma, double mean, int n, rt::Array1<double>& y1) {
  rt::Array1<double> u1, u2;
  u1.allocate(100);
  u2.allocate(100);
  double previous = mean;
  for (int i = 1; i <= n; ++i) {
    mathbox::rand_double_generator(100, u1);
    mathbox::rand_double_generator(100, u2);
    bool found = false;
    for (int j = 1; j <= 99 && !found; ++j) {
      const double x1 = 2.0 * u1(j) - 1.0, x2 = 2.0 * u2(j) - 1.0;
      const double w = x1 * x1 + x2 * x2;
      if (w > 0.0 && w < 1.0) {
        previous = mean + sigma * x1 * std::sqrt(-2.0 * std::log(w) / w);
        found = true;
      }
    }
    if (!found) rt::outl("seed out of bound");
    y1(i) = previous;
  }
}

// Reaches the state k steps ahead with one product instead of k generator calls; k = 0 returns a
// valid seed unchanged.
std::int32_t park_miller_skip(std::int32_t seed, long long k) {
  return static_cast<std::int32_t>(static_cast<std::int64_t>(seed) * pm_power(k) % kModulus);
}

// Rounding comes before the conversion to int because b * 1e6 may land just beside a whole number:
// -5.9999999 must give "-6", not "-5". The blanks that pad the three-character field are removed
// for use in file names.
std::string bias_name(double bias_um) {
  std::string s = rt::fmt("(1I3)", static_cast<int>(std::lround(bias_um)));
  if (s.ends_with('\n')) s.pop_back();
  editbox::remove_spaces(s, static_cast<int>(s.size()));
  return s;
}

int fraction_study(std::string_view folder, bool literal) {
  rt::outl("run fraction routine");
  std::int32_t seed = kSeed;
  rt::Array1<double> t_calib, v_calib, f_calib, d_lengh_line, d_thick_line;
  int n_calib = 0, n_line = 0;
  if (!read_calib(t_calib, v_calib, f_calib, n_calib, folder)) return 1;
  if (!read_thicknessline(d_lengh_line, d_thick_line, n_line, folder)) return 1;
  std::error_code ec;
  if (!fs::is_directory(std::string(folder), ec)) {
    rt::outln("?? " + std::string(folder) + " is not a folder: the fraction study has nowhere to write.");
    return 1;
  }

  // The first row at or past a position: the first row whose running
  // maximum of positions reaches it (the running maximum first reaches a
  // value on a row that itself holds it).
  std::vector<double> reach(static_cast<std::size_t>(n_line));
  // The running maximum never decreases, which the binary search below requires even if positions
  // step back. Positions 0, 5, 3, 8 become 0, 5, 5, 8: a search for 4 finds the second row, one
  // for 5.5 the fourth.
  for (int j = 0; j < n_line; ++j)
    reach[static_cast<std::size_t>(j)] =
        j == 0 ? d_lengh_line(1) : std::max(reach[j - 1], d_lengh_line(j + 1));
  // Thermal expansion from the table's thickness to the mean temperature: 1 + 1.5e-5 * 802 =
  // 1.01203, so 10 mm become 10.12 mm. The temperature of the single shot does not enter.
  const double hot = 1.0 + kCle * kMeanTemp;
  const double per_metre = kRepetition / (kPlateSpeed / 60.0);
  const double path = 2.0 * kEcho;
  // The thickness draw of shot i is value i of 546: skip 2(i - 1) uniforms
  // before it and 2(546 - i) after it.
  std::vector<std::int64_t> skip(2 * kShots + 1);
  for (std::size_t k = 0; k < skip.size(); ++k) skip[k] = pm_power(static_cast<long long>(k));

  rt::Array1<double> temps, thick_all, one;
  temps.allocate(kShots);
  thick_all.allocate(kShots);
  one.allocate(1);
  // Without a qualifying row at the very first shot the last row is used.
  double h = d_thick_line(n_line) * hot;

  const std::string header = header_line();
  std::string biases;
  for (int m = 0; m <= 8; ++m) {
    // The bias in metres runs from -8 um at m = 0 through 0 at m = 4 to +8 um at m = 8.
    const double b = m * 2e-6 - 8e-6;
    const std::string name = bias_name(b * 1e6);
    biases += (m == 0 ? "" : ", ") + name;
    const std::string error_file = path_in(folder, "/ERROR_end_of_section20m_" + name + ".dat");
    const std::string shot_file = path_in(folder, "/thickness_line_fraction_" + name + ".dat");
    std::string error_text = header, shot_text = header;
    shot_text.reserve(static_cast<std::size_t>(kSections) * kShots * 340);

    // The reference fraction belongs to the mean temperature and is the same for every bias;
    // errors are measured against it, not against the fraction at the shot's own temperature.
    double v_true_mean = 0.0, f_true = 0.0;
    seach_for_velocity(kMeanTemp, v_true_mean, t_calib, v_calib, f_calib, n_calib);
    seach_for_fract(v_true_mean, f_true, t_calib, v_calib, f_calib, n_calib);
    double p = 0.0;
    for (int k = 1; k <= kSections; ++k) {
      editbox::advbar(k, kSections);
      // The section's temperatures are drawn in one block before its thicknesses, from the same
      // seed. The seed is not reset between sections or biases, so swapping or adding draws
      // changes all later values.
      mathbox::r8_normal_ab(kMeanTemp, kSigmaTemp, seed, temps, kShots);
      // The sums restart here, so the running averages cover the current section only.
      double sum_gauge = 0.0, sum_true = 0.0, sum_delay = 0.0;
      std::string line;
      for (int i = 1; i <= kShots; ++i) {
        // p still holds the position of the previous shot, or 0 at the start of a bias. Past the
        // last row the search finds nothing and h keeps its latest thickness.
        const auto row = std::lower_bound(reach.begin(), reach.end(), p);
        if (row != reach.end()) h = d_thick_line.data()[row - reach.begin()] * hot;
        double thick = 0.0;
        // Both branches use 1092 uniforms per shot and leave the same seed. For shot 3 the short
        // one skips 4, draws 2 and skips 1086, while the literal one draws all 546 values and
        // keeps the third.
        if (literal) {
          mathbox::r8_normal_ab(h, kSigmaThick, seed, thick_all, kShots);
          thick = thick_all(i);
        } else {
          seed = static_cast<std::int32_t>(seed * skip[static_cast<std::size_t>(2 * (i - 1))] % kModulus);
          mathbox::r8_normal_ab(h, kSigmaThick, seed, one, 1);
          thick = one(1);
          seed =
              static_cast<std::int32_t>(seed * skip[static_cast<std::size_t>(2 * (kShots - i))] % kModulus);
        }
        // The gauge reads the nominal hot thickness plus the bias; the random scatter enters only
        // thick and, through it, the delay.
        const double gauge = h + b;
        sum_gauge += gauge;
        const double gauge_ave = sum_gauge / i;
        const double temp = temps(i);
        double v_true = 0.0;
        seach_for_velocity(temp, v_true, t_calib, v_calib, f_calib, n_calib);
        const double delay = path * thick / v_true;
        sum_delay += delay;
        sum_true += thick;
        const double delay_ave = sum_delay / i, true_ave = sum_true / i;
        const double position = ((k - 1) * kShots + i) / per_metre;
        p = position;
        // The gauge bias passes straight into the velocity: with 10 mm, 5000 m/s and a delay of 16
        // us, a bias of 8 um gives 8 * 0.010008 / 16e-6 = 5004 m/s.
        const double v_calc = path * gauge_ave / delay_ave;
        double f_pred = 0.0;
        seach_for_fract(v_calc, f_pred, t_calib, v_calib, f_calib, n_calib);
        const double error = std::abs(f_true - f_pred);
        // The order must match the fourteen names of header_line. Lengths leave in mm, delays in
        // us, velocities in mm/us and fractions in percent, except the position in metres and the
        // last column, which stays a plain fraction.
        const rt::Item items[] = {position,
                                  i,
                                  thick * 1000.0,
                                  true_ave * 1000.0,
                                  temp,
                                  v_true * 0.001,
                                  delay * 1e6,
                                  delay_ave * 1e6,
                                  v_calc * 0.001,
                                  f_pred * 100.0,
                                  std::abs((f_true - f_pred) / f_true) * 100.0,
                                  error * 100.0,
                                  gauge_ave * 1000.0,
                                  f_true};
        line = rt::list_record(items);
        line += '\n';
        shot_text += line;
      }
      // line still holds the last shot, whose running averages cover the whole section.
      error_text += line;
    }
    // Both texts of a bias are written once all its sections are done; a failed write ends the
    // study and leaves the files of earlier biases in place.
    if (!write_result(shot_file, shot_text) || !write_result(error_file, error_text)) return 1;
  }
  // The program ends here: the last line says what it left and where.
  rt::outln(">> Fraction study done: 18 files in " + path_in(folder, "") +
            ": thickness_line_fraction_<b>.dat (every shot) and ERROR_end_of_section20m_<b>.dat (every 20 m "
            "section) for the gauge biases b = " +
            biases + " um.");
  return 0;
}

// std::exit does not return, so the menu is not reached again; the study's 0 or 1 becomes the exit
// status of the program.
void ostrel_fraction() { std::exit(fraction_study()); }

}  // namespace module_select
