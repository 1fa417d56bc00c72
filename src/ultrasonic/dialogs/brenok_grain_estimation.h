// brenok: the computation behind the "Grain size estimation" dialog. The
// measured attenuation spectra of m consecutive waveforms are averaged, the
// averaged spectrum is written beside the data, and the mean grain size is
// found by fitting the spectrum in normalised form (x = 2 pi f d / v,
// y = alpha d / 8.68, log-log residuals) against two master curves: the
// Stanke-Kino curve at the test temperature and the finite-element table of
// the installation. Trial sizes run from 1 to 200 um in steps of 1 um.
//
// Nothing here reads window state: the dialog hands the spectra and the
// field texts in, these functions return a status and a message.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace brenok {

// Name of the averaged spectrum file: folder name, "SE", echo, "_att-WF",
// waveform, "-T", temperature (C) and "C-V", velocity (m/s), "mps.txt", the
// two numbers truncated towards zero, every blank removed.
// ("day1", 2, 40, 1012.6, 5741.9) gives "day1SE2_att-WF40-T1012C-V5741mps.txt".
std::string attenuation_spectrum_name(std::string_view folder_name, int echo, int wf, double temp_c,
                                      double vel_mps);

// A master curve: normalised frequency x and normalised attenuation a per row.
struct MasterCurve {
  std::vector<double> x, a;
  bool never_falls = false;  // x holds numbers only and no row is below the previous one
};

// True when the column holds numbers only and never falls.
bool column_never_falls(const std::vector<double>& col);
// 0-based index of the first row whose value is greater than v, or -1.
// With never_falls a binary search, otherwise a scan from the first row;
// both give the same row.
int first_row_above(const std::vector<double>& col, bool never_falls, double v);

// Reads `rows` rows of two numbers (free format) after `skip` lines of the
// text of a master curve; label names it in messages. A text that ends early
// or holds a row that is not two numbers gives false (curve unchanged) and a
// message naming the label and the line.
[[nodiscard]] bool parse_master_curve(std::string_view text, std::string_view label, int skip, int rows,
                                      MasterCurve& curve, std::string& message);
// The same over the file path; a file that cannot be read gives false and a
// message naming it.
[[nodiscard]] bool read_master_curve(const std::filesystem::path& path, int skip, int rows,
                                     MasterCurve& curve, std::string& message);

// Residual sums R(j), j = 1..200 (index j - 1): over the points i >= 2 (the
// first point never enters) with lo <= f(i) <= hi, x = 6.28318 f 1e6 d / v
// with d = j 1e-6 m and v in m/s, y = mean(i) 1e3 d / 8.68, the model value
// the a of the first row with x greater than the point's; a point beyond the
// last row adds nothing. allow_binary = false forces the linear scan.
std::vector<double> grain_residuals(const std::vector<double>& f, const std::vector<double>& mean, double lo,
                                    double hi, double v_mps, const MasterCurve& curve,
                                    bool allow_binary = true);

// Size (um, 1..200) of the smallest sum: sums that are not numbers are passed
// over, ties take the first; 0 when no sum is a number.
int best_grain_size(const std::vector<double>& r);

// The dialog's five entries.
struct AttenuationFields {
  int m = 0;             // "   Average #"
  double fmin = 0.0;     // "Min. Freq. (MHz)"
  double fmax = 0.0;     // "Max. Freq. (MHz)"
  double v_temp = 0.0;   // " Velocity (m/s)"
  double off_att = 0.0;  // "  Att.Offset (dB/mm)"
};

// Reads the entries (rt::read_one_number). An entry that is not one (finite)
// number ("1,5", "2*3", "5/" refused), m < 1 or
// an averaged range past the last waveform (w0 + m - 1 > nwf) gives false and
// a message naming the entry; the output is then unchanged.
[[nodiscard]] bool read_attenuation_fields(std::string_view average, std::string_view fmin,
                                           std::string_view fmax, std::string_view velocity,
                                           std::string_view offset, int w0, int nwf, AttenuationFields& out,
                                           std::string& message);

struct AttenuationFitInput {
  std::vector<double> f;                 // frequency of each point (MHz), n points
  std::vector<std::vector<double>> att;  // one column of n attenuations (dB/mm) per averaged waveform
  AttenuationFields fields;              // m must equal att.size()
  double vel_last = 0.0;                 // measured velocity of the last averaged waveform (mm/us)
  double temp_last = 0.0;                // its temperature (C): the Stanke-Kino curve's
  int mat = 0;                           // material of the dataset
  std::filesystem::path folder;          // dataset folder: all result files go there
  std::string spectrum_name;             // attenuation_spectrum_name(...)
  std::filesystem::path fem_table;       // finite-element master curve (3984 rows read)
  std::filesystem::path rejected_file;   // points outside the band ("./bin/tmp/Att_exp_temp.txt")
};

struct AttenuationFitResult {
  std::vector<double> mean, sd;       // averaged spectrum (offset in the mean) and its deviation
  std::vector<double> r_kino, r_fem;  // the 200 residual sums of each curve
  int d1 = 0, d2 = 0;                 // best sizes (um): Stanke-Kino, finite element
  double r1 = 0.0, r2 = 0.0;          // their sums
  std::filesystem::path spectrum, model, residual, residual_fem, norm_stanke, norm_vemrod;
};

// Averages, fits and writes the six result files ("Model_", "Residual_",
// "Residualfem_", "NormAttExpStanke_", "NormAttExpVemrod_" + spectrum name
// and the spectrum itself) and the rejected-points file. Bad input (sizes
// that do not match, m < 1, no point of the band, a short or unreadable
// master curve) gives false and a message, with nothing written.
[[nodiscard]] bool attenuation_fit(const AttenuationFitInput& in, AttenuationFitResult& out,
                                   std::string& message);

}  // namespace brenok
