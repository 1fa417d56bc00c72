/*
 * Writes and runs gnuplot scripts for three kinds of figure: a three-panel grain size summary, a
 * set of C-scan maps, and a map of normalised attenuation with a copy for the report. Each
 * function checks the length of its image paths before it creates its script, and returns
 * run_not_written if one does not fit. Otherwise it fills a Script, hands it to run3 and returns
 * that status. gnuplot settings persist from one plot to the next within a script, so the order of
 * the lines matters.
 */
#include "plots/gnuplot_grain_estimation_figs.h"

#include <string>

#include "core/scratch.h"
#include "core/text.h"
#include "plots/gnuplot_figs_support.h"
#include "plots/gnuplot_figure_kit.h"
#include "plots/gnuplot_report_copies.h"
#include "plots/gnuplot_runners.h"
#include "plots/gnuplot_script.h"

namespace gnuplot {

namespace {

// The quantities of a C-scan table: image suffix, title, average and
// deviation columns.
struct MapQuantity {
  std::string_view suffix, title;
  int average, deviation;
};
// Columns 1 and 2 are the position. Each deviation column lies seven after its average, so
// temperature has 3 and 10 and the signal to noise 9 and 16. A new row adds two images to
// gnuconfig101, whose path check relies on the longest suffix here.
constexpr MapQuantity kQuantityMaps[] = {
    {"_temperature", "Temperature", 3, 10},   {"_Attenuation1", "Attenuation1", 4, 11},
    {"_Attenuation2", "Attenuation2", 5, 12}, {"_Attenuation3", "Attenuation3", 6, 13},
    {"_Attenuation4", "Attenuation4", 7, 14}, {"_Velocity", "Velocity", 8, 15},
    {"_snr", "Signal to Noise", 9, 16}};

}  // namespace

// Panel 1 draws fname and a scratch table of rejected points, panel 2 draws c_expat13, 12, 9, 11
// and 15, and panel 3 draws c_expat10 and 14. d_res and d_res2 are in metres, while res and res2
// go into the key as given. For an ope_system other than 1 or 2 no plot line is written, but run3
// is still called.
int gnuconfig100(std::string_view fname, std::string& figure_pre1, std::string_view c_expat9,
                 std::string_view c_expat10, std::string_view c_expat11, std::string_view c_expat12,
                 std::string_view c_expat13, std::string_view c_expat14, std::string_view c_expat15,
                 double d_res, double res, double d_res2, double res2, int ope_system) {
  // The caller gets the image path through this argument, even when the path is too long and
  // nothing is run.
  figure_pre1 = std::string(rt::trim(fname)) + ".png";
  if (!path_fits(figure_pre1, image_path_limit, "The image path")) return run_not_written;
  // Grain sizes in um as the keys and arrows show them.
  const int g1 = figs::truncated(d_res * 1000000.0), g2 = figs::truncated(d_res2 * 1000000.0);
  const bool win = ope_system == 1;
  // For ope_system 2 the line starts with a hash, so gnuplot reads it as a comment and keeps its
  // current encoding.
  const std::string enc = win ? "set encoding utf8" : "#set encoding utf8";
  const std::string enc2 = win ? "set encoding utf8" : "#  set encoding utf8";

  Script sc(rt::scratch("gnu_scr/plotcalcul100.sh"));
  if (ope_system == 1 || ope_system == 2) {
    sc.line("set term png font \"Times\" 11 size 980,370 enhanced");
    sc.line("set output " + qfile(figure_pre1));
    // Each plot command below fills the next of three panels side by side, so an extra plot would
    // shift the layout.
    sc.line("set multiplot layout 1,3");
    sc.line(enc2);
    // Panel 1: the measured attenuation spectrum.
    sc.line("set border linewidth 2");
    sc.line("set title \"Attenuation spectrum\"");
    sc.line("set ylabel \"Attenuation (dB/mm)\"");
    sc.line("set xlabel \"Frequency (MHz)\"");
    sc.line("set size ratio  1");
    sc.line("set xrange [0:40]");
    sc.line("#set yrange [1e-5:1e0]");
    sc.line("set zeroaxis");
    sc.line("set nogrid");
    sc.line("set key top left");
    sc.line("#set logscale xy");
    sc.line("set bars small");
    sc.line("#set format xy \"10^{%L}\"");
    sc.line("#fac = 8.68");
    sc.line("plot \\");
    sc.line(qfile(fname) + " using 1:2:3 w yerrorbars pt 66 lc 1 lw 2 ps 1 lt 1 title \"Accepted\",\\");
    // This table has no argument of its own: it is read from a fixed scratch name, so it must
    // belong to the same measurement as fname.
    sc.line(qfile(rt::scratch("tmp/Att_exp_temp.txt")) +
            " using 1:2:3 w yerrorbars pt 66 lc -1 lw 2 ps 1 lt 1 title "
            "\"Rejected\",\\");
    // The plot command above ends in a continuation backslash, so a line has to separate it from
    // the next command, which gnuplot would otherwise join to it.
    sc.empty();
    // Panel 2: normalised attenuation, models and measured points.
    sc.line(enc);
    sc.line("set border linewidth 2");
    sc.line("set title \"Normalized attenuation\"");
    sc.line("set ylabel \"log({/Symbol a}d)\"");
    sc.line("set xlabel \"log (x_{0L})\"");
    sc.line("set size ratio  1");
    sc.line("set xrange [1e-1:1e2]");
    sc.line("set yrange [1e-5:1e0]");
    sc.line("set zeroaxis");
    sc.line("set nogrid");
    sc.line("set logscale xy");
    sc.line("set bars small");
    sc.line("set format xy \"10^{%L}\"");
    sc.line("set key bottom right");
    sc.line("fac = 8.68");
    sc.line("plot \\");
    // With four columns gnuplot takes the third and fourth as the lower and upper ends of the bar;
    // the three-column plots give a single deviation instead.
    sc.line(qfile(c_expat13) + " using 1:2:3:4 with yerrorbars pt 65 lc 3 lw    1 ps 0.3 lt 1 title " +
            (win ? "\"Vemrod-fem\"" : "\"Vemrod_fem\"") + ",\\");
    sc.line(qfile(c_expat12) + "  using 1:($2) with lines lc 3 lw 1 lt 1 notitle \"Vemrod\",\\");
    sc.line(qfile(c_expat9) + "  using 1:($2) with lines lc -1 lw 1 lt 1 title \"Stanke-Analytic\",\\");
    // The number stands inside a quoted title, so its width cannot upset the command, unlike the
    // arrow coordinates of panel 3.
    sc.line(qfile(c_expat11) +
            record("(' using 1:2:3 w yerrorbars pt 66 lc 1 lw 2 ps 1 lt 1 title \"D_{Stanke} = '"
                   ",I4,'{/Symbol m}m\" ,\\')",
                   g1));
    sc.line(qfile(c_expat15) +
            record("(' using 1:2:3 w yerrorbars pt 66 lc 2 lw 2 ps 1 lt 1 title \"D_{Vemrod} = '"
                   ",I4,'{/Symbol m}m\"')",
                   g2));
    sc.empty();
    // Panel 3: residuals of both models against grain size.
    sc.line(enc2);
    sc.line("set border linewidth 2");
    sc.line("set title \"Residuals\"");
    sc.line("set ylabel \"Mean Square Residuals\"");
    sc.line("set xlabel \"Grain size ({/Symbol m}m)\"");
    sc.line("set size ratio  1");
    sc.line("set xrange [0:200]");
    sc.line("set yrange [1e-2:10]");
    sc.line("set zeroaxis");
    sc.line("set nogrid");
    sc.line("set key top right");
    // Only x goes back to a linear axis, as its range starts at 0. The y axis keeps the
    // logarithmic scale of panel 2, and the number format set there is replaced below.
    sc.line("unset logscale x");
    sc.line("set bars small");
    sc.line("set format xy \"%g\"");
    // A grain size beyond the 5-column field (or no estimate) gets no arrow,
    // which would otherwise stop the script.
    if (fits_field(g1, 5, "Stanke-Kino grain size"))
      sc.line(record("('set arrow from  ',I5,',1 to  ',I5,', 1e-2  lc 1')", g1, g1));
    // Each arrow is tested by itself, so one model may have an arrow and the other none. With g2 =
    // 85 it drops at x = 85 from 1 to 1e-2, the bottom of the y range. Arrows are set after the
    // plot of panel 2, so they appear in panel 3 only.
    if (fits_field(g2, 5, "calibrated grain size"))
      sc.line(record("('set arrow from  ',I5,',1 to  ',I5,', 1e-2  lc 2')", g2, g2));
    sc.line("plot \\");
    sc.line(qfile(c_expat10) +
            record("(' using 1:2 w line lc 1 lw 1 lt 1 title \"Res_{Stanke} = ',E8.2,'\" ,\\')", res));
    sc.line(qfile(c_expat14) +
            record("(' using 1:2 w line lc 2 lw 1 lt 1 title \"Res_{Vemrod} = ',E8.2,'\"')", res2));
    sc.empty();
    sc.line("unset multiplot");
  }
  // This has to come before run3, which writes the new figure_pre1.
  if (ope_system == 1 || ope_system == 2) clear_results({figure_pre1}, {fname});
  return run3(sc);
}

// Puts two images for each row of kQuantityMaps into one script: a coloured map of the average and
// a map with the deviation printed at each point. For a table "scan" the first pair is
// scan_temperature.png and scan_temperature_err.png.
int gnuconfig101(std::string_view cscan_file) {
  const std::string file(rt::trim(cscan_file));
  // "_Attenuation1" is as long as any suffix in the table, so with "_err.png" this one test covers
  // all the images. A longer suffix would have to be used here instead.
  if (!path_fits(file + "_Attenuation1_err.png", image_path_limit, "The image path")) return run_not_written;
  const std::string table = qfile(file);
  Script sc(rt::scratch("gnu_scr/plotcalcul101.sh"));
  // Set once for all images; no reset follows, so both ranges hold to the end of the script.
  sc.line("set xrange [-5:20]");
  sc.line("set yrange [-2:8]");
  bool first = true;
  for (const MapQuantity& m : kQuantityMaps) {
    const std::string out = file + std::string(m.suffix);
    auto head = [&](const std::string& image, std::string_view what) {
      sc.line("set term png truecolor 60  enhanced  size 6500,3000");
      sc.line("set  output " + qfile(image));
      sc.line("set  title \"" + std::string(m.title) + " (" + std::string(what) + ")\"");
      sc.line("set xlabel \"X axis (mm)\"");
      sc.line("set ylabel \"Y axis (mm)\"");
      sc.line("set size ratio -1");
      sc.line("set border linewidth 15");
      sc.line("set nokey");
    };
    head(out + ".png", "Average");
    // The deviation image of the previous quantity fixed the colour range at 0 to 1. Without this
    // line the next average map would keep that range; the first map starts with automatic limits.
    if (!first) sc.line("set cbrange [*:*]");
    sc.line(
        "set palette defined (0 \"#ffffff\", 2 \"#0000ff\", 4 \"#66ff66\",6 \"#ffff00\",8 \"#ff9900\", 10 "
        "\"#ff0000\")");
    sc.line("set pm3d map");
    sc.line("splot \\");
    sc.line(table + " using 1:($2+0):" + std::to_string(m.average) + " with p pt 5 ps 40  palette notitle");
    head(out + "_err.png", "Stdeviation");
    sc.line(
        "set palette defined (0 \"#ffffff\", 2\"#CCCCCC\",4 \"#999999\", 6 \"#666666\", 8 \"#333333\",10 "
        "\"#000000\")");
    sc.line("set pm3d map");
    sc.line("set cbrange [0:1]");
    sc.line("plot \\");
    // The label text is computed, so the third field is an expression in parentheses; for the
    // temperature it formats $10 with one decimal.
    sc.line(table + " using 1:($2+0):(sprintf(\"%.1f%\",($" + std::to_string(m.deviation) +
            "))) with labels");
    first = false;
  }
  return run3(sc);
}

// The stem is joined without a separator: "run1_" reads run1_.histogram and writes
// run1_Normatt.png. The name of the report copy comes from dum2, with an underscore added.
int gnuconfig114(std::string_view dum1, std::string_view dum2) {
  const std::string stem(rt::trim(dum1));
  const std::string out = stem + "Normatt.png",
                    report = report_image(std::string(rt::trim(dum2)) + "_Normatt.png");
  if (!path_fits(out, image_path_limit, "The image path") ||
      !path_fits(report, image_path_limit, "The report image path"))
    return run_not_written;
  Script sc(rt::scratch("gnu_scr/plotcalcul114.sh"));
  sc.empty();
  sc.line("reset");
  sc.line("set term png font \"Times,28\" size 700,900 enhanced");
  sc.line("set output " + qfile(out));
  sc.line("set border linewidth 1");
  sc.line("set key vertical right bottom");
  sc.line("set xlabel \"log (x_{0L})\"");
  sc.line("set ylabel \"log({/Symbol a}d)\"");
  sc.line("set size ratio  1.3");
  // The axes are linear and labelled as logarithms, so the table must already hold exponents: -1
  // on the x axis means 0.1. Panel 2 of gnuconfig100 instead plots plain values on logarithmic
  // axes.
  sc.line("set xrange [-1.5:1]");
  sc.line("set yrange [-5:-0.5]");
  sc.line("set nogrid");
  sc.line("set palette grey negative");
  sc.line(
      "set palette defined (0 \"#ff0000\", 2 \"#ff9900\",4 \"#ffff00\",6 \"#66ff66\",8 \"#0000ff\", 10 "
      "\"#ffffff\")");
  sc.line("set bars small");
  sc.line("unset colorbox");
  // The fixed range keeps colours comparable between images, which matters because the colour box
  // is switched off and shows no scale.
  sc.line("set cbrange [0:0.25]");
  sc.line("set pm3d map");
  sc.line("splot " + qfile(stem + ".histogram") + " notitle");
  sc.empty();
  clear_results({out}, {stem + ".histogram"});
  // The copy needs the finished image, so it follows the run. It is tried whatever the status, and
  // the value returned tells only how the run went, not whether the copy succeeded.
  const int st = run3(sc);
  copy_image(out, report);
  return st;
}

}  // namespace gnuplot
