/*
 * Composes gnuplot sheets for ultrasonic waveforms: the signal with its gates, its spectrum, the
 * echo spectra and the attenuation, and also frequency maps over time or temperature. Helpers
 * append the plot elements that several sheets share to an open Script, and the exported functions
 * add terminal, title and ranges around them. Ranges, labels and objects persist in gnuplot from
 * one panel to the next, so the order of the lines decides what a panel shows, and gates are unset
 * after use. gnuconfig44bis, 75 and 49 run what they write; gnuconfig45, 44 and 50 stop after
 * writing and return whether the script could be closed.
 */
#include "plots/gnuplot_echo_sheets.h"

#include <string>

#include "core/console.h"
#include "core/scratch.h"
#include "core/text.h"
#include "plots/gnuplot_runners.h"

namespace gnuplot {

// A bare name such as "7.png" for 7, so the picture lands in the directory gnuplot works in, and
// an equal number overwrites it.
std::string numbered_png(int gap) { return std::to_string(gap) + ".png"; }

namespace {

// Object 5 stays clear of the gates, which use 1 to 3 and are unset after the waveform panel; this
// background therefore survives into the later panels.
const char* const sheet_background =
    "set object 5 rect behind from graph 0,graph 0 to graph 1,graph 1 fillstyle  transparent solid 0.5 fc "
    "rgb "
    "\"#CCCCCC\" ";

// Gates i = 1..3 as bands of the given colour, each followed by an empty line.
void gates(Script& sc, Values lb, Values rb, const char* colour) {
  // The x bounds are in axis units and the y bounds in graph units, so a gate from 1.25 to 1.5
  // covers the full height of the panel whatever the y range is. lb and rb must hold at least
  // three values.
  for (int i = 1; i <= 3; ++i)
    sc.write(
        "('set object ',I2,' rect from  ',F8.4,' ,graph 0',' to  ',F8.4,' ,graph 1 fillstyle  ','  fc rgb "
        "\"',A,"
        "'\" ',/)",
        i, value_at(lb, i), value_at(rb, i), colour);
}

void unset_gates(Script& sc) {
  // Objects outlive a plot inside a multiplot. Without this the time gates would reappear in the
  // next panel at the same numbers on its frequency axis.
  for (int i = 1; i <= 3; ++i) sc.write("('unset object ',I2,/)", i);
}

// The waveform settings of the sheet (panel 1 and its window copy).
void waveform_settings(Script& sc, bool square) {
  sc.list("set xlabel \"Time (us)\"");
  sc.list("set ylabel \"Amplitude (a.u.)\"");
  sc.list("set style data lines");
  sc.list("set key top right");
  sc.list("set grid front");
  if (square) sc.list("set size square");
}

// Writes one plot command with four elements, column 3 and column 2 of the waveform file and then
// two sets of marks. Later elements are drawn over earlier ones, so the marks stay visible on the
// curves. The arguments fill the A fields in order, which is why the waveform name is passed
// twice.
void waveform_elements(Script& sc, Names fil7, Names fil6) {
  const std::string w = qfile(name_at(fil7, 3));
  sc.line("plot \\");
  sc.write(
      "(A,'  using 1:3 lw 0.5 lt 1 lc rgb \"blue\" ',' title \"raw\",\\',/,A,'  using 1:2 lw 1.8 lt -1 title "
      "\"5:20MHz\",\\',/,A,'  using 1:2 with points pt 6 lt 1 ps 0.3 lc 1 ','notitle,\\',/,A,'  using 1:2 "
      "with "
      "points lw 1 ps 1.5 pt 12',' lc rgb \"#339900\"  ','notitle ',/)",
      w, w, qfile(name_at(fil6, 8)), qfile(name_at(fil6, 9)));
}

// Frequencies are stored in Hz and drawn in MHz: 7.5e6*1e-6 = 7.5. The filled area comes first and
// its outline second, since the reverse order would paint the fill over the line. The marks in
// fil7(6) and fil7(7) must be in Hz as well.
void spectrum_elements(Script& sc, Names fil7) {
  const std::string sp = qfile(name_at(fil7, 4));
  sc.line("plot \\");
  sc.write(
      "(A,'  using ($1*1e-6):2 w filledcurve x1 ',' fs transparent solid 0.5  lt 1 lc ','rgb \"#66FF66\" "
      "notitle,\\',/,A,'  using ($1*1e-6):2 w l lc rgb \"black\" ','lw 1 notitle,\\',/,A,'  using "
      "($1*1e-6):3 w l "
      "lt 1 lc rgb \"blue\" ',' lw 0.5 notitle,\\',/,A,'  using ($1*1e-6):2 with points ps 0.3 pt 6 ','lt 1 "
      "lc "
      "1',' notitle,\\',/,A,'  using ($1*1e-6):2 with points  ps 1.5 ','pt 12   ','lc rgb \"#339900\" "
      "notitle "
      "',/)",
      sp, sp, sp, qfile(name_at(fil7, 6)), qfile(name_at(fil7, 7)));
}

}  // namespace

int gnuconfig44bis(double ti, double t, Names fil7, Names fil5, Names fil6, Values lb, Values rb,
                   double /*fl*/, int wfn, int s, int& gap, double vel, double c33, double /*ei*/) {
  // The title prints the number in a four-character field, so 9999 is the largest that fits. The
  // check precedes the change of gap, so a refused waveform uses up no picture number.
  if (!fits_field(wfn, 4, "waveform number")) return run_not_written;
  Script sc(rt::scratch("gnu_scr/plotcalcul44bis.sh"));
  sc.line(sheet_background);
  sc.empty();
  // Any other s sets neither terminal nor output, leaves gap alone and also skips the two extra
  // windows at the end.
  if (s == 0) {
    sc.list("set term wxt size 900,700");
  } else if (s == 1) {
    // Counts up before the name is formed, and gap is a reference: a caller that enters with 6
    // gets "7.png" and finds 7 afterwards, ready for the next call.
    ++gap;
    sc.list("set term png font \"Helvetica\" 20 size 1500,1200 ");
    sc.line("set output " + qfile(numbered_png(gap)));
    sc.empty();
  }
  // The factors turn m/s into mm/us and Pa into GPa: vel = 5900 is shown as 5.90000 and c33 =
  // 2.7e11 as 270.000.
  sc.line("set multiplot layout 2,2 title " +
          tq(record(
              "(A,', WF n°',I4,', t = ',F7.2,'s, T = ',F7.2,'°C, Vl =  ',F8.5,' mm/us, C33 = ',F9.3,' GPa')",
              name_at(fil7, 12), wfn, ti, t, vel * 0.001, c33 * 1e-9)));
  sc.empty();
  // Panel 1: the waveform with its gates.
  sc.list("set xrange [0:4]");
  sc.list("set yrange [-0.7:0.7]");
  waveform_settings(sc, true);
  gates(sc, lb, rb, "#FFFFCC");
  waveform_elements(sc, fil7, fil6);
  // Has to come after the plot of this panel, which still needs the bands, and before the next
  // one.
  unset_gates(sc);
  // Panel 2: the spectrum.
  sc.list("set xrange [0:20]");
  sc.list("set yrange [-50:0.5]");
  sc.list("set grid front");
  sc.list("set xlabel \"Frequency (MHz)\"");
  sc.list("set ylabel \"Amplitude spectrum\"");
  spectrum_elements(sc, fil7);
  // Panel 3: the echo spectra.
  sc.list("set xrange [5:20]");
  sc.list("set yrange [0:5]");
  sc.list("unset yrange");
  sc.list("set grid front");
  sc.list("set xlabel \"Frequency (MHz)\"");
  sc.list("set ylabel \"Amplitude (a.u) \"");
  sc.line(
      "set object 110 rect from graph 0, 0, 0 to graph 1, 1, 0 fillstyle solid 0.5   fc rgb \"#CCCCCC\" ");
  sc.line("plot \\");
  // The factor 1e5 only brings the small amplitudes to readable axis numbers; the three echoes
  // must share it to remain comparable.
  sc.line(qfile(name_at(fil5, 1)) +
          " using ($1*1e-6):($2*1e5) with points lw 1 ps 1 lc 1 title \"Echo 1\",\\");
  sc.line(qfile(name_at(fil5, 2)) +
          " using ($1*1e-6):($2*1e5) with points lw 1 ps 1 lc rgb \"#009900\" title \"Echo 2\",\\");
  sc.line(qfile(name_at(fil5, 3)) + " using ($1*1e-6):($2*1e5) with points lw 1 ps 1 lc 3 title \"Echo 3\"");
  // Panel 4: the attenuation between echoes.
  const std::string att = qfile(name_at(fil5, 10));
  sc.list("set ylabel \"Attenuation (dB/mm)\"");
  sc.list("unset yrange");
  sc.list("set yrange [0:4] ");
  sc.list("set key top left ");
  sc.line("plot \\");
  sc.line(att + " using ($1*1e-6):2 with points pt 11 lc -1 lw 1 title \"Att12\",\\");
  sc.line(att + " using ($1*1e-6):3 with points pt 12 lc 1 lw 1 title \"Att23\"");
  sc.list("unset object 110");
  sc.list("unset multiplot ");
  int st = run2(sc);
  // The separate windows below belong to the interactive case; a picture file is complete with the
  // sheet.
  if (s != 0) return st;
  {
    // Repeats panel 2 on wider axes, up to 60 MHz and down to -80 instead of 20 and -50. It has
    // its own script file, and so has the waveform window after it, so neither overwrites the
    // sheet's script.
    Script spectrum(rt::scratch("gnu_scr/plotcalcul44c.sh"));
    spectrum.list("set term wxt ");
    spectrum.list("set xrange [0:60]");
    spectrum.list("set yrange [-80:0.5]");
    spectrum.list("set grid front");
    spectrum.list("set xlabel \"Frequency (MHz)\"");
    spectrum.list("set ylabel \"Amplitude spectrum\"");
    spectrum_elements(spectrum, fil7);
    // This window stands alone; the procedure returns the status of the last one.
    (void)run2(spectrum);
  }
  // Repeats panel 1 without gates on wider axes, 0 to 5 us and -1 to 1, so echoes cut off in the
  // sheet can be seen.
  Script wave(rt::scratch("gnu_scr/plotcalcul44b.sh"));
  wave.list("set term wxt ");
  wave.list("set xrange [0:5]");
  wave.list("set yrange [-1:1]");
  wave.list("set xlabel \"Time (us)\"");
  wave.list("set ylabel \"Amplitude (a.u.)\"");
  wave.list("set style data lines");
  wave.list("set key top right");
  wave.list("set grid front");
  waveform_elements(wave, fil7, fil6);
  return run2(wave);
}

// A single picture of the gated waveform. In contrast to gnuconfig44bis, gap is passed by value
// and used as it is, so the caller has to advance it; two calls with the same gap write the same
// file.
int gnuconfig75(double ti, double t, Names fil7, Names /*fil5*/, Names fil6, Values lb, Values rb,
                double /*fl*/, int wfn, int /*s*/, int gap, double /*vel*/, double /*c33*/, double /*ei*/) {
  if (!fits_field(wfn, 4, "waveform number")) return run_not_written;
  Script sc(rt::scratch("gnu_scr/plotcalcul75.sh"));
  sc.line(sheet_background);
  sc.empty();
  sc.list("set term png font \"Helvetica\" 14 ");
  sc.line("set output " + qfile(numbered_png(gap)));
  sc.empty();
  sc.line("set title " +
          tq(record("(A,', WF n°',I4,', t = ',F7.2,'s, T = ',F7.2,'°C')", name_at(fil7, 12), wfn, ti, t)));
  sc.empty();
  sc.list("set xrange [0:4]");
  sc.list("set yrange [-0.7:0.7]");
  waveform_settings(sc, false);
  gates(sc, lb, rb, "#FFFFCC");
  sc.line("plot \\");
  // Column 3, the raw signal, is left out here, as are the marks of fil6(8).
  sc.write(
      "(A,'  using 1:2 lw 1.8 lt -1 title \"5:20MHz\",\\',/,A,'  using 1:2 with points lw 1 ps 1.5 pt 6',' "
      "lc 1  "
      "','notitle ',/)",
      qfile(name_at(fil7, 3)), qfile(name_at(fil6, 9)));
  unset_gates(sc);
  return run2(sc);
}

int gnuconfig49(Names fil) {
  Script sc(rt::scratch("gnu_scr/plotcalcul49.sh"));
  sc.list("set term wxt size 1400,700");
  sc.list("set size ratio 0.5 ");
  sc.line("set title " + tq(std::string(name_at(fil, 2)) + "_Amplitude (dB)"));
  sc.list("set xlabel \"Time (s)\"");
  sc.list("set ylabel \"Frequency(MHz)\"");
  // gnuplot stretches the positions 0 to 10 over the whole colour range, so the lowest value is
  // white, the highest black, and 2 stands for one fifth of the way.
  sc.list(
      "set palette defined (0 \"#ffffff\", 2 \"#CCCCCC\", 4 \"#999999\",6 \"#666666\",8 \"#333333\",10 "
      "\"#000000\")");
  sc.list("set yrange [5:20] ");
  sc.list("set zrange [-40:0] ");
  sc.list("set grid front");
  // The map view looks straight down on the splot, so column 4 shows as colour alone. It must be
  // set before the splot.
  sc.list("set pm3d map");
  sc.list("set nokey");
  // Column 3 is in Hz and becomes MHz to match the y range 5 to 20: a stored 1.2e7 is drawn at 12.
  sc.write("('splot \\',/,A,' using 1:($3*1e-6):4 with points ps 0.3 pt 7 ','palette notitle ')",
           qfile(name_at(fil, 14)));
  return run2(sc);
}

namespace {

// Writes the four panels of gnuconfig45, once for the printed page and once for the window. Each
// plot command fills the next cell of the 2 by 2 layout, so their order fixes the places. The
// functions y1 to y3, att12 and att23 must already be defined in the script.
void sheet_panels(Script& sc, Names fil, Names fil2, Values lb, Values rb, bool window) {
  const std::string f4 = qfile(name_at(fil, 4)), f6 = qfile(name_at(fil, 6)), f7 = qfile(name_at(fil, 7));
  sc.line("set multiplot layout 2,2 title " + shown(name_at(fil, 2)));
  // Panel 1: the waveform with its gates.
  sc.list("set xrange [0:3.5]");
  sc.list("set xlabel \"Time (s)\"");
  sc.list("set ylabel \"Amplitude (a.u.)\"");
  sc.list("set style data lines");
  sc.list("set key top right");
  sc.list("set grid front");
  sc.list("set size square");
  gates(sc, lb, rb, "#999999");
  sc.line("plot \\");
  sc.write(
      "(A,'  using 1:2 lw 1 lt -1 title \"waveform\",\\',/,A,'  using 1:2 with points pt 6 lt 1 lc 1 "
      "notitle,\\',/,A,'  using 1:2 with points ps 3 pt 12 lc 6 ','notitle ',/)",
      qfile(name_at(fil, 3)), qfile(name_at(fil, 8)), qfile(name_at(fil, 9)));
  unset_gates(sc);
  // Panel 2: the power spectrum.
  sc.list("set xrange [0:25]");
  sc.list("set grid front");
  sc.list("set xlabel \"Frequency (MHz)\"");
  sc.list("set ylabel \"Power spectrum Density \"");
  sc.line("plot \\");
  sc.write(
      "(A,'  using 1:2 w filledcurve x1 ',' fs transparent solid 0.5  lt -1  lc ','rgb \"green\" "
      "notitle,\\',/,A,'  using 1:2 with impulses ls 0.2 lt 8 ','notitle ,\\',/,A,'  using 1:2 w l lc rgb "
      "\"black\" lt -1 lw 1 ','title \"Power Density\",\\',/,A,'  using 1:2 with points pt 6 lt 1 lc 1 "
      "notitle,\\',/,A,'  using 1:2 with points ps 3 pt 12 lc 6 ','notitle ',/)",
      f4, f7, f4, f6, f7);
  // Panel 3: the echo spectra and their fits.
  const char* object110 =
      "set object 110 rect from graph 0, 0, 0 to graph 1, 1, 0 fillstyle    fc rgb \"#CCCCCC\" ";
  // The window copy omits the x range and the grid because those of panel 2 are still in force. In
  // both copies the object is set before the plot that is to show it.
  if (window) {
    sc.line(object110);
    sc.list("set xlabel \"Frequency (MHz)\"");
    sc.list("set ylabel \"Amplitude (a.u.) \"");
  } else {
    sc.list("set xrange [0:25]");
    sc.list("set grid front");
    sc.list("set xlabel \"Frequency (MHz)\"");
    sc.list("set ylabel \"Amplitude (a.u.) \"");
    sc.line(object110);
  }
  sc.line("plot \\");
  // Every line ends in a continuation, so the fitted curves that follow belong to the same plot
  // command. The factor 1e3 must equal the one in the fits of gnuconfig45, otherwise points and
  // curves would not lie on one scale.
  for (int k = 1; k <= 3; ++k)
    sc.write("(A,'  using 1:($2*1e3) w linespoints lc ',I1,' title \"Echo ',I1,'\",\\')",
             qfile(name_at(fil2, k)), k, k);
  sc.write(
      "('y1(x) w l lt 1 lc 1 notitle,\\',/,'y2(x) w l lt 2 lc 2 notitle,\\',/,'y3(x) w l lt 3 lc 3 "
      "notitle',/)");
  // Panel 4: the attenuation curves.
  if (window) sc.list("set xrange [5:]");
  sc.list("set ylabel \"Attenuation \"");
  sc.line("plot \\");
  sc.line("att12(x) w l lt 1 lc 1 ,att23(x) w l lt 2 lc 2");
  // Object 100 is the sheet background. Since it is removed here, the caller has to set it again
  // before it draws another copy.
  sc.list("unset object 100");
  sc.list("unset object 110");
  sc.list("unset multiplot ");
}

void sheet_background45(Script& sc) {
  sc.write(
      "('set object 100 rect from graph 0, 0, ','0 to graph 1, 1, 0',/,'set object 100 behind lw 1.0 fc  rgb "
      "\"#CCCCCC\" ','fillstyle   solid 0.15 border lt -1 ',/)");
}

}  // namespace

int gnuconfig45(Names fil, Names fil2, Values lb, Values rb, int r) {
  std::string_view stem = name_at(fil, 4);
  // fil(4) serves twice: as the spectrum file that panel 2 reads, and as the stem of the outputs.
  // A name "run1" gives "./run1_fitlog.txt" and "./run1.ps".
  const std::string log = "./" + std::string(stem) + "_fitlog.txt";
  clear_results({log}, {stem});  // also when refused below
  // The gates helper reads entries 1 to 3 of lb and rb, so fewer cannot be drawn. A larger r is
  // accepted, but gates beyond the third are ignored.
  if (r < 3) {
    rt::outf("('>> Error : ',I4,' gates given, the sheet draws 3')", r);
    return run_not_written;
  }
  Script sc(rt::scratch("gnu_scr/plotcalcul45.sh"));
  sc.list("set term postscript  enhanced \"Helvetica\" 11 ");
  sc.line("set output " + qfile("./" + std::string(stem) + ".ps"));
  sc.line("set fit logfile " + qfile(log));
  // Fits one log-normal curve per echo, all three from the same start values, whose peak lies at
  // exp(mu - w**2), about exp(0.9736 - 0.0418) = 2.54 on the x axis. As x enters through log(x) it
  // must be positive. The attenuation functions look up the fitted parameters when they are drawn,
  // so both copies of the sheet use one set of fits.
  sc.write(
      "('PI = 3.14159',/,'A1  = 0.0002508584995819',/,'mu1 = 0.9735920974664',/,'w1  = 0.2045414809798',/,"
      "'A2  = 0.0002508584995819',/,'mu2 = 0.9735920974664',/,'w2  = 0.2045414809798',/,"
      "'A3  = 0.0002508584995819',/,'mu3 = 0.9735920974664',/,'w3  = 0.2045414809798',/,"
      "'y1(x) =A1/(x*sqrt(2*3.14159*w1**2))*','exp(-(log(x)-mu1)**2/(2*w1**2))',/,"
      "'y2(x) =A2/(x*sqrt(2*3.14159*w2**2))*','exp(-(log(x)-mu2)**2/(2*w2**2))',/,"
      "'y3(x) =A3/(x*sqrt(2*3.14159*w3**2))*','exp(-(log(x)-mu3)**2/(2*w3**2))',/,"
      "'fit y1(x) ',A,' us 1:($2*1e3) every::2 via w1,mu1,A1',/,"
      "'fit y2(x) ',A,' us 1:($2*1e3) every::2 via w2,mu2,A2',/,"
      "'fit y3(x) ',A,' us 1:($2*1e3) every::2 via w3,mu3,A3',/,"
      "'att12(x) = 20/(2*(2-1)*1.8)*log(y2(x)/y1(x))*8.686e-3',/,"
      "'att23(x) = 20/(2*(3-1)*1.8)*log(y3(x)/y2(x))*8.686e-3',/)",
      qfile(name_at(fil2, 1)), qfile(name_at(fil2, 2)), qfile(name_at(fil2, 3)));
  sheet_background45(sc);
  sheet_panels(sc, fil, fil2, lb, rb, false);
  sheet_background45(sc);
  sc.list("set term wxt size 800,800");
  // Must precede the second copy, because the first one ended by unsetting object 100.
  sheet_background45(sc);
  sheet_panels(sc, fil, fil2, lb, rb, true);
  // The script is written but not started here: run_ok says that it was closed without error, not
  // that gnuplot accepted it.
  return sc.close() ? run_ok : run_not_written;
}

int gnuconfig44(Names fil) {
  const std::string f5 = qfile(name_at(fil, 5)), f4 = qfile(name_at(fil, 4));
  Script sc(rt::scratch("gnu_scr/plotcalcul44.sh"));
  sc.write(
      "('set object 5 rect from graph 0,graph 0 ','to graph 1,graph 1 fillstyle  ','transparent  fc rgb "
      "\"#CCCCCC\" ',/)");
  sc.list("set term wxt size 1100,500");
  sc.list("set multiplot layout 1,2");
  sc.list("set xrange [0:5]");
  sc.list("set xlabel \"Time (s)\"");
  sc.list("set ylabel \"Amplitude (a.u.)\"");
  sc.list("set style data lines");
  sc.list("set key top right");
  sc.list("set grid front");
  sc.list("set size square");
  sc.line("plot \\");
  // Both curves come from the same file, column 2 without a key entry and column 3 with one.
  sc.write(
      "(A,'  using 1:2 lw 1 lc rgb \"#333333\" notitle,\\',/,A,'  using 1:3 lw 1 lt 1 title "
      "\"(HP_5MHz)\"',/)",
      f5, f5);
  sc.list("set xrange [0:30]");
  sc.list("set xrange [5:20]");
  sc.list("set yrange [-40:0]");
  sc.list("set grid front");
  sc.list("set xlabel \"Frequency (MHz)\"");
  sc.list("set ylabel \"Amplitude spectrum\"");
  sc.line("plot \\");
  // Column 3 is filled, then outlined, and column 2 is laid over both; the marks come last so that
  // nothing covers them. The three leading A fields take the same file name.
  sc.write(
      "(A,'  using 1:3 w filledcurve x1 ',' fs transparent solid 0.5  lt 1 lc ','rgb \"#666666\" "
      "notitle,\\',/,A,'"
      "  using 1:3 w l lc rgb \"black\" lw 1 notitle,\\',/,A,'  using 1:2 w l lc rgb \"#333333\" lw 1 "
      "notitle,\\',/,A,'  using 1:3 with points ps 0.5 pt 6 lt 1 notitle,\\',/,A,'  using 1:3 with points ps "
      "2 pt "
      "12 lc 6 ','notitle ',/)",
      f4, f4, f4, qfile(name_at(fil, 6)), qfile(name_at(fil, 7)));
  sc.list("unset multiplot");
  return sc.close() ? run_ok : run_not_written;
}

// Draws two maps from one file, against column 1 (time) above and column 2 (temperature) below.
// Column 3 is used unscaled, unlike in gnuconfig49, so it must already be in MHz to fall within
// the y range 1.5 to 10, which holds for both maps.
int gnuconfig50(Names fil) {
  const std::string f7 = qfile(name_at(fil, 7));
  Script sc(rt::scratch("gnu_scr/plotcalcul50.sh"));
  sc.list("set term wxt size 700,600");
  sc.list("set multiplot layout 2,1");
  sc.list("set xlabel \"Time (s)\"");
  sc.list("set ylabel \"Frequency(MHz)\"");
  sc.list("set palette rgbformulae 33,13,10");
  sc.list(
      "set palette defined (0 \"#ffffff\", 2 \"#CCCCCC\", 4 \"#999999\",6 \"#666666\",8 \"#333333\",10 "
      "\"#000000\")");
  sc.list("set yrange [1.5:10] ");
  sc.list("set pm3d map");
  sc.list("set nokey");
  sc.write("('splot \\',/,A,' using 1:3:4 with points pt 7 palette notitle ')", f7);
  sc.list("set xlabel \"Temperature(C)\"");
  sc.list("set ylabel \"Frequency(MHz)\"");
  sc.list("set pm3d map");
  sc.list("set nokey");
  sc.write("('splot \\',/,A,' using 2:3:4 with points pt 7 palette notitle ')", f7);
  sc.list("unset multiplot");
  return sc.close() ? run_ok : run_not_written;
}

}  // namespace gnuplot
