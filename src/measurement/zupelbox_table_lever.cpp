/*
 * Two interactive corrections of dilatometry data, both using gnuplot and the console.
 * linearleverrule asks for four x values, has two straight lines fitted between them, and rewrites
 * the table file with a fraction column derived from the lines. correctdila dumps the dilatation
 * curve, asks for a temperature, and shifts the part after the peak so that heating and cooling
 * agree there. Each returns true once its result is written, and false when it stops early,
 * leaving the table or dill unchanged. Files are replaced before success is reported, and row
 * numbers count from 1.
 */
#include "measurement/zupelbox_table_lever.h"

#include <algorithm>
#include <array>
#include <filesystem>
#include <limits>
#include <vector>

#include "core/console.h"
#include "core/files.h"
#include "core/format.h"
#include "core/text.h"
#include "measurement/zupelbox_numbers.h"
#include "plots/gnuplot_fitlog.h"
#include "plots/gnuplot_linear_fits.h"
#include "plots/gnuplot_velocity_figs.h"

namespace zupelbox {

namespace fs = std::filesystem;

namespace {

// True when the first non-empty line of the file starts with a word that is
// not a number (a header, which gnuplot counts as point 0).
bool starts_with_text(const std::string& path) {
  // A file that cannot be read counts as having a header, as does one with nothing but blank
  // lines.
  const auto text = rt::read_file(path);
  if (!text) return true;
  TextLines lines(*text);
  std::string_view line;
  while (lines.next(line)) {
    std::vector<double> v;
    bool bad = false;
    if (rt::strip(line).empty()) continue;
    return line_numbers(line, v, 1, bad) == 0;
  }
  return true;
}

// Converts kelvin and metres back to Celsius and micrometres. The 273 must match the offset used
// when the temperatures were read. With raw given, a fourth column holds the uncorrected
// dilatation.
std::string dump_text(const rt::Array1<double>& timeg, const rt::Array1<double>& temp,
                      const rt::Array1<double>& dill, const rt::Array1<double>* raw, int nwfg) {
  std::string s;
  for (int i = 1; i <= nwfg; ++i)
    s += (raw ? rt::list(timeg(i), temp(i) - 273.0, dill(i) * 1000000.0, (*raw)(i)*1000000.0)
              : rt::list(timeg(i), temp(i) - 273.0, dill(i) * 1000000.0)) +
         "\n";
  return s;
}

}  // namespace

bool linearleverrule(const std::string& fil2, int nwf, int xaxis, int yaxis, const rt::Array1<double>& x,
                     const rt::Array1<double>& y, const rt::Array2<double>& val, const std::string& /*title*/,
                     int /*nc*/, const rt::Array1<std::string>& c) {
  static constexpr std::string_view esc = "\x1b";
  rt::out(rt::fmt("(/,'x values : ',/,A,'[1;32m','Val1   Val2  Val3  Val4    ',A,'[0m')", esc, esc));
  std::array<double, 4> bound{};
  if (const int st = rt::ask(bound[0], bound[1], bound[2], bound[3]); st != 0) {
    rt::outln(st < 0 ? " End of input: the table is left as it is"
                     : " ?? Four x values are needed: the table is left as it is");
    return false;
  }
  // Checked before x, y and val are indexed up to nwf.
  if (!val.allocated() || val.extent(1) < nwf || nwf < 1) {
    rt::outln(" ?? The table holds fewer than " + std::to_string(nwf) + " rows: " + fil2 +
              " is left as it is");
    return false;
  }
  static constexpr const char* names[4] = {"Val1", "Val2", "Val3", "Val4"};
  std::array<int, 4> row{};
  // Each search starts one row after the previous hit, so the four rows strictly increase even
  // when bounds repeat. With x = 10, 20, 30, 40, 50 and bounds 15, 15, 35, 45 the rows are 2, 3, 4
  // and 5. A 0 in row means not found yet.
  int from = 1;
  for (int k = 0; k < 4; ++k) {
    for (int i = from; i <= nwf && row[k] == 0; ++i)
      if (x(i) > bound[k]) row[k] = i;
    if (row[k] == 0) {
      rt::out(rt::fmt("(' ?? No row with x above ',A,' =',F12.3,': ',A,' is left as it is')", names[k],
                      bound[k], fil2));
      return false;
    }
    from = row[k] + 1;
  }
  const int iacl = row[0], iach = row[1], igcl = row[2], igch = row[3];

  const std::string fitlog(gnuplot::lever_rule_fitlog);
  std::error_code ec;
  // Clears the results of an earlier run. The result of the plot call below is ignored, so if it
  // makes no new log, the read fails instead of returning old lines.
  fs::remove(fitlog, ec);
  // With a header, table row i is gnuplot's point i; without one, it is point i - 1. Row 12 is
  // thus passed as 12 or as 11.
  const int shift = starts_with_text(fil2) ? 0 : 1;
  (void)gnuplot::gnuconfig83(fil2, iacl - shift, iach - shift, igcl - shift, igch - shift, xaxis, yaxis);
  std::array<gnuplot::LineFit, 2> lines;
  std::string why;
  if (gnuplot::read_line_fits(fitlog, lines, &why) != 0) {
    rt::outln(" ?? " + fitlog + ": the two lines cannot be read" + (why.empty() ? "" : " (" + why + ")") +
              ": " + fil2 + " is left as it is");
    return false;
  }
  // The first line belongs to the rows iacl to iach, the second to igcl to igch.
  const double dacl = lines[0].intercept, dach = lines[0].slope, dgcl = lines[1].intercept,
               dgch = lines[1].slope;

  rt::out(rt::fmt("('Save data in column name : ',$)"));
  std::string fracname;
  if (const int st = rt::ask(fracname); st != 0) {
    rt::outln(st < 0 ? " End of input: " + fil2 + " is left as it is"
                     : " ?? No column name: " + fil2 + " is left as it is");
    return false;
  }

  // The padded names are completed before any item is made from them, so the strings no longer
  // move in memory while items are in use.
  std::vector<std::string> padded;
  for (long k = 1; k <= static_cast<long>(c.size()); ++k) padded.push_back(rt::pad(c(k), 20));
  std::vector<rt::Item> items;
  for (const auto& s : padded) items.emplace_back(s);
  const std::string trimmed(rt::trim(fracname));
  items.emplace_back(trimmed);
  std::string out = rt::list_record(items) + "\n";
  const long ncol = val.extent(2);
  for (int i = 1; i <= nwf; ++i) {
    // Fraction by the lever rule: 0 up to row iacl, 1 after row igch, and between them the
    // position of y between the two lines extended to x(i). With y1 = 2, y2 = 6 and y = 3 it is (3
    // - 2) / (6 - 2) = 0.25. The value is not limited to 0..1, so scatter around a line can pass
    // either end.
    double f = 1.0;
    if (i <= iacl) {
      f = 0.0;
    } else if (i <= igch) {
      const double y1 = dacl + dach * x(i), y2 = dgcl + dgch * x(i);
      f = (y(i) - y1) / (y2 - y1);
    }
    items.clear();
    for (long j = 1; j <= ncol; ++j) items.emplace_back(static_cast<float>(val(i, j)));
    items.emplace_back(static_cast<float>(f));
    out += rt::list_record(items) + "\n";
  }
  // The new column goes to the file alone; val and c stay as they were, so a caller that needs the
  // fraction has to read the table again.
  if (!rt::write_file_atomic(fil2, out)) {
    rt::outln(" ?? " + fil2 + " cannot be written: it is left as it was");
    return false;
  }
  return true;
}

bool correctdila(rt::Array1<double>& dill, const rt::Array1<double>& timeg, const rt::Array1<double>& temp,
                 int nwfg, int dsi) {
  const std::string fname(dilatation_dump);
  if (!fs::is_directory(fs::path(fname).parent_path())) {
    rt::outln(" ?? The folder " + fs::path(fname).parent_path().string() +
              " does not exist: no dilatation dump, no correction");
    return false;
  }
  // Keeps the uncorrected curve, which the second dump prints beside the corrected one.
  rt::Array1<double> dill1 = dill;
  if (!rt::write_file_atomic(fname, dump_text(timeg, temp, dill1, nullptr, nwfg))) {
    rt::outln(" ?? " + fname + " cannot be written: no correction");
    return false;
  }
  // With any other dsi the dump is still written, but nothing is plotted, asked or corrected.
  if (dsi != 1) return false;

  (void)gnuplot::gnuconfig59(fname);
  static constexpr std::string_view esc = "\x1b";
  rt::out(rt::fmt(
      "(//,'>> The routine correct the dilation curve by ','removing the derive measured during "
      "isothermal holding.',//,' Dilation measured on the austenite domaim on heating ','and cooling are "
      "synchonized at a specified temperature.',//,'Press TSync = 0 for not applying correction',//,A,"
      "'[1;32m',' Tsync(C) = ',A,'[0m',$)",
      esc, esc));
  double tsync = 0.0;
  if (const int st = rt::ask(tsync); st != 0) {
    rt::outln(st < 0 ? " End of input: no correction applied"
                     : " ?? Tsync must be a number: no correction applied");
    return false;
  }
  if (tsync == 0.0) return false;
  // The Celsius value is kept for the message; the searches compare in kelvin.
  const double tsc = tsync;
  tsync += 273.0;
  double maxi = -std::numeric_limits<double>::infinity();
  // The order of the arguments matters: std::max returns its first one when the comparison fails,
  // so a not-a-number temperature leaves maxi as it is.
  for (int i = 1; i <= nwfg; ++i) maxi = std::max(maxi, temp(i));
  // Three searches in sequence: ih is the first record above Tsync, imax the first one at the
  // peak, ic the first one below Tsync after the peak. Temperatures 20, 500, 900, 880, 400 C with
  // Tsync = 450 give 2, 3 and 5. The equality test is exact because maxi was copied from the same
  // array.
  int ih = 0, imax = 0, ic = 0;
  for (int i = 1; i <= nwfg && ih == 0; ++i)
    if (temp(i) > tsync) ih = i;
  for (int i = std::max(ih, 1); ih != 0 && i <= nwfg && imax == 0; ++i)
    if (temp(i) == maxi) imax = i;
  for (int i = imax + 1; imax != 0 && i <= nwfg && ic == 0; ++i)
    if (temp(i) < tsync) ic = i;
  if (ih == 0 || imax == 0 || ic == 0) {
    const char* why = ih == 0     ? "no record is hotter than"
                      : imax == 0 ? "the highest temperature comes before the crossing of"
                                  : "no record after the peak is colder than";
    rt::out(rt::fmt("(' ?? ',A,' Tsync =',F8.1,' C: no correction applied')", why, tsc));
    return false;
  }
  rt::out(rt::fmt("(/, ' On heating, at Tsync, Dilation  = ', E15.8)", dill(ih)));
  rt::out(rt::fmt("( ' MaxVal found at ', E15.8, 'C')", maxi - 273.0));
  rt::out(rt::fmt("( ' On Cooling, at Tsync, Dilation  = ', E15.8)", dill(ic)));
  // Adding this to the cooling part makes its value at ic equal to the heating value at ih. With
  // 6e-6 m at ih and 4e-6 m at ic, the records after the peak rise by 2e-6 m.
  const double shift = dill(ih) - dill(ic);
  rt::outl(">> Applying correction on cooling portion...");
  rt::Array1<double> corrected = dill1;
  for (int i = imax + 1; i <= nwfg; ++i) corrected(i) = dill1(i) + shift;
  if (!rt::write_file_atomic(fname, dump_text(timeg, temp, corrected, &dill1, nwfg))) {
    rt::outln(" ?? " + fname + " cannot be written: no correction applied");
    return false;
  }
  // dill changes after the file has been written, so a failed write leaves the caller's curve as
  // it was.
  for (int i = imax + 1; i <= nwfg; ++i) dill(i) = corrected(i);
  (void)gnuplot::gnuconfig60(fname);
  return true;
}

}  // namespace zupelbox
