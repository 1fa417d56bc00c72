/*
 * Turns a distribution table into gnuplot scripts, runs them and judges the outcome by the files
 * gnuplot left behind. The helpers each append one part of a sheet to a Script; gnuplot settings
 * and the current multiplot cell carry over between parts, so the order of the calls fixes both
 * layout and axes. A fitted m and s come back through a print file, either as proof that the fit
 * worked or as a value to return. gnuconfig882_bis needs two runs in a row, because the peak found
 * in the first one's table is written into the second script.
 */
#include "plots/gnuplot_stats_figs.h"

#include <filesystem>
#include <string>
#include <system_error>

#include "core/console.h"
#include "core/scratch.h"
#include "core/text.h"
#include "plots/gnuplot_figs_support.h"
#include "plots/gnuplot_readback.h"
#include "plots/gnuplot_runners.h"

namespace gnuplot {

namespace {

namespace fs = std::filesystem;

// The script name of gnuconfig881, gnuconfig882 and gnuconfig88, so their calls must not overlap.
// These three paths are set once, at static initialisation, while gnuconfig882_bis asks
// rt::scratch for its script names at each call.
const std::string kSheetScript = rt::scratch("gnu_scr/plotcalcul88c.sh");
const std::string kLibsTable = rt::scratch("tmp/temp_libs.txt");
const std::string kLibsPrint = rt::scratch("tmp/temp_libs1.txt");

// True for a file that holds something (a failed plot leaves an empty one).
bool written_image(std::string_view name) {
  std::error_code ec;
  const fs::path p(std::string(rt::trim(name)));
  // The regular-file test has to come first: file_size with an error code answers a failure with
  // the largest uintmax_t, which would pass as greater than 0 for a missing file.
  return fs::is_regular_file(p, ec) && fs::file_size(p, ec) > 0;
}

// The completion line, only for an image that was made: the png holds
// something (gnuplot leaves an empty multiplot page behind when a fit fails)
// and the run shows that its plots were drawn.
void image_created(std::string_view png, bool drawn) {
  if (drawn && written_image(png)) rt::outf("(/,'>> Image created in :',A)", rt::trim(png));
}

// The lognormal density; pi as gnuplot's constant or as the literal 3.14159.
std::string lognormal(bool literal_pi) {
  return literal_pi ? "y(x) = 1/(sqrt(2*3.14159*s**2)*x)*exp(-(log(x)-m)**2/(2*s**2))"
                    : "y(x) = 1/(sqrt(2*pi*s**2)*x)*exp(-(log(x)-m)**2/(2*s**2))";
}

// x is left to the data, since a logarithmic axis cannot start at 0, while the y axis does start
// there. The 1000 samples are for the curve y(x), which looks angular at gnuplot's default of 100.
void ranges881(Script& sc, bool log_x) {
  sc.line("set xrange [*:*]");
  sc.line("set yrange [0:*]");
  if (log_x) sc.line("set logscale x");
  sc.line("set sample 1000");
}

// The coefficients of the two cumulative forms 1 - exp(-m x^s) go to lines 2
// and 3 of the print file as fixed pairs, the number curve's 0.01 0.01 and
// the volume curve's 0.001 0.001: they are not fitted (a fit from these
// starting values does not converge on ordinary grain data and would leave
// the lines unreadable).
void cumulative_pairs(Script& sc) {
  sc.line("m1 = 0.01");
  sc.line("s1 = 0.01");
  sc.line("print m1,s1");
  sc.line("m2 = 0.001");
  sc.line("s2 = 0.001");
  sc.line("print m2,s2");
}

// half moves each point from the lower bound of its bin to the centre: with bin = 5 a row at 20 is
// drawn at 22.5. The records from "plot \" to the y(x) line form one gnuplot command, so nothing
// may be written between them. y(x) must already be defined, with m and s fitted.
void density_panel(Script& sc, const std::string& data, double half, std::string_view style) {
  sc.line("set ylabel \"Density Function\"");
  sc.line("plot \\");
  sc.write("(A,' u ($1+',F15.8,'):4 with points pt 6 lc 1 ',A,' title \"Frequency\",\\')", data, half, style);
  sc.line("y(x) w l lw 2 lc -1 notitle");
}

// Changes the key position and the y range for its own cell and sets both back at the end, because
// fraction_panels or another panel may follow in the same multiplot. With half_line a third curve
// follows, so the "Volume" record then has to end in a comma and a continuation.
void cumulative_panel(Script& sc, const std::string& data, double half, std::string_view style,
                      bool half_line) {
  sc.line("set ylabel \"Cumulative\"");
  sc.line("set key bottom right");
  sc.line("set yrange [0:1]");
  sc.line("plot \\");
  sc.write("(A,' u ($1+',F15.8,'):6 with points pt 4 lc 2 ',A,' title \"Number\",\\')", data, half, style);
  if (half_line) {
    sc.write("(A,' u ($1+',F15.8,'):10 with points pt 2 lc 3 ',A,' title \"Volume\",\\')", data, half, style);
    sc.line("0.5 w l lt -1 lc -1 title \"50 %\"");
  } else {
    sc.write("(A,' u ($1+',F15.8,'):10 with points pt 2 lc 3 ',A,' title \"Volume\"')", data, half, style);
  }
  sc.line("set key top right");
  sc.line("set yrange [0:*]");
}

// Fills two multiplot cells, one per plot command. The boxes stand at column 1 as it is, without
// the half bin that the density and cumulative panels add.
void fraction_panels(Script& sc, const std::string& data) {
  sc.line("set xlabel \"Grain diameter (um)\"");
  sc.line("set ylabel \"Number fraction\"");
  sc.line("set yrange [0:*]");
  sc.write("('plot ',A,' u 1:5  with boxes notitle lc 2')", data);
  sc.line("set ylabel \"Volume fraction\"");
  sc.write("('plot ',A,' u 1:9  with boxes notitle lc 3')", data);
}

}  // namespace

int gnuconfig881(Names fil, int /*col*/, double bin, int /*ope_system*/, int binning,
                 std::string_view fname) {
  std::string_view table = name_at(fil, 4), print = name_at(fil, 6), png = name_at(fil, 8);
  Script sc(kSheetScript);
  sc.line("reset");
  // Only these two values clear old results and fill the sheet; any other leaves the files of an
  // earlier run in place.
  if (binning == 0 || binning == 1) {
    clear_results({print, png}, {table});
    const bool log_x = binning == 1;
    const std::string data = qfile(table);
    const std::string title = shown(fname);
    const double half = 0.5 * bin;
    sc.write("('set term png font \"Times, 23\" size 1500,1500 ',/)");
    sc.line("set output " + qfile(png));
    sc.write("('set multiplot layout 2,2 title ',A)", title);
    sc.line("set size square");
    sc.line("set key top right");
    sc.line("set style fill solid 0.4 border");
    sc.line("set print " + qfile(print));
    sc.list("set fit quiet");
    sc.line("set grid");
    // Starting value of the fit: m is the mean of ln x, so 4 means a median near exp(4), about 55
    // um. s has no value yet, and gnuplot starts such a parameter at 1.
    sc.line("m = 4");
    sc.line("set xlabel \"Grain diameter (um)\"");
    sc.line("set ylabel \"Density Function\"");
    sc.line("set style fill solid 0.5 border");
    sc.line(lognormal(log_x));
    sc.write("('fit y(x) ',A,' u ($1+',F15.8,'):4 via m,s')", data, half);
    sc.line("print m,s");
    // Has to follow "print m,s": the check after the run reads the first two numbers of the print
    // file, which must be the fitted pair.
    cumulative_pairs(sc);
    ranges881(sc, log_x);
    density_panel(sc, data, half, "lw 2 ps 2");
    cumulative_panel(sc, data, half, "lw 2 ps 2", false);
    fraction_panels(sc, data);
    sc.line("unset multiplot");
    // Clears the settings but not the user's variables and functions, so y(x), m and s are still
    // there for the window and the fit is not repeated. Grid, key, labels and fill style are lost
    // and have to be set again.
    sc.line("reset");
    sc.line("set term wxt  size 800,800 ");
    sc.write("('set multiplot layout 2,2 title ',A)", title);
    sc.line("set size square");
    sc.line("set style fill solid 0.4 border");
    sc.list("set fit quiet");
    sc.line("set key top right");
    sc.line("set grid");
    sc.line("set xlabel \"Grain diameter (um)\"");
    ranges881(sc, log_x);
    density_panel(sc, data, half, "lw 1.5 ps 1");
    // Here the fractions come before the cumulative panel, so the cumulative curves fall in the
    // last cell, not in the second as on the png.
    fraction_panels(sc, data);
    cumulative_panel(sc, data, half, "lw 1.5 ps 1", true);
    sc.line("unset multiplot");
  }
  const int st = run2(sc);
  // The window comes after the png and may fail on its own (no display):
  // the fitted line printed before the panels shows they were drawn.
  double ms[2];
  // The binning test is repeated because otherwise nothing was cleared, and an image left by an
  // earlier run would be announced as new.
  if (binning == 0 || binning == 1) image_created(png, read_print_values(std::string(print), ms) == 0);
  return st;
}

int gnuconfig882(Names fil, int /*col*/, double /*bin*/, int /*ope_system*/, int binning) {
  const std::string data = qfile(name_at(fil, 4));
  Script sc(kSheetScript);
  sc.line("reset");
  sc.line("set term wxt size 900,500");
  sc.line("set multiplot layout 1,2 ");
  sc.line("set size square");
  sc.line("set style fill solid 0.4 border");
  sc.line("set style fill solid 0.5 border");
  sc.line("set xlabel \"X Value\"");
  sc.line("set yrange [0:*]");
  // Any other binning sets neither the range nor the scale. No file is written back, so there is
  // nothing to clear beforehand or to check after the run.
  if (binning == 0) sc.line("set xrange [*:*]");
  else if (binning == 1) sc.line("set logscale x");
  sc.line("set ylabel \"Relative Frequency Count\"");
  sc.write("('plot ',A,' u 1:4 with boxes notitle lc 2  ')", data);
  sc.line("set ylabel \"Number fraction\"");
  sc.write("('plot ',A,' u 1:5  with boxes notitle lc 3')", data);
  sc.line("unset multiplot");
  return run2(sc);
}

int gnuconfig882_bis(std::string_view filename, double ave, double& max_sm, double max_90, double& max_gau,
                     double mean, int element) {
  const std::string data = qfile(filename);
  // Without this, a run that fails could leave the table or print file of an earlier ratio to be
  // read as its own result.
  clear_results({kLibsTable, kLibsPrint}, {filename});

  Script smooth(rt::scratch("gnu_scr/plotcalcul882_bis1.sh"));
  smooth.line("set table \"" + std::string(kLibsTable) + "\"");
  smooth.line("set sample 1000");
  smooth.write("('plot ',A,' u 1:4 with boxes notitle lc 2 smooth bezier')", data);
  smooth.line("unset table");
  int st = run2(smooth);

  // The peak of the smoothed curve, read by content (gnuplot's header lines
  // vary between versions); the first of equal maxima.
  Table t = read_table(std::string(kLibsTable));
  bool found = false;
  double best_x = 0, best_y = 0;
  for (const auto& block : t.blocks)
    for (const TablePoint& p : block) {
      // Skips rows without a y and points gnuplot marks "u" (undefined), whose numbers mean
      // nothing. The strict comparison below keeps the earlier point: y values 0.2, 0.5, 0.5 at x
      // = 1, 2, 3 give best_x = 2.
      if (p.values.size() < 2 || p.type == "u") continue;
      if (!found || p.y() > best_y) {
        found = true;
        best_x = p.x();
        best_y = p.y();
      }
    }
  if (t.status != 0 || !found) {
    rt::outln(">> Error : no smoothed histogram in " + std::string(kLibsTable));
    // The runner's own status wins when there is one to report; run_no_result is kept for a run
    // that claimed success but left no usable point.
    return st != run_ok ? st : run_no_result;
  }
  // Set before the second run, which draws a marker there; it therefore keeps the new value even
  // if the fit then fails.
  max_sm = best_x;

  Script fit(rt::scratch("gnu_scr/plotcalcul882_bis2.sh"));
  if (element == 1) fit.line("set xlabel \"Ratio Al/Zn\"");
  else if (element == 2) fit.line("set xlabel \"Ratio Fe/Zn\"");
  fit.list("set fit quiet");
  fit.write("('set term png font \"Times, 23\" size 900,600 ',/)");
  fit.write("('set output ',A,/)", qfile(std::string(rt::trim(filename)) + ".png"));
  fit.line("m =0.5");
  fit.line("s = 1");
  // In this form s is twice the standard deviation, so the start s = 1 stands for a deviation of
  // 0.5. The factor sqrt(2/pi)/s keeps the area at 1.
  fit.line("y(x)=sqrt(2/3.14159)/s*exp(-2*((x-m)/s)**2)");
  fit.write("('fit y(x) ',A,' us 1:4 via m,s',/)", data);
  fit.line("set print \"" + std::string(kLibsPrint) + "\"");
  fit.line("print m,s");
  // The same x at both ends gives a vertical line, and "graph 0" to "graph 1" stretches it over
  // the full height whatever the y range turns out to be.
  auto marker = [&](double x, std::string_view style) {
    fit.write("('set arrow from  ',E15.8,',graph 0 to  ',E15.8,', graph 1  ',A,' nohead front')", x, x,
              style);
  };
  marker(ave, "lc 1 lw 2");
  marker(mean, "lc -1 lw 3");
  marker(max_sm, "lc 3 lw 3");
  marker(max_90, "lc 6 lw 3");
  // m is known only inside gnuplot at this point, so the script names the variable where the other
  // markers carry a number.
  fit.line("set arrow from  m,graph 0 to m, graph 1  lc 4 lw 3 nohead front");
  fit.line("set size ratio 0.5");
  fit.line("set style fill solid 0.4 border");
  fit.line("set ylabel \"Relative Frequency Count\"");
  fit.line("set xrange [*:*]");
  fit.line("set yrange [0:*]");
  fit.line("set key outside top horizontal");
  fit.line("plot \\");
  fit.write("(A,' u 1:4 with boxes lc 2 notitle,\\')", data);
  fit.write("(A,' u 1:4 with l lc 3 lw 2  smooth bezier title \"beziers\",\\')", data);
  fit.line("y(x) w l lt 0 lc 4 lw 3 title \"fit gauss\",\\");
  // The constant -1 lies below the y range [0:*], so these five curves show nothing but their key
  // entries. They are the legend of the arrows, which have none: each colour must match its
  // marker, for instance lc 6 for max_90.
  fit.line("-1 w l lc 1 lw 2 title \"Mean (cleaned)\",\\");
  fit.line("-1 w l lc -1 lw 3 title \"Mean (all)\",\\");
  fit.line("-1 w l lc 3 lw 3 title \"Interpolation\",\\");
  fit.line("-1 w l lc 6 lw 3 title \"Max 90%\",\\");
  fit.line("-1 w l lc 4 lw 3 title \"Mean Gauss\"");
  st = run2(fit);

  double ms[2] = {0, 0};
  if (read_print_values(std::string(kLibsPrint), ms) != 0) {
    rt::outln(">> Error : no fitted centre in " + std::string(kLibsPrint));
    return st != run_ok ? st : run_no_result;
  }
  // Only the centre is handed back; ms[1], the fitted s, is read but not used.
  max_gau = ms[0];
  return st;
}

int gnuconfig88(Names fil, int /*col*/, double /*bin*/, int /*ope_system*/, int s) {
  Script sc(kSheetScript);
  sc.line("reset");
  std::string_view png;
  // s picks one of two sets of names ten entries apart: 4, 6, 8 or 14, 16, 18. For any other s,
  // png stays empty, and that is what skips the completion line below.
  if (s == 1 || s == 2) {
    std::string_view table = name_at(fil, s == 1 ? 4 : 14);
    std::string_view print = name_at(fil, s == 1 ? 6 : 16);
    png = name_at(fil, s == 1 ? 8 : 18);
    clear_results({print, png}, {table});
    const std::string data = qfile(table);
    sc.line("set term png font \"Times, 23\" size 2000,750 ");
    sc.line("set output " + qfile(png));
    sc.line("set print " + qfile(print));
    sc.line("set multiplot layout 1,3 ");
    sc.line("set size square");
    sc.line("set style fill solid 0.4 border");
    sc.line("set style fill solid 0.5 border");
    sc.list("set fit quiet");
    sc.line("m = 4");
    sc.line("set xlabel \"Grain diameter (um)\"");
    sc.line("set ylabel \"Relative Frequency Count\"");
    sc.line(lognormal(true));
    // Fitted at column 1 itself, with no half bin added, so the table must hold bin centres there.
    sc.write("('fit y(x) ',A,' u 1:4 via m,s',/)", data);
    sc.line("print m,s");
    sc.line("set xrange [0:*]");
    sc.line("set yrange [0:*]");
    sc.line("set sample 1000");
    sc.write("('plot ',A,' u 1:4 with boxes lc 2 notitle, y(x) w l lw 2 lc -1')", data);
    sc.line("set xrange [0:*]");
    sc.line("set ylabel \"Number fraction\"");
    sc.write("('plot ',A,' u 1:5  with boxes notitle lc 1')", data);
    sc.line("set ylabel \"Volume fraction\"");
    sc.write("('plot ',A,' u 1:9  with boxes notitle lc 3')", data);
    sc.line("unset multiplot");
  }
  const int st = run3(sc);
  // No window follows the png here, so the run's status can stand for the drawing. It is not
  // enough alone: under a SideBySide object run3 answers run_ok when the script is merely taken,
  // and the check of the file decides.
  if (!png.empty()) image_created(png, st == run_ok);
  return st;
}

}  // namespace gnuplot
