/*
 * Turns several curve fits into gnuplot scripts, one fixed script path per function, and hands
 * each to run3, whose status goes back to the caller. File names come from fil, and fitted values
 * come back through the print file or fit log, not through arguments. Where amplitudes are passed
 * in, largest supplies the starting height, and an empty spectrum ends the call before a Script is
 * constructed. Order matters inside a script because gnuplot keeps variables between commands:
 * start values stand before their fit, and print or plot comes after it.
 */
#include "plots/gnuplot_attenuation_fits.h"

#include <algorithm>
#include <string>

#include "core/console.h"
#include "core/scratch.h"
#include "plots/gnuplot_runners.h"

namespace gnuplot {

namespace {

// The largest of v(1..n); false (with an error line) when n < 1.
bool largest(Values v, int n, double& out) {
  if (n < 1) {
    rt::outf("('>> Error : number of spectrum values',I6,' is below 1')", n);
    return false;
  }
  // Starts from the first value, not from zero, so a spectrum of -3 and -1 gives -1.
  out = value_at(v, 1);
  for (int i = 2; i <= n; ++i) out = std::max(out, value_at(v, i));
  return true;
}

}  // namespace

int gnuconfig92g(Names fil, Values out1, int n3) {
  std::string_view print = name_at(fil, 1), data = name_at(fil, 2), table = name_at(fil, 4);
  // The earlier results go first, also when the call is refused: they must
  // not stay on disk to be read back as this call's.
  clear_results({print, table}, {data});
  double amax = 0;
  if (!largest(out1, n3, amax)) return run_not_written;
  Script sc(rt::scratch("gnu_scr/plotcalcul92g.sh"));
  sc.list("set fit quiet");
  sc.list("FIT_MAXITER = 10");
  sc.list("FIT_LIMIT = 1e-5");
  sc.list("y(x)=a/(sqrt(2*pi)*w*x)*exp(-(log(x/xc))**2/(2*w**2))");
  sc.line("set table");
  sc.line("set output " + qfile(table));
  sc.line("set sample 50");
  sc.line("plot \\");
  sc.line(qfile(data) + "  us 2:3 w l smooth csplines");
  sc.line("set print " + qfile(print));
  // At x = xc the exponential is 1 and the height is a/(sqrt(2*pi)*0.5*8), about a/10.03. Ten
  // times amax therefore starts the peak at about amax; the factor belongs with w = 0.5 and xc = 8
  // below.
  sc.write("('a = 10* ',E15.8)", amax);
  sc.line("w = 0.5");
  sc.line("xc = 8");
  // gnuplot counts points from 0, so every::4 drops the first four of the sampled points.
  sc.line("fit y(x) " + qfile(table) + "  every::4 us 1:2  via a,w,xc");
  sc.line("print a,w,xc");
  return run3(sc);
}

int gnuconfig92h(Names fil) {
  std::string_view data = name_at(fil, 2), log = name_at(fil, 3);
  // gnuplot appends to an existing fit log, so an old one would leave its fit ahead of the new
  // one.
  clear_results({log}, {data});
  Script sc(rt::scratch("gnu_scr/plotcalcul92h.sh"));
  sc.line("set term wxt enhanced");
  sc.list("set fit quiet");
  sc.list("y(x)=a*x+b");
  sc.line("set fit logfile " + qfile(log));
  // A power law y = c*x**p becomes a line here: a is the exponent p and b the natural logarithm of
  // c. For y = 3*x**2 the fit gives a = 2 and b = 1.0986.
  sc.line("fit y(x) " + qfile(data) + "  us (log($1)):(log($3))  via a,b");
  sc.empty();
  return run3(sc);
}

int gnuconfig92f(Names fil) {
  std::string_view data = name_at(fil, 2), log = name_at(fil, 3);
  clear_results({log}, {data});
  Script sc(rt::scratch("gnu_scr/plotcalcul92f.sh"));
  sc.line("set term wxt enhanced");
  sc.list("set fit quiet");
  sc.list("FIT_MAXITER = 10");
  sc.list("FIT_LIMIT = 1e-5");
  sc.list("y(x)=a+b*x**3");
  sc.line("set fit logfile " + qfile(log));
  sc.line("fit y(x) " + qfile(data) + "  us ($1):2  via a,b");
  sc.empty();
  return run3(sc);
}

int gnuconfig92e(Names fil) {
  std::string_view print = name_at(fil, 1), data = name_at(fil, 2);
  clear_results({print}, {data});
  Script sc(rt::scratch("gnu_scr/plotcalcul92e.sh"));
  sc.line("set term wxt enhanced");
  sc.list("set fit quiet");
  sc.list("FIT_MAXITER = 10");
  sc.list("y(x)=a+b*x**3");
  sc.line("set print " + qfile(print));
  sc.line("a= 0.4");
  sc.line("b= 1E-005");
  sc.line("fit y(x) " + qfile(data) + "  us ($1):2  via a,b");
  sc.line("print a,b");
  return run3(sc);
}

int gnuconfig92c(Names fil, Values out1, Values out2, double /*t*/, int n3, Values /*a*/, double /*delay*/,
                 double /*e*/, int n6, int m, int /*met*/, double gxc) {
  std::string_view print = name_at(fil, 1), data = name_at(fil, 4);
  clear_results({print}, {data});  // also when refused below
  double max1 = 0, max2 = 0;
  if (!largest(out1, n3, max1) || !largest(out2, n3, max2)) return run_not_written;
  // Both numbers go through I5 fields below, five characters wide: 99999 fits, 100000 does not.
  if (!fits_field(m - 1, 5, "last spectrum point") || !fits_field(n6 - 1, 5, "last peak point"))
    return run_not_written;
  const std::string d = qfile(data);
  Script sc(rt::scratch("gnu_scr/plotcalcul92c.sh"));
  sc.line("set term wxt enhanced");
  sc.list("set fit quiet");
  sc.list("FIT_MAXITER = 10");
  sc.list("FIT_LIMIT = 1e-5");
  sc.list("y(x)=a/(sqrt(2.*pi)*w*x)*exp(-(log(x/xc))**2/(2*w**2))");
  sc.line("set print " + qfile(print));
  sc.write("('a = 10* ',E15.8)", max1);
  sc.line("w = 0.3");
  sc.line("xc = 10");
  // The end of every is inclusive and counted from 0: m = 200 writes 199 and fits 200 points.
  sc.write("('fit y(x) ',A,'  every::0::',I5,' us ($1):2 via a,w,xc')", d, m - 1);
  sc.line("print a,w,xc");
  // The first fit leaves its results in a, w and xc, so the three are set again; otherwise column
  // 3 would start from the answer for column 2.
  sc.write("('a = 10*',E15.8)", max2);
  sc.line("w = 0.3");
  sc.line("xc = 10");
  sc.write("('fit y(x) ',A,'  every::0::',I5,' us ($1):3 via a,w,xc')", d, m - 1);
  sc.line("print a,w,xc");
  sc.line("aa = 0.03");
  sc.line("ww = 0.08");
  sc.write("('xxc = ',E15.8)", gxc);
  sc.list("z(x)=aa*sqrt(2/pi)/ww*exp(-2*((x-xxc)/ww)**2)");
  // The second pass starts from the aa, ww and xxc the first one reached, which gives the fit up
  // to ten more iterations. Each pass prints its own line.
  for (int k = 0; k < 2; ++k) {
    sc.write("('fit z(x) ',A,' every::0::',I5,' us 4:5 via aa,ww,xxc')", d, n6 - 1);
    sc.line("print aa,ww,xxc");
  }
  return run3(sc);
}

int gnuconfig92b(Names fil, int /*wstart*/, int /*pp*/) {
  std::string_view print = name_at(fil, 1), line_data = name_at(fil, 2), decay_data = name_at(fil, 3);
  clear_results({print}, {line_data, decay_data});
  Script sc(rt::scratch("gnu_scr/plotcalcul92b.sh"));
  sc.list("y(x)=exp(k*x+y0)");
  sc.list("z(x)=a+b*x");
  sc.list("set fit quiet");
  sc.line("FIT_MAXITER = 10");
  sc.line("FIT_LIMIT = 1e-5");
  // The decay starts at exp(4), about 54.6, for x = 0 and falls by a factor e every 5 units of x.
  sc.line("k = -0.2");
  sc.line("y0 =4");
  sc.line("a = 3.2");
  sc.line("b =1.1");
  sc.line("set print " + qfile(print));
  sc.line("fit y(x) " + qfile(decay_data) + "  us 2:3  via k,y0");
  sc.line("fit z(x) " + qfile(line_data) + "  us 1:2  via a,b");
  sc.line("print k,y0,a,b");
  return run3(sc);
}

int gnuconfig92(Names fil, int s) {
  const bool fit = s == 1 || s == 2;
  std::string_view log, data;
  if (fit) {
    log = name_at(fil, 15);
    data = name_at(fil, 16);
    clear_results({log}, {data});
  }
  Script sc(rt::scratch("gnu_scr/plotcalcul92.sh"));
  sc.line("set term wxt enhanced");
  // The s and m in this text are gnuplot variables, the width and centre of the peak; the C++
  // argument s only selects the mode.
  sc.list("y(x)=a*sqrt(2/pi)/s*exp(-2*((x-m)/s)**2)");
  sc.list("set fit quiet");
  sc.list("set size square");
  if (fit) {
    sc.line("a = 1");
    sc.line("m = 1");
    sc.line("y0 = 1");
    sc.line("s = 1");
    sc.line("set xlabel \"Time(us)\"");
    sc.line("set ylabel \"Amplitude X-Corr\"");
    sc.line("set fit logfile " + qfile(log));
    sc.line("fit y(x) " + qfile(data) + "  us 1:2  via a,m,s");
    // Drawn after the fit so that y(x) uses the fitted a, m and s.
    if (s == 1) {
      sc.line("set title " + tq(name_at(fil, 1)));
      sc.line("plot \\");
      sc.line(qfile(data) + " u 1:2 w p pt 6 lc 1 notitle,\\");
      sc.line("y(x) w l lc -1 notitle");
    } else {
      sc.empty();
    }
  }
  return run3(sc);
}

}  // namespace gnuplot
