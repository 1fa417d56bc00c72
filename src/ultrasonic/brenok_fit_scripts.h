// brenok: the fitting stage of the single scan. Two gnuplot scripts fit, for
// every waveform of the range wstart .. wend, the spectra that the measuring
// pass left in ./bin/tmp/b_Interpol5.txt: the first (./bin/gnu_scr/
// plotcalcul92z1.sh) a lognormal spectrum and its exponential tail, the
// second (./bin/gnu_scr/plotcalcul92z2.sh) the exponential decay of both echo
// spectra with frequency (amplitude in the spectrum's unit, w in MHz), a
// Gaussian on the cross-correlation peak (its centre, us, becomes the delay)
// and the attenuation law a + b f^3 (dB/mm, b in dB/mm/MHz^3) on the spectral
// ratio. The printed parameters are read back into the per-waveform arrays,
// the derived values follow (fit flag, attenuation at 1..40 MHz, velocity,
// attenuation at the four evaluation frequencies), a status block per
// waveform is appended to ./bin/tmp/status_file_batch.txt, and the corrected
// b and the grain sizes are computed.
#pragma once

#include <string>
#include <string_view>

namespace brenok {

// The whole fitting stage over the range (state record; waveform min(ii,
// entries of t) for ii = wstart .. wend, block index ii - wstart).
// - Each script runs as several gnuplot processes at once over parts of the
//   range (gnuplot::Stage), with the result files of a single run.
// - STOP (stop_status = 1, tested before each waveform of the first script,
//   and while gnuplot runs, whose processes are then ended) returns at once:
//   nothing is read, the results keep their values.
// - A waveform whose result lines are missing (gnuplot ends a script at a
//   fit it cannot complete) gets not-a-number for every value its lines carry;
//   the second script is then run again from the next waveform, its blocks
//   unchanged, so one bad spectrum costs no other waveform its fit. One "??"
//   line in the message log counts such waveforms.
// - With harm other than 2 the first script fits nothing: p3, de1, de2 and dec
//   of the range are not-a-number.
// Progress bar: 85 during the first script, 90 after it, 95 after the second.
// Leaves wf at the last waveform of the range and ii at wend + 1.
void gnuconfig92z2();

// The decay fits of the measuring pass (gnuplot::gnu_fit_decay on the batch
// echo table decay_table, when show_decay = 1) and then the fitting stage
// (gnuconfig92z2), as the single scan runs them after its measuring pass:
// the two run as one stage of gnuplot processes, the decay fits, the echo
// spacings, the first and the second script side by side (parts of about
// equal cost, as many at a time as processes are allowed), their result
// files and logs the same as one after the other. With one process allowed
// (cores, setting) or show_decay other than 1 they run one after the other.
// The status line says "Calculating regressions on gates" before the
// fitting stage and "Calculation completed" after it. STOP during the runs
// ends them all: the decay values are kept when their fits had ended, and
// the fitting stage reads nothing.
void decay_and_spectral_fits(std::string_view decay_table, int idd = 0);

// The text of the first script as gnuconfig92z2 writes it for the whole range
// (" reset", the print line, an empty line, and blocks 1 and 2 per waveform
// when harm = 2).
std::string fit_script1_text();

// The text of the second script for the waveforms of positions ii = from ..
// wend (a run again after a failed fit starts later; block indices stay
// ii - wstart). Start positions of the correlation peak closer to 0 than
// 0.001 become 0.001 in k_4.
std::string fit_script2_text(int from);

}  // namespace brenok
