/*
 * Writes the summary table of a measurement and derives smoothed or thinned copies of tables. The
 * list operations smoothnfiles and interpolatefiles share transform_files, which asks one factor,
 * then sizes, reads, transforms and writes each table in turn, passing over a file that fails.
 * smoothgs does the same for a single fixed-format grain-size table, while advsmooth leaves the
 * smoothing to gnuplot. The two text parsers return an empty string on success or a finished
 * message otherwise, and touch their outputs only when the whole table is good. Console answers
 * are checked before any table is read.
 */
#include "measurement/zupelbox_series.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "core/console.h"
#include "core/files.h"
#include "core/format.h"
#include "core/text.h"
#include "measurement/zupelbox_result_table.h"
#include "measurement/zupelbox_text.h"
#include "numerics/mathbox_sampled.h"
#include "plots/gnuplot_wave_anim.h"
#include "services/editbox_progress.h"

namespace zupelbox {

namespace {

// Keeps the factor, which becomes part of the output file name, to at most five digits.
constexpr int kMaxFactor = 99999;

// Asks the factor; false (nothing to do) at the end of input or for a factor
// that names no output file.
bool ask_factor(std::string_view prompt, int& k) {
  rt::outf(prompt);
  // A negative status is the end of input and ends quietly with a line break; a positive one is an
  // unreadable answer and is refused like a factor out of range.
  const int st = rt::ask(k);
  if (st < 0) {
    rt::outln();
    return false;
  }
  if (st > 0 || k < 1 || k > kMaxFactor) {
    rt::outln("?? The factor must be a whole number from 1 to " + std::to_string(kMaxFactor) + ": nothing done.");
    return false;
  }
  return true;
}

// A column table: its nc names and rows.
struct ColumnTable {
  std::vector<std::string> names;
  std::vector<std::vector<double>> columns;  // nc columns of rows values
};

bool read_columns(const std::string& name, int rows, int nc, ColumnTable& tab) {
  const auto text = rt::read_file(name);
  if (!text) {
    rt::outln("?? " + name + " cannot be read: passed over.");
    return false;
  }
  const std::string problem = column_table_text(*text, name, rows, nc, tab.names, tab.columns);
  if (problem.empty()) return true;
  rt::outln(problem);
  return false;
}

// The choice decides the prompt, the number of output rows, the mathbox call, the file name
// prefix, the writer's flag and the moment at which the output file is announced.
enum class Kind { smooth, decimate };

void transform_files(const FileTable& fil, const rt::Array1<std::string>& fil1, const rt::Array1<std::string>& fil2,
                     rt::Array1<std::string>& fil3, int n, int nc, Kind kind) {
  // Allocated before the factor is asked, so the caller gets n entries even when nothing is done;
  // a file passed over before its output name is built leaves its entry unset.
  fil3.allocate(std::max(n, 0));
  int k = 0;
  if (!ask_factor(kind == Kind::smooth ? "(/,'>> Smoothing factor :',$)" : "(/,'>> Divide number of points by :',$)",
                  k))
    return;
  for (int m = 1; m <= n; ++m) {
    const std::string input = trimmed(fil2(m));
    // Only the row count of the sizing is used (its layout key is that of
    // the result table, which these tables do not follow).
    int nwf = 0, ndim = 0, ncs = nc;
    (void)zupelfilsiz(input, nwf, ndim, ncs, 3);
    // A window of k rows fits nwf - k + 1 times, while decimation yields one row per full group of
    // k: 10 rows with factor 3 give 8 smoothed or 3 decimated rows. A file that could not be sized
    // has nwf = 0 and is passed over by the test below.
    const int rows = kind == Kind::smooth ? nwf - k + 1 : nwf / k;
    if (rows < 1) {
      rt::outln("?? " + input + " has " + std::to_string(nwf) + " rows, too few for the factor " + std::to_string(k) +
                ": passed over.");
      continue;
    }
    // The table is read with the caller's nc, not with ncs, which the sizing in mode 3 sets to 2.
    ColumnTable tab;
    if (!read_columns(input, nwf, nc, tab)) continue;
    std::vector<rt::Array1<double>> out(static_cast<std::size_t>(nc));
    for (int c = 0; c < nc; ++c) {
      // Each column is copied into a 1-based array for the mathbox call. The writing loop reads
      // out[c](1..rows), so the formula for rows above must agree with the number of values smooth
      // and interpolate deliver.
      rt::Array1<double> v;
      v.allocate(nwf);
      for (int i = 1; i <= nwf; ++i) v(i) = tab.columns[static_cast<std::size_t>(c)][static_cast<std::size_t>(i - 1)];
      int got = 0;
      if (kind == Kind::smooth) mathbox::smooth(k, v, out[static_cast<std::size_t>(c)], nwf, got);
      else mathbox::interpolate(k, v, out[static_cast<std::size_t>(c)], nwf, got);
    }
    // With fil(1) = run, fil1(m) = a.dat and a factor of 5 the names are ./run/SF_5_a.dat and
    // ./run/INTER_5_a.dat.
    fil3(m) = "./" + trimmed(fil(1)) + (kind == Kind::smooth ? "/SF_" : "/INTER_") + std::to_string(k) + "_" +
              trimmed(fil1(m));
    const std::string name = trimmed(fil3(m));
    // A smoothed file is announced before it is written, a decimated one only after its commit
    // succeeded.
    if (kind == Kind::smooth) rt::outf("(/,'>> Create output file ',A,/)", name);
    rt::AtomicWriter w(name, kind == Kind::smooth);
    std::vector<std::string> padded;
    // 20 characters is also the width column_table_text reads names with, so the header keeps the
    // names as they were read.
    for (const auto& s : tab.names) padded.push_back(rt::pad(s, 20));
    std::vector<rt::Item> items;
    for (const auto& s : padded) items.emplace_back(s);
    w.put(rt::list_record(items)).put("\n");
    for (int i = 1; i <= rows; ++i) {
      // Progress is shown at every hundredth row and at the last one: 250 rows report at 100, 200
      // and 250.
      if (i % 100 == 0 || i == rows) editbox::advbar(i, rows);
      items.clear();
      // The calculation is in double precision, but the values are written in single precision.
      for (int c = 0; c < nc; ++c) items.emplace_back(static_cast<float>(out[static_cast<std::size_t>(c)](i)));
      w.put(rt::list_record(items)).put("\n");
    }
    // A failed commit moves on to the next file, yet fil3(m) keeps the name of the file that was
    // not written.
    if (!w.commit()) {
      rt::outln("?? " + w.error());
      continue;
    }
    if (kind == Kind::decimate) rt::outf("(/,'>> Create output file ',A,/)", name);
  }
}

}  // namespace

// The header and the rows are read in sequence from one source, into local storage that is moved
// to the caller at the very end; an early return therefore leaves names and columns untouched.
std::string column_table_text(std::string_view text, std::string_view name, int rows, int nc,
                              std::vector<std::string>& names, std::vector<std::vector<double>>& columns) {
  const std::string file(name);
  rt::LinesSource in(text);
  std::vector<std::string> heads(static_cast<std::size_t>(std::max(nc, 0)));
  std::vector<rt::Target> targets;
  for (auto& s : heads) targets.emplace_back(rt::txt(s, 20));
  if (rt::read_list_items(in, targets) != 0)
    return "?? " + file + ": its header does not hold " + std::to_string(nc) + " column names: passed over.";
  std::vector<std::vector<double>> cols(heads.size(), std::vector<double>(static_cast<std::size_t>(std::max(rows, 0))));
  std::vector<double> row(heads.size());
  // The targets are bound to the elements of row, so every read refills the same buffer; row must
  // not be resized while they are in use. The same holds for heads during the header read.
  targets.clear();
  for (auto& v : row) targets.emplace_back(v);
  for (int i = 0; i < rows; ++i) {
    if (rt::read_list_items(in, targets) != 0)
      return "?? " + file + ": row " + std::to_string(i + 1) + " does not hold " + std::to_string(nc) +
             " numbers: passed over.";
    for (std::size_t c = 0; c < row.size(); ++c) {
      if (!std::isfinite(row[c]))
        return "?? " + file + ": row " + std::to_string(i + 1) + " holds a value that is not a finite number: passed over.";
      cols[c][static_cast<std::size_t>(i)] = row[c];
    }
  }
  names = std::move(heads);
  columns = std::move(cols);
  return {};
}

std::string grain_size_table_text(std::string_view text, std::string_view name, int num1,
                                  rt::Array1<double> (&series)[7]) {
  const std::string file(name);
  rt::LinesSource in(text);
  std::string header;
  if (!in.next(header)) return "?? The grain-size table " + file + " cannot be read: nothing done.";
  rt::Array1<double> read[7];
  for (auto& s : read) s.allocate(num1);
  // A record is 5 + 7*(1 + 15) = 117 characters wide: the waveform number in 1 to 5, a separator
  // in 6, the first value in 7 to 21, and so on. The number and the separators are read only to
  // keep the positions; neither is checked or returned.
  for (int i = 1; i <= num1; ++i) {
    int w = 0;
    std::string c[7];
    const int r = rt::readf(in, "(1I5,1A1,E15.8,1A1,E15.8,1A1,E15.8,1A1,E15.8,1A1,E15.8,1A1,E15.8,1A1,E15.8)", w,
                            rt::txt(c[0], 1), read[0](i), rt::txt(c[1], 1), read[1](i), rt::txt(c[2], 1), read[2](i),
                            rt::txt(c[3], 1), read[3](i), rt::txt(c[4], 1), read[4](i), rt::txt(c[5], 1), read[5](i),
                            rt::txt(c[6], 1), read[6](i));
    // A read error skips the finiteness test, so the message below can tell an unreadable row from
    // one holding NaN or infinity.
    bool finite = r == 0;
    for (int k = 0; finite && k < 7; ++k) finite = std::isfinite(read[k](i));
    if (!finite)
      return "?? The grain-size table " + file + ": row " + std::to_string(i) + " of " + std::to_string(num1) +
             (r != 0 ? " cannot be read" : " holds a value that is not a finite number") + ": nothing done.";
  }
  // Reached only when all rows were good, which is why the caller's arrays are released here and
  // not earlier.
  for (int k = 0; k < 7; ++k) {
    series[k].release();
    series[k].allocate(num1);
    for (int i = 1; i <= num1; ++i) series[k](i) = read[k](i);
  }
  return {};
}

void mainoutputfile(const FileTable& fil, int nwf, const rt::Array1<double>& wf, const rt::Array1<double>& ti,
                    const rt::Array1<double>& t, const rt::Array1<double>& ve, const rt::Array1<double>& hve,
                    const rt::Array1<double>& gs, const rt::Array1<double>& dil1, const rt::Array1<double>& ftrans1,
                    const rt::Array1<double>& a, const rt::Array1<double>& b, const rt::Array1<double>& fve,
                    const rt::Array1<double>& fhve, const rt::Array1<double>& rfrac, const Four&,
                    const rt::Array1<double>& att1, const rt::Array1<double>& att2, const rt::Array1<double>& att3,
                    const rt::Array1<double>& att4) {
  const std::string name = trimmed(fil(17));
  // The order of these headings must match the order of values in the loop below, since nothing
  // else ties a column to its name.
  std::string out = rt::list("   WF Time(s) Temp(C)  RelChangLength(%)", "     DilFracTrans   ",
                             "   Vel(mm_us)  Velcorr(mm_us)  AustFracVel  ",
                             " AustFracVelCorr   IsoRexFrac  GrainSize(um)    a(dB/mm)  ", " b ",
                             "      AttF1(dB/mm)  AttF2(dB/mm)   AttF3(dB/mm)   ", "AttF4(dB/mm)    ") +
                    "\n";
  // Row 1 is left out, so nwf below 2 gives a header alone. Units change on the way: 1173 K is
  // written as 900 C, a dil1 of 0.01 as 1 %, and 5900 m/s as 5.9 mm/us.
  for (int i = 2; i <= nwf; ++i)
    out += rt::list(static_cast<long long>(std::trunc(wf(i))), ti(i), t(i) - 273, 100 * dil1(i), ftrans1(i),
                    ve(i) / 1000, hve(i) / 1000, fve(i), fhve(i), rfrac(i), gs(i), a(i), b(i), att1(i), att2(i),
                    att3(i), att4(i)) +
           "\n";
  if (!rt::write_file_atomic(name, out)) rt::outln("?? The summary table " + name + " cannot be written.");
}

void smoothgs(const FileTable& fil, int num1, int& sf) {
  rt::outf("(/,'>> Smoothing factor :',$)");
  const int st = rt::ask(sf);
  if (st < 0) {
    rt::outln();
    return;
  }
  // The upper bound guarantees that at least one full window fits the table, and it also refuses
  // any factor when num1 is below 1. sf keeps the answer even when it is refused.
  if (st > 0 || sf < 1 || sf > num1) {
    rt::outln("?? The smoothing factor must be a whole number from 1 to " + std::to_string(num1) +
              " (the rows of the table): nothing done.");
    return;
  }
  const std::string input = trimmed(fil(5)), output = trimmed(fil(6));
  rt::Array1<double> series[7];
  {
    // The text lives only in this block, so it is freed before the smoothing allocates its arrays.
    const auto text = rt::read_file(input);
    if (!text) {
      rt::outln("?? The grain-size table " + input + " cannot be read: nothing done.");
      return;
    }
    if (const std::string problem = grain_size_table_text(*text, input, num1, series); !problem.empty()) {
      rt::outln(problem);
      return;
    }
  }
  rt::Array1<double> sm[7];
  int rows = 0;
  // All seven series use the same factor and length, so the single rows left by the last call
  // serves for each of them. Time and temperature are averaged too, which keeps them in step with
  // the averaged grain sizes.
  for (int k = 0; k < 7; ++k) mathbox::smooth(sf, series[k], sm[k], num1, rows);
  std::string out =
      rt::list("Waveform#, Time, Temperature, Grain_size, GS-av_dev, GS+av_dev, GS-2av_dev, GS+2av_dev") + "\n";
  // The first column is the output row number, not the waveform number of the input. sm[0] to
  // sm[6] follow the heading from Time to GS+2av_dev.
  for (int i = 1; i <= rows; ++i)
    out += rt::fmt("(1I5,',',F15.8,',',F15.8,',',F15.8,',',F15.8,',',F15.8,',',F15.8,',',F15.8)", i, sm[0](i),
                   sm[1](i), sm[2](i), sm[3](i), sm[4](i), sm[5](i), sm[6](i));
  if (!rt::write_file_atomic(output, out)) {
    rt::outln("?? " + output + " cannot be written.");
    return;
  }
  rt::outf("(/,'>> Create output file ',A)", output);
}

void smoothnfiles(const FileTable& fil, const rt::Array1<std::string>& fil1, const rt::Array1<std::string>& fil2,
                  rt::Array1<std::string>& fil3, int n, int nc) {
  transform_files(fil, fil1, fil2, fil3, n, nc, Kind::smooth);
}

void interpolatefiles(const FileTable& fil, const rt::Array1<std::string>& fil1,
                      const rt::Array1<std::string>& fil2, rt::Array1<std::string>& fil3, int n, int nc) {
  // Decimation adds no points between rows, and the rows left over after the last full group of k
  // yield no output row.
  transform_files(fil, fil1, fil2, fil3, n, nc, Kind::decimate);
}

void advsmooth(const FileTable&, const rt::Array1<std::string>&, const rt::Array1<std::string>& fil2,
               rt::Array1<std::string>& fil3, int n, int, int xaxis, int yaxis) {
  // Done before the menu so that fil3 has n entries even when the input ends without a choice.
  fil3.allocate(std::max(n, 0));
  // The order must follow the numbering of the menu, as choice - 1 is the index: answer 3 picks
  // csplines.
  static const char* const kMethods[5] = {"unique", "acsplines", "csplines", "bezier", "sbezier"};
  const std::string menu = std::string("\n\n>> Select smooth option : \n\n") +
                           "     1 - unique      -  makes the data monotonic in x\n"
                           "     2 - acsplines   -  After the data are made monotonic in x, approximates  the data "
                           "with a natural smoothing spline\n"
                           "     3 - csplines    -  connects consecutive points by natural cubic splines after "
                           "rendering the data monotonic\n"
                           "     4 - bezier      -  approximates the  data with a Bezier curve of  degree n (the "
                           "number of data points)\n"
                           "     5 - sbezier     -  first renders the data  and then applies the `bezier` algorithm\n"
                           "\n Selection : ";
  int choice = 0;
  for (;;) {
    rt::out(menu);
    const int st = rt::ask(choice);
    // The end of input has to leave the loop here; treated like a wrong answer it would bring the
    // menu back without end.
    if (st < 0) {
      rt::outln();
      rt::outln("?? End of input: no smoothing chosen.");
      return;
    }
    if (st == 0 && choice >= 1 && choice <= 5) break;
  }
  // The result of each call is dropped, so a failure on one file does not stop the others. All
  // calls share one output path.
  for (int k = 1; k <= n; ++k)
    (void)gnuplot::gnuconfig86(trimmed(fil2(k)), "./Zupel/analysis/tempsmooth.txt", xaxis, yaxis,
                               kMethods[choice - 1]);
}

}  // namespace zupelbox
