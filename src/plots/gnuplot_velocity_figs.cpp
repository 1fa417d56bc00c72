/*
 * Writes gnuplot scripts for velocity, transformed fraction, dilatation, attenuation and
 * grain-size curves and runs them at once. Each procedure picks its data files from the name table
 * or takes one path, fills a Script line by line and hands it to run2, whose status it returns.
 * The column numbers are fixed in the plot commands, so they must follow the layout of the tables.
 * A plot command is spread over several lines joined by a trailing backslash, so its elements must
 * stay together and in order. Where there are two windows, the first Script is gone before the
 * second is made and its status is dropped.
 */
#include "plots/gnuplot_velocity_figs.h"

#include <string>

#include "core/console.h"
#include "core/scratch.h"
#include "core/text.h"
#include "plots/gnuplot_dilatation.h"
#include "plots/gnuplot_figure_kit.h"
#include "plots/gnuplot_runners.h"

namespace gnuplot {

namespace {

// A titled wxt terminal line followed by "set title "<name> "".
void titled_terminal(Script& sc, std::string_view window, std::string_view name) {
  // The window text goes between the quotes as it stands, so it must hold no double quote; the
  // callers pass plain literals. The name comes from a file table and therefore goes through
  // title_blank.
  sc.line("set term wxt enhanced title \"" + std::string(window) + "\"");
  sc.line("set title " + title_blank(name));
}

}  // namespace

int gnuconfig54(Names fil) {
  const std::string f = qfile(name_at(fil, 19));
  Script sc(rt::scratch("gnu_scr/plotcalcul54.sh"));
  sc.line("set term wxt  title \"Velocity measurement\"");
  sc.line("set title " + title_blank(name_at(fil, 2)));
  sc.line("set size square");
  sc.line("set key out right");
  // The axis is fixed, not scaled to the data: a velocity outside 4.8 to 5.8 is cut off, and a
  // curve wholly outside leaves the window without it.
  sc.line("set yrange [4.8:5.8]");
  sc.line("set grid");
  sc.line("set xlabel \"Temperature (C)\"");
  sc.line("set ylabel \"Velocity (mm/us)\" ");
  sc.line("plot \\");
  sc.line(f + " u 3:6  w l lc 1 title \"Vheat-mod\" ,\\");
  sc.line(f + " u 3:9  w l lc 3 title \"Vcool-mod\" ,\\");
  sc.line(f + " u 3:11 w l lc -1 lt 0 title \"VG\" ");
  sc.empty();
  return run2(sc);
}

int gnuconfig56(Names fil) {
  std::string_view v = name_at(fil, 19);
  Script sc(rt::scratch("gnu_scr/plotcalcul56.sh"));
  titled_terminal(sc, "Ultrasonic Lever Rule", v);
  sc.list("set yrange [-0.5:1.5]");
  sc.list("set ylabel \"Fraction transformed (%)\"");
  sc.line("set xlabel \"Temperature(C)\"");
  sc.line("set key bottom left");
  sc.line("set grid");
  sc.line("plot \\");
  // gnuplot counts points from 0, so "every :: 2" starts at the third record of a block and leaves
  // out the first two. The dilatometry table has its x value in column 2, the velocity table in
  // column 3.
  sc.line(qfile(name_at(fil, 15)) +
          " every :: 2 using 2:4 with lines lt 1 lc -1 lw 1 title \"Dilatometry\",\\");
  sc.line(qfile(v) + " every :: 2 using 3:15 with lines lc 3 lt 4 lw 2 title \"Vcool-mod\"");
  sc.empty();
  return run2(sc);
}

int gnuconfig52(Names fil) {
  std::string_view v = name_at(fil, 19);
  const std::string f = qfile(v);
  {
    struct Curve {
      int col;
      const char* style;
      const char* title;
    };
    // The order of the rows is the order of drawing and of the key, not that of the columns. Each
    // column must stay a single digit, because it is written with I1 below.
    static const Curve curves[] = {{4, "lines lc 1 lt 1 lw 2 ", "alpha-Iron"},
                                   {7, " lines lc 2 lt 1 lw 2 ", "gamma-Iron"},
                                   {5, " lines lc 3 lt 3 lw 0.5 ", "VelMeasHeat-CorrDilVeloc"},
                                   {6, " lines lc 7 lt 3 lw 0.5 ", "VelMeasHeat-NonCorrDilVeloc"},
                                   {8, " lines lc 0 lt 3 lw 1.5 ", "NonCorrDilVeloc"},
                                   {9, " lines lc 4 lt 3 lw 1.5 ", "CorrDilVeloc"}};
    Script sc(rt::scratch("gnu_scr/plotcalcul52b.sh"));
    titled_terminal(sc, "lever Rule for velocity", v);
    sc.list("set ylabel \"Velocity(mm/us)\"");
    sc.line("set xlabel \"Temperature(C)\"");
    sc.line("set grid");
    sc.line("plot \\");
    for (const Curve& c : curves) {
      // The last row is found by its address, so the loop variable must remain a reference, and
      // the index 5 must change with the number of rows.
      const bool last = &c == &curves[5];
      // Column 4 gives "using 3:($4*1e0)". Each element but the last ends in a comma and a
      // backslash; one after the last would make gnuplot wait for a further element.
      sc.write("(A,' every :: 2 using 3:($',I1,'*1e0) with ',A,'title \"',A,'\"',A)", f, c.col, c.style,
               c.title, last ? "" : " ,\\");
    }
    sc.empty();
    // This window stands alone; the procedure returns the status of the last one.
    (void)run2(sc);
  }
  Script sc(rt::scratch("gnu_scr/plotcalcul52.sh"));
  titled_terminal(sc, "Fraction transformed from velocity", v);
  background(sc);
  sc.list("set yrange [-0.5:1.5]");
  sc.list("set ylabel \"Fraction transformed (%)\"");
  sc.line("set xlabel \"Temperature(C)\"");
  sc.line("set key bottom left");
  sc.line("set grid");
  sc.line("plot \\");
  sc.line(f +
          " every :: 2 using 3:10 with lines lc 1 lt 1 lw 0.5 title \"From Pure Iron & CorrDilVeloc\",\\");
  sc.line(f +
          " every :: 2 using 3:11 with lines lc 2 lt 3 lw 1.5 title \"From VelMeasHeat. & CorrDilVeloc\",\\");
  sc.line(
      f +
      " every :: 2 using 3:12 with lines lc 3 lt 2 lw 1 title \"From VelMeasHeat. & NonCorrDilVeloc\",\\");
  sc.line(qfile(name_at(fil, 15)) +
          " every :: 2 using 2:4 with lines  lt 1 lc -1 lw 1 title \"Dilatometry\"");
  sc.empty();
  return run2(sc);
}

int gnuconfig66(Names fname) {
  rt::outln(">> Loading of gnuconfig66.sh  ...");
  Script sc(rt::scratch("gnu_scr/plotcalcul66.sh"));
  sc.list("set term wxt   ");
  sc.line("set xlabel \"Temperature (C)\"");
  sc.line("set ylabel \"Attenuation at 10MHz (dB/mm)\" ");
  sc.line("plot \\");
  sc.line(qfile(name_at(fname, 6)) + " using 2:5 with lines notitle  ");
  return run2(sc);
}

namespace {

// Ends with an open "plot \", so the caller's next line must be the first curve; a setting added
// after this call would land inside the plot command.
void dilatation_head(Script& sc, bool grid) {
  sc.line("set term wxt ");
  sc.list("set key top left");
  if (grid) sc.list("set grid");
  sc.line("set xlabel \"Temperature (C)\"");
  sc.line("set ylabel \"Dilation\"");
  sc.line("plot \\");
}

}  // namespace

int gnuconfig60(std::string_view fname) {
  const std::string f = qfile(fname);
  Script sc(rt::scratch("gnu_scr/plotcalcul60.sh"));
  dilatation_head(sc, false);
  // "every 5" draws points 0, 5, 10 and so on, which thins dense records. In this table the raw
  // signal is column 4 and the corrected one column 3, whereas gnuconfig59 reads its raw signal
  // from column 3.
  sc.line(f + "  every 5 us 2:4 w p pt 7 lc -1 ps 0.3 title \"raw\",\\");
  sc.line(f + "  every 5 us 2:3 w p pt 7 lc 1 ps 0.3 title \"corrected\"");
  sc.empty();
  return run2(sc);
}

int gnuconfig59(std::string_view fname) {
  Script sc(rt::scratch("gnu_scr/plotcalcul59.sh"));
  dilatation_head(sc, true);
  sc.line(qfile(fname) + "  every 5 us 2:3 w p pt 7 lc -1  ps 0.3 title \"raw\"");
  sc.empty();
  return run2(sc);
}

int gnuconfig61(std::string_view fname) {
  Script sc(rt::scratch("gnu_scr/plotcalcul61.sh"));
  sc.line("set term wxt ");
  sc.list("set key top left");
  sc.line("set ylabel \"d/dt Delay\"");
  sc.line("set xlabel \"Time (s) \"");
  // A logarithmic axis has no place for zero or negative values, so points where the derivative is
  // not positive do not appear.
  sc.line("set logscale y ");
  sc.line("plot \\");
  sc.line(qfile(fname) + "   us 2:5 w l lt 1 lc -1   title \"Time \"");
  sc.empty();
  return run2(sc);
}

int gnuconfig62(Names fil) {
  std::string_view name = name_at(fil, 2);
  const std::string f = qfile(name_at(fil, 4));
  // Writes and runs one window. The Script is local to the lambda, so each call finishes its own
  // script before the next begins; name and file are shared by reference. The column is written
  // with I1 and must be a single digit.
  auto figure = [&](const std::string& path, const char* ylabel, int col) {
    Script sc(path);
    sc.line("set title " + title_blank(name));
    sc.line("set xlabel \"Time (s)\"");
    sc.line(ylabel);
    sc.line("plot \\");
    sc.write("(A,' every :: 2 using 1:',I1,' with lines lt -1 lc 1 lw 1 notitle ',/)", f, col);
    return run2(sc);
  };
  // The temperature window comes first and its status is ignored; only the velocity run decides
  // the result.
  figure(rt::scratch("gnu_scr/plotcalcul62b.sh"), "set ylabel \"Temperature (C)\" ", 2);
  return figure(rt::scratch("gnu_scr/plotcalcul62a.sh"), "set ylabel \"Velocity (mm/us)\" ", 7);
}

int gnuconfig65(Names fname) {
  Script sc(rt::scratch("gnu_scr/plotcalcul65.sh"));
  sc.line("set term wxt ");
  sc.list("set key top left");
  sc.line("set xlabel \"Time(s)\"");
  sc.line("set ylabel \"Recristallized Fraction\"");
  sc.line("plot \\");
  sc.line(qfile(name_at(fname, 3)) + " every :: 2 using 2:7 with lines");
  return run2(sc);
}

int gnuconfig58(Names fname) {
  const std::string f = qfile(name_at(fname, 3));
  {
    Script sc(rt::scratch("gnu_scr/plotcalcul58a.sh"));
    sc.line("set term wxt ");
    sc.list("set key top left");
    sc.list("set grid");
    sc.line("set xlabel \"Temperature\"");
    sc.line("set ylabel \"K(T)\"");
    sc.line("plot \\");
    sc.line(f + "  us 3:6 w l");
    // This window stands alone; the procedure returns the status of the last one.
    (void)run2(sc);
  }
  Script sc(rt::scratch("gnu_scr/plotcalcul58b.sh"));
  sc.line("set term wxt ");
  sc.list("set key top left");
  sc.list("set grid");
  sc.line("set xlabel \"Time(s)\"");
  sc.line("set ylabel \"Grain Size(um)\"");
  sc.line("plot \\");
  sc.line(f + "  us 2:7 w l title \"" + std::string(first_growth_model) + "\" ,\\");
  sc.line(f + "  us 2:9 w l  title \"ZQV\"");
  return run2(sc);
}

// Builds the name in one place, so that gnuconfig53 and whoever reads the log agree on it:
// "xcorr.dat" gives "./xcorr.dat_fitlog.txt".
std::string gnuconfig53_log(std::string_view data) {
  return "./" + std::string(rt::trim(data)) + "_fitlog.txt";
}

int gnuconfig53(Names fil1, int s) {
  std::string_view data = name_at(fil1, 8);
  const std::string log = gnuconfig53_log(data);
  // gnuplot appends to an existing fit log, so the old one must go first, or results of earlier
  // fits would stand before the new ones.
  clear_results({log}, {data});
  Script sc(rt::scratch("gnu_scr/plotcalcul53.sh"));
  sc.line("set term wxt enhanced title \"Cross-correlation_Delay calculation\"");
  sc.empty();
  sc.line("set fit logfile " + qfile(log));
  sc.empty();
  sc.empty();
  if (s == 0 || s == 1) {
    sc.line("set ylabel \"Amplitude ifft(e1*e2)\"");
    sc.line("set xlabel \"Delay({/Symbol m}s)\"");
    sc.line("set grid");
    // Starting values of the fit, which is iterative and can end elsewhere from another start.
    // These are gnuplot variables: the s here is the width, not the argument s that selects the
    // mode.
    sc.line("a = 1");
    sc.line("m = 1");
    sc.line("s = 1");
    // With this scaling a is the area, m the centre and s twice the standard deviation. For a = 1
    // and s = 1 the peak is about 0.80, and at a distance of 1 from m it has fallen to exp(-2),
    // about 0.14 of that.
    sc.line("y(x)=a*sqrt(2/3.14159)/s*exp(-2*((x-m)/s)**2)");
    sc.line("fit y(x) " + qfile(data) + " us 1:2 via a,m,s");
  }
  // The drawing uses y(x) with the a, m and s left by the fit, so the block above must also run
  // for s = 0.
  if (s == 0) {
    sc.line("plot \\");
    sc.line(qfile(name_at(fil1, 9)) + " using 1:2 w l lc -1 lt -1 lw 2title \"Experimental\",\\");
    sc.line(qfile(data) + " using 1:2 w p lc 2 pt 6 ps 2 notitle \"Experimental\",\\");
    sc.line("y(x) w l lc 1 lt 1 lw 1 title \"Gaussian fit\"");
    sc.empty();
  }
  return run2(sc);
}

}  // namespace gnuplot
