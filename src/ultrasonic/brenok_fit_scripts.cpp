// The fitting stage of the single scan: script texts, runs and read-back.
#include "ultrasonic/brenok_fit_scripts.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <string_view>
#include <vector>

#include "core/constants.h"
#include "core/files.h"
#include "core/scratch.h"
#include "core/state_variables.h"
#include "kit/kit.h"
#include "measurement/zupelbox_velocity.h"
#include "plots/gnuplot_decay_fits.h"
#include "plots/gnuplot_readback.h"
#include "plots/gnuplot_runners.h"
#include "plots/gnuplot_script.h"
#include "plots/gnuplot_stage.h"
#include "ultrasonic/brenok_analysis_dump.h"
#include "ultrasonic/brenok_analysis_gain.h"
#include "ultrasonic/brenok_log.h"

namespace brenok {

namespace sv = state_variables;

namespace {

using rt::kNaN;
const std::string kScript1 = rt::scratch("gnu_scr/plotcalcul92z1.sh");
const std::string kScript2 = rt::scratch("gnu_scr/plotcalcul92z2.sh");
const std::string kStatusBatch = rt::scratch("tmp/status_file_batch.txt");
constexpr const char* kRule = "##########################################";

using gnuplot::Script;
using Lines = std::vector<std::vector<double>>;

std::string i5(long v) { return fmtl("(I5)", v); }
// Read by gnuplot as the number written (an exponent of three digits keeps
// its letter).
std::string e15(double v) { return gnuplot::readable_exponents(fmtl("(E15.8)", v)); }
// Working file k of the single scan as a gnuplot string literal.
std::string name(int k) { return gnuplot::qfile(sv::fit_file(k)); }
int waveform_of(int ii) { return std::min<int>(ii, static_cast<int>(sv::t.size())); }
// Last point of a block of `rows` rows, truncated toward zero.
int last_point(double rows) { return std::isfinite(rows) ? static_cast<int>(std::trunc(rows - 1)) : 0; }

// The files a script writes: its print file and, for the first script, the
// two tables of each block. One run writes the working files themselves; a
// process of a concurrent stage writes pieces of its own.
struct Outputs {
  std::string print, table3, table4;
};
Outputs working_outputs(int print) { return {sv::fit_file(print), sv::fit_file(3), sv::fit_file(4)}; }

void header(Script& s, const std::string& print) {
  s.line(" reset");
  s.line("set print " + gnuplot::qfile(print));
  s.empty();
}

void banner(Script& s, int wf) {
  s.line(kRule);
  s.line("#         WAVEFORM " + i5(wf) + "               #");
  s.line(kRule);
}

// Lognormal fit of the smoothed spectrum.
void block1(Script& s, int wf, int ind, const std::string& table4) {
  s.empty().empty().line("reset").empty();
  banner(s, wf);
  s.empty();
  s.line("set fit quiet").line("FIT_MAXITER = 10").line("FIT_LIMIT = 1e-5");
  s.line("y(x)=a/(sqrt(2*pi)*w*x)*exp(-(log(x/xc))**2/(2*w**2))");
  s.line("set table").line("set output " + gnuplot::qfile(table4)).line("set sample 50");
  s.line("plot \\");
  s.line(name(2) + "  us 2:3 index " + i5(ind) + " w l smooth csplines");
  s.line("a = " + e15(sv::dfit) + "* " + e15(sv::k_1(wf)));
  s.line("w = 0.5").line("xc = 8");
  s.line("fit y(x) " + gnuplot::qfile(table4) + "  every::4 us 1:2  via a,w,xc");
  s.line("print a,w,xc").empty().empty();
}

// Exponential fit of the lognormal curve's tail from xc + 2w to hcut_2.
void block2(Script& s, int wf, const std::string& table3) {
  s.line("if (xc>0) {").line("set table").line("set output " + gnuplot::qfile(table3)).line("set sample 50");
  s.line("xmin =xc+2*w ").line("xmax = " + e15(sv::hcut_2(wf))).line("set xrange [xmin:xmax] ");
  s.line("y(x)=a/(sqrt(2*pi)*w*x)*exp(-(log(x/xc))**2/(2*w**2))").line("plot y(x) w p");
  s.line("y(x)=exp(k*x+y0)").line("FIT_MAXITER = 10").line("FIT_LIMIT = 1e-5");
  s.line("k = -0.2").line("y0 =4");
  s.line("fit y(x) " + gnuplot::qfile(table3) + "  us 1:2  via k,y0");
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
  const Outputs out = working_outputs(1);
  header(s, out.print);
  for (sv::ii = sv::wstart; sv::ii <= sv::wend; ++sv::ii) {
    if (sv::stop_status == 1) {
      stopped = true;
      return;
    }
    show_progress(85.0);
    const int wf = waveform_of(sv::ii);
    sv::wf = wf;
    if (sv::harm == 2) {
      block1(s, wf, sv::ii - sv::wstart, out.table4);
      block2(s, wf, out.table3);
    }
  }
}

// The first script's blocks of positions ii = from .. to (harm = 2) for one
// process of the stage.
void write_script1_part(Script& s, const Outputs& out, int from, int to) {
  header(s, out.print);
  for (int ii = from; ii <= to; ++ii) {
    const int wf = waveform_of(ii);
    block1(s, wf, ii - sv::wstart, out.table4);
    block2(s, wf, out.table3);
  }
}

void write_script2(Script& s, int from, int to, const std::string& print) {
  header(s, print);
  sv::cmes = "Echo spectrum analysis ...";
  for (int ii = from; ii <= to; ++ii) {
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
Lines printed_lines(const std::string& file) { return gnuplot::read_print_file(file).lines; }

// Value j of line i of a waveform's lines, not-a-number where it is missing.
double value(const Lines& g, std::size_t i, std::size_t j) {
  return i < g.size() && j < g[i].size() ? g[i][j] : kNaN;
}

// The lines of each position of the range, `per` lines per waveform, into
// positions first_pos .. end_pos - 1; a position without all its lines
// stays empty.
using Groups = std::vector<Lines>;
int fill_groups(Groups& got, const Lines& lines, int per, int first_pos, int end_pos) {
  const int room = end_pos - first_pos;
  const int done = std::min(static_cast<int>(lines.size()) / per, room);
  for (int k = 0; k < done; ++k)
    got[static_cast<std::size_t>(first_pos + k)].assign(lines.begin() + k * per,
                                                        lines.begin() + (k + 1) * per);
  return done;
}

// The first script on a part of a stage: blocks 1 and 2 per waveform, one
// process per part of the range. The whole script (already composed in s1)
// is what one run writes and runs; processes with pieces of their own run
// scripts of their part.
class Script1Work final : public gnuplot::StageWork {
 public:
  // The blocks of the first script: with harm other than 2 it fits
  // nothing, one run.
  static int blocks(int count) { return sv::harm == 2 ? count : 1; }

  Script1Work(Script& s1, Groups& got, gnuplot::StagePart part) : s1_(s1), got_(got), stage_(part) {
    gnuplot::clear_results({sv::fit_file(1), sv::fit_file(3), sv::fit_file(4)}, {sv::fit_file(2)});
    const int k = stage_.processes();
    out_.resize(static_cast<std::size_t>(k));
    status_.assign(static_cast<std::size_t>(k), gnuplot::run_ok);
    for (int p = 0; p < k; ++p)
      out_[static_cast<std::size_t>(p)] = {stage_.file(sv::fit_file(1), p), stage_.file(sv::fit_file(3), p),
                                           stage_.file(sv::fit_file(4), p)};
    if (stage_.pieces()) {
      (void)s1_.close();  // the whole script stays where one run leaves it
      for (const Outputs& o : out_) gnuplot::clear_results({o.print, o.table3, o.table4}, {sv::fit_file(2)});
    }
  }

  std::optional<Script> next(int p, std::optional<int> previous) override {
    const auto u = static_cast<std::size_t>(p);
    if (previous) {
      status_[u] = *previous;
      return std::nullopt;
    }
    if (!stage_.pieces()) return std::move(s1_);
    Script s(stage_.file(kScript1, p));
    if (sv::harm == 2)
      write_script1_part(s, out_[u], sv::wstart + stage_.first(p), sv::wstart + stage_.end(p) - 1);
    else header(s, out_[u].print);
    return s;
  }

  // Reads what the runs printed into got; counts in `missing` the waveforms
  // left without lines.
  void finish(int& missing) {
    const int k = stage_.processes();
    // One run ends at the first fit it cannot complete: what the processes
    // after the first that ended early found is not kept.
    int last = k - 1;
    for (int p = 0; p < k; ++p)
      if (status_[static_cast<std::size_t>(p)] != gnuplot::run_ok) {
        last = p;
        break;
      }
    if (sv::harm == 2) {
      for (int p = 0; p <= last; ++p) {
        const int done = fill_groups(got_, printed_lines(out_[static_cast<std::size_t>(p)].print), 2,
                                     stage_.first(p), stage_.end(p));
        if (done < stage_.end(p) - stage_.first(p)) break;  // the rest follows a failed fit
      }
      for (const Lines& g : got_) missing += g.empty() ? 1 : 0;
    }
    (void)stage_.join(sv::fit_file(1), 0, last);
    (void)stage_.keep_last(sv::fit_file(3), last);
    (void)stage_.keep_last(sv::fit_file(4), last);
    stage_.join_logs(last);
  }

 private:
  Script& s1_;
  Groups& got_;
  gnuplot::StagePart stage_;
  std::vector<Outputs> out_;
  std::vector<int> status_;
};

// The second script on a part of a stage, again from the waveform after
// each one whose fit ended the run; each process does so in its part of the
// range.
class Script2Work final : public gnuplot::StageWork {
 public:
  Script2Work(Groups& got, int per, gnuplot::StagePart part) : got_(got), per_(per), stage_(part) {
    part_.resize(static_cast<std::size_t>(stage_.processes()));
  }

  std::optional<Script> next(int p, std::optional<int> previous) override {
    Part& pt = part_[static_cast<std::size_t>(p)];
    const int end = stage_.end(p);
    if (!previous) {
      pt.print = stage_.file(sv::fit_file(5), p);
      pt.pos = stage_.first(p);
    } else {
      pt.pos += fill_groups(got_, printed_lines(pt.print), per_, pt.pos, end);
      if (pt.pos >= end) return std::nullopt;
      ++pt.missing;  // the waveform at pos ended the run
      // Only a run that gnuplot itself ended (status 1) is worth repeating;
      // a script that could not be written or run will not do better next
      // time.
      if (*previous != 1) {
        pt.missing += end - pt.pos - 1;
        pt.abandoned = true;
        return std::nullopt;
      }
      pt.resume = ++pt.pos;
      if (pt.pos >= end) return std::nullopt;
    }
    if (pt.pos >= end) return std::nullopt;
    Script s(stage_.file(kScript2, p));
    write_script2(s, sv::wstart + pt.pos, sv::wstart + end - 1, pt.print);
    gnuplot::clear_results({pt.print}, {sv::fit_file(6)});
    return s;
  }

  // Counts in `missing` the waveforms left without lines.
  void finish(int& missing) {
    const int k = stage_.processes();
    const int count = static_cast<int>(got_.size());
    // A process abandoned as one run would have been ends the stage there:
    // the waveforms after it count as without lines.
    int last = k - 1;
    for (int p = 0; p < k; ++p)
      if (part_[static_cast<std::size_t>(p)].abandoned) {
        last = p;
        break;
      }
    for (int p = last + 1; p < k; ++p) {
      for (int pos = stage_.first(p); pos < stage_.end(p); ++pos) got_[static_cast<std::size_t>(pos)].clear();
      missing += stage_.end(p) - stage_.first(p);
    }
    // The print file one run leaves holds its last run, started after the
    // last failed fit that had waveforms after it.
    int resume = 0;
    for (int p = 0; p <= last; ++p) {
      const Part& pt = part_[static_cast<std::size_t>(p)];
      missing += pt.missing;
      if (pt.resume > resume && pt.resume < count) resume = pt.resume;
    }
    int first_kept = 0;
    while (first_kept < last && stage_.end(first_kept) <= resume) ++first_kept;
    (void)stage_.join(sv::fit_file(5), first_kept, last);
    stage_.join_logs(last);
  }

 private:
  struct Part {
    std::string print;
    int pos = 0, missing = 0;
    int resume = -1;         // where one run would start again after its last failed fit
    bool abandoned = false;  // a run that will not do better again ended it
  };
  Groups& got_;
  int per_;
  gnuplot::StagePart stage_;
  std::vector<Part> part_;
};

// Runs the first script on a stage of its own. Returns false on STOP.
bool run_script1(Script& s1, Groups& got, int& missing) {
  const int blocks = Script1Work::blocks(static_cast<int>(got.size()));
  gnuplot::Stage stage(blocks, gnuplot::stage_processes(blocks, gnuplot::fit_blocks_per_process));
  Script1Work work(s1, got, gnuplot::StagePart(stage, 0));
  if (!gnuplot::run_works(stage, {&work}, stop_during_runs)) return false;
  work.finish(missing);
  return true;
}

// Runs the second script on a stage of its own. Returns false on STOP.
bool run_script2(Groups& got, int per, int& missing) {
  const int count = static_cast<int>(got.size());
  gnuplot::Stage stage(count, gnuplot::stage_processes(count, gnuplot::fit_blocks_per_process));
  Script2Work work(got, per, gnuplot::StagePart(stage, 0));
  if (!gnuplot::run_works(stage, {&work}, stop_during_runs)) return false;
  work.finish(missing);
  return true;
}

// The status blocks of the waveforms read back, appended in one write.
void append_status_blocks(const std::string& blocks) {
  if (!rt::write_file(kStatusBatch, blocks, true))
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

// Lines the second script prints per waveform.
int second_script_lines() { return sv::imet == 1 || sv::imet == 2 ? 4 : 3; }

// The printed parameters of both scripts into the per-waveform arrays, the
// derived values, a status block per waveform, the corrected b and grain
// sizes.
void read_back(const Groups& got1, const Groups& got2, int missing) {
  const int count = static_cast<int>(got1.size());
  for (sv::ii = sv::wstart; sv::ii <= sv::wend; ++sv::ii) {
    const int wf = waveform_of(sv::ii);
    const Lines& g = got1[static_cast<std::size_t>(sv::ii - sv::wstart)];
    for (int c = 1; c <= 3; ++c) sv::p3(wf, c) = value(g, 0, c - 1);
    sv::de2(wf) = value(g, 1, 0);
    sv::de1(wf) = value(g, 1, 1);
    sv::dec(wf) = -sv::de2(wf) / (2 * sv::thick(wf) * 1000);
  }

  std::string status;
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
    status += status_dump_text();
  }
  if (!status.empty()) append_status_blocks(status);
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
  write_script2(s, from, sv::wend, sv::fit_file(5));
  return s.text();
}

void gnuconfig92z2() {
  const int count = std::max(0, sv::wend - sv::wstart + 1);

  // First script: lognormal spectrum and its tail.
  Script s1(kScript1);
  bool stopped = false;
  write_script1(s1, stopped);
  if (stopped) return;
  Groups got1(static_cast<std::size_t>(count));
  int missing = 0;
  // STOP while gnuplot runs: the runs are ended, nothing is read.
  if (!run_script1(s1, got1, missing)) return;
  show_progress(90.0);

  // Second script: spectral decays, correlation peak, attenuation law.
  Groups got2(static_cast<std::size_t>(count));
  if (!run_script2(got2, second_script_lines(), missing)) return;
  show_progress(95.0);
  read_back(got1, got2, missing);
}

void decay_and_spectral_fits(std::string_view decay_table, int idd) {
  const auto status_gates = [idd] {
    show_progress(90.0);
    show_status("Calculating regressions on gates", idd);
  };
  const auto completed = [idd] {
    show_progress(100.0);
    show_status("Calculation completed", idd);
  };
  const int count = std::max(0, sv::wend - sv::wstart + 1);
  const int fit_per = gnuplot::fit_blocks_per_process;
  std::optional<gnuplot::DecayFits> decay;
  int decay_n = 0, delay_n = 0;
  if (sv::show_decay == 1) {
    decay.emplace(decay_table, sv::wstart, sv::wend, sv::n_decay);
    decay_n = decay->decay_blocks(), delay_n = decay->delay_blocks();
  }
  const int s1_blocks = Script1Work::blocks(count);
  const int k = gnuplot::stage_processes(decay_n + delay_n + s1_blocks + count, fit_per);
  if (!decay || k < 2) {
    // One after the other: the decay fits, then the fitting stage (each
    // over the processes it may have).
    decay.reset();
    gnuplot::gnu_fit_decay(decay_table, sv::wstart, sv::wend, sv::time_decay_1, sv::time_decay_2, sv::n_decay,
                           sv::time_decay_1_e, sv::time_decay_2_e, sv::max_amplitude_echo, sv::delay_dec,
                           sv::y_decay, sv::show_decay, stop_during_runs);
    if (sv::stop_status == 1) return;
    status_gates();
    gnuconfig92z2();
    completed();
    return;
  }

  // All at once: the decay fits, the echo spacings (one process), the first
  // and the second script, their files and logs joined in that order as the
  // runs one after the other leave them.
  status_gates();
  Script s1(kScript1);
  bool stopped = false;
  write_script1(s1, stopped);
  if (stopped) return;
  // k processes at a time over parts of about equal cost, in decay fits: a
  // decay block 1, an echo-spacing fit about half of one, a first-script
  // block 2 (without fits its one run costs next to nothing), a second-
  // script block 4.
  const bool fits1 = sv::harm == 2;
  const std::array<long, 4> cost = {decay_n, (delay_n + 1) / 2, fits1 ? 2L * count : 0, 4L * count};
  const std::array<long, 4> blocks = {decay_n, delay_n, s1_blocks, count};
  std::array<long, 4> parts = {1, 1, 1, 1};
  const auto part_cost = [&](std::size_t s) { return (cost[s] + parts[s] - 1) / parts[s]; };
  const long total = cost[0] + cost[1] + cost[2] + cost[3];
  const long big = 20L * fit_per, least = 4L * fit_per;
  if ((total + k - 1) / k < big) {
    // A small stage: the spacings' chain, which cannot be split, has a
    // process of its own; the other kinds share the other k - 1, the kind
    // with the dearest parts cut into one part more each time, as long as
    // a part stays worth a gnuplot start (about 4 * fit_per). A first
    // script without fits waits for the first process done.
    for (long used = fits1 ? 3 : 2; used < k - 1; ++used) {
      std::size_t dearest = 4;
      for (std::size_t s : {0, 2, 3})
        if (parts[s] < blocks[s] && (cost[s] + parts[s]) / (parts[s] + 1) >= least &&
            (dearest == 4 || part_cost(s) > part_cost(dearest)))
          dearest = s;
      if (dearest == 4) break;
      ++parts[dearest];
    }
  } else {
    // A large one: two parts per process, so that the ones done early take
    // on more.
    const long part = std::max<long>(big, (total + 2L * k - 1) / (2L * k));
    for (std::size_t s : {0, 2, 3})
      parts[s] = std::clamp<long>((cost[s] + part - 1) / part, 1, std::max(1L, blocks[s]));
  }
  // Every fit reads its table from the start down to its block: the last
  // blocks cost about half as much again as the first, and the ranges are
  // cut to equal costs.
  constexpr double rise = 0.5;
  gnuplot::Stage::Share decays = decay->decay_share(static_cast<int>(parts[0]));
  decays.rise = rise;
  gnuplot::Stage stage({decays,
                        decay->delay_share(),
                        {s1_blocks, static_cast<int>(parts[2]), rise},
                        {count, static_cast<int>(parts[3]), rise}});
  // The chain starts first, then the dearest parts.
  std::vector<std::size_t> kinds = {3, 0, 2};
  std::stable_sort(kinds.begin(), kinds.end(),
                   [&](std::size_t a, std::size_t b) { return part_cost(a) > part_cost(b); });
  std::vector<int> order = {stage.start(1)};
  for (std::size_t sh : kinds)
    for (int p = stage.start(static_cast<int>(sh));
         p < stage.start(static_cast<int>(sh)) + stage.count(static_cast<int>(sh)); ++p)
      order.push_back(p);
  stage.limit(k, order);
  Groups got1(static_cast<std::size_t>(count)), got2(static_cast<std::size_t>(count));
  Script1Work first(s1, got1, gnuplot::StagePart(stage, 2));
  Script2Work second(got2, second_script_lines(), gnuplot::StagePart(stage, 3));
  const bool ran = gnuplot::run_works(stage,
                                      {&decay->decay_work(gnuplot::StagePart(stage, 0)),
                                       &decay->delay_work(gnuplot::StagePart(stage, 1)), &first, &second},
                                      stop_during_runs);
  // STOP: the decay values are kept when their fits had ended, as when STOP
  // comes after them; nothing of the scripts is read.
  const bool decay_done = gnuplot::StagePart(stage, 0).finished() && gnuplot::StagePart(stage, 1).finished();
  if (ran || decay_done) {
    decay->join_decay();
    decay->join_delay();
    decay->write(sv::time_decay_1, sv::time_decay_2, sv::time_decay_1_e, sv::time_decay_2_e, sv::delay_dec);
  }
  if (!ran) return;
  int missing = 0;
  first.finish(missing);
  show_progress(90.0);
  second.finish(missing);
  show_progress(95.0);
  read_back(got1, got2, missing);
  completed();
}

}  // namespace brenok
