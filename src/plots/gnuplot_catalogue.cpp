/*
 * Holds the table of fit models and composes the gnuplot script that fits one of them and samples
 * the result. Two entry points share compose94: fit_script94 fills a Script the caller runs, while
 * gnuconfig94 owns its script, reads the fixed temporary data file and runs it. Both remove the
 * old log and table first and check the model number before composing, since compose94 indexes the
 * table unchecked.
 */
#include "plots/gnuplot_catalogue.h"

#include <array>

#include "core/console.h"
#include "core/scratch.h"
#include "plots/gnuplot_runners.h"

namespace gnuplot {

namespace {

// Function lines and via lists are kept with their blanks: the multi-file
// window's users see them in the script and the log.
constexpr std::array<FitModel, 17> kModels{{
    {"Constant (1)", 1, "y(x) = a ", "a", "via a "},
    {"Line (2)", 2, "y(x) = a+b*x ", "ab", "via a,b "},
    {"Parabola (3)", 3, "y(x) = a+b*x+c*x**2 ", "abc", "via a,b,c "},
    {"Line0 (1)", 1, "y(x) = a*x ", "a", "via a "},
    {"Normal_N (2)", 2, "y(x) = 1/(b*sqrt(pi*2))*exp(-((x-a)**2)/(2*b**2)) ", "ab", "via a,b "},
    {"Normal_S (3)", 3, "y(x) = c/(b*sqrt(pi*2))*exp(-((x-a)**2)/(2*b**2)) ", "cab", "via a,b,c "},
    {"LogNor_N (2)", 2, "y(x) = 1/(sqrt(2*pi*b**2)*x)*exp(-(log(x/a))**2/(2*b**2))", "ab", "via a,b "},
    {"LogNor_S (3)", 3, "y(x) = c/(sqrt(2*pi*b**2)*x)*exp(-(log(x/a))**2/(2*b**2))", "cab", "via a,b,c "},
    {"Sigmoide01 (2)", 2, "y(x) = 1/(1+exp(-a*(x-b)))", "ab", "via a,b "},
    {"Sigmoide10 (2)", 2, "y(x) =  1-1/(1+exp(-a*(x-b)))", "ab", "via a,b "},
    {"ExpDecay1 (3)", 3, "y(x) = a*exp(-x/b) + c", "abc", "via a,b,c "},
    {"ExpDecay2 (4)", 4, "y(x) = a + b*exp(-(x-c)/d)", "abcd", "via a,b,c,d "},
    {"ExpGrow1 (3)", 3, "y(x) = a*exp(x/b) + c", "abc", "via a,b,c "},
    {"ExpGrow2 (4)", 4, "y(x) =  a + b*exp((x-c)/d)", "abcd", "via a,b,c,d "},
    {"Allometric1 (2)", 2, "y(x) =  a*x**b", "ab", "via a,b "},
    {"Voce (3)", 3, "y(x) =a*(1-c*exp(-b*x))", "abc", "via a,b,c "},
    {"J M A K (2)", 2, "y(x) =  1-exp(-a*x**b)", "ab", "via a,b "},
}};

}  // namespace

// The view stays valid for the whole run. Position is the model number less one, so inserting or
// reordering entries changes what a given reglin means.
std::span<const FitModel> fit_models() { return kModels; }

namespace {

// The lines of the fit script; data_literal is the data file as it stands
// in the script.
void compose94(Script& s, const std::string& data_literal, std::string_view log, std::string_view table,
               int xaxis, int yaxis, int wf1, int wf, double d_c1, double d_c2, double d_c3, double d_c4,
               int reglin, int intfac, double xmin, double xmax) {
  // reglin must have passed known_model: 1 reads element 0 and 17 reads element 16.
  const FitModel& m = kModels[static_cast<std::size_t>(reglin - 1)];
  if (reglin != 1) s.list("set fit quiet");
  s.line("set fit logfile " + qfile(log));
  // The letters fix the order of the lines, not which value they get: "cab" writes c from d_c3,
  // then a from d_c1, then b from d_c2. A letter other than a, b or c takes d_c4.
  for (char p : m.init_order) {
    double v = p == 'a' ? d_c1 : p == 'b' ? d_c2 : p == 'c' ? d_c3 : d_c4;
    s.write("(A,' = ',E15.8)", std::string(1, p), v);
  }
  s.line(m.function_line);
  s.line("fit y(x) \\");
  // Rows are counted from 1 in the arguments but from 0 by every, with both ends included: wf1 =
  // 11 and wf = 60 write 10 and 59, which is 50 rows.
  s.write("(A,' every::',I8,'::',I8,' us ',I4,':',I4,' ',A)", data_literal, wf1 - 1, wf - 1, xaxis, yaxis,
          m.via);
  // Comes after the fit, so "plot y(x)" writes the curve with the fitted parameters to the table
  // instead of drawing it. The sample count and xrange must precede that plot to take effect.
  s.line("set table " + qfile(table));
  s.write("('set sample ',I10)", intfac);
  s.write("('set xrange [',E15.8,':',E15.8,']')", xmin, xmax);
  s.line("plot y(x) ");
  s.empty();
}

bool known_model(int reglin) { return reglin >= 1 && reglin <= static_cast<int>(kModels.size()); }

}  // namespace

bool fit_script94(Script& s, std::string_view data, std::string_view log, std::string_view table, int xaxis,
                  int yaxis, int wf1, int wf, double d_c1, double d_c2, double d_c3, double d_c4, int reglin,
                  int intfac, double xmin, double xmax) {
  // Runs before the model check, so a refused call also leaves no earlier log or table to be read
  // as its own. s itself is left untouched on refusal.
  clear_results({log, table}, {data});
  if (!known_model(reglin)) return false;
  compose94(s, qfile(data), log, table, xaxis, yaxis, wf1, wf, d_c1, d_c2, d_c3, d_c4, reglin, intfac, xmin,
            xmax);
  return true;
}

int gnuconfig94(Names outputname, int xaxis, int yaxis, int wf1, int wf, double d_c1, double d_c2,
                double d_c3, double d_c4, int reglin, int intfac, double xmin, double xmax) {
  Script s(rt::scratch("gnu_scr/plotcalcul94.sh"));
  std::string_view log = name_at(outputname, 1);
  std::string_view table = name_at(outputname, 2);
  clear_results({log, table}, {rt::scratch("tmp/temp.txt")});
  if (!known_model(reglin)) {
    // Running the script of an earlier call would log another model's fit
    // as this one's: the script is emptied and nothing runs.
    (void)s.close();  // empties the old script; a failure has removed it and said so
    // The 17 is plain text here, while known_model uses the table's size; a new model needs both
    // to agree.
    rt::outf("('>> Error : fit model',I4,' is not in the catalogue (1 to 17)')", reglin);
    return run_not_written;
  }
  compose94(s, qfile(rt::scratch("tmp/temp.txt")), log, table, xaxis, yaxis, wf1, wf, d_c1, d_c2, d_c3, d_c4,
            reglin, intfac, xmin, xmax);
  return run3(s);
}

}  // namespace gnuplot
