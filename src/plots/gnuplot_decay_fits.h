// Echo-decay fits in the time domain: per waveform, the echo amplitude
// (normalised to the first echo) against the echo time by
// a4*exp(-t/A(aa)), whose decay constant A(aa) = (20 - 0.01)/pi*(atan(aa) +
// pi/2) + 0.01 stays between 0.01 and 20 us, and the echo time against the
// echo number by a straight line through the origin, whose slope a2 is the
// time between echoes (us).
//
// Echo tables (written by the echo-gate kernel): one row per echo, column 2
// the echo number, 3 the echo time (us), 4 the amplitude ratio; the batch
// table holds one block per waveform from wstart on, each followed by two
// blank lines, so that gnuplot's index k selects waveform wstart + k.
// Results return through print files named after the table (".out", and
// ".out2" for the batch delay fits), removed before each run. Arrays indexed
// by waveform are 1-based.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/array.h"
#include "core/scratch.h"
#include "plots/gnuplot_stage.h"

namespace gnuplot {

inline const std::string decay_single_script = rt::scratch("gnu_scr/gnu_decay_timedomain_single.sh");
inline const std::string decay_batch_script = rt::scratch("gnu_scr/gnu_decay_timedomain_batch.sh");
inline const std::string delay_batch_script = rt::scratch("gnu_scr/gnu_delay_dec_batch.sh");

// Fits the echo table filename of waveform wf (n_decay(wf) echoes; no fit
// with 2 or fewer). Out: time_decay_1(wf) = a4, time_decay_2(wf) = A(aa),
// their errors time_decay_1_e(wf), time_decay_2_e(wf), and delay_dec(wf) =
// a2; a fit that gives no result line sets time_decay_1(wf),
// time_decay_2(wf) and delay_dec(wf) to 0 (the errors keep their values).
// With more than 3 echoes and a result, the fitted curve over the echoes:
// x_decay_fit(i) = x_decay(1) + i*s/100, s = x_decay(n) - x_decay(1), and
// y_decay_fit(i) = a4*exp(-x_decay_fit(i)/A)*|y_decay(1)|, i = 1..100.
// show_decay other than 1: the three values are 0 and nothing runs.
// max_amplitude_echo is not used.
void gnu_fit_decay_single(std::string_view filename, int wf, rt::Array1<double>& time_decay_1,
                          rt::Array1<double>& time_decay_2, const rt::Array1<int>& n_decay,
                          rt::Array1<double>& time_decay_1_e, rt::Array1<double>& time_decay_2_e,
                          rt::Array1<double>& x_decay_fit, rt::Array1<double>& y_decay_fit,
                          const rt::Array1<double>& x_decay, const rt::Array1<double>& max_amplitude_echo,
                          rt::Array1<double>& delay_dec, const rt::Array1<double>& y_decay, int show_decay);

// Fits every waveform i = wstart..wend of the batch table filename: the
// decay of waveforms with more than 3 echoes (time_decay_1(i),
// time_decay_2(i) and their errors), the echo spacing of waveforms with more
// than 2 (delay_dec(i)); the others get 0. Each printed line carries its
// block index after the values and is matched to its waveform by it. A fit
// that gnuplot cannot complete ends its run: that waveform gets 0 and the
// blocks after it are fitted by a new run, so one failed fit costs no other
// waveform its values. The blocks run as several gnuplot processes at once
// (the results the same as for one); stop, when given, is asked while they
// run, and when it says so the runs are ended and the values of the range
// stay as they were. show_decay other than 1: time_decay_1, time_decay_2 and
// delay_dec of the range are 0 and nothing runs. max_amplitude_echo and
// y_decay are not used.
void gnu_fit_decay(std::string_view filename, int wstart, int wend, rt::Array1<double>& time_decay_1,
                   rt::Array1<double>& time_decay_2, const rt::Array1<int>& n_decay,
                   rt::Array1<double>& time_decay_1_e, rt::Array1<double>& time_decay_2_e,
                   const rt::Array1<double>& max_amplitude_echo, rt::Array1<double>& delay_dec,
                   const rt::Array1<double>& y_decay, int show_decay, const Stage::Stop& stop = {});

// The batch fits of gnu_fit_decay as work of a larger stage, which runs them
// beside work of other kinds: two shares, the decay fits (blocks shared out
// over their processes) and the echo spacings (one process: each fit starts
// from the spacing the one before found, so they keep their order).
class DecayFits {
 public:
  DecayFits(std::string_view filename, int wstart, int wend, const rt::Array1<int>& n_decay);
  ~DecayFits();
  DecayFits(const DecayFits&) = delete;
  DecayFits& operator=(const DecayFits&) = delete;

  // Blocks of each: the waveforms with more than 3 echoes, more than 2.
  int decay_blocks() const;
  int delay_blocks() const;
  Stage::Share decay_share(int processes) const { return {decay_blocks(), processes}; }
  Stage::Share delay_share() const { return {delay_blocks(), 1}; }
  // The works on the two parts of the stage (clears their print files).
  StageWork& decay_work(StagePart part);
  StageWork& delay_work(StagePart part);
  // After the stage ran, while it is there: joins the print files and logs
  // of a work (the decay fits' first when both ran).
  void join_decay();
  void join_delay();
  // Then: the values of the range from what the joined works found.
  void write(rt::Array1<double>& time_decay_1, rt::Array1<double>& time_decay_2,
             rt::Array1<double>& time_decay_1_e, rt::Array1<double>& time_decay_2_e,
             rt::Array1<double>& delay_dec) const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace gnuplot
