/*
 * Turns a dilatation curve on disk into gnuplot scripts that fit straight lines to its heating and
 * cooling branches, runs them and hands back the runner's status. The 39a, 39b and 39c entries go
 * through family_figure, their coefficient twins through family_coefficients; a Form value picks
 * the branches and the layout, and s picks the files. Both write settings first, then start
 * values, the destination of the results, the fits and last the plot or print, because gnuplot
 * executes the script from top to bottom. gnuconfig39 builds a similar script on unscaled columns,
 * and the 38 pair draws the curve without fits.
 */
#include "plots/gnuplot_dilatation.h"

#include <string>

#include "core/console.h"
#include "core/fatal.h"
#include "core/process.h"
#include "core/scratch.h"
#include "core/text.h"
#include "plots/gnuplot_runners.h"

namespace gnuplot {

// Guards the lookup par(7 + tc), which gives elements 8 to 11 for tc 1 to 4. The range check in
// column_at cannot replace it: tc = 5 would reach element 12, a valid index that holds the time
// column.
bool thermocouple_ok(int tc) {
  if (tc >= 1 && tc <= 4) return true;
  rt::outf("('>> Error : thermocouple',I4,' is not one of 1 to 4')", tc);
  return false;
}

void background(Script& sc) {
  sc.line("set object 100 rect from graph 0, 0, 0 to graph 1, 1, 0");
  // Styles the object created by the line before, so both lines must name the same object number
  // and keep this order.
  sc.line("set object 100 behind lw 1.0 fc  rgb \"#666666\" fillstyle   solid 0.15 border lt -1 ");
  sc.empty();
}

namespace {

// Maps the 1-based column index k to par[k - 1]: k = 1 reads par[0], k = par.size() the last
// element. The test runs on signed values before the cast, so that 0 or a negative k cannot wrap
// to a huge index.
int column_at(Columns par, long k) {
  if (k < 1 || k > static_cast<long>(par.size()))
    rt::fatal("column table index " + std::to_string(k) + " outside 1.." + std::to_string(par.size()));
  return par[static_cast<std::size_t>(k - 1)];
}

// Which parts of the test a script fits.
struct Lines {
  bool heating;
  bool cooling;
};

// The eight point numbers of the four windows.
struct Windows {
  // Filled by position from the brace lists in the exported functions, so the field order must
  // match theirs. The cooling pairs are declared low, high like the heating ones, but are used in
  // reverse by the fits.
  int iahl, iahh, ighl, ighh, iacl, iach, igcl, igch;
};

// Result and data files chosen by s; false for an s other than 1 and 2.
bool files_of(Names fil, int s, std::string_view& result, std::string_view& data) {
  // When the result is false both views stay empty, so a caller must test it before it uses them.
  if (s == 1) {
    result = name_at(fil, 14);
    data = name_at(fil, 13);
    return true;
  }
  if (s == 2) {
    result = name_at(fil, 18);
    data = name_at(fil, 17);
    return true;
  }
  return false;
}

void term_line(Script& sc) { sc.line("set term wxt  title \"Dilation measurement\""); }

void labels(Script& sc) {
  sc.list("set xlabel \"Temperature(C)\"");
  sc.list("set ylabel \"Relative change in length \"");
}

// Defines the lines that the fits name, so it has to precede them. gnuplot looks up a1, b1 and the
// rest when a function is evaluated; after a fit the same yah(x) therefore gives the fitted line
// without being defined again.
void initial_values(Script& sc, Lines l) {
  if (l.heating) {
    sc.line("a1 = 1.");
    sc.line("b1 = 1.");
  }
  if (l.cooling) {
    sc.line("a2 = 1.");
    sc.line("b2 = 1.");
  }
  if (l.heating) {
    sc.line("c1 = 1.");
    sc.line("d1 = 1.");
  }
  if (l.cooling) {
    sc.line("c2 = 1.");
    sc.line("d2 = 1.");
  }
  if (l.heating) {
    sc.line("yah(x) = a1+b1*x");
    sc.line("ygh(x) = c1+d1*x");
  }
  if (l.cooling) {
    sc.line("yac(x) = a2+b2*x");
    sc.line("ygc(x) = c2+d2*x");
  }
}

// One fit on the relative change in length.
void fit_relative(Script& sc, std::string_view line, const std::string& data, int tcol, int dcol, double eid,
                  int first, int last, std::string_view via) {
  // The using expression scales the column while gnuplot reads it: a dilatation of 25 with eid =
  // 0.01 becomes 25*1e-6/0.01 = 0.0025. In every::first::last both end points belong to the fit.
  sc.write(
      "('fit ',A,'(x) ',A,' us',1I2,':($',1I2,'*1e-6/',E15.8,') every::',1I7,'::',1I7,"
      "' ',A)",
      line, data, tcol, dcol, eid, first, last, via);
}

void fits_relative(Script& sc, Lines l, const std::string& data, int tcol, int dcol, double eid,
                   const Windows& w) {
  if (l.heating) {
    fit_relative(sc, "yah", data, tcol, dcol, eid, w.iahl, w.iahh, "via a1,b1 ");
    fit_relative(sc, "ygh", data, tcol, dcol, eid, w.ighl, w.ighh, "via c1,d1 ");
  }
  if (l.cooling) {
    // every::first::last needs the smaller point number first. On cooling the temperature falls as
    // the point number rises, so the bounds go in as iach, iacl and igch, igcl, the reverse of the
    // heating pairs.
    fit_relative(sc, "yac", data, tcol, dcol, eid, w.iach, w.iacl, "via a2,b2 ");
    fit_relative(sc, "ygc", data, tcol, dcol, eid, w.igch, w.igcl, "via c2,d2 ");
  }
}

// The curve line of a figure; scale "1e-6" (relative) or "1e-4" (per cent).
void curve_line(Script& sc, const std::string& data, int tcol, int dcol, std::string_view scale, double eid) {
  // Ends in a comma and a continuation backslash, so the caller must write at least one more plot
  // element directly after it. With scale "1e-4" a dilatation of 25 and eid = 0.01 give 0.25 (per
  // cent), with "1e-6" 0.0025.
  sc.write("(A,' us',1I2,':($',1I2,'*',A,'/',E15.8,') with lines lc -1 lw 2 notitle,\\')", data, tcol, dcol,
           scale, eid);
}

// The figure forms of 39a, 39b and 39c.
enum class Form { a, b, c };

// Terminal, form-dependent settings and labels shared by both script families.
void family_head(Script& sc, Form form) {
  term_line(sc);
  if (form == Form::a) {
    background(sc);
    sc.list("set grid");
    // Quiet stops the fit report on the console; the log file still receives it.
    sc.list("set fit quiet");
  } else if (form == Form::b) {
    sc.list("set size square");
    sc.list("set grid");
    sc.list("set fit quiet");
  } else {
    sc.list("set fit quiet");
    sc.list("set size square");
    sc.list("set grid");
  }
  labels(sc);
}

int family_figure(Form form, Names fil, Columns par, int tc, const Windows& w, double eid, int s) {
  std::string_view result, data_file;
  const bool files = files_of(fil, s, result, data_file);
  // The earlier fit log goes first, also when the call is refused: it must
  // not stay on disk to be read back as this call's.
  if (files) clear_results({result}, {data_file});
  if (!thermocouple_ok(tc)) return run_not_written;
  // Both columns are looked up before the script is opened, so a refused thermocouple or an index
  // outside the table leaves no half-written script.
  const int dcol = column_at(par, 1);
  const int tcol = column_at(par, 7 + tc);
  Script sc(rt::scratch("gnu_scr/plotcalcul39.sh"));
  family_head(sc, form);
  if (files) {
    // Form a fits both branches, b heating alone (cooling is false), c cooling alone (heating is
    // false). The plot lines below must name only functions of the chosen branches, since the
    // others are not defined.
    const Lines l{form != Form::c, form != Form::b};
    const std::string data = qfile(data_file);
    initial_values(sc, l);
    // Has to stand before the fits, or their reports go to gnuplot's default log. gnuplot appends
    // one report per fit, so the log holds them in the order yah, ygh, yac, ygc, and an earlier
    // log left in place would come first.
    sc.line("set fit logfile " + qfile(result));
    fits_relative(sc, l, data, tcol, dcol, eid, w);
    sc.line("plot \\");
    if (form == Form::a) {
      curve_line(sc, data, tcol, dcol, "1e-4", eid);
      // The fits are on the relative scale while this curve is in per cent, hence the factor: a
      // fitted 0.0025 is drawn at 0.25. Forms b and c draw the curve on the relative scale and
      // need no factor.
      sc.line("yah(x)*1e2 with lines lc 1 lw 2 notitle,\\");
      sc.line("ygh(x)*1e2 with lines lc 1 lw 2 notitle,\\");
      sc.line("yac(x)*1e2 with lines lc 2 lw 2 notitle,\\");
      sc.line("ygc(x)*1e2 with lines lc 2 lw 2 notitle");
    } else if (form == Form::b) {
      curve_line(sc, data, tcol, dcol, "1e-6", eid);
      sc.line("yah(x) with lines lc 1 lw 2 notitle,\\");
      sc.line("ygh(x) with lines lc 1 lw 2 notitle");
    } else {
      curve_line(sc, data, tcol, dcol, "1e-6", eid);
      sc.line("yac(x) with lines lc 2 lw 2 notitle,\\");
      sc.line("ygc(x) with lines lc 2 lw 2 notitle");
    }
    if (form == Form::c) sc.line("pause -1");
    else sc.empty();
  }
  return run3(sc);
}

// The coefficient forms 39ap, 39bp and 39cp.
int family_coefficients(Form form, Names fil, int dil, int tgle, const Windows& w, double eid, int s) {
  // Does the same fits as family_figure, but with column numbers taken as given: there is no
  // column table, so neither the thermocouple check nor column_at applies. With s other than 1 and
  // 2 the script holds just the settings and is still run.
  std::string_view result, data_file;
  const bool files = files_of(fil, s, result, data_file);
  Script sc(rt::scratch("gnu_scr/plotcalcul39.sh"));
  if (files) clear_results({result}, {data_file});
  family_head(sc, form);
  if (files) {
    const Lines l{form != Form::c, form != Form::b};
    const std::string data = qfile(data_file);
    initial_values(sc, l);
    // Form a collects its numbers by print, so the result file is the target of print and not the
    // fit log. The other forms leave the full fit reports there, which need a different reader.
    if (form == Form::a) sc.line("set print " + qfile(result));
    else sc.line("set fit logfile " + qfile(result));
    // The temperature column comes first in fits_relative, the reverse of this function's own
    // parameter order; both are plain int, so a swap would compile and fit x against y.
    fits_relative(sc, l, data, tgle, dil, eid, w);
    // Must follow the fits: the variables hold their start value 1 until then.
    if (form == Form::a) sc.line("print a1,b1,c1,d1,a2,b2,c2,d2");
    else sc.empty();
  }
  return run3(sc);
}

// The dilatation-curve plot lines of the 38 pair against x column xcol.
void curve38(Script& sc, std::string_view xlabel, const std::string& data, int xcol, int dcol, double eid) {
  // Unlike curve_line this writes a complete plot command, so nothing may be added to it
  // afterwards. every :: 2 leaves out points 0 and 1, and 1e-4 gives per cent: 25*1e-4/0.01 =
  // 0.25.
  sc.line(xlabel);
  sc.line("set grid");
  sc.line("plot \\");
  sc.write(
      "(A,' every :: 2 using ',1I2,':($',1I2,'*1e-4/',E15.8,') with lines lc -1 lw 2 ',"
      "'notitle',/)",
      data, xcol, dcol, eid);
}

// jj also selects the dilatation column in both callers, so label and column have to be driven by
// the same value.
void ylabel38(Script& sc, int jj) {
  if (jj == 1) sc.list("set ylabel \"Dilation (um)\"");
  else sc.list("set ylabel \"Relative change in length (%)\"");
}

// The title line's text: the name followed by one blank.
std::string titled(std::string_view title) { return shown_as_is(std::string(rt::trim(title)) + " "); }

void title38(Script& sc, std::string_view title) {
  term_line(sc);
  sc.line("set title " + titled(title));
}

}  // namespace

int gnuconfig39a(Names fil, Columns par, int tc, int iahl, int iahh, int ighl, int ighh, int iacl, int iach,
                 int igcl, int igch, double eid, int s) {
  return family_figure(Form::a, fil, par, tc, {iahl, iahh, ighl, ighh, iacl, iach, igcl, igch}, eid, s);
}

int gnuconfig39b(Names fil, Columns par, int tc, int iahl, int iahh, int ighl, int ighh, int iacl, int iach,
                 int igcl, int igch, double eid, int s) {
  return family_figure(Form::b, fil, par, tc, {iahl, iahh, ighl, ighh, iacl, iach, igcl, igch}, eid, s);
}

int gnuconfig39c(Names fil, Columns par, int tc, int iahl, int iahh, int ighl, int ighh, int iacl, int iach,
                 int igcl, int igch, double eid, int s) {
  return family_figure(Form::c, fil, par, tc, {iahl, iahh, ighl, ighh, iacl, iach, igcl, igch}, eid, s);
}

int gnuconfig39ap(Names fil, int dil, int /*tigle*/, int tgle, int iahl, int iahh, int ighl, int ighh,
                  int iacl, int iach, int igcl, int igch, double eid, int s) {
  return family_coefficients(Form::a, fil, dil, tgle, {iahl, iahh, ighl, ighh, iacl, iach, igcl, igch}, eid,
                             s);
}

int gnuconfig39bp(Names fil, int dil, int /*tigle*/, int tgle, int iahl, int iahh, int ighl, int ighh,
                  int iacl, int iach, int igcl, int igch, double eid, int s) {
  return family_coefficients(Form::b, fil, dil, tgle, {iahl, iahh, ighl, ighh, iacl, iach, igcl, igch}, eid,
                             s);
}

int gnuconfig39cp(Names fil, int dil, int /*tigle*/, int tgle, int iahl, int iahh, int ighl, int ighh,
                  int iacl, int iach, int igcl, int igch, double eid, int s) {
  return family_coefficients(Form::c, fil, dil, tgle, {iahl, iahh, ighl, ighh, iacl, iach, igcl, igch}, eid,
                             s);
}

// Fits the columns as they stand, without the factor 1e-6/eid, so its coefficients are not on the
// scale of the other fits: with eid = 0.01 a slope of 5 here corresponds to 5*1e-6/0.01 = 5e-4
// there.
int gnuconfig39(Names fil, Columns par, int tc, int iahl, int iahh, int ighl, int ighh, int iacl, int iach,
                int igcl, int igch) {
  std::string_view result = name_at(fil, 18);
  std::string_view data_file = name_at(fil, 17);
  clear_results({result}, {data_file});  // also when refused below
  if (!thermocouple_ok(tc)) return run_not_written;
  const int dcol = column_at(par, 1);
  const int tcol = column_at(par, 7 + tc);
  Script sc(rt::scratch("gnu_scr/plotcalcul39.sh"));
  const std::string data = qfile(data_file);
  term_line(sc);
  sc.list("set fit quiet");
  sc.list("set size square");
  sc.list("set xlabel \"Temperature(C)\"");
  sc.list("set ylabel \"Relative change in length (%)\"");
  initial_values(sc, {true, true});
  sc.line("set fit logfile " + qfile(result));
  auto fit_raw = [&](std::string_view line, int first, int last, std::string_view via) {
    sc.write("('fit ',A,'(x) ',A,' us',1I2,':',1I2,' every::',1I7,'::',1I7,' ',A)", line, data, tcol, dcol,
             first, last, via);
  };
  fit_raw("yah", iahl, iahh, "via a1,b1 ");
  fit_raw("ygh", ighl, ighh, "via c1,d1 ");
  fit_raw("yac", iach, iacl, "via a2,b2 ");
  fit_raw("ygc", igch, igcl, "via c2,d2 ");
  sc.line("plot \\");
  sc.write("(A,' us',1I2,':',1I2,'with lines lc -1 lw 2 ,\\')", data, tcol, dcol);
  sc.line("yah(x) with lines lc 1 lw 2 ,\\");
  sc.line("ygh(x) with lines lc 1 lw 2,\\");
  sc.line("yac(x) with lines lc 2 lw 2,\\");
  sc.line("ygc(x) with lines lc 2 lw 2");
  sc.empty();
  return run3(sc);
}

int gnuconfig38(Names fil, Columns par, int tc, int /*s*/, int jj, double eid) {
  // Checked before the question, so a bad tc ends the call without asking, and it is refused even
  // when the time would have been chosen.
  if (!thermocouple_ok(tc)) return run_not_written;
  rt::outf("(/,'>> plot : ',/,' 1 - x is Time',/,' 2 - x is Temperature',/,' Selection : ',$)");
  int answer = 0;
  // An unreadable answer draws no curve, as any number other than 1 or 2 does.
  if (rt::ask(answer) != 0) answer = 0;
  // All three columns are looked up whatever the answer was, so the table must reach element 12
  // even for a temperature plot, and element 14 when jj is 1.
  const int time_col = column_at(par, 12);
  const int dcol = jj == 1 ? column_at(par, 14) : column_at(par, 1);
  const int tcol = column_at(par, 7 + tc);
  Script sc(rt::scratch("gnu_scr/plotcalcul38a.sh"));
  title38(sc, name_at(fil, 11));
  ylabel38(sc, jj);
  const std::string data = qfile(name_at(fil, 12));
  if (answer == 1) curve38(sc, "set xlabel \"Time(s)\"", data, time_col, dcol, eid);
  else if (answer == 2) curve38(sc, "set xlabel \"Temperature(C)\"", data, tcol, dcol, eid);
  return run2(sc);
}

int gnuconfig38a(Names fil, Columns par, int tc, int s, int jj, double eid) {
  if (!thermocouple_ok(tc)) return run_not_written;
  const int dcol = jj == 1 ? column_at(par, 14) : column_at(par, 1);
  const int tcol = column_at(par, 7 + tc);
  std::string_view title = name_at(fil, 11);
  const std::string data = qfile(name_at(fil, 13));
  Script sc(rt::scratch("gnu_scr/plotcalcul38a.sh"));
  title38(sc, title);
  background(sc);
  ylabel38(sc, jj);
  curve38(sc, "set xlabel \"Temperature(C)\"", data, tcol, dcol, eid);
  std::string jpeg;
  // gnuplot draws to the terminal that is set when plot is executed, so the picture needs a
  // terminal, an output name and then the whole plot again. title38 is not reused here because it
  // would switch back to the window terminal.
  if (s == 1) {
    jpeg = "./Zupel/analysis/Figures/" + std::string(name_at(fil, 16)) + "/" + std::string(title) +
           "_Dilation_gleeble.jpeg";
    sc.line("set term jpeg ");
    sc.line("set output " + qfile(jpeg));
    sc.line("set title " + titled(title));
    ylabel38(sc, jj);
    curve38(sc, "set xlabel \"Temperature(C)\"", data, tcol, dcol, eid);
  }
  // The script must be closed before gnuplot reads it; if that fails, nothing is run.
  if (!sc.close()) return run_not_written;
  if (s == 1) rt::outf("(/,'>> Plot Dilation measurement... ')");
  // The status is kept in st so that closegplot and the message can follow without losing it.
  int st = rungplot2(sc.path());
  closegplot();
  if (s == 1) rt::outln(">> Create jpeg \"" + jpeg + "\"");
  return st;
}

}  // namespace gnuplot
