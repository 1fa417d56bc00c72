/*
 * Turns tables already on disk into PNG plots by writing a gnuplot script line by line and running
 * it. Each function settles the image path, formats its numbers as text, fills a Script, clears
 * the old image and returns the status of run3. A path that is too long ends the call before a
 * script is opened; gnuconfig112, with its fixed name, has no such check. No state is kept in
 * memory between calls, but gnuconfig105 and gnuconfig110 both plot temp.txt, so that table must
 * hold the right waveform when either is called.
 */
#include "plots/gnuplot_scan_setup_figs.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <system_error>
#include <string>

#include "core/scratch.h"
#include "core/text.h"
#include "plots/gnuplot_report_copies.h"
#include "plots/gnuplot_runners.h"
#include "services/editbox_services.h"
#include "services/strings_edit.h"

namespace gnuplot {

namespace {

// The result is already quoted for gnuplot, so callers append the column choice directly after it.
std::string content(std::string_view name) { return qfile(std::string(report_content) + std::string(name)); }

// Gives a right-justified field of 15 characters with 8 decimals, so 0.5 comes out with five
// leading blanks. That leaves room for six digits before the point, or five after a minus sign.
std::string f158(double v) { return record("(F15.8)", v); }

// Largest magnitude of row w of a (waveform, sample) array.
double peak(const rt::RowArray2<double>& a, int w) {
  // Starting from 0 makes an empty row return 0. A NaN sample is passed over, because std::max
  // keeps its first argument when the comparison is false.
  double m = 0;
  // The loop runs over the array's own bounds, so the samples need not be numbered from 1.
  for (long j = a.lbound(2); j <= a.ubound(2); ++j) m = std::max(m, std::abs(a(w, j)));
  return m;
}

}  // namespace

// The y range comes from wave, but the curves come from temp.txt. Both must describe waveform wf,
// or the curve is cut off or looks flat.
int gnuconfig105(std::string_view name_fig_plwf, double nlevel, Values n_sync, Values rms_laser_noise,
                 const rt::RowArray2<double>& twi, std::string_view title_plwf, int wf,
                 const rt::RowArray2<double>& wave, int ope_system) {
  if (!path_fits(name_fig_plwf, image_path_limit, "The image path")) return run_not_written;
  // n_sync is a multiple of the rms noise, so the level in volts is their product: n_sync 4 with
  // an rms of 0.01 V gives maxlevel 0.04 V.
  const double rms = value_at(rms_laser_noise, wf), maxlevel = value_at(n_sync, wf) * rms;
  const std::string m = f158(peak(wave, wf)), data = content("temp.txt");
  Script sc(rt::scratch("gnu_scr/plotcalcul105.sh"));
  report_encoding(sc, ope_system);
  sc.line("set term png font  \"Times,20\"  size 1000,1200 enhanced");
  sc.line("set output " + qfile(name_fig_plwf));
  // These values become gnuplot variables, so that later lines can leave sums such as xmin+0.05 or
  // 1.2*maxlevel to gnuplot.
  sc.line("nlevel = " + f158(nlevel));
  sc.line("maxlevel = " + f158(maxlevel));
  sc.line("rmslevel = " + f158(rms));
  sc.line("xmin =" + f158(twi(wf, 1)));
  // Arrow 1 marks time 0 and is never unset, so it shows in all three panels.
  sc.line("set arrow 1 from first 0, graph 0 to first 0, graph 1 nohead lc 1");
  sc.line("set xlabel \"Time, {/Symbol m}s\"");
  sc.line("set ylabel \"Amplitude, V\"");
  sc.line("set nokey");
  // Each plot command from here on fills the next of the three slots. Settings carry over from one
  // panel to the next, so a panel must change or unset whatever it does not want to inherit.
  sc.line("set multiplot layout 3,1 title " + shown(title_plwf));
  // Panel 1: the whole waveform.
  sc.line("set yrange [-" + std::string(rt::strip(m)) + ":" + m + "]");
  sc.line("plot " + data + " u 1:2 with lines lc -1 lw 1 notitle");
  // Panel 2: its beginning, with the noise level the synchronisation uses.
  sc.line("set xrange [*:3]");
  sc.line("set arrow 2 from xmin, nlevel to 0, nlevel lc 3 lw 2");
  sc.line("set arrow 3 from xmin, -nlevel to 0, -nlevel lc 3 lw 2");
  sc.line("plot " + data + " u 1:2 with lines lc -1 lw 1 notitle");
  // Panel 3: the laser noise before the generating pulse.
  sc.line("unset arrow 2");
  sc.line("unset arrow 3");
  sc.line("set ylabel \"abs(Amplitude), V\"");
  sc.line("set xrange [*:0]");
  // The top of the axis depends on maxlevel and not on the data, leaving 20 % above the line: a
  // maxlevel of 0.04 V puts the top at 0.048 V. Noise peaks higher than that are clipped.
  sc.line("set yrange [0:1.2*maxlevel]");
  sc.line("set arrow 4 from xmin+0.05, maxlevel to 0, maxlevel lc 2 lw 2");
  sc.line("set arrow 5 from xmin+0.05, rmslevel to 0, rmslevel lc 4 lw 2");
  sc.line("set label 2 \"max\" at xmin+0.01, maxlevel");
  sc.line("set label 3 \"rms\" at xmin+0.01, rmslevel");
  sc.line("plot " + data + " u 1:(abs($2)) with lines lc -1 lw 1 notitle");
  sc.line("unset multiplot");
  clear_results({name_fig_plwf});
  return run3(sc);
}

// The tag serves as both part of the file name and the figure title. For nlevel 12.5 the text goes
// from "Sync12.50" to "Sync12-50". Only the tag loses its dots; those in outputfname stay.
int gnuconfig106(std::string_view outputfname, double nlevel, int ope_system) {
  std::string tag = "Sync" + record("(F5.2)", nlevel);
  strings::replacestring(tag, ".", "-");
  // F5.2 pads values below 10 with a blank after "Sync", which would otherwise end up in the file
  // name.
  editbox::remove_spaces(tag, static_cast<int>(tag.size()));
  tag = std::string(rt::trim(tag));
  const std::string out = report_image(std::string(rt::trim(outputfname)) + "_" + tag + "-PreSync.png");
  if (!path_fits(out, image_path_limit, "The image path")) return run_not_written;
  const std::string data = content("temp_sync.txt");
  Script sc(rt::scratch("gnu_scr/plotcalcul106.sh"));
  report_encoding(sc, ope_system);
  sc.line("set term png font  \"Times,18\"  size 1200,400 enhanced");
  sc.line("set output " + qfile(out));
  sc.line("set ylabel \"Synchonization\"");
  sc.line("set xlabel \"Time, s\"");
  sc.line("set yrange [0:*]");
  sc.line("set grid front");
  sc.line("set title " + shown(tag));
  sc.line("set size ratio 0.2");
  sc.line("set key at graph 1, -0.22");
  sc.line("set style fill transparent solid 1");
  sc.line("plot \\");
  // Curves are painted in the order listed: the filled area first, then the threshold, then the
  // outline, so the fill cannot hide either line. The backslash joins the lines into one plot
  // command, so the last curve must not end with one.
  sc.line(data + " u 1:2 with filledcurves y1=0 lc rgb \"#ccd9ff\" notitle ,\\");
  sc.line(data + " u 1:3 with lines lc 1 lw 3 title \"Threshold\" ,\\");
  sc.line(data + " u 1:2 with lines lc -1 lw 1 notitle");
  clear_results({out});
  return run3(sc);
}

int gnuconfig107(std::string_view outputfname, double nlevel, int ope_system) {
  std::string name(rt::trim(outputfname));
  strings::replacestring(name, ".", "-");
  const std::string out = report_image(std::string(rt::trim(name)) + "_nlevel.png");
  if (!path_fits(out, image_path_limit, "The image path")) return run_not_written;
  // The threshold search also runs at File > Open, before any report has
  // made the images folder.
  std::error_code ec;
  // The error code keeps a failure from throwing; the function then carries on and the status
  // comes from the run.
  std::filesystem::create_directories(std::filesystem::path(out).parent_path(), ec);
  // The line is drawn at the threshold rounded to two decimals, so 0.456 appears at 0.46.
  const std::string nl = record("(F5.2)", nlevel);
  Script sc(rt::scratch("gnu_scr/plotcalcul107.sh"));
  report_encoding(sc, ope_system);
  sc.line("set term png font  \"Times,22\" size 1000,500 enhanced");
  sc.line("set output " + qfile(out));
  sc.line("set arrow 1 from first " + nl + ", graph 0 to first " + nl + ", graph 1 nohead lc 2 lw 2");
  sc.line("set arrow 2 from graph 0, first 0.6 to graph 1, first 0.6 nohead lc 1 lw 2");
  sc.line("set ylabel \"Fraction accepted\"");
  sc.line("set xlabel \"Noise Level Threshold\"");
  sc.line("set yrange [0.8:1.05]");
  sc.line("set ytics 0.8,0.05,1.05");
  sc.line("set size ratio 0.6");
  sc.line("plot \\");
  sc.line(content("temp_nlevel.txt") + " u 1:2 with linespoints lc -1 lw 1 pt 7 ps 2 notitle");
  clear_results({out});
  return run3(sc);
}

// outputfname goes into the image name with its dots unchanged, unlike in gnuconfig107.
int gnuconfig108(std::string_view outputfname, int ope_system) {
  const std::string out = report_image(std::string(rt::trim(outputfname)) + "-rms_noise.png");
  if (!path_fits(out, image_path_limit, "The image path")) return run_not_written;
  const std::string data = content("temp1.txt");
  Script sc(rt::scratch("gnu_scr/plotcalcul108.sh"));
  report_encoding(sc, ope_system);
  sc.line("set term png font  \"Times,18\" size 1000,500 enhanced");
  sc.line("set output " + qfile(out));
  sc.line("set ylabel \"Amplitude, V\"");
  sc.line("set xlabel \"Time, s\"");
  sc.line("set size ratio 0.3");
  sc.line("set grid front");
  sc.line("set key outside top horizontal");
  sc.line("plot \\");
  sc.line(data + " u 1:2 with lines lc 1 lw 2 title \"rms (noise)\" ,\\");
  sc.line(data + " u 1:3 with lines lc -1 lw 2 title \"max (noise)\"");
  clear_results({out});
  return run3(sc);
}

int gnuconfig110(std::string_view name_fig_plwfr, std::string_view /*title_plwfr*/, Values lb, Values rb,
                 const rt::RowArray2<double>& wave1r, int wfr, int echo, int ope_system) {
  if (!path_fits(name_fig_plwfr, image_path_limit, "The image path")) return run_not_written;
  const double l = value_at(lb, 1), r = value_at(rb, 1);
  // The factor 1.2 leaves a margin around the curve: a peak of 0.5 V gives the range -0.6 to 0.6.
  // The text is stripped so that the minus sign added later sits right against the number.
  const std::string m = std::string(rt::strip(f158(1.2 * peak(wave1r, wfr)))), data = content("temp.txt");
  Script sc(rt::scratch("gnu_scr/plotcalcul110.sh"));
  report_encoding(sc, ope_system);
  sc.line("set term png font  \"Times,20\" size 1000,500 enhanced");
  sc.line("set output " + qfile(name_fig_plwfr));
  sc.line("lb = " + f158(l));
  sc.line("rb = " + f158(r));
  sc.line("set arrow 1 from first 0, graph 0 to first 0, graph 1 nohead lc -1");
  sc.line("set key top right");
  // The outer quotes belong to the format and the inner double quotes to gnuplot. The numbers are
  // padded to 6 and 3 characters, so the title has wide gaps for small values.
  sc.line(record("('set title \"Reference Waveform ',I6,'   Echo ',I3,'\"')", wfr, echo));
  sc.line("set xlabel \"Time, {/Symbol m}s\"");
  sc.line("set ylabel \"Amplitude, V\"");
  sc.line("set size ratio 0.5");
  // The right gate is rounded here and gnuplot adds the 3: rb 4.6 gives 5 and an axis ending at 8.
  // A value halfway between integers goes to the even one in the default rounding mode, so 2.5
  // gives 2 and an end at 5.
  sc.line("set xrange [-1:" + f158(std::nearbyint(r)) + "+3]");
  sc.line("set yrange [-" + m + ":" + m + "]");
  sc.line("set arrow 2 from first lb, graph 0 to first lb, graph 1 nohead lc 1 lw 2");
  sc.line("set arrow 3 from first rb, graph 0 to first rb, graph 1 nohead lc 1 lw 2");
  sc.line("plot \\");
  sc.line(data + " u 1:2 with lines lc 3 lw 1 title \"Raw\" ,\\");
  sc.line(data + " u 3:4 with lines lc -1 lw 3 title \"Filt\"");
  clear_results({name_fig_plwfr});
  return run3(sc);
}

int gnuconfig111(Names fname, double d_th_n) {
  std::string name(name_at(fname, 1));
  // The extension must go before the dots are replaced, since ".ascan" would no longer match
  // afterwards. "T1.2.ascan" becomes "T1.2" and then "T1-2".
  strings::delall(name, ".ascan");
  strings::replacestring(name, ".", "-");
  const std::string out = report_image(std::string(rt::trim(name)) + "_dist_sync.png");
  if (!path_fits(out, image_path_limit, "The image path")) return run_not_written;
  // One decimal is kept, so the drawn threshold can differ from d_th_n by up to 0.05.
  const std::string th = record("(F6.1)", d_th_n);
  Script sc(rt::scratch("gnu_scr/plotcalcul111.sh"));
  sc.line("set term png font  \"Times,20\"  size 1000,500 enhanced");
  sc.line("set output " + qfile(out));
  sc.line("set arrow 1 from first " + th + ", graph 0 to first " + th + ", graph 1 nohead lc -1 lw 2");
  sc.line("set nokey");
  sc.line("set xlabel \"MAX(noise)/RMS(Noise)\"");
  sc.line("set ylabel \"Number Fraction\"");
  sc.line("set size ratio 0.5");
  sc.line("set xrange [0:*]");
  sc.line("set yrange [0:*]");
  sc.line("set style fill solid 0.5");
  sc.line("plot " + content("temp_sync1.txt") + " u 1:3 with boxes lc -1 notitle");
  clear_results({out});
  return run3(sc);
}

// The image name is fixed, so each call replaces the image of the previous one.
int gnuconfig112() {
  const std::string out = report_image("ref_amplitude_spectrum.png");
  Script sc(rt::scratch("gnu_scr/plotcalcul112.sh"));
  sc.line("set term png font  \"Times,20\"  size 1000,500 enhanced");
  sc.line("set output " + qfile(out));
  sc.line("set xlabel \"Frequency, MHz\"");
  sc.line("set ylabel \"Amplitude, V\"");
  sc.line("set size ratio 0.5");
  // Sets the number of points at which the smoothed curve below is evaluated.
  sc.line("set samples 500");
  sc.line("set xrange [0:*]");
  sc.line("set yrange [0:*]");
  sc.line("plot \\");
  sc.line(qfile(rt::scratch("tmp/ampl_spect_all.txt")) + " u 1:2 with points pt 7 ps 0.2 lc -1 notitle ,\\");
  // The smoothing first sorts the points by frequency and averages those that share one, so the
  // spectra in the table give a single line through their means and not one line per spectrum.
  sc.line(qfile(rt::scratch("tmp/ampl_spect_all.txt")) +
          " u 1:2 smooth csplines with lines lc -1 lw 1 notitle ,\\");
  sc.line(qfile(rt::scratch("tmp/ampl_spect_average.txt")) +
          " u 1:2 with points pt 7 ps 1 lc 1 title \"mean\"");
  clear_results({out});
  return run3(sc);
}

}  // namespace gnuplot
