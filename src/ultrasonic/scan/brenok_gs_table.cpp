// Grain-size summary table of a complete scan (see the header).
#include "ultrasonic/scan/brenok_gs_table.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <optional>
#include <string>
#include <system_error>

#include "core/files.h"
#include "core/state_variables.h"
#include "core/text.h"
#include "plots/gnuplot_scan_report_figs.h"
#include "ultrasonic/brenok_bounds.h"
#include "ultrasonic/brenok_log.h"
#include "ultrasonic/brenok_single_precision.h"
#include "ultrasonic/report/brenok_report_figures.h"
#include "ultrasonic/report/brenok_report_rst.h"
#include "ultrasonic/scan/brenok_scan_names.h"

namespace brenok {

namespace sv = state_variables;
namespace fs = std::filesystem;

namespace {

// Bounds test for a two-dimensional state array. allocated() is asked first so that the bounds of
// an array without storage are not queried, and both bounds are taken from the array itself,
// inclusive, so a lower bound other than 1 works too.
template <class A>
bool has2(const A& a, long s, long i) {
  return a.allocated() && s >= a.lbound(1) && s <= a.ubound(1) && i >= a.lbound(2) && i <= a.ubound(2);
}

fs::path table_path() { return fs::path(std::string(rt::trim(sv::outputfname_deep))); }

fs::path dataset_folder() { return fs::path(std::string(rt::trim(sv::fname(19)))); }

// The table, complete or not at all, inside the dataset folder and not
// through a symbolic link; false with a "?? " line naming it otherwise.
bool write_table(const fs::path& path, const std::string& content, int idd) {
  // The folder check comes before the writer is opened, so a path it refuses is not touched. A
  // failed commit puts its error in the same string, and one log line serves both cases.
  std::string problem = rt::outside_folder_problem(dataset_folder(), path);
  if (problem.empty()) {
    rt::AtomicWriter out(rt::Within(dataset_folder()), path);
    out.put(content);
    if (!out.commit()) problem = out.error();
  }
  if (problem.empty()) return true;
  log_message("?? The grain size table is not written: " + problem + ".", idd);
  return false;
}

// Returns an empty string when the index has no entry for the current file, which
// gs_results_section takes as "append nothing".
std::string result_page() {
  return has(sv::c_index_file1, sv::i_mm_mult_proc)
             ? std::string(rt::trim(sv::c_index_file1(sv::i_mm_mult_proc)))
             : std::string();
}

// While g_stem_set is false the stem is derived again from fname(1) at each request. After the
// first use_table_stem the stored text stays in force, even when fname(1) changes, until the next
// call.
std::string g_stem;
bool g_stem_set = false;

}  // namespace

// fname(1) must already name the new file, and the stem is stored before the figure name is built
// because table_suffix_in_use reads it. With fname(1) "x_y_01.ascan" and stem "x_y_01_2_" the
// suffix is "2_" and the figures are named from "x_y_01_2.ascan".
void use_table_stem(const std::string& stem) {
  g_stem = stem;
  g_stem_set = true;
  // The figures named from the file's report stem take the same suffix.
  use_figure_name(sv::fname(1), scan_names::suffixed_ascan(sv::fname(1), table_suffix_in_use()));
}

// The reference points at the shared g_stem, which a later call can overwrite, so a caller that
// needs the value for longer takes a copy, as gs_table_finish does.
const std::string& table_stem_in_use() {
  if (!g_stem_set) g_stem = scan_names::table_stem(sv::fname(1));
  return g_stem;
}

std::string table_suffix_in_use() {
  const std::string& s = table_stem_in_use();
  const std::string own = scan_names::table_stem(sv::fname(1));
  // Only a suffix distinct_table_stem adds ("2_", "3_", ...) to this file's
  // own stem counts: a stem left from another file or scan gives none.
  if (own.empty() || s.size() < own.size() + 2 || !s.starts_with(own) || s.back() != '_') return {};
  // Own stem "x_y_01_" (7 characters) and "x_y_01_2_" (9) pass the length test and leave "2_".
  const std::string suffix = s.substr(own.size());
  // The closing "_" is kept out of the digit test, and the length test guarantees at least one
  // character before it. "x_y_01_b_" therefore gives no suffix.
  if (!std::all_of(suffix.begin(), suffix.end() - 1, [](char c) { return c >= '0' && c <= '9'; })) return {};
  return suffix;
}

std::string distinct_table_stem(const std::string& stem, const std::vector<std::string>& taken) {
  // The signal-to-noise and fit-figure names write the stem with every "_"
  // made "-": stems that are equal in that form collide too ("x-y_01_" and
  // "x_y_01_"), not only equal stems.
  auto dashed = [](std::string s) { return rt::replace_all(s, '_', '-'); };
  // Compares file names without their folders, in the form <stem>GS.txt, so the paths in taken
  // must be those of the per-file copies that gs_table_finish writes.
  auto used = [&](const std::string& s) {
    const std::string name = dashed(s + "GS.txt");
    for (const std::string& t : taken)
      if (dashed(fs::path(t).filename().string()) == name) return true;
    return false;
  };
  std::string s = stem;
  // Each trial is built from the original stem, not from the previous trial: after "x_y_01_2_"
  // comes "x_y_01_3_". The loop ends because taken is finite and each n gives a new name.
  for (int n = 2; used(s); ++n) s = stem + std::to_string(n) + "_";
  return s;
}

std::string gs_table_header() {
  return "Time(sec) Temperature(C)  Waveform  Grain_size(um) Stdev_Grain_size(um) FreqDepParam.  "
         "Stdev_FreqDepParam. Confidence SuccessRate";
}

std::string gs_table_row(double ti, double t, int i, double gs, double std_gs, double bp, double std_bp,
                         double confidence, int n) {
  // The mean confidence takes the third F12.8 field. The step count goes in as a double because
  // the last field is F12.3, so 4 steps are written as 4.000.
  return fmtl("(2F12.3,I6,2F12.3,3F12.8,F12.3)", f4(ti), f4(t), i, f4(gs), f4(std_gs), f4(bp), f4(std_bp),
              confidence, static_cast<double>(n));
}

bool gs_table_create(int idd) { return write_table(table_path(), gs_table_header() + "\r\n", idd); }

// Works in two passes: the first turns the sums into means and gathers the squared deviations, the
// second forms the deviations and the rows. The means overwrite the sums in place, so the sums
// must be filled afresh before another call, or they would be divided by the weight twice.
int gs_table_rows(int idd, bool* written) {
  if (written) *written = true;
  if (sv::i_mode_calc != 2) {
    std::error_code ec;
    // symlink_status does not follow a link, so a dangling link counts as present and is left
    // alone. The test of written stands last so that the write is tried even when the caller
    // passed no pointer.
    if (!fs::exists(fs::symlink_status(table_path(), ec)) && !write_table(table_path(), "", idd) && written)
      *written = false;
    return 0;
  }
  // The whole table is written again, header and rows, in one go.
  std::string text = gs_table_header() + "\r\n";
  // With wf1 1, wend 100 and hfac 5 the last waveform is 94. When last falls below first both
  // loops are skipped and the table holds its header alone.
  const int first = sv::wf1, last = sv::wend - sv::hfac - 1;
  // The squares are accumulated with +=, so they must start at zero. Clearing the whole arrays
  // also removes deviations left by an earlier file for waveforms that are skipped here.
  for (auto* a : {&sv::num_std, &sv::num_std1, &sv::std_deep_gs, &sv::std_deep_bp})
    if (a->allocated()) std::fill(a->data(), a->data() + a->size(), 0.0);
  // A waveform that lies outside one of these arrays is skipped in both passes rather than read or
  // written out of range.
  auto usable = [](int i) {
    return has(sv::deep_d_confidence, i) && has(sv::deep_gs, i) && has(sv::deep_bp, i) &&
           has(sv::ind_d_conf, i) && has(sv::num_std, i) && has(sv::num_std1, i) && has(sv::std_deep_gs, i) &&
           has(sv::std_deep_bp, i);
  };
  for (int i = first; i <= last; ++i) {
    if (!usable(i)) continue;
    const double W = sv::deep_d_confidence(i);
    // No weight means no mean: skipping avoids 0/0 and leaves the entries as they were.
    if (W == 0.0) continue;
    // For confidences 1 and 3 with grain sizes 20 and 24 the weighted sum is 92, the weight 4 and
    // the mean 23.
    sv::deep_gs(i) /= W;
    sv::deep_bp(i) /= W;
    for (int s = 1; s <= sv::total_scan; ++s) {
      // A step with zero d_confidence is left out of the squares. The weight of the others comes
      // from d_conf_scan, not from the array tested here.
      if (!has2(sv::d_confidence, s, i) || sv::d_confidence(s, i) == 0.0) continue;
      const double c = sv::d_conf_scan(s, i);
      sv::num_std(i) += c * std::pow(sv::d_gs_scan(s, i) - sv::deep_gs(i), 2);
      sv::num_std1(i) += c * std::pow(sv::d_bp_scan(s, i) - sv::deep_bp(i), 2);
    }
  }
  int r = 0;
  for (int i = first; i <= last; ++i) {
    if (!usable(i)) continue;
    const double W = sv::deep_d_confidence(i);
    const int n = sv::ind_d_conf(i);
    if (W == 0.0 || n <= 0) continue;
    // Counted before the two-step test below, so r can exceed the number of rows in the table.
    ++r;
    // The factor (n - 1) / n is the small-sample correction of a weighted variance. In the example
    // of 1 and 3 the squares sum to 1 * 9 + 3 * 1 = 12, V is 4 * 1 / 2 = 2 and the deviation is
    // sqrt(6), about 2.45.
    const double V = W * (n - 1) / n;
    sv::std_deep_gs(i) = std::sqrt(sv::num_std(i) / V);
    sv::std_deep_bp(i) = std::sqrt(sv::num_std1(i) / V);
    // One contributing step leaves no deviation: V is 0, and the sum of
    // squares is 0 or, after the rounding of the mean, a few ulps (which
    // would give Infinity rather than 0/0).
    if (n < 2 || !std::isfinite(sv::std_deep_gs(i))) continue;
    text += gs_table_row(sv::ti(i), sv::t(i), i, sv::deep_gs(i), sv::std_deep_gs(i), sv::deep_bp(i),
                         sv::std_deep_bp(i), W / n, n) +
            "\r\n";
  }
  if (!write_table(table_path(), text, idd) && written) *written = false;
  return r;
}

// The table is read back and written whole, so the copy has the same content. A failed copy is
// logged and does not stop the rest. The figures are drawn before the results section because that
// section looks for the grain-size figure on disk.
void gs_table_finish(int r, int idd) {
  const std::string S = table_stem_in_use();
  const fs::path copy = dataset_folder() / (S + "GS.txt");
  const std::optional<std::string> table = rt::read_file(table_path());
  if (!table) log_message("?? The grain size table cannot be copied to " + copy.string() + ".", idd);
  else (void)write_table(copy, *table, idd);
  if (r > 2)
    (void)gnuplot::gnuconfig102(table_path().string(), S, sv::ope_system, rt::trim(sv::version),
                                sv::total_scan);
  gs_results_section(idd);
}

void gs_results_section(int idd) {
  const std::string S = table_stem_in_use();
  const std::string T = scan_names::temperature_stem(sv::dilfile);
  // This one figure, under its plain name or its report image name, decides the layout of the
  // whole section. The paths are relative, so the working directory must be the one that holds
  // reporting.
  const bool figure = fs::exists("reporting/source/content/images/" + S + "GS.png") ||
                      fs::exists("reporting/source/content/images/" + report_image_name(S + "GS.png"));
  RstPage p;
  p.raw_latex({"     \\newpage"}).empty(2).heading("Results summary", '=', 15).empty();
  if (figure) {
    (void)add_figure(p, T + "-TempProf.png", "     :scale: 80%");
    (void)add_figure(p.empty(), S + "GS.png", "     :scale: 85%");
    p.empty().raw_latex({"     \\clearpage", "     \\newpage"}).empty(2);
    (void)add_figure(p, S + "b.png", "     :scale: 80%");
    (void)add_figure(p.empty(), S + "GS_CONF.png", "     :scale: 85%");
    p.empty().raw_latex({"     \\clearpage", "     \\newpage"}).empty(2);
  } else {
    p.line("* **TEMPERATURE PROFILE**").empty();
    (void)add_figure(p, T + "-TempProf.png", "");
    p.empty();
    p.raw_latex({"     \\clearpage", "     \\newpage"}).empty(2);
    p.line("* **GRAIN SIZE**").empty().line("No data found during the scanning.").empty(2);
    p.line("* **CONFIDENCE INDEX**").empty().line("No data found during the scanning.").empty(3);
  }
  const std::string page = result_page();
  if (!page.empty() && !p.append(page))
    log_message("?? The report page " + page + " cannot be written.", idd);
}

}  // namespace brenok
