/*
 * Writes small gnuplot scripts that fit lines or attenuation laws to chosen points of a data file,
 * then runs them with run3 and hands its status back without reading the fit. Coefficients leave
 * either through a fit log or through a file opened with "set print", and the order of the fit or
 * print commands is the order in which a reader finds them. Where a result file is named,
 * clear_results is called before the run. The lever-rule scripts share their start values and
 * functions through lever_rule_lines.
 */
#include "plots/gnuplot_linear_fits.h"

#include <string>

#include "core/console.h"
#include "core/scratch.h"
#include "plots/gnuplot_runners.h"

namespace gnuplot {

namespace {

constexpr std::string_view kHashes = "##########################################";  // 42

// The initial values and function lines of the two lever-rule lines.
void lever_rule_lines(Script& s) {
  // The two lines have no parameter in common, so the fit of one leaves the result of the other
  // untouched.
  s.line("a2 = 1.");
  s.line("b2 = 1.");
  s.line("c2 = 1.");
  s.line("d2 = 1.");
  s.line("yac(x) = a2+b2*x");
  s.line("ygc(x) = c2+d2*x");
}

}  // namespace

int gnuconfig83b(int iacl, int iach, int igcl, int igch) {
  Script s(rt::scratch("gnu_scr/plotcalcul83b.sh"));
  // gnuplot appends to an existing fit log, so a log left from an earlier run would put its old
  // fits ahead of the two new ones.
  clear_results({lever_rule_fitlog}, {rt::scratch("tmp/temp.txt")});
  s.line("set fit quiet");
  lever_rule_lines(s);
  s.line("set fit logfile " + qfile(lever_rule_fitlog));
  // The window is written first::last with iach as the first point, so iach must not exceed iacl:
  // 10 and 40 select points 10 to 40. gnuconfig83 takes the same pair the other way round.
  s.write("('fit yac(x) ',A,' us 1:2 every::',1I7,'::',1I7,' via a2,b2 ')",
          qfile(rt::scratch("tmp/temp.txt")), iach, iacl);
  s.write("('fit ygc(x) ',A,' us 1:2 every::',1I7,'::',1I7,' via c2,d2 ')",
          qfile(rt::scratch("tmp/temp.txt")), igch, igcl);
  s.empty();
  return run3(s);
}

int gnuconfig83(std::string_view fil2, int iacl, int iach, int igcl, int igch, int xaxis, int yaxis) {
  Script s(rt::scratch("gnu_scr/plotcalcul83.sh"));
  clear_results({lever_rule_fitlog}, {fil2});
  const std::string data = qfile(fil2);
  s.line("set term wxt ");
  s.list("set fit quiet");
  s.list("set size square");
  s.list("set grid");
  lever_rule_lines(s);
  s.line("set fit logfile " + qfile(lever_rule_fitlog));
  // Here iacl is the first point and iach the last, the opposite of gnuconfig83b; the same holds
  // for igcl and igch.
  s.write("('fit yac(x) ',A,' us',1I2,':',1I2,' every::',1I7,'::',1I7,' via a2,b2 ')", data, xaxis, yaxis,
          iacl, iach);
  s.write("('fit ygc(x) ',A,' us',1I2,':',1I2,' every::',1I7,'::',1I7,' via c2,d2 ')", data, xaxis, yaxis,
          igcl, igch);
  // The backslashes join the next lines into one plot command, so each must stay the last
  // character of its line. The fitted lines are drawn over the whole x range, not only over their
  // windows.
  s.line("plot \\");
  s.write("(A,' us',1I2,':',1I2,' with lines lc -1 lw 2 notitle,\\')", data, xaxis, yaxis);
  s.line("yac(x) with lines lc 2 lw 2 notitle,\\");
  s.line("ygc(x) with lines lc 2 lw 2 notitle");
  s.empty();
  return run3(s);
}

int gnuconfig55(Names fil, int igcl, int igch) {
  Script s(rt::scratch("gnu_scr/plotcalcul55.sh"));
  std::string_view print_file = name_at(fil, 14);
  std::string_view data_file = name_at(fil, 19);
  clear_results({print_file}, {data_file});
  const std::string data = qfile(data_file);
  s.line("set term wxt ");
  s.list("set fit quiet");
  lever_rule_lines(s);
  s.line("set print " + qfile(print_file));
  // Both fits use the same points, igch first and igcl last, and the same x column; only the y
  // column differs, 8 here and 9 below.
  s.write("('fit yac(x) ',A,' u 3:8  every::',1I7,'::',1I7,' via a2,b2 ')", data, igch, igcl);
  s.write("('fit ygc(x) ',A,' u 3:9  every::',1I7,'::',1I7,' via c2,d2 ')", data, igch, igcl);
  s.line(" print a2,b2,c2,d2");
  return run3(s);
}

int gnuconfig63(Names fname, Names /*fil*/, int c, int d) {
  Script s(rt::scratch("gnu_scr/plotcalcul63.sh"));
  std::string_view print_file = name_at(fname, 2);
  clear_results({print_file}, {rt::scratch("tmp/temp_velocity_smooth.txt")});
  s.list("set fit quiet");
  s.list("a1 = 1");
  s.list("b1 = 1");
  s.list("z1(x) = a1+b1*x");
  s.line("set print " + qfile(print_file));
  s.write(
      "('fit z1(x) ',A,' every::',1I6,'::',1I6,"
      "' us 1:3 via a1,b1 ')",
      qfile(rt::scratch("tmp/temp_velocity_smooth.txt")), c, d);
  s.line(" print a1,b1");
  s.empty();
  return run3(s);
}

int gnuconfig64(Names fname, int nwf2) {
  Script s(rt::scratch("gnu_scr/plotcalcul64b.sh"));
  std::string_view data_file = name_at(fname, 3);
  std::string_view print_file = name_at(fname, 4);
  clear_results({print_file}, {data_file});
  s.line("set term wxt ");
  s.list("set key top left");
  s.list("set fit quiet");
  s.list("set xlabel \"Time(s)\"");
  s.list("set ylabel \"INT(norm(Vel)\"");
  s.list("a1 = 1");
  s.list("b1 = 1");
  s.list("z2(x) = a1+b1*x");
  s.line("set print " + qfile(print_file));
  // The subtraction is left to gnuplot: for nwf2 = 200 the script says 200-50 and the fit starts
  // at point 150. No last point is given, so the window runs to the end.
  s.write("('fit z2(x) ',A,' every::',1I6,'-50',' us 2:6 via a1,b1 ')", qfile(data_file), nwf2);
  s.line(" print a1,b1");
  s.empty();
  return run3(s);
}

int gnuconfig80(Names fil) {
  Script s(rt::scratch("gnu_scr/plotcalcul80.sh"));
  std::string_view log = name_at(fil, 11);
  std::string_view data = name_at(fil, 12);
  clear_results({log}, {data});
  // a and b get no start value in this script, so gnuplot supplies its own.
  s.list("y(x) = a*x+b");
  s.list("set fit quiet");
  s.line("set fit logfile " + qfile(log));
  // Column 3 is x and column 1 is y, so b is the value of column 1 where column 3 is zero.
  s.line("fit y(x) " + qfile(data) + "  us 3:1  via a,b");
  return run3(s);
}

int gnuconfig80b(Names fil) {
  Script s(rt::scratch("gnu_scr/plotcalcul80b.sh"));
  std::string_view log = name_at(fil, 15);
  std::string_view data = name_at(fil, 14);
  clear_results({log}, {data});
  s.list("y(x) = a*x+b");
  s.list("set fit quiet");
  s.list("set size square");
  s.line("set xlabel \"Index\"");
  s.line("set ylabel \"Peak Frequency (MHz)\"");
  s.line("set fit logfile " + qfile(log));
  s.line("fit y(x) " + qfile(data) + "  us 1:2  via a,b");
  s.line("set title " + shown(name_at(fil, 1)));
  // The plot has to follow the fit, because y(x) is evaluated with whatever a and b hold at that
  // moment.
  s.line("plot \\");
  s.line(qfile(data) + " u 1:2 w p pt 6 lc 1 notitle,\\");
  s.line("y(x) w l lc -1 notitle");
  return run3(s);
}

int gnuconfig57c(Names fname) {
  Script s(rt::scratch("gnu_scr/plotcalcul57.sh"));
  std::string_view data = name_at(fname, 1);
  std::string_view log = name_at(fname, 2);
  clear_results({log}, {data});
  s.line("set term wxt ");
  s.list("set key top left");
  s.list("set fit quiet");
  s.list("set xlabel \"Frequency (MHz)\"");
  s.list("set ylabel \"Attenuation (dB/mm)\"");
  s.list("a1 = 1");
  s.list("b1 = 1");
  s.list("z1(x) = a1+b1*x**2");
  s.line("set fit logfile " + qfile(log));
  s.line("fit z1(x) " + qfile(data) + "  us 1:2 via a1,b1");
  s.empty();
  return run3(s);
}

int gnuconfig57b(Names fname) {
  Script s(rt::scratch("gnu_scr/plotcalcul57b.sh"));
  std::string_view data = name_at(fname, 1);
  std::string_view log = name_at(fname, 2);
  clear_results({log}, {data});
  s.line("set term wxt ");
  s.list("set fit quiet");
  // The arctangent lets cc take any real value while the exponent stays between 2 and 4: cc = 0
  // gives 3, and the start value cc = 1 gives 3.5. The log records cc, so a reader must apply C to
  // get the exponent.
  s.list("C(x) = (4-2)/pi*(atan(x)+pi/2)+2");
  s.list("cc = 1");
  s.list("set key top left");
  s.list("set xlabel \"Frequency (MHz)\"");
  s.list("set ylabel \"Attenuation (dB/mm)\"");
  s.list("a1 = 1");
  s.list("b1 = 1");
  s.list("z1(x) = a1+b1*x**C(cc)");
  s.line("set fit logfile " + qfile(log));
  s.line("fit z1(x) " + qfile(data) + "  us 1:2 via a1,b1,cc ");
  s.empty();
  return run3(s);
}

int gnuconfig57(Names fname, double n, int wstart2, int wend2) {
  std::string_view data = name_at(fname, 1);
  std::string_view print_file = name_at(fname, 2);
  std::string_view script = name_at(fname, 3);
  // The earlier result goes first, also when the call is refused below.
  clear_results({print_file}, {data});
  // The script's name comes from the caller: it must not be one of the
  // files the script reads or writes, which writing it would destroy.
  if (script.empty() || same_file(script, data) || same_file(script, print_file)) {
    rt::outln(">> Error : the script name " + std::string(script) +
              " is empty or names a data or result file");
    return run_not_written;
  }
  Script s(script);
  s.line("set fit quiet");
  s.line("set print " + qfile(print_file));
  s.empty();
  const std::string data_q = qfile(data);
  // Both ends are included, and all waveforms go into one script that runs once after the loop.
  // With wend2 below wstart2 the script holds no fit.
  for (int i = wstart2; i <= wend2; ++i) {
    s.line(kHashes);
    s.write("('#         WAVEFORM ',1I5,'               #')", i);
    s.line(kHashes);
    s.empty();
    // Reset for each waveform, since a and b would otherwise start from the previous waveform's
    // result.
    s.line("a= 0.4");
    s.line("b= 1E-004");
    // The exponent is written with one decimal, so n = 2 becomes 2.0 and a finer value such as
    // 1.77 is rounded to 1.8.
    s.write("('y(x)=a+b*x**(',F4.1,')')", n);
    s.line("set xrange [*:*] ");
    // Blocks count from 0 whatever the first waveform is: with wstart2 = 10, waveform 12 is read
    // from block 2.
    s.write("('fit y(x) ',A,' us ($1):2 index ',1I5,' via a,b')", data_q, i - wstart2);
    s.line("print a,b");
    s.empty();
    s.empty();
  }
  return run3(s);
}

int gnuconfig87(Names fil, int col) {
  Script s(rt::scratch("gnu_scr/plotcalcul87.sh"));
  s.line("reset");
  s.empty();
  s.write("('stats ',A,' u ',1I2)", qfile(name_at(fil, 3)), col);
  s.empty();
  return run3(s);
}

}  // namespace gnuplot
