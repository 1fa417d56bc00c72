/*
 * Builds one gnuplot script that draws two images from the same data file, attenuation first and
 * velocity second, and runs it once. gorlex_map appends the commands of one map to the shared
 * Script, so the status returned covers both maps.
 */
#include "plots/gnuplot_gorlex.h"

#include <string>

#include "core/scratch.h"
#include "core/text.h"
#include "plots/gnuplot_figure_kit.h"
#include "plots/gnuplot_runners.h"

namespace gnuplot {

namespace {

// One map: attenuation (column 4) or velocity (column 3).
void gorlex_map(Script& sc, const std::string& stem, bool attenuation, double zmin, double zmax) {
  // The velocity map comes second in the same gnuplot session, so it first drops the settings left
  // by the attenuation map.
  if (!attenuation) sc.list("reset");
  sc.line(attenuation
              ? "set object 5 rect behind from graph 0,graph 0 to graph 1,graph 1 fillstyle  transparent "
                "solid 0.7 fc rgb \"#CCCCAC\" "
              : "set object 5 rect behind from graph 0,graph 0 to graph 1,graph 1 fillstyle  transparent "
                "solid 0.5 fc rgb \"#CCCCCC\" ");
  sc.empty();
  // This rectangle blackens the whole image, which is why border, tics, axis labels and title are
  // set to white.
  sc.line(
      "set object 4 rect behind from screen 0,screen 0 to screen 1,screen 1 fillstyle  transparent solid 0.9 "
      "fc "
      "rgb \"#000000\" ");
  sc.empty();
  sc.list("set term png font \"Helvetica\" 11 size 330,450 ");
  sc.line("set output " + qfile(stem + (attenuation ? "att.png" : "vel.png")));
  sc.empty();
  sc.list("set xrange [5:10]");
  sc.list("set yrange [10:30]");
  sc.list(" set datafile missing \"NaN\"");
  sc.list("set nokey");
  sc.list("set size ratio 3");
  sc.list("set border lw 2 lc rgb \"white\"");
  sc.list("set xtics textcolor rgb \"white\"");
  sc.list("set ytics textcolor rgb \"white\"");
  sc.list("set xlabel \"Lowest frequency (MHz)\" tc rgb \"white\"");
  sc.list(" set ylabel \"Highest frequency (MHz)\" tc rgb \"white\"");
  sc.list("#  set logscale x");
  // gnuplot stretches the positions 0 to 10 over the colour range. With limits 0 and 0.2 the black
  // bands fall at 0.09 and 0.11, with yellow between them at 0.10.
  sc.list(
      " set palette defined (0 \"#ffffff\", 2\"#0000ff\",4 \"#66ff66\",4.5 \"#000000\", 5 \"#ffff00\", 5.5 "
      "\"#000000\", 6 \"#ce00ff\", 8 \"#ff00f8\",10 \"#ff0000\")");
  sc.list(" set pm3d map");
  sc.list("set colorbox vertical user origin 0.78, 0.08 size 0.05, 0.80");
  sc.list("set format cb \"%.3f\"");
  sc.list(attenuation ? "set label 46 \"45\" at 40,-6" : "set label 46 \"45\" at 40,-6 ");
  sc.list(attenuation ? "set title \"1000b\" tc rgb \"white\"" : "set title \"velocity\" tc rgb \"white\"");
  sc.write(attenuation ? "('set cbrange [',E15.8,':',E15.8,']')" : "('set cbrange [',E15.8,':',E15.8,']  ')",
           zmin, zmax);
  for (int k = 0; k < 2; ++k) {
    sc.line("splot \\");
    // The frequency falls as column 1 grows: 0.26 gives about 11.2 MHz, outside the x range, and
    // 0.52 gives about 5.8 MHz. Values of about 0.30 to 0.59 fill the axis from 10 down to 5.
    sc.line(qfile(stem + ".gorlex") + " using (23.29*exp(-$1/0.26)+2.63)" +
            (attenuation ? ":2:4 with points pt 7 ps 0.5 palette" : ":2:3 with points pt 7 ps 0.5 palette"));
    sc.empty();
  }
}

}  // namespace

// The velocity limits come first in the argument list although the attenuation map is drawn first,
// so the two pairs are easily swapped.
int gnu_gorlex(std::string_view vname1, double zmin_vel, double zmax_vel, double zmin_att, double zmax_att) {
  const std::string stem(rt::trim(vname1));
  Script sc(rt::scratch("gnu_scr/gnu_gorlex.sh"));
  gorlex_map(sc, stem, true, zmin_att, zmax_att);
  gorlex_map(sc, stem, false, zmin_vel, zmax_vel);
  return run3(sc);
}

}  // namespace gnuplot
