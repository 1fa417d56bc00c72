#include "plots/gnuplot_decay_fits.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "core/text.h"
#include "plots/gnuplot_readback.h"
#include "plots/gnuplot_runners.h"
#include "plots/gnuplot_script.h"
#include "plots/gnuplot_stage.h"

namespace gnuplot {

namespace {

// Bounded decay constant: any aa maps into (0.01, 20).
constexpr std::string_view kBoundedDecay = "A(x) = (20-0.01)/pi*(atan(x)+pi/2)+0.01";

void fit_settings(Script& sc) {
  sc.line("set fit quiet");
  sc.line("set fit errorvariables");
}

void fit_limits(Script& sc) {
  sc.line("FIT_MAXITER = 10");
  sc.line("FIT_LIMIT = 1e-5");
  sc.line("set xrange [*:*]");
  sc.line("set yrange [*:*]");
}

// Start values of the decay fit: a4 = 1, aa = -1 (decay constant 5.0075 us).
void decay_start(Script& sc) {
  sc.write("('a4 = ',E15.8)", 1.0);
  sc.write("('aa = ',E15.8)", -1.0);
}

}  // namespace

// The batch fits DecayFits::Impl holds, named outside this file's own
// namespace: a member of a class of the whole program must not be of a type
// only one file can name.
namespace decay_batch {

// Values printed per block, by block index k.
using Results = std::map<int, std::vector<double>>;

// One batch fit: the blocks `todo` (indices k) of a script, each block
// printing `values` numbers followed by its index into `out`.
struct BatchFit {
  std::string_view script;
  std::string out;
  std::vector<int> todo;
  std::size_t values = 0;
  std::function<void(Script&, int)> block;
  Results got;  // the lines found, by index
};

// A batch fit on a part of a stage. A run that gnuplot ends on an error
// leaves the failed block (the first without a line) without a result, and
// the blocks after it run again in a new script that appends to the print
// file. The blocks are shared out over the part's processes, each with a
// print file of its own; finish() joins them in block order.
class FitWork final : public StageWork {
 public:
  FitWork(BatchFit& fit, StagePart part, std::string_view table) : fit_(fit), stage_(part) {
    parts_.resize(static_cast<std::size_t>(stage_.processes()));
    for (int p = 0; p < stage_.processes(); ++p) {
      Part& pt = parts_[static_cast<std::size_t>(p)];
      pt.out = stage_.file(fit_.out, p);
      pt.todo.assign(fit_.todo.begin() + stage_.first(p), fit_.todo.begin() + stage_.end(p));
      if (stage_.pieces()) clear_results({pt.out}, {table});
    }
  }

  std::optional<Script> next(int p, std::optional<int> previous) override {
    Part& pt = parts_[static_cast<std::size_t>(p)];
    const std::size_t values = fit_.values;
    if (previous) {
      const int st = *previous;
      const PrintFile pf = read_print_file(pt.out);
      for (const auto& row : pf.lines) {
        if (row.size() < values + 1) continue;
        const double idx = row[values];
        if (!(idx >= 0 && idx == std::floor(idx) && idx < 1e9)) continue;
        pt.got[static_cast<int>(idx)] =
            std::vector<double>(row.begin(), row.begin() + static_cast<long>(values));
      }
      // Stopped on an error (not a missing gnuplot or script): skip the
      // block that failed, run the rest again.
      if (st == run_ok) return std::nullopt;
      if (st <= 0 || st == 127) {
        pt.ended = true;
        return std::nullopt;
      }
      auto failed = std::find_if(pt.todo.begin(), pt.todo.end(), [&](int b) { return !pt.got.contains(b); });
      if (failed == pt.todo.end()) return std::nullopt;
      pt.todo.erase(pt.todo.begin(), failed + 1);
    }
    if (pt.todo.empty()) return std::nullopt;
    Script sc(stage_.file(fit_.script, p));
    sc.line("set print " + qfile(pt.out) + (pt.first ? "" : " append"));
    for (int b : pt.todo) fit_.block(sc, b);
    pt.first = false;
    return sc;
  }

  // A run that could not be started ends the blocks there, as for one run:
  // what the processes after it found is not kept.
  void finish() {
    int last = -1;
    for (int p = 0; p < stage_.processes(); ++p) {
      last = p;
      if (parts_[static_cast<std::size_t>(p)].ended) break;
    }
    for (int p = 0; p <= last; ++p) fit_.got.merge(parts_[static_cast<std::size_t>(p)].got);
    (void)stage_.join(fit_.out, 0, last);
    stage_.join_logs(stage_.processes() - 1);
  }

 private:
  struct Part {
    std::string out;
    std::vector<int> todo;
    Results got;
    bool first = true;
    bool ended = false;  // stopped by a run that no run again would mend
  };
  BatchFit& fit_;
  StagePart stage_;
  std::vector<Part> parts_;
};

}  // namespace decay_batch

void gnu_fit_decay_single(std::string_view filename, int wf, rt::Array1<double>& time_decay_1,
                          rt::Array1<double>& time_decay_2, const rt::Array1<int>& n_decay,
                          rt::Array1<double>& time_decay_1_e, rt::Array1<double>& time_decay_2_e,
                          rt::Array1<double>& x_decay_fit, rt::Array1<double>& y_decay_fit,
                          const rt::Array1<double>& x_decay, const rt::Array1<double>& /*max_amplitude_echo*/,
                          rt::Array1<double>& delay_dec, const rt::Array1<double>& y_decay, int show_decay) {
  if (show_decay != 1) {
    time_decay_1(wf) = time_decay_2(wf) = delay_dec(wf) = 0.0;
    return;
  }
  const std::string table(rt::trim(filename));
  const std::string out = table + ".out";
  clear_results({out}, {table});
  const int n = n_decay(wf);
  Script sc(decay_single_script);
  sc.line("set print " + qfile(out));
  if (n > 2) {
    fit_settings(sc);
    sc.line(kBoundedDecay);
    fit_limits(sc);
    sc.line("y2(x)=a2*x");
    sc.line("y4(x)=a4*exp(-x/A(aa))");
    decay_start(sc);
    sc.line("fit y4(x) " + qfile(table) + " us 3:4 via a4,aa");
    sc.line("fit y2(x) " + qfile(table) + " us 2:3 via a2");
    sc.line("print a4,A(aa),a4_err,A(aa)*abs(aa_err/aa),a2,a2_err");
  }
  (void)run3(sc);  // a failed fit shows as a missing result line

  std::array<double, 5> v{};
  const bool got = n > 2 && read_print_values(out, v, 1) == 0;
  if (!got) {
    time_decay_1(wf) = time_decay_2(wf) = delay_dec(wf) = 0.0;
    return;
  }
  time_decay_1(wf) = v[0];
  time_decay_2(wf) = v[1];
  time_decay_1_e(wf) = v[2];
  time_decay_2_e(wf) = v[3];
  delay_dec(wf) = v[4];
  if (n <= 3) return;
  const double x1 = x_decay(1), span = x_decay(n) - x1;
  for (int i = 1; i <= 100; ++i) {
    x_decay_fit(i) = x1 + i * span / 100;
    y_decay_fit(i) = time_decay_1(wf) * std::exp(-x_decay_fit(i) / time_decay_2(wf)) * std::fabs(y_decay(1));
  }
}

struct DecayFits::Impl {
  std::string table;
  int wstart = 0, wend = -1;
  const rt::Array1<int>& n_decay;
  decay_batch::BatchFit decay, delay;
  std::unique_ptr<decay_batch::FitWork> decay_work, delay_work;

  Impl(std::string_view filename, int first, int last, const rt::Array1<int>& n)
      : table(rt::trim(filename)), wstart(first), wend(last), n_decay(n) {
    const std::string data = qfile(table);
    // Decay fits of the waveforms with more than 3 echoes, echo spacing of
    // those with more than 2.
    std::vector<int> decay_blocks, delay_blocks;
    for (int i = wstart; i <= wend; ++i) {
      if (n_decay(i) > 3) decay_blocks.push_back(i - wstart);
      if (n_decay(i) > 2) delay_blocks.push_back(i - wstart);
    }
    decay = {decay_batch_script,
             table + ".out",
             decay_blocks,
             4,
             [data](Script& sc, int k) {
               fit_settings(sc);
               sc.line(kBoundedDecay);
               fit_limits(sc);
               sc.line("y4(x)=a4*exp(-x/A(aa))");
               decay_start(sc);
               sc.write("('fit y4(x) ',A,' us 3:4 index ',I6,' via a4,aa')", data, k);
               sc.write("('print a4,A(aa),a4_err,A(aa)*abs(aa_err/aa),',I6)", k);
             },
             {}};
    // Each spacing fit starts from the spacing the one before found (a2 is
    // not set again), so the results depend on the order.
    delay = {delay_batch_script,
             table + ".out2",
             delay_blocks,
             2,
             [data](Script& sc, int k) {
               fit_settings(sc);
               fit_limits(sc);
               sc.line("y2(x)=a2*x");
               sc.write("('fit y2(x) ',A,' us 2:3 index ',I6,' via a2')", data, k);
               sc.write("('print a2,a2_err,',I6)", k);
             },
             {}};
    clear_results({decay.out, delay.out}, {table});
  }
};

DecayFits::DecayFits(std::string_view filename, int wstart, int wend, const rt::Array1<int>& n_decay)
    : impl_(std::make_unique<Impl>(filename, wstart, wend, n_decay)) {}
DecayFits::~DecayFits() = default;

int DecayFits::decay_blocks() const { return static_cast<int>(impl_->decay.todo.size()); }
int DecayFits::delay_blocks() const { return static_cast<int>(impl_->delay.todo.size()); }

StageWork& DecayFits::decay_work(StagePart part) {
  impl_->decay_work = std::make_unique<decay_batch::FitWork>(impl_->decay, part, impl_->table);
  return *impl_->decay_work;
}
StageWork& DecayFits::delay_work(StagePart part) {
  impl_->delay_work = std::make_unique<decay_batch::FitWork>(impl_->delay, part, impl_->table);
  return *impl_->delay_work;
}

void DecayFits::join_decay() {
  if (impl_->decay_work) impl_->decay_work->finish();
  impl_->decay_work.reset();
}
void DecayFits::join_delay() {
  if (impl_->delay_work) impl_->delay_work->finish();
  impl_->delay_work.reset();
}

void DecayFits::write(rt::Array1<double>& time_decay_1, rt::Array1<double>& time_decay_2,
                      rt::Array1<double>& time_decay_1_e, rt::Array1<double>& time_decay_2_e,
                      rt::Array1<double>& delay_dec) const {
  const Impl& m = *impl_;
  const decay_batch::Results& decays = m.decay.got;
  const decay_batch::Results& delays = m.delay.got;
  for (int i = m.wstart; i <= m.wend; ++i) {
    auto it = m.n_decay(i) > 3 ? decays.find(i - m.wstart) : decays.end();
    if (it == decays.end()) {
      time_decay_1(i) = time_decay_2(i) = 0.0;
      continue;
    }
    time_decay_1(i) = it->second[0];
    time_decay_2(i) = it->second[1];
    time_decay_1_e(i) = it->second[2];
    time_decay_2_e(i) = it->second[3];
  }
  for (int i = m.wstart; i <= m.wend; ++i) {
    auto it = m.n_decay(i) > 2 ? delays.find(i - m.wstart) : delays.end();
    delay_dec(i) = it == delays.end() ? 0.0 : it->second[0];
  }
}

void gnu_fit_decay(std::string_view filename, int wstart, int wend, rt::Array1<double>& time_decay_1,
                   rt::Array1<double>& time_decay_2, const rt::Array1<int>& n_decay,
                   rt::Array1<double>& time_decay_1_e, rt::Array1<double>& time_decay_2_e,
                   const rt::Array1<double>& /*max_amplitude_echo*/, rt::Array1<double>& delay_dec,
                   const rt::Array1<double>& /*y_decay*/, int show_decay, const Stage::Stop& stop) {
  if (show_decay != 1) {
    for (int i = wstart; i <= wend; ++i) time_decay_1(i) = time_decay_2(i) = delay_dec(i) = 0.0;
    return;
  }
  DecayFits fits(filename, wstart, wend, n_decay);
  const int decay_n = fits.decay_blocks(), delay_n = fits.delay_blocks();
  const int k = stage_processes(decay_n + delay_n, fit_blocks_per_process);
  if (k == 1) {
    // One process: the decay fits, then the spacings, as one run each.
    {
      Stage first(decay_n, 1);
      if (!run_works(first, {&fits.decay_work(StagePart(first, 0))}, stop)) return;  // STOP: values stay
      fits.join_decay();
    }
    Stage second(delay_n, 1);
    if (!run_works(second, {&fits.delay_work(StagePart(second, 0))}, stop)) return;
    fits.join_delay();
  } else {
    Stage both({fits.decay_share(std::min(k - 1, stage_processes(decay_n, fit_blocks_per_process))),
                fits.delay_share()});
    if (!run_works(both, {&fits.decay_work(StagePart(both, 0)), &fits.delay_work(StagePart(both, 1))}, stop))
      return;
    fits.join_decay();
    fits.join_delay();
  }
  fits.write(time_decay_1, time_decay_2, time_decay_1_e, time_decay_2_e, delay_dec);
}

}  // namespace gnuplot
