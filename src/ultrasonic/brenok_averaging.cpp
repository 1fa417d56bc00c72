// Waveform averaging of the spectrum blocks (see the header).
#include "ultrasonic/brenok_averaging.h"

#include <algorithm>
#include <filesystem>
#include <string>

#include "core/files.h"
#include "core/format.h"
#include "core/state_variables.h"
#include "core/text.h"
#include "kit/kit.h"
#include "measurement/zupelbox_xcorr.h"
#include "ultrasonic/brenok_log.h"

namespace brenok {

namespace sv = state_variables;

namespace {

// Rows kept per block: the extent of the work arrays.
constexpr int kRows = 500;
constexpr const char* kRow = "(F10.3,F10.3,F10.3,F10.3,F10.3)";

void progress(double percent) { show_progress(percent); }

// Rows of waveform i's block as the file holds them (k_6 truncated; 0 or
// fewer: no rows).
int block_rows(int i) { return std::max(0, static_cast<int>(sv::k_6(i))); }

}  // namespace

void waveform_averaging() {
  if (sv::hfac < 1) return;  // a window of no waveform: nothing to average
  const std::string name(rt::trim(sv::fit_file(6)));
  if (name.empty()) return;
  std::error_code ec;
  if (!std::filesystem::is_regular_file(name, ec)) {
    log_message("?? Waveform averaging: the spectrum file " + name + " is missing.");
    return;
  }
  RunGuard run;

  for (auto* a : {&sv::fff, &sv::out11, &sv::out22, &sv::cro11, &sv::cro22, &sv::out111, &sv::out222})
    a->release();
  sv::const1 = kRows;
  const int n = std::max(0, sv::wend - sv::wstart + 1);
  for (auto* a : {&sv::fff, &sv::out11, &sv::out22, &sv::cro11, &sv::cro22, &sv::out111, &sv::out222})
    a->allocate(sv::const1, n);
  if (n == 0) return;
  show_status("Waveform averaging");

  {
    rt::LineReader in(name);
    for (sv::i = sv::wstart; sv::i <= sv::wend; ++sv::i) {
      if (sv::stop_status == 1) return;
      sv::wf = sv::i;
      sv::const2 = sv::i - sv::wstart + 1;
      const int c = sv::const2;
      // The block is read to its end even past the rows kept, so that the
      // next block starts where it should.
      const int rows = block_rows(sv::i);
      if (sv::k_6(sv::i) > sv::const1) sv::k_6(sv::i) = sv::const1;
      for (sv::ii = 1; sv::ii <= rows; ++sv::ii) {
        if (sv::ii <= sv::const1) {
          sv::io = rt::readf(in, kRow, sv::fff(sv::ii, c), sv::out11(sv::ii, c), sv::out22(sv::ii, c),
                             sv::cro11(sv::ii, c), sv::cro22(sv::ii, c));
        } else {
          std::string skipped;
          sv::io = in.next(skipped) ? 0 : -1;
        }
      }
      for (int s = 0; s < 2; ++s) sv::io = rt::readf(in, "(A1)", rt::txt(sv::dum11, 1));
      progress(50.0 * c / n);
    }
  }

  // Forward moving average over the waveforms of the range: near the end of
  // the range the window holds the waveforms that exist.
  for (int c = 1; c <= n; ++c) {
    const int last = std::min(n, c + sv::hfac - 1);
    const double count = last - c + 1;
    for (int r = 1; r <= sv::const1; ++r) {
      double s1 = 0.0, s2 = 0.0;
      for (int k = c; k <= last; ++k) {
        s1 += sv::out11(r, k);
        s2 += sv::out22(r, k);
      }
      sv::out111(r, c) = s1 / count;
      sv::out222(r, c) = s2 / count;
    }
  }

  std::string text;
  for (sv::i = sv::wstart; sv::i <= sv::wend; ++sv::i) {
    sv::wf = sv::i;
    sv::const2 = sv::i - sv::wstart + 1;
    const int c = sv::const2;
    const int rows = std::min(block_rows(sv::i), sv::const1);
    for (sv::ii = 1; sv::ii <= rows; ++sv::ii)
      text += rt::fmt(kRow, sv::fff(sv::ii, c), sv::out111(sv::ii, c), sv::out222(sv::ii, c),
                      sv::cro11(sv::ii, c), sv::cro22(sv::ii, c));
    text += zupelbox::interpol5_block_end();
  }
  if (!rt::write_file_atomic(name, text)) {
    log_message("?? Waveform averaging: the spectrum file " + name + " cannot be written.");
    return;
  }
  progress(100.0);
  show_status("Waveform averaging completed");
}

}  // namespace brenok
