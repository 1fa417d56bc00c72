/*
 * Writes and runs gnuplot scripts that show attenuation fits: an animated gif with one frame per
 * waveform, three windows of fit parameters with error bands, and plots of measured attenuation
 * with an optional dilation curve. The public functions for the first two are thin wrappers that
 * pass a law or form to a common routine, which holds the differences between them. Multi-line
 * plot commands are composed as strings whose inner lines end in ",\", so the order of entries and
 * the last line without a comma matter throughout.
 */
#include "plots/gnuplot_fit_anim.h"

#include <string>

#include "core/console.h"
#include "core/format.h"
#include "core/scratch.h"
#include "core/text.h"
#include "plots/gnuplot_runners.h"

namespace gnuplot {

// Accepts a fit when b is positive and the relative errors bd/b and ad/a both lie below cri. With
// cri = 0.1, b = 2 and bd = 0.1 give 0.05 and pass, while a = 4 and ad = 0.5 give 0.125 and
// reject. The negated comparisons also reject a b or bd that is not a number.
bool fit_accepted(double a, double b, double ad, double bd, double cri) {
  if (!(b > 0)) return false;
  if (!(bd / b < cri)) return false;
  return ad / a < cri;
}

// Composes one plot command for waveform i: column 2 as points and column 3 as a line, both
// against column 1. The text has no final line end, so the caller's line() supplies it.
std::string fit_frame(std::string_view gname, int i, double ti, double t, FrameKind kind, bool accepted) {
  const std::string g = qfile(gname);
  std::string ending = "C ";
  // A verdict frame names both outcomes, a bare verdict frame names only a rejection, and a plain
  // frame ignores accepted altogether.
  if (kind == FrameKind::verdict) ending = accepted ? "C , ACCEPTED" : "C , REJECTED";
  else if (kind == FrameKind::bare_verdict && !accepted) ending = "C , REJECTED";
  const bool crosses = kind != FrameKind::plain && !accepted;
  // The temperature is expected in kelvin and shown in Celsius, so 1273 appears as 1000.0C.
  const std::string key = record("('WF ',I4,' t=',F7.1,'s T=',F7.1,A)", i, ti, t - 273.0, ending);
  std::string r = "plot \\\n";
  // gnuplot counts data blocks from 0 and waveforms count from 1, hence i - 1: waveform 1 reads
  // index 0.
  if (crosses) r += rt::fmt("(A,' u 1:2 index ',I5,'w p ps 2 pt 3 lc 3 title ',A,',\\')", g, i - 1, tq(key));
  else r += rt::fmt("(A,' u 1:2 index ',I5,' w p ps 2 pt 6 title ',A,',\\')", g, i - 1, tq(key));
  r += record("(A,' u 1:3 index ',I5,' w l lc -1 notitle  ')", g, i - 1);
  return r;
}

namespace {

enum class Law { tevro, halvorn, empirical };

int animation(Law law, Names fil, std::string_view gname, int nwf, Values t, Values ti, Values a, Values b,
              Values ad, Values bd, double cri, double ymin, double ymax) {
  std::string_view folder = name_at(fil, 16), name = name_at(fil, 17);
  const char* stem = law == Law::tevro     ? "DataFitTEVRO_"
                     : law == Law::halvorn ? "DataFitHALVORN_"
                                           : "DataFitEmpirical_";
  // The tevro and empirical laws use the same script path; only halvorn has its own.
  Script sc(law == Law::halvorn ? rt::scratch("gnu_scr/plotcalcul72b.sh")
                                : rt::scratch("gnu_scr/plotcalcul72.sh"));
  // With this terminal each plot command below becomes one frame, held for 8 hundredths of a
  // second.
  sc.line("set term gif animate delay 8");
  sc.line("set output " + qfile("./Zupel/analysis/3D_spectrum/" + std::string(folder) + "/" + stem +
                                std::string(name) + ".gif"));
  sc.line("set title " + shown(name));
  // A common y range keeps the axis still from frame to frame; the empirical law leaves it to
  // gnuplot's autoscaling.
  if (law != Law::empirical) sc.write("('set yrange [',F15.8,':',F15.8,']')", ymin, ymax);
  sc.list("set key top left");
  sc.list("set grid");
  sc.list("set ylabel \"Attenuation (dB/mm)\"");
  sc.list("set xlabel \"Frequency (MHz)\"");
  // The last frame is nwf - 1, so nwf = 5 gives frames 1 to 4. The arrays read here must reach
  // that index, or value_at stops the program.
  for (int i = 1; i <= nwf - 1; ++i) {
    if (law == Law::empirical) {
      sc.line(fit_frame(gname, i, value_at(ti, i), value_at(t, i), FrameKind::plain, true));
    } else {
      bool ok = fit_accepted(value_at(a, i), value_at(b, i), value_at(ad, i), value_at(bd, i), cri);
      sc.line(fit_frame(gname, i, value_at(ti, i), value_at(t, i), FrameKind::verdict, ok));
    }
  }
  return run2(sc);
}

// One parameter figure of a law.
struct ParamFigure {
  // These pointers are borrowed: script points into the strings of parameter_plots, which must
  // outlive the figure and stay unchanged.
  const char* script;
  int y, e;  // value and error columns
  const char* band_title;
  const char* fill;
  const char* edge;
  const char* ylabel;
};

// Selects the three script paths, the title and the look of the third figure; seventy and
// seventy_b share their scripts.
enum class ParamForm { seventy, sixtynine, seventyone, seventy_b };

// Later entries paint over earlier ones, so the curve is drawn again after the filled band that
// would hide it, and the band edges come last. With x = 2, y = 4 and e = 6 the band is
// 2:($4-$6):($4+$6). Columns are written in one-digit fields and must stay within 1 to 9.
std::string band_plot(const std::string& f, int x, const ParamFigure& p, bool dotted_points, bool thick) {
  const char* lw = thick ? "lw 3" : "lw 1";
  std::string r = "plot \\\n";
  r += rt::fmt("(A,' u ',I1,':',I1,'  with lines lt 0 ',A,' lc -1 notitle \"Attenuation\",\\')", f, x, p.y,
               lw);
  r += rt::fmt(
      "(A,' u ',I1,':($',I1,'-$',I1,'):($',I1,'+$',I1,') title \"',A,'\" with filledcurve fc rgb "
      "\"',A,'\",\\')",
      f, x, p.y, p.e, p.y, p.e, p.band_title, p.fill);
  r += rt::fmt(
      "(A,' u ',I1,':($',I1,'-$',I1,'):($',I1,'+$',I1,') notitle  with filledcurve fc rgb \"',A,'\",\\')", f,
      x, p.y, p.e, p.y, p.e, p.fill);
  if (dotted_points) r += rt::fmt("(A,' u ',I1,':',I1,'  w p pt 7 lc -1 ps 0.3  notitle,\\')", f, x, p.y);
  else r += rt::fmt("(A,' u ',I1,':',I1,'  with lines lt 0 ',A,' lc -1 notitle,\\')", f, x, p.y, lw);
  r += rt::fmt("(A,' u ',I1,':($',I1,'-$',I1,') notitle   with lines lc rgb \"',A,'\",\\')", f, x, p.y, p.e,
               p.edge);
  r += record("(A,' u ',I1,':($',I1,'+$',I1,') notitle   with lines lc rgb \"',A,'\"')", f, x, p.y, p.e,
              p.edge);
  return r;
}

int parameter_plots(ParamForm form, Names fil, Names fname) {
  rt::outf(
      "(/,'>> plot : ',/,' 1 - Attenuation versus Time',/,' 2 - Attenuation versus Temperature',/,"
      "' Selection : ',$)");
  int answer = 0;
  // Unlike ask_choice, this asks once: a failed read or an answer other than 1 or 2 returns before
  // any script is written.
  if (rt::ask(answer) != 0 || (answer != 1 && answer != 2)) return run_not_written;
  // Column 2 of the parameter file holds the time and column 3 the temperature.
  const int x = answer == 1 ? 2 : 3;
  const char* xlabel = answer == 1 ? "set xlabel \"Time(s)\"" : "set xlabel \"Temperature (C)\"";
  const std::string f = qfile(name_at(fname, 3));
  std::string_view name = name_at(fil, 2);
  std::string title;
  std::string s[3];
  const char* gs_title = "Grain size (um)";
  const char* gs_fill = "#FFFF00";
  const char* gs_edge = "#FF5500";
  switch (form) {
    case ParamForm::seventy:
    case ParamForm::seventy_b:
      s[0] = rt::scratch("gnu_scr/plotcalcul70a.sh");
      s[1] = rt::scratch("gnu_scr/plotcalcul70b.sh");
      s[2] = rt::scratch("gnu_scr/plotcalcul70d.sh");
      title = std::string(name) + (form == ParamForm::seventy ? " EMPIRICAL" : " a+b*f**n");
      break;
    case ParamForm::sixtynine:
      s[0] = rt::scratch("gnu_scr/plotcalcul69a.sh");
      s[1] = rt::scratch("gnu_scr/plotcalcul69b.sh");
      s[2] = rt::scratch("gnu_scr/plotcalcul69c.sh");
      title = std::string(name) + " Austenite2 ";
      gs_title = "Grain Size (um)";
      break;
    case ParamForm::seventyone:
      s[0] = rt::scratch("gnu_scr/plotcalcul71a.sh");
      s[1] = rt::scratch("gnu_scr/plotcalcul71b.sh");
      s[2] = rt::scratch("gnu_scr/plotcalcul71c.sh");
      title = std::string(name) + " a+b*f^2 (b~K(T)*D)";
      gs_title = "Grain Size (um)";
      gs_fill = "#33DD55";
      gs_edge = "#339933";
      break;
  }
  // Built after the switch because it takes c_str() of the paths assigned there. The value and
  // error columns are 4 and 6 for a, 5 and 7 for b, and 8 and 9 for the third figure.
  const ParamFigure figs[3] = {{s[0].c_str(), 4, 6, "a", "#33AABB", "#3344CC", "a"},
                               {s[1].c_str(), 5, 7, "b", "#33DD55", "#339933", "b"},
                               {s[2].c_str(), 8, 9, gs_title, gs_fill, gs_edge, gs_title}};
  int st = run_ok;
  for (int k = 0; k < 3; ++k) {
    const ParamFigure& p = figs[k];
    Script sc(p.script);
    sc.line("set term wxt ");
    sc.line("set title " + tq(title));
    sc.list("set key top left");
    sc.list("set grid");
    sc.list(xlabel);
    // For this form column 8 is the exponent n, drawn as points without an error band.
    if (form == ParamForm::seventy_b && k == 2) {
      sc.list("set ylabel \"Fonctional dependence n\"");
      sc.line("plot \\");
      sc.write("(A,' u ',I1,':8 with point pt 6 lw 1 lc -1 notitle \"n\"')", f, x);
    } else {
      sc.list("set ylabel \"" + std::string(p.ylabel) + "\"");
      const bool seventyone = form == ParamForm::seventyone;
      // Only seventyone uses thick lines: for its third figure on either axis, and for b against
      // temperature.
      const bool thick = seventyone && (k == 2 || (k == 1 && x == 3));
      sc.line(band_plot(f, x, p, !seventyone, thick));
    }
    // All three figures are run whatever the earlier ones return, and the status handed back is
    // that of the third.
    st = run2(sc);
  }
  return st;
}

}  // namespace

int gnuconfig72(Names fil, std::string_view gname, int nwf, Values t, Values ti, Values a, Values b,
                Values ad, Values bd, double cri, double ymin, double ymax) {
  return animation(Law::tevro, fil, gname, nwf, t, ti, a, b, ad, bd, cri, ymin, ymax);
}

int gnuconfig72b(Names fil, std::string_view gname, int nwf, Values t, Values ti, Values a, Values b,
                 Values ad, Values bd, double cri, double ymin, double ymax) {
  return animation(Law::halvorn, fil, gname, nwf, t, ti, a, b, ad, bd, cri, ymin, ymax);
}

// The empirical law reads neither the fit parameters and their errors nor cri, ymin and ymax; they
// only keep the signature equal to the other two.
int gnuconfig73(Names fil, std::string_view gname, int nwf, Values t, Values ti, Values a, Values b,
                Values ad, Values bd, double cri, double ymin, double ymax) {
  return animation(Law::empirical, fil, gname, nwf, t, ti, a, b, ad, bd, cri, ymin, ymax);
}

int gnuconfig70(Names fil, Names fname) { return parameter_plots(ParamForm::seventy, fil, fname); }
int gnuconfig69(Names fil, Names fname) { return parameter_plots(ParamForm::sixtynine, fil, fname); }
int gnuconfig71(Names fil, Names fname) { return parameter_plots(ParamForm::seventyone, fil, fname); }
int gnuconfig70b(Names fil, Names fname) { return parameter_plots(ParamForm::seventy_b, fil, fname); }

int gnuconfig68(Names fil, Values ff, int dsi) {
  // A dsi of 0 counts as 2, which means no dilation curve; any other value adds it.
  const int s = dsi == 0 ? 2 : dsi;
  const bool dilation = s != 2;
  const std::string f7 = qfile(name_at(fil, 7));
  std::string f15;
  // Name 15 is looked up only when the dilation curve is drawn.
  if (dilation) f15 = qfile(name_at(fil, 15));
  std::string_view name = name_at(fil, 2);
  // Ends with an open "plot \", so the next line each caller writes must be a plot entry.
  auto head = [&](Script& sc) {
    sc.line("set term wxt");
    sc.line("set title " + shown(name));
    sc.line("set grid front");
    sc.line("set key top left");
    sc.line("# attenuation of the measurement against time");
    sc.line("# with the dilation curve on the second axis when asked");
    sc.line("set xlabel \"Time (s)\"");
    sc.line("set ylabel \"Attenuation (dB/mm)\"");
    if (dilation) {
      sc.line("set y2label \"Fraction transformed\"");
      sc.line("set y2tics");
      sc.line("set y2range [0:1]");
    }
    sc.line("plot \\");
  };
  // The last attenuation entry continues only if the dilation entry follows it.
  const std::string more = dilation ? ",\\" : "";
  {
    Script sc(rt::scratch("gnu_scr/plotcalcul68b.sh"));
    head(sc);
    sc.line(f7 + " u 3:12 with lines lt 0 lw 3 lc -1 title \"Attenuation\",\\");
    // The band is column 12 plus and minus column 13.
    sc.line(f7 + " u 3:($12-$13):($12+$13) title \"StdDev\" with filledcurve fc rgb \"#FFFF00\",\\");
    sc.line(f7 + " u 3:($12-$13):($12+$13) notitle with filledcurve fc rgb \"#FFFF00\",\\");
    sc.line(f7 + " u 3:12 with lines lt 0 lw 3 lc -1 notitle,\\");
    sc.line(f7 + " u 3:($12-$13) notitle with lines lc rgb \"#00FF00\",\\");
    sc.line(f7 + " u 3:($12+$13) notitle with lines lc rgb \"#00FF00\"" + more);
    if (dilation) sc.line(f15 + " u 1:4 axes x1y2 with l lc -1 title \"Dilation\"");
    // This window stands alone; the procedure returns the status of the last one.
    (void)run2(sc);
  }
  Script sc(rt::scratch("gnu_scr/plotcalcul68.sh"));
  head(sc);
  // Attenuation columns of the four frequencies ff(1..4), which are given in Hz: 5e6 is titled 5.0
  // MHz.
  const int cols[4] = {5, 7, 9, 11};
  for (int k = 1; k <= 4; ++k) {
    // Without dilation the fourth curve closes the command; with it, the dilation line does.
    const bool last = k == 4 && !dilation;
    sc.write("(A,' u 3:',I2,A,' with p pt 7 ps 0.5 lc ',I1,' title \"',F5.1,' MHz\"',A)", f7, cols[k - 1],
             dilation ? " axes x1y1" : "", k, value_at(ff, k) * 1e-6, last ? "" : ",\\");
  }
  if (dilation) sc.line(f15 + " u 1:4 axes x1y2 with l lc -1 title \"Dilation\"");
  return run2(sc);
}

}  // namespace gnuplot
