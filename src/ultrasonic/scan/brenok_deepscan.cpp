// The complete scan (see the header).
#include "ultrasonic/scan/brenok_deepscan.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <string>
#include <system_error>

#include "core/files.h"
#include "core/format.h"
#include "core/state_variables.h"
#include "core/text.h"
#include "core/text_lines.h"
#include "kit/kit.h"
#include "plots/gnuplot_scan_report_figs.h"
#include "plots/gnuplot_stage.h"
#include "services/editbox_services.h"
#include "ultrasonic/brenok_analysis_gain.h"
#include "ultrasonic/brenok_analysis_windowing.h"
#include "ultrasonic/brenok_bounds.h"
#include "ultrasonic/brenok_grading.h"
#include "ultrasonic/brenok_log.h"
#include "ultrasonic/brenok_menus.h"
#include "ultrasonic/brenok_open.h"
#include "ultrasonic/brenok_redraw_preparation.h"
#include "ultrasonic/brenok_reference.h"
#include "ultrasonic/brenok_scan_start.h"
#include "ultrasonic/brenok_single_scan.h"
#include "ultrasonic/brenok_stepping.h"
#include "ultrasonic/report/brenok_report_build.h"
#include "ultrasonic/report/brenok_report_figures.h"
#include "ultrasonic/report/brenok_report_pages.h"
#include "ultrasonic/report/brenok_report_rst.h"
#include "ultrasonic/scan/brenok_gs_table.h"
#include "ultrasonic/scan/brenok_prescan.h"
#include "ultrasonic/scan/brenok_scan_names.h"
#include "ultrasonic/scan/brenok_scan_steps.h"
#include "ultrasonic/scan/brenok_snratio.h"

namespace brenok {

namespace sv = state_variables;
namespace fs = std::filesystem;

namespace {

// Wall-clock seconds by phase. deepscan clears the counters when it starts, the Timer blocks below
// add to them over the files, and total is written last, so it stays 0 while a scan runs and when
// the session folder is refused.
ScanTiming g_timing;

// Adds the wall-clock time of its lifetime to a counter.
class Timer {
 public:
  // Keeps a reference, so the counter must outlive the Timer. The time is added, not assigned:
  // loads of 2 s and 3 s leave 5 s in g_timing.load.
  explicit Timer(double& into) : into_(into), start_(std::chrono::steady_clock::now()) {}
  ~Timer() { into_ += std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count(); }
  Timer(const Timer&) = delete;
  Timer& operator=(const Timer&) = delete;

 private:
  double& into_;
  std::chrono::steady_clock::time_point start_;
};

// A number outside the array gives an empty name, which replace() skips without a message.
std::string page_of(const rt::Array1<std::string>& pages, int k) {
  return has(pages, k) ? std::string(rt::trim(pages(k))) : std::string();
}

void replace(const RstPage& p, const std::string& page, int idd) {
  if (page.empty()) return;
  if (!p.replace(page)) log_message("?? The report page " + page + " cannot be written.", idd);
}

// STOP is noticed here: pending window events (the STOP button) are
// processed first. A STOP pressed while a load, the threshold search or the
// pre-scan ran counts too, though the next pass cleared stop_status.
bool stop_requested() {
  kit::poll();
  return sv::stop_status == 1 || stop_pressed();
}

// An id of 0 is taken as "no such widget" and the call does nothing, so the callers need not test
// it.
void set_progress(int id, double percent) {
  if (id != 0) kit::swgval(id, percent);
}

// ---------------------------------------------------------------- per-file scan

void release_step_arrays() {
  // The same arrays as in allocate_step_arrays; one added there has to be added here too. Called
  // after the table is written and also when STOP ends the loops.
  for (auto* a :
       {&sv::d_bp_scan, &sv::d_gs_scan, &sv::d_conf_scan, &sv::d_confidence, &sv::dc_fl_cri_ligh,
        &sv::dc_fl_cri_sync, &sv::dc_fl_cri_bs, &sv::dc_fl_cri_fit, &sv::dc_fl_cri_lnoi, &sv::dc_fl_cri_cal})
    a->release();
  sv::frac_freq.release();
}

// The step arrays hold at least one row: the grading of the pre-scan writes
// row 1 even when no step qualifies.
void allocate_step_arrays() {
  // One row per qualifying step and one column per waveform, so total_scan has to be set from the
  // plan first. mm_scan rises by one per qualifying step and therefore stays within the rows. With
  // total_scan = 0 and nwf = 0 the arrays are 1 x 1.
  const long rows = std::max(sv::total_scan, 1), cols = std::max(sv::nwf, 1);
  for (auto* a : {&sv::d_bp_scan, &sv::d_gs_scan, &sv::d_conf_scan, &sv::d_confidence, &sv::dc_fl_cri_ligh,
                  &sv::dc_fl_cri_sync, &sv::dc_fl_cri_bs, &sv::dc_fl_cri_fit, &sv::dc_fl_cri_lnoi,
                  &sv::dc_fl_cri_cal}) {
    a->release();
    a->allocate(rows, cols);
  }
  sv::frac_freq.release();
  sv::frac_freq.allocate(rows);
}

// The signal-to-noise figure of the step (made side by side with the fit
// figure, see run_step).
void signal_to_noise_figure() {
  const std::string ascan = scan_names::suffixed_ascan(sv::fname(1), table_suffix_in_use());
  (void)gnuplot::gnuconfig104(ascan, sv::version, sv::d_th_n, sv::d_th_sn, sv::d_th_bs, sv::d_th_err,
                              sv::mm_scan, sv::lcut, sv::hcut, sv::cren, sv::ope_system);
}

// Runs after the figure has been drawn, because it looks for the image on disk. The image counts
// as present under its plain name or under the name report_image_name gives it; if neither exists
// the section says "No file found" rather than pointing to a missing picture.
void signal_to_noise_page(const std::string& detail, int idd) {
  const std::string ascan = scan_names::suffixed_ascan(sv::fname(1), table_suffix_in_use());
  const std::string f1 = scan_names::sn_figure(ascan, sv::cren, sv::lcut);
  RstPage p;
  p.empty(2).line("Signal to Noise ").rule('"', 24).empty();
  // f1 names the image from reporting/source/.
  const std::string image = f1.substr(std::string_view("content/images/").size());
  if (fs::exists("reporting/source/" + f1 + ".png") ||
      fs::exists("reporting/source/content/images/" + report_image_name(image + ".png"))) {
    (void)add_figure(p, image + ".png", "     :scale: 80%");
    (void)add_figure(p.empty(), image + "-ConfInd.png", "     :scale: 80%");
    p.empty();
  } else {
    p.line("No file found").empty();
  }
  p.raw_latex({"     \\clearpage", "     \\newpage"}).empty(3);
  append_report_page(p, detail, idd);
}

// The gain sums, the signal-to-noise table and the fit figure of the step.
std::string fit_figure(int idd) {
  // Count and sum for the mean gain of the file: goto_deepscan zeroes both before the loops and
  // divides after them. With three fitted steps summing to 4.5 the mean becomes 1.5. Steps with
  // too few accepted waveforms never get here and do not weigh on it.
  ++sv::n_ave_gain_b;
  sv::mm_dum = 2;
  sv::ave_gain_b += sv::gain_b;
  write_sn_ratio(idd);
  const std::string fit = scan_names::suffixed_result(sv::outputfname, sv::fname(18), table_suffix_in_use());
  (void)gnuplot::gnuconfig104bis(fit, sv::version, sv::d_th_n, sv::d_th_sn, sv::d_th_bs, sv::d_th_err,
                                 sv::mm_scan, sv::lcut, sv::hcut, sv::ope_system, sv::ti_ref, sv::ws);
  return fit;
}

void fit_page(const std::string& fit, const std::string& detail, int idd) {
  const std::string n2 = scan_names::dashed(fit);
  RstPage p;
  p.empty(3).raw_latex({"     \\clearpage", "     \\newpage"}).empty();
  // With lcut = 4 and hcut = 12 this reads "Fmax = 12.0MHz  (Bandwidth  8.0 MHz)". The rule below
  // has to be at least as long as the title for reStructuredText to take it as a heading; 57
  // leaves room.
  p.line(fmtl("('Fmax = ',F4.1,'MHz  (Bandwidth ',F4.1,' MHz)')", sv::hcut, sv::hcut - sv::lcut));
  p.rule('"', 57).empty(2);
  p.empty(2).line("*  **Attenuation fitting**").empty();
  (void)add_figure(p, n2 + "-fit.png", "     :scale: 90%", "No file found.");
  p.empty(2);
  append_report_page(p, detail, idd);
  // Bandwidth test: more than 90 % of the fits ran past the measured band
  // (against the single-precision 0.9, so exactly 0.9 fails the window).
  if (has(sv::frac_freq, sv::mm_scan) && sv::frac_freq(sv::mm_scan) > static_cast<double>(0.9f)) {
    // Ends the computing for the rest of this window: run_step sees i_frac_freq = 1 and skips the
    // chain for the later, still numbered steps, and good_waveform = 0 makes their lines show no
    // accepted waveform. scan_loops clears i_frac_freq at the next window.
    sv::good_waveform = 0;
    sv::i_frac_freq = 1;
  }
}

// The analysis chain, grading and export of one computed step: the
// procedures SUBMIT runs for a single scan (brenok_scan_start.h).
void compute_step(int idd) {
  // Raised here and not lowered here: the guard in deepscan lowers it when the whole scan ends, so
  // it stays up between steps and files.
  sv::i_deep_scan_running = 1;
  {
    Timer t(g_timing.chain);
    if (sv::flag > 0) readfiles(idd);
    scan_steps().reference_gain(idd);
    scan_steps().single_batch(idd);
  }
  // Set after the chain has run, so the next step of the same window finds both at 1. scan_loops
  // puts them back to 0 at a change of window or echo, where earlier results no longer apply.
  sv::syncwav3_done = 1;
  sv::hpfilt_sing_done = 1;
  scan_steps().grading(idd);
  // flag is tested again because the chain and the grading have run since the first test; a step
  // that ended with flag at 0 or below exports nothing.
  if (sv::flag > 0) scan_steps().export_results(idd);
}

// What scan_loops does after a step: go on, drop the remaining steps of the window, or end all
// three loops.
enum class StepEnd { Next, LeaveWindow, Stop };

// Runs one step of the plan: sets the band, computes and grades, draws the figures, writes their
// pages, then adds one line to the log and one row to the list of scans. lcut, ws and echo must
// already have been set by scan_loops.
StepEnd run_step(const ScanStep& s, const std::string& result, const std::string& detail, int idd) {
  sv::iii_deep = s.step;
  sv::hcut = s.hcut;
  sv::cri = 0.0;
  // Tested before mm_scan is raised, so the numbering has no gaps for skipped steps: of three
  // steps where the second does not qualify, the first and third become 1 and 2. That matches
  // total_scan, which counts qualifying steps. STOP is still answered here.
  if (!s.qualifies) return stop_requested() ? StepEnd::Stop : StepEnd::Next;
  sv::cfilth = fmtl("(F6.2)", sv::hcut);
  sv::ccri = fmtl("(I5)", static_cast<int>(sv::cri));
  ++sv::mm_scan;
  // After a failed bandwidth test the step is not computed, yet it is still numbered, logged and
  // listed below, so the counts go on towards total_scan.
  if (sv::i_frac_freq != 1) {
    compute_step(idd);
    // The step's two figures read the step table alone: gnuplot makes them
    // side by side, and their pages follow in the order of the figures.
    const bool sn = sv::mm_dum == 0, fitted = sv::good_waveform > 2;
    std::string fit;
    {
      // Declared before the figures object and so destroyed after it: the time taken to finish
      // both figures is counted. The block closes before the pages are made, since they look for
      // the image files.
      Timer t(g_timing.figures);
      gnuplot::SideBySide figures;
      // mm_dum is 0 at the start of a window, so the signal-to-noise figure is made once per
      // window, at its first computed step. sn and fitted were read beforehand because mm_dum
      // changes here and fit_page may set good_waveform to 0.
      if (sn) {
        signal_to_noise_figure();
        sv::mm_dum = 1;
      }
      if (fitted) fit = fit_figure(idd);
    }
    if (sn) signal_to_noise_page(detail, idd);
    if (fitted) {
      // Reached with fewer than three accepted waveforms. At hcut = 35.0 exactly the window goes
      // on; at 36.0 it is left, and the return comes before the log line and the list row, so this
      // step has neither although mm_scan has counted it.
      fit_page(fit, detail, idd);
    } else if (sv::hcut > 35.0) {
      // Nothing accepted in a band reaching this high: the wider bands of
      // the window will not do better.
      sv::good_waveform = 0;
      return StepEnd::LeaveWindow;
    }
  }
  // The grading leaves wf at the end of the range: wf - wf1 + 1 waveforms
  // were graded, those the export did not accept are the rejected ones.
  const int rejected = std::max(0, sv::wf - sv::wf1 + 1 - sv::good_waveform);
  // For wf1 = 1, wf = 40 and 12 accepted the line shows Rej. 28 and Acc. 12. If the bandwidth test
  // has just set good_waveform to 0, it shows all 40 as rejected.
  log_message(fmtl("('>> Scan ',I3,'/',I3,' Echo ',I2,' Fmin ',F4.1,' Fmax ',F4.1,' Rej. ',I5,' Acc. ',I5)",
                   sv::mm_scan, sv::total_scan, sv::echo, sv::lcut, sv::hcut, rejected, sv::good_waveform) +
                  "\r",
              idd);
  // Six fields of six characters with one blank between, the same columns as the "======" border
  // that goto_deepscan writes before and after the rows. A change of width here must be made in
  // the border too, or the reStructuredText table breaks.
  append_report_page(RstPage().line(fmtl("(I6,1X,I6,1X,F6.1,1X,F6.1,1X,I6,1X,I6)", sv::mm_scan, sv::echo,
                                         sv::lcut, sv::hcut, rejected, sv::good_waveform)),
                     result, idd);
  // Asked after the row is written, so the step that was running when STOP was pressed is still in
  // the list.
  if (stop_requested()) return StepEnd::Stop;
  set_progress(sv::id_progress1, sv::total_scan > 0 ? sv::mm_scan * 100.0 / sv::total_scan : 0.0);
  return StepEnd::Next;
}

// Returns false when STOP ended the loops.
bool scan_loops(const std::vector<ScanEcho>& plan, const std::string& result, const std::string& detail,
                int idd) {
  // Walks the plan as echo, window, step. Each level publishes its values in the shared state
  // variables before going deeper, since run_step and the analysis chain take them from there and
  // not from the plan.
  for (const ScanEcho& e : plan) {
    sv::i_deep = e.echo;
    RstPage head;
    head.raw_latex({"     \\clearpage", "     \\newpage"}).empty();
    head.line(fmtl("('Echo ',I6)", e.echo)).rule('-', 11).empty(2);
    append_report_page(head, detail, idd);
    sv::imet = 2;
    // For echo 2 this gives echo1 = 3, cren = "    2" and cren1 = "    3". cren also goes into the
    // figure names, so it has to follow echo before any step runs.
    i_select_echo = sv::echo = e.echo;
    sv::echo1 = e.echo + 1;
    sv::cren = fmtl("(I5)", sv::echo);
    sv::cren1 = fmtl("(I5)", sv::echo1);
    sv::syncwav3_done = 0;
    for (const ScanWindow& w : e.windows) {
      sv::ii_deep = w.window;
      sv::lcut = w.lcut;
      sv::ws = w.ws;
      RstPage wh;
      // The Fmin printed is worked out from the window size, not taken from lcut: ws = 0.5 us
      // prints 4.0 MHz.
      wh.line(fmtl("('Fmin = ',F4.1,'MHz   (Wind.Size = ',F4.2,'us)')", 2.0 / sv::ws, sv::ws));
      wh.rule('^', 57).empty(2);
      append_report_page(wh, detail, idd);
      // Fresh start for the window: the signal-to-noise figure becomes due again, and a bandwidth
      // failure in the previous window no longer blocks the steps of this one.
      sv::mm_dum = 0;
      sv::i_frac_freq = 0;
      sv::hpfilt_sing_done = 0;
      for (const ScanStep& s : w.steps) {
        const StepEnd end = run_step(s, result, detail, idd);
        if (end == StepEnd::Stop) return false;
        if (end == StepEnd::LeaveWindow) break;
      }
      // Reached after the last step and after LeaveWindow alike, but not after STOP, which returns
      // from inside the loop.
      sv::hpfilt_sing_done = 0;
      sv::syncwav3_done = 0;
    }
  }
  return true;
}

// ---------------------------------------------------------------- driver

std::string settings_table() {
  // A reStructuredText simple table: the "=" groups fix the columns, and labels are padded to 37
  // characters so that values begin under the second group. A longer label would not fit that
  // layout. Text fields are trimmed and passed through rst_text before they enter the page source.
  const std::string eq = "==================================== =================";
  std::string t = eq + "\n      PARAMETER                            VALUE      \n" + eq + "\n";
  auto row = [&t](std::string_view label, const std::string& value) {
    t += rt::pad(label, 37) + value + "\n";
  };
  auto i2 = [](int v) { return fmtl("(I2)", v); };
  auto tx = [](const std::string& v) { return rst_text(rt::trim(v)); };
  row("Scan type", i2(sv::i_scan_calc));
  row("Advance view", i2(sv::adv_view));
  row("Mode calculation", i2(sv::i_mode_calc));
  row("Plot x axis", i2(sv::var));
  row("Thickness mode", i2(sv::is));
  row("Reference state", i2(sv::i_ref_select));
  row("List Materials", i2(sv::temp_mat));
  row("Calibration", i2(sv::gsmet_t));
  row("Sample thickness (mm)", tx(sv::cei));
  row("Reference grain size at T 0 (um)", tx(sv::cspec0));
  row("Reference temperature T 0 (C)", tx(sv::c_scan_t_ref));
  row("Echo number", tx(sv::cren));
  row("Minimum frequency (Single) (MHz)", tx(sv::c_fmin_request));
  row("Maximum frequency (Single) (MHz)", tx(sv::cfilth));
  row("Minimum signal to noise ratio (#)", tx(sv::c_th_sn));
  row("Maximum error on fitting (%)", tx(sv::c_th_err));
  row("Number of echoes used for delay", tx(sv::c_next_echo));
  row("Minimum frequency (Complete) (MHz)", tx(sv::c_fminscan));
  row("Maximum frequency (Complete) (MHz)", tx(sv::c_fmaxscan));
  row("Minimum number spectrum points", tx(sv::c_point_to_fit));
  row("Sample width of diameter (mm)", tx(sv::cwi));
  row("Reference waveform number (#)", tx(sv::crwn));
  row("Degree of inhomogeneity", tx(sv::ceps_l));
  row("Temperature dependance factor", tx(sv::cgamma_fac));
  row("Temperature dependance exponent", tx(sv::cgamma_exp));
  return t + eq;
}

// Whether a GS table of the scan holds a point the summary figure draws: a
// grain size (column 4, 0 standing for none) for the grain-size materials,
// else a b value (column 6).
bool summary_has_points() {
  // summary_page repeats this test for its wording ("grain size" or "b value"); the two must
  // agree, or the page would give the wrong reason for a missing figure.
  const bool grain = sv::mat == 1 || sv::mat == 9;
  for (long k = 1; k <= sv::mm_scan_only; ++k) {
    // Files without a table name or with an unreadable table are passed over, and the search ends
    // at the first usable point. For a grain-size material a line with 12.5 in column 4 counts and
    // one with 0 does not; a b value of 0 does count.
    if (!has(sv::output_file_gen, k)) continue;
    const auto text = rt::read_file(fs::path(std::string(rt::trim(sv::output_file_gen(k)))));
    if (!text) continue;
    std::size_t at = 0;
    std::string_view line;
    (void)rt::next_line(*text, at, line);  // the header
    while (rt::next_line(*text, at, line)) {
      double c[6] = {0, 0, 0, 0, 0, 0};
      const int st = grain ? rt::readl_str(line, c[0], c[1], c[2], c[3])
                           : rt::readl_str(line, c[0], c[1], c[2], c[3], c[4], c[5]);
      const double v = grain ? c[3] : c[5];
      if (st == 0 && std::isfinite(v) && (!grain || v != 0.0)) return true;
    }
  }
  return false;
}

// The summary chapter: the figure of every file's grain size, or why there
// is none (no file gave a table, or none a grain size).
void summary_page(bool tables, bool points, int idd) {
  // tables says whether a file gave a table and points whether one holds something to draw. The
  // summary figure must be drawn before this call, because add_figure decides whether it can be
  // shown.
  RstPage p;
  p.empty(2).line("Grain growth measurements").rule('*', 26).empty();
  const std::string evolution =
      "The evolution of the mean grain size, measured continuously by laser ultrasonics during the  heating "
      "cycle, ";
  const std::string details = " Details for each file is located in the following parts.";
  // Starts as what is expected and is overwritten with add_figure's answer, so that the heading
  // and spacing further down follow what really is on the page.
  bool figure = tables && points;
  if (figure)
    p.line(evolution + "is shown in the figure below for each of the file analysed in this report." + details);
  else if (!tables)
    p.line(evolution + "has no figure in this report: no file analysed gave a table of results." + details);
  else
    p.line(evolution + "has no figure in this report: no file analysed gave a " +
           (sv::mat == 1 || sv::mat == 9 ? "grain size" : "b value") +
           " (the part of each file shows why its waveforms were rejected)." + details);
  p.empty();
  // The figure (1300 x 1500 pixels) held to a height that fits under the
  // chapter's opening: at the width of the page it would not, and the
  // sentence that announces it would end its page with the figure alone on
  // the next.
  if (figure)
    figure = add_figure(p, "Gen_Summary_gs.png", "     :height: 11cm",
                        "The figure could not be drawn (gnuplot's message is on the console).");
  p.empty()
      .line(".. raw:: latex")
      .empty()
      .line("     \\clearpage")
      .empty()
      .line("     \\newpage     ")
      .empty();
  if (figure) p.empty();
  // Both spellings are 16 characters long, as is the rule under them.
  p.line(figure ? "Settings summary" : "SETTINGS SUMMARY").rule('*', 16).empty(2);
  p.line(settings_table());
  p.empty()
      .line(".. raw:: latex")
      .empty()
      .line("     \\clearpage")
      .empty()
      .line("     \\newpage     ")
      .empty(2);
  replace(p, "./reporting/source/filenames.rst", idd);
}

// Last section of the file's detail page. The caller must have set ind_n6 for this file just
// before: 0 for a file that was not scanned, otherwise what lenf gives for temp_append.txt. With 0
// or 1 no figure is drawn and the section says "No file found".
void gain_section(int k, bool scanned, int idd) {
  const std::string detail = page_of(sv::c_index_file2, k);
  RstPage p;
  p.empty(2).line("*  **Gain correction**").empty();
  if (scanned && sv::ind_n6 > 1) {
    const std::string g = scan_names::gain_stem(figure_name(sv::fname(1)));
    {
      Timer t(g_timing.figures);
      (void)gnuplot::gnuconfig109b(g, sv::ope_system);
    }
    (void)add_figure(p, g + "-append_b.png", "     :scale: 90%");
    (void)add_figure(p.empty(), g + "-append_bc.png", "     :scale: 90%");
    p.empty();
  } else {
    p.line("No file found").empty();
  }
  p.raw_latex({"     \\clearpage", "     \\newpage"}).empty(2);
  append_report_page(p, detail, idd);
}

// Six arrays indexed by file number, 1 to mm_scan_only. Releasing them first drops the names of an
// earlier scan; a negative count gives empty arrays.
void page_arrays() {
  const long n = std::max(sv::mm_scan_only, 0);
  for (auto* a : {&sv::c_index_file, &sv::c_index_file1, &sv::c_index_file2t, &sv::c_index_file2,
                  &sv::output_file_gen, &sv::output_file_gen_short}) {
    a->release();
    a->allocate(n);
  }
}

// Loads file k of the selection; false when it could not be read to its end.
bool load_file(int k, int idd) {
  // mm_mult_proc tells the loading which file of the selection is meant, so it is set before
  // maingui. find_ref works on the loaded file and is left out after a failed load. Its time
  // counts as loading.
  Timer t(g_timing.load);
  sv::mm_mult_proc = k;
  sv::i_select_other_folder6 = 0;
  maingui(idd);
  if (!last_load_complete() || sv::flag <= 0) return false;
  find_ref(idd);
  return true;
}

}  // namespace

// Refers to the live counters, not to a copy: the values change during a scan and are cleared by
// the next one.
const ScanTiming& last_scan_timing() { return g_timing; }

// Scans the file that load_file has just loaded: names its tables, draws the information page,
// runs the pre-scan and the step loops, then writes the GS table. deepscan must have set
// i_mm_mult_proc and started both pages, since the sections are appended to them.
void goto_deepscan(int idd) {
  const int k = sv::i_mm_mult_proc;
  const std::string result = page_of(sv::c_index_file1, k), detail = page_of(sv::c_index_file2, k);
  for (auto* a : {&sv::deep_bp, &sv::deep_gs, &sv::deep_d_confidence})
    if (a->allocated()) std::fill(a->data(), a->data() + a->size(), 0.0);
  if (sv::ind_d_conf.allocated())
    std::fill(sv::ind_d_conf.data(), sv::ind_d_conf.data() + sv::ind_d_conf.size(), 0);

  // Tables already named by the earlier files of this scan. They share one session folder, so if
  // file 3 has the same stem as file 1, distinct_table_stem needs this list to keep file 3 from
  // overwriting the table of file 1.
  std::vector<std::string> taken;
  for (int j = 1; j < k; ++j)
    if (has(sv::output_file_gen, j)) taken.emplace_back(rt::trim(sv::output_file_gen(j)));
  const std::string S = distinct_table_stem(scan_names::table_stem(sv::fname(1)), taken);
  use_table_stem(S);
  const std::string folder =
      std::string(rt::trim(sv::fname(19))) + "/" + std::string(rt::trim(sv::c_session_folder));
  sv::outputfname_deep = rt::cut(folder + "/" + S + "GS.txt", 255);
  sv::outputfname_deep_att = rt::cut(folder + "/" + S + "_attSpec.txt", 255);
  if (has(sv::output_file_gen, k)) sv::output_file_gen(k) = sv::outputfname_deep;
  if (has(sv::output_file_gen_short, k)) sv::output_file_gen_short(k) = scan_names::display_name(S);
  sv::fname(13) = sv::outputfname;

  bool written = true;
  int r = 0;
  {
    // The step arrays are in use from the first step to the table: the export
    // writes the step table meanwhile (i_deep_scan_running2 = 1).
    FlagGuard step_arrays(sv::i_deep_scan_running2, FlagGuard::Raise::Later);
    // In the other modes no step is computed, but the table rows and the closing work after this
    // block still run.
    if (sv::i_mode_calc == 2) {
      (void)gs_table_create(idd);
      // The order matters: the plan gives total_scan, total_scan gives the size of the arrays, and
      // i_deep_scan_running2 is raised once they exist, because the export writes into them while
      // it is up.
      const std::vector<ScanEcho> plan = scan_plan(scan_ranges_in_force());
      sv::total_scan = qualifying_steps(plan);
      log_message(fmtl("('>> Total number of scan requested: ',I4)", sv::total_scan), idd);
      allocate_step_arrays();
      sv::i_deep_scan_running = 1;
      sv::mm_scan = 0;
      sv::stop_status = 0;
      sv::i_deep_scan_running2 = 1;
      // The graph choice is 1 while the information page and its temperature figure are made and 6
      // from the pre-scan on. The list widget, where there is one, is moved along with the
      // variable.
      sv::i_choose_graph = 1;
      if (sv::id_choose_graph != 0) kit::swglis(sv::id_choose_graph, 1);
      {
        Timer t(g_timing.figures);  // the page and its temperature figure
        write_infofile_rst(idd);
      }
      sv::i_choose_graph = 6;
      if (sv::id_choose_graph != 0) kit::swglis(sv::id_choose_graph, 6);
      {
        Timer t(g_timing.prescan);
        previsualisation_test(idd);
      }
      if (sv::imet == 2) {
        Timer t(g_timing.figures);  // the reference table and its figure
        extract_reference_waveform(idd);
      }
      if (sv::flag > 0) {
        Timer t(g_timing.chain);
        adscal00_2_m1(idd);
      }
      const std::string border = "====== ====== ====== ====== ====== ======";
      append_report_page(RstPage()
                             .line("List of scans")
                             .rule('-', 25)
                             .empty()
                             .line(border)
                             .line("Number Echo   Fmin   Fmax   Reject Pass")
                             .line(border),
                         result, idd);
      // The pre-scan has graded waveforms of its own, so step number, gain sums and rejection
      // counts start again here and cover the planned steps alone.
      sv::mm_scan = 0;
      sv::n_ave_gain_b = 0;
      sv::ave_gain_b = 0.0;
      reset_rejections();
      // On STOP the arrays are freed and neither the closing border nor the GS table rows are
      // written. Nothing is returned to deepscan, which finds out by asking stop_requested itself.
      if (!scan_loops(plan, result, detail, idd)) {
        release_step_arrays();
        return;
      }
      // Why the steps' "Rej." counts are what they are, summed over the steps.
      if (const std::vector<std::string> why = rejection_lines(rejections()); !why.empty()) {
        log_message(">> Over the " + std::to_string(sv::mm_scan) + " scans (" +
                        std::to_string(rejections().graded) + " waveforms graded in all):",
                    idd);
        for (const std::string& l : why) log_message(l, idd);
      }
      // Without a fitted step the mean is set to 0 instead of dividing by zero.
      sv::ave_gain_b = sv::n_ave_gain_b > 0 ? sv::ave_gain_b / sv::n_ave_gain_b : 0.0;
      append_report_page(RstPage().line(border).empty(2), result, idd);
    }
    // Has to come before the arrays are released and inside the guard's block, since the table is
    // made from the steps. written decides whether the "Data saved as" line appears.
    r = gs_table_rows(idd, &written);
    release_step_arrays();
  }
  log_message(">> Done. Creating output summary...", idd);
  if (written)
    log_message(">> Data saved as: ./" + std::string(rt::trim(sv::c_session_folder)) + "/" + S + "GS.txt\r",
                idd);
  gs_table_finish(r, idd);
}

// Drives the whole scan: prepares the session folder and the page index, then loads, scans and
// reports the files one after the other, and ends with the summary and the PDF. project_name,
// c_date_log and a begun index.rst are needed beforehand; gen_session_file provides them.
void deepscan(int idd) {
  g_timing = {};
  const auto start = std::chrono::steady_clock::now();
  sv::i_select_other_folder5 = 0;
  sv::c_session_folder = scan_names::session_folder(sv::project_name, sv::c_date_log);
  const fs::path data = std::string(rt::trim(sv::fname(19)));
  const fs::path session = data / sv::c_session_folder;
  std::error_code ec;
  // The session folder takes the scan's tables, figures and report (gnuplot
  // draws where the name leads): one that is a link leading out of the data
  // folder is refused, in one line, before anything is written.
  for (const fs::path& d : {session, session / "Misc"}) {
    std::error_code absent;
    if (!fs::exists(fs::symlink_status(d, absent))) continue;
    if (const std::string problem = rt::outside_folder_problem(data, d.string() + "/"); !problem.empty()) {
      log_message("?? The session folder is not used: " + problem + ". The complete scan is not run.", idd);
      show_status("Complete scan not run", idd);
      return;
    }
  }
  // Creates the session folder as well, being the parent of Misc.
  fs::create_directories(session / "Misc", ec);
  if (ec) log_message("?? The session folder " + session.string() + " cannot be created.", idd);
  // Names are collected first and removed afterwards, because the standard leaves open what a
  // directory_iterator shows when entries vanish during the walk. If the folder is missing, ec is
  // set and the loop has no entries.
  std::vector<fs::path> old_tables;
  for (const auto& entry : fs::directory_iterator("./reporting/source/content", ec))
    if (entry.path().extension() == ".txt" && !entry.is_directory()) old_tables.push_back(entry.path());
  for (const fs::path& p : old_tables) fs::remove(p, ec);
  bool stopped = false;
  {
    // Both flags are lowered at the end of this block, also when STOP breaks the file loop.
    FlagGuard complete_scan(sv::deep_option);
    // Raised by the first computed step (goto_deepscan), kept over the loads
    // of the files after it, lowered when the whole scan ends.
    FlagGuard steps_running(sv::i_deep_scan_running, FlagGuard::Raise::Later);
    page_arrays();
    // Two loops, so that the index lists the result pages of all files before the detail pages,
    // which form the appendix. The three leading blanks indent the names as entries of the list
    // begun in index.rst.
    RstPage index;
    for (int k = 1; k <= sv::mm_scan_only; ++k) {
      sv::c_index_file(k) = scan_names::page("file", k);
      sv::c_index_file1(k) = scan_names::page("reporting/source/file", k);
      index.line("   " + rt::pad(sv::c_index_file(k), 255));
    }
    for (int k = 1; k <= sv::mm_scan_only; ++k) {
      sv::c_index_file2t(k) = scan_names::page("scan-detail", k);
      sv::c_index_file2(k) = scan_names::page("reporting/source/scan-detail", k);
      index.line("   " + rt::pad(sv::c_index_file2t(k), 255));
    }
    append_report_page(index, "./reporting/source/index.rst", idd);
    log_message(">> Preparing report ...", idd);
    set_progress(sv::id_progress1, 0.0);
    set_progress(sv::id_progress2, 0.0);

    bool any_gain_table = false;
    for (int k = 1; k <= sv::mm_scan_only; ++k) {
      sv::i_mm_mult_proc = k;
      bool scanned = false;
      if (has(sv::i_mul_asc, k) && sv::i_mul_asc(k) != 0) {
        sv::mm_mult_proc = k;
        log_message(fmtl("('>> Loading file ',I5,' of ',I5)", k, sv::mm_scan_only), idd);
        // Removed before each scanned file; otherwise the count taken after the scan would include
        // the lines of the file before.
        fs::remove("reporting/source/content/temp_append.txt", ec);
        feed_live3(idd);
        const bool loaded = load_file(k, idd);
        const std::string name = scan_names::title(sv::fname(1));
        // Written after the load, which sets the name in fname(1), and before the scan, whose
        // sections are appended. Both pages are also begun for a file that failed to load, so the
        // index entries have a page.
        replace(RstPage()
                    .line(".. Scan result for file " + rst_text(name))
                    .empty()
                    .rule('*', 59)
                    .line(rst_text(name))
                    .rule('*', 59)
                    .empty(2),
                page_of(sv::c_index_file1, k), idd);
        replace(RstPage()
                    .line(".. Detail on scans ")
                    .empty()
                    .rule('*', 59)
                    .line("Appendix " + rst_text(name))
                    .rule('*', 59)
                    .empty(2),
                page_of(sv::c_index_file2, k), idd);
        if (loaded) {
          goto_deepscan(idd);
          scanned = true;
          if (stop_requested()) {
            stopped = true;
            break;
          }
        } else {
          log_message("?? The file " + std::string(rt::trim(sv::ascanfile)) +
                          " could not be loaded; it is not scanned.",
                      idd);
          // The results section below needs a table stem. goto_deepscan, which normally chooses
          // it, was not run, and without this line the stem of the previous file would still be in
          // use.
          use_table_stem(scan_names::table_stem(sv::fname(1)));
          gs_results_section(idd);
        }
      }
      // The files fill the second bar up to 90, the rest being left for the summary and the PDF:
      // file 2 of 3 gives 60.
      set_progress(sv::id_progress2, k * 90.0 / sv::mm_scan_only);
      sv::ind_n6 = 0;
      if (scanned) editbox::lenf("reporting/source/content/temp_append.txt", sv::ind_n6);
      if (sv::ind_n6 > 2) any_gain_table = true;
      gain_section(k, scanned, idd);
      if (stop_requested()) {
        stopped = true;
        break;
      }
    }
    if (!stopped) {
      // The tables are read again only if some file gave one. points then decides both whether the
      // figure is drawn and what the summary says.
      const bool points = any_gain_table && summary_has_points();
      if (points) {
        Timer t(g_timing.figures);
        std::span<const std::string> fn(sv::fname.data(), sv::fname.size());
        (void)gnuplot::gnuconfig109(
            sv::c_date_log, fn,
            std::span<const std::string>(sv::output_file_gen.data(), sv::output_file_gen.size()),
            std::span<const std::string>(sv::output_file_gen_short.data(), sv::output_file_gen_short.size()),
            sv::mm_scan_only, sv::project_name, std::span<const int>(sv::pt_ind.data(), sv::pt_ind.size()),
            std::span<const std::string>(sv::col_ind.data(), sv::col_ind.size()), sv::ope_system,
            sv::c_sum_session_fig, sv::c_session_folder, sv::mat);
      }
      summary_page(any_gain_table, points, idd);
      show_status("Creating pdf report", idd);
      Timer t(g_timing.pdf);
      make_pdf(idd);
    }
    // Set after a STOP as well, so the bar does not stay part-way.
    set_progress(sv::id_progress2, 100.0);
  }
  if (stopped) {
    show_status("Complete scan stopped", idd);
    log_message(">> Complete scan stopped", idd);
  } else {
    show_status("Complete scan completed", idd);
  }
  // Time of the whole run, including page writing and other work that no Timer covers, so it can
  // exceed the sum of the phases.
  g_timing.total = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

}  // namespace brenok
