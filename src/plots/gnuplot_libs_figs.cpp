/*
 * Writes gnuplot scripts line by line into a Script at a fixed scratch name and passes each to
 * run3, whose status becomes the return value. Numbers go into the commands through Fortran-style
 * edit descriptors (I7, F15.8), while the curves stay in data files that gnuplot reads by column,
 * point and block number. Gnuplot carries labels, ranges, functions and the terminal from one plot
 * to the next, so the order of lines matters, and "reset" is written where old settings must go.
 * The calibration run fills one Script through four helpers in turn; the other entry points write
 * theirs directly.
 */
#include "plots/gnuplot_libs_figs.h"

#include <array>
#include <string>
#include <vector>

#include "core/console.h"
#include "core/scratch.h"
#include "core/text.h"
#include "plots/gnuplot_figs_support.h"
#include "plots/gnuplot_runners.h"

namespace gnuplot {

namespace {

using figs::at;
using figs::text;

// The label multipliers and the mark offset are single-precision constants.
constexpr double kThousandth = static_cast<double>(0.001f);
// In units of the x axis, taken off the peak position: gnuplot starts a label at its point, so the
// "|" would otherwise stand to the right of the peak.
constexpr double kMarkShift = static_cast<double>(0.025f);

// Ends a list of plot items: every line but the last continues with ",\".
void plot_items(Script& s, const std::vector<std::string>& items) {
  // Separators go by position, so callers may leave items out freely: of three items the first two
  // get ",\" and the third ends the plot command. An empty list writes nothing and would leave the
  // caller's "plot \" open.
  for (std::size_t i = 0; i < items.size(); ++i) s.line(items[i] + (i + 1 < items.size() ? ",\\" : ""));
}

// ----------------------------------------------------------------- peak windows

struct PeakPanel {
  std::string_view xrange;
  // Also the gnuplot tag of the arrow: the tags differ between panels, so no panel redefines the
  // arrow of another.
  int arrow;                // arrow number and line colour
  // 1-based, used both for the reference wavelength and for the row of fit_bgd_param, so the two
  // must list the elements in the same order.
  int line;                 // 1 Al, 2 Fe, 3 Zn, 4 second Zn: wavelength and law coefficients
  // Gnuplot "index" numbers, counted from 0; each one adds its own item to the plot command.
  std::vector<int> blocks;  // background blocks
  bool peak_label;
  std::string_view ratio_prefix;  // "" when the panel has no ratio label
  double area, ratio, height, position;
  // Labels outlive a panel within the multiplot. Without this the Zn panel, which sets no ratio
  // label, would still show the "Al/Zn:" one of the Al panel before it.
  bool unset_labels;  // the panel clears the labels of the one before
  bool unset_mark_first;
  // Offsets added to nc_libs. The four panels use the separate pairs 1-2, 3-4, 5-6 and 7-8, in the
  // element order of `line`.
  int first, last;  // peak-bound lines after the spectrum
  std::string_view title;
  std::string_view law_style;
};

}  // namespace

// Writes 39 independent figure blocks into one script and runs it once. Each block starts with
// "reset", so nothing set for one quantity reaches the next.
int gnu_libs_log_files(std::string_view shotaverage_name, Names nam_col_libs_log, double /*range_libs*/) {
  const std::string table(rt::trim(shotaverage_name));
  const std::string data = qfile(table);
  Script s(rt::scratch("gnu_scr/libslogData.sh"));
  // The count is fixed, not taken from the list, so nam_col_libs_log has to hold at least 39
  // names.
  for (int k = 1; k <= 39; ++k) {
    const std::string name(name_at(nam_col_libs_log, k));
    s.line("reset");
    s.line("set term png font  \"Times,20\" size 1400,1000");
    s.line("set output " + qfile(table + "_" + name + ".png"));
    s.line("set border linewidth 1");
    s.line("set key outside top horizontal");
    s.line("set xlabel \"time\"");
    s.line("set xtics rotate by 45 right");
    s.line("set ylabel " + shown(name));
    s.line("set size ratio  0.5");
    s.line("set xrange [*:*]");
    s.line("set xdata time");
    // Reads the time column as epoch seconds; "set format x" below only decides how the ticks are
    // printed, here as day/month.
    s.line("set timefmt \"%s\"");
    // A record whose time could not be read holds NaN there: passed over
    // (a NaN time makes gnuplot warn for every point of the figure).
    s.line("set datafile missing \"NaN\"");
    s.line("set format x \"%d/%m\"");
    s.line("set yrange [*:*]");
    s.line("plot \\");
    // The first three columns are not quantities, hence k + 3: name 1 is drawn from column 4 and
    // name 39 from column 42. The blank that I3 leaves after the colon does not matter to gnuplot.
    s.write("(A,' us 2:',I3,' w dots lc 1 notitle \" \"')", data, k + 3);
    s.empty();
    s.empty();
  }
  return run3(s);
}

// Draws four panels from one table of PeakPanel rows. The loop writes only what differs between
// panels and relies on gnuplot keeping the rest, so the order of the rows and their unset flags
// belong together.
int gnu_libspeakdetection(std::string_view quick_plot, std::span<const double> dtb_wlength_nist, int nc_libs,
                          std::string_view fitbgd_file_libs, const rt::Array2<double>& fit_bgd_param, int j,
                          double sum_al, double sum_fe, double sum_zn, double ratio_al, double ratio_fe,
                          double max_al, double max_fe, double max_zn, double max_zn2, double wid_loc_al,
                          double wid_loc_fe, double wid_loc_zn, double wid_loc_zn2) {
  const std::string spectrum(rt::trim(quick_plot));
  const std::string data = qfile(spectrum);
  const std::string background = qfile(fitbgd_file_libs);
  // The shot number without blanks; the folder part of the name is kept as
  // it is (a blank in it is part of the path).
  const std::string image = spectrum + "_shot" + std::to_string(j) + ".png";

  // Row order is drawing order: a 2,2 layout fills row by row, so Fe and the second Zn stand on
  // top, Al and Zn below. Moving a row means checking unset_labels and unset_mark_first again,
  // since they clear what the row before has set.
  const std::array<PeakPanel, 4> panels{{
      {"[257:262 ]",
       2,
       2,
       {1},
       true,
       "Fe/Zn:",
       sum_fe,
       ratio_fe,
       max_fe,
       wid_loc_fe,
       false,
       false,
       3,
       4,
       "Fe[II]",
       "y(x) w l lc 6 lw 2 notitle"},
      {"[254:259]",
       4,
       4,
       {3},
       false,
       "",
       0,
       0,
       max_zn2,
       wid_loc_zn2,
       true,
       false,
       7,
       8,
       "Zn[II]",
       "y(x) w l lc 6 lw 2 notitle"},
      {"[305:310]",
       1,
       1,
       {0, 4},
       true,
       "Al/Zn:",
       sum_al,
       ratio_al,
       max_al,
       wid_loc_al,
       false,
       true,
       1,
       2,
       "Al[I]",
       "y(x) w l lc 6 lw 2 notitle"},
      {"[300:309]",
       3,
       3,
       {2},
       true,
       "",
       sum_zn,
       0,
       max_zn,
       wid_loc_zn,
       true,
       false,
       5,
       6,
       "Zn[I]",
       "y(x) w l lc 1 lw 1 notitle"},
  }};

  Script s(rt::scratch("gnu_scr/libsPeakDetection.sh"));
  s.line("reset");
  s.line("set term png font  \"Times,15\"  size 900,900 enhanced");
  s.line("set output " + qfile(image));
  s.line("set multiplot layout 2,2");
  s.line("set border linewidth 2");
  s.line("set key top right");
  s.line("unset xlabel ");
  s.line("set ylabel \"Count *1e3\"");
  s.line("set size ratio  1");
  bool first = true;
  for (const PeakPanel& p : panels) {
    s.line("set xrange " + std::string(p.xrange));
    if (p.unset_mark_first) s.line("unset label 3  ");
    // Needed once only, as no "reset" comes between the panels: the lower end stays at 0 and the
    // upper end is scaled anew for each panel.
    if (first) s.line("set yrange [  0.00000000E+00: *]");
    const double w = at(dtb_wlength_nist, p.line);
    s.write("('set arrow ',I0,' nohead from ',F15.8,',graph 0 to ',F15.8,',graph 1 lc ',I0,' lw 1 ')",
            p.arrow, w, w, p.arrow);
    // One definition serves all four panels, because gnuplot looks up a, b and c when it plots.
    // They must therefore be assigned before this panel's plot command, as the next three lines
    // do.
    if (first) s.line("y(x) = a+b*x+c*x**2");
    s.write("('a = ',F15.8)", fit_bgd_param(p.line, 1));
    s.write("('b = ',F15.8)", fit_bgd_param(p.line, 2));
    s.write("('c = ',F15.8)", fit_bgd_param(p.line, 3));
    if (p.unset_labels) {
      s.line("unset label 1  ");
      s.line("unset label 2  ");
      s.line("unset label 3  ");
    }
    // The area is shown in thousands like the y axis: 12345 is printed as 12.34500.
    if (p.peak_label)
      s.write("('set label 1 \"Peak:',F10.5,'\" at graph 0.05, graph 0.93 ')", p.area * kThousandth);
    if (!p.ratio_prefix.empty())
      s.write("('set label 2 \"',A,F8.5,'\" at graph 0.05, graph 0.87 ')", p.ratio_prefix, p.ratio);
    // The height is divided by 1000 to match the plotted $2*1e-3, so the mark sits at the peak:
    // position 261.508 and height 45000 give the point 261.48, 45.00.
    s.write("('set label 3 \"|\" at ',F8.2,',',F8.2,' tc rgb \"red\" font \"Times,15\"')",
            p.position - kMarkShift, p.height / 1000);
    s.line("plot \\");
    // "every" counts points from 0, so this takes points 1 to nc_libs and leaves out point 0. The
    // peak-bound points that follow nc_libs in the same file are kept out of the spectrum line.
    s.write("(A,' every::1::',I7,'  us 1:($2*1e-3) w lines lt -1 lc -1 notitle \"\" ,\\')", data, nc_libs);
    // The Al panel has blocks 0 and 4 and so gets two items here. Each may end with ",\" because
    // the law and the bound points always follow.
    for (int b : p.blocks)
      s.write("(A,' us 1:($2*1e-3) index ',I0,' w p pt 7 lc -1 ps 0.6 notitle,\\')", background, b);
    s.line(std::string(p.law_style) + ",\\");
    // Picks the two bound points behind the spectrum: with nc_libs = 2000 the Fe panel (3, 4)
    // reads points 2003 to 2004. As the last item it carries no ",\", which ends the plot command.
    s.write("(A,' every::',I7,'::',I7,' us 1:($2*1e-3) w linespoints pt 7 lc 3 lw 2 title \"',A,'\"')", data,
            nc_libs + p.first, nc_libs + p.last, p.title);
    first = false;
  }
  // Closes the page shared by the four panels; until then gnuplot takes every further plot as one
  // more panel of it.
  s.line("unset multiplot");
  s.empty();
  return run3(s);
}

namespace {

// ------------------------------------------------------- calibration results

struct QuantityPanel {
  // Becomes the y label of the panel, while `title` is the name of the curve in the key.
  std::string_view label;
  int column, colour;
  std::string_view title;
};

// One image of stacked panels sharing a time axis. The strings are complete gnuplot commands
// written out unchanged, except `suffix`, which goes into the image name.
struct QuantityFigure {
  std::string_view suffix;
  std::string_view terminal;
  std::string_view y2label;
  bool time_label;
  std::string_view layout;
  bool xtics_last;
  std::vector<QuantityPanel> panels;
};

// Built on the first call and kept for the life of the program, so the returned reference stays
// valid. The order of the entries is the order in which the images are drawn.
const std::vector<QuantityFigure>& quantity_figures() {
  static const std::vector<QuantityFigure> figures{
      {"LogPeakAllSpec",
       "set term png font  \"Times,13\"  size 1400,1000 enhanced",
       "set y2label \"Sites #\"",
       true,
       "set multiplot layout    2,1",
       false,
       {{"Area total", 11, 1, "Al"}, {"Background", 24, 2, "Al"}}},
      {"LogPeakArea",
       "set term png font  \"Times,13\"  size 1400,1000 enhanced",
       "set y2label \"Sites #\"",
       true,
       "set multiplot layout    4,1",
       false,
       {{"Area Al", 7, 1, "Al"},
        {"Area Fe", 8, 2, "Fe"},
        {"Area Zn", 9, 3, "Zn"},
        {"Area Zn2", 10, 4, "Zn2"}}},
      {"LogPeakRatios",
       "set term png font  \"Times,13\" size 1400,1000 enhanced",
       "set y2label \"Site #\"",
       true,
       "set multiplot layout 3,1",
       false,
       {{"Ratio Al/Zn", 3, 1, "Al/Zn"}, {"Ratio Fe/Zn", 4, 2, "Fe/Zn"}, {"Ratio Zn2/Zn", 5, 4, "Zn2/Zn"}}},
      {"LogPeakMax",
       "set term png font  \"Times,13\" size 1400,1000 enhanced",
       "set y2label \"Site #\"",
       false,
       "set multiplot layout 4,1",
       false,
       {{"Max Al", 13, 1, "Max Al"},
        {"Max Fe", 16, 2, "Max Fe"},
        {"Max Zn", 19, 3, "Max Zn"},
        {"Max Zn2", 22, 4, "Max Zn2"}}},
      {"LogPeakWidth",
       "set term png font  \"Times,13\" size 1400,1000 enhanced",
       "set y2label \"Site #\"",
       true,
       "set multiplot layout    4,1",
       true,
       {{"Width Al", 14, 1, "Al"},
        {"Width Fe", 17, 2, "Fe"},
        {"Width Zn", 20, 3, "Zn"},
        {"Width Zn2", 23, 4, "Zn2"}}},
  };
  return figures;
}

// The calibration law of one element: "<f>(x) = a+x*b" (choice 1) or
// "<f>(x) = a*x**b" (choice 2); any other choice gives no line.
bool law(Script& s, std::string_view f, int sel, double a, double b) {
  if (sel == 1) {
    // A negative b needs no special case: it gives "x*" followed by blanks and "-0.50000000",
    // which gnuplot reads as a signed factor. The same holds for the exponent below.
    s.write("(A,'(x) = ',F15.8,'+x*',F15.8)", f, a, b);
    return true;
  }
  if (sel == 2) {
    s.write("(A,'(x) = ',F15.8,'*x**',F15.8)", f, a, b);
    return true;
  }
  // The caller must then leave the curve out of its plot command, since naming a function that was
  // never defined would stop the script.
  return false;
}

// conc_al and conc_fe must each hold npot values, read from 1. With npot = 0 there are no content
// labels, but the plot is still drawn.
void calibration_figure(Script& s, double a_al, double b_al, double a_fe, double b_fe,
                        const std::string& folder, std::string_view pot, std::string_view cal_al,
                        std::string_view cal_fe, int sel_al, int sel_fe, std::span<const double> conc_al,
                        std::span<const double> conc_fe, int npot) {
  s.line("reset");
  s.line("set term png font  \"Times,20\" size 800,800 enhanced");
  // The parts are joined as they are, so the folder must bring its own closing slash: "run1/"
  // gives run1/calib_plot.png, "run1" gives run1calib_plot.png.
  s.line("set output " + qfile(folder + "calib_plot.png"));
  s.line("set border linewidth 3");
  s.line("set key outside top horizontal");
  s.line("set xlabel \"Ratio (Al-Fe)/Zn\"");
  s.line("set ylabel \"Concentration (wt%)\"");
  s.line("set size ratio  1.00");
  s.line("set xzeroaxis");
  s.line("set yzeroaxis");
  s.line("set grid");
  s.line("set xrange [ -0.1: *]");
  s.line("set yrange [ -0.1: *]");
  s.empty();
  // Gnuplot works out the height itself: sample 1 stands at 0.95 and sample 2 at 0.95-0.03*1 =
  // 0.92 of the graph.
  for (int i = 1; i <= npot; ++i)
    s.write(
        "('set label ',I2,' \"S',I2,': Al(wt%) = ',F8.5,' \" at graph 0.03, graph 0.95-0.03*',I2,' font "
        "\"Times, "
        "16\"')",
        i, i, at(conc_al, i), i - 1);
  // Tags go on from npot, because a tag used twice would replace the Al label: with npot = 3, Al
  // holds 1 to 3 and Fe 4 to 6.
  for (int i = 1; i <= npot; ++i)
    s.write(
        "('set label ',I2,' \"S',I2,': Fe(wt%) = ',F8.5,' \" at graph 0.03, graph 0.87-0.03*',I2,' font "
        "\"Times, "
        "16\"')",
        i + npot, i, at(conc_fe, i), i - 1);
  const bool al = law(s, "yal", sel_al, a_al, b_al);
  const bool fe = law(s, "yfe", sel_fe, a_fe, b_fe);
  if (!al)
    rt::outl("Al calibration law choice ", std::to_string(sel_al),
             " is neither 1 nor 2: its curve is left out");
  if (!fe)
    rt::outl("Fe calibration law choice ", std::to_string(sel_fe),
             " is neither 1 nor 2: its curve is left out");
  s.empty();
  // Collected first because either law curve may be missing; plot_items then sets the separators
  // for whatever is left.
  std::vector<std::string> items;
  items.push_back(qfile(cal_al) + " us 1:2 w p pt 6 ps 2 lc rgb \"#ffa500\" title \"Reference Al\"");
  if (al) items.push_back("yal(x) w line lc rgb \"#ffa500\" lw 1 notitle \"Calibration Al\"");
  items.push_back(qfile(cal_fe) + " us 1:2 w p pt 6 ps 2 lc rgb \"#C0C0C0\" title \"Reference Fe\"");
  if (fe) items.push_back("yfe(x) w line lc rgb \"#C0C0C0\" lw 1 notitle \"Calibration Fe\"");
  items.push_back(qfile(pot) + " us 1:5 w p  pt 1 ps 2 lc rgb \"#FF0000\" title \"Predicted Al\"");
  items.push_back(qfile(pot) + " us 3:6 w p  pt 1 ps 2 lc rgb \"#696969\" title \"Predicted Fe\"");
  s.line("plot \\");
  plot_items(s, items);
  s.empty();
}

// Overload that writes the figures listed by the one without arguments. All of them read the same
// table, with the time in column 1, not column 2 as in the log table.
void quantity_figures(Script& s, const std::string& table) {
  const std::string data = qfile(table);
  bool first = true;
  for (const QuantityFigure& f : quantity_figures()) {
    s.line("reset");
    s.line(f.terminal);
    s.line("set border linewidth 3");
    s.line("set key inside top left");
    s.line("set xdata time");
    s.line("set timefmt \"%s\"");
    s.line("set format x \"%d/%m %H:%M\"");
    if (f.time_label) s.line("set xlabel \"Time\"");
    s.line(f.y2label);
    // The right-hand axis has no ticks by default, and the site numbers drawn against it could not
    // be read off.
    s.line("set y2tics");
    s.line("set output " + qfile(table + "_" + std::string(f.suffix) + ".png"));
    if (!first) s.empty();
    // Has to come after the terminal and output lines, since gnuplot refuses to change either
    // inside a multiplot. For the same reason "unset multiplot" must precede the next figure.
    s.line(f.layout);
    for (std::size_t k = 0; k < f.panels.size(); ++k) {
      const QuantityPanel& p = f.panels[k];
      s.line("set ylabel \"" + std::string(p.label) + "\"");
      if (f.xtics_last && k + 1 == f.panels.size()) s.line("set xtics");
      s.line("plot \\");
      // The panel's quantity uses the left axis; the next line adds column 6, the site number, on
      // the right axis and ends the command.
      s.write("(A,' us 1:',I0,' axis x1y1 w l lc ',I0,' title \"',A,'\",\\')", data, p.column, p.colour,
              p.title);
      s.line(data + " us 1:6 axis x1y2 w l lc -1 notitle ");
    }
    s.line("unset multiplot");
    s.empty();
    first = false;
  }
}

// Draws only the first file of each group of `sites`: n = 12 and sites = 5 give files 1, 6 and 11.
// A step below 1 would never reach the end, so the caller refuses it beforehand.
void spectrum_figures(Script& s, Names fname3, int n, int sites) {
  for (int k = 1; k <= n; k += sites) {
    const std::string file(name_at(fname3, k));
    const std::string data = qfile(file);
    // Two images from the same data: the range 245 to 310 first, then the close-up from 300 to
    // 310.
    for (bool whole : {true, false}) {
      s.line("reset");
      s.line(whole ? "set term png font  \"Times,20\" size 900,500 enhanced"
                   : "set term png font  \"Times,20\"  size 900,500 enhanced");
      s.line("set output " + qfile(file + (whole ? "_all.png" : "_AlZn.png")));
      s.line("set border linewidth 3");
      s.line("set key outside top horizontal");
      s.line("set xlabel \"Wavelength\"");
      s.line("set ylabel \"Count\"");
      s.line("set size ratio  0.5");
      s.line(whole ? "set xrange [245:310 ]" : "set xrange [300:310 ]");
      s.line("set yrange [  0.00000000E+00: *]");
      s.line("plot \\");
      s.line(data + " us 1:2 w l lt -1 lc -1 notitle \" \"");
      s.empty();
    }
  }
}

// Writes one image per sample from each table. Each of the two parts states its axes once after a
// "reset", and its loop changes only the output and the curves.
void incremental_averages(Script& s, const std::string& by_site, const std::string& by_shot, int samples,
                          int sites) {
  s.line("reset");
  s.line("set border linewidth 3");
  s.line("set key top right");
  s.line("set xlabel \"Site Number\"");
  s.line("set ylabel \"IncAve Ratio Al/Zn\"");
  s.line("set size ratio  1.00");
  s.line(" ");
  s.line("set xrange [ *: *]");
  s.line("set yrange [ *: *]");
  // Six images at most; a sample the table does not hold has no data, and a
  // plot without data would stop the script before the figures after it.
  const std::string site_data = qfile(by_site);
  for (int smp = 1; smp <= 6 && smp <= samples; ++smp) {
    s.line("set term png font  \"Times,20\" size 800,800 enhanced");
    s.line("set output " + qfile(by_site + "_IncrementAverageSite_sample" + std::to_string(smp) + ".png"));
    s.line("plot \\");
    // Blocks count from 0, so sample 1 is index 0.
    s.write("(A,' us 1:2 index ',I0,' w linespoints pt 6 lc 1 ps 2 title \"sample ',I0,'\"')", site_data,
            smp - 1, smp);
  }
  s.empty();

  s.line("reset");
  s.line("set border linewidth 3");
  s.line("set key outside right");
  s.line("set xlabel \"Shot Number\"");
  s.line("set ylabel \"IncAve Ratio Al/Zn\"");
  s.line(" ");
  s.line(" ");
  s.line("set xrange [ *: *]");
  s.line("set yrange [ *: *]");
  s.line("set term png font  \"Times,20\" size 1200,800 enhanced");
  s.empty();
  const std::string shot_data = qfile(by_shot);
  for (int smp = 1; smp <= samples; ++smp) {
    // The sample number in full: one digit for samples 1 to 9 as before,
    // and no shared "*" name from sample 10 on.
    s.line("set output " + qfile(by_shot + "_IncrementAverageShots_sample" + std::to_string(smp) + ".png"));
    s.empty();
    s.line("plot \\");
    for (int t = 1; t <= sites; ++t) {
      const bool last = t == sites;
      // The by-shot table must hold its blocks sample by sample, with the sites in order inside
      // each: for 5 sites, sample 2 and site 3 give index 1*5 + 3 - 1 = 7.
      s.write("(A,' us 2:3 index ',I3,' w l lw 2 lc ',I4,' title \"Site ',I3,'\" ',A)", shot_data,
              (smp - 1) * sites + t - 1, t, t, last ? "" : ",\\");
    }
    s.empty();
  }
}

}  // namespace

// All figures share one script and one run, so a gnuplot error in an early figure also costs the
// later ones; images finished before it are still put in place.
int gnuconfiglibscalibplot(double cali_al_intercept, double cali_al_slope, double cali_fe_intercept,
                           double cali_fe_slope, std::string_view foldername, std::string_view potcalibname,
                           std::string_view calibname_al, std::string_view calibname_fe,
                           std::string_view resulttemperatureplasma, Names fname3, int number_of_sample,
                           int n, int number_of_samples_sites, int sel_al, int sel_fe,
                           std::span<const double> conc_al, std::span<const double> /*conc_real_al*/,
                           std::span<const double> /*erroral*/, std::span<const double> conc_fe,
                           std::span<const double> /*conc_real_fe*/, std::span<const double> /*errorfe*/,
                           int number_of_pot_samples, std::string_view instantavesite,
                           std::string_view instantaveshots) {
  // Checked before the Script is created. Zero sites would keep the spectrum loop on the same file
  // for ever and leave the by-shot plot command without a curve. The other counts may be 0, which
  // merely leaves out the parts they number.
  if (number_of_samples_sites < 1 || number_of_sample < 0 || n < 0 || number_of_pot_samples < 0) {
    rt::outl("Calibration figures not drawn: sites per sample ", std::to_string(number_of_samples_sites),
             ", samples ", std::to_string(number_of_sample), ", spectrum files ", std::to_string(n),
             ", pot samples ", std::to_string(number_of_pot_samples));
    return run_not_written;
  }
  Script s(rt::scratch("gnu_scr/plotcalculLibsCaliPlot.sh"));
  calibration_figure(s, cali_al_intercept, cali_al_slope, cali_fe_intercept, cali_fe_slope,
                     std::string(rt::trim(foldername)), potcalibname, calibname_al, calibname_fe, sel_al,
                     sel_fe, conc_al, conc_fe, number_of_pot_samples);
  quantity_figures(s, std::string(rt::trim(resulttemperatureplasma)));
  spectrum_figures(s, fname3, n, number_of_samples_sites);
  incremental_averages(s, std::string(rt::trim(instantavesite)), std::string(rt::trim(instantaveshots)),
                       number_of_sample, number_of_samples_sites);
  return run3(s);
}

// Names no output file, so there is no image to put in place; the result is the window alone.
int gnuconfiglibs(std::string_view dum1) {
  Script s(rt::scratch("gnu_scr/plotcalculLIBS.sh"));
  s.empty();
  s.line("reset");
  s.line("set datafile separator \",\"");
  // Held in a gnuplot string variable, which the plot line names without quotes; in quotes it
  // would be taken as the name of a file.
  s.line("libs_csv_file = " + qfile(dum1));
  s.line("set term wxt");
  s.empty();
  s.line("set grid");
  // Starts at point 1 counted from 0, which passes over the first record.
  s.line("plot libs_csv_file every::1 using 1:2 with lines");
  s.line(" pause -1");
  return run3(s);
}

}  // namespace gnuplot
