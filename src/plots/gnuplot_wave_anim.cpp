/*
 * Writes gnuplot scripts that show waveforms, spectra and related curves, either as animated gifs
 * or in windows. In an animation every plot command adds one frame, so the loops over waveforms
 * write one title or plot group per turn. Single windows mostly go through window_view, the two
 * sensor animations through sensor_animation and the overlay of files through files_overlay.
 * Numbers go into fixed-width fields, so several procedures check counts and columns before they
 * open a Script. Except in gnuconfig46, the finished script is run and the status returned.
 */
#include "plots/gnuplot_wave_anim.h"

#include <initializer_list>
#include <string>

#include "core/console.h"
#include "core/format.h"
#include "core/process.h"
#include "core/scratch.h"
#include "core/text.h"
#include "plots/gnuplot_fit_anim.h"
#include "plots/gnuplot_report_figs.h"
#include "plots/gnuplot_runners.h"

namespace gnuplot {

int gnuconfig46(Names fil, int nwf) {
  std::string_view table = name_at(fil, 5);
  // The largest number written is the column nwf + 1, so that is what must fit I6: 999998
  // waveforms are the limit. The long constant makes the sum in long.
  if (!fits_field(nwf + 1L, 6, "waveform count")) return run_not_written;
  const std::string f = qfile(table);
  Script sc(rt::scratch("gnu_scr/plotcalcul46.sh"));
  sc.list("set term gif animate delay 2 ");
  sc.line("set output " + qfile("./" + std::string(table) + ".gif"));
  sc.list("set xrange [0:10]");
  sc.list("set yrange [-1:1]");
  sc.list("set xlabel \"Time (us)\"");
  sc.list("set ylabel \"Amplitude (V)\"");
  // Column 1 is the time axis, so waveform i is in column i + 1: frame 3 plots "1:4" and is titled
  // 3. With nwf below 1 no frame is written, yet the script still counts as written.
  for (int i = 1; i <= nwf; ++i)
    sc.write("('plot ',A,' us 1:',I6,'w l lt -1 title \"',I6,'\"',/)", f, i + 1, i);
  return sc.close() ? run_ok : run_not_written;
}

namespace {

enum class Anim { waveform, spectrum };

// Builds both animations from one loop; kind selects the files, axes, scaling and script path. For
// spectra the gif takes its name from the data file itself, entry 15, while waveforms have a
// separate entry for it.
int sensor_animation(Anim kind, Names fil, int nwf, Values t, Values ti) {
  const bool wave = kind == Anim::waveform;
  std::string_view name = name_at(fil, 2);
  std::string_view stem = wave ? name_at(fil, 10) : name_at(fil, 15);
  const std::string lines = qfile(wave ? name_at(fil, 6) : name_at(fil, 15));
  const std::string points = qfile(wave ? name_at(fil, 13) : name_at(fil, 16));
  Script sc(wave ? rt::scratch("gnu_scr/plotcalcul78.sh") : rt::scratch("gnu_scr/plotcalcul81.sh"));
  sc.line("set term gif animate delay 2 ");
  sc.line("set output " + qfile(std::string(stem) + ".gif"));
  if (wave) {
    sc.list("set xlabel \"Time(us)\"");
    sc.list("set ylabel \"Amplitude (V)\"");
    // Fixed ranges keep the axes still from frame to frame; with automatic scaling they would jump
    // and amplitudes could not be compared.
    sc.list("set yrange [-0.5:0.5]");
    sc.list("set xrange [0:10]");
  } else {
    sc.list("set xlabel \"Frequency (MHz)\"");
    sc.list("set ylabel \"Amplitude (a.u.)\"");
    sc.list("set yrange [-30:0]");
    sc.list("set xrange [2:20]");
  }
  sc.list("set grid");
  // The last four waveforms get no frame: nwf = 10 gives frames 1 to 6, drawn from data sets 0 to
  // 5. With nwf of 4 or less there is none.
  for (int i = 1; i <= nwf - 4; ++i) {
    // The title gives time before temperature, so ti comes before t here, the reverse of the
    // parameter order. Both have the same type, so the compiler will not notice a swap.
    const std::string title = record("(A,', WF n°',I4,', t = ',F7.2,'s, T = ',F7.2,'°C ')", name, i,
                                     value_at(ti, i), value_at(t, i));
    sc.line("set title " + tq(title));
    // Data set i - 1 is taken from both files, which must therefore hold their sets in the same
    // waveform order. The waveform factor is 1/8192, so a stored 4096 is drawn at 0.5, the upper
    // edge of the y range; spectra are drawn unscaled.
    if (wave)
      sc.write(
          "('plot \\',/,A,' using 1:($2*0.0001220703125) index ',I5,' with l  notitle,\\',/,"
          "A,' using 1:($2*0.0001220703125) index ',I5,' with p pt 6 ps 0.2 lc -1 notitle',/)",
          lines, i - 1, points, i - 1);
    else
      sc.write(
          "('plot \\',/,A,' using 1:($2) index ',I5,' with l  notitle,\\',/,"
          "A,' using 1:($2) index ',I5,' with p pt 6 lc 3 notitle',/)",
          lines, i - 1, points, i - 1);
  }
  // The script must be complete on disk before gnuplot reads it, and a failed write stops here
  // without starting gnuplot.
  if (!sc.close()) return run_not_written;
  rt::outf(wave ? "(//,'>> Generation of ascan Gif animated for ','waveform visualisation... ',/)"
                : "(//,'>> Generation of ascan Gif animated for ','spectrum visualisation... ',/)");
  // The status is kept in st so that closegplot can be called before returning, whatever the
  // outcome of the run.
  int st = rungplot2(sc.path());
  closegplot();
  return st;
}

// A window view: terminal line, optional title, settings, one plot command.
int window_view(std::string_view path, std::string_view title,
                std::initializer_list<std::string_view> settings,
                std::initializer_list<std::string> elements) {
  Script sc(path);
  sc.line("set term wxt ");
  // The title is pasted in as given, so the caller must pass it already quoted, as title_blank and
  // shown are used for here. An empty title leaves the line out.
  if (!title.empty()) sc.line("set title " + std::string(title));
  for (std::string_view s : settings) sc.line(s);
  sc.line("plot \\");
  std::size_t k = 0;
  // k is raised before the comparison, so with two elements the first gets the comma and backslash
  // and the second ends the command.
  for (const std::string& e : elements) sc.line(e + (++k < elements.size() ? ",\\" : ""));
  return run2(sc);
}

}  // namespace

int gnuconfig78(Names fil, int nwf, Values t, Values ti) {
  return sensor_animation(Anim::waveform, fil, nwf, t, ti);
}

int gnuconfig81(Names fil, int nwf, Values t, Values ti) {
  return sensor_animation(Anim::spectrum, fil, nwf, t, ti);
}

int gnuconfig74(Names fil, std::string_view gname, int nwf, Values t, Values ti, Values a, Values b,
                Values ad, Values bd, double cri, double ymin, double ymax) {
  std::string_view name = name_at(fil, 2);
  Script sc(rt::scratch("gnu_scr/plotcalcul74.sh"));
  sc.line("set term gif animate delay 8 ");
  // gnuplot does not create directories, so the one named by entry 16 must exist before the run.
  sc.line("set output " + qfile("./Zupel/analysis/3D_spectrum/" + std::string(name_at(fil, 16)) +
                                "/DataFitStochastic_" + std::string(name) + ".gif"));
  sc.line("set title " + shown(name));
  // One y range from the caller serves all frames, so the attenuation of different waveforms can
  // be compared.
  sc.write("('set yrange [',F15.8,':',F15.8,']')", ymin, ymax);
  sc.list("set key top left");
  sc.list("set grid");
  sc.list("set ylabel \"Attenuation (dB/mm)\"");
  sc.list("set xlabel \"Frequency (MHz)\"");
  // Stops one short of nwf, so a, b, ad, bd, t and ti are read at 1 to nwf - 1. The verdict is
  // worked out anew for each waveform against the same cri and passed to its frame.
  for (int i = 1; i <= nwf - 1; ++i) {
    bool ok = fit_accepted(value_at(a, i), value_at(b, i), value_at(ad, i), value_at(bd, i), cri);
    sc.line(fit_frame(gname, i, value_at(ti, i), value_at(t, i), FrameKind::bare_verdict, ok));
  }
  return run2(sc);
}

int gnuconfig77() {
  Script sc(rt::scratch("gnu_scr/plotcalcul77.sh"));
  sc.line("set term gif animate  ");
  sc.line("set output \"./test/illustration1.gif\"");
  sc.list("set xrange [0:7]");
  sc.list("set yrange [0:18]");
  sc.list("set size square ");
  // j is used directly as the index, and gnuplot numbers data sets from 0, so the first block of
  // the file is not drawn; sensor_animation, by contrast, subtracts 1.
  for (int j = 1; j <= 19; ++j)
    sc.write(
        "('plot \\',/,'\"./test/illust.txt\" using 1:2 index ',I5,' with points pt 6 ps 2 lc 3 notitle')", j);
  return run2(sc);
}

int gnuconfig79(std::string_view fil) {
  return window_view(rt::scratch("gnu_scr/plotcalcul79.sh"), "",
                     {"set key out right", "set grid", "set xrange [0:15]", "set xlabel \"Time(us)\"",
                      "set ylabel \"Amplitude\""},
                     {qfile(fil) + " us 1:2 w l lc 1 notitle"});
}

int gnuconfig79b(std::string_view fil) {
  return window_view(rt::scratch("gnu_scr/plotcalcul79b.sh"), "",
                     {"set size square", "set key out right", "set grid", "set xrange [0:25]",
                      "set xlabel \"Frequency (MHz)\"", "set ylabel \"Amplitude\""},
                     {qfile(fil) + " us 3:4 w l lc 1 notitle"});
}

int gnuconfig82(Names fil) {
  // 1 mm/us is 1000 m/s, hence the factor 1e-3: a stored 5900 is drawn at 5.9.
  return window_view(rt::scratch("gnu_scr/plotcalcul82.sh"), title_blank(name_at(fil, 2)),
                     {"set size square", "set key out right", "set grid", "set xlabel \"Temperature(C)\"",
                      "set ylabel \"Velocity(mm/us)\""},
                     {qfile(name_at(fil, 17)) + " us 3:($4*1e-3) w p pt 6 ps 0.2 lc -1 notitle"});
}

int gnuconfig91(Names fil) {
  // The two files are laid out differently: the spectrum has its frequency in column 1, the points
  // have theirs in column 2.
  return window_view(rt::scratch("gnu_scr/plotcalcul91.sh"), shown(name_at(fil, 1)),
                     {"set size square", "set grid", "set xrange [0:25]", "set xlabel \"Frequency (MHz)\"",
                      "set ylabel \"Amplitude (a.u.)\" "},
                     {qfile(name_at(fil, 12)) + " us 1:2 w l lc -1 notitle",
                      qfile(name_at(fil, 14)) + " us 2:3 w p pt 6 lc 1 notitle"});
}

int gnuconfig90(Names fil) {
  return window_view(rt::scratch("gnu_scr/plotcalcul90.sh"), shown(name_at(fil, 1)),
                     {"set size square", "set xrange [0:3.5]", "set grid", "set xlabel \"Time(us)\"",
                      "set ylabel \"Amplitude of X-correlation\""},
                     {qfile(name_at(fil, 8)) + " us 1:2 w l lc -1 notitle"});
}

int gnuconfig89(Names fil, Values lb, Values hb) {
  Script sc(rt::scratch("gnu_scr/plotcalcul89.sh"));
  sc.line("set term wxt ");
  // Each gate is a rectangle whose x limits are in axis units and whose y limits are graph 0 and
  // 1, so it fills the full height whatever the amplitude range. Both lb and hb must hold at least
  // four values, and the objects must be set before the plot command to show.
  for (int i = 1; i <= 4; ++i)
    sc.write(
        "('set object ',I2,' rect from  ',F8.4,' ,graph 0',' to  ',F8.4,' ,graph 1 fillstyle  ',"
        "'  fc rgb \"#FFFFCC\" ',/)",
        i, value_at(lb, i), value_at(hb, i));
  sc.line("set title " + shown(name_at(fil, 1)));
  for (std::string_view s : {"set size square", "set xrange [0:3.5]", "set key out right", "set grid",
                             "set xlabel \"Time(us)\"", "set ylabel \"Amplitude (pm)\""})
    sc.line(s);
  sc.line("plot \\");
  sc.line(qfile(name_at(fil, 2)) + " us 1:2 w l lc -1 notitle,\\");
  sc.line(qfile(name_at(fil, 3)) + " us 1:2 w p pt 6 lc 1 notitle");
  return run2(sc);
}

int gnuconfig47(std::string_view fil) {
  const std::string f = qfile(fil);
  Script sc(rt::scratch("gnu_scr/plotcalcul47.sh"));
  // Two panels side by side in 800 by 400 leave each a square area, which suits "set size square".
  sc.line("set term wxt size 800,400 title " + rt::gnuplot_quote("ASCAN : " + std::string(rt::trim(fil))));
  // The x label and grid are set once and hold for both panels; only the y label changes between
  // them. With a single column in "using", gnuplot takes the point number as x.
  sc.write(
      "('set multiplot layout 1,2',/,'set size square',/,'set ylabel \"Time (s)\"',/,"
      "'set xlabel \"Waveform number\"',/,'set grid',/,'plot \\',/,A,' every :: 2 using 1 w l lt -1 title "
      "\"time\"',/,'set ylabel \"Temperature (C)\"',/,'plot \\',/,A,' every :: 2 using 2 w l lt -1 title "
      "\"temperature\"',/,'unset multiplot',/)",
      f, f);
  return run2(sc);
}

int gnuconfig84(Names fil) {
  const std::string model = std::string(name_at(fil, 8)) + "_Model.dat";
  Script sc(rt::scratch("gnu_scr/plotcalcul84.sh"));
  // velocity_models writes the whole body of the script; only the file names and the run are
  // settled here.
  velocity_models(sc, name_at(fil, 2), model, std::string(name_at(fil, 4)), 2);
  return run2(sc);
}

int gnuconfig86(std::string_view fil, std::string_view fname, int xaxis, int yaxis, std::string_view method) {
  clear_results({fname}, {fil});  // the earlier table goes, also when refused below
  std::string m(rt::trim(method));
  // The method goes into the script unquoted, as a gnuplot keyword, so only these five words may
  // pass; blanks around them are trimmed first.
  if (m != "unique" && m != "acsplines" && m != "csplines" && m != "bezier" && m != "sbezier") {
    rt::outln(">> Error : smoothing method \"" + m +
              "\" is not one of unique, acsplines, csplines, bezier, sbezier");
    return run_not_written;
  }
  if (!fits_field(xaxis, 3, "x column") || !fits_field(yaxis, 3, "y column")) return run_not_written;
  const std::string f = qfile(fil);
  Script sc(rt::scratch("gnu_scr/plotcalcul86.sh"));
  sc.line("set table " + qfile(fname));
  // Between "set table" and "unset table" a plot writes its points to the file instead of drawing
  // them. Without the "unset table" the second plot would go to the table as well and no window
  // would appear.
  sc.write("('plot \\',/,A,' us ',I3,':',I3,':1 w l lt -1 ','smooth ',A,/,'unset table')", f, xaxis, yaxis,
           m);
  sc.list("set term wxt");
  sc.write(
      "('plot \\',/,A,' us ',I3,':',I3,' w p pt 6 ps 0.5 ,\\',/,A,' us ',I3,':',I3,':1 w l lw 2 lt -1 "
      "','smooth ',"
      "A)",
      f, xaxis, yaxis, f, xaxis, yaxis, m);
  return run2(sc);
}

int files_overlay(std::string_view path, Names keys, Names fil2, Names fil3, int n, Names c, int xaxis,
                  int yaxis, int k, bool every_points, int a, int b) {
  // All checks come before the Script is made, so a refused call writes no script. With n below 1
  // the plot command would have no element at all.
  if (k != 0 && k != 1) {
    rt::outf("('>> Error : file list',I4,' is not 0 (second list) or 1 (third list)')", k);
    return run_not_written;
  }
  if (n < 1) {
    rt::outf("('>> Error : number of files',I6,' is below 1')", n);
    return run_not_written;
  }
  if (!fits_field(xaxis, 2, "x column") || !fits_field(yaxis, 2, "y column")) return run_not_written;
  // a and b matter only when every_points is set; otherwise they are neither checked nor used.
  if (every_points && (!fits_field(a, 7, "first point") || !fits_field(b, 7, "last point")))
    return run_not_written;
  Names files = k == 0 ? fil2 : fil3;
  Script sc(path);
  sc.list("set term wxt");
  sc.write("('set xlabel ',A,/,'set ylabel ',A,/,'set grid')", shown(name_at(c, xaxis)), shown(name_at(c, yaxis)));
  sc.line("plot \\");
  for (int j = 1; j <= n; ++j) {
    const bool last = j == n;
    const std::string f = qfile(name_at(files, j));
    const std::string key = shown(name_at(keys, j));
    // gnuplot numbers points from 0 and includes both ends: a = 10 and b = 20 draw 11 points, from
    // the eleventh to the twenty-first of each block.
    if (every_points)
      sc.write("(A,' every::',I7,'::',I7,' using ',I2,':',I2,' w l title ',A,A)", f, a, b, xaxis, yaxis, key,
               last ? "" : ",\\");
    else sc.write("(A,' using ',I2,':',I2,' w l title ',A,A)", f, xaxis, yaxis, key, last ? "" : ",\\");
  }
  sc.empty();
  return run2(sc);
}

int gnuconfig85(Names fil1, Names fil2, Names fil3, int n, Names c, int xaxis, int yaxis, int k, int a,
                int b) {
  // The first list supplies the key titles, not data; k decides whether the curves come from fil2
  // or fil3. Passing true makes a and b take effect.
  return files_overlay(rt::scratch("gnu_scr/plotcalcul85.sh"), fil1, fil2, fil3, n, c, xaxis, yaxis, k, true,
                       a, b);
}

}  // namespace gnuplot
