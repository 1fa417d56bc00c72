#include "plots/gnuplot_tables.h"

#include <string>

#include "core/console.h"
#include "core/scratch.h"
#include "core/text.h"
#include "plots/gnuplot_runners.h"

namespace gnuplot {

namespace {

const std::string kScratchTemp = rt::scratch("tmp/temp.txt");

// A smoothing keyword goes into the script unquoted, so only a plain word is
// accepted.
bool is_keyword(std::string_view w) {
  if (w.empty()) return false;
  for (char c : w)
    if (c < 'a' || c > 'z') return false;
  return true;
}

}  // namespace

int gnuconfig93(Names outputname, int nc_m3, int xaxis, int wf1, int wf, int intfac, std::string_view method,
                int fitm, double xmin_xy, double xmax_xy, int i_cursor2) {
  Script s(rt::scratch("gnu_scr/plotcalcul93.sh"));
  std::string_view kind = rt::trim(method);
  // The earlier tables go first, also when the call is refused: a refused
  // call must not leave them on disk to be read back as its own.
  for (int i = 1; i <= nc_m3; ++i) clear_results({name_at(outputname, i)}, {kScratchTemp});
  if (nc_m3 < 1 || !is_keyword(kind)) {
    (void)s.close();  // empties the old script; a failure has removed it and said so
    if (nc_m3 < 1) rt::outln(">> Error : no column to smooth");
    else rt::outln(">> Error : \"" + std::string(kind) + "\" is not a smoothing method of gnuplot");
    return run_not_written;
  }
  const std::string weight = fitm == 1 ? ":(1.0)" : "";
  const bool ranged = i_cursor2 == 2 && xmin_xy != 0.0 && xmax_xy != 0.0;
  for (int i = 1; i <= nc_m3; ++i) {
    s.line("set table " + qfile(name_at(outputname, i)));
    s.write("('set sample ',I10)", intfac);
    s.line("plot \\");
    if (ranged)
      s.write("('[',E15.8,':',E15.8,'] ',A,' ',' us ',I4,':',I4,A,' smooth ',A)", xmin_xy, xmax_xy,
              qfile(rt::scratch("tmp/temp.txt")), xaxis, i, weight, kind);
    else
      s.write("(' ',A,' every::',I8,'::',I8,' us ',I4,':',I4,A,' smooth ',A)",
              qfile(rt::scratch("tmp/temp.txt")), wf1, wf, xaxis, i, weight, kind);
    s.empty();
    s.empty();
  }
  return run3(s);
}

int gnuconfig93b(int aa) {
  Script s(rt::scratch("gnu_scr/plotcalcul93b.sh"));
  clear_results({rt::scratch("tmp/temp_velocity_smooth.txt")}, {rt::scratch("tmp/temp_velocity.txt")});
  s.line("set table " + qfile(rt::scratch("tmp/temp_velocity_smooth.txt")));
  s.write("('set sample ',I9)", aa);
  s.line("plot \\");
  s.line(" " + qfile(rt::scratch("tmp/temp_velocity.txt")) + " us 1:2 smooth bezier,\\");
  s.line(" " + qfile(rt::scratch("tmp/temp_velocity.txt")) + " us 1:3 smooth bezier");
  return run3(s);
}

namespace {
constexpr std::string_view interpolation_kinds[] = {"acsplines", "csplines", "bezier", "sbezier"};
}  // namespace

bool interpolation_script(Script& s, int sf, int a_fitm, std::string_view points, std::string_view samples) {
  clear_results({samples}, {points});
  if (a_fitm < 1 || a_fitm > 4) return false;
  s.line("set table " + qfile(samples));
  s.write("('set sample ',I10)", sf);
  s.line("plot \\");
  s.line(qfile(points) + " us 1:2:(1.0)    smooth " + std::string(interpolation_kinds[a_fitm - 1]));
  s.line("unset table");
  return true;
}

int gnu_interpolation(int sf, int a_fitm) {
  const auto& kinds = interpolation_kinds;
  Script s(rt::scratch("gnu_scr/plotcalcul_int.sh"));
  clear_results({rt::scratch("gnu_scr/interpolation1.txt")}, {rt::scratch("gnu_scr/interpolation.txt")});
  if (a_fitm < 1 || a_fitm > 4) {
    (void)s.close();  // empties the old script; a failure has removed it and said so
    rt::outf("('>> Error : smoothing kind',I4,' is not one of 1 to 4')", a_fitm);
    return run_not_written;
  }
  s.line("set table " + qfile(rt::scratch("gnu_scr/interpolation1.txt")));
  s.write("('set sample ',I10)", sf);
  s.line("plot \\");
  s.line(qfile(rt::scratch("gnu_scr/interpolation.txt")) + " us 1:2:(1.0)    smooth " +
         std::string(kinds[a_fitm - 1]));
  s.line("unset table");
  return run3(s);
}

int gnuconfig92i(Names fil) {
  Script s(rt::scratch("gnu_scr/plotcalcul92i.sh"));
  std::string_view print_file = name_at(fil, 1);
  std::string_view data = name_at(fil, 4);
  clear_results({print_file}, {data});
  s.line("set term wxt enhanced");
  s.line("set fit quiet");
  s.line("FIT_MAXITER = 10");
  s.line("FIT_LIMIT = 1e-5");
  s.line("set print " + qfile(print_file));
  s.line("aa = 0.05");
  s.line("ww = 0.04");
  s.line("xxc = 0.01");
  s.line("z(x)=aa*sqrt(2/pi)/ww*exp(-2*((x-xxc)/ww)**2)");
  s.line("fit z(x) " + qfile(data) + " us 1:2 via aa,ww,xxc");
  s.line("print aa,ww,xxc");
  return run3(s);
}

int gnu_stats() {
  Script s(rt::scratch("gnu_scr/plotcalcul_stat.sh"));
  clear_results({rt::scratch("gnu_scr/stat1.txt")}, {rt::scratch("gnu_scr/stat.txt")});
  // The data range is known only after a plot has read the data: the data
  // are first copied into the table, which sets GPVAL_DATA_Y_MIN/MAX; the
  // three values then replace the table in the same file.
  s.line("set table " + qfile(rt::scratch("gnu_scr/stat1.txt")));
  s.line("plot " + qfile(rt::scratch("gnu_scr/stat.txt")) + " u 1:2");
  s.line("unset table");
  s.line("min_y = GPVAL_DATA_Y_MIN");
  s.line("max_y = GPVAL_DATA_Y_MAX");
  s.line("mean_y = 1.");
  s.line("f(x) = mean_y");
  s.line("fit f(x) " + qfile(rt::scratch("gnu_scr/stat.txt")) + " u 1:2 via mean_y");
  s.line("set print " + qfile(rt::scratch("gnu_scr/stat1.txt")));
  s.line("print mean_y,min_y,max_y");
  s.empty();
  return run3(s);
}

}  // namespace gnuplot
