/*
 * Removes the earlier log, then writes and runs a gnuplot script in which the exponent is a
 * literal number, so the fit can vary only a and b from their starting values.
 */
#include "plots/gnuplot_attenuation_fitn.h"

#include "core/scratch.h"
#include "plots/gnuplot_runners.h"

namespace gnuplot {

int gnuconfig92n(Names fil, double n) {
  std::string_view data = name_at(fil, 2), log = name_at(fil, 3);
  clear_results({log}, {data});
  Script sc(rt::scratch("gnu_scr/plotcalcul92n.sh"));
  sc.list("set fit quiet");
  sc.list("FIT_MAXITER = 10");
  sc.list("FIT_LIMIT = 1e-5");
  sc.line("a = 0.4");
  sc.line("b = 1e-4");
  sc.write("('y(x)=a+b*x**(',F16.8,')')", n);
  sc.line("set fit logfile " + qfile(log));
  sc.line("fit y(x) " + qfile(data) + "  us ($1):2  via a,b");
  sc.empty();
  return run3(sc);
}

}  // namespace gnuplot
