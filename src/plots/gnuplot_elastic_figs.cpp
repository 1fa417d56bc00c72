/*
 * Builds four independent gnuplot scripts under the scratch folder; the functions share no state.
 * Each one fills a Script from top to bottom, then either hands it to a runner and returns that
 * status, or closes it through figs::written and leaves the run to the caller. Where a figure goes
 * both to a window and to a jpeg, one lambda writes the plot commands twice, with the terminal
 * switch in between, so both outputs draw the same files.
 */
#include "plots/gnuplot_elastic_figs.h"

#include <string>
#include <vector>

#include "core/console.h"
#include "core/scratch.h"
#include "core/text.h"
#include "plots/gnuplot_figs_support.h"
#include "plots/gnuplot_runners.h"
#include "services/editbox_services.h"

namespace gnuplot {

namespace {

// The window and the jpeg of the simulated spectra read the same files.
constexpr std::string_view kSpectraFolder = "./Data/SIMUL/Distrib_atte/";

// One plot entry per file, continued with ",\" but for the last.
void entries(Script& sc, const std::vector<std::string>& files) {
  // Comparing k + 1 with the size keeps the test valid for an empty list, which writes nothing.
  // With three files the first two entries end in ",\" and the third ends the plot command.
  for (std::size_t k = 0; k < files.size(); ++k) {
    if (k + 1 < files.size()) sc.write("(A,' lw 2 ,\\')", files[k]);
    else sc.write("(A,' lw 2 ',/)", files[k]);
  }
}

}  // namespace

int gnuconfig113(std::string_view dum1, std::string_view dum2, std::string_view dum3, std::string_view dum4) {
  Script sc(rt::scratch("gnu_scr/plotcalcul113.sh"));
  sc.line("set term png font  \"Times,18\" size 1500,600 enhanced ");
  sc.line("set output " + qfile(dum4));
  sc.line("set multiplot layout 1,3 title \"Slowness surface\" ");
  sc.line("#unset border");
  sc.line("unset xtics");
  sc.line("unset ytics");
  sc.line("set size square");
  sc.line("set key outside bottom center hori");
  sc.line("set grid polar ");
  sc.line("set grid layerdefault linetype 0 linewidth 1.000, linetype 0 linewidth 1.000");
  // Polar mode takes column 1 as the angle, and gnuplot reads angles as radians unless degrees are
  // set, as the next line does.
  sc.line("set polar");
  sc.line("set angles degree");
  sc.line("set rrange [ 0:0.7]");
  sc.line("set rtics 0,0.2,0.6");
  // Files and titles are paired by index, and the multiplot layout fills its three cells from left
  // to right in this order.
  const std::string_view files[] = {dum1, dum2, dum3};
  const std::string_view titles[] = {"Plan XZ (RD,ND)", "Plan XY (RD,TD)", "Plan YZ (TD,ND)"};
  for (int k = 0; k < 3; ++k) {
    const std::string f = qfile(files[k]);
    sc.line("set title \"" + std::string(titles[k]) + "\"");
    // The trailing backslashes make the three curves one plot command; a separate plot command for
    // each curve would move on to the next cell of the layout.
    sc.line("plot \\");
    sc.line(f + " using 1:5 with  lines lt -1 lw 3 lc 1 title \"P\",\\");
    sc.line(f + " using 1:6 with  lines lt -1 lw 3 lc 2 title \"S1\",\\");
    sc.line(f + " using 1:7 with  lines lt -1 lw 3 lc 3 title \"S2\"");
  }
  sc.line("unset multiplot ");
  return run3(sc);
}

int gnuconfig99() {
  Script sc(rt::scratch("gnu_scr/plotcalcul99.sh"));
  sc.line("set term wxt 1 enhanced ");
  sc.line("set  title \"Modulus, GPa\"");
  sc.line("#  unset tics");
  sc.line("set angles degree");
  sc.line("set label 1 at graph 0.47,1.05 \" \" ");
  sc.line("set ylabel \"X3\" ");
  sc.line("set key inside vert");
  sc.line("set size square ");
  sc.line("#  unset border");
  sc.line(" set dummy t");
  sc.line(" set polar");
  sc.line(" set xzeroaxis linetype 0 linewidth 1.000");
  sc.line("set yzeroaxis linetype 0 linewidth 1.000");
  sc.line(" set zzeroaxis linetype 0 linewidth 1.000");
  // Lines that start with # reach the script as gnuplot comments and have no effect on the ranges.
  sc.line("#set xrange [-8:8]");
  sc.line("#set yrange [-8:8]");
  sc.line("#set zrange [0:8]");
  sc.line("plot \\");
  sc.line("\"./user/Vel_sing/Vel_HCP.txt\" using 1:2  with  lines lt -1 lw 2 lc 1 title \"Young \",\\");
  sc.line("\"./user/Vel_sing/Vel_HCP.txt\" using 1:3  with lines lt -1 lw 2 lc 3 title \"Shear \"");
  sc.empty();
  return run2(sc);
}

int gnuconfig14(Names namefile) {
  const std::string young = qfile(name_at(namefile, 1)), shear = qfile(name_at(namefile, 2)),
                    anisotropy = qfile(name_at(namefile, 3));
  Script sc(rt::scratch("gnu_scr/plotcalcul14.sh"));
  // Written twice below, so a change to a curve here shows in both the window and the jpeg.
  auto plot = [&] {
    sc.line("plot \\");
    sc.line(young + " using 1:3 with lines title \"Young Modulus\",\\");
    sc.line(shear + " using 1:3 with lines title \"Shear Modulus\",\\");
    sc.line(anisotropy + " using 1:3 with lines title \"Anisotropy factor\"");
    sc.empty();
  };
  sc.line("set title \"Modulus\"");
  sc.list("set key top left");
  sc.list("set xlabel \"X\"");
  sc.list("set ylabel \"Y\" ");
  sc.list("set size square");
  plot();
  // The terminal and output must change before the second plot(), since gnuplot draws each plot on
  // the terminal current at that moment.
  sc.list("set term jpeg");
  sc.list("set output \"./user/Vel_sing/Modulus.jpeg\"");
  plot();
  return figs::written(sc);
}

int gnuconfig13(int i) {
  // Refused before any script is started; a count of 0 would leave the plot commands below without
  // a single entry.
  if (i < 1 || i > 999) {
    rt::outln(">> Error : " + std::to_string(i) +
              " spectra: between 1 and 999 can be drawn; no script written");
    return run_not_written;
  }
  // Names of the files of folder F: F, the word, the editbox::numfile label.
  auto files = [&](std::string_view folder, std::string_view word) {
    std::vector<std::string> v;
    for (int p = 1; p <= i; ++p) {
      std::string label;
      editbox::numfile(p, label);
      // The word ends with an open parenthesis that the label closes, so p = 7 in the spectra list
      // stands for "spectra (7).txt".
      v.push_back(qfile(std::string(folder) + std::string(word) + std::string(rt::trim(label))));
    }
    return v;
  };
  const auto spectra = files(kSpectraFolder, "spectra ("), grains = files(kSpectraFolder, "grainsi (");
  Script sc(rt::scratch("gnu_scr/plotcalcul13.sh"));
  // Draws two half-width panels, spectra at origin 0 and grain sizes at 0.5. The frequency label
  // set for the left panel stays in force for the right one, which replaces only the title and the
  // y label.
  auto figure = [&](bool window) {
    sc.list("set multiplot");
    sc.list("set size 0.5,1.0");
    sc.list("set origin 0,0");
    sc.list("set title \"Attenuation spectrum\"");
    sc.list("set xlabel \"Frequency (MHz)\"");
    sc.list("set ylabel \"Attenuation (dB/mm)\" ");
    // Written in the first pass only; gnuplot keeps key settings across a terminal change, so the
    // jpeg pass still has them.
    if (window) {
      sc.list("set key top left");
      sc.list("set key autotitle columnheader ");
    }
    sc.list("plot \\");
    entries(sc, spectra);
    sc.list("set size 0.5,1.0");
    sc.list("set origin 0.5,0");
    sc.list("set title \"Grain size vs Frequency\"");
    sc.list("set ylabel \"Grain size (um)\" ");
    sc.list("plot \\");
    entries(sc, grains);
    // Multiplot has to be closed here, because gnuplot does not allow the terminal to change while
    // it is active.
    sc.list("unset multiplot");
  };
  figure(true);
  sc.list("set term jpeg");
  sc.list("set output \"./Data/SIMUL/Distrib_atte/grainsize_spectrum.jpeg\"");
  figure(false);
  return figs::written(sc);
}

}  // namespace gnuplot
