/*
 * Turns analysis tables into gnuplot scripts for grain size, velocity, spectrum, bandwidth, moduli
 * and temperature figures, and runs them. The procedures take data files and name parts from
 * numbered entries of fil, and several are thin wrappers that fix a flag or an x column for a
 * shared worker. Where an image is wanted as well as a window, the plot is written twice, the
 * second time after the terminal and output have changed. A script is closed before gnuplot runs
 * it. run_not_written comes back when a failed check, a declined choice or a failed close stops
 * the figure.
 */
#include "plots/gnuplot_report_figs.h"

#include <string>
#include <vector>

#include "core/console.h"
#include "core/fatal.h"
#include "core/scratch.h"
#include "core/text.h"
#include "plots/gnuplot_runners.h"
#include "plots/gnuplot_wave_anim.h"

namespace gnuplot {

namespace {

const char* const time_xlabel = "set xlabel \"Time (s)\"";
const char* const temperature_xlabel = "set xlabel \"Temperature (C)\"";
const char* const j1 = "set term jpeg ";
// The larger font and the enhanced mode serve the band figures, whose legend uses {/Symbol ...}
// markup; enhanced mode is what turns that markup into Greek letters.
const char* const j2 = "set term jpeg font \"Sans,12\" size 750,550 enhanced";

// Makes a std::string of a view so that it can be joined with + to literals and other strings,
// which a string_view does not offer here.
std::string s_(std::string_view v) { return std::string(v); }

// A boundary must fit its F8.1 field.
bool boundaries_fit(const std::vector<double>& ar) {
  // The limits are where rounding to one decimal would need a ninth column: 999999.95 would print
  // as 1000000.0 and -99999.95 as -100000.0. The test is written as a negated range so that NaN,
  // which fails both comparisons, is refused too.
  for (double v : ar)
    if (!(v > -99999.95 && v < 999999.95)) {
      rt::outln(">> Error : boundary " + std::to_string(v) + " does not fit its field of 8 columns");
      return false;
    }
  return true;
}

// The boundaries in the plot's unit: times, or temperatures tg - 273 (C).
std::vector<double> boundaries(Values tg, Values tig, int n, bool time) {
  // Only one of the two inputs is read: tig for a time axis, tg for a temperature axis. value_at
  // counts from 1 and the result from 0, so boundary 1 lands in ar[0]. A tg of 1073 becomes 800 on
  // the axis.
  std::vector<double> ar(static_cast<std::size_t>(n));
  for (int k = 1; k <= n; ++k)
    ar[static_cast<std::size_t>(k - 1)] = time ? value_at(tig, k) : value_at(tg, k) - 273.0;
  return ar;
}

// gnuplot object numbers of the fixed parts of a figure: the white background, the legend box and
// its two colour samples. Setting an object number again replaces the earlier object, so these
// must differ from the numbers of the domain rectangles, which start at 1 and reach 5 in the time
// plot with four boundaries.
struct Objects {
  int background, legend, ferrite, austenite;
};

// Shades the full height of the graph from x = 0 to b. The "#" after "border -1" starts a gnuplot
// comment, so the pattern fill is what applies and the solid fill behind it is ignored. The other
// domain rectangles are written the same way.
void rect_ferrite_from_zero(Script& sc, double b) {
  sc.write(
      "('set object 1 rect from 0,graph 0 to ',F8.1,',graph 1 back lw 1.0 fc rgb \"#6495ED\"  fillstyle ',"
      "'transparent pattern 6 border -1  #fillstyle ','transparent solid 0.6 fc rgb \"#CCCCCC\" ')",
      b);
}
// The object number goes through an I1 field and must be a single digit; the callers pass 2 and 4.
// The red zone spans b1 to b2 and marks the change between the blue and the green domain.
void rect_transformation(Script& sc, int obj, double b1, double b2) {
  sc.write(
      "('set object ',I1,' rect from ',F8.1,',graph 0 to ',F8.1,',graph 1 back lw 1.0 fc rgb \"red\"  "
      "fillstyle ',"
      "'transparent pattern 6 border -1  #fillstyle ','transparent solid 0.6 fc rgb \"#CCCCCC\" ')",
      obj, b1, b2);
}
void rect_austenite(Script& sc, int obj, double b1, double b2) {
  sc.write(
      "('set object ',I1,' rect from ',F8.1,',graph 0 to ',F8.1,',graph 1  back lw 1.0 fc rgb \"#66CDAA\"   "
      "fillstyle ','transparent pattern 7 border -1 #fillstyle ','transparent solid 0.6 fc rgb \"#999999\"')",
      obj, b1, b2);
}
// The right side is given as "graph 1", the edge of the plot area, so the last domain reaches the
// end of the axis whatever range gnuplot chooses.
void rect_ferrite_to_edge(Script& sc, int obj, double b) {
  sc.write(
      "('set object ',I1,' rect from ',F8.1,',graph 0 to graph 1 ',',graph 1 back lw 1.0 fc rgb \"#6495ED\"  "
      " "
      "fillstyle ','transparent pattern 6 border -1 #fillstyle ','transparent solid 0.6 fc rgb \"#CCCCCC\" "
      "')",
      obj, b);
}
// The object number is fixed at 2 because this rectangle is used only on the temperature axis,
// where just one other domain rectangle, number 1, is drawn.
void rect_austenite_to_edge(Script& sc, double b) {
  sc.write(
      "('set object 2 rect from ',F8.1,',graph 0 to graph 1 ',',graph 1  back lw 1.0 fc rgb \"#66CDAA\"   "
      "fillstyle ','transparent pattern 7 border -1 #fillstyle ','transparent solid 0.6 fc rgb \"#999999\"')",
      b);
}

// The domain block: background, legend, labels, title, the domain
// rectangles of the boundaries ar, then "plot \".
void domain_block(Script& sc, Objects o, const std::string& title, const std::vector<double>& ar, bool time) {
  // The object numbers here use I0, which takes as many digits as needed, because they go up to
  // 12; the I1 of the domain rectangles would not hold them. "behind" keeps the white background
  // below everything else.
  sc.write("('set obj ',I0,' rectangle from screen 0,0 to ','screen 1,1 behind fc rgb \"#ffffff\"')",
           o.background);
  sc.line("set ylabel \"Grain Size (um)\" ");
  sc.write(
      "('set object ',I0,' rect from screen 0.69,screen 0.715 ','to screen 0.95,screen 0.86 fillstyle  ',"
      "'solid 1 fc rgb \"#ffffff\" ')",
      o.legend);
  sc.write(
      "('set object ',I0,' rect from screen 0.725,screen 0.79 ','to screen 0.788,screen 0.815 back lw 1.0 fc "
      "',"
      "'rgb \"#6495ED\"  fillstyle pattern 6 border -1')",
      o.ferrite);
  sc.write(
      "('set object ',I0,' rect from screen 0.725,screen 0.745 ','to screen 0.788,screen 0.771 back lw 1.0 "
      "fc ',"
      "'rgb \"#66CDAA\"   fillstyle pattern 7 border -1')",
      o.austenite);
  sc.line("LABEL1 = \"{/Symbol a}\"");
  sc.line("LABEL2 = \"{/Symbol g}\"");
  sc.line("set label 6 at screen 0.7,screen 0.805 LABEL1");
  sc.line("set label 7 at screen 0.7,screen 0.758 LABEL2");
  sc.line("set key at screen 0.95,0.85");
  sc.line("set bars small");
  sc.line("set grid front");
  sc.line("set title " + title);
  // On a temperature axis only ar[0] and ar[1] are used, even when four boundaries were passed:
  // blue up to the first, green from the second to the edge, and the gap between them left
  // unshaded. ar must hold at least two values in each branch.
  if (!time) {
    rect_ferrite_from_zero(sc, ar[0]);
    rect_austenite_to_edge(sc, ar[1]);
  } else if (ar.size() == 4) {
    // Four times give five zones. With 10, 20, 60 and 80 s: blue 0 to 10, red 10 to 20, green 20
    // to 60, red 60 to 80, and blue from 80 to the edge. Neighbours share a boundary, so no gap
    // appears.
    rect_ferrite_from_zero(sc, ar[0]);
    rect_transformation(sc, 2, ar[0], ar[1]);
    rect_austenite(sc, 3, ar[1], ar[2]);
    rect_transformation(sc, 4, ar[2], ar[3]);
    rect_ferrite_to_edge(sc, 5, ar[3]);
  } else {
    // With two times there are no red zones: blue up to the first, green between them, blue after
    // the second. Object numbers stop at 3, which leaves 4 to 7 free for the background and
    // legend.
    rect_ferrite_from_zero(sc, ar[0]);
    rect_austenite(sc, 2, ar[0], ar[1]);
    rect_ferrite_to_edge(sc, 3, ar[1]);
  }
  sc.line("set style fill transparent solid 1");
  // The backslash continues the command on the next line, so the caller must write its plot
  // entries directly after this block, with nothing in between.
  sc.line("plot \\");
}

// Draws a mean curve (column 4) with its one-sigma band (columns 5 and 6) and two-sigma band
// (columns 7 and 8) against column x. Each entry but the last ends in a comma and a backslash; an
// entry added at the end must move that ending along, or the plot command breaks off early.
void band_block(Script& sc, std::string_view table, int x) {
  const std::string f = qfile(table);
  sc.write("(A,' u ',I1,':4 title \" Mean\" with lines ls 1 ','lw 2 lc -1,\\')", f, x);
  sc.write(
      "(A,' u ',I1,':5:6 title \"{/Symbol \\261} 1{/Symbol s}\"',' with filledcurve fc rgb \"#00FF00\",\\')",
      f, x);
  sc.write(
      "(A,' u ',I1,':7:8 title \"{/Symbol \\261} 2{/Symbol s}\" ','with  filledcurve  fc rgb "
      "\"#FFFF00\",\\')",
      f, x);
  // gnuplot paints entries in order, so the wide yellow band has just covered the green band and
  // the mean. Both are drawn again without a title: the first pass fixes the order of the legend,
  // this one restores what is visible.
  sc.write("(A,' u ',I1,':5:6 notitle ',' with filledcurve fc rgb \"#00FF00\",\\')", f, x);
  sc.write("(A,' u ',I1,':4 notitle \"Mean\" with lines ls 1 ','lw 2 lc -1,\\')", f, x);
  sc.write("(A,' u ',I1,':7 with lines lc rgbcolor \"#FFFF00\" ','notitle,\\')", f, x);
  sc.write("(A,' u ',I1,':8 with lines lc rgbcolor \"#FFFF00\" ','notitle,\\')", f, x);
  sc.write("(A,' u ',I1,':5 with lines lc rgbcolor \"#00FF00\" ','notitle,\\')", f, x);
  sc.write("(A,' u ',I1,':6 with lines lc rgbcolor \"#00FF00\" ','notitle')", f, x);
}

// Two entries over the same table: bars from column 4 with the error in column 5, then the points
// on top. The "/" in the format starts the second line, so file name and column are passed twice.
void error_bar_block(Script& sc, std::string_view table, int x) {
  const std::string f = qfile(table);
  sc.write(
      "(A,' using ',I1,':4:5 notitle with yerrorbars ','lt 9,\\',/,A,' using ',I1,':4 notitle ls 7 lc 1')", f,
      x, f, x);
}

// These are Fortran-style formats: "/" starts a new line and the final "$" keeps the cursor behind
// the prompt. The answers accepted at each ask_choice call must match the menu: 1 and 2 for q1, 1
// to 3 for q2 and q3, where 3 means no plot.
const char* const q1 =
    "('>> plot : ',/,' 1 - Grain size + velocity versus Time',/,' 2 - Grain size + velocity versus "
    "Temperature',/,' Selection : ',$)";
const char* const q2 =
    "('>> plot : ',/,' 1 - Grain size versus Time',/,' 2 - Grain size versus Temperature',/,' 3 - No plot on "
    "screen',/,' Selection : ',$)";
const char* const q3 =
    "(/,'>> plot : ',/,' 1 - Grain size versus Time',/,' 2 - Grain size versus Temperature',/,' 3 - No "
    "plot',/,' Selection : ',$)";

// Folder of the images of the newer figures and of the older twins.
std::string figures_folder(Names fil, bool newer) {
  // Both paths are relative, so they depend on the current directory. The newer figures take their
  // subfolder from entry 16 of fil, the older ones take their top folder from entry 1.
  return newer ? "./Zupel/analysis/Figures/" + s_(name_at(fil, 16)) + "/"
               : "./" + s_(name_at(fil, 1)) + "/analysis/Figures/";
}

int run_and_report(Script& sc, std::string_view before, std::string_view lead, const std::string& image) {
  // Closing comes first because gnuplot must find the whole script on disk; if that fails, nothing
  // is run or announced. After a run, report_image is called whatever status came back, and that
  // status is what the caller gets.
  if (!sc.close()) return run_not_written;
  if (!before.empty()) rt::outln(before);
  int st = rungplot2(sc.path());
  closegplot();
  report_image(lead, image);
  return st;
}

// 34 (newer, four boundaries) and 15a (older, two).
int grain_size_figure(Names fil, Values tg, Values tig, int i, bool newer) {
  // The data choice is checked before the question, so a wrong i costs the user no answer. Below,
  // i = 0 reads the table of entry 5 as bands and i = 1 the table of entry 9 as error bars.
  if (i != 0 && i != 1) {
    rt::outf("('>> Error : data choice',I4,' is not 0 (bands) or 1 (error bars)')", i);
    return run_not_written;
  }
  const int answer = ask_choice(q3, {1, 2, 3});
  // No valid choice and the menu's "no plot" give the same result as a script that could not be
  // written, so the caller cannot tell these cases apart.
  if (answer == 0 || answer == 3) return run_not_written;
  const bool time = answer == 1;
  const int n = newer ? 4 : 2;
  const std::vector<double> ar = boundaries(tg, tig, n, time);
  if (!boundaries_fit(ar)) return run_not_written;
  // The numbers avoid those of the domain rectangles: up to 5 for four times, up to 3 for two
  // times, and up to 2 on a temperature axis. A figure with more domains needs a new set here.
  const Objects o = newer && time ? Objects{9, 10, 11, 12}
                    : newer       ? Objects{9, 10, 6, 7}
                                  : Objects{4, 5, 6, 7};
  std::string_view name = name_at(fil, 2);
  const std::string title = shown(name);
  // In these tables time is column 2 and temperature column 3. The same flag chooses the label,
  // the column and the image name: error bars over time for the name T1 go to GS_LN_time_T1.jpeg.
  const int x = time ? 2 : 3;
  const std::string image = figures_folder(fil, newer) + (i == 0 ? "GS_" : "GS_LN_") +
                            (time ? "time_" : "temperature_") + s_(name) + ".jpeg";
  // Everything that depends on the axis is in this block, which runs once for the window and once
  // for the image, so both show the same figure. Objects set a second time replace themselves.
  auto half = [&](Script& sc) {
    sc.list(time ? time_xlabel : temperature_xlabel);
    domain_block(sc, o, title, ar, time);
    if (i == 0) band_block(sc, name_at(fil, 5), x);
    else error_bar_block(sc, name_at(fil, 9), x);
  };
  Script sc(rt::scratch("gnu_scr/plotcalcul34.sh"));
  sc.list("set term wxt size 640,480 enhanced  ", " title \"Grain size plot\" ");
  half(sc);
  rt::outln(">> Plotting : Grain size data vs temp. or time");
  // The terminal is set before the output, the order gnuplot expects, since opening the output
  // file relies on the terminal in force.
  sc.line(i == 0 ? j2 : j1);
  sc.line("set output " + qfile(image));
  half(sc);
  return run_and_report(sc, "", ">> Create file ", image);
}

// 35 (newer, four boundaries) and 15f (older, two).
int smooth_grain_size_figure(Names fil, Values tg, Values tig, int sf, bool newer) {
  // The factor is printed through I3 in the title, so it must fit three columns, sign included;
  // this is checked before the user is asked anything.
  if (!fits_field(sf, 3, "smoothing factor")) return run_not_written;
  const int answer = ask_choice(q2, {1, 2, 3});
  if (answer == 0 || answer == 3) return run_not_written;
  const bool time = answer == 1;
  const std::vector<double> ar = boundaries(tg, tig, newer ? 4 : 2, time);
  if (!boundaries_fit(ar)) return run_not_written;
  // Only the newer time plot draws five domains and needs numbers from 9 on. In the other cases
  // the domains stop at 3, so 4 to 7 are free.
  const Objects o = newer && time ? Objects{9, 10, 11, 12} : Objects{4, 5, 6, 7};
  std::string_view name = name_at(fil, 2);
  // I3 pads on the left: a factor of 5 is written after "SF" as two blanks and the digit.
  const std::string title = tq(record("(A,' SF',I3)", name, sf));
  const int x = time ? 2 : 3;
  const std::string image =
      figures_folder(fil, newer) + "GS_SF_" + (time ? "time_" : "temperature_") + s_(name) + ".jpeg";
  Script sc(rt::scratch("gnu_scr/plotcalcul35.sh"));
  sc.list("set term wxt size 640,480 enhanced  ", " title \"Smooth Grain size plot\" ");
  sc.list(time ? time_xlabel : temperature_xlabel);
  domain_block(sc, o, title, ar, time);
  band_block(sc, name_at(fil, 6), x);
  sc.line(j2);
  sc.line("set output " + qfile(image));
  // The axis label is not repeated, because gnuplot keeps it when the terminal changes; the plot
  // command itself must be given again to fill the image.
  domain_block(sc, o, title, ar, time);
  band_block(sc, name_at(fil, 6), x);
  return run_and_report(sc, ">> Plotting : Grain size data vs temp. or time", ">> Create file ", image);
}

// 36 (newer) and 15b (older, thermocouple layout of "IN_").
int grain_size_velocity_figure(Names fil, int tc, bool newer) {
  // tc matters only for the older layout, where it is the temperature column of the velocity file;
  // the newer caller passes a fixed 1 that is never read.
  if (!newer && !thermocouple_ok(tc)) return run_not_written;
  const int answer = ask_choice(q1, {1, 2});
  if (answer == 0) return run_not_written;
  const bool time = answer == 1;
  std::string_view name = name_at(fil, 2);
  const std::string in = qfile(name_at(fil, 4));
  // The older time plot takes its grain sizes from entry 6; the other three combinations take them
  // from entry 5.
  const std::string gs = qfile(name_at(fil, !newer && time ? 6 : 5));
  const std::string image =
      figures_folder(fil, newer) + "GS_VE_" + (time ? "time_" : "temperature_") + s_(name) + ".jpeg";
  auto half = [&](Script& sc) {
    sc.list(time ? time_xlabel : temperature_xlabel);
    sc.line("set title " + shown(name));
    sc.line("set y2label \"Velocity (mm/us)\"");
    sc.line("set ylabel \"Grain size (um)\" ");
    sc.line("set y2tics");
    sc.line("set grid");
    sc.line("plot \\");
    // Velocity goes to the right-hand axis (x1y2), whose scale shows because of "set y2tics".
    // "every :: 2" starts at the third point of each data block, as gnuplot counts points from 0.
    // The newer layout has time, temperature and velocity in columns 1, 2 and 6; the older one in
    // 8, tc and 13.
    if (time && newer) sc.line(in + " every :: 2 using 1:6 axes x1y2 with lines lw 2 title \"Velocity\",\\");
    else if (time) sc.line(in + " every :: 2 using 8:13 axes x1y2 with lines lw 2 title \"Velocity\",\\");
    else if (newer) sc.line(in + " every :: 2 using 2:6 axes x1y2  title \"Velocity\" with lines lw 2,\\");
    else
      sc.write("(A,' every :: 2 using ',I1,':13 axes x1y2 ',' title \"Velocity\" with lines lw 2,\\')", in,
               tc);
    sc.write("(A,' using ',I1,':4 axes x1y1 with lines lt -1 lw 2','title \"Grain size\"')", gs,
             time ? 2 : 3);
  };
  Script sc(newer ? rt::scratch("gnu_scr/plotcalcul36.sh") : rt::scratch("gnu_scr/plotcalcul15b.sh"));
  sc.list("set term wxt 1", " title \"Grain size plot\" ");
  half(sc);
  sc.line(j1);
  sc.line("set output " + qfile(image));
  half(sc);
  return run_and_report(sc,
                        time ? ">> Plotting : Grain size + Velocity vs time"
                             : ">> Plotting : Grain size + Velocity vs temperature",
                        "Create file ", image);
}

}  // namespace

int gnuconfig34(Names fil, Values tg, Values tig, int i) { return grain_size_figure(fil, tg, tig, i, true); }
int gnuconfig15a(Names fil, Values tg, Values tig, int i) {
  return grain_size_figure(fil, tg, tig, i, false);
}
int gnuconfig35(Names fil, Values tg, Values tig, int sf) {
  return smooth_grain_size_figure(fil, tg, tig, sf, true);
}
int gnuconfig15f(Names fil, Values tg, Values tig, int sf) {
  return smooth_grain_size_figure(fil, tg, tig, sf, false);
}
int gnuconfig36(Names fil, Values /*tg*/, Values /*tig*/) { return grain_size_velocity_figure(fil, 1, true); }
int gnuconfig15b(Names fil, Values /*tg*/, Values /*tig*/, int tc) {
  return grain_size_velocity_figure(fil, tc, false);
}

int gnuconfig33(Names fil) {
  // One table serves all five entries: column 6 is the grey line, columns 4 and 5 are the lower
  // and upper bounds. The yellow fill between the bounds would hide the grey line, so that line is
  // drawn again after it without a title. No image is written.
  const std::string bw = qfile(name_at(fil, 10));
  Script sc(rt::scratch("gnu_scr/plotcalcul33.sh"));
  sc.list("set term wxt", " title \"Bandwidth\"  ");
  sc.list(time_xlabel);
  sc.list("set style fill transparent solid 0.4 noborder");
  sc.line("set ylabel \"Frequency (MHz)\"");
  sc.line("set grid front ");
  sc.line("set title " + shown(name_at(fil, 2)));
  sc.line("plot \\");
  sc.write(
      "(A,' using 2:6  title \"bandwidth\" ','w l lw 1 lc rgb \"grey\"  ,\\',/,A,' using 2:4:5 notitle ',' "
      "with "
      "filledcurve fc rgb \"#FFFF00\",\\',/,A,' using 2:6 notitle  ','w l lw 1 lc rgb \"grey\" ,\\',/,A,' u "
      "2:4 "
      "title \"Low frequency bound\"','  with lines lw 2 lc rgb \"#00FF00\",\\',/,A,' u 2:5 title \"High "
      "frequency bound\"','  with lines lw 2 lc 3')",
      bw, bw, bw, bw, bw);
  return run2(sc);
}

int gnuconfig15g(Names fil) {
  const int answer = ask_choice(
      "(/,'>> plot : ',/,' 1 - Bandwidth versus Time',/,' 2 - Bandwidth versus Temperature',/,' Selection : "
      "',$)",
      {1, 2});
  if (answer == 0) return run_not_written;
  const bool time = answer == 1;
  std::string_view name = name_at(fil, 2);
  const std::string bw = qfile(name_at(fil, 10));
  const std::string image = "./" + s_(name_at(fil, 1)) + "/analysis/Figures/" +
                            (time ? "BW_time_" : "BW_temperature_") + s_(name) + ".jpeg";
  auto block = [&](Script& sc) {
    sc.list(time ? time_xlabel : temperature_xlabel);
    sc.write(
        "('set ylabel \"Bandwidth(MHz)\"',/,'set title ',A,/,'set grid front',/,'set key bottom "
        "left',/,'plot \\')",
        shown(name));
    if (time) sc.line(bw + " using 2:6 title \"bandwidth\" ");
    else sc.line(bw + " using 3:6 title \"bandwidth\"");
  };
  Script sc(rt::scratch("gnu_scr/plotcalcul15g.sh"));
  sc.list("set term wxt", " title \"Bandwidth\"  ");
  block(sc);
  // Holds the window until a key is pressed; without the pause the script would go straight on to
  // the image.
  sc.list("pause -1 '>> Press a key to continue...'");
  sc.line("set term jpeg ");
  sc.line("set output " + qfile(image));
  block(sc);
  return run_and_report(sc, ">> Loading of bandwitdh plot ...", ">> Create file ", image);
}

namespace {

int spectrum_cloud(Names fil, int se, bool grain_size) {
  const int answer = ask_choice(
      grain_size
          ? "('>> plot : ',/,' 1 - Grain size spectrum versus Time',/,' 2 - Grain size spectrum versus "
            "Temperature',/,' Selection : ',$)"
          : "('>> plot : ',/,' 1 - Attenuation spectrum versus Time',/,' 2 - Attenuation spectrum versus "
            "Temperature',/,' Selection : ',$)",
      {1, 2});
  if (answer == 0) return run_not_written;
  const bool time = answer == 1;
  std::string_view name = name_at(fil, 2), sp = name_at(fil, 7);
  // Only se = 1 selects the newer folder; any other value falls to the older one.
  const std::string folder = se == 1 ? "./Zupel/analysis/Figures/" + s_(name_at(fil, 16)) + "/"
                                     : "./" + s_(name_at(fil, 1)) + "/analysis/Figures/";
  const std::string image =
      folder + (grain_size ? "GSP_" : "SP_") + (time ? "time_" : "temperature_") + s_(name) + ".jpeg";
  auto block = [&](Script& sc) {
    sc.list(time ? time_xlabel : temperature_xlabel);
    if (grain_size)
      sc.write(
          "('set ylabel \"Frequency(MHz)\"',/,'set zlabel \"Grain size(um)\"',/,'set zrange [0:100] ',/,'set "
          "palette define (0 \"red\", 50 \"green\", 100 \"blue\")',/,'splot \\')");
    else
      sc.write(
          "('set palette define (0 \"red\", 2.5 \"green\", 5 \"blue\")',/,'set ylabel "
          "\"Frequency(MHz)\"',/,'set "
          "zlabel \"Attenuation(dB/mm)\" rotate left',/,'splot \\')");
    // Here time is column 3 and temperature column 2, the reverse of the grain size tables. The
    // third coordinate is column 6 for grain size and 5 for attenuation, and "palette" colours
    // each dot by it.
    sc.write("(A,' using ',I1,':4:',I1,' title ',A,' with dots palette')", qfile(sp), time ? 3 : 2,
             grain_size ? 6 : 5, shown(sp));
  };
  Script sc(rt::scratch("gnu_scr/plotcalcul15c.sh"));
  if (grain_size) sc.list("set term wxt size 600,500", " title \"Grain size spectrum\"  ");
  else sc.list("set term wxt ", " title \"Attenuation spectrum\" ");
  if (!grain_size) rt::outln(">> Loading of gnuconfig15c.sh  ...");
  block(sc);
  sc.list("pause -1 '>> Press a key to continue...'");
  sc.line("set term jpeg ");
  sc.line("set output " + qfile(image));
  block(sc);
  return run_and_report(sc, grain_size ? ">> Loading of Grain size spectrum plot ..." : "", ">> Create file ",
                        image);
}

}  // namespace

int gnuconfig15c(Names fil, int se) { return spectrum_cloud(fil, se, false); }
int gnuconfig15d(Names fil, int se) { return spectrum_cloud(fil, se, true); }

int gnuconfig17(std::string_view fil1, int s) {
  if (s != 1 && s != 2) {
    rt::outf("('>> Error : spectrum kind',I4,' has no columns in this table (1 reference, 2 waveform)')", s);
    return run_not_written;
  }
  // gnuconfig16 uses the same script path, so the two procedures must not be run at the same time.
  Script sc(rt::scratch("gnu_scr/plotcalcul16.sh"));
  sc.list("set term wxt size 600,500", " title \"Spectrum\" font \"Arial,12\" ");
  rt::outf("('>> plot : ',/,' 1 - Time dependance',/,' 2 - Temperature dependance',/,' Selection : ',$)");
  int answer = 0;
  // Unlike the menus of the other figures, no answer stops this one: anything but 1 or 2, or a
  // failed read, only leaves the x label unset.
  if (rt::ask(answer) != 0) answer = 0;
  if (answer == 1) sc.list("set xlabel \"Time (P)\"");
  else if (answer == 2) sc.list(temperature_xlabel);
  rt::outln(">> Loading of spectrum plot ...");
  sc.line("set ylabel \"Frequency(MHz)\"");
  if (s == 1) sc.write("('set zlabel \"Amplitude (arb. unit)\"',/,' set title \"Amplitude Reference\"')");
  else sc.write("('set zlabel \"Amplitude (arb. unit)\"',/,'set title \"Amplitude Waveform\"')");
  sc.line("splot \\");
  sc.write("(A,' using ',I1,':4:5 title ',A,' with dots')", qfile(fil1), s == 1 ? 3 : 2, shown(fil1));
  sc.list("pause -1 '>> Press a key to continue...'");
  const int st = run2(sc);
  rt::outln(">> Create jpeg file {" + s_(rt::trim(fil1)) + "}");
  return st;
}

int gnuconfig16(Names fil1, Names fil2, Names fil3, int n, Names c, int xaxis, int yaxis, int k) {
  return files_overlay(rt::scratch("gnu_scr/plotcalcul16.sh"), fil1, fil2, fil3, n, c, xaxis, yaxis, k, false,
                       0, 0);
}

void velocity_models(Script& sc, std::string_view name, const std::string& model, const std::string& measured,
                     int x) {
  // model and measured are plain file names, quoted here, so callers must not quote them first.
  // This function only writes: closing and running the script is left to the caller.
  const std::string m = qfile(model);
  sc.line("set term wxt  title \"Velcity plot \"");
  sc.empty();
  sc.line("set title " + title_blank(name));
  sc.line("set size square");
  // The fixed range keeps figures comparable, but points outside 4.5 to 6.5 are not drawn.
  sc.line("set yrange [4.5:6.5]");
  sc.line("set grid");
  sc.line(x == 1 ? time_xlabel : temperature_xlabel);
  sc.line("set ylabel \"Velocity (mm/us)\" ");
  sc.line("plot \\");
  // The grey band lies between columns 4 and 6, the Reuss and Voight curves, and is written first
  // so that the points stay visible on top of it.
  sc.write("(A,' u ',I1,':4:6 notitle ',' with filledcurve fc rgb \"#DDDDDD\",\\')", m, x);
  sc.write("(A,' every :: 2 using ',I1,':4 with points',' pt 6 lc 6 ps 0.05  title \"bcc-Reuss\" ,\\')", m,
           x);
  sc.write("(A,' every :: 2 using ',I1,':5 with points','  pt 6 lc 1 ps 0.01  title \"bcc-Hill\" ,\\')", m,
           x);
  sc.write("(A,' every :: 2 using ',I1,':6 with points',' pt 6 lc 2 ps 0.05   title \"bcc-Voight\" ,\\')", m,
           x);
  sc.write("(A,' every :: 2 using ',I1,':7 with points','  pt 6 lc 5 ps 0.05  title \"fcc-Vel\" ,\\')", m, x);
  sc.write("(A,' every :: 2 using ',I1,':6 with lines',' lt -1 lw 1.2 title \"Measurement\" ',/)",
           qfile(measured), x);
}

namespace {

const char* xlabel_of(int x) { return x == 1 ? time_xlabel : temperature_xlabel; }

int velocity_pair(Names fil, int x) {
  std::string_view name = name_at(fil, 2);
  const std::string in = qfile(name_at(fil, 4));
  const std::string model = s_(name_at(fil, 8)) + "_Model.dat";
  {
    // The inner scope ends this Script before the next one is made, so the two windows never have
    // scripts open together.
    Script sc(rt::scratch("gnu_scr/plotcalcul32e.sh"));
    velocity_models(sc, name, model, s_(name_at(fil, 4)), x);
    // This window stands alone; the procedure returns the status of the last one.
    (void)run2(sc);
  }
  Script sc(rt::scratch("gnu_scr/plotcalcul32f.sh"));
  sc.line("set title " + title_blank(name));
  sc.line(xlabel_of(x));
  sc.line("set ylabel \"Velocity (mm/us)\" ");
  sc.line("plot \\");
  sc.write(
      "(A,' every :: 2 using ',I1,':6 with points','  lc -1 pt 7 ps 0.5 title \"Linear thermal expansion\" "
      ",\\')",
      in, x);
  sc.write(
      "(A,' every :: 2 using ',I1,':7 with points','  lc 1 pt 7  ps 0.5 title \"Dilation correction\" ',/)",
      in, x);
  return run2(sc);
}

int moduli_triple(Names fil, int x) {
  std::string_view name = name_at(fil, 2);
  const std::string title = "set title " + title_blank(name);
  // Entry 8 is a stem to which the suffix is added: "a" gives a_Model.dat here and a_Exp_thick.dat
  // below.
  const std::string model = qfile(s_(name_at(fil, 8)) + "_Model.dat");
  const std::string thick = qfile(s_(name_at(fil, 8)) + "_Exp_thick.dat");
  {
    const std::string el = qfile(name_at(fil, 20));
    Script sc(rt::scratch("gnu_scr/plotcalcul32a.sh"));
    sc.line("set term wxt  title \"Elastic Constants \"");
    sc.empty();
    sc.line(title);
    sc.line("set size square");
    sc.line("set grid");
    sc.line(xlabel_of(x));
    sc.line("set ylabel \"Stiffness Parameter (MPa)\" ");
    sc.line("plot \\");
    sc.write("(A,' every :: 2 using ',I1,':5 with points','  pt 6 lc 1 ps 0.2 title \"Young_Modulus\" ,\\')",
             el, x);
    sc.write("(A,' every :: 2 using ',I1,':7 with points','  pt 6 lc 3 ps 0.2  title \"Shear_Modulus\" ,\\')",
             el, x);
    sc.write("(A,' every :: 2 using ',I1,':9 with points','  pt 6 lc 2 ps 0.2  title \"Bulk_Modulus\" ',/)",
             el, x);
    // This window stands alone; the procedure returns the status of the last one.
    (void)run2(sc);
  }
  {
    Script sc(rt::scratch("gnu_scr/plotcalcul32c.sh"));
    sc.line("set term wxt title \"Density Evolution\"");
    sc.empty();
    sc.line(title);
    sc.line("set size square");
    sc.line("set grid");
    sc.line("set yrange [*:*]");
    sc.line(xlabel_of(x));
    sc.line("set ylabel \"Density (g/cm3)\" ");
    sc.line("plot \\");
    // Column 5 is scaled by 1e-3 to match the g/cm3 of the label: 7850 is plotted as 7.85.
    sc.write("(A,' every :: 2 using ',I1,':($5*1e-3) with lines',' lt -1 lw 1.5 title \"Density\" ',/)",
             thick, x);
    // This window stands alone; the procedure returns the status of the last one.
    (void)run2(sc);
  }
  Script sc(rt::scratch("gnu_scr/plotcalcul32d.sh"));
  sc.line("set term wxt title \"P-Wave Modulus\"");
  sc.empty();
  sc.line(title);
  sc.line("set size square");
  sc.line("set grid");
  // Only the lower end is fixed; the "*" lets gnuplot choose the upper one from the data.
  sc.line("set yrange [150:*]");
  sc.line(xlabel_of(x));
  sc.line("set ylabel \"P-Wave Modulus (GPa)\" ");
  sc.line("plot \\");
  sc.write("(A,' u ',I1,':9:11 notitle ',' with filledcurve fc rgb \"#DDDDDD\",\\')", model, x);
  sc.write("(A,' every :: 2 using ',I1,':9 with points',' pt 6 lc 6 ps 0.05  title \"bcc-Reuss\" ,\\')",
           model, x);
  sc.write("(A,' every :: 2 using ',I1,':10 with points','  pt 6 lc 1 ps 0.01  title \"bcc-Hill\" ,\\')",
           model, x);
  sc.write("(A,' every :: 2 using ',I1,':11 with points',' pt 6 lc 2 ps 0.05   title \"bcc-Voight\" ,\\')",
           model, x);
  sc.write("(A,' every :: 2 using ',I1,':8 with lines',' lt -1 lw 1.5 title \"Measured\" ',/)",
           qfile(name_at(fil, 4)), x);
  return run2(sc);
}

int fraction_figure(Names fil, int x) {
  Script sc(rt::scratch("gnu_scr/plotcalcul32b.sh"));
  sc.line("set term wxt 2 title \"Fraction of phase \"");
  sc.empty();
  sc.line("set title " + title_blank(name_at(fil, 2)));
  sc.line("set size square");
  sc.line("set grid");
  sc.line("set yrange [0:1]");
  sc.line(xlabel_of(x));
  sc.line("set ylabel \"Fraction transformed\" ");
  sc.line("plot \\");
  sc.write("(A,' every :: 2 using ',I1,':4 with points','  pt 6 lc 1 ps 0.2 notitle  ')",
           qfile(name_at(fil, 15)), x);
  return run2(sc);
}

}  // namespace

// The number passed on is both the x column and the choice of label, 1 for time and 2 for
// temperature, so the tables of these figures must keep that column order.
int gnuconfig32(Names fil) { return velocity_pair(fil, 2); }
int gnuconfig32b(Names fil) { return velocity_pair(fil, 1); }
int gnuconfig32c(Names fil) { return moduli_triple(fil, 2); }
int gnuconfig32d(Names fil) { return moduli_triple(fil, 1); }
int gnuconfig32e(Names fil) { return fraction_figure(fil, 2); }
int gnuconfig32f(Names fil) { return fraction_figure(fil, 1); }

int gnuconfig15e(Names fil, int tc) {
  if (!thermocouple_ok(tc)) return run_not_written;
  std::string_view name = name_at(fil, 2);
  const std::string in = qfile(name_at(fil, 4));
  const std::string image = "./" + s_(name_at(fil, 1)) + "/analysis/Figures/Velocity_" + s_(name) + ".jpeg";
  auto block = [&](Script& sc) {
    sc.line("set title " + title_blank(name));
    sc.line(temperature_xlabel);
    sc.line("set ylabel \"Velocity (mm/us)\" ");
    sc.line("plot \\");
    sc.write(
        "(A,' every :: 2 using ',I1,':13 with lines',' lt -1 lw 1.5 title \"Vel_Measured\" ,\\',/,A,' every "
        ":: 2 "
        "using ',I1,':14 with lines',' lt 0 lw 2 title \"Vel_from_delay\"  ',/)",
        in, tc, in, tc);
  };
  Script sc(rt::scratch("gnu_scr/plotcalcul15e.sh"));
  sc.list("# Plot config file for calul15e");
  // Size and grid are set once, outside the block, because they still hold when the terminal
  // changes to the image.
  sc.write("('set term wxt ',' title \"Velcity plot \"',/,'set size square',/,'set grid',/)");
  block(sc);
  sc.line("set term jpeg ");
  sc.line("set output " + qfile(image));
  block(sc);
  if (!sc.close()) return run_not_written;
  rt::outf("(/,'>> Plotting : Velocity plot')");
  int st = rungplot2(sc.path());
  closegplot();
  report_image(">> Create file ", image);
  return st;
}

int gnuconfig15(Names fil, int tc) {
  if (!thermocouple_ok(tc)) return run_not_written;
  std::string_view name = name_at(fil, 2);
  const std::string in = qfile(name_at(fil, 4));
  const std::string image =
      "./" + s_(name_at(fil, 1)) + "/analysis/Figures/Tprofile_IN_" + s_(name) + "_Tprofile.jpeg";
  auto block = [&](Script& sc) {
    // Called for the window and then for the image. tc is used directly as the temperature column,
    // which is why it is checked before any script is made.
    sc.line("set title " + title_blank(name));
    sc.line("set ylabel \"Temperature (C)\"");
    sc.line(time_xlabel);
    sc.line("set grid");
    sc.line("plot \\");
    // Time is column 8 of this layout of "IN_" (column 9 holds the waveform number).
    sc.write("(A,' every :: 2 using 8:',I1,' with lines lw 2 ','title \"temperature\"',/)", in, tc);
  };
  Script sc(rt::scratch("gnu_scr/plotcalcul15.sh"));
  sc.list("# Plot config file for calul15");
  sc.line("set term wxt  title \"Temperature profile\"");
  block(sc);
  sc.line("set term jpeg ");
  sc.line("set output " + qfile(image));
  block(sc);
  if (!sc.close()) return run_not_written;
  rt::outf("(/,'>> Plot temperature profile... ')");
  int st = rungplot2(sc.path());
  closegplot();
  report_image(">> Create jpeg ", image);
  return st;
}

int gnuconfig30(Names fil, Columns par, int tc) {
  if (!thermocouple_ok(tc)) return run_not_written;
  // Looks up a column number by its 1-based place in par and ends in rt::fatal if the place does
  // not exist, instead of reading past the table.
  auto col = [&](long k) {
    if (k < 1 || k > static_cast<long>(par.size()))
      rt::fatal("column table index " + std::to_string(k) + " outside 1.." + std::to_string(par.size()));
    return par[static_cast<std::size_t>(k - 1)];
  };
  // The time column is entry 12 of par, so par needs at least 12 entries. The temperature column
  // follows from tc: tc = 1 reads entry 8, tc = 2 entry 9. Both are printed through I2, hence the
  // check for two columns of width.
  const int tcol = col(12), kcol = col(7 + tc);
  if (!fits_field(tcol, 2, "time column") || !fits_field(kcol, 2, "temperature column"))
    return run_not_written;
  std::string_view title = name_at(fil, 11);
  const std::string rate =
      "./Zupel/analysis/Gle_input/" + s_(name_at(fil, 16)) + "/DT_" + s_(name_at(fil, 2));
  {
    Script sc(rt::scratch("gnu_scr/plotcalcul30b.sh"));
    sc.line("set term wxt  title \"Rate\"");
    sc.write(
        "('set title ',A,/,'set ylabel \"Rate (C/s)\"',/,'set xlabel \"Time (s)\"',/,'set grid',/,'plot "
        "\\',/,A,"
        "' every :: 2 using 1:3 with lines lw 1 ','notitle ',/)",
        title_blank(title), qfile(rate));
    // This window stands alone; the procedure returns the status of the last one.
    (void)run2(sc);
  }
  Script sc(rt::scratch("gnu_scr/plotcalcul30.sh"));
  sc.line("set term wxt  title \"Temperature profile\"");
  // The values must follow the order of the format: title, first file, its time and temperature
  // columns, then the second file. That second file is read with fixed columns, 1 for time and 2
  // for temperature.
  sc.write(
      "('set title ',A,/,'set ylabel \"Temperature (C)\"',/,'set xlabel \"Time (s)\"',/,'set grid',/,'plot "
      "\\',/,A,' "
      "every :: 2 using ',I2,':',I2,' with lines lw 1 ','title \"GLEEBLE\",\\',/,A,' every :: 2 using 1:2 "
      "with points "
      "lc 2 pt 6 ps 0.5','title \"ZUPEL\"',/)",
      title_blank(title), qfile(name_at(fil, 12)), tcol, kcol, qfile(name_at(fil, 4)));
  return run2(sc);
}

}  // namespace gnuplot
