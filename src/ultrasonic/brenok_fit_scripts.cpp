// The fitting stage of the single scan: script texts, runs and read-back.
#include "ultrasonic/brenok_fit_scripts.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "core/files.h"
#include "core/state_variables.h"
#include "kit/kit.h"
#include "measurement/zupelbox_velocity.h"
#include "plots/gnuplot_readback.h"
#include "plots/gnuplot_runners.h"
#include "plots/gnuplot_script.h"
#include "ultrasonic/brenok_analysis_dump.h"
#include "ultrasonic/brenok_analysis_gain.h"
#include "ultrasonic/brenok_log.h"

namespace brenok {

namespace sv = state_variables;

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr const char* kScript1 = "./bin/gnu_scr/plotcalcul92z1.sh";
constexpr const char* kScript2 = "./bin/gnu_scr/plotcalcul92z2.sh";
constexpr const char* kStatusBatch = "./bin/tmp/status_file_batch.txt";
constexpr const char* kRule = "##########################################";

using gnuplot::Script;
using Lines = std::vector<std::vector<double>>;

void progress(double percent) { show_progress(percent); }

std::string i5(long v) { return fmtl("(I5)", v); }
std::string e15(double v) { return fmtl("(E15.8)", v); }
// Working file k of the single scan as a gnuplot string literal.
std::string name(int k) { return gnuplot::qfile(sv::fit_file(k)); }
int waveform_of(int ii) { return std::min<int>(ii, static_cast<int>(sv::t.size())); }
// Last point of a block of `rows` rows, truncated toward zero.
int last_point(double rows) { return std::isfinite(rows) ? static_cast<int>(std::trunc(rows - 1)) : 0; }

void header(Script& s, int target) {
  s.line(" reset");
  s.line("set print " + name(target));
  s.empty();
}

void banner(Script& s, int wf) {
  s.line(kRule);
  s.line("#         WAVEFORM " + i5(wf) + "               #");
  s.line(kRule);
}

// Lognormal fit of the smoothed spectrum.
void block1(Script& s, int wf, int ind) {
  s.empty().empty().line("reset").empty();
  banner(s, wf);
  s.empty();
  s.line("set fit quiet").line("FIT_MAXITER = 10").line("FIT_LIMIT = 1e-5");
  s.line("y(x)=a/(sqrt(2*pi)*w*x)*exp(-(log(x/xc))**2/(2*w**2))");
  s.line("set table").line("set output " + name(4)).line("set sample 50");
  s.line("plot \\");
  s.line(name(2) + "  us 2:3 index " + i5(ind) + " w l smooth csplines");
  s.line("a = " + e15(sv::dfit) + "* " + e15(sv::k_1(wf)));
  s.line("w = 0.5").line("xc = 8");
  s.line("fit y(x) " + name(4) + "  every::4 us 1:2  via a,w,xc");
  s.line("print a,w,xc").empty().empty();
}

// Exponential fit of the lognormal curve's tail from xc + 2w to hcut_2.
void block2(Script& s, int wf) {
  s.line("if (xc>0) {").line("set table").line("set output " + name(3)).line("set sample 50");
  s.line("xmin =xc+2*w ").line("xmax = " + e15(sv::hcut_2(wf))).line("set xrange [xmin:xmax] ");
  s.line("y(x)=a/(sqrt(2*pi)*w*x)*exp(-(log(x/xc))**2/(2*w**2))").line("plot y(x) w p");
  s.line("y(x)=exp(k*x+y0)").line("FIT_MAXITER = 10").line("FIT_LIMIT = 1e-5");
  s.line("k = -0.2").line("y0 =4");
  s.line("fit y(x) " + name(3) + "  us 1:2  via k,y0");
  s.line("print k,y0").line("}  else {").line("k = 0").line("y0 =0").line("print k,y0 }").empty().empty();
}

// Opening lines shared by the three fit blocks.
void fit_block_head(Script& s, int wf) {
  s.empty().empty();
  banner(s, wf);
  s.empty().line(" ").line(" err2 = 0");
  s.line("set fit quiet").line("set fit errorvariables").line("FIT_MAXITER = 10").line("FIT_LIMIT = 1e-5");
  s.line("y4(x)=a4*exp(-x/w4)");
}

void correlation_start(Script& s, int wf) {
  s.line("set xrange [*:*] ").line("aa = 0.03").line("ww = 0.03").line("xxc = " + e15(sv::k_4(wf)));
  s.line("z(x)=aa*sqrt(2/pi)/ww*exp(-2*((x-xxc)/ww)**2)");
}

void correlation_fit(Script& s, int wf, int ind) {
  s.line("fit z(x) " + name(6) + " every::0::" + i5(last_point(sv::k_6(wf))) + " us 4:5 index " + i5(ind) +
         " via aa,ww,xxc");
  s.line("print aa,ww,xxc,xxc_err").empty().empty();
}

// Block A: both spectral decays and the correlation peak fitted.
void block_a(Script& s, int wf, int ind) {
  const std::string last = i5(last_point(sv::k_5(wf)));
  fit_block_head(s, wf);
  s.line("a4 = " + e15(sv::dfit)).line("w4 = 0.3").line("xc4 = 1").line("w4 = 10");
  s.line("fit y4(x) " + name(6) + " every::0::" + last + " us 1:2 index " + i5(ind) + " via a4,w4");
  s.line("print a4,w4,xc4");
  s.line("y5(x)=a5*exp(-x/w5)");
  s.line("a5 = " + e15(sv::dfit)).line("w5 = 0.3").line("xc5 = 1").line("w5 = 10");
  s.line("fit y5(x) " + name(6) + " every::0::" + last + "  us 1:(" + e15(sv::gfunc) + "*$3) index " +
         i5(ind) + " via a5,w5");
  s.line("print a5,w5,xc5");
  correlation_start(s, wf);
  correlation_fit(s, wf, ind);
}

// Lines 1 to 27 of block B: start values printed, no decay fit.
void block_b_head(Script& s, int wf) {
  fit_block_head(s, wf);
  s.line("a4 = 10").line("xc4 = 1").line("w4 = 10").line("print a4,w4,xc4");
  s.line("y5(x)=a5*exp(-x/w5)");
  s.line("a5 = 10").line("xc5 = 1").line("w5 = 10").line("print a5,w5,xc5");
  correlation_start(s, wf);
}

// Attenuation law over the spectral ratio: block D (imet 2, path 2 echo
// thick) or block E (imet 1, path 2 thick).
void attenuation_block(Script& s, int wf, int ind) {
  const bool reference_method = sv::imet == 2;
  s.line("if (err == 0) {").line("if (err2 == 0) {");
  s.line("echo = " + i5(sv::echo)).line("thick = " + e15(sv::thick(wf)));
  if (reference_method) s.line("FIT_MAXITER = 10").line("FIT_LIMIT = 1e-5");
  s.line("y(x)=a+b*x**3")
      .line("set fit errorvariables")
      .line("set xrange [*:*] ")
      .line("a= 0.1")
      .line("b= 1E-004");
  const std::string ratio = "us ($1):(-20*log10(" + e15(sv::gfunc) + "*$3/$2/" + e15(sv::max_amp_rat) + ")";
  s.line("fit y(x) " + name(6) + "  every::1::" + i5(last_point(sv::k_5(wf))) + " " + ratio +
         (reference_method ? "/(2*echo*thick*1e3)) index " + i5(ind) + " via a,b"
                           : "/(2*thick*1e3)) index " + i5(ind) + "  via a,b"));
  s.line("print a,b,a_err,b_err").line("}}  else {").line("a = 0").line("b =0").line("print a,b,0,0 }");
  s.empty().empty();
}

void write_script1(Script& s, bool& stopped) {
  stopped = false;
  header(s, 1);
  for (sv::ii = sv::wstart; sv::ii <= sv::wend; ++sv::ii) {
    if (sv::stop_status == 1) {
      stopped = true;
      return;
    }
    progress(85.0);
    const int wf = waveform_of(sv::ii);
    sv::wf = wf;
    if (sv::harm == 2) {
      block1(s, wf, sv::ii - sv::wstart);
      block2(s, wf);
    }
  }
}

void write_script2(Script& s, int from) {
  header(s, 5);
  sv::cmes = "Echo spectrum analysis ...";
  for (int ii = from; ii <= sv::wend; ++ii) {
    const int wf = waveform_of(ii);
    if (std::fabs(sv::k_4(wf)) < static_cast<double>(0.001f)) sv::k_4(wf) = static_cast<double>(0.001f);
    const int ind = ii - sv::wstart;
    if (sv::i_fit9 == 1 && sv::k_6(wf) >= 6) {
      block_a(s, wf, ind);
    } else if (sv::i_fit9 == 0 && sv::k_6(wf) >= 6 && sv::deep_option == 0) {
      block_b_head(s, wf);
      correlation_fit(s, wf, ind);
    } else {
      block_b_head(s, wf);
      s.line("print aa,ww,xxc,0").empty().empty();
    }
    s.line(wf == sv::wfr ? "err = 1" : "err = 0").empty();
    if (sv::imet == 2 || sv::imet == 1) attenuation_block(s, wf, ind);
  }
}

// The lines a script printed, in order; reading stops at a line that is not
// numbers (what follows cannot be placed).
Lines printed_lines(int k) { return gnuplot::read_print_file(sv::fit_file(k)).lines; }

// Value j of line i of a waveform's lines, not-a-number where it is missing.
double value(const Lines& g, std::size_t i, std::size_t j) {
  return i < g.size() && j < g[i].size() ? g[i][j] : kNaN;
}

// The lines of each position of the range, `per` lines per waveform; a
// position without all its lines stays empty.
using Groups = std::vector<Lines>;
int fill_groups(Groups& got, const Lines& lines, int per, int first_pos) {
  const int room = static_cast<int>(got.size()) - first_pos;
  const int done = std::min(static_cast<int>(lines.size()) / per, room);
  for (int k = 0; k < done; ++k)
    got[static_cast<std::size_t>(first_pos + k)].assign(lines.begin() + k * per,
                                                        lines.begin() + (k + 1) * per);
  return done;
}

// Runs the second script, again from the waveform after each one whose fit
// ended the run. Returns the number of waveforms left without lines.
int run_script2(Groups& got, int per) {
  const int count = static_cast<int>(got.size());
  int pos = 0, missing = 0;
  while (pos < count) {
    Script s(kScript2);
    write_script2(s, sv::wstart + pos);
    gnuplot::clear_results({sv::fit_file(5)}, {sv::fit_file(6)});
    const int status = gnuplot::run3(s);
    pos += fill_groups(got, printed_lines(5), per, pos);
    if (pos >= count) break;
    ++missing;  // the waveform at pos ended the run
    // Only a run that gnuplot itself ended (status 1) is worth repeating; a
    // script that could not be written or run will not do better next time.
    if (status != 1) {
      missing += count - pos - 1;
      break;
    }
    ++pos;
  }
  return missing;
}

void append_status_block() {
  if (!rt::write_file(kStatusBatch, status_dump_text(), true))
    log_message(std::string("?? ") + kStatusBatch + " cannot be written.");
}

// Derived values of waveform wf from the current w, x, y, y_err, delay.
void derive(int wf) {
  sv::bp(wf) = sv::y(2);
  sv::bp_err(wf) = sv::y_err(2);
  if (sv::cri_fit == 1 && sv::imet == 2) {
    const double r = std::fabs(sv::bp_err(wf) / sv::bp(wf)) * 100;
    if (r > sv::d_th_err) sv::fl_cri_fit(wf) = 1.0;
    else if (r <= sv::d_th_err) sv::fl_cri_fit(wf) = 0.0;
  } else if (sv::cri_fit == 0 || sv::imet == 1) {
    sv::fl_cri_fit.fill(2.0);
  }

  const double mm = sv::thick(wf) * 1000;
  double path = 0.0;
  if (sv::imet == 2) path = 2 * sv::echo * mm;
  else if (sv::imet == 1) path = 2 * mm;
  if (path != 0.0) {
    for (int i = 1; i <= 40; ++i) {
      const double a1 = sv::w(1) * std::exp(-i / sv::w(2)), a2 = sv::x(1) * std::exp(-i / sv::x(2));
      sv::out6(wf, i) = -20 * std::log10(a2 / a1) / path;
    }
  }
  if (sv::imet == 1) sv::vel(wf) = 2 * (sv::echo1 - sv::echo) * mm / sv::delay(wf);
  else if (sv::imet == 2) sv::vel(wf) = 2 * sv::echo * mm / (sv::delay(wf) + sv::tref + sv::death2(wf));
  if (path != 0.0 && sv::amprat.allocated()) {
    sv::att.release();
    sv::att.allocate_bounds({rt::Bounds{sv::amprat.lbound(1), sv::amprat.ubound(1)}});
    for (long j = sv::amprat.lbound(1); j <= sv::amprat.ubound(1); ++j) sv::att(j) = sv::amprat(j) / path;
  }

  const long lines = std::min<long>({sv::n3, static_cast<long>(sv::fa.size()), sv::att2.ubound(2)});
  for (int i = 1; i <= 4; ++i) {
    sv::f_at(i) = zupelbox::evaluation_frequency(sv::lcut_2(wf), sv::hcut, i);
    if (sv::n3 <= 0) continue;
    for (long j = 1; j <= lines; ++j)
      if (sv::fa(j) >= sv::f_at(i)) {
        sv::att1(wf, i) = sv::att2(wf, j);
        break;
      }
  }
}

}  // namespace

std::string fit_script1_text() {
  Script s(kScript1);
  bool stopped = false;
  const int stop = sv::stop_status;
  sv::stop_status = 0;
  write_script1(s, stopped);
  sv::stop_status = stop;
  return s.text();
}

std::string fit_script2_text(int from) {
  Script s(kScript2);
  write_script2(s, from);
  return s.text();
}

void gnuconfig92z2() {
  const int count = std::max(0, sv::wend - sv::wstart + 1);

  // First script: lognormal spectrum and its tail.
  Script s1(kScript1);
  bool stopped = false;
  write_script1(s1, stopped);
  if (stopped) return;
  gnuplot::clear_results({sv::fit_file(1), sv::fit_file(3), sv::fit_file(4)}, {sv::fit_file(2)});
  const int status1 = gnuplot::run3(s1);
  (void)status1;  // waveforms without lines are counted below
  progress(90.0);
  Groups got1(static_cast<std::size_t>(count));
  int missing = 0;
  if (sv::harm == 2) {
    const int done = fill_groups(got1, printed_lines(1), 2, 0);
    missing += count - done;
  }

  // Second script: spectral decays, correlation peak, attenuation law.
  const int per = sv::imet == 1 || sv::imet == 2 ? 4 : 3;
  Groups got2(static_cast<std::size_t>(count));
  missing += run_script2(got2, per);
  progress(95.0);

  for (sv::ii = sv::wstart; sv::ii <= sv::wend; ++sv::ii) {
    const int wf = waveform_of(sv::ii);
    const Lines& g = got1[static_cast<std::size_t>(sv::ii - sv::wstart)];
    for (int c = 1; c <= 3; ++c) sv::p3(wf, c) = value(g, 0, c - 1);
    sv::de2(wf) = value(g, 1, 0);
    sv::de1(wf) = value(g, 1, 1);
    sv::dec(wf) = -sv::de2(wf) / (2 * sv::thick(wf) * 1000);
  }

  for (sv::ii = sv::wstart; sv::ii <= sv::wend; ++sv::ii) {
    const int wf = waveform_of(sv::ii);
    sv::wf = wf;
    const Lines& g = got2[static_cast<std::size_t>(sv::ii - sv::wstart)];
    for (int c = 1; c <= 3; ++c) {
      sv::w(c) = value(g, 0, static_cast<std::size_t>(c - 1));
      sv::a_w(wf, c) = sv::w(c);
      sv::x(c) = value(g, 1, static_cast<std::size_t>(c - 1));
      sv::a_x(wf, c) = sv::x(c);
    }
    sv::a(1) = value(g, 2, 0);
    sv::a(2) = value(g, 2, 1);
    sv::delay(wf) = value(g, 2, 2);
    sv::delay_err(wf) = value(g, 2, 3);
    sv::y(1) = value(g, 3, 0);
    sv::y(2) = value(g, 3, 1);
    sv::y_err(1) = value(g, 3, 2);
    sv::y_err(2) = value(g, 3, 3);
    derive(wf);
    append_status_block();
  }
  // The attenuation columns of the result tables are labelled with the
  // frequencies att1 was taken at.
  sv::f_at_m5 = sv::f_at;

  if (missing > 0)
    log_message("?? Spectral fits: " + std::to_string(missing) + " of " + std::to_string(count) +
                " waveforms gave no fit results; their values are NaN.");

  correct_attenuation_parameter(0);
  get_attenuation_parameter(0);
  if (count > 0) sv::wf = waveform_of(sv::wend);
}

}  // namespace brenok
