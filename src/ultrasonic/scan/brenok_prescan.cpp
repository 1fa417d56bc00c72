// Pre-scan of one file of a complete scan (see the header).
#include "ultrasonic/scan/brenok_prescan.h"

#include <charconv>
#include <cmath>
#include <filesystem>
#include <iterator>
#include <optional>
#include <system_error>

#include "core/files.h"
#include "core/format.h"
#include "core/state_variables.h"
#include "core/text.h"
#include "kit/kit.h"
#include "plots/gnuplot_scan_setup_figs.h"
#include "ultrasonic/brenok_bounds.h"
#include "ultrasonic/brenok_log.h"
#include "ultrasonic/brenok_stepping.h"
#include "ultrasonic/report/brenok_report_figures.h"
#include "ultrasonic/report/brenok_report_rst.h"
#include "ultrasonic/scan/brenok_sync_search.h"

namespace brenok {

namespace sv = state_variables;
namespace fs = std::filesystem;

// For nwf 20 and wstart 1 the step is 19 / 6 = 3.17, rounded to 3, and the waveforms are 4, 7, 10,
// 13 and 16. When nwf equals wstart the step is 0 and all five are wstart.
std::array<int, 5> prescan_waveforms(int nwf, int wstart) {
  const float step_f = static_cast<float>(nwf - wstart) / 6.0f;
  const int step = static_cast<int>(std::lround(step_f));
  std::array<int, 5> w{};
  for (int i = 1; i <= 5; ++i) w[i - 1] = wstart + i * step;
  return w;
}

namespace {

// Gives an empty name when the array has no entry for the current file. append_report_page then
// drops the text without a message.
std::string page_of(const rt::Array1<std::string>& pages) {
  return has(pages, sv::i_mm_mult_proc) ? std::string(rt::trim(pages(sv::i_mm_mult_proc))) : std::string();
}

// A number as the table head shows it: shortest form of its single-precision
// value ("16", "21.5").
std::string short_number(double v) {
  // to_chars writes the fewest digits that read back as the same float, so 16.000000000000004
  // becomes "16". It adds no terminating zero, hence the string is built from the returned end
  // pointer.
  char buf[32];
  const auto r = std::to_chars(buf, buf + sizeof buf, static_cast<float>(v));
  return r.ec == std::errc() ? std::string(buf, r.ptr) : std::string("?");
}

// A waveform without a stored flag counts as idle, 2. Stored values lose their fraction toward
// zero.
int flag_of(const rt::Array1<double>& a, int w) { return has(a, w) ? static_cast<int>(std::trunc(a(w))) : 2; }

// The column widths match the row format F8.2,F9.1,7I7: 8 characters, then a blank and 8, then
// seven times a blank and 6, 66 in all. Changing one without the other would push figures across
// the column gaps of the report table.
const char* kBorder = "======== ======== ====== ====== ====== ====== ====== ====== ======";
// Interim file: the rows are written here during the waveform loop and the finished text is read
// back at the end.
const char* kPreTable = "reporting/source/content/temp2.txt";

}  // namespace

void append_report_page(const RstPage& p, const std::string& page, int idd) {
  if (page.empty()) return;
  if (!p.append(page)) log_message("?? The report page " + page + " cannot be written.", idd);
}

// The file page is built purely by appending, so the order of the calls is the order of its
// sections: summary heading, synchronisation, noise value, threshold and distribution, and finally
// the pre-scan table. The figures of the single waveforms go to the detail page instead.
void previsualisation_test(int idd) {
  const std::string file_page = page_of(sv::c_index_file1), detail_page = page_of(sv::c_index_file2);
  log_message(">> Starting scans...", idd);
  if (sv::imes != 0) kit::swglis(sv::imes, sv::i_mm_mult_proc);
  // figure_name stands between fname(1) and the stem so that a name registered by use_table_stem,
  // with its distinguishing suffix, carries through to the image names below.
  const std::string stem = report_stem(figure_name(sv::fname(1)));

  append_report_page(RstPage().empty(2).line("Scans summary ").line("===================").empty(2),
                     file_page, idd);
  log_message(">> Optimisation of noise limit...", idd);
  append_report_page(RstPage().line("Synchronisation  ").line("----------------").empty(2), file_page, idd);
  // Has to run before the waveform loop: the figures drawn there take nlevel and n_sync, and the
  // noise section later reports nlevel as the optimum.
  optim_sync_level(idd);

  log_message(">> Visualisation step and reporting ...", idd);
  RstPage detail;
  detail.line("Selected waveforms").line("------------------------------").empty(2);
  rt::TextWriter table{fs::path(kPreTable)};
  table.line("List of pre-scans").line("+++++++++++++++++++").line("");
  table.line("Results of a prescan for Echo " + std::to_string(sv::echo) +
             ", Fmax = " + short_number(sv::hcut) +
             " MHz. The test results is 0 if the test is passed, 1 if the test is failed and 2 if the test "
             "is idle. ");
  table.line("").line(kBorder);
  table.line("Time,s    Temp,C    WF    LIGHT  SYNC  NOISE   BACK   FIT    CAL ").line(kBorder);

  // n_pre must agree with the five entries of pre, which is indexed by i_pre - 1. Both counters
  // live in the shared state, and i_pre stands at 6 once the loop has ended normally.
  sv::n_pre = 5;
  const std::array<int, 5> pre = prescan_waveforms(sv::nwf, sv::wstart);
  for (sv::i_pre = 1; sv::i_pre <= sv::n_pre; ++sv::i_pre) {
    // wend is the target and is set before the move to it. Everything written afterwards uses wf,
    // the current waveform.
    sv::wend = pre[sv::i_pre - 1];
    sv::cewn = fmtl("(1I5)", sv::wend);
    if (sv::flag > 0) gettowaveform2(idd);
    expwaveform_report(idd);
    (void)gnuplot::gnuconfig105(
        sv::name_fig_plwf, sv::nlevel, std::span<const double>(sv::n_sync.data(), sv::n_sync.size()),
        std::span<const double>(sv::rms_laser_noise.data(), sv::rms_laser_noise.size()), sv::twi,
        sv::title_plwf, sv::wf, sv::wave, sv::ope_system);
    // The I5 field pads the number with blanks, which are then erased: stem "s01" and waveform 18
    // give "content/images/s01_wf18_raw.png". Blanks in the stem disappear as well.
    std::string dum1 = fmtl("('content/images/',A,'_wf',1I5,'_raw.png')", stem, sv::wf);
    std::erase(dum1, ' ');
    sv::fname7 = "reporting/source/" + dum1;
    // add_figure is handed the bare image name, so the folder prefix is cut off again, while
    // fname7 above keeps the full path.
    detail.empty().line("* " + rst_text(rt::trim(sv::title_plwf))).empty();
    (void)add_figure(detail, dum1.substr(std::string_view("content/images/").size()), "     :scale: 75%");
    detail.empty().raw_latex({"     \\clearpage", "     \\newpage"}).empty(2);
    const int w = sv::wf;
    // A missing time or temperature is shown as 0, a missing flag as 2.
    table.line(fmtl("(F8.2,F9.1,7I7)", has(sv::ti, w) ? sv::ti(w) : 0.0, has(sv::t, w) ? sv::t(w) : 0.0, w,
                    flag_of(sv::fl_cri_light, w), flag_of(sv::fl_cri_sync, w), flag_of(sv::fl_cri_lnoi, w),
                    flag_of(sv::fl_cri_bs, w), flag_of(sv::fl_cri_fit, w), flag_of(sv::fl_cri_cal, w)));
    kit::poll();
  }
  // The figures of all the waveforms are collected first and reach the detail page in one append.
  append_report_page(detail, detail_page, idd);
  table.line(kBorder).line("").line("");
  // Closed before the file is read back below, since rows still held in the writer's buffer would
  // otherwise be missing from the page.
  table.close();

  // Noise section of the file page.
  RstPage noise;
  noise.empty().line("RMS noise optimum value ").line("+++++++++++++++++++++++").empty();
  noise.line("The optimum threshold for waveform synchronization is " + fmtl("(F5.2)", sv::nlevel) +
             " V. The figure below shows the value of rms(noise) and max(noise) during the heating cycle "
             "for the optimum value of the synchronization threshold. ");
  noise.empty();
  sv::fname7 = "reporting/source/content/images/" + stem + "-rms_noise.png";
  (void)add_figure(noise, stem + "-rms_noise.png", "     :scale: 80 %");
  noise.empty(2);
  append_report_page(noise, file_page, idd);

  // Threshold and noise-distribution sections: each figure tested itself.
  RstPage thr;
  thr.line("Summary on noise level").line("++++++++++++++++++++++").empty();
  thr.line(
      "The figure below shows the relative number of waveforms successfully synchronized. The optimum "
      "is chosen when the fraction becomes lower than 0.95");
  thr.empty();
  sv::fname7 = "reporting/source/content/images/" + stem + "_nlevel.png";
  (void)add_figure(thr, stem + "_nlevel.png", "     :scale: 70 %");
  thr.empty().raw_latex({"     \\clearpage", "     \\newpage"}).empty();
  thr.line("Noise amplitude distribution").line("++++++++++++++++++++++++++++++").empty();
  thr.line("The figure below shows the ratio of the maximum amplitude of the noise to its RMS value. ");
  thr.empty();
  (void)add_figure(thr, stem + "_dist_sync.png", "     :scale: 60 %");
  thr.empty(2);
  append_report_page(thr, file_page, idd);

  // The pre-scan table goes to the end of the file page.
  if (!file_page.empty()) {
    // If the interim table cannot be read, the page simply goes without it and nothing is logged;
    // a failed append is logged.
    const std::optional<std::string> table_text = rt::read_file(kPreTable);
    if (table_text && !rt::append_file(file_page, *table_text))
      log_message("?? The report page " + file_page + " cannot be written.", idd);
  }
  log_message(">> Pre-scan completed", idd);
  log_message(">> Starting scans on ascan...", idd);
}

}  // namespace brenok
