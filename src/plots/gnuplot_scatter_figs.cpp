/*
 * Writes gnuplot scripts for computed attenuation spectra, grain sizes, phase transformation and
 * grain-size distributions. Some functions pass the script to run2 or run3, the others end with
 * written. Several scripts draw the same picture twice, first on the current terminal and then
 * into an image file, which is why curve lists sit in helpers that are called twice. Names come
 * from one-based lists, and the position used differs between functions. Many paths are relative,
 * so gnuplot must start in the directory that holds ./Data and ./bin.
 */
#include "plots/gnuplot_scatter_figs.h"

#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "core/console.h"
#include "core/files.h"
#include "core/format.h"
#include "core/scratch.h"
#include "core/text.h"
#include "plots/gnuplot_figs_support.h"
#include "plots/gnuplot_runners.h"
#include "services/editbox_services.h"

namespace gnuplot {

namespace {

namespace fs = std::filesystem;
using figs::at;
using figs::written;

// One MHz per Hz, as the single-precision constant 1e-6 that names the
// frequency in the figure of gnuconfig3.
constexpr double kMHzPerHz = static_cast<double>(1.0e-6f);

// Draws seven curves, columns 2 to 8 against column 1. Each A in the format takes one copy of
// data, so adding a curve means adding an argument too. "every:: 29" starts at point 29, counted
// from 0, and so skips the rows before it. The last curve has no backslash, which ends the plot
// command.
void twelve_curves(Script& sc, const std::string& data) {
  sc.write(
      "(A,' every:: 29 using 1:2 lw 2 lt 1,\\',/,A,' every:: 29 using 1:3 lw 1 lt 2,\\',/,"
      "A,' every:: 29 using 1:4 lw 1 lt 3,\\',/,A,' every:: 29 using 1:5 lw 1 lt 4,\\',/,"
      "A,' every:: 29 using 1:6 lw 1 lt 5,\\',/,A,' every:: 29 using 1:7 lw 1 lt 8,\\',/,"
      "A,' every:: 29 using 1:8 lw 1 lt 9',/)",
      data, data, data, data, data, data, data);
}

// Draws columns 2 and 3 as the two separate grain sizes and column 4 as the bimodal curve. As in
// twelve_curves, the three A fields need three copies of data.
void bimodal_curves(Script& sc, const std::string& data) {
  sc.write(
      "(A,' using 1:2 title \"Grain Size(1)\"lw 2 lt -1,\\',/,A,' using 1:3 title \"Grain Size(2)\" lw 2 lt "
      "1,"
      "\\',/,A,' using 1:4 title \"Bimodal\" lw 2 lt 0',/)",
      data, data, data);
}

// One pass of the simulated-transformation sheet.
void transformation_pass(Script& sc) {
  // The multiplot is opened and closed inside this function because gnuplot refuses to change
  // terminal while one is active, and gnuconfig7 changes it between its two calls. Four half-size
  // panels fill the quarters of the page, placed by their origins: top left, top right, bottom
  // left, bottom right.
  sc.list("set multiplot");
  sc.list("set key bot right");
  sc.list("set xlabel \"Time (s)\"");
  sc.list("set style data lines");
  sc.list("set size 0.5,0.5");
  sc.list("set origin 0,0.5");
  sc.list("set title 'Phase fraction (JMAK)'");
  sc.list("set ylabel \"fraction of phase\" ");
  // Curve titles are taken from the first row of the tables, so those files need a header row. The
  // setting stays in force for the panels that follow.
  sc.list("set key autotitle columnheader");
  sc.list("plot \\");
  sc.list("'./Data/SIMUL/transg2a/frac_time.txt' using 1:2 lw 2 lt 1,\\");
  sc.list("'./Data/SIMUL/transg2a/frac_time.txt' using 1:3 lw 2 lt -1");
  sc.list("set size 0.5,0.5");
  sc.list("set origin 0.5,0.5");
  sc.list("set title 'Grain size '");
  sc.list("set ylabel \"Grain size (um)\" ");
  sc.list("plot \\");
  sc.list("'./Data/SIMUL/transg2a/Diam_time.txt' using 1:2 lw 2 lt 1,\\");
  sc.list("'./Data/SIMUL/transg2a/Diam_time.txt' using 1:3 lw 2 lt -1");
  sc.list("set size  0.5,0.5");
  sc.list("set origin 0,0");
  sc.list("set title 'Attenuation vs time '");
  sc.list("set ylabel \"Attenuation at 15MHz\" ");
  sc.list("plot \\");
  sc.list("'./Data/SIMUL/transg2a/Att_time.txt' using 1:2:3 lw 2 lt 1 ,\\");
  sc.list("'./Data/SIMUL/transg2a/Att_time.txt' using 1:4:5 lw 2 lt -1");
  sc.list("set size 0.5,0.5");
  sc.list("set origin 0.5,0");
  sc.list("set title 'Att total vs time '");
  sc.list("set ylabel \"Attenuation  at 15MHz\" ");
  sc.list("plot \\");
  sc.list("'./Data/SIMUL/transg2a/Atot_time.txt' using 1:2:3 lw 2 lt 1");
  sc.list("unset multiplot");
}

// Completes a plot command that the caller has begun with "plot \". The doubled quotes inside the
// format each produce one single quote in the script, so the file name arrives quoted. The file
// name is part of the format, so no arguments are passed.
void attenuation_curves(Script& sc) {
  sc.write(
      "('''./Data/SIMUL/grngro/Attaust_time.txt'' using 1:2 lw 2 ,\\',/,"
      "'''./Data/SIMUL/grngro/Attaust_time.txt'' using 1:3 lw 2 ,\\',/,"
      "'''./Data/SIMUL/grngro/Attaust_time.txt'' using 1:4 lw 2 ,\\',/,"
      "'''./Data/SIMUL/grngro/Attaust_time.txt'' using 1:5 lw 2 ,\\',/,"
      "'''./Data/SIMUL/grngro/Attaust_time.txt'' using 1:6 lw 2 ',/)");
}

// The time of a grain-growth step: the first number of its spectrum file.
// False (file named on the console) when the file is missing or its first
// item is not a number; the file is not created.
bool step_time(const std::string& name, double& time) {
  // The error code version of the test does not throw, so a path that cannot be examined is
  // treated like a missing file.
  std::error_code ec;
  std::optional<std::string> content;
  if (fs::is_regular_file(fs::path(name), ec)) content = rt::read_file(name);
  if (content) {
    std::string_view t = *content;
    // When the file has no line break, find returns npos and substr takes the whole text, so a
    // single unterminated line still works. A return of 0 from readl_str means a number was read.
    auto nl = t.find('\n');
    if (rt::readl_str(t.substr(0, nl), time) == 0) return true;
  }
  rt::outln(">> Error : no step time in " + name + ": step left out");
  return false;
}

// Label 1 is set again for every frame, so the new time replaces the old one. The second command
// changes only the position and keeps the text. "every::1" skips the first row, the one step_time
// reads the time from.
void spectrum_frame(Script& sc, const std::string& name, double time) {
  sc.write("('set label 1 \"Time = ',F7.1,' s\"')", time);
  sc.line("set label 1 at graph 0.02, 0.70 tc lt -1");
  sc.write("('plot ',A,' every::1 using 1:2 lw 2 lt -1')", qfile(name));
}

}  // namespace

int gnuconfig1(Names file1) {
  // The table is the second entry of file1, and the image takes its name plus ".jpeg", so it lands
  // beside the table.
  const std::string_view name = name_at(file1, 2);
  const std::string data = qfile(name);
  Script sc(rt::scratch("gnu_scr/plotcalcul1.sh"));
  // The whole script is one format in which a slash starts a new line. It has five A fields: the
  // output name, then the table once for each of columns 2 to 5.
  sc.write(
      "('set term jpeg',/,'set output ',A,/,'set logscale xy',/,'set xrange [0.01:1000] ',/,"
      "'set yrange [1e-8:1e1]',/,'set key bot right',/,'set size ratio 1.5',/,'set style data lines',/,"
      "'set key autotitle columnheader ',/,'set format xy ''1e%1.0T''',/,"
      "'set title \"NORMAT vs NORMFREQ long waves\"',/,'set xlabel \"X0L = K0L*Free Path\"',/,"
      "'set ylabel \"ATT *Free Path\" ',/,'plot \\',/,A,' using 1:2 lw 2 lt 1,\\',/,"
      "A,' using 1:3 lw 1 lt 0,\\',/,A,' using 1:4 lw 1 lt 0,\\',/,A,'  using 1:5 lw 1 lt 3',/,'exit')",
      qfile(std::string(name) + ".jpeg"), data, data, data, data);
  return run3(sc);
}

int gnuconfig9() {
  Script sc(rt::scratch("gnu_scr/plotcalcul9.sh"));
  // The curves are needed once for the current terminal and once for the jpeg, so both pictures
  // stay identical.
  auto curves = [&] {
    sc.line("'./Data/SIMUL/Numeric_sol/Long_waves_Attenuation.txt' using 1:2 lw 1 lt -1,\\");
    sc.line("'./Data/SIMUL/Numeric_sol/Long_waves_Attenuation.txt' using 1:3 lw 2 lt 1");
  };
  sc.list("set logscale xy");
  sc.list("set style data lines");
  sc.list("set key autotitle columnheader ");
  sc.list("set format xy '1e%1.0T'");
  sc.list("set title \"NORMAT vs NORMFREQ long waves\"");
  sc.list("set xlabel \"X0L = K0L*Free Path\"");
  sc.list("set ylabel \"ATT *Free Path\" ");
  sc.list("plot \\");
  curves();
  sc.list("set term jpeg");
  sc.list("set output \"./bin/gnu_scr/normatt_normfreq.jpeg\"");
  sc.list("plot \\");
  curves();
  return written(sc);
}

// Plots column 3 against column 1 and writes the image beside the table, named after it with
// ".png" added.
int gnuconfig2(double diagra, Names namefile) {
  const std::string_view name = name_at(namefile, 1);
  Script sc(rt::scratch("gnu_scr/plotcalcul2.sh"));
  // diagra is in metres and is shown in micrometres: 5.0e-5 gives " 50." in the title. F4.0 has
  // room for three digits and the point, so 999 is the largest size it can show.
  sc.write("('set title',' \"Expected Attenuation spectrum for D =',F4.0,'um\"')", diagra * 1.0e6);
  sc.list("set xlabel \"Frequency (MHz)\"");
  sc.list("set ylabel \"Attenuation (dB/mm)\" ");
  sc.list("set style data lines");
  sc.list("set key top left");
  sc.list("set size square");
  sc.list("set term png font \"Times, 23\" size 2000,750");
  sc.write("('set output ',A)", qfile(std::string(name) + ".png"));
  sc.write("('plot ',A,' us 1:3 lw 2 lt -1')", qfile(name));
  return run3(sc);
}

int gnuconfig12(double diagra, std::string_view namefile) {
  const std::string data = qfile(namefile);
  Script sc(rt::scratch("gnu_scr/plotcalcul12.sh"));
  sc.write("('set title','\"Expected Attenuation spectrum for D =',F4.0,'um\"')", diagra * 1.0e6);
  sc.list("set xlabel \"Frequency (MHz)\"");
  sc.list("set ylabel \"Attenuation (dB/mm)\" ");
  sc.list("set style data lines");
  sc.list("set key top left");
  sc.list("set logscale xy");
  sc.list("set key autotitle columnheader ");
  sc.list("plot \\");
  twelve_curves(sc, data);
  // Changing the terminal does not redraw anything, so the plot command has to be repeated in full
  // for the jpeg.
  sc.list("set term jpeg");
  // Trailing blanks are removed first, or they would end up between the name and ".jpeg".
  sc.write("('set outp ',A)", qfile(std::string(rt::trim(namefile)) + ".jpeg"));
  sc.list("plot \\");
  twelve_curves(sc, data);
  return written(sc);
}

int gnuconfig3(double f, Names namefile) {
  // The single-precision constant is slightly below 1e-6, so 15e6 Hz gives just under 15. The F3.0
  // fields below round it back to "15.".
  const double mhz = f * kMHzPerHz;
  // No columns are named, so gnuplot uses the first two. The command is kept as text because it is
  // written twice.
  const std::string plot = "plot " + qfile(name_at(namefile, 1)) + " lw 2 lt -1";
  Script sc(rt::scratch("gnu_scr/plotcalcul3.sh"));
  sc.write("('set title','\"Expected Attenuation at F =',F3.0,'MHz\"')", mhz);
  sc.list("set xlabel \"Grain size (um)\"");
  sc.list("set ylabel \"Attenuation (dB/mm)\" ");
  sc.list("set style data lines");
  sc.list("set size square");
  sc.list("set key top left");
  sc.list("set key autotitle columnheader ");
  sc.line(plot);
  sc.list("set term jpeg");
  // F3.0 keeps its decimal point, so 15 MHz gives the file name att_vs_grainsize_15.MHz.jpeg, and
  // 5 MHz puts a blank before the digit. Code that looks for this file must build the name the
  // same way. Only two digits fit.
  sc.write("('set outp \"./bin/gnu_scr/att_vs_grainsize_',F3.0,'MHz.jpeg\"')", mhz);
  sc.line(plot);
  return written(sc);
}

int gnuconfig4(Names namefile) {
  const std::string splot = "splot " + qfile(name_at(namefile, 1)) + " with points palette";
  Script sc(rt::scratch("gnu_scr/plotcalcul4.sh"));
  // gnuplot rescales the palette positions to the colour range, so green marks the middle of the
  // plotted values and not an attenuation of 2.5.
  sc.write(
      "('set title \"Expected Attenuation Surface\"',/,'set palette define (0 \"red\", 2.5 \"green\", 5 "
      "\"blue\")',/)");
  sc.list("set xlabel \"Grain size (um)\"");
  sc.list("set ylabel \"Frequency (MHz)\" ");
  sc.list("set zlabel \"Attenuation (dB/mm)\" ");
  sc.list("set ticslevel 0");
  sc.list("set key top left");
  sc.list("set key autotitle columnheader ");
  sc.line(splot);
  sc.list("set term jpeg");
  sc.line("set outp \"./bin/gnu_scr/att_surface.jpeg\"");
  sc.line(splot);
  return written(sc);
}

// The third span is not used. dg, fv and n must each hold at least two entries, one per grain
// population.
int gnuconfig10(std::span<const double> dg, std::span<const double> fv, std::span<const double>,
                std::span<const double> n, Names namefile) {
  const std::string_view name = name_at(namefile, 1);
  const std::string data = qfile(name);
  Script sc(rt::scratch("gnu_scr/plotcalcul10.sh"));
  sc.list("set style data lines");
  sc.list("set key top right");
  sc.line(" set title\" Expected attenuation spectrum \"");
  sc.list("set xlabel \"Frequency (MHz)\"");
  sc.list("set ylabel \"Attenuation (Db/mm)\" ");
  // Sizes go from metres to micrometres and fractions to percent: 2.0e-5 is shown as 20.0 um and
  // 0.25 as 25.0 %. The densities are not scaled; 1.5e12 prints as 0.15000E+13, which fills the 11
  // characters exactly.
  sc.write(
      "('set label 1 \"DG(1)=',F5.1,' um  DG(2)=',F5.1,' um \"',/,'set label 2 \"FV(1)=',F5.1,' %   FV(2)=',"
      "F5.1,' %\"',/,'set label 3 \"N(1)=',E11.5,' m-3 N(2) =',E11.5,' m-3\"',/)",
      at(dg, 1) * 1.0e6, at(dg, 2) * 1.0e6, at(fv, 1) * 100, at(fv, 2) * 100, at(n, 1), at(n, 2));
  // The texts were set without a place; these commands add the positions, stacked downwards from
  // the top left, and leave the texts alone.
  sc.write(
      "('set label 1 at graph 0.02, 0.95 tc lt -1',/,'set label 2 at graph 0.02, 0.90 tc lt -1',/,"
      "'set label 3 at graph 0.02, 0.85 tc lt -1',/)");
  sc.list("plot \\");
  bimodal_curves(sc, data);
  sc.list("set term jpeg");
  sc.write("(' set output ',A)", qfile(std::string(name) + ".jpeg"));
  sc.list("plot \\");
  bimodal_curves(sc, data);
  return written(sc);
}

int gnuconfig7() {
  Script sc(rt::scratch("gnu_scr/plotcalcul7.sh"));
  transformation_pass(sc);
  // Holds the screen picture until a key is pressed. Without it the script would go straight on to
  // the jpeg.
  sc.list("pause -1 \">> Press a key to continue...\"");
  sc.list("set term jpeg");
  sc.list("set output './bin/gnu_scr/trasg2a.jpeg'");
  transformation_pass(sc);
  return written(sc);
}

// Draws grain size on the left and attenuation on the right, both against time. The jpeg pass is
// written out separately because it is not a copy of the screen pass: it has titles, a logarithmic
// time axis and fixed y ranges.
int gnuconfig8bis() {
  Script sc(rt::scratch("gnu_scr/plotcalcul8bis.sh"));
  sc.list("set term wxt enhanced");
  sc.list("set multiplot");
  sc.list("set size 0.5,1.0");
  sc.list("set origin 0,0.0");
  sc.list("set xlabel \"Time, s \"");
  sc.list("set ylabel \"Grain size, {/Symbol m}m\"");
  sc.list("set style data lines");
  sc.list("set key top left");
  sc.list("set key autotitle columnheader");
  sc.line("plot \"./Data/SIMUL/grngro/RG_vs_Time.txt\" using 1:2  lw 2 lt -1 notitle");
  sc.list("set size 0.5,1.0");
  sc.list("set origin 0.5,0.0");
  sc.list("set xlabel \"Time, s\"");
  sc.list("set ylabel \"Attenuation, dB/mm\" ");
  sc.list("set key top right");
  sc.list("plot \\");
  attenuation_curves(sc);
  sc.list("unset multiplot");
  sc.list("pause -1 \">> Press a key to continue...\"");
  sc.list("set term jpeg");
  sc.list("set output './Data/SIMUL/grngro/grngro.jpeg'");
  sc.list("set multiplot");
  // Set once before the first jpeg panel, this applies to both panels, as nothing resets it.
  sc.list("set logscale x");
  sc.list("set size 0.5,1.0");
  sc.list("set origin 0,0.0");
  sc.list("set title 'Austenite grain size evolution'");
  sc.list("set xlabel \"Time \"");
  sc.list("set ylabel \"Grain size (um)\"");
  sc.list("set yrange [0:100]");
  sc.list("set style data lines");
  sc.list("set key top left");
  sc.list("set key autotitle columnheader");
  sc.list("plot './Data/SIMUL/grngro/RG_vs_Time.txt' using 1:2 lw 2 lt 1");
  sc.list("set size 0.5,1.0");
  sc.list("set origin 0.5,0.0");
  sc.list("set title 'Attenuation vs time'");
  sc.list("set xlabel \"Time (s)\"");
  sc.list("set ylabel \"Attenuation (dB/mm)\" ");
  // Must be set again here, or the attenuation panel would inherit the range 0 to 100 of the
  // grain-size panel.
  sc.list("set yrange [0:20]");
  sc.list("set key top right");
  sc.list("plot \\");
  attenuation_curves(sc);
  sc.list("unset multiplot");
  return written(sc);
}

// gnuconfig8 finds the spectrum files by this name, so the code that writes them must produce the
// same one.
std::string grngro_spectrum_name(int p) {
  std::string label;
  editbox::numfile(p, label);
  // This prefix is 33 characters long, so the cut to 35 keeps just two characters of the label.
  const std::string whole = "./Data/SIMUL/grngro/Attspectrum_(" + label;
  // Steps up to 99 keep the names their files have always had (35
  // characters, no extension); from 100 on the cut would repeat names.
  if (p <= 99) return std::string(rt::trim(rt::cut(whole, 35)));
  return std::string(rt::trim(whole));
}

// Reads the step times first, then writes one plot per usable step for the screen and the same
// plots again as frames of an animated gif. With timeend 3 and no file for step 2, both passes
// show steps 1 and 3. A timeend of 0 or less gives a script without frames.
int gnuconfig8(int timeend) {
  if (timeend > 999) {
    rt::outln(">> Error : " + std::to_string(timeend) +
              " grain-growth steps: spectrum files are named for 999 steps at most; no script written");
    return run_not_written;
  }
  // The steps whose spectrum file gives a time, in step order.
  struct Step {
    std::string name;
    double time;
  };
  // Collecting names and times once keeps the two passes in step and reports a missing file a
  // single time.
  std::vector<Step> steps;
  for (int p = 1; p <= timeend; ++p) {
    const std::string name = grngro_spectrum_name(p);
    double time = 0;
    if (step_time(name, time)) steps.push_back({name, time});
  }
  Script sc(rt::scratch("gnu_scr/plotcalcul8.sh"));
  sc.list("set title \"Attenuation spectrum\"");
  sc.list("set xlabel \"Frequency (MHz)\"");
  sc.list("set ylabel \"Attenuation (dB/mm)\" ");
  sc.list("set style data lines");
  sc.list("set key top left");
  sc.list("set size square");
  sc.list("set grid");
  sc.list("set key autotitle columnheader ");
  // Fixed ranges keep the axes still from frame to frame; automatic scaling would make them jump.
  sc.list("set yrange [0:10] ");
  sc.list("set xrange [0:40] ");
  for (const Step& s : steps) spectrum_frame(sc, s.name, s.time);
  // With this terminal each plot command adds a frame to the same file, so the output is set once,
  // before the loop.
  sc.list("set term gif animate size 640, 480");
  sc.list("set outp \"./Data/SIMUL/grngro/attspectrum.gif\"");
  for (const Step& s : steps) spectrum_frame(sc, s.name, s.time);
  return written(sc);
}

// Stacks three panels from the tables in entries 2, 3 and 4 of namefile, with the totals norm(1,1)
// to norm(1,3) as their labels. dist must be 1 or 2, since those branches also open the multiplot
// that the panels need. The unnamed int is not used.
int gnuconfig11(std::span<const double> dg, std::span<const double> sd, std::span<const double> w, int dist,
                int, const rt::Array2<double>& norm, Names namefile) {
  auto curve = [](Script& sc, std::string_view file) {
    sc.write("(A,' every ::23 using 1:2 notitle lw 2 lt -1 ')", qfile(file));
  };
  Script sc(rt::scratch("gnu_scr/plotcalcul11.sh"));
  sc.list("set term wxt size 500,600");
  sc.list("set style data lines");
  sc.list("set format y \"%7.1e\" ");
  sc.list("set format x \"%7.1e\" ");
  sc.list("set size 0.95,0.31");
  sc.list("set xlabel \"\"");
  // Case 1 prints dg(1) as passed and makes the x axis logarithmic. Case 2 multiplies dg(1) and
  // w(1) by 1e6, so they must come in metres: 2.0e-5 is shown as 20.00.
  if (dist == 1) {
    sc.write("('set multiplot title \"Distribution','_DG=',F7.1,'_SD=',F5.2,'\"')", at(dg, 1), at(sd, 1));
    sc.list("set logscale x");
    sc.write("('set label 3 \" Sum. = ',F8.5,'\"',/)", norm(1, 1));
  } else if (dist == 2) {
    sc.write("('set multiplot title \"Distribution','_DG=',F5.2,'_W=',F5.2,'\"')", at(dg, 1) * 1.0e6,
             at(w, 1) * 1.0e6);
    sc.write("('set label 3 \" Sum. = ',F8.5,'\"',/)", norm(1, 1));
  }
  // The position is given once and holds for all three panels, since later commands replace only
  // the text of label 3.
  sc.write("('set label 3 at graph 0.02, 0.85 tc lt -1',/)");
  sc.list("set origin 0,0.65");
  sc.list("set ylabel \"Probability Density\" ");
  sc.list("plot \\");
  curve(sc, name_at(namefile, 2));
  sc.list("set origin 0,0.35");
  sc.list("set size 0.95,0.31");
  sc.list("set ylabel \"Number density \" ");
  sc.write("('set label 3 \" Total #. = ',D11.4,'\"',/)", norm(1, 2));
  sc.list("plot \\");
  curve(sc, name_at(namefile, 3));
  sc.list("set origin 0,0.0");
  // The bottom panel is slightly taller than the other two because it alone carries the x axis
  // title, which was set empty at the start.
  sc.list("set size 0.95,0.36");
  sc.list("set ylabel \"Volume fraction\" ");
  sc.write("('set label 3 \" Sum. = ',F8.5,'\"',/)", norm(1, 3));
  sc.list("set xlabel \"Grain size (um)\"");
  sc.list("set xtics");
  sc.list("plot \\");
  curve(sc, name_at(namefile, 4));
  sc.list("set nomultiplot ");
  return run2(sc);
}

// Compares the attenuation for a log-normal distribution, column 2, with that for a single grain
// size, column 3. The script sets neither terminal nor output, so it names no image file. dist
// must be 1 or 2 for the labels to have a text; the scaling by case is the same as in gnuconfig11.
int gnuconfig11bis(std::span<const double> dg, std::span<const double> sd, std::span<const double> w,
                   int dist, Names namefile) {
  const std::string data = qfile(name_at(namefile, 2));
  Script sc(rt::scratch("gnu_scr/plotcalcul11bis.sh"));
  sc.list(" ");
  sc.list("set style data lines");
  sc.list("set key top left");
  if (dist == 1) {
    sc.write("('set label 1 \"DG(1)=',F5.1,' [um] \"',/,'set label 2 \"SD(1)=',F5.2,' \"')", at(dg, 1),
             at(sd, 1));
  } else if (dist == 2) {
    sc.write("('set label 1 \"DG(I)=',F5.1,'[um] \"',/,'set label 2 \"W(I)=',F5.2,'[um] \"')",
             at(dg, 1) * 1.0e6, at(w, 1) * 1.0e6);
  }
  sc.write("('set label 1 at graph 0.1, 0.75 tc lt -1',/,'set label 2 at graph 0.1, 0.65 tc lt -1')");
  sc.list(" ");
  sc.line(" set title\" Expected Attenuation Spectrum \"");
  sc.list("set xlabel \"Frequency (MHz)\"");
  sc.list("set ylabel \"Attenuation (dB/mm)\" ");
  sc.list("plot \\");
  sc.write(
      "(A,' using 1:2 lw 3 lt -1 title ','\"Log Normal Distribution (DG,SD)\",\\',/,"
      "A,' using 1:3 lw 2 lt 0 lc 3 title ','\"Homogeneous Grain size (DG)\" ')",
      data, data);
  return run2(sc);
}

}  // namespace gnuplot
