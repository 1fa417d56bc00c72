// What gnuplot hands back: parse_fitlog (fit logs) with line_fits (the
// straight lines of its first fits), parse_print_file ("set print" files)
// with print_values (the numbers of one print line), parse_table ("set
// table" files), and the LIBS allsample table of the calibration lines
// (read_reference_samples), each over the whole input. Checked: each status
// agrees with what was read (0 with values, -1 with none, k > 0 with the
// line or fit k named and nothing of it or after it kept); what was read,
// written back the way gnuplot writes it (shortest round-trip numbers),
// reads back equal; the values handed on are finite and those read, and a
// refusal leaves the caller's values as they were.
//
// Input: the file's text (its length picks the reference sample count).
#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "fuzz_support.h"
#include "plots/gnuplot_fitlog.h"
#include "plots/gnuplot_libs_fits.h"
#include "plots/gnuplot_readback.h"

namespace {

// The name handed to each parser; the checks below expect a refusal's message to begin with it.
constexpr std::string_view kLabel = "fuzz.txt";

using kolva_fuzz::property_failed;
using kolva_fuzz::same;
using kolva_fuzz::shown;
// Round trips compare bits, so numbers have to be written with enough digits to read back exactly,
// which shortest does.
const auto num = kolva_fuzz::shortest;

// Counts an unended last line too: "a\nb" has 2 lines, "a\n" has 1 and an empty text 0. The result
// is the highest number a parser may name in a positive status.
std::size_t line_count(std::string_view text) {
  std::size_t n = 0;
  for (char c : text) n += c == '\n';
  return n + (text.empty() || text.back() == '\n' ? 0 : 1);
}

// Accepts three outcomes: 0 with values and no message, -1 without values, or a positive number
// within limit that the message repeats after a blank, as " 3" for status 3. A positive status
// says nothing here about has_values, because what was read before the bad line may be kept.
void check_status(int status, const std::string& message, bool has_values, std::size_t limit,
                  std::string_view what, std::string_view text) {
  const bool ok = (status == 0 && has_values && message.empty()) || (status == -1 && !has_values) ||
                  (status > 0 && static_cast<std::size_t>(status) <= limit &&
                   message.find(" " + std::to_string(status)) != std::string::npos);
  if (!ok || (status != 0 && message.rfind(std::string(kLabel) + ": ", 0) != 0))
    property_failed(
        std::string(what) + ": status and values disagree, or the message names no file",
        "status " + std::to_string(status) + ", message " + shown(message) + "\ninput: " + shown(text));
}

void print_file(std::string_view text) {
  const gnuplot::PrintFile pf = gnuplot::parse_print_file(text, kLabel);
  check_status(pf.status, pf.message, !pf.lines.empty(), line_count(text), "print file", text);
  for (int line = 1; line <= 2; ++line) {
    // The -7 marks a slot not written to; after a refusal all four must still hold it.
    std::array<double, 4> v{-7, -7, -7, -7};
    const int st = gnuplot::print_values(pf, v, line);
    const bool kept = std::all_of(v.begin(), v.end(), [](double x) { return x == -7; });
    // The line's existence is settled first, since the loop below indexes pf.lines. That loop also
    // counts on a success meaning that the line holds at least four numbers.
    bool good = st == 0 ? static_cast<std::size_t>(line) <= pf.lines.size() : kept;
    if (st == 0 && good)
      for (std::size_t i = 0; i < v.size(); ++i)
        good = good && std::isfinite(v[i]) && same(v[i], pf.lines[static_cast<std::size_t>(line - 1)][i]);
    if (!good)
      property_failed(
          "print values handed on that are not the line's finite numbers, or changed by a refusal",
          "line " + std::to_string(line) + ", status " + std::to_string(st) + "\ninput: " + shown(text));
  }
  if (pf.status != 0) return;
  std::string written;
  for (const auto& row : pf.lines) {
    for (double v : row) written += " " + num(v);
    written += "\n";
  }
  const gnuplot::PrintFile back = gnuplot::parse_print_file(written, kLabel);
  bool ok = back.status == 0 && back.lines.size() == pf.lines.size();
  // Having ok in the loop conditions stops at the first size mismatch, before a shorter row could
  // be indexed past its end.
  for (std::size_t k = 0; ok && k < pf.lines.size(); ++k) {
    ok = back.lines[k].size() == pf.lines[k].size();
    for (std::size_t i = 0; ok && i < pf.lines[k].size(); ++i) ok = same(back.lines[k][i], pf.lines[k][i]);
  }
  if (!ok)
    property_failed("a print file written back does not read back equal",
                    "input: " + shown(text) + "\nwritten: " + shown(written) + "\n" + back.message);
}

void table(std::string_view text) {
  const gnuplot::Table t = gnuplot::parse_table(text, kLabel);
  check_status(t.status, t.message, t.points() > 0, line_count(text), "table", text);
  if (t.status != 0) return;
  for (const auto& b : t.blocks)
    if (b.empty()) property_failed("a table data set without a point", shown(text));
  // A type ending in a carriage return (one more before the line end) is not
  // written back: it would be taken for the line end of a CRLF file.
  for (const auto& b : t.blocks)
    for (const auto& p : b)
      if (!p.type.empty() && p.type.back() == '\r') return;
  // gnuplot's layout: a comment line heads each data set, a blank line ends it.
  std::string written;
  for (const auto& b : t.blocks) {
    // The same heading is written whatever the size of the block, so the round trip counts on the
    // parser not holding the points against that number.
    written += "# Curve of 1 points\n";
    for (const auto& p : b) {
      for (double v : p.values) written += " " + num(v);
      if (!p.type.empty()) written += "  " + p.type;
      written += "\n";
    }
    // Without this blank line the next block's points could join this one, and the block counts
    // would differ.
    written += "\n";
  }
  const gnuplot::Table back = gnuplot::parse_table(written, kLabel);
  bool ok = back.status == 0 && back.blocks.size() == t.blocks.size();
  for (std::size_t k = 0; ok && k < t.blocks.size(); ++k) {
    ok = back.blocks[k].size() == t.blocks[k].size();
    for (std::size_t j = 0; ok && j < t.blocks[k].size(); ++j) {
      const auto &a = t.blocks[k][j], &b = back.blocks[k][j];
      // Types and value counts are compared before the values, which keeps the index i valid in
      // both points.
      ok = a.type == b.type && a.values.size() == b.values.size();
      for (std::size_t i = 0; ok && i < a.values.size(); ++i) ok = same(a.values[i], b.values[i]);
    }
  }
  if (!ok)
    property_failed("a table written back does not read back equal",
                    "input: " + shown(text) + "\nwritten: " + shown(written) + "\n" + back.message);
}

// A fit report as gnuplot 5.4 lays it out.
std::string report_text(const gnuplot::FitReport& r) {
  std::string s = "*******************************************************************************\n";
  // Date, file name and columns are fixed filler: same_report compares none of them.
  s += "Mon Jan  1 00:00:00 2024\n\n\nFIT:    data read from 'x.txt' using 1:2\n";
  s += "        #datapoints = " + std::to_string(r.datapoints) + "\n\n";
  // This line is how a fit that did not converge is told apart when read back; a converged one
  // must go without it.
  if (!r.converged) s += "        Maximum iteration count (100) reached\n";
  s += "final sum of squares of residuals : " + num(r.wssr) + "\n";
  // When these lines are left out, same_report still compares ndf and the two residual figures, so
  // both reads must leave them at the same defaults.
  if (r.statistics_written) {
    s += "degrees of freedom    (FIT_NDF)                        : " + std::to_string(r.ndf) + "\n";
    s += "rms of residuals      (FIT_STDFIT) = sqrt(WSSR/ndf)    : " + num(r.rms_residuals) + "\n";
    s += "variance of residuals (reduced chisquare) = WSSR/ndf   : " + num(r.variance_residuals) + "\n";
  }
  s += "\nFinal set of parameters            Asymptotic Standard Error\n";
  s += "=======================            ==========================\n";
  for (const auto& p : r.parameters) s += p.name + " = " + num(p.value) + "  +/- " + num(p.error) + "\n";
  s += "\n";
  return s;
}

// Compares reals by their bits through same, so two NaNs count as equal but 0 and -0 do not. The
// parameter counts are compared first because the loop indexes b with a's positions.
bool same_report(const gnuplot::FitReport& a, const gnuplot::FitReport& b) {
  if (a.parameters.size() != b.parameters.size() || a.datapoints != b.datapoints || a.ndf != b.ndf ||
      !same(a.wssr, b.wssr) || !same(a.rms_residuals, b.rms_residuals) ||
      !same(a.variance_residuals, b.variance_residuals) || a.statistics_written != b.statistics_written ||
      a.converged != b.converged)
    return false;
  for (std::size_t i = 0; i < a.parameters.size(); ++i) {
    const auto &p = a.parameters[i], &q = b.parameters[i];
    if (p.name != q.name || !same(p.value, q.value) || !same(p.error, q.error)) return false;
  }
  return true;
}

void fitlog(std::string_view text) {
  const gnuplot::FitLog log = gnuplot::parse_fitlog(text, kLabel);
  // A positive status numbers a fit here, not a line; the line count serves as the limit on the
  // footing that a log has no more fits than lines.
  check_status(log.status, log.message, !log.fits.empty(), line_count(text), "fit log", text);
  // Asks for one line and then for two, so a log with a single usable fit is tried both as enough
  // and as too little.
  for (std::size_t n = 1; n <= 2; ++n) {
    std::array<gnuplot::LineFit, 2> lines{{{-7, -7}, {-7, -7}}};
    std::string why;
    const int st = gnuplot::line_fits(log, kLabel, std::span(lines.data(), n), &why);
    bool ok = true;
    for (std::size_t k = 0; k < n; ++k) {
      const auto& l = lines[k];
      // On success line k must carry fit k's first parameter as intercept and its second as slope.
      // On a refusal nothing may be handed on in part: with n = 2 and status 2, the first line
      // must still be -7 although fit 1 was good, and the reason must say "fit 2".
      if (st == 0)
        ok = ok && k < log.fits.size() && std::isfinite(l.intercept) && std::isfinite(l.slope) &&
             same(l.intercept, log.fits[k].parameters[0].value) &&
             same(l.slope, log.fits[k].parameters[1].value);
      else
        ok = ok && l.intercept == -7 && l.slope == -7 &&
             (st == -1 || why.find("fit " + std::to_string(st)) != std::string::npos);
    }
    if (!ok)
      property_failed(
          "line fits handed on that are not the log's finite lines, or changed by a refusal",
          std::to_string(n) + " lines, status " + std::to_string(st) + " " + why + "\ninput: " + shown(text));
  }
  // Status 3 means the third fit failed, so exactly two fits are kept.
  if (log.status > 0 && log.fits.size() != static_cast<std::size_t>(log.status - 1))
    property_failed("a fit log keeps fits after the one that failed", shown(text));
  // Unlike the print file and the table, a log with a positive status goes on to the round trip:
  // the fits before the failed one must read back with status 0.
  std::string written;
  for (const auto& r : log.fits) {
    if (r.parameters.empty()) property_failed("a finished fit without parameters", shown(text));
    for (const auto& p : r.parameters)
      // A parameter name gnuplot never writes (one holding its break-off
      // word) is not written back.
      if (p.name.find("BREAK:") != std::string::npos) return;
    written += report_text(r);
  }
  // An empty text would read back as -1, not 0, so there is nothing to compare.
  if (log.fits.empty()) return;
  const gnuplot::FitLog back = gnuplot::parse_fitlog(written, kLabel);
  bool ok = back.status == 0 && back.fits.size() == log.fits.size();
  for (std::size_t k = 0; ok && k < log.fits.size(); ++k) ok = same_report(log.fits[k], back.fits[k]);
  if (!ok)
    property_failed("a fit log written back does not read back equal",
                    "input: " + shown(text) + "\nwritten: " + shown(written) + "\n" + back.message);
}

void reference_samples(std::string_view text) {
  // Gives 1 to 6 samples: a text of 14 bytes asks for 1 + 14 % 6 = 3.
  const int n = 1 + static_cast<int>(text.size() % 6);
  // Starts with one marked row, which serves both outcomes: a refusal must leave it in place, and
  // a success must replace it, since rows added behind it would make n + 1.
  std::vector<std::array<double, 6>> samples(1, std::array<double, 6>{-7, -7, -7, -7, -7, -7});
  const std::string problem = gnuplot::read_reference_samples(text, kLabel, n, samples);
  if (!problem.empty()) {
    // This reader's messages have a blank before the colon, unlike the ones check_status looks at.
    if (problem.rfind(std::string(kLabel) + " : ", 0) != 0 || samples.size() != 1 || samples[0][0] != -7)
      property_failed("a reference table refusal names no file or changed the samples", problem);
    return;
  }
  if (static_cast<int>(samples.size()) != n)
    property_failed("reference samples of another count", shown(text));
  // The round trip counts on the reader passing over one heading line before the rows.
  std::string out = "header\n";
  for (const auto& r : samples) {
    for (double v : r) {
      // Has to come before the comparison below, which uses plain == on doubles: a NaN would never
      // equal itself there. That comparison also takes -0 and 0 as equal, unlike same.
      if (!std::isfinite(v)) property_failed("a reference sample not finite", shown(text));
      out += num(v) + " ";
    }
    out += "\n";
  }
  std::vector<std::array<double, 6>> back;
  if (!gnuplot::read_reference_samples(out, kLabel, n, back).empty() || back != samples)
    property_failed("reference samples written back do not read back equal",
                    "input: " + shown(text) + "\nwritten: " + shown(out));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  print_file(text);
  table(text);
  fitlog(text);
  reference_samples(text);
  return 0;
}
