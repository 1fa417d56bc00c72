/*
 * Draws the per-site ratio figures of one shot table, bins its shots into a two-dimensional
 * histogram and reduces the dense cells to a weighted centre and spread. gnu_shots_values writes
 * and runs the gnuplot scripts and the generated python program, then stores the histogram twice:
 * with row separators for plotting and without them for reading. gnu_shots_values1 must come after
 * it, because it reads both files to draw the map. Data passes between the steps through files
 * beside the shot table, and not-a-number values stand for a cloud that could not be computed.
 */
#include "plots/gnuplot_shots.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "core/console.h"
#include "core/constants.h"
#include "core/files.h"
#include "core/format.h"
#include "core/process.h"
#include "core/scratch.h"
#include "core/text.h"
#include "plots/gnuplot_figs_support.h"
#include "plots/gnuplot_runners.h"
#include "plots/gnuplot_script.h"
#include "plots/gnuplot_stats_figs.h"

namespace gnuplot {

namespace {

using figs::at;

using rt::kNaN;
// The bounds, the cell width, the thresholds and the map half-width are
// single-precision constants.
constexpr double kQuarter = static_cast<double>(0.25f);
// Widening a float keeps its rounding error: 0.95f becomes about 0.94999999 and 0.2f about
// 0.200000003. Replacing these by plain double literals could move a cell count or a threshold
// comparison in borderline cases.
constexpr double kHigh = static_cast<double>(1.05f);
constexpr double kLow = static_cast<double>(0.95f);
constexpr double kCell = static_cast<double>(0.001f);
constexpr double kFirstThreshold = static_cast<double>(0.2f);
// Higher than the first threshold, so the map's cloud uses fewer or equal cells and its centre can
// differ from the one gnu_shots_values returned.
constexpr double kMapThreshold = static_cast<double>(0.4f);
constexpr double kHalfWidth = static_cast<double>(0.075f);

const std::string kHistogramProgram = rt::scratch("gnu_scr/histogram.py");

// The rows of a table file (none for a missing file). False (with a console
// line) when a line cannot be read.
bool read_rows(const std::string& file, std::vector<ShotRow>& rows) {
  // Cleared before anything can fail, so a caller sees no rows from an earlier read.
  rows.clear();
  const auto text = rt::read_file(file);
  // A missing file counts as success with zero rows. The callers detect it by the emptiness:
  // shot_cloud_of returns not-a-number values and gnu_shots_values refuses to build a histogram.
  if (!text) return true;
  ShotRows r = parse_shot_rows(*text, file);
  if (r.status != 0) {
    rt::outl(r.message);
    return false;
  }
  rows = std::move(r.rows);
  return true;
}

// What differs between the Al/Zn and the Fe/Zn figure, so that shot_figure can draw both. The
// members are views and own nothing; the text behind them must outlive the Band, which holds here
// because they are set from string literals.
struct Band {
  std::string_view ratio;     // "Al/Zn", "Fe/Zn"
  std::string_view column;    // "2", "3"
  std::string_view colour;    // colour of the rejected area and the mean
  std::string_view terminal;  // the terminal lines differ by one blank
  std::string_view image;     // suffix of the image
};

// Draws one panel per site, each from its own block of keep consecutive rows of the same table.
// first_site is the 1-based position of the first site in mean and std_dev, so panel t takes
// element first_site + t - 1. Returns the status of the gnuplot run.
int shot_figure(const Band& b, const std::string& data, const std::string& stem, int sites, int keep,
                int first_site, std::span<const double> mean, std::span<const double> std_dev) {
  Script s(rt::scratch("gnu_scr/libs_shots_plot.sh"));
  s.line(" reset");
  s.line(b.terminal);
  s.line("set output " + qfile(stem + std::string(b.image)));
  s.line("set border linewidth 2");
  s.line("set key inside top horizontal");
  s.line("unset xlabel ");
  s.line("set ylabel \"Ratio " + std::string(b.ratio) + "\"");
  // Panels stand four to a row and a partly filled row still needs its place: 10 sites give 2.5,
  // rounded up to 3 rows.
  const int rows = static_cast<int>(std::ceil(sites * kQuarter));
  // The format strings passed to write follow Fortran notation: text in single quotes is copied,
  // and I, F and A descriptors consume the arguments in order. An added descriptor needs an
  // argument at the same position.
  s.write("('set multiplot layout ',I4,',4')", rows);
  s.empty();
  const std::string col = std::string(b.column);
  const std::string colour = std::string(b.colour);
  for (int t = 1; t <= sites; ++t) {
    // gnuplot counts records from 0 and includes both ends of the range. With keep = 20, site 3
    // covers records 40 to 59.
    const int first = (t - 1) * keep, last = t * keep - 1;
    const double m = at(mean, first_site + t - 1), d = at(std_dev, first_site + t - 1);
    // Everything from here to the lower sigma line is a single plot command, held together by the
    // trailing backslashes. Only the last entry goes without one; an entry added after it would
    // need the backslash moved.
    s.line("plot \\");
    s.write("(A,' every::',I7,'::',I7,' us 1:',A,' w l lc -1 title \"',A,' site ',I3,'\",\\')", data, first,
            last, col, b.ratio, t);
    // The fill lies between the shot curve and the constant m + d and is limited to one side, so
    // only shots above the band are coloured. The next entry does the same below m - d.
    s.write(
        "(A,' every::',I7,'::',I7,' us 1:',A,':(',F15.8,') w filledcurve above fc rgb \"',A,'\"  title "
        "\"Rejected\",\\')",
        data, first, last, col, m + d, colour);
    s.write(
        "(A,' every::',I7,'::',I7,' us 1:',A,':(',F15.8,') w filledcurve below fc rgb \"',A,'\"  notitle "
        "\"Rejected\",\\')",
        data, first, last, col, m - d, colour);
    s.write("(F15.8,' w l lc rgb \"',A,'\" title \"mean\",\\')", m, colour);
    s.write("(F15.8,' w l lc rgb \"blue\" title \"+/-sigma\",\\')", m + d);
    s.write("(F15.8,' w l lc rgb \"blue\" notitle ')", m - d);
    s.empty();
  }
  s.line("unset multiplot");
  return run3(s);
}

// Builds the python source as text: the bounds and cell counts are written in as assignments, and
// the fixed body after them uses those names. The caller must pass increasing bounds and at least
// one cell per axis, because the body wraps outlying points by whole domain widths and divides by
// the cell size.
std::string histogram_program(const std::string& table, double x_min, double x_max, double y_min,
                              double y_max, long x_res, long y_res) {
  std::string p;
  auto line = [&p](std::string_view l) {
    p += l;
    p += '\n';
  };
  line("from numpy import *");
  // Quoted as a python literal, since the table name becomes source code here and not a command
  // argument.
  line("data_file = " + rt::python_quote(table));
  line("histogram_file = " + rt::python_quote(table + ".histogram"));
  p += rt::fmt("('x_min, x_max, y_min, y_max =',F15.8,',',F15.8,',',F15.8,',',F15.8)", x_min, x_max, y_min,
               y_max);
  p += rt::fmt("('x_resolution, y_resolution = ',I6,',',I6)", x_res, y_res);
  // The final division by the largest cell cancels the scale of increment, so only relative counts
  // remain: if the fullest cell holds 5 shots, a cell with 2 gets 0.4. arange can yield one value
  // too many through rounding, hence the tests of i and j against the resolution before the array
  // is indexed. The empty line after each x row separates the scans that gnuplot needs to build a
  // surface.
  for (std::string_view l : {
           "def read_angles(line):",
           "     tokens = line.split()",
           "     x = float(tokens[1])",
           "     y = float(tokens[2])",
           "     while x < x_min:",
           "           x = x_max - (x_min - x)",
           "     while x >= x_max:",
           "           x = x_min + (x - x_max)",
           "     while y < y_min:",
           "           y = y_max - (y_min - y)",
           "     while y >= y_max:",
           "           y = y_min + (y - y_max)",
           "     return [x, y]",
           "points = [read_angles(line) for line in open(data_file)]",
           "count = len(points)",
           "if count == 0 :",
           "     exit()",
           "histogram = zeros([x_resolution, y_resolution])",
           "x_interval_length = (x_max - x_min) / x_resolution",
           "y_interval_length = (y_max - y_min) / y_resolution",
           "interval_surface = x_interval_length * y_interval_length",
           "increment = 1000.0 / count / interval_surface",
           "for i in points:",
           "     x = int((i[0] - x_min) / x_interval_length)",
           "     y = int((i[1] - y_min) / y_interval_length)",
           "     histogram[x,y] += increment",
           "x_intervals = arange(x_min, x_max, (x_max - x_min) ",
           "/ x_resolution)",
           "y_intervals = arange(y_min, y_max, (y_max - y_min) ",
           "/ y_resolution)",
           "histogram = histogram / histogram.max()",
           "o = open(histogram_file, 'w')",
           "for i, x in enumerate(x_intervals):",
           "     if i < x_resolution:",
           "           for j, y in enumerate(y_intervals):    ",
           "                 if j < y_resolution:",
           "                       o.write('%f %f %f \\n' % (x, y, histogram[i,j]))",
           "     o.write('\\n')",
       })
    line(l);
  return p;
}

// Copies the result into the four separate output references. All are doubles, so swapped
// arguments would compile unnoticed; the order is both centres first, then both spreads.
void set_cloud(const ShotCloud& c, double& alzn_cloud, double& fezn_cloud, double& alzn_cloud_std,
               double& fezn_cloud_std) {
  alzn_cloud = c.alzn_cloud;
  fezn_cloud = c.fezn_cloud;
  alzn_cloud_std = c.alzn_cloud_std;
  fezn_cloud_std = c.fezn_cloud_std;
}

}  // namespace

ShotRows parse_shot_rows(std::string_view text, std::string_view label) {
  ShotRows r;
  rt::LinesSource src(text);
  std::string l;
  long number = 0;
  while (src.next(l)) {
    // Counted before blank lines are skipped, so the number in the message matches the line in the
    // file.
    ++number;
    if (rt::strip(l).empty()) continue;
    ShotRow v{};
    if (rt::readl_str(l, v[0], v[1], v[2]) != 0) {
      // The status doubles as the line number, so it is capped at the largest int and cannot turn
      // negative or zero in a very long file.
      r.status = static_cast<int>(std::min<long>(number, std::numeric_limits<int>::max()));
      r.message = std::string(label) + " : line " + std::to_string(number) + " cannot be read";
      // Drops the rows already read, so a caller cannot take a partly read table for a complete
      // one.
      r.rows.clear();
      return r;
    }
    r.rows.push_back(v);
  }
  return r;
}

// Makes two passes, because the spread needs the finished centre. Example in x with threshold 0.2:
// cells at 1.0 (w 1.0), 1.2 (w 0.6) and 1.4 (w 0.1) leave two cells with W = 1.6 and centre 1.72 /
// 1.6 = 1.075. The squares sum to 0.015, the divisor is 1.6 * 1 / 2 = 0.8 and the spread is about
// 0.137. The comparison is strict, and a w that is not a number fails it.
ShotCloud shot_cloud_of(std::span<const ShotRow> rows, double threshold) {
  ShotCloud c{kNaN, kNaN, kNaN, kNaN};
  double w_sum = 0, wx = 0, wy = 0;
  long n = 0;
  for (const auto& r : rows)
    if (r[2] > threshold) {
      w_sum += r[2];
      wx += r[2] * r[0];
      wy += r[2] * r[1];
      ++n;
    }
  // Leaves before the division by w_sum, with all four values still not a number.
  if (n == 0) return c;
  c.alzn_cloud = wx / w_sum;
  c.fezn_cloud = wy / w_sum;
  double sx = 0, sy = 0;
  for (const auto& r : rows)
    if (r[2] > threshold) {
      sx += r[2] * (r[0] - c.alzn_cloud) * (r[0] - c.alzn_cloud);
      sy += r[2] * (r[1] - c.fezn_cloud) * (r[1] - c.fezn_cloud);
    }
  // For a single cell n - 1 is 0 and so is norm, which gives no finite spread although the centre
  // is valid.
  const double norm = w_sum * static_cast<double>(n - 1) / static_cast<double>(n);
  c.alzn_cloud_std = std::sqrt(sx / norm);
  c.fezn_cloud_std = std::sqrt(sy / norm);
  return c;
}

ShotCloud shot_cloud(std::string_view histogram1, double threshold) {
  std::vector<ShotRow> rows;
  // Only an unreadable line ends here. A missing or empty table passes on with no rows and gets
  // the same values from shot_cloud_of.
  if (!read_rows(std::string(rt::trim(histogram1)), rows)) return ShotCloud{kNaN, kNaN, kNaN, kNaN};
  return shot_cloud_of(rows, threshold);
}

int gnu_shots_values(std::string_view shots_file, std::string_view shots_file1, int number_of_samples_sites,
                     int /*number_of_references_shots_done*/, int number_of_references_shots_keep,
                     int ind_sample_l, int /*ind_sample_r*/, std::span<const double> alzn_mean,
                     std::span<const double> alzn_std, std::span<const double> fezn_mean,
                     std::span<const double> fezn_std, double& alzn_cloud, double& fezn_cloud,
                     double& alzn_cloud_std, double& fezn_cloud_std) {
  const std::string table(rt::trim(shots_file));
  const std::string data = qfile(table);
  const std::string stem(rt::trim(shots_file1));
  int status = run_ok;
  // Keeps the first failure and lets the work go on: a failed figure does not prevent the
  // histogram or the cloud, yet its status is what the caller gets at the end. The early returns
  // below bypass it and report their own status.
  auto note = [&status](int st) {
    if (status == run_ok && st != run_ok) status = st;
  };

  // The two shot figures share one script path, rewritten for the second.
  const Band al{"Al/Zn", "2", "red", "set term png font  \"Times,10\"  size 1800,1300 enhanced",
                "_AlZnShots.png"};
  const Band fe{"Fe/Zn", "3", "orange", "set term png font  \"Times,10\" size 1800,1300 enhanced",
                "_FeZnShots.png"};
  note(shot_figure(al, data, stem, number_of_samples_sites, number_of_references_shots_keep, ind_sample_l,
                   alzn_mean, alzn_std));
  note(shot_figure(fe, data, stem, number_of_samples_sites, number_of_references_shots_keep, ind_sample_l,
                   fezn_mean, fezn_std));

  const std::string histogram = table + ".histogram";
  const std::string histogram1 = table + ".histogram1";
  // Set before the first early return, so the caller's variables hold defined values on each path
  // out.
  set_cloud(ShotCloud{kNaN, kNaN, kNaN, kNaN}, alzn_cloud, fezn_cloud, alzn_cloud_std, fezn_cloud_std);
  // python writes the histogram in place: never through a link there.
  if (!clear_results({histogram, histogram1}, {table})) return run_not_written;

  // The histogram domain: 0.95 times the smallest non-zero ratio to 1.05
  // times the largest, cells of 0.001.
  std::vector<ShotRow> shots;
  if (!read_rows(table, shots)) return run_no_result;
  // Starting from the opposite infinities lets the first usable ratio replace them. If every Al/Zn
  // ratio is 0, x_min stays infinite and the order test below rejects the table.
  double x_max = -HUGE_VAL, y_max = -HUGE_VAL, x_min = HUGE_VAL, y_min = HUGE_VAL;
  for (const auto& r : shots) {
    x_max = std::max(x_max, r[1]);
    y_max = std::max(y_max, r[2]);
    // Zeros are left out of the minimum only; a single one would otherwise stretch the domain down
    // to 0 and multiply the number of cells.
    if (r[1] != 0) x_min = std::min(x_min, r[1]);
    if (r[2] != 0) y_min = std::min(y_min, r[2]);
  }
  // Widening the upper end puts the largest positive ratio strictly inside the domain, whose upper
  // bound is exclusive in the python program. Ratios from 0.40 to 0.60 give a domain of 0.38 to
  // 0.63.
  x_max *= kHigh;
  y_max *= kHigh;
  x_min *= kLow;
  y_min *= kLow;
  // Bounds out of order would make the program's wrapping loops endless, and
  // no cell at all would divide by zero: neither is run.
  if (shots.empty() || !(x_max > x_min) || !(y_max > y_min) || !std::isfinite(x_max - x_min) ||
      !std::isfinite(y_max - y_min) || std::lround((x_max - x_min) / kCell) < 1 ||
      std::lround((y_max - y_min) / kCell) < 1) {
    rt::outl(table, " : no shot ratios that span a histogram; shot cloud not computed");
    return run_no_result;
  }
  // At least 1 after the test above. A width of 0.25 gives 250 cells; the python program divides
  // the width by this count again, so the real cell size deviates slightly from 0.001 when the
  // width is no multiple of it.
  const long x_res = std::lround((x_max - x_min) / kCell);
  const long y_res = std::lround((y_max - y_min) / kCell);

  if (!rt::write_file(std::string(kHistogramProgram),
                      histogram_program(table, x_min, x_max, y_min, y_max, x_res, y_res))) {
    rt::outl(kHistogramProgram, " cannot be written");
    note(run_not_written);
  } else {
    note(runpython(kHistogramProgram));
  }

  // The histogram without its empty lines; an empty table when python made
  // none.
  std::string kept;
  // The row separators go only from this copy. The original keeps them, because gnu_shots_values1
  // plots it as a surface.
  if (auto lines = rt::read_lines(histogram))
    for (const std::string& l : *lines)
      if (!l.empty()) kept += l + "\n";
  if (!rt::write_file(histogram1, kept)) rt::outl(histogram1, " cannot be written");

  // Reads the copy back from disk, the same table gnu_shots_values1 later uses with its higher
  // threshold. Without a histogram the copy has no rows and the outputs stay not a number.
  set_cloud(shot_cloud(histogram1, kFirstThreshold), alzn_cloud, fezn_cloud, alzn_cloud_std, fezn_cloud_std);
  return status;
}

int gnu_shots_values1(std::string_view shots_file, std::string_view siteaverage_name, int /*ind_sample_l*/,
                      int /*ind_sample_r*/, std::span<const double> /*alzn_mean*/,
                      std::span<const double> /*alzn_std*/, std::span<const double> /*fezn_mean*/,
                      std::span<const double> /*fezn_std*/, double& alzn_cloud, double& fezn_cloud,
                      double& alzn_cloud_std, double& fezn_cloud_std, int ind_sample,
                      std::string_view title_cloud, double ave_alzn, double ave_fezn) {
  const std::string table(rt::trim(shots_file));
  // Relies on the table written by gnu_shots_values. If it is missing, the four outputs become not
  // a number and the script below is still written and run.
  const ShotCloud c = shot_cloud(table + ".histogram1", kMapThreshold);
  set_cloud(c, alzn_cloud, fezn_cloud, alzn_cloud_std, fezn_cloud_std);
  // Distance relative to the average, without its sign: a centre of 0.52 against an average of
  // 0.50 gives 4.0 %.
  const double delta_al = 100 * std::abs(c.alzn_cloud - ave_alzn) / ave_alzn;
  const double delta_fe = 100 * std::abs(c.fezn_cloud - ave_fezn) / ave_fezn;
  const std::string averages = qfile(siteaverage_name);

  Script s(rt::scratch("gnu_scr/plotcalcul114.sh"));
  s.line("reset");
  // A gnuplot variable, used further down as the upper end of the colour range. It equals 1
  // because the fullest cell is normalised to 1.
  s.line("scalez = 1");
  s.line("set term png font \"Times, 20\" size 800,800 enhanced");
  s.line("set output " + qfile(table + ".png"));
  // The x position is in data units and the ends are in graph units, so the line crosses the full
  // height whatever the y range. Drawn in front, since the coloured map would cover it otherwise.
  s.write("('set arrow 1 nohead from ',F10.5,',graph 0 to ',F10.5,',graph 1 lc -1 lt -1 lw 1 front ')",
          c.alzn_cloud, c.alzn_cloud);
  s.write(
      "('set arrow 2 nohead from graph 0, second ',F10.5,' to graph 1 , second ',F10.5,' lc -1 lt -1 lw 1 "
      "front')",
      c.fezn_cloud, c.fezn_cloud);
  s.write("('set label \"SAMPLE  ',I2,'\" at screen 0.1, screen 0.97  front font \"Times, 15\" ')",
          ind_sample);
  s.line("set label " + shown(title_cloud) + " at screen 0.1, screen 0.89  front font \"Times, 15\" ");
  s.write("('set label \"Al/Zn(mean) = ',F7.3,'\" at screen 0.25, screen 0.97   front font \"Times, 15\" ')",
          ave_alzn);
  s.write("('set label \"Al/Zn(cloud) = ',F7.3,'\" at screen 0.5, screen 0.97   front font \"Times, 15\" ')",
          c.alzn_cloud);
  s.write("('set label \"DeltaAl(%) = ',F5.1,'\" at screen 0.75, screen 0.97  front font \"Times, 15\" ')",
          delta_al);
  s.write("('set label \"Fe/Zn(mean) = ',F7.3,'\" at screen 0.25, screen 0.93   front font \"Times, 15\" ')",
          ave_fezn);
  s.write("('set label \"Fe/Zn(cloud) = ',F7.3,'\" at screen 0.5, screen 0.93   front font \"Times, 15\" ')",
          c.fezn_cloud);
  s.write("('set label \"DeltaFe(%) = ',F5.1,'\" at screen 0.75, screen 0.93  front font \"Times, 15\" ')",
          delta_fe);
  s.line("set border linewidth 2");
  s.line("set key top left ");
  s.line("set xlabel \"Al/Zn\"");
  s.line("set ylabel \"Fe/Zn\"");
  s.line("set xtics in");
  s.line("set ytics in");
  // Gives both axes the same length per unit, so the shape of the cloud is not distorted.
  s.line("set size ratio -1");
  // The window is 0.15 wide on each axis, about 150 cells, and follows the centre; points of the
  // averages table outside it do not appear.
  s.write("('set xrange [',F10.5,':',F10.5,']')", c.alzn_cloud - kHalfWidth, c.alzn_cloud + kHalfWidth);
  s.write("('set yrange [',F10.5,':',F10.5,']')", c.fezn_cloud - kHalfWidth, c.fezn_cloud + kHalfWidth);
  s.line("set nogrid");
  s.line("set palette grey negative");
  // Runs from red for an empty cell to white for the fullest one.
  s.line(
      "set palette defined (0 \"#ff0000\", 0.2 \"#ff9900\",0.4 \"#ffff00\",0.6 \"#66ff66\",0.8 \"#0000ff\", "
      "1 "
      "\"#ffffff\")");
  s.line("set bars small");
  s.line("unset colorbox");
  s.line("set cbrange [ 0.00000:scalez]");
  s.line("set pm3d map");
  s.line("set pm3d interpolate 10,10");
  s.line("splot " + qfile(table + ".histogram") + "  u 1:2:3 notitle,\\");
  // Each averaging method k takes its pair from columns k and k + 4. The constant 1 is the z value
  // that splot requires for a point.
  s.line(averages + " u 1:5:(1) w p ps 1.5 lw 2  lc rgb \"magenta\" title \"Arith. Mean\",\\");
  s.line(averages + " u 2:6:(1) w p ps 1.5 lw 2  lc rgb \"magenta\" title \"Interpolation\",\\");
  s.line(averages + " u 3:7:(1) w p ps 1.5 lw 2  lc rgb \"magenta\" title \"Max 90%\",\\");
  s.line(averages + " u 4:8:(1) w p ps 1.5 lw 2  lc rgb \"magenta\" title \"Mean Gauss\"");
  s.empty();
  return run3(s);
}

}  // namespace gnuplot
