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

// Runs batch fits on a stage. A run that gnuplot ends on an error leaves the
// failed block (the first without a line) without a result, and the blocks
// after it run again in a new script that appends to the print file. With
// one batch fit its blocks are shared out over the stage's processes; with
// two, the first's over all processes but the last, which runs the second
// whole. Each process has its own print file; they are joined in block
// order. False on STOP (nothing found is kept).
bool run_fits(Stage& stage, std::vector<BatchFit*> fits, std::string_view filename, const Stage::Stop& stop) {
  const int k = stage.processes();
  struct Part {
    BatchFit* fit = nullptr;
    std::string out;
    std::vector<int> todo;
    Results got;
    bool first = true;
    bool ended = false;  // stopped by a run that no run again would mend
  };
  std::vector<Part> part(static_cast<std::size_t>(k));
  for (int p = 0; p < k; ++p) {
    Part& pt = part[static_cast<std::size_t>(p)];
    pt.fit = p < stage.shared() ? fits.front() : fits.back();
    pt.out = stage.file(pt.fit->out, p);
    if (p < stage.shared())
      pt.todo.assign(pt.fit->todo.begin() + stage.first(p), pt.fit->todo.begin() + stage.end(p));
    else pt.todo = pt.fit->todo;
    if (k > 1) clear_results({pt.out}, {filename});
  }
  const bool ran = stage.run(
      [&](int p, std::optional<int> previous) -> std::optional<Script> {
        Part& pt = part[static_cast<std::size_t>(p)];
        const std::size_t values = pt.fit->values;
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
          auto failed =
              std::find_if(pt.todo.begin(), pt.todo.end(), [&](int b) { return !pt.got.contains(b); });
          if (failed == pt.todo.end()) return std::nullopt;
          pt.todo.erase(pt.todo.begin(), failed + 1);
        }
        if (pt.todo.empty()) return std::nullopt;
        Script sc(stage.file(pt.fit->script, p));
        sc.line("set print " + qfile(pt.out) + (pt.first ? "" : " append"));
        for (int b : pt.todo) pt.fit->block(sc, b);
        pt.first = false;
        return sc;
      },
      stop);
  if (!ran) return false;
  // A run that could not be started ends a fit's blocks there, as for one
  // run: what the processes after it found is not kept.
  for (BatchFit* f : fits) {
    int from = -1, last = -1;
    for (int p = 0; p < k; ++p) {
      const Part& pt = part[static_cast<std::size_t>(p)];
      if (pt.fit != f) continue;
      if (from < 0) from = p;
      last = p;
      if (pt.ended) break;
    }
    for (int p = from; p >= 0 && p <= last; ++p) f->got.merge(part[static_cast<std::size_t>(p)].got);
    (void)stage.join(f->out, from, last);
  }
  return true;
}

}  // namespace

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

void gnu_fit_decay(std::string_view filename, int wstart, int wend, rt::Array1<double>& time_decay_1,
                   rt::Array1<double>& time_decay_2, const rt::Array1<int>& n_decay,
                   rt::Array1<double>& time_decay_1_e, rt::Array1<double>& time_decay_2_e,
                   const rt::Array1<double>& /*max_amplitude_echo*/, rt::Array1<double>& delay_dec,
                   const rt::Array1<double>& /*y_decay*/, int show_decay, const Stage::Stop& stop) {
  if (show_decay != 1) {
    for (int i = wstart; i <= wend; ++i) time_decay_1(i) = time_decay_2(i) = delay_dec(i) = 0.0;
    return;
  }
  const std::string table(rt::trim(filename));
  const std::string data = qfile(table);

  // Decay fits of the waveforms with more than 3 echoes.
  std::vector<int> decay_blocks, delay_blocks;
  for (int i = wstart; i <= wend; ++i) {
    if (n_decay(i) > 3) decay_blocks.push_back(i - wstart);
    if (n_decay(i) > 2) delay_blocks.push_back(i - wstart);
  }
  BatchFit decay{decay_batch_script,
                 table + ".out",
                 decay_blocks,
                 4,
                 [&](Script& sc, int k) {
                   fit_settings(sc);
                   sc.line(kBoundedDecay);
                   fit_limits(sc);
                   sc.line("y4(x)=a4*exp(-x/A(aa))");
                   decay_start(sc);
                   sc.write("('fit y4(x) ',A,' us 3:4 index ',I6,' via a4,aa')", data, k);
                   sc.write("('print a4,A(aa),a4_err,A(aa)*abs(aa_err/aa),',I6)", k);
                 },
                 {}};
  // Echo spacing of the waveforms with more than 2 echoes. Each fit starts
  // from the spacing the one before found (a2 is not set again), so the
  // results depend on the order: these blocks run in one process, beside
  // the processes of the decay fits.
  BatchFit delay{delay_batch_script,
                 table + ".out2",
                 delay_blocks,
                 2,
                 [&](Script& sc, int k) {
                   fit_settings(sc);
                   fit_limits(sc);
                   sc.line("y2(x)=a2*x");
                   sc.write("('fit y2(x) ',A,' us 2:3 index ',I6,' via a2')", data, k);
                   sc.write("('print a2,a2_err,',I6)", k);
                 },
                 {}};
  clear_results({decay.out, delay.out}, {table});
  const int k =
      stage_processes(static_cast<int>(decay_blocks.size() + delay_blocks.size()), fit_blocks_per_process);
  if (k == 1) {
    // One process: the decay fits, then the spacings, as one run each.
    Stage first(static_cast<int>(decay_blocks.size()), 1);
    if (!run_fits(first, {&decay}, table, stop)) return;  // STOP: the values stay as they are
    Stage second(static_cast<int>(delay_blocks.size()), 1);
    if (!run_fits(second, {&delay}, table, stop)) return;
  } else {
    const int decay_n = static_cast<int>(decay_blocks.size());
    Stage both(decay_n, std::min(k - 1, stage_processes(decay_n, fit_blocks_per_process)), 1);
    if (!run_fits(both, {&decay, &delay}, table, stop)) return;
  }
  const Results& decays = decay.got;
  const Results& delays = delay.got;
  for (int i = wstart; i <= wend; ++i) {
    auto it = n_decay(i) > 3 ? decays.find(i - wstart) : decays.end();
    if (it == decays.end()) {
      time_decay_1(i) = time_decay_2(i) = 0.0;
      continue;
    }
    time_decay_1(i) = it->second[0];
    time_decay_2(i) = it->second[1];
    time_decay_1_e(i) = it->second[2];
    time_decay_2_e(i) = it->second[3];
  }

  for (int i = wstart; i <= wend; ++i) {
    auto it = n_decay(i) > 2 ? delays.find(i - wstart) : delays.end();
    delay_dec(i) = it == delays.end() ? 0.0 : it->second[0];
  }
}

}  // namespace gnuplot
