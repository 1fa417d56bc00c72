/*
 * Turns waveform data held in state_variables into plot tables, figure names and titles, and
 * report page sections. The two waveform procedures check their indices before they set shared
 * state, build the image name through report_stem and write a table; the reference one then also
 * plots and appends a section to the result page. add_figure links an image into a page under the
 * name report_image_name gives it. use_figure_name has to run before the figures of a renamed file
 * are made, because figure_name reads the pair it stores.
 */
#include "ultrasonic/report/brenok_report_figures.h"

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "core/files.h"
#include "core/format.h"
#include "core/state_variables.h"
#include "core/text.h"
#include "measurement/zupelbox_choosers.h"
#include "plots/gnuplot_scan_setup_figs.h"
#include "services/strings_edit.h"
#include "ultrasonic/brenok_bounds.h"
#include "ultrasonic/brenok_log.h"
#include "ultrasonic/report/brenok_report_rst.h"

namespace brenok {

namespace sv = state_variables;
namespace fs = std::filesystem;

namespace {

constexpr std::string_view kImages = "reporting/source/content/images/";
// Both waveform procedures write this path, so one table has to be used before the other procedure
// runs.
constexpr std::string_view kTable = "reporting/source/content/temp.txt";

// The I5 edit pads numbers with blanks: "_wf    7_ref.png" becomes "_wf7_ref.png". Blanks inside
// the file's own stem go too.
std::string without_blanks(std::string s) {
  std::erase(s, ' ');
  return s;
}

// True when waveform w and samples 1..n lie inside the (waveform, sample) array.
bool holds(const rt::RowArray2<double>& a, int w, int n) {
  // allocated() comes first so that the bounds of an unallocated array are not asked for.
  return a.allocated() && w >= a.lbound(1) && w <= a.ubound(1) && a.lbound(2) <= 1 && n <= a.ubound(2);
}

// Figure tail of the reference section.
void figure_tail(RstPage& p) {
  (void)add_figure(p, sv::ref_wfm_name, "     :scale: 60 %");
  p.empty().raw_latex({"     \\clearpage", "     \\newpage"}).empty(2);
}

// Spelled-out ranges do not depend on the locale, and they refuse the bytes of multi-byte
// characters.
bool report_name_byte(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
}

}  // namespace

std::string report_image_name(std::string_view name) {
  const std::size_t slash = name.rfind('/');
  const std::string_view file = slash == std::string_view::npos ? name : name.substr(slash + 1);
  std::string_view stem = file;
  if (stem.ends_with(".png")) stem.remove_suffix(4);
  std::string out(stem);
  // An empty stem or a missing ".png" counts as a change, so "plate" gets a hash and cannot take
  // the name of "plate.png".
  bool changed = out.empty() || !file.ends_with(".png");
  for (char& c : out)
    if (!report_name_byte(c)) {
      c = '_';
      changed = true;
    }
  if (changed) {
    // FNV-1a over the original bytes.
    std::uint64_t h = 14695981039346656037ull;
    for (char c : file) {
      // Without the cast, a byte from 0x80 up could be sign-extended and flip the upper bits of h
      // as well.
      h ^= static_cast<unsigned char>(c);
      h *= 1099511628211ull;
    }
    static constexpr char kHex[] = "0123456789abcdef";
    out += '-';
    // Writes the low 48 bits, highest digit first: k = 11 shifts by 44, k = 0 by nothing.
    for (int k = 11; k >= 0; --k) out += kHex[(h >> (4 * k)) & 0xF];
  }
  return out + ".png";
}

bool add_figure(RstPage& p, std::string_view image, std::string_view option, std::string_view missing) {
  const std::string original(image);
  const std::string safe = report_image_name(original);
  const fs::path folder{std::string(kImages)};
  std::error_code ec;
  // Stays true when there is nothing to rename, which covers an image that an earlier call already
  // moved. A failed move leads to the `missing` line, even if an older image has the safe name.
  bool moved = true;
  if (safe != original && fs::exists(folder / original, ec)) moved = rt::place_file(folder / original, folder / safe).ok();
  if (!moved || !fs::is_regular_file(folder / safe, ec)) {
    p.line(missing);
    return false;
  }
  p.line(".. figure:: content/images/" + safe);
  if (!option.empty()) p.line(option);
  // In a figure directive the options follow the first line directly, and the caption is an
  // indented paragraph after an empty line, so this must come after `option`.
  if (safe != original) p.empty().line("     " + rst_text(original));
  return true;
}

std::string report_stem(std::string_view ascan_name) {
  std::string s(rt::trim(ascan_name));
  // Has to precede the dot replacement, which would turn ".ascan" into "-ascan". The second trim
  // removes blanks that stood before the extension, as in "ab .ascan".
  strings::delall(s, ".ascan");
  s = std::string(rt::trim(s));
  std::erase_if(s, [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7f; });
  return rt::replace_all(s, '.', '-');
}

namespace {
// The file in hand and the name its figures take.
std::string g_figure_ascan, g_figure_name;
}  // namespace

void use_figure_name(std::string_view ascan, std::string_view figure) {
  g_figure_ascan = std::string(rt::trim(ascan));
  g_figure_name = std::string(rt::trim(figure));
}

std::string figure_name(std::string_view ascan) {
  const std::string a(rt::trim(ascan));
  // The stored name is empty until use_figure_name is called; the test for an empty `a` keeps an
  // empty name from matching it.
  return !a.empty() && a == g_figure_ascan ? g_figure_name : a;
}

void plot_dist_sync(int) {
  // Leaving here for nwf below 1 also keeps count / nwf from dividing by zero.
  if (sv::nwf < 1 || !has(sv::n_sync, sv::nwf)) return;
  std::string table = rt::list(std::string("BinCent  Count  NumbFrac  ")) + "\n";
  for (int j = 1; j <= 30; ++j) {
    // The bounds are single-precision products, widened for the comparison.
    const double lo = static_cast<double>(0.2f * static_cast<float>(j - 1));
    // The upper bound of bin j is the same product as the lower bound of bin j + 1, so
    // neighbouring bins neither overlap nor leave a gap.
    const double hi = static_cast<double>(0.2f * static_cast<float>(j));
    int count = 0;
    for (int w = 1; w <= sv::nwf; ++w) {
      const double v = sv::n_sync(w);
      // Values below 0, at or above the last bound (about 6.0) and NaN fall in no bin, so the
      // fractions can add up to less than 1.
      if (v >= lo && v < hi) ++count;
    }
    const double centre = 0.2 * j - 0.1;
    table += rt::list(centre, static_cast<double>(count), static_cast<double>(count) / sv::nwf) + "\n";
  }
  if (!rt::write_file("./reporting/source/content/temp_sync1.txt", table)) {
    log_message("?? The table reporting/source/content/temp_sync1.txt cannot be written.");
    return;
  }
  // A copy, so that the figure name replaces the first entry for the plot while sv::fname keeps
  // the file's own name.
  std::vector<std::string> names(sv::fname.data(), sv::fname.data() + sv::fname.size());
  if (!names.empty()) names.front() = figure_name(names.front());
  (void)gnuplot::gnuconfig111(names, sv::d_th_n);
}

void extract_reference_waveform(int) {
  if (sv::imet != 2) return;
  const int wfr = sv::wfr;
  if (!holds(sv::twir, wfr, sv::scr) || !holds(sv::waver, wfr, sv::scr) || !holds(sv::wave1r, wfr, sv::scr) ||
      !has(sv::tir, wfr) || !has(sv::tr, wfr)) {
    log_message("?? Reference waveform " + std::to_string(wfr) +
                " is not in the reference file: no reference figure.");
    return;
  }
  const std::string stem = report_stem(sv::ascanfiler);
  const std::string wf_part = "_wf" + rt::fmt("(I5,$)", wfr) + "_ref.png";
  sv::name_fig_plwfr = rt::cut(without_blanks(std::string(kImages) + stem + wf_part), 255);
  // The bare name is for the page, where add_figure puts the image folder in front; name_fig_plwfr
  // holds the full path for the plot.
  sv::ref_wfm_name = rt::cut(without_blanks(stem + wf_part), 255);
  sv::vname1 = std::string(kTable);
  sv::title_plwfr = rt::cut(
      rt::fmt("(' WFR ',1I5,'  t = ',F7.2,'s   T = ',F7.2,'C (filtered)',$)", wfr, sv::tir(wfr), sv::tr(wfr)),
      255);

  std::string table = rt::list(std::string("Time(us) AmplitudeRaw(V) Time(us) AmplitudeFilt(V)")) + "\n";
  for (int i = 1; i <= sv::scr; ++i) {
    const double time = sv::twir(wfr, i);
    // At time -0.5 the row holds -0.5, the raw value, 0 and the filtered value: the sample is kept
    // and only its second time is clipped.
    table += rt::list(time, sv::waver(wfr, i), time >= 0 ? time : 0.0, sv::wave1r(wfr, i)) + "\n";
  }
  if (!rt::write_file(sv::vname1, table)) {
    log_message("?? The table " + sv::vname1 + " cannot be written.");
    return;
  }
  (void)gnuplot::gnuconfig110(sv::name_fig_plwfr, sv::title_plwfr, gnuplot::Values(sv::lb.data(), 2),
                              gnuplot::Values(sv::rb.data(), 2), sv::wave1r, wfr, sv::echo, sv::ope_system);

  // The figure has been requested by now; this return and the next one skip only the page section.
  if (sv::ref_null != 0 && sv::ref_null != 1) return;
  if (!has(sv::c_index_file1, sv::i_mm_mult_proc)) return;
  const std::string page(rt::trim(sv::c_index_file1(sv::i_mm_mult_proc)));
  sv::fname7 = std::string(kImages) + sv::ref_wfm_name;
  zupelbox::testfile(sv::fname7, sv::k_file);
  RstPage p;
  if (sv::k_file != 0) {
    p.no_file_found("Reference waveform ", 25);
  } else if (sv::ref_null == 1) {
    // With ref_null 1 the values come from wf_ref, ti_ref and t_ref, otherwise from the reference
    // arrays at wfr. The figure is the same in both cases.
    p.empty(2).heading("Reference for gain correction ", '-', 31).empty();
    p.line("Reference waveform :" + rt::fmt("(I7,$)", sv::wf_ref));
    p.line("Reference time (s):" + rt::fmt("(F15.4,$)", sv::ti_ref));
    p.line("Reference temperature (C) :" + rt::fmt("(F15.4,$)", sv::t_ref)).empty();
    figure_tail(p);
  } else {
    p.empty(2).heading("Reference waveform ", '-', 31).empty();
    p.line("Reference waveform :" + rt::fmt("(I7,$)", wfr));
    p.line("Reference time (s):" + rt::fmt("(F15.4,$)", sv::tir(wfr)));
    p.line("Reference temperature (C) :" + rt::fmt("(F15.4,$)", sv::tr(wfr))).empty();
    p.line(" ").empty();
    figure_tail(p);
  }
  // The section is added at the end of the page, so a second run for the same file adds it again.
  if (!p.append(page)) log_message("?? The report page " + page + " cannot be written.");
}

void expwaveform_report(int) {
  const int wf = sv::wf;
  if (!holds(sv::twi, wf, sv::sc) || !holds(sv::wave, wf, sv::sc) || !has(sv::ti, wf) || !has(sv::t, wf)) {
    log_message("?? Waveform " + std::to_string(wf) + " is not in the current file: no waveform figure.");
    return;
  }
  // Going through figure_name lets a suffixed name set by use_figure_name reach the image name.
  const std::string stem = report_stem(figure_name(sv::ascanfile));
  sv::name_fig_plwf =
      rt::cut(without_blanks(std::string(kImages) + stem + "_wf" + rt::fmt("(I5,$)", wf) + "_raw.png"), 255);
  sv::vname1 = std::string(kTable);
  sv::title_plwf = rt::cut(
      rt::fmt("(' WF ',1I5,'  t = ',F7.2,'s   T = ',F7.2,'C (Raw)',$)", wf, sv::ti(wf), sv::t(wf)), 255);

  // Format list (E15.8,'  ', E15.8,A): the A item is a carriage return.
  std::string table = rt::list(std::string("Time(us) Amplitude(V)")) + "\n";
  for (int i = 1; i <= sv::sc; ++i) {
    table += rt::fmt("(E15.8,'  ', E15.8,A,$)", sv::twi(wf, i), sv::wave(wf, i), std::string("\r")) + "\n";
  }
  // Name and title are already set here and stay so when the write fails; no plot is started from
  // this procedure.
  if (!rt::write_file(sv::vname1, table)) log_message("?? The table " + sv::vname1 + " cannot be written.");
}

}  // namespace brenok
