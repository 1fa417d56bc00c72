/*
 * Describes each steel figure as data (table, windows, settings, curves, image names) and lets
 * steel_figure turn the description into a gnuplot script. The script first draws the windows on
 * screen, waits once for a key, then draws those that name an image again as jpeg. gnuplot
 * settings are not reset between windows or before the images, so the order of the windows matters
 * and a later plot inherits what an earlier one set. Numbers passed by the caller reach a figure
 * only as label lines, formatted beforehand; the curves come from tables in ./MAP_VAPH/.
 */
#include "plots/gnuplot_steel_figs.h"

#include <initializer_list>
#include <string>
#include <vector>

#include "core/console.h"
#include "core/scratch.h"
#include "plots/gnuplot_figs_support.h"
#include "plots/gnuplot_runners.h"
#include "plots/gnuplot_script.h"

namespace gnuplot {

namespace {

// One window of a steel figure: its terminal line, settings and curves, and
// the image it is copied into after the pause ("" for none).
struct Window {
  std::string_view term;                           // the list-directed terminal line
  std::initializer_list<std::string_view> setup;   // list-directed settings lines
  // Needed when a later window changes a setting this image depends on, because the images are
  // drawn after all windows. Empty when the settings left by the last window already suit.
  std::initializer_list<std::string_view> copy;    // settings written again before the image plot
  std::initializer_list<std::string_view> curves;  // what follows the table name, one per curve
  // An empty name keeps the window out of the jpeg pass.
  std::string_view image;                          // image name in ./MAP_VAPH/
};

// The figure of a table, given by what differs between the members.
struct Steel {
  // The views and lists here own nothing. A Steel is written inside the call to steel_figure,
  // where the strings and arrays behind it live until that call has returned; it must not be
  // stored for later use.
  std::string_view script;
  std::string_view table;  // name in ./MAP_VAPH/
  std::initializer_list<Window> windows;
  bool plot_on_curve_line = false;  // "plot" and the single curve on one line
};

// Writes one plot command for all curves of the window, each reading the same table. curves must
// not be empty: the one-line form takes its first element unchecked, and the other would leave
// "plot \" without anything to plot.
void plot_lines(Script& sc, const Steel& f, const Window& w) {
  const std::string table = "'./MAP_VAPH/" + std::string(f.table) + "'";
  if (f.plot_on_curve_line) {
    sc.line("plot " + table + std::string(*w.curves.begin()));
    return;
  }
  sc.line("plot \\");
  std::size_t k = 0;
  for (std::string_view c : w.curves) {
    ++k;
    // Every curve but the last ends in a comma and a continuation. With the two curves of
    // gnuconfig20, k = 1 gives ",\" and k = 2 gives nothing, which closes the command.
    sc.line(table + std::string(c) + (k < w.curves.size() ? ",\\" : ""));
  }
}

// Appends the lines of a formatted text (records ended by line ends).
void lines_of(Script& sc, std::string_view text) {
  // "a\nb\n" gives the two lines a and b: after the last line end the text is empty and the loop
  // stops, so no blank line is added. A last line without a line end is still written, through the
  // break. An empty text writes nothing, which is how figures without labels pass through.
  while (!text.empty()) {
    const auto nl = text.find('\n');
    sc.line(text.substr(0, nl));
    if (nl == std::string_view::npos) break;
    text.remove_prefix(nl + 1);
  }
}

// Writes the figure; labels are the formatted label lines of the member,
// written after the settings of the window and again before its image plot.
int steel_figure(const Steel& f, const std::string& labels = {}) {
  Script sc(f.script);
  bool images = false;
  for (const Window& w : f.windows) {
    sc.list(w.term);
    for (std::string_view s : w.setup) sc.list(s);
    // The label text holds complete "set label" commands with fixed numbers, so writing it again
    // for the image replaces the labels and does not double them. It has to come before the plot,
    // which draws the labels set so far.
    lines_of(sc, labels);
    plot_lines(sc, f, w);
    if (!w.image.empty()) images = true;
  }
  // One pause for all windows, placed before the terminal changes, so the reader sees the whole
  // figure on screen before the images are made.
  sc.list("pause -1 '>> Press a key to continue...'");
  // Without an image the script ends at the pause and never leaves the window terminal.
  if (images) {
    sc.list("set term jpeg  ");
    for (const Window& w : f.windows) {
      if (w.image.empty()) continue;
      // The output name must be set before each plot, or the next image would go into the file of
      // the one before. The double quotes allow a blank in the name, as in "Carbon T0.jpeg".
      sc.line("set output \"./MAP_VAPH/" + std::string(w.image) + "\"");
      for (std::string_view s : w.copy) sc.list(s);
      lines_of(sc, labels);
      plot_lines(sc, f, w);
    }
  }
  return figs::written(sc);
}

constexpr std::string_view kLines = " using 1:2 with lines lw 2 lc -1  notitle";

}  // namespace

// Column 2 is the time and goes on the x axis, column 1 the temperature. The x range starts at 1
// because a logarithmic axis cannot include 0.
int gnuconfig28() {
  return steel_figure({rt::scratch("gnu_scr/plotcalcul28.sh"),
                       "TTT_CCT.txt",
                       {{"set term wxt 2 title \"CCT\" ",
                         {"set xlabel \"Time (s)\"", "set ylabel \"Temperature (C)\"", "set key bottom right",
                          "set logscale x", "set xrange [1:1000]", "set yrange [300:700]"},
                         {},
                         {" using 2:1 with line  title \"CCT\""},
                         "TTT_CCT.jpeg"}}});
}

// Both windows read the same table, columns 2 and 3 against column 1. The logarithmic y scale
// would carry over to any window after it, so the linear one has to come first. The terminal
// numbers 1 and 2 keep both windows open side by side.
int gnuconfig27() {
  return steel_figure({rt::scratch("gnu_scr/plotcalcul27.sh"),
                       "Lat_C_enr_aust.txt",
                       {{"set term wxt 1 title \"Lattice parameter of carbon enriched austenite\" ",
                         {"set xlabel \"Ferrite Volume Fraction\"", "set ylabel \"Lattice parameter (A)\"",
                          "set key bottom right", "set size square"},
                         {},
                         {kLines},
                         ""},
                        {"set term wxt 2 title \"Carbon concentration in austenite\" ",
                         {"set xlabel \"Ferrite Volume Fraction\"", "set ylabel \"C(wt%)\"", "set logscale y",
                          "set key bottom right", "set size square"},
                         {},
                         {" using 1:3 with lines lw 2 lc -1  notitle"},
                         ""}}});
}

int gnuconfig25() {
  // The window is named after what it shows.
  return steel_figure(
      {rt::scratch("gnu_scr/plotcalcul25.sh"),
       "carbon_diff_austenite.txt",
       {{"set term wxt 1 title \"Carbon diffusivity in austenite\" ",
         {"set xlabel \"Temperature(C)\"", "set ylabel \"Carbon diffusivity in austenite m2.s-1\"",
          "set key bottom right", "set size square"},
         {},
         {kLines},
         "carbon_diff_austenite.jpeg"}}});
}

// Plots column 3 as time against column 2 as temperature; column 1 is not used. The image name
// starts with a capital, unlike the table's, which matters where file names are case-sensitive.
int gnuconfig24() {
  return steel_figure({rt::scratch("gnu_scr/plotcalcul24.sh"),
                       "cool_fusion_zone.txt",
                       {{"set term wxt 1 title \"Cooling curve of a  steel weld deposit\" ",
                         {"set xlabel \"Time(s)\"", "set ylabel \"Temperature (C)\"", "set key bottom right",
                          "set grid", "set size square"},
                         {},
                         {" using 3:2 with lines lw 2 lc -1  notitle"},
                         "Cool_fusion_zone.jpeg"}}});
}

// The argument is ignored. "every::3" starts at the fourth point, leaving out the first three.
// Temperature is column 1 in both windows, on the x axis in the first and on the y axis in the
// second. Each window repeats its axis labels in copy: when the images are drawn the labels in
// force are those of the second window, and the first image would otherwise carry them.
int gnuconfig23(double) {
  return steel_figure({rt::scratch("gnu_scr/plotcalcul23.sh"),
                       "Critical_DF_bainite.txt",
                       {{"set term wxt 1 title \"Initial Driving Pressure for bainite reaction\" ",
                         {"set ylabel \"Driving pressure (J/mol)\"", "set xlabel \"Temperature (C)\"",
                          "set key bottom right", "set grid", "set size square"},
                         {"set ylabel \"Driving pressure (J/mol)\"", "set xlabel \"Temperature (C)\""},
                         {" using 1:2 every::3 with lines lw 2 lc -1  notitle"},
                         "Critical_DF_bainite.jpeg"},
                        {"set term wxt 2 title \" Carbon concentration at the To line (wt%)\" ",
                         {"set xlabel \"C(at%) T0 line\"", "set ylabel \"Temperature (C)\"",
                          "set key bottom right", "set grid", "set size square"},
                         {"set xlabel \"C(at%) T0 line\"", "set ylabel \"Temperature (C)\""},
                         {" using 3:1 every::3 with lines lw 2 lc -1  notitle"},
                         "Carbon T0.jpeg"}}});
}

// The format's "/" puts each label on a line of its own, which lines_of then splits. E10.3 keeps
// three digits, so 1500 is shown as 0.150E+04. The positions are fractions of the graph and hold
// whatever the axes cover.
int gnuconfig22(double w1, double w) {
  return steel_figure({rt::scratch("gnu_scr/plotcalcul22.sh"),
                       "CCurve_Bainite.txt",
                       {{"set term wxt title \"C-Curve Austenite-Bainite\" ",
                         {"set xlabel \"Time (s)\"", "set ylabel \"Temperature (C)\"", "set key bottom right",
                          "set logscale x", "set yrange [200:700]"},
                         {},
                         {" using 2:1 with line  notitle"},
                         "CCurve_Bainite.jpeg"}}},
                      rt::fmt("('set label 2 \" W1 =',E10.3,'J/mol\" at graph',' 0.5,0.9',/,"
                              "'set label 3 \" W = ',E10.3,' J/mol\" at graph',' 0.5,0.85',/)",
                              w1, w));
}

// The four values are only shown as labels, one under the other in the lower left; they do not
// alter the curve. No image is named, so the labels are written once.
int gnuconfig21(double xmax, double xgcurr, double xalpha, double dcoeffa) {
  return steel_figure(
      {rt::scratch("gnu_scr/plotcalcul21.sh"),
       "parabolic_thickening.txt",
       {{"set term wxt title \"parabolic_thickening_rate\" ",
         {"set xlabel \"Temperature (C)\"", "set ylabel \"parabolic_thickening_rate [cms-0.5]\"",
          "set key bottom right"},
         {},
         {" using 1:2 with line  notitle"},
         ""}}},
      rt::fmt(
          "('set label 2 \" XMAX =',E10.3,'at%\" at graph',' 0.05,0.25',/,'set label 3 \" XGCURR = ',E10.3,"
          "' at%\" at graph',' 0.05,0.2',/,'set label 4 \" XALPHA = ',E10.3,' at%\" at graph',' 0.05,0.15',/,"
          "'set label 5 \" DCOEFFA = ',E10.3,' cm2s-1\" at graph',' 0.05,0.1',/)",
          xmax, xgcurr, xalpha, dcoeffa));
}

// The arguments are fractions, shown as percentages: 0.0213 becomes 2.1300. F6.4 leaves room for
// one digit before the point, so the values should stay below 0.1.
int gnuconfig20(double xgag, double xbar, double xaga) {
  return steel_figure(
      {rt::scratch("gnu_scr/plotcalcul20.sh"),
       "thickening_rate.txt",
       {{"set term wxt title \"thickening_rate\" ",
         {"set xlabel \"Temperature (C)\"", "set ylabel \"thickening_rate [cms-0.5]\"", "set logscale y",
          "set key bottom right"},
         {},
         {" using 1:2 with line  title \"1D\"", " using 1:4 with line  title \"3D\""},
         ""}}},
      rt::fmt("('set label 2 \" XGAG =',F6.4,'at%\" at graph',' 0.05,0.85',/,'set label 3 \" XBAR = ',"
              "F6.4,' at%\" at graph',' 0.05,0.8',/,'set label 4 \" XAGA = ',F6.4,' at%\" at graph',"
              "' 0.05,0.75',/)",
              100 * xgag, 100 * xbar, 100 * xaga));
}

// Columns 2 to 5 of one table share the x of column 1. On the logarithmic y axis a rate of 0 has
// no place, so such points are not drawn.
int gnuconfig19(double site, double gv, double sigma, double lineal) {
  return steel_figure(
      {rt::scratch("gnu_scr/plotcalcul19.sh"),
       "steel_nuc_fct_T.txt",
       {{"set term wxt title \"Nucleation rate\" ",
         {"set xlabel \"Temperature (C)\"", "set ylabel \"Nucleation rate [m-2s-1]\"", "set logscale y"},
         {},
         {" using 1:2 with line title \"overall sites\"", " using 1:3 with line title \"on grain faces\"",
          " using 1:4 with line title \"on grain edges\"", " using 1:5 with line title \"on grain corners\""},
         ""}}},
      rt::fmt(
          "('set label 2 \" SITE =',E10.3,'\" at graph',' 0.05,0.9',/,'set label 3 \" GV = ',E10.3,"
          "' J\" at graph',' 0.05,0.85',/,'set label 4 \" SIGMA = ',E10.3,' Jm-2\" at graph',' 0.05,0.8',/,"
          "'set label 5 \" LINEAL = ',E10.3,' um\" at graph',' 0.05,0.75',/)",
          site, gv, sigma, lineal));
}

int gnuconfig18(std::span<const double>, double nd, double ff, double ft, double st, double cr,
                std::span<const double> v, int icalc) {
  // icalc counts from 1: with five values in v, 5 is accepted and reads v[4], while 0 and 6 are
  // refused. An empty v refuses every icalc. The test comes before the script is started, so a
  // refusal writes nothing.
  if (icalc < 1 || icalc > static_cast<int>(v.size())) {
    rt::outln(">> Error : calculation " + std::to_string(icalc) +
              " has no bainite fraction; no script written");
    return run_not_written;
  }
  // The label values do not follow the parameter order: ff comes before nd, and st before ft. All
  // are doubles, so a swap would compile and simply mislabel the figure. st and ft arrive in
  // kelvin and lose 273, so 773 is shown as 500. The true after the windows selects the one-line
  // plot form, which draws only the first curve.
  return steel_figure(
      {rt::scratch("gnu_scr/plotcalcul18.sh"),
       "Bainite_fraction_CCT.txt",
       {{"set term wxt title \"Bainitic ferrite CCT\" ",
         {"set xlabel \"Temperature (C)\"", "set ylabel \"Volume fraction\"", "set yrange [0:1]",
          "set size square"},
         {},
         {" using 1:2 with line lw 2 lt 1 title \" Bainitic ferrite fraction\""},
         ""}},
       true},
      rt::fmt("('set label 2 \" FF =',F4.1,'\" at graph',' 0.05,0.35',/,'set label 3 \" DG = ',F4.0,"
              "' um\" at graph',' 0.05,0.3',/,'set label 4 \" ST = ',F4.0,' C\" at graph',' 0.05,0.25',/,"
              "'set label 5 \" FT = ',F4.0,' C\" at graph',' 0.05,0.2',/,'set label 6 \" CR = ',F4.0,"
              "' C/s\" at graph',' 0.05,0.15',/,'set label 7 \" Bainite Fract = ',F5.3,'\" at graph',"
              "' 0.05,0.1',/)",
              ff, nd, st - 273, ft - 273, cr, v[static_cast<std::size_t>(icalc - 1)]));
}

}  // namespace gnuplot
