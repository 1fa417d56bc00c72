// Waveform averaging of the spectrum blocks (see the header).
#include "ultrasonic/brenok_averaging.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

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

// Rows of waveform i's block as the file holds them (k_6 truncated; 0 or
// fewer: no rows).
int block_rows(int i) { return std::max(0, static_cast<int>(sv::k_6(i))); }

}  // namespace

std::string spectrum_blocks_text(std::string_view text, std::string_view name, const std::vector<int>& rows, int kept,
                                 std::vector<std::vector<std::array<double, 5>>>& blocks) {
  rt::LinesSource in(text);
  std::vector<std::vector<std::array<double, 5>>> got;
  for (std::size_t b = 0; b < rows.size(); ++b) {
    got.emplace_back();
    // The block is read to its end even past the rows kept, so that the
    // next block starts where it should.
    for (int r = 1; r <= rows[b]; ++r) {
      std::array<double, 5> v{};
      const int st = r <= kept ? rt::readf(in, kRow, v[0], v[1], v[2], v[3], v[4]) : [&] {
        std::string skipped;
        return in.next(skipped) ? 0 : -1;
      }();
      if (st != 0)
        return std::string(name) + ", line " + std::to_string(st < 0 ? in.line() + 1 : in.line()) + ": row " +
               std::to_string(r) + " of block " + std::to_string(b + 1) + (st < 0 ? " is missing" : " does not read");
      // The file is written back in its F10.3 fields: a number they cannot
      // hold would come back as asterisks.
      for (double x : v)
        if (std::isfinite(x) && !(x > -99999.9995 && x < 999999.9995))
          return std::string(name) + ", line " + std::to_string(in.line()) + ": row " + std::to_string(r) +
                 " of block " + std::to_string(b + 1) + " holds a number beyond its F10.3 field";
      if (r <= kept) got.back().push_back(v);
    }
    // The two separator lines (the last block's may be missing).
    std::string dummy;
    for (int s = 0; s < 2; ++s) (void)rt::readf(in, "(A1)", rt::txt(dummy, 1));
  }
  blocks = std::move(got);
  return {};
}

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
    std::vector<int> rows;
    for (int w = sv::wstart; w <= sv::wend; ++w) rows.push_back(block_rows(w));
    const auto text = rt::read_file(name);
    std::vector<std::vector<std::array<double, 5>>> blocks;
    const std::string problem =
        text ? spectrum_blocks_text(*text, name, rows, sv::const1, blocks) : "the spectrum file " + name + " cannot be read";
    if (!problem.empty()) {
      // A block that does not read leaves the file as it is.
      log_message("?? Waveform averaging: " + problem + "; nothing averaged.");
      return;
    }
    for (sv::i = sv::wstart; sv::i <= sv::wend; ++sv::i) {
      if (sv::stop_status == 1) return;
      sv::wf = sv::i;
      sv::const2 = sv::i - sv::wstart + 1;
      const int c = sv::const2;
      if (sv::k_6(sv::i) > sv::const1) sv::k_6(sv::i) = sv::const1;
      const auto& block = blocks[static_cast<std::size_t>(c - 1)];
      for (sv::ii = 1; sv::ii <= static_cast<int>(block.size()); ++sv::ii) {
        const auto& r = block[static_cast<std::size_t>(sv::ii - 1)];
        sv::fff(sv::ii, c) = r[0];
        sv::out11(sv::ii, c) = r[1];
        sv::out22(sv::ii, c) = r[2];
        sv::cro11(sv::ii, c) = r[3];
        sv::cro22(sv::ii, c) = r[4];
      }
      show_progress(50.0 * c / n);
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
  show_progress(100.0);
  show_status("Waveform averaging completed");
}

}  // namespace brenok
