/*
 * Builds the gnuplot scripts for the weld and cooling figures from table names and a few process
 * values. Small writers each add one panel or figure, and the public functions string them
 * together: the microstructure sheet is written once for postscript and, in gnuconfig42, again for
 * a window. Settings in gnuplot persist from one plot to the next, so the panel writers depend on
 * their order and undo labels, objects and scales that must not carry over. gnuconfig40 and
 * gnuconfig51 also run their script; the others only write it.
 */
#include "plots/gnuplot_weld_figs.h"

#include <string>
#include <vector>

#include "core/console.h"
#include "core/process.h"
#include "core/scratch.h"
#include "core/text.h"
#include "plots/gnuplot_figs_support.h"
#include "plots/gnuplot_runners.h"

namespace gnuplot {

namespace {

using figs::at;
using figs::text;
using figs::written;

constexpr std::string_view kPause = "pause -1 '>> Press a key to continue...'";
// The single quotes are part of the text, so these names go into a plot command as they are,
// without qfile.
constexpr std::string_view kFractionTable = "'./MAP_VAPH/vaph/micro/fraction_transformed.txt'";
constexpr std::string_view kTransitionTable = "'./MAP_VAPH/vaph/micro/coord_transition.txt'";

// ------------------------------------------------------- microstructure sheet

struct Weld {
  // Filled by position in gnuconfig42 and gnuconfig43. All six are doubles, so the compiler cannot
  // notice two values in the wrong order.
  double heat_input, ti8_5, t0, mz, haz, intreg;
  // False leaves the intreg line out of the script; gnuconfig43 then passes 0.0 only to fill the
  // place.
  bool with_intreg;
};

// The sheet variables: lengths in mm, preheat in C (273, not 273.15).
void variables(Script& sc, const Weld& w) {
  // The panels use mz and haz by name in ranges, rectangles and column formulas, so these lines
  // must come before the first panel.
  sc.write("('mz = ',F7.3)", 1000 * w.mz);
  sc.write("('haz = ',F7.3)", 1000 * w.haz);
  sc.write("('hi =  ',F7.3)", w.heat_input);
  sc.write("('t85 = ',F7.3)", w.ti8_5);
  sc.write("('T0 = ',F7.3)", w.t0 - 273);
  // gnuplot does the sum, so haz must already be defined. With haz = 2 mm and intreg = 0.001 m the
  // variable becomes 3 mm.
  if (w.with_intreg) sc.write("('intreg = haz+',F7.3)", 1000 * w.intreg);
}

// A panel of text only. Border, tics and grid are switched off here and switched on again by
// peak_panel, which has to follow.
void conditions_panel(Script& sc, const Weld& w) {
  sc.line("set origin 0.02,0.55");
  sc.line("set size 0.4,0.45");
  sc.line("unset border");
  sc.line("unset tics");
  sc.line("unset grid");
  sc.line("set yrange [0:100]");
  sc.line("set label 7 \"{/=20 Rosenthal simulation :}\" at graph 0.20,graph 0.9");
  sc.line("set label 1 \"{/=15 Conditions :}\" at graph 0.20,graph 0.7");
  sc.write("('set label 2 \"{/=13  Heat Input = ',F7.3,' kJ/mm}\" ','at graph 0.20,graph 0.6')",
           w.heat_input);
  sc.write("('set label 3 \"{/=13  t_8_0_0_-_>_5_0_0 = ',F7.3,' s}\" ','at graph 0.20,graph 0.5')", w.ti8_5);
  sc.write("('set label 4 \"{/=13  PreHeat Temp = ',F7.3,' C}\" ','at graph 0.20,graph 0.4')", w.t0 - 273);
  sc.write("('set label 5 \"{/=13  Fusion Zone Thickness = ',F7.3,' mm}\" ','at graph 0.20,graph 0.3')",
           1000 * w.mz);
  sc.write("('set label 6 \"{/=13  HAZ Thickness = ',F7.3,' mm}\" ','at graph 0.20,graph 0.2')",
           1000 * w.haz);
  // Labels appear only when something is plotted. The constant -1 lies below the y range of 0 to
  // 100, so the plot shows the labels and no curve.
  sc.line("plot -1 notitle");
  // Without this, the numbered labels would be drawn again in the next panel.
  sc.line("unset label");
}

// Draws peak temperature against distance. It sets no origin or size and so takes the second cell
// of the 2 by 2 layout. The flag window selects the look for the screen; false selects the
// postscript look.
void peak_panel(Script& sc, const std::string& peak, bool window) {
  sc.line("set border");
  sc.line("set grid front");
  sc.line("set tics");
  sc.line("set xlabel \"R(mm) Dist. from fusion line\"");
  sc.line("set x2label \"R(mm) Dist. from center Line\"");
  sc.line("set ylabel \"Temperature (C)\"");
  sc.line("set y2label \" \"");
  sc.line("set x2tics");
  sc.line("set xrange [-2:10]");
  // The upper axis is the lower one shifted by mz, so both describe the same points: with mz = 3
  // the lower axis runs from -2 to 10 and the upper from 1 to 13.
  sc.line("set x2range [mz-2:10+mz]");
  sc.line("set yrange [350:1600]");
  // Zero is the fusion line. This band covers the mz before it and the next one the haz after it;
  // both lie behind the curve and fill the graph's height.
  sc.line("set object 3 rect from -mz,graph 0 to 0,graph 1 back fc rgb \"#FFFF33\" fillstyle pattern 3");
  sc.line("set object 4 rect from 0,graph 0 to haz,graph 1 back fc rgb \"#33FF00\" fillstyle pattern 2");
  sc.line(window ? "set object 6 rect from -1.5,400 to -0.8,800 front fc rgb \"white\" fillstyle pattern 6"
                 : "set object 6 rect from -1.5,400 to -0.8,750 front fc rgb \"white\" fillstyle pattern 6");
  sc.line("set object 7 rect from 0.8,400 to 1.5,700 front fc rgb \"white\" fillstyle pattern 6");
  sc.line("set label 8 \"Fusion Z\" at -1.1,410 rotate front");
  sc.line("set label 9 \" H A Z \" at 1.2,410 rotate front");
  // On screen the key entry is drawn by hand, as a short headless arrow beside a label, and the
  // curve has no title. The postscript sheet uses the ordinary key.
  if (window) {
    sc.line("set style arrow 9 nohead ls 1 lc 1 lw 3");
    sc.line("set arrow 9 from graph 0.83,0.85 to graph 0.93,0.85 as 9");
    sc.line("set label 15 \"Peak Temperature\" at graph 0.42,0.850");
    sc.line("plot " + peak + " using ($3-mz):2  with line lw 2 lt -1 lc 1 notitle");
  } else {
    sc.line("plot " + peak + " using ($3-mz):2  with line lw 2 lt -1 lc 1 title \"Peak Temperature\"");
  }
  // The tags set above, such as label 8 and object 3, would otherwise show up in the fraction
  // panel, which adds its own.
  sc.line("unset label");
  sc.line("unset object");
  sc.line("unset arrow");
}

// Draws the phase fractions as filled areas and the temperature of column 5 on the right axis.
// Everything is shifted by mz, so x = 0 is the fusion line.
void fraction_panel(Script& sc, const std::string& micro, bool window) {
  sc.line("set origin 0.02,0.02");
  sc.line("set size 0.48,0.55");
  sc.line("set y2label \"T_S  Transformation Temperature (C)\"");
  sc.line("set y2tics");
  sc.line("set xlabel \"Distance from the fusion line (mm)\"");
  sc.line("set ylabel \"Fraction (%)\"");
  sc.line("set xrange [0:3]");
  sc.line("set yrange [0:100]");
  sc.line("set y2range [500:700]");
  sc.line("set key top out hor");
  sc.line("set rmargin 6");
  // This short line is the hand-made key entry for the T_S curve, so its style has to match the
  // one given to column 5 at the end of the plot command.
  sc.line(window ? "set style arrow 7 nohead ls 0 lc 1 lw 3" : "set style arrow 7 nohead ls 1 lc 1 lw 6");
  // Screen coordinates place the key entries above the panel, which ends at 0.02 + 0.55 = 0.57 of
  // the sheet height.
  sc.line("set arrow 7 from screen 0.20,0.59 to screen 0.24,0.59 as 7");
  sc.line("set label 10 \"T_S\" at screen 0.25,0.59");
  sc.line(
      "set object 11 rect from screen 0.40,0.58 to screen 0.44,0.59 fc rgb \"#999999\" fillstyle pattern 3");
  sc.line("set label 12 \"Base Material\" at screen 0.30,0.59");
  sc.line(
      "set object 12 rect from -haz,graph 0 to graph 1,graph 1 back fc rgb \"#999999\" fillstyle pattern 3");
  // Common start of each curve below, which adds its own y column or formula. The mz in it is the
  // script variable in mm, not a C++ value.
  const std::string x = micro + " using ($1-  mz):";
  sc.line("plot \\");
  // Fills are painted in the order listed, so column 7 alone comes after the two sums that contain
  // it and stays visible on top of them.
  sc.line(x + "($7+$6) with filledcurves x1 fs pattern 6 lc rgb \"#0066CC\" title \"{/Symbol a}\",\\");
  sc.line(x + "($7+$8) with filledcurves x1 fs pattern 7 lc rgb \"#FF0000\" title \"{/Symbol a}_B\",\\");
  sc.line(x + "7 with filledcurves x1 fs pattern 2 lc rgb \"#33FF00\" title \" {/Symbol a}_G_B \",\\");
  // Filled from the upper edge downwards: a value of 4 in column 9 shades the band from 96 to 100.
  sc.line(x + "(100-$9) with filledcurves x2 fs pattern 1 lc rgb \"#000000\" title \" M/A\",\\");
  // Each of these curves ends with a comma and a continuation, since another always follows. The
  // temperature curve after the two loops has none and closes the command.
  for (std::string_view b : {"($7+$6)", "($7+$8)", "7", "(100-$9)"})
    sc.line(x + std::string(b) + " with points pt 4 lc -1 ps 0.4 notitle,\\");
  for (std::string_view b : {"($7+$6)", "($7+$8)", "7"})
    sc.line(x + std::string(b) + " with lines lt -1 lw 1 notitle,\\");
  sc.line(x + (window ? "5 axes x1y2 w lines ls 0 lc 1 lw 3 notitle"
                      : "5 axes x1y2 w lines ls 1 lc 1 lw 6 notitle"));
  sc.line("unset label");
  sc.line("unset object");
  sc.line("unset arrow");
}

// Plots column 3 on the left axis and column 4 on the right. The right-hand tics and the key
// position are still those set by fraction_panel, so this panel comes after it.
void grain_panel(Script& sc, const std::string& micro) {
  sc.line("set origin 0.55,0.02");
  sc.line("set size 0.45,0.45");
  sc.line("set xlabel \"Distance from the fusion line (mm)\"");
  sc.line("set ylabel \"d_{/Symbol g} Austenite grain size ({/Symbol m}m)\"");
  sc.line("set y2label \" C_N_b in austenite (at.ppm)\"");
  sc.line("set rmargin 10");
  sc.line("set xrange [0:3]");
  sc.line("set yrange [0:100]");
  sc.line("set y2range [0:250]");
  sc.line("plot \\");
  sc.line(micro +
          " using ($1-  mz):3 axes x1y1 w linespoints pt 4 lc -1  ps 0.5 title \" d_{/Symbol g}\",\\");
  sc.line(micro + " using ($1-  mz):4 axes x1y2 w linespoints pt 2 lc  1  ps 0.5 title \"  C_N_b\"");
}

// Steps 1 to 6: the postscript sheet.
void postscript_sheet(Script& sc, std::string_view lname, std::string_view hname, const Weld& w) {
  const std::string micro = qfile(lname), peak = qfile(hname);
  sc.line("#");
  sc.write("('set terminal postscript enhanced \"Helvetica\" 11',/)");
  // The suffix is added to the whole trimmed name, so weld.txt gives weld.txt.ps.
  sc.write("('set output ',A,/)", qfile(std::string(rt::trim(lname)) + ".ps"));
  sc.line("set multiplot  layout 2,2 title \" \"");
  variables(sc, w);
  // The call order fills the sheet: conditions and peak temperature in the upper row, fractions
  // and grain size in the lower.
  conditions_panel(sc, w);
  peak_panel(sc, peak, false);
  fraction_panel(sc, micro, false);
  grain_panel(sc, micro);
  sc.line("unset multiplot");
}

// ------------------------------------------------------------ fraction plots

void temperature_figure(Script& sc) {
  // Sets labels, right-hand tics and key itself, but leaves size, grid and scales to the caller.
  sc.line("set xlabel \"Time(s)\"");
  sc.line("set ylabel \"Temperature (C)\"");
  sc.line("set y2label \"Cooling rate (C/s)\"");
  sc.line("set y2tics");
  sc.line("set key bottom left");
  sc.line("plot " + std::string(kFractionTable) +
          " using 1:2 axis x1y1 with lines lw 2 lc -1 title \"Temperature\", " + std::string(kFractionTable) +
          " using 1:4 axis x1y2 with lines lw 2 lc 1 title \"Cooling rate\"");
}

void transformed_figure(Script& sc) {
  sc.line("set xlabel \"Temperature(C)\"");
  sc.line("set ylabel \"Fraction transformed\"");
  // A blank label and no right-hand tics remove what temperature_figure set; this figure uses the
  // left axis only.
  sc.line("set y2label \" \"");
  sc.line("unset y2tics");
  sc.line("set key top right");
  sc.line("plot " + std::string(kFractionTable) + " using 2:3 with lines lw 2 lc -1  notitle, " +
          std::string(kTransitionTable) + " using 1:2 with points pt 7 lc 1 ps 1  notitle");
}

}  // namespace

int gnuconfig67(std::string_view jname) {
  Script sc(rt::scratch("gnu_scr/plotcalcul67.sh"));
  sc.list("set term wxt size 600,600");
  sc.list("set xlabel \"Dist. Fusion. Line (mm)\"");
  sc.list("set ylabel \"Time (s)\"");
  sc.list("set size square");
  // The positions 0 to 10 are relative, since gnuplot stretches them over the colour range: 4 is
  // the colour at 40 percent of it.
  sc.list(
      "set palette defined (0 \"#ffffff\", 2 \"#0000ff\", 4 \"#66ff66\", 6 \"#ffff00\", 8 \"#ff9900\", 10 "
      "\"#ff0000\")");
  sc.list("set yrange [0:40]");
  sc.list("set zrange [400:1600]");
  sc.list("set grid front");
  // The map view looks straight down on the splot, so the third column shows only as the colour of
  // each point.
  sc.list("set pm3d map");
  sc.list("set nokey");
  sc.line("set title \"Rosenthal scenario\"");
  sc.line("splot " + qfile(jname) + " using 1:2:3 with points pt 7 ps 0.8 palette title \"\"");
  return written(sc);
}

int gnuconfig41(std::string_view fname, std::string_view gname, std::string_view hname) {
  const std::string f = qfile(fname), g = qfile(gname), h = qfile(hname);
  // Three curves from one table, columns 2, 15 and 29 over column 1; used for both the
  // temperatures and their derivatives.
  auto three = [](const std::string& t) {
    return "plot " + t + " using 1:2 with line lw 2  notitle, " + t +
           " using 1:15 with line lw 2  notitle, " + t + " using 1:29 with line lw 2  notitle";
  };
  Script sc(rt::scratch("gnu_scr/plotcalcul41.sh"));
  sc.line("set term wxt 1 title \"Peak Temperature (C)\"");
  sc.line("set size square");
  sc.line("set grid");
  sc.line("set xrange [0:30]");
  sc.line("set xlabel \"R(mm) Dist. from center Line\"");
  sc.line("set ylabel \"Temperature (C)\"");
  sc.line("plot " + f + " using 3:2 with line lw 2 lt -1 notitle ");
  sc.line("set term wxt 2 title \"Temperature profile\"");
  sc.line("set xrange [0:40]");
  sc.line("set xlabel \"Time(s)\"");
  sc.line("set ylabel \"Temperature (C)\"");
  sc.line(three(g));
  // The time range and x label of the second window stay in force here; only the y label changes.
  sc.line("set term wxt 3 title \"Temperature Derivative dT/dt\"");
  sc.line("set ylabel \"dT/dt (C/s)\"");
  sc.line(three(h));
  return written(sc);
}

int gnuconfig42(std::string_view lname, std::string_view, std::string_view hname, double heat_input,
                double ti8_5, double t0, double mz, double haz, double intreg) {
  const Weld w{heat_input, ti8_5, t0, mz, haz, intreg, true};
  const std::string micro = qfile(lname), peak = qfile(hname);
  Script sc(rt::scratch("gnu_scr/plotcalcul42.sh"));
  postscript_sheet(sc, lname, hname, w);
  sc.write("('set terminal wxt enhanced \"Helvetica\" size 950,700',/)");
  sc.write("('set multiplot layout 2,2 title \" \"',/)");
  // Written a second time for the window sheet with the same values as in the postscript part.
  variables(sc, w);
  // The postscript sheet ended with right-hand tics and a label, which would otherwise carry over
  // into the first panels of the window.
  sc.line("unset y2tics");
  sc.line("unset y2label");
  conditions_panel(sc, w);
  peak_panel(sc, peak, true);
  fraction_panel(sc, micro, true);
  grain_panel(sc, micro);
  sc.line("unset multiplot");
  sc.line("pause -1");
  return written(sc);
}

int gnuconfig43(std::string_view lname, std::string_view, std::string_view hname, double heat_input,
                double ti8_5, double t0, double mz, double haz) {
  // gnuconfig42 writes to this same path, so a script must be run before the other function is
  // called.
  Script sc(rt::scratch("gnu_scr/plotcalcul42.sh"));
  postscript_sheet(sc, lname, hname, {heat_input, ti8_5, t0, mz, haz, 0.0, false});
  sc.line("#");
  sc.line("#");
  return written(sc);
}

int gnuconfig37() {
  Script sc(rt::scratch("gnu_scr/plotcalcul37.sh"));
  sc.write("('set term wxt 1 title ','\"Temperature profile \"')");
  sc.line("set size square");
  sc.line("set grid");
  // temperature_figure comes first because transformed_figure switches off the right-hand axis it
  // sets up.
  temperature_figure(sc);
  sc.write("('set term wxt 2 title ','\"Expected fraction transformed \"')");
  transformed_figure(sc);
  sc.list(kPause);
  return written(sc);
}

int gnuconfig40(std::string_view fil, int m, int s) {
  const std::string data = qfile(fil);
  // Points are counted from 0, so the curves start at the third point of the table and run to
  // point m inclusive.
  const std::string part = data + text("(' every::2::',I10)", m);
  Script sc(rt::scratch("gnu_scr/plotcalcul40.sh"));
  sc.line("# Plot config file " + rt::scratch("gnu_scr/plotcalcul40.sh"));
  sc.line("set term wxt 1 size 1000,700");
  // Six cells for the six plot commands that follow, filled in the order written.
  sc.line("set multiplot layout 2,3");
  sc.line("set size square");
  sc.line("set grid");
  sc.line("set xlabel \"Time(s)\"");
  sc.line("set ylabel \"Temperature (C)\"");
  sc.line("set key bottom center");
  sc.line("plot " + data + " using 1:2 with lines lt -1 lw 1.5 title \"Temperature\"");
  // The flag more adds the comma and continuation; the last curve of a plot command must pass
  // false.
  auto curve = [&](std::string_view u, int lt, std::string_view title, bool more) {
    return part + " using " + std::string(u) + " with lines lt " + std::to_string(lt) + " lw 1.5 title \"" +
           std::string(title) + "\"" + (more ? ",\\" : "");
  };
  sc.line("set ylabel \"Fraction (*1e-5)\"");
  sc.line("set key bottom right");
  sc.line("plot \\");
  // The factor matches the axis label: a fraction of 0.00003 is drawn as 3. Below, 1E6 turns a
  // weight fraction into ppm and 1E9 metres into nm.
  sc.line(curve("1:($3*1E5)", -1, "TiN", true));
  sc.line(curve("1:($5*1E5)", 1, "NbC1", true));
  sc.line(curve("1:($7*1E5)", 2, "NbC2", false));
  sc.line("set ylabel \"Matrix concentation (wt.ppm)\"");
  // Stays on for the radius panel as well, until the grain size panel unsets it.
  sc.line("set logscale y");
  sc.line("set yrange [10:1000]");
  sc.line("plot " + curve("1:($13*1E6)", 3, "Nb", false));
  sc.line("set ylabel \"Radius (nm)\"");
  sc.line("set yrange [*:*]");
  sc.line("plot \\");
  sc.line(curve("1:($4*1E9)", -1, "TiN", true));
  sc.line(curve("1:($6*1E9)", 1, "NbC1", true));
  sc.line(curve("1:($8*1E9)", 2, "NbC2", false));
  sc.line("set ylabel \"Grain size (um)\"");
  sc.line("unset logscale y");
  sc.line("set key bottom right");
  sc.line("plot " + curve("1:10", -1, "Grain size", false));
  sc.line("set ylabel \"Wr (wt.)\"");
  sc.line("set logscale y");
  sc.line("set yrange [1e-6:1e-2]");
  sc.line("plot \\");
  sc.line(curve("1:($15*1E0)", -1, "Ti", true));
  sc.line(curve("1:($16*1E0)", 1, "Nb1", true));
  sc.line(curve("1:($17*1E0)", 2, "Nb2", false));
  sc.line("unset multiplot ");
  if (s == 1) {
    sc.write("('set term wxt 2 size 400,700 title ','\"Temperature profile \"')");
    sc.line("set multiplot layout 2,1");
    // The last panel left a logarithmic axis from 1e-6 to 1e-2; both settings must go before
    // temperatures are plotted.
    sc.line("unset logscale y");
    sc.line("set yrange [*:*]");
    temperature_figure(sc);
    transformed_figure(sc);
    sc.line("unset multiplot ");
  }
  sc.list(kPause);
  return run2(sc);
}

int gnuconfig51(std::string_view fil) {
  const std::string data = qfile(fil);
  Script sc(rt::scratch("gnu_scr/plotcalcul51.sh"));
  sc.write("('set term wxt',' title ',A)", q(fil));
  sc.line("set size square");
  sc.line("set xlabel \"Temperature (C)\"");
  sc.line("set ylabel \"Fraction tranformed\"");
  sc.line("set grid");
  // Column 2, the temperature, is on x and column 4 on y.
  sc.line("plot " + data + " using 2:4 w l lt -1 notitle ");
  return run2(sc);
}

int gnuconfig29(Names fil, int step) {
  // The step is written in a field two characters wide, which limits it to 99. The check comes
  // before the script is opened, so a bad step writes nothing.
  if (step < 0 || step > 99) {
    rt::outln(">> Error : first point " + std::to_string(step) + " is not one of 0 to 99; no script written");
    return run_not_written;
  }
  const std::string data = qfile(name_at(fil, 5));
  Script sc(rt::scratch("gnu_scr/plotcalcul29.sh"));
  sc.line("set term wxt 1 title \"Temperature profile\"");
  sc.line("set xlabel \"Time (s)\"");
  sc.line("set ylabel \"Temperature (C)\"");
  sc.line("set key bottom right");
  // Points count from 0, so step 5 leaves out the first five points.
  sc.write("('plot ',A,' using 1:2 every::',1I2,' with line lt -1 ','lw 2 notitle')", data, step);
  sc.line("set term wxt 2 title \"Derivative\"");
  sc.line("set ylabel \"dT/dt (C/s)\"");
  sc.write("('plot ',A,' using 1:3 every::',1I2,' with line lt -1 ','lw 2 notitle')", data, step);
  sc.list(kPause);
  return written(sc);
}

int gnuconfig26(std::span<const double> cnb, std::span<const double> cr) {
  // The curve texts are kept because the same plot command is written twice, for the window and
  // for the picture.
  std::vector<std::string> curves;
  for (int i = 1; i <= 2; ++i)
    for (int j = 1; j <= 4; ++j) {
      // The F formats keep the decimal point, so 400 ppm and 10 C/s give DeltaT_400.ppm10.Cs.txt;
      // the tables must carry such names.
      const std::string name =
          text("('./MAP_VAPH/vaph/DeltaT_',F4.0,'ppm',F3.0,'Cs.txt')", at(cnb, i), at(cr, j));
      // Only the eighth curve goes without the continuation, which ends the plot command.
      const bool last = i == 2 && j == 4;
      curves.push_back(text("(A,' using 1:2 with lines lw 2 title \"',F4.0,'ppm ',F4.0,'C/s\"',A)",
                            qfile(name), at(cnb, i), at(cr, j), last ? "" : " ,\\"));
    }
  Script sc(rt::scratch("gnu_scr/plotcalcul26.sh"));
  sc.line("set term wxt 1 title \"Start temperature ferrite reaction X80\"");
  sc.line("set xlabel \"D (um)\"");
  sc.line("set ylabel \"TAe3 - Ts  (C)\"");
  sc.line("set key top left");
  sc.line("set size square");
  sc.line("set logscale x");
  sc.line("plot \\");
  for (const std::string& c : curves) sc.line(c);
  // The pause stands before the change of terminal, so the picture is written only after the key
  // press.
  sc.list(kPause);
  sc.line("set term jpeg");
  sc.line("set output \"./MAP_VAPH/vaph/Start_temp_ferr_react_X80.jpeg\"");
  sc.line("plot \\");
  for (const std::string& c : curves) sc.line(c);
  return written(sc);
}

}  // namespace gnuplot
