#include "models/metmod_simulator.h"

#include <array>
#include <cmath>
#include <filesystem>
#include <optional>
#include <span>
#include <sstream>
#include <string>
#include <vector>

#include "core/console.h"
#include "core/files.h"
#include "core/format.h"
#include "core/scratch.h"
#include "core/text.h"
#include "measurement/zupelbox_choosers.h"
#include "measurement/zupelbox_columns.h"
#include "measurement/zupelbox_fractions.h"
#include "measurement/zupelbox_names.h"
#include "models/map_steel.h"
#include "models/metmod_record.h"
#include "models/metmod_text_readers.h"
#include "numerics/mathbox_sampled.h"
#include "plots/gnuplot_dilatation.h"
#include "plots/gnuplot_fitlog.h"
#include "plots/gnuplot_runners.h"
#include "plots/gnuplot_weld_figs.h"
#include "services/editbox_listing.h"
#include "services/editbox_pickers.h"
#include "services/editbox_progress.h"
#include "services/editbox_services.h"

namespace metmod {

namespace fs = std::filesystem;

namespace {

// These paths are relative to the working directory. Results go back into the folder of their
// input, told apart by a prefix such as UNI_ or SS_ or by an added extension.
constexpr std::string_view kQuicksimFolder = "MAP_VAPH/vaph/QUICKSIM";
constexpr std::string_view kInterphaseFolder = "MAP_VAPH/vaph/interphase/data";
constexpr std::string_view kStressFolder = "Zupel/analysis/StressFlow";
constexpr std::string_view kDilationFolder = "Zupel/analysis/DilationCurves";

// The single-precision constants of the tools, as doubles.
const double kMilli = static_cast<double>(0.001f);
// Widening the float keeps its rounding error: 0.001f becomes about 0.0010000000475. Replacing
// these constants by plain double literals would therefore shift results from about the eighth
// significant digit on.
const double kMicro = static_cast<double>(1e-6f);
const double kQuarterPi = static_cast<double>(0.785375f);

// Lends the plot helpers a view of the table's first 20 names without copying them. The view is
// usable only while fil lives, and it shows whatever the slots hold at the moment of the call.
std::span<const std::string> names(const zupelbox::FileTable& fil) { return {fil.data(), 20}; }

// A name typed or picked at the console must stay inside its folder.
bool plain_name(const std::string& name) {
  // Callers join the accepted name to a folder path, so a slash or a ".." would make the result
  // point somewhere else. An empty name is refused too, since it would leave just the folder.
  if (name.empty() || name == "." || name == ".." || name.find('/') != std::string::npos) {
    rt::outln("?? \"" + name + "\" is not a plain file name inside its folder");
    return false;
  }
  return true;
}

// A typed value as the console shows it.
std::string num(double v) { return std::string(rt::trim(rt::list(v))); }

bool folder_exists(std::string_view folder) {
  // The error_code overload keeps a failed query from throwing; such a folder is then reported as
  // absent, like one that really does not exist.
  std::error_code ec;
  if (fs::is_directory(std::string(folder), ec)) return true;
  rt::outln("?? The folder " + std::string(folder) + " does not exist");
  return false;
}

// Asks an integer until one is read; false at end of input or for a word
// when words end the question.
bool ask_int(std::string_view prompt, int& v) {
  for (;;) {
    rt::out(prompt);
    const int st = rt::ask(v);
    // The status has three cases: zero means a value was read, a negative one ends the question,
    // and a positive one falls through so that the prompt is shown again.
    if (st == 0) return true;
    if (st < 0) return false;
  }
}

// One sample line read free-format into its targets (every sample is read
// from its own line).
bool read_row(const std::string& line, std::span<const rt::Target> row) {
  // A free-format read goes on to the next record when the current one runs out of values. Giving
  // it a source of a single line makes a short row fail instead of borrowing numbers from the row
  // below.
  rt::LinesSource src(std::vector<std::string>{line});
  return rt::read_list_items(src, row) == 0;
}

// Writes a result complete or names it; false when it was not written.
bool commit(rt::AtomicWriter& w) {
  // The writers above gather their output and end with this call. The result matters to the
  // caller: quicksim, for example, goes on to the script only when the table was committed.
  if (w.commit()) return true;
  rt::outln("?? " + w.error() + "; nothing was written");
  return false;
}

// ---------------------------------------------------------------------------
// Scripts.

// The duration of a ramp with four decimals: F6.4, widened for 10 s or more
// (F6.4 would write asterisks into a machine script).
std::string duration(double d) {
  // 9.5 s gives "9.5000", which fills the six characters exactly. 12.5 s needs seven, so F6.4
  // returns asterisks and the F0.4 form gives "12.5000". Testing the text instead of the value
  // also catches 9.99996, which rounds up to 10.0000.
  std::string s = name_record("(F6.4)", d);
  if (s.find('*') != std::string::npos) s = name_record("(F0.4)", d);
  return s;
}

// The temperature has a fixed nine-character field with no wider fallback, unlike the duration.
// Callers must pass values that fit it, which read_cycle_rows checks as it reads.
std::string ramp(double temperature, double seconds) {
  return name_record("('ramp TC2 to ',F9.4,'C in ')", temperature) + duration(seconds) + "sec";
}

// These lines come before the ramps and leave the machine sampling at 1000 Hz with TC2 as the
// control thermocouple, the one named in each line made by ramp(). Changing that channel means
// changing both places.
constexpr const char* kScriptHead[] = {
    "// --Gleeble script",
    "// Setup:",
    "acquire  Dilatometer PowAngle PTemp TC1 TC2 TC3 TC4",
    "// system setup...",
    "set strokelimit to -150.00mm",
    "set forcelimit to 50000kgf",
    "set maxangle to 110deg",
    "set forcelevelmax to 50000kgf",
    "set forcelevelmin to 50000kgf",
    "set limTC to 3",
    "set limTemp to 8001C",
    "set ticoef to 1.0",
    "set rampterm to 25000pct",
    "set ramiterm to 0pct",
    "set ramdterm to 65pct",
    "set forceKp to -0.2pct",
    "set forceKi to -0.002pct",
    "// end of system setup.",
    "set TC2 to 0C",
    "set tempmode to TC2.control",
    "set heat to on",
    "delay 200msec",
    "set thermal to on",
    "",
    "// Curve 1",
    "sample at 50Hz",
    "delay 200msec",
    "sample at 1000Hz",
};

// Closes the script after the last ramp: a last ramp to 20 C, then both quenches that ramps() may
// have switched on are turned off before heating stops.
constexpr const char* kScriptEnd[] = {
    "ramp TC2 to 20.0000C in 5.0000sec",
    "set Quench1 to off ",
    "set Quench3 to off",
    "delay 3000msec",
    "// Shut down...",
    "sample off",
    "set thermal to off",
    "delay 500msec",
    "set heat to off",
    "set tc1 to 0C",
    "set temptrim to 0C",
    "",
    "",
};

void generated(const std::string& name) {
  rt::outln();
  rt::outl("Partial Script Gleeble generated : ", name);
  rt::outln();
  rt::outln();
}

// The rows of a cycle after its header (see cycle_text).
template <class Refuse>
bool read_cycle_rows(rt::LinesSource& in, int nl, Cycle& c, Refuse refuse) {
  // The header length alone selects the format. With exactly three lines they are taken as five
  // weld values, the peak temperature and the column titles; any other count is skipped unread, so
  // a plain table with three header lines would be parsed as a weld cycle.
  if (nl == 3) {
    c.weld = true;
    if (rt::readl(in, c.hi, c.t0, c.v, c.t85, c.haz) != 0 || !std::isfinite(c.hi) || !std::isfinite(c.t0) ||
        !std::isfinite(c.v) || !std::isfinite(c.t85) || !std::isfinite(c.haz))
      return refuse("the five weld values cannot be read");
    std::string line;
    float tp = 0;
    if (!in.next(line)) return refuse("the peak temperature is missing");
    // The peak is read from a line of its own by a fixed format, so only the first five characters
    // count, and whatever text follows on that line has no effect.
    rt::LinesSource peak(std::vector<std::string>{line});
    if (rt::readf(peak, "(F5.0)", tp) != 0 || !std::isfinite(tp)) return refuse("the peak temperature cannot be read");
    c.tp = tp;
    if (!in.next(line)) return refuse("the column titles are missing");
  } else {
    std::string line;
    for (int k = 0; k < nl; ++k)
      if (!in.next(line)) return refuse("fewer lines than the header");
  }
  // The arrays may still hold an earlier cycle, so they are released before being sized to c.n.
  // The caller must have set c.n to the number of data rows beforehand.
  c.t.release();
  c.temp.release();
  c.t.allocate(c.n);
  c.temp.allocate(c.n);
  for (int i = 1; i <= c.n; ++i) {
    std::string line;
    if (!in.next(line)) return refuse("row " + std::to_string(i) + " is missing");
    double x = 0, y = 0;
    if (rt::readl_str(line, x, y) != 0) return refuse("no time and temperature");
    if (!std::isfinite(x)) return refuse("the time is not a finite number");
    // Ramp durations are differences of neighbouring times, so two equal times would give a ramp
    // of zero seconds and a falling time a negative one. The negated comparison refuses both.
    if (i > 1 && !(x > c.t(i - 1))) return refuse("the times do not rise");
    // The limits are where rounding to four decimals would need a tenth character: 9999.99995
    // would print as 10000.0000 and -999.99995 as -1000.0000. Writing the test as a negated range
    // also refuses NaN, for which both comparisons are false.
    if (!(y > -999.99995 && y < 9999.99995))
      return refuse("the temperature " + num(y) + " does not fit the script field F9.4");
    c.t(i) = x;
    c.temp(i) = y;
  }
  return true;
}

}  // namespace

// Parses a cycle from text already in memory and prints nothing itself. An empty result means
// success; otherwise the text is the complete message, and c may then be partly filled and must
// not be used.
std::string cycle_text(std::string_view text, std::string_view path, int nl, Cycle& c) {
  rt::LinesSource in(text);
  std::string problem;
  // The line number is taken when a check fails, not when the lambda is made, so it names the line
  // the source has reached. Returning false lets the row reader leave with a single return
  // statement.
  auto refuse = [&](const std::string& why) {
    problem = "?? " + std::string(path) + " line " + std::to_string(in.line()) + ": " + why;
    return false;
  };
  if (!read_cycle_rows(in, nl, c, refuse)) return problem;
  return {};
}

namespace {

// Reads the cycle of quicksim: nl header lines (three: the weld header), then
// n rows of time and temperature. Times must rise and every temperature fit
// the script's F9.4 field.
bool read_cycle(const std::string& path, int nl, Cycle& c) {
  const auto text = rt::read_file(path);
  if (!text) {
    rt::outln("?? " + path + " line 0: cannot be read");
    return false;
  }
  // The parsing is left to cycle_text; this wrapper adds the file access and the console output,
  // including the echo of the weld header once every row has been accepted.
  const std::string problem = cycle_text(*text, path, nl, c);
  if (!problem.empty()) {
    rt::outln(problem);
    return false;
  }
  if (c.weld) {
    rt::outln();
    rt::outf("('Heat_input_(kJ/mm) : ',F8.5)", c.hi);
    rt::outf("('T0(°C) : ',F8.2)", c.t0);
    rt::outf("('v(mm/s) : ',F8.5)", c.v);
    rt::outf("('t_8/5_(s) : ',F8.5)", c.t85);
    rt::outf("('HAZ(mm) : ',F8.5)", c.haz);
    rt::outf("('TP(°C) : ',F5.0)", c.tp);
    rt::outln();
  }
  return true;
}

// The script lines of quicksim's ramps; empty with a "?? " line when a weld
// cycle has no peak row with a row after it.
bool ramps(const Cycle& c, const std::string& path, std::vector<std::string>& out) {
  const int n = c.n;
  if (!c.weld) {
    // The first row is where the table starts: the ramps go from row to row.
    for (int i = 2; i <= n; ++i) out.push_back(ramp(c.temp(i), c.t(i) - c.t(i - 1)));
    return true;
  }
  // The search starts at row 2 because a ramp to the peak needs an earlier row for its duration.
  // The tolerance is relative: for a peak of 1350 C a row within about 0.135 C counts, and the
  // first such row wins. A row at 0 C cannot match, since the quotient is then infinite or NaN.
  int peak = 0;
  for (int i = 2; i <= n && !peak; ++i)
    if (std::fabs(1.0 - c.tp / c.temp(i)) < 1e-4) peak = i;
  if (peak == 0) {
    rt::outln(
        name_record("('?? ',A,': no row reaches the peak temperature',F6.0,' C; no script')", path, c.tp));
    return false;
  }
  // The row after the peak is read without a further check below, so a peak on the last row has to
  // be turned away here.
  if (peak == n) {
    rt::outln("?? " + path +
              ": the peak temperature is on the last row (nothing to quench after it); no script");
    return false;
  }
  for (int i = 2; i < peak; ++i) out.push_back(ramp(c.temp(i), c.t(i) - c.t(i - 1)));
  out.push_back(ramp(c.temp(peak), c.t(peak) - c.t(peak - 1)));
  // The quench commands are interleaved with the ramps. With the peak on row 4, the order is the
  // ramps to rows 2, 3 and 4, Quench1 on, the ramp to row 5, Quench3 on, and then row 6 onwards.
  // Moving either line shifts the start of that quench by one ramp.
  out.push_back("set Quench1 to on ");
  out.push_back(ramp(c.temp(peak + 1), c.t(peak + 1) - c.t(peak)));
  out.push_back("set Quench3 to on ");
  // Both loops share j, so the second continues where the first stopped. The first row below 500 C
  // ends the fast-sampled part for good; later rows belong to the tail even if they rise above 500
  // again. When no row falls that low, j ends at n + 1 and the sampling rate stays unchanged.
  int j = peak + 2;
  for (; j <= n && c.temp(j) >= 500.0; ++j) out.push_back(ramp(c.temp(j), c.t(j) - c.t(j - 1)));
  if (j <= n) out.push_back("sample at 500Hz ");
  for (; j <= n; ++j) out.push_back(ramp(c.temp(j), c.t(j) - c.t(j - 1)));
  return true;
}

}  // namespace

void quicksim() {
  zupelbox::FileTable fil;
  fil(1) = std::string(kQuicksimFolder);
  if (!folder_exists(kQuicksimFolder)) return;
  if (!zupelbox::zupelfile1(fil, 0)) return;
  const std::string name(rt::trim(fil(2)));
  if (!plain_name(name)) return;
  int nl = 0;
  for (;;) {
    if (!ask_int(">> Head lignes # (Including column title) :", nl)) return;
    if (nl >= 0) break;
  }
  const std::string path(rt::trim(fil(3)));
  int n = 0, nc = 0;
  // The row count depends on the number of header lines just typed. It becomes c.n, which tells
  // read_cycle how many rows to demand.
  map::fildim(path, nl, n, nc);
  if (n < 1) {
    rt::outln("?? " + path + ": no data rows after the header lines");
    return;
  }
  rt::outln();
  rt::outln("QUICKSIM script ");
  rt::outln();
  rt::outln("Generate quicksim script from thermal profile Input : temperature time file");
  Cycle c;
  c.n = n;
  if (!read_cycle(path, nl, c)) return;

  // The rate: central differences over two rows either side. The first and
  // last two rows have none: NaN, which gnuplot does not draw.
  rt::Array1<double> rate;
  rate.allocate(n);
  for (int i = 1; i <= n; ++i) rate(i) = std::nan("");
  // The derivative takes two rows on both sides, so five rows are the least that give one value,
  // at row 3. A shorter table keeps NaN throughout and is still written.
  if (n >= 5) mathbox::symdiv(c.t, c.temp, rate, n, 2);

  std::vector<std::string> lines;
  // The ramps are built before anything is written, so a weld cycle without a usable peak leaves
  // neither a new table nor a new script behind.
  if (!ramps(c, path, lines)) return;

  // Slot 5 must be filled and the table committed before gnuconfig29 runs, because the plot setup
  // is handed the name table.
  fil(5) = "./" + std::string(kQuicksimFolder) + "/UNI_" + name;
  rt::AtomicWriter table(std::string(rt::trim(fil(5))));
  table.list("Time, Temperature, dT/dt ");
  for (int i = 1; i <= n; ++i) table.write("(E15.8,', ',E15.8,', ',E15.8)", c.t(i), c.temp(i), rate(i));
  if (!commit(table)) return;
  // The plot is a side product: when its setup does not report success it is skipped, and the
  // script is still written.
  if (gnuplot::gnuconfig29(names(fil), 2) == gnuplot::run_ok) {
    (void)gnuplot::rungplot(rt::scratch("gnu_scr/plotcalcul29.sh"));
    gnuplot::closegplot();
  }

  fil(4) = "./" + std::string(kQuicksimFolder) + "/" + name + ".gsl";
  rt::AtomicWriter script(std::string(rt::trim(fil(4))));
  for (const char* l : kScriptHead) script.line(l);
  for (const std::string& l : lines) script.line(l);
  for (const char* l : kScriptEnd) script.line(l);
  if (!commit(script)) return;
  generated(std::string(rt::trim(fil(4))));
}

// Writes a fixed stepped heating script that needs no input file. Each block pairs a 1 s ramp with
// zupelSample on and a 5 s ramp with it off, while stroke and wedge are held at zero by commands
// running alongside.
void quicksim2() {
  if (!folder_exists(kQuicksimFolder)) return;
  const std::string name = "./" + std::string(kQuicksimFolder) + "/partial_gsl.txt";
  rt::AtomicWriter out(name);
  for (int i = 1; i <= 1000; ++i) {
    // Both targets lie on one line of 0.03 C per second from 850 C. Block 1 goes to 850.03 and
    // then 850.18, block 2 to 850.21 and then 850.36, so the temperature rises evenly although the
    // ramps alternate between 1 s and 5 s.
    const double t1 = (6.0 * i - 5.0) * 0.03 + 850.0;
    const double t2 = 6.0 * i * 0.03 + 850.0;
    out.line("set zupelSample to on");
    out.line("sync");
    out.line("set zupeldivisor to 50");
    out.line("ramp Stroke to 0.0000mm in 1.0000sec &");
    out.line("ramp Wedge to 0.0000cm in 1.0000sec &");
    out.write("('ramp TC1 to ',F10.4,'C in 1.0000sec')", t1);
    out.line("set zupelSample to off");
    out.line("ramp Stroke to 0.0000mm in 5.0000sec &");
    out.line("ramp Wedge to 0.0000cm in 5.0000sec &");
    out.write("('ramp TC1 to ',F10.4,'C in 5.0000sec')", t2);
    out.line("");
    // The test comes after the block is written, so the last block passes 1000 C. A block adds
    // 0.18 C: number 833 ends at 999.94 and number 834 at 1000.12, where the loop stops, well
    // before its limit of 1000.
    if (t2 > 1000.0) break;
  }
  if (!commit(out)) return;
  rt::outln();
  rt::outl("Partial Script Gleeble generated : ", name);
  rt::outln();
  rt::outln();
}

// Builds one three-line block for each of exactly 200 rows read from a fixed file name. The first
// number of a row is the ramp duration and the second the temperature; it is not a time axis, so
// no differences are taken.
void quicksim3() {
  constexpr int kRows = 200;
  const std::string input = std::string(kQuicksimFolder) + "/temp_prof.txt";
  rt::outl(input);
  rt::LineReader in(input);
  std::error_code ec;
  // Opening is not proof enough, since on some systems a directory can be opened for reading too;
  // the second test demands a regular file.
  if (!in.ok() || !fs::is_regular_file(input, ec)) {
    rt::outln("?? " + input + " is missing; no script");
    return;
  }
  rt::Array1<double> t, temp;
  t.allocate(kRows);
  temp.allocate(kRows);
  for (int i = 1; i <= kRows; ++i) {
    std::string line;
    double x = 0, y = 0;
    if (!in.next(line)) {
      rt::outln("?? " + input + " holds " + std::to_string(i - 1) + " rows; " + std::to_string(kRows) +
                " are needed; no script");
      return;
    }
    if (rt::readl_str(line, x, y) != 0) {
      rt::outln("?? " + input + " line " + std::to_string(in.line_number()) +
                ": no ramp duration and temperature; no script");
      return;
    }
    // Each value goes into an F10.4 field of the script.
    if (!(x > -9999.99995 && x < 99999.99995) || !(y > -9999.99995 && y < 99999.99995)) {
      rt::outln("?? " + input + " line " + std::to_string(in.line_number()) +
                ": a ramp duration or temperature that is not a number of the script field F10.4; no script");
      return;
    }
    t(i) = x;
    temp(i) = y;
  }
  const std::string name = "./" + std::string(kQuicksimFolder) + "/output_step3.txt";
  std::string blocks;
  // The blocks are collected in one string so that the file and the console echo carry the same
  // text, and the echo appears only after the file has been written.
  for (int i = 1; i <= kRows; ++i) {
    blocks += rt::fmt("('ramp Stroke to 0.0000cm in ',F10.4,'sec &')", t(i));
    blocks += rt::fmt("('ramp Wedge to 0.0000cm in ',F10.4,'sec &')", t(i));
    blocks += rt::fmt("('ramp TC1 to ',F10.4,'C in ',F10.4,'sec')", temp(i), t(i));
    blocks += "\n\n";
  }
  if (!rt::write_file_atomic(name, blocks)) {
    rt::outln("?? " + name + " cannot be written; no script");
    return;
  }
  rt::out(blocks);
  rt::outln();
  rt::outln();
  rt::outl("Partial Script Gleeble generated : ", name);
  rt::outln();
  rt::outln();
}

// ---------------------------------------------------------------------------
// Flow curves.

void stressflow() {
  // Two choices follow each other, first a subfolder and then a file within it. Both picked names
  // pass plain_name before they are joined to a path.
  const std::string root = std::string(kStressFolder) + "/";
  if (!folder_exists(kStressFolder)) return;
  editbox::Listing folders;
  if (!editbox::list_folder(root, {"*/"}, "temp.txt", editbox::ListingOrder::ByName, folders)) return;
  std::string sub;
  if (!editbox::readtemp(folders, sub)) return;
  if (!plain_name(sub)) return;
  const std::string folder = root + sub;
  editbox::Listing files;
  if (!editbox::list_folder(folder, {"*.txt", "*.d*"}, "temp.txt", editbox::ListingOrder::ByName, files))
    return;
  std::string file;
  if (!editbox::readtemp(files, file)) return;
  if (!plain_name(file)) return;
  const std::string test = name_record("('./',A,'/',A)", folder, file);
  const std::string result = name_record("('./',A,'/SS_',A)", folder, file);
  std::error_code ec;
  if (!fs::is_regular_file(test, ec)) {
    rt::outln("?? " + test + " does not exist");
    return;
  }

  rt::Array1<std::string> c;
  int f = 0, dd = 0, dl = 0, nc = 0;
  if (!zupelbox::defcolstressflow(test, c, f, dd, dl, nc)) return;
  // The chosen columns later index the rows of the value array directly, so one outside 1..nc has
  // to be stopped before the file is read.
  for (int k : {f, dd, dl})
    if (k < 1 || k > nc) {
      rt::outln("?? column " + std::to_string(k) + " is not one of the " + std::to_string(nc) +
                " columns of " + test);
      return;
    }
  int nl = 0;
  editbox::lenf(test, nl);
  // The count includes the title line, so a file needs at least two lines to hold one sample.
  if (nl < 2) {
    rt::outln("?? " + test + " holds no data rows");
    return;
  }
  FlowTest t;
  if (!read_flow_test(test, nl, nc, t)) return;
  rt::outl(nl, nc);

  FlowSample sample;
  // An unreadable answer or the end of input leaves the tool, while a readable number other than 1
  // or 2 repeats the question.
  for (;;) {
    rt::outf("('>> Sample geometry (1:cylindrical 2:Flat)' )");
    if (rt::ask(sample.geometry) != 0) return;
    if (sample.geometry == 1 || sample.geometry == 2) break;
  }
  if (sample.geometry == 1) {
    rt::outln(">> Input parameters : ");
    rt::outln(" L0 : Initial Length (mm)");
    rt::outln(" D0 : Initial Cross section");
    rt::outln(" TL0 : Change in length prior to deformation (um)");
    rt::outln(" TD0 : Change in diameter prior to deformation (um) ");
    rt::outln("  15   10   300  90 ");
    rt::outln("  L0   D0   TL0  TD0 ");
    rt::outln();
    if (rt::ask(sample.l0, sample.d0, sample.tl0, sample.td0) != 0) return;
  } else {
    rt::outln(">> Input parameters : ");
    rt::outln(" L0 : Initial Length (mm)");
    rt::outln(" A0 : Initial Cross section area (mm2)");
    rt::outln(" TL0 : Stain gauge value prior to deformation (mm)");
    rt::outln("  ");
    rt::outln("  L0   A0   TL0  ");
    rt::outln();
    if (rt::ask(sample.l0, sample.a0, sample.tl0) != 0) return;
  }
  (void)write_flow_curves(t, f, dd, dl, sample, result);
}

bool read_flow_test(const std::string& path, int nl, int nc, FlowTest& t) {
  const std::optional<std::string> text = rt::read_file(path);
  std::string message;
  if (!text) {
    message = "?? " + path + " cannot be read";
  } else if (parse_flow_test(*text, path, nl, nc, t, message)) {
    // A remark in t.misread is only a warning: it is printed and the test still counts as read.
    // Failure is signalled by the parser's return value, with the reason in message.
    if (!t.misread.empty()) rt::outln("?? " + path + " " + t.misread);
    return true;
  }
  rt::outln(message);
  return false;
}

bool write_flow_curves(FlowTest& t, int f, int dd, int dl, const FlowSample& g, const std::string& result) {
  // The source columns are scaled in place through this reference, so the caller's test is
  // changed, and the written table shows the scaled columns. Calling the function twice on the
  // same test would scale them twice.
  const int rows = t.rows;
  rt::Array2<double>& val = t.val;
  rt::Array1<double> ltstrain, ltstress, dtstrain, dtstress, elstrain, edstrain, estress;
  for (auto* a : {&ltstrain, &ltstress, &dtstrain, &dtstress, &elstrain, &edstrain, &estress})
    a->allocate(std::max(rows, 1));
  if (g.geometry == 1) {
    // The negated comparison also refuses NaN. Both lengths end up as divisors and inside
    // logarithms, so neither may be zero or negative.
    if (!(g.l0 > 0) || !(g.d0 > 0)) {
      rt::outln("?? L0 = " + num(g.l0) + " mm and D0 = " + num(g.d0) +
                " mm must be above 0; nothing written");
      return false;
    }
    for (int i = 1; i <= rows; ++i) {
      val(i, f) *= 1000.0;
      val(i, dl) *= 1000.0;
    }
    const double tl = kMicro * g.tl0, td = kMicro * g.td0;
    const double l = kMilli * g.l0 + tl, d = kMilli * g.d0 + td;
    for (int i = 1; i <= rows; ++i) {
      const double force = val(i, f);
      // The readings taken before deformation are subtracted again, so a sample whose gauges still
      // show TL0 and TD0 has zero strain. With D0 = 10 mm and TD0 = 90 um, d is 10.09 mm; a
      // reading of 590 um gives di = 10.59 mm, a diametral true strain of 2 ln(10.59 / 10.09),
      // about 0.097, and an engineering one of about 0.050.
      const double li = l + kMilli * val(i, dl) - tl;
      const double di = d + kMicro * val(i, dd) - td;
      ltstrain(i) = -std::log(li / l);
      // The true stress from length assumes constant volume: the current section is the first one
      // times l / li, which puts li / l into the stress. The diametral stress two lines on
      // measures its section from di instead, so the two differ when the sample barrels. The minus
      // signs make compression positive.
      ltstress(i) = -kMicro * force * li / (kQuarterPi * d * d * l);
      dtstrain(i) = -2.0 * std::log(d / di);
      dtstress(i) = -kMicro * force / (kQuarterPi * di * di);
      elstrain(i) = -(kMilli * val(i, dl) - tl) / l;
      edstrain(i) = (kMicro * val(i, dd) - td) / d;
      estress(i) = -kMicro * force / (kQuarterPi * d * d);
    }
  } else {
    if (!(g.l0 > 0) || !(g.a0 > 0)) {
      rt::outln("?? L0 = " + num(g.l0) + " mm and A0 = " + num(g.a0) +
                " mm2 must be above 0; nothing written");
      return false;
    }
    for (int i = 1; i <= rows; ++i) val(i, f) *= 1000.0;
    const double tl = kMilli * g.tl0;
    const double l = kMilli * g.l0 + tl;
    for (int i = 1; i <= rows; ++i) {
      // Here tension is positive, unlike the cylinder branch. With L0 = 50 mm, TL0 = 0 and a
      // reading of 5 mm, the engineering strain is 0.1; a force of 10 kN on 20 mm2 gives 500 MPa,
      // and the true values are ln(1.1), about 0.095, and 550 MPa.
      elstrain(i) = (kMilli * val(i, dl) - tl) / l;
      estress(i) = val(i, f) / g.a0;
      ltstrain(i) = std::log(1.0 + elstrain(i));
      ltstress(i) = (1.0 + elstrain(i)) * estress(i);
      // A flat sample has no diameter reading. The three columns are filled with zeros so that
      // both geometries give a table of the same seven added columns.
      dtstrain(i) = dtstress(i) = edstrain(i) = 0.0;
    }
  }

  // The title is cut or padded to 200 characters, so the added column names start at the same
  // position whatever the length of the source title.
  std::string head = t.title.substr(0, std::min<std::size_t>(t.title.size(), 200));
  head.resize(200, ' ');
  rt::AtomicWriter out(result);
  out.line(head + " LTSTRAIN LTSTRESS DTSTRAIN " + "DTSTRESS ELSTRAIN EDSTRAIN ESTRESS");
  std::vector<rt::Item> items;
  for (int i = 1; i <= rows; ++i) {
    items.clear();
    for (int k = 1; k <= t.nc; ++k) items.emplace_back(val(i, k));
    for (double v :
         {ltstrain(i), ltstress(i), dtstrain(i), dtstress(i), elstrain(i), edstrain(i), estress(i)})
      items.emplace_back(v);
    out.line(rt::list_record(items));
  }
  return commit(out);
}

// ---------------------------------------------------------------------------
// Isothermal hold.

void interphase() {
  if (!folder_exists(kInterphaseFolder)) return;
  zupelbox::FileTable fil;
  fil(1) = std::string(kInterphaseFolder);
  // The name is asked again until its file exists.
  if (!zupelbox::zupelfile1(fil, 0)) return;
  const std::string name(rt::trim(fil(2)));
  if (!plain_name(name)) return;
  const std::string path(rt::trim(fil(3)));
  double tiso = 0;
  for (;;) {
    rt::outln();
    rt::out(">> Indicate isothermal transformation temperature C : ");
    const int st = rt::ask(tiso);
    if (st < 0) return;
    if (st == 0) break;
  }
  rt::outln();
  rt::outl(">> Loading of ", path);
  int n = 0, nc = 0;
  map::fildim(path, 1, n, nc);
  if (n < 1) {
    rt::outln("?? " + path + ": no data rows");
    return;
  }
  rt::outln();
  rt::outf("('>> Dimension of file :',I7)", n);
  const std::string result = name_record("('./',A,'/UNI_',A)", std::string(kInterphaseFolder), name);
  // Zero can serve as the failure value because a found hold row is never below 101: the search
  // for it starts 100 rows after a first match at row 1 or later.
  if (interphase_table(path, n, tiso, result) == 0) return;
  rt::outln();
  rt::outl(">> Data stored in  :", result);
}

int interphase_table(const std::string& path, int n, double tiso, const std::string& result) {
  constexpr double kTolerance = 1e-4;
  constexpr int kSkip = 100;
  constexpr double kGauge = 10000.0;
  constexpr double kFraction = 237.414;
  rt::LineReader in(path);
  std::string header;
  (void)in.next(header);
  rt::Array2<double> v;
  // Every row is read into 12 columns. Columns 10 and 11 are later overwritten with the strain and
  // time counted from the hold, so their values from the file do not reach the result.
  v.allocate(std::max(n, 1), 12);
  std::vector<rt::Target> row;
  std::string line;
  for (int a = 1; a <= n; ++a) {
    row.clear();
    for (int k = 1; k <= 12; ++k) row.emplace_back(v(a, k));
    if (!in.next(line) || !read_row(line, row)) {
      rt::outln("?? " + path + " line " + std::to_string(a + 1) + ": not 12 numbers; nothing written");
      return 0;
    }
    for (int k = 1; k <= 12; ++k)
      if (!std::isfinite(v(a, k))) {
        rt::outln("?? " + path + " line " + std::to_string(a + 1) + ": value " + std::to_string(k) +
                  " is not a finite number; nothing written");
        return 0;
      }
  }
  // Column 5 is compared with the hold temperature by ratio: at 700 C the match is about 0.07 C
  // wide. A zero in that column gives infinity or NaN, so it never matches a nonzero or zero
  // target.
  auto at_hold = [&](int a) { return std::fabs(1.0 - tiso / v(a, 5)) < kTolerance; };
  int first = 0;
  for (int a = 1; a <= n && !first; ++a)
    if (at_hold(a)) first = a;
  // The reference row is the first match at least 100 rows after the temperature was first
  // reached. With a first match at row 850 the search begins at 950; the rows between are not
  // required to stay at the target. When nothing matched at all, the loop does not run.
  int ti0 = 0;
  for (int a = first + kSkip; first && a <= n && !ti0; ++a)
    if (at_hold(a)) ti0 = a;
  if (!first) {
    rt::outln("?? " + path + ": the programmed temperature never reaches " + num(tiso) +
              " C; nothing written");
    return 0;
  }
  if (!ti0) {
    rt::outln("?? " + path + ": no hold at " + num(tiso) + " C from " + std::to_string(kSkip) +
              " rows after row " + std::to_string(first) + " on; nothing written");
    return 0;
  }
  // This sum is the gauge length in micrometres at the reference row and divides every strain
  // below, so zero is refused before the output is opened.
  if (v(ti0, 2) + kGauge == 0.0) {
    rt::outln(
        name_record("('?? ',A,' row',I7,': a dilatation of -10000 um leaves no gauge length; "
                    "nothing written')",
                    path, ti0));
    return 0;
  }
  rt::outln();
  rt::outf("('>> Index TI0 :',I7)", ti0);
  rt::outln();
  rt::outln(">>  Calculation of fraction tranform");
  rt::AtomicWriter out(result);
  out.line(std::string(" Timesec,  Dilatometerum,  ForcekN,  ") +
           "PowAngledeg, PtempC,  Strokemm,  TC1C, TC4C, " +
           "Strain, TransStrain,TransTime, Stress,  FracTrans,");
  for (int a = 1; a <= n; ++a) {
    // Rows before the reference get negative times. With a reference dilatation of 50 um and a
    // reading of 70 um, the strain is 20 / 10050, about 0.00199, and the last column 237.414 times
    // that, about 0.472. That column is not limited to the range 0 to 1.
    const double time = v(a, 1) - v(ti0, 1);
    const double strain = (v(a, 2) - v(ti0, 2)) / (v(ti0, 2) + kGauge);
    v(a, 10) = strain;
    v(a, 11) = time;
    out.write("(E15.8,12(', ',E15.8))", v(a, 1), v(a, 2), v(a, 3), v(a, 4), v(a, 5), v(a, 6), v(a, 7),
              v(a, 8), v(a, 9), v(a, 10), v(a, 11), v(a, 12), kFraction * strain);
    if (a % 100 == 0 || a == n) editbox::advbar(a, n);
  }
  return commit(out) ? ti0 : 0;
}

// ---------------------------------------------------------------------------
// Fraction transformed from dilatometry.

namespace {

// The order is part of the interface, because par is indexed by position in this table: entry 1 is
// the micrometre dilatometer, 8 to 11 are TC1 to TC4, 12 is the time and 14 the millimetre
// dilatometer. New names can only go at the end, together with kGleebleNames.
constexpr const char* kParam[kGleebleNames] = {
    "Dilatometer(um)", "Force(lbf)", "Force(kN)", "PowAngle(deg)", "Pram",      "Ptemp(C)", "Stroke(mm)",
    "TC1(C)",          "TC2(C)",     "TC3(C)",    "TC4(C)",        "Time(sec)", "PTemp",    "Dilatometer(mm)",
};

std::string pad20(std::string s) {
  s.resize(20, ' ');
  return s;
}

}  // namespace

// Positions count from 1 as in par, and one outside the table gives an empty name instead of
// reading past the array.
std::string_view gleeble_column_name(int k) { return k >= 1 && k <= kGleebleNames ? kParam[k - 1] : ""; }

bool defgleeblecol3(zupelbox::FileTable& fil, std::string_view fil2, int& nc, int nwf,
                    rt::Fixed1<int, 20>& par, rt::Array1<std::string>& col, rt::Array1<double>& temp,
                    rt::Array1<double>& dill, rt::Array1<double>& timeg, int tc, int s, int& jj) {
  const std::string path(rt::trim(fil2));
  rt::LineReader in(path);
  std::string first;
  if (!in.ok() || !in.next(first)) {
    rt::outln("?? " + path + " cannot be read");
    return false;
  }
  // The header is the first line (at most 20 words, 20 characters each).
  std::vector<std::string> words;
  {
    std::istringstream split(first);
    for (std::string w; words.size() < 20 && split >> w;) words.push_back(w.substr(0, 20));
  }
  nc = 20;
  par.fill(0);
  rt::outln();
  rt::outln(">> Head of file");
  rt::outln();
  std::vector<std::string> known(words.size());
  int count = static_cast<int>(words.size());
  for (int i = 1; i <= static_cast<int>(words.size()); ++i) {
    const std::string& w = words[static_cast<std::size_t>(i - 1)];
    // A header word that begins with the digit 0 ends the columns: with it as the fifth word, nc
    // becomes 4 and the remaining words are ignored.
    if (w[0] == '0') {
      count = i - 1;
      break;
    }
    // par maps a table position to a file column, with 0 for a name that is absent. The match is
    // exact, including the unit, and when a name occurs twice the later column replaces the
    // earlier one.
    for (int k = 1; k <= kGleebleNames; ++k)
      if (w == kParam[k - 1]) {
        known[static_cast<std::size_t>(i - 1)] = kParam[k - 1];
        par(k) = i;
        if (k == 14) jj = 1;
        rt::outf("('Col ',1I3, ' : ', A)", i, kParam[k - 1]);
      }
  }
  nc = count;
  rt::outln();
  rt::outln(">> End of Column");
  rt::outln();
  // Thermocouple 3, for example, looks up par(10), the entry for "TC3(C)". A number outside 1..4
  // gives 0 and is refused below like a missing column.
  const int tcol = tc >= 1 && tc <= 4 ? par(7 + tc) : 0;
  // The millimetre column takes precedence when the header has both. jj is only ever set to 1 here
  // and never cleared, so the caller must pass it in as 0.
  const int dcol = jj == 1 ? par(14) : par(1);
  if (nc < 1 || par(12) == 0 || tcol == 0 || dcol == 0) {
    rt::outln("?? " + path + ": the header names no " +
              std::string(par(12) == 0 ? "Time(sec)"
                          : tcol == 0  ? "thermocouple"
                                       : "dilatometer") +
              " column; nothing read");
    return false;
  }
  col.release();
  col.allocate(nc);
  for (int i = 1; i <= nc; ++i) {
    const std::string& k = known[static_cast<std::size_t>(i - 1)];
    col(i) = k.empty() ? words[static_cast<std::size_t>(i - 1)] : k;
  }
  rt::outl("Lines #  ", nwf, "Column #  ", nc);

  rt::Array2<double> gle;
  gle.allocate(std::max(nwf, 1), nc);
  for (int i = 1; i <= nwf; ++i) {
    std::string line;
    std::vector<rt::Target> row;
    for (int k = 1; k <= nc; ++k) row.emplace_back(gle(i, k));
    if (!in.next(line) || !read_row(line, row)) {
      rt::outln("?? " + path + " line " + std::to_string(i + 1) + ": not " + std::to_string(nc) +
                " numbers; nothing read");
      return false;
    }
    for (int k = 1; k <= nc; ++k)
      if (!std::isfinite(gle(i, k))) {
        rt::outln("?? " + path + " line " + std::to_string(i + 1) + ": value " + std::to_string(k) +
                  " is not a finite number; nothing read");
        return false;
      }
  }
  // The dilatometer column in metres relative to the first sample.
  const double scale = jj == 1 ? kMilli : kMicro;
  timeg.release();
  temp.release();
  dill.release();
  timeg.allocate(std::max(nwf, 1));
  temp.allocate(std::max(nwf, 1));
  dill.allocate(std::max(nwf, 1));
  // The first reading is kept before the loop because the loop overwrites the dilatometer column
  // in place, starting with that very row.
  const double zero = nwf >= 1 ? gle(1, dcol) * scale : 0.0;
  std::string copy;
  if (s == 1 || s == 2) {
    std::vector<rt::Item> head;
    std::vector<std::string> padded;
    for (int i = 1; i <= nc; ++i) padded.push_back(pad20(col(i)));
    for (const std::string& p : padded) head.emplace_back(p);
    copy = rt::list_record(head) + "\n";
  }
  for (int i = 1; i <= nwf; ++i) {
    timeg(i) = gle(i, par(12));
    // temp is in kelvin with an offset of 273, the same offset scan_bounds and
    // write_fraction_table use; the three must stay equal. The thermocouple column in the copy
    // keeps its file values.
    temp(i) = gle(i, tcol) + 273.0;
    // With a first reading of 2.5 um and a current one of 12.5 um, dill is 1e-5 m and the copy
    // receives 10. A millimetre column also ends up in micrometres there, although its header name
    // is carried over unchanged.
    dill(i) = gle(i, dcol) * scale - zero;
    gle(i, dcol) = dill(i) * 1e6;
    if (s == 1 || s == 2) {
      // Each single-precision item as the free-format record writes it.
      for (int k = 1; k <= nc; ++k) {
        const float v = static_cast<float>(gle(i, k));
        if (!rt::append_list_single(copy, v)) copy += rt::list(rt::Single{v});
      }
      copy += '\n';
    }
  }
  if (s == 1 || s == 2) {
    // The mode picks the name slot of the copy, 13 for s = 1 and 17 for s = 2. For other modes no
    // copy is written and only the arrays are returned.
    const std::string target(rt::trim(fil(s == 1 ? 13 : 17)));
    if (!rt::write_file_atomic(target, copy)) {
      rt::outln("?? " + target + " cannot be written");
      return false;
    }
  }
  rt::outln();
  rt::outf("('>> Total number of lines : ',I10)", nwf);
  rt::outln();
  return true;
}

namespace {

// The sample index of each bound: successive strict scans of temp (K), each
// from the sample after the previous index. 0 with a "?? " line when the
// record never crosses a bound.
struct Bound {
  const char* code;
  double celsius;
  bool above;
};

bool scan_bounds(const rt::Array1<double>& temp, int n, std::span<const Bound> bounds, std::span<int> index) {
  // Each search resumes one sample after the last hit, so the indices strictly rise and the
  // fraction table can use them as ordered region limits. If 300 C is first exceeded at sample
  // 120, the next bound is looked for from 121 on. index needs room for as many entries as bounds
  // has.
  int from = 1;
  for (std::size_t b = 0; b < bounds.size(); ++b) {
    const double k = bounds[b].celsius + 273.0;
    int found = 0;
    for (int i = from; i <= n && !found; ++i)
      if (bounds[b].above ? temp(i) > k : temp(i) < k) found = i;
    if (!found) {
      rt::outln(
          name_record("('?? The record never goes ',A,' ',A,' =',F8.1,' C after sample',I8,"
                      "'; no fraction table')",
                      bounds[b].above ? "above" : "below", bounds[b].code, bounds[b].celsius, from));
      return false;
    }
    index[b] = found;
    from = found + 1;
  }
  return true;
}

bool read_bounds(std::string_view heading, std::string_view names_line, std::array<double, 4>& v) {
  rt::outln();
  rt::outln(heading);
  rt::outln(names_line);
  // All four numbers must be read; a shorter or unreadable answer returns false, and the caller
  // then leaves without a table.
  return rt::ask(v[0], v[1], v[2], v[3]) == 0;
}

}  // namespace

void frac_trans() {
  if (!folder_exists(kDilationFolder)) return;
  zupelbox::FileTable fil;
  fil(1) = std::string(kDilationFolder);
  rt::Array1<std::string> fil3, fil4;
  int picked = 0;
  if (!zupelbox::loadgleeble1(fil, fil3, fil4, picked, 0)) return;
  if (!plain_name(std::string(rt::trim(fil(11))))) return;
  int pp = 0;
  if (!zupelbox::subfilname(fil, 2, pp)) return;
  const std::string path(rt::trim(fil(12)));
  int ncg = 0, lines = 0;
  zupelbox::column(path, ncg, 1);
  editbox::lenf(path, lines);
  // The first line is the header, so the samples number one less than the lines.
  const int nwfg = lines - 1;
  if (nwfg < 2) {
    rt::outln("?? " + path + " holds fewer than two samples");
    return;
  }
  rt::outln();
  rt::out(">> Initial Length for dilation measurement (mm) and TC used : ");
  double length = 0;
  int tc = 0;
  if (rt::ask(length, tc) != 0) return;
  if (!(length > 0)) {
    rt::outln("?? An initial length of " + num(length) + " mm: it must be above 0");
    return;
  }
  if (!gnuplot::thermocouple_ok(tc)) return;
  const double l0 = length * kMilli;
  int jj = 0;
  rt::Fixed1<int, 20> par;
  rt::Array1<std::string> col;
  rt::Array1<double> temp, dill, timeg;
  // Mode 2 also writes the cleaned copy to slot 17, with the dilatometer zeroed at the first
  // sample. This has to happen before the plot setup below, which receives the same name table.
  if (!defgleeblecol3(fil, path, ncg, nwfg, par, col, temp, dill, timeg, tc, 2, jj)) return;

  rt::outln(std::string(">> Use the dilation plot to identify regions before and ") +
            "after transformations that will be used for linear " + "regression. ");
  rt::outln();
  rt::outln(">> Indicate below the corresponding temperatures");
  rt::outln();
  rt::outln("- AHL : Alpha region, Heating, Low  bound for lin. reg. (°C)\"");
  rt::outln("- AHH : Alpha region, Heating, High bound for lin. reg. (°C)\"");
  rt::outln("- GHL : Gamma region, Heating, Low  bound for lin. reg. (°C)\"");
  rt::outln("- GHH : Gamma region, Heating, High bound for lin. reg. (°C)\"");
  rt::outln();
  rt::outln("- ACL : Alpha region, Cooling, Low bound for lin. reg. (°C)\"");
  rt::outln("- ACH : Alpha region, Cooling, High bound for lin. reg. (°C)\"");
  rt::outln("- GCL : Gamma region, Cooling, Low bound for lin. reg. (°C)\"");
  rt::outln("- GCH : Gamma region, Cooling, High bound for lin. reg. (°C)\"");
  rt::outln();
  const std::span<const int> columns(par.data(), 20);
  (void)gnuplot::gnuconfig38(names(fil), columns, tc, 2, jj, l0);
  const std::string fitlog(rt::trim(fil(18)));
  std::error_code ec;
  // gnuplot appends to its fit log, so one left from an earlier run would put old fits ahead of
  // the new ones. It is removed here and again once the new fits have been read.
  fs::remove(fitlog, ec);

  rt::outln();
  rt::outln(">> Select case : ");
  rt::outln();
  rt::outln(" 1 - Transformation on heating & cooling");
  rt::outln();
  rt::outln(" 2 - Transformation on heating ");
  rt::outln();
  rt::outln(" 3 - Transformation on cooling");
  rt::outln();
  rt::outln(" 4 - None");
  rt::outln();
  rt::outln(" 0 - Exit");
  rt::outln();
  rt::out(" Selection : ");
  int qw = 0;
  if (rt::ask(qw) != 0 || qw < 1 || qw > 4) return;

  // The fits name the dilatometer column by the "Dilatometer(um)" entry: with
  // a millimetre column it is that column (micrometres in the copy).
  rt::Fixed1<int, 20> fitpar = par;
  if (jj == 1) fitpar(1) = par(14);
  const std::span<const int> fitcols(fitpar.data(), 20);
  // iahl, iahh, ighl, ighh, igch, igcl, iach, iacl.
  std::array<int, 8> ix{};
  std::array<double, 4> heat{}, cool{};
  double a1 = 0, b1 = 0, c1 = 0, d1 = 0, a2 = 0, b2 = 0, c2 = 0, d2 = 0;
  if (qw == 1 || qw == 2) {
    if (!read_bounds(" Heating : ", " AHL   AHH   GHL   GHH    ?", heat)) return;
  }
  if (qw == 1 || qw == 3) {
    if (!read_bounds(" Cooling : ", " ACL   ACH   GCL   GCH    ?", cool)) return;
  }
  const Bound heating[] = {
      {"AHL", heat[0], true}, {"AHH", heat[1], true}, {"GHL", heat[2], true}, {"GHH", heat[3], true}};
  // The cooling bounds are typed from low to high within each region but are crossed in the
  // opposite order, from the upper gamma bound down to the lower alpha one. The array therefore
  // reads cool backwards, matching the order of ix[4] to ix[7].
  const Bound cooling[] = {
      {"GCH", cool[3], false}, {"GCL", cool[2], false}, {"ACH", cool[1], false}, {"ACL", cool[0], false}};
  // With both transformations, all eight bounds go through one scan, so the cooling search starts
  // after the last heating bound. Two separate scans would start the cooling one at sample 1, on
  // the heating branch.
  if (qw == 1) {
    std::array<Bound, 8> all{};
    std::copy(std::begin(heating), std::end(heating), all.begin());
    std::copy(std::begin(cooling), std::end(cooling), all.begin() + 4);
    if (!scan_bounds(temp, nwfg, all, ix)) return;
  } else if (qw == 2) {
    if (!scan_bounds(temp, nwfg, heating, std::span<int>(ix.data(), 4))) return;
  } else if (qw == 3) {
    if (!scan_bounds(temp, nwfg, cooling, std::span<int>(ix.data() + 4, 4))) return;
  } else {
    ix[0] = ix[1] = ix[2] = ix[3] = 1;
  }
  const int iahl = ix[0], iahh = ix[1], ighl = ix[2], ighh = ix[3];
  const int igch = ix[4], igcl = ix[5], iach = ix[6], iacl = ix[7];

  if (qw <= 3) {
    const int fits = qw == 1 ? 4 : 2;
    if (qw == 1)
      (void)gnuplot::gnuconfig39a(names(fil), fitcols, tc, iahl, iahh, ighl, ighh, iacl, iach, igcl, igch, l0,
                                  2);
    else if (qw == 2)
      (void)gnuplot::gnuconfig39b(names(fil), fitcols, tc, iahl, iahh, ighl, ighh, iacl, iach, igcl, igch, l0,
                                  2);
    else
      (void)gnuplot::gnuconfig39c(names(fil), fitcols, tc, iahl, iahh, ighl, ighh, iacl, iach, igcl, igch, l0,
                                  2);
    std::array<gnuplot::LineFit, 4> line{};
    std::string why;
    // The status of the fit runs above is dropped; the log is what decides. It must yield as many
    // lines as were asked for, four for both directions or two for one, otherwise no fraction
    // table is made.
    const int st = gnuplot::read_line_fits(fitlog, std::span<gnuplot::LineFit>(line.data(), fits), &why);
    fs::remove(fitlog, ec);
    if (st != 0) {
      rt::outln("?? " + why + "; no fraction table");
      return;
    }
    if (qw == 1 || qw == 2)
      a1 = line[0].intercept, b1 = line[0].slope, c1 = line[1].intercept, d1 = line[1].slope;
    // Fits come in pairs, alpha line first and gamma line second. With both directions the cooling
    // pair sits at positions 2 and 3 after the heating pair; with cooling alone it is at 0 and 1.
    const std::size_t k = qw == 1 ? 2 : 0;
    if (qw == 1 || qw == 3)
      a2 = line[k].intercept, b2 = line[k].slope, c2 = line[k + 1].intercept, d2 = line[k + 1].slope;
  }

  rt::Array1<double> ftrans;
  const std::string table(rt::trim(fil(19)));
  const Lever lever{qw, ix, a1, b1, c1, d1, a2, b2, c2, d2};
  if (!write_fraction_table(table, lever, timeg, temp, dill, nwfg, l0, ftrans)) return;
  zupelbox::Four tg, tig, clem;
  // The slopes go in as alpha heating, gamma heating, alpha cooling, gamma cooling. ttempaust also
  // takes ftrans, so the fraction table has to be computed before this call.
  clem(1) = b1, clem(2) = d1, clem(3) = b2, clem(4) = d2;
  zupelbox::ttempaust(nwfg, tg, tig, timeg, temp, ftrans, qw, clem);
  (void)gnuplot::gnuconfig51(table);
}

// Fills ftrans as well as the file, and ftrans is complete even when the commit fails. Lengths
// come in as metres and temperatures as kelvin; the fitted lines give relative length change
// against temperature in Celsius.
bool write_fraction_table(const std::string& table, const Lever& lv, const rt::Array1<double>& timeg,
                          const rt::Array1<double>& temp, const rt::Array1<double>& dill, int n, double l0,
                          rt::Array1<double>& ftrans) {
  const int qw = lv.qw;
  const int iahl = lv.ix[0], ighh = lv.ix[3], igch = lv.ix[4], iacl = lv.ix[7];
  ftrans.release();
  ftrans.allocate(std::max(n, 1));
  rt::AtomicWriter out(table);
  if (qw != 4) out.list("Time(s) Temperature(C) Dilation(um) FractTrans ", "RelChangLength(%)");
  for (int i = 1; i <= n; ++i) {
    const double rcl = dill(i) / l0;
    const double t = temp(i) - 273.0;
    // Lines of a direction that was not fitted have zero coefficients, so their quotient below may
    // be infinite or NaN. That does no harm as long as the selection of f never picks it for that
    // case.
    const double ya1 = lv.a1 + lv.b1 * t, yg1 = lv.c1 + lv.d1 * t;
    const double ya2 = lv.a2 + lv.b2 * t, yg2 = lv.c2 + lv.d2 * t;
    const double heating = (yg1 - rcl) / (yg1 - ya1), cooling = (yg2 - rcl) / (yg2 - ya2);
    double f = 1.0;
    // The lever rule applies only between the outer bounds. Up to iahl the sample counts as fully
    // alpha, between ighh and igch as fully gamma, and after iacl as alpha again. With no
    // transformation chosen, f stays at 1 throughout.
    if (qw == 1) f = i <= iahl ? 1.0 : i <= ighh ? heating : i <= igch ? 0.0 : i <= iacl ? cooling : 1.0;
    else if (qw == 2) f = i <= iahl ? 1.0 : i <= ighh ? heating : 0.0;
    else if (qw == 3) f = i <= igch ? 0.0 : i <= iacl ? cooling : 1.0;
    ftrans(i) = f;
    // The relative change in length in per cent, as the header says.
    out.list(timeg(i), t, dill(i) * 1e6, f, rcl * 100.0);
  }
  return commit(out);
}

}  // namespace metmod
