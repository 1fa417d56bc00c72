/*
 * Composes the gnuplot scripts for crystal-texture plots: pole figures, unit-cell views, and
 * colour maps of orientation or elastic data over sections of constant Phi2. A figure function
 * builds its texts and file names first, fills one Script line by line through the shared helpers,
 * then hands it to run2 or to written. gnuplot keeps its settings from one plot to the next, so
 * the order of lines matters: a second window or a second pass inherits whatever has not been
 * unset. The multi-section maps draw the same panels twice, on screen and then into a jpeg.
 * Refused arguments and missing answers are reported on the console before a Script is created,
 * and yield run_not_written.
 */
#include "plots/gnuplot_texture_figs.h"

#include <array>
#include <cmath>
#include <initializer_list>
#include <string>

#include "core/console.h"
#include "core/process.h"
#include "core/scratch.h"
#include "core/text.h"
#include "plots/gnuplot_figs_support.h"
#include "plots/gnuplot_runners.h"

namespace gnuplot {

namespace {

using figs::text;
using figs::truncated;
using figs::written;

// ---------------------------------------------------------------- pole figures

// Axis labels of a pole-figure window.
enum class PoleLabels {
  rd_above,  // "RD" written above the circle, y label "TD"
  axes,      // x label "TD", y label "RD"
};

// Polar settings shared by the pole-figure windows; top_right adds the key
// position line of the three-family windows.
void polar_settings(Script& sc, PoleLabels labels, bool top_right) {
  sc.list("unset tics");
  sc.list("set angles radians");
  if (labels == PoleLabels::rd_above) {
    // In graph coordinates 1 is the top edge of the plot, so a height of 1.05 puts the text just
    // outside the circle. It takes label tag 1, which view_settings uses again.
    sc.list("set label 1 at graph 0.47,1.05 \"RD\" ");
    sc.list("set ylabel \"TD\" ");
  } else {
    sc.list("set xlabel \"TD\"");
    sc.list("set ylabel \"RD\" ");
  }
  sc.list("set key out vert");
  if (top_right) sc.list("set key top right ");
  sc.list("set size square ");
  sc.list("unset border");
  // In polar mode the dummy variable is the angle. A plain "1" in the plot command is then the
  // curve r = 1, which draws the outline circle.
  sc.list("set dummy t");
  sc.list("set polar");
  sc.list("set xzeroaxis linetype 0 linewidth 1.000");
  sc.list("set yzeroaxis linetype 0 linewidth 1.000");
  sc.list("set zzeroaxis linetype 0 linewidth 1.000");
}

// Polar plots read angle:radius, so columns 4, 6 and 8 of the pole file hold angles in radians and
// columns 3, 5 and 7 the radii. The outline circle is drawn once, with the first family. pf must
// already be a quoted file literal.
void three_families(Script& sc, const std::string& pf) {
  sc.line("plot \\");
  sc.line(pf + " using 4:3 with points pt 12 lc 1 ps 2  title \"[100]\", 1 with lines lt -1 notitle, \\");
  sc.line(pf + " using 6:5 with points pt 6 lc 3 ps 2  title \"[110]\", \\");
  sc.line(pf + " using 8:7 with points pt 8 lc 7 ps 2 title \"[111]\"");
}

// ------------------------------------------------------------ unit-cell views

// The view settings from "unset border" on and the six arrow styles.
void view_settings(Script& sc) {
  sc.list("unset border");
  sc.list("set size square");
  // Together with the two unsets below, this removes axis labels left over from a pole figure
  // drawn earlier in the same script.
  sc.list("unset xlabel ");
  // Tag 1 replaces the "RD" label of polar_settings when both are used in one script, so the old
  // text does not reappear in the cell view.
  sc.list("set label 1 \"TD (Y)\" at first -0.05,0.45,-0.05");
  sc.list("set label 2 \"RD (X)\" at first 0.45,-0.05,-0.05");
  sc.list("set label 3 \"ND (Z)\" at first -0.05,-0.05,0.45");
  sc.list("unset ylabel ");
  sc.list("unset zlabel ");
  sc.list("set noxtics");
  sc.list("set noytics");
  sc.list("set noztics");
  // The plot lines refer to these styles by number: 1 for cell edges, 2 for the sample, 3 and 4
  // for diagonals. Styles 5 and 6 keep their arrow heads because they show the [hkl] and [uvw]
  // directions. Renumbering one means changing the plot lines too.
  sc.list("set style arrow 1 nohead ls 3 lw 2 ");
  sc.list("set style arrow 2 nohead ls 1 lw 2");
  sc.list("set style arrow 3 nohead ls 3 lw 1 ");
  sc.list("set style arrow 4 nohead ls 1 lw 1 ");
  sc.list("set style arrow 5        ls -1 lw 3 lt -1");
  sc.list("set style arrow 6        ls -1 lw 3 lt 2");
}

constexpr std::string_view kSampleLine =
    "\"./user/cube_rep/sample.dat\" w vec  arrowstyle 2 title \"sample\", \\";
constexpr std::string_view kDiagLines[] = {
    "\"./user/cube_rep/diagfcc.dat\" w vec arrowstyle 4 notitle, \\",
    "\"./user/cube_rep/diagfccrot.dat\" w vec arrowstyle 3 notitle, \\",
};
// The second entry has no trailing comma or backslash, so it ends the splot command. These lines
// must therefore come last in any cell view.
constexpr std::string_view kVectorLines[] = {
    "\"./user/cube_rep/hkl.dat\" w vec  arrowstyle 5 title \"[hkl]\", \\",
    "\"./user/cube_rep/uvw.dat\" w vec  arrowstyle 6 title \"[uvw]\" ",
};

// Writes a single splot command spread over several lines. cell_line and atom_line must each end
// in a comma and a backslash, otherwise gnuplot ends the command there and takes the next file
// name as a new command.
void cubic_view(Script& sc, std::string_view cell_line, std::string_view atom_line) {
  sc.line("splot \\");
  sc.line(cell_line);
  sc.line(kSampleLine);
  sc.line(atom_line);
  for (auto l : kDiagLines) sc.line(l);
  for (auto l : kVectorLines) sc.line(l);
}

// The 3I2 text of a pole family, each component truncated toward zero.
std::string family(std::span<const double> dir) {
  // Directions (1, 1, 0) give " 1 1 0". Two columns per component leave room for one digit and a
  // sign, and a computed 0.999 would show as 0.
  return text("(3I2)", truncated(figs::at(dir, 1)), truncated(figs::at(dir, 2)), truncated(figs::at(dir, 3)));
}

// ------------------------------------------------------------- section maps

constexpr std::string_view kColourScale =
    "set palette defined (0 \"#ffffff\", 2.5 \"#0000ff\", 5 \"#66ff66\",7.5 \"#ffff00\",10 \"#ff0000\")";
// gnuplot stretches the positions of a palette over the whole colour range, so only their
// proportions count. Steps of 2 up to 10 here and steps of 3 up to 15 in kGreyScale15 give the
// same gradient.
constexpr std::string_view kGreyScale =
    "set palette defined (0 \"#ffffff\", 2 \"#CCCCCC\", 4 \"#999999\",6 \"#666666\",8 \"#333333\",10 "
    "\"#000000\")";
constexpr std::string_view kGreyScale15 =
    "set palette defined (0 \"#ffffff\", 3\"#CCCCCC\",6 \"#999999\", 9 \"#666666\", 12 \"#333333\",15 "
    "\"#000000\")";
constexpr std::string_view kVelocityScale =
    "set palette defined (0 \"#ffffff\", 2 \"#0000ff\", 4 \"#66ff66\",6 \"#ffff00\",8 \"#ff9900\", 10 "
    "\"#ff0000\")";
// In screen fractions the bar spans 0.92 to 0.94 across and 0.08 to 0.88 in height. The position
// does not depend on the panel, so the bars of all panels of a multiplot fall on the same spot.
constexpr std::string_view kColourBox = "set colorbox vertical user origin 0.92, 0.08 size 0.02, 0.80";

// Panel origins of the 18 sections, three rows of six.
constexpr std::array<std::string_view, 18> kOrigins = {
    "set origin -0.1,0.6", "set origin 0.05,0.6", "set origin 0.2,0.6",  "set origin 0.35,0.6",
    "set origin 0.5,0.6",  "set origin 0.65,0.6", "set origin -0.1,0.3", "set origin 0.05,0.3",
    "set origin 0.2,0.3",  "set origin 0.35,0.3", "set origin 0.5,0.3",  "set origin 0.65,0.3",
    "set origin -0.1,0.0", "set origin 0.05,0.0", "set origin 0.2,0.0",  "set origin 0.35,0.0",
    "set origin 0.5,0.0",  "set origin 0.65,0.0",
};

// Angle of section k (1..18) and the tag of its label (1 for Phi2 = 0).
int angle_of(int k) { return 5 * (k - 1); }
// gnuplot label tags must be greater than 0, so the angle 0 cannot serve as its own tag. Sections
// 2 to 18 get 5 to 85, which never meet the 1 of the first section.
int tag_of(int k) { return k == 1 ? 1 : angle_of(k); }

// Window settings shared by the two multi-section maps (palette: 1 colour,
// 2 grey, other none).
void section_window(Script& sc, int colours) {
  sc.list("set term wxt size 1200,600");
  sc.line("set lmargin 0");
  sc.line("set rmargin 0");
  sc.line("set tmargin 0");
  sc.line("set bmargin 0");
  sc.list("set xrange [0:90]");
  // The reversed range makes Phi grow downwards. A label at a negative y, such as 40,-6, therefore
  // stands above the top edge of its panel.
  sc.list("set yrange [90:0] ");
  sc.list("set pm3d map");
  sc.list("set nokey");
  sc.list("set noxtics");
  sc.list("set noytics");
  if (colours == 1) sc.list(kColourScale);
  else if (colours == 2) sc.list(kGreyScale);
  // kOrigins steps by 0.15 across and 0.3 upwards while a panel measures 0.4 by 0.4, so
  // neighbouring panel areas overlap. Size and origins have to be changed together.
  sc.list("set size square 0.4,0.4");
  sc.list(kColourBox);
}

// Asks one numbered question until the answer is one of the two choices.
// Returns the answer, 0 at end of input.
int choose(std::string_view question) {
  for (;;) {
    rt::out(question);
    int answer = 0;
    const int st = rt::ask(answer);
    // Leaving at end of input keeps the loop from repeating the question forever. The 0 cannot be
    // mistaken for an answer, since only 1 and 2 are accepted; an unreadable or different answer
    // asks again.
    if (st < 0) return 0;
    if (st == 0 && (answer == 1 || answer == 2)) return answer;
  }
}

constexpr std::string_view kOdfQuestion = "\nODF :\n 1 - Intensity\n 2 - Volume fraction \n Selection :";
// The answer goes unchanged to section_window as its colours argument, so the numbering here must
// match the palette choice there.
constexpr std::string_view kColourQuestion =
    "\nPlot ODF Color mode :\n 1 - RGB scale\n 2 - Gray scale \n Selection :";

// The material texts of the elastic-property maps (10: the nickel alloy of
// the console's material menu).
constexpr std::array<std::string_view, 10> kMaterials = {
    "BCC Iron",    "FCC Iron",     "FCC Aluminum", "FCC Copper (300 K)", "FCC Austenitic Stainless Steel",
    "BCC Niobium", "HCP Titanium", "BCC Titanium", "FCC Cobalt",         "FCC Nickel Alloy",
};

void bad_value(std::string_view what, int v) {
  rt::outln(">> Error : " + std::string(what) + " " + std::to_string(v) +
            " has no figure: no script written");
}

}  // namespace

// Draws two windows from one script: the poles of fil(1), then the cubic cell. The three spans are
// ignored; the arrows of the second window come from hkl.dat and uvw.dat, which gnuplot reads when
// the script runs.
int gnuconfig14i(Names fil, std::span<const double>, std::span<const double>, std::span<const double>) {
  const std::string pf = qfile(name_at(fil, 1));
  Script sc("./user/cube_rep/gnucube.sh");
  sc.list("# Plot config file for calul15");
  sc.list("set term wxt 1 title \"Poles Figures\"");
  sc.line("set title \"   \"");
  polar_settings(sc, PoleLabels::rd_above, true);
  three_families(sc, pf);
  // splot must not start in polar mode, so this comes between the pole figure and the cell view.
  sc.list("unset polar");
  sc.list("set term wxt 2 size 600,500 title \"Representation\"");
  view_settings(sc);
  cubic_view(sc, "\"./user/cube_rep/crystal.dat\" w vec arrowstyle 1 title \"Crystal \", \\",
             "\"./user/cube_rep/atomfcc.dat\" us 4:5:6 w points ps 6 pt 6  notitle, \\");
  return run2(sc);
}

int gnuconfig14j(Names fil, std::span<const double>, std::span<const double>, std::span<const double>) {
  const std::string pf = qfile(name_at(fil, 1));
  Script sc("./user/cube_rep/gnulattice.sh");
  sc.list("set term wxt 1");
  sc.line("set title \"Poles Figures\"");
  polar_settings(sc, PoleLabels::axes, true);
  three_families(sc, pf);
  sc.list("unset polar");
  sc.list("set term wxt 2 size 600,500");
  // The title set for the first window would otherwise be repeated above the lattice view.
  sc.line("set notitle ");
  view_settings(sc);
  // The atoms of the lattice are the three scaled cells that
  // texture::lattice writes, one position per line.
  cubic_view(sc, "\"./user/cube_rep/lattice.dat\" w vec arrowstyle 1 title \"lattice \", \\",
             "\"./user/cube_rep/lat_atomfcc.dat\" us 1:2:3 w points ps 6 pt 6  notitle, \\");
  return written(sc);
}

// Has no pole figure and so needs no file name. The splot is spelled out instead of using
// cubic_view because the hexagonal cell has a single diagonal file, drawn in style 3.
int gnuconfig14k(Names, std::span<const double>, std::span<const double>, std::span<const double>) {
  Script sc("./user/cube_rep/gnuhcp.sh");
  sc.list("# Plot config file for calul14K");
  sc.list("set term wxt 2 size 600,500");
  view_settings(sc);
  sc.line("splot \\");
  sc.line("\"./user/cube_rep/crystalhcprot.dat\" w vec arrowstyle 1 title \"Crystal \", \\");
  sc.line(kSampleLine);
  sc.line("\"./user/cube_rep/atomhcp.dat\" us 4:5:6 w points ps 6 pt 6  notitle, \\");
  sc.line("\"./user/cube_rep/diaghcprot.dat\" w vec arrowstyle 3 notitle, \\");
  for (auto l : kVectorLines) sc.line(l);
  return written(sc);
}

// One family only: its indices, taken from dir, label both the window and the key. The pole
// columns are the first angle and radius pair, 4 and 3, as in three_families.
int gnuconfig14c(Names fil, std::span<const double> dir) {
  const std::string pf = qfile(name_at(fil, 1));
  const std::string hkl = family(dir);
  Script sc(rt::scratch("gnu_scr/plotcalcul14c.sh"));
  sc.line("set term wxt 1 title \"Poles Figure {" + hkl + "}\"");
  sc.list("set title \" \" ");
  polar_settings(sc, PoleLabels::rd_above, false);
  sc.line("plot \\");
  sc.line(pf + " using 4:3 with points pt 12 lc 1 ps 2 title \"[" + hkl + "]\", 1 with lines lt -1 notitle");
  return written(sc);
}

// gnuconfig14g uses this for its own output line, so calling it with the l that gnuconfig14g
// handed back gives the same path. Any l other than 1 yields the volume-fraction name, including
// the 0 of a refused call.
std::string gnuconfig14g_jpeg(Names fil1, int l) {
  return std::string("./user/Vel_sing/") + (l == 1 ? "Intensity_" : "VolFrac_") +
         std::string(rt::trim(name_at(fil1, 2))) + ".jpeg";
}

int gnuconfig14g(Names, Names fil1, int& l, const rt::Array2<double>& maxi) {
  // l stays 0 unless both questions are answered, so the caller can tell that no quantity was
  // chosen.
  l = 0;
  const int quantity = choose(kOdfQuestion);
  // At end of input the second question is skipped, and colours = 0 then stands for a missing
  // answer to either one.
  const int colours = quantity == 0 ? 0 : choose(kColourQuestion);
  if (colours == 0) {
    rt::outln(">> Error : no answer: no ODF figure written");
    return run_not_written;
  }
  l = quantity;
  const std::string name(rt::trim(name_at(fil1, 2)));
  const bool intensity = quantity == 1;
  // Braces and underscores are markup in gnuplot's enhanced text, hence the pass through
  // shown_as_is.
  const std::string title = "set multiplot title " +
                            shown_as_is((intensity ? " ODF-Intensity" : " ODF-Volume_fraction *1e-6") +
                                              std::string(" { ") + name + " }");
  const std::string jpeg = gnuconfig14g_jpeg(fil1, quantity);
  // A map of one value (a uniform texture) still needs a range of colours.
  double lo = intensity ? maxi(1, 1) : 1000000.0 * maxi(1, 2);
  double hi = intensity ? maxi(2, 1) : 1000000.0 * maxi(2, 2);
  // Equal limits of 1 become 0.95 to 1.05, and equal limits of 0 become -1 to 1. The finite test
  // keeps two equal infinities out, because subtracting from them would give NaN.
  if (std::isfinite(lo) && lo == hi) {
    const double d = lo == 0 ? 1.0 : 0.05 * std::fabs(lo);
    lo -= d;
    hi += d;
  }
  std::array<std::string, 18> section;
  for (int k = 1; k <= 18; ++k)
    section[k - 1] = qfile("./user/Vel_sing/tmp/PHI2_" + text("(I2)", angle_of(k)) + "_" + name);

  Script sc(rt::scratch("gnu_scr/plotcalcul14g.sh"));
  section_window(sc, colours);
  // A fixed range gives all 18 panels one colour scale. With automatic scaling each panel would
  // have its own, and the shared colour bar could not be read.
  sc.write("('set cbrange [',F15.8,':',F15.8,'] ')", lo, hi);
  sc.list("set format cb \"%.1f\"");
  // The exponent repeats in the script the factor already applied to lo and hi: intensity is
  // column 3 times 1e0, volume fraction column 4 times 1e6. Changing one without the other would
  // put the data outside the colour range.
  const int column = intensity ? 3 : 4, exponent = intensity ? 0 : 6;
  auto panels = [&](std::string_view label) {
    for (int k = 1; k <= 18; ++k) {
      sc.list(kOrigins[k - 1]);
      // A slash in the format starts a new script line, so one call writes the label, the splot
      // and the unset. Without the unset, each later panel would also show the labels of the
      // earlier ones.
      sc.write(
          "('set label ',I2,' \"',I2,A,'\" at 40,',A,/,'splot \\',/,A,' using 1:2:($',1I1,'*1e',1I1,"
          "') with points pt 7 ','ps 0.5 palette ',/,'unset label ',I2)",
          tag_of(k), angle_of(k), label, label.empty() ? "-6" : "-8", section[k - 1], column, exponent,
          tag_of(k));
    }
  };
  sc.line(title);
  panels("");
  sc.list("set nomultiplot");
  // Multiplot must be closed before the terminal changes. The title and all panels are then sent
  // again, because the jpeg holds only what is drawn after its output is set.
  sc.list("set term jpeg interlace  size 1200,600");
  sc.line("set output  " + qfile(jpeg));
  sc.line(title);
  // The script receives a backslash and 260, which gnuplot reads as an octal character code: the
  // degree sign in Latin-1.
  panels("\\260");
  sc.list("set nomultiplot");
  return written(sc);
}

int gnuconfig14e(Names namefile, int l, const rt::Array2<double>& maxi1, double t, int mat,
                 std::span<const double> dir, std::span<const double> pla) {
  // l and mat index the tables and columns below, so both are checked before the question is
  // asked.
  if (l < 1 || l > 6) {
    bad_value("quantity", l);
    return run_not_written;
  }
  if (mat < 1 || mat > 10) {
    bad_value("material", mat);
    return run_not_written;
  }
  rt::out(kColourQuestion);
  int colours = 0;
  (void)rt::ask(colours);  // another answer or none: gnuplot's default palette

  const std::string d = family(dir), p = family(pla);
  const std::string m(kMaterials[static_cast<std::size_t>(mat - 1)]);
  // t is in kelvin: 300 shows as 27.0. The text goes into the title and also into the name of the
  // jpeg.
  const std::string temp = text("(F7.1)", t - 273);
  const std::string tail = " " + m + " T = " + temp + "C";
  std::string title, jpeg;
  // Title and file name are built separately because the title carries units, and the slash of
  // "mm/us" would split the path. The default branch is l = 6, as the check above admits nothing
  // else.
  switch (l) {
    case 1:
      title = "Young_Modulus[GPa]_Dir. [" + d + " ]" + tail;
      jpeg = "Young_Modulus_Dir. [" + d + " ]" + tail;
      break;
    case 2:
      title = "Shear_Modulus[GPa]_Plan (" + p + " ), Dir. [" + d + " ]" + tail;
      jpeg = "Shear_Modulus_Plan (" + p + "), Dir. [" + d + " ]" + tail;
      break;
    case 3:
      title = "Poisson_ratio_Dir1 [" + d + " ], Dir2. [" + p + " ]" + tail;
      jpeg = "poisson_ratio_Dir1 [" + d + " ], Dir2. [" + p + " ]" + tail;
      break;
    case 4:
      title = "Long_Velocity[mm/us]_Dir. [" + d + " ]" + tail;
      jpeg = "Long_Velocity_Dir. [" + d + " ]" + tail;
      break;
    case 5:
      title = "Shear_Velocity (S1) [mm/us]_Dir. [" + d + " ]" + tail;
      jpeg = "shear_Velocity(S1)_Dir. [" + d + " ]" + tail;
      break;
    default:
      title = "Shear_Velocity (S2) [mm/us]_Dir. [" + d + " ]" + tail;
      jpeg = "shear_Velocity(S2)_Dir. [" + d + " ]" + tail;
      break;
  }
  const std::string title_line = "set multiplot title " + shown_as_is(title);
  std::array<std::string, 18> section;
  for (int k = 1; k <= 18; ++k) section[k - 1] = qfile(name_at(namefile, k));

  Script sc(rt::scratch("gnu_scr/plotcalcul14e.sh"));
  section_window(sc, colours);
  // Row 2 of maxi1 is the lower limit and row 1 the upper one, the reverse of the maxi used by
  // gnuconfig14g and gnuconfig14d.
  sc.write(l == 2 ? "('set cbrange [',F15.8,':',F15.8,'] ')" : "('set cbrange [',F10.6,':',F15.8,'] ')",
           maxi1(2, l), maxi1(1, l));
  sc.list(l <= 2 ? "set format cb \"%3.1f\"" : "set format cb \"%3.2f\"");
  auto panels = [&] {
    for (int k = 1; k <= 18; ++k) {
      sc.list(kOrigins[k - 1]);
      // Quantity l is read from column l + 2, so 1 is column 3 and 6 is column 8. Columns 1 and 2
      // are the two plotted angles.
      sc.write(
          "('set label ',I2,' \"Phi2 =',I2,'\" at 35,-6',/,'splot \\',/,A,' using 1:2:($',1I1,"
          "') with points pt 7 ','ps 0.5 palette ',/,'unset label ',I2)",
          tag_of(k), angle_of(k), section[k - 1], l + 2, tag_of(k));
    }
  };
  sc.line(title_line);
  panels();
  sc.list("set nomultiplot");
  sc.list("set term jpeg interlace  size 1200,600");
  sc.line("set output " + qfile("./user/Vel_sing/" + jpeg + ".jpeg"));
  sc.line(title_line);
  panels();
  sc.list("set nomultiplot");
  return written(sc);
}

// g selects only the data file. The colour range, from the first column of maxi, the title and the
// "45" label are the same for both kinds.
int gnuconfig14d(Names, Names fil1, int, const rt::Array2<double>& maxi, int g) {
  std::string file;
  if (g == 1) file = "./user/Vel_sing/tmp/PHI2_45_" + std::string(name_at(fil1, 2));
  else if (g == 2) file = text("('./user/Vel_sing/tmp/Elasticity_ODF_Phi2_',1I2,'.txt')", 45);
  else {
    bad_value("section kind", g);
    return run_not_written;
  }
  Script sc(rt::scratch("gnu_scr/plotcalcul14d.sh"));
  sc.list("set term wxt");
  sc.list("set xrange [0:90]");
  sc.list("set yrange [90:0] ");
  sc.list("set nokey");
  sc.list(kColourScale);
  sc.list(kColourBox);
  sc.write("('set cbrange [',F15.8,':',F15.8,'] ')", maxi(1, 1), maxi(2, 1));
  sc.list("set format cb \"%.1f\"");
  sc.line("set title " + shown_as_is(" ODF-Intensity { " + std::string(name_at(fil1, 2)) + " }"));
  sc.line("set label 46 \"45\" at 40,-6");
  sc.line("splot \\");
  sc.line(qfile(file) + " using 1:2:3 with points pt 7 ps 0.5 palette");
  return written(sc);
}

int gnuconfig14f(Names fil, int, double p3) {
  // The fraction is dropped, so 45.9 shows as 45. The number only labels the title and the jpg
  // name; the section drawn is whatever fil(5) holds.
  const int a = truncated(p3);
  const std::string title = text("('set title \"O D F Phi2 = ',1I3,'\"')", a);
  const std::string data = qfile(name_at(fil, 5));
  Script sc(rt::scratch("gnu_scr/plotcalcul14f.sh"));
  sc.list("set term wxt ");
  sc.list("set xlabel \"Phi1\"");
  sc.list("set ylabel \"Phi\" ");
  sc.list("set size square ");
  sc.list(kGreyScale15);
  sc.list("set xrange [0:90]");
  sc.list("set yrange [90:0] ");
  sc.list("set pm3d map");
  sc.list("set nokey");
  auto plot = [&] {
    sc.line(title);
    sc.line("splot \\");
    sc.line(data + " using 1:2:3 with points pt 7 ps 1 palette title \"\"");
  };
  plot();
  sc.list("set term jpeg ");
  // fil(1) is the directory and fil(2) the end of the file name. The directory must exist, as
  // gnuplot does not create it.
  sc.line("set output " + qfile("./" + std::string(name_at(fil, 1)) + "/ODF_PHI2_" + text("(I2)", a) + "_" +
                                std::string(name_at(fil, 2)) + ".jpg"));
  plot();
  return written(sc);
}

int gnuconfig14b(Names namefile, int l, double p3) {
  static constexpr std::array<std::string_view, 5> kTitle = {
      "Young_Modulus", "Shear_Modulus", "Poisson_ratio", "Long. Velocity", "Shear_Velocity"};
  // Indexed like kTitle but spelled differently: these entries go into the jpeg path. A new
  // quantity needs an entry in both arrays and a wider check of l.
  static constexpr std::array<std::string_view, 5> kFile = {"Young_Modulus", "Shear_Modulus", "poisson_ratio",
                                                            "Long_Velocity", "shear_Velocity"};
  if (l < 1 || l > 5) {
    bad_value("quantity", l);
    return run_not_written;
  }
  const int a = truncated(p3);
  const std::string data = qfile(name_at(namefile, 1));
  Script sc(rt::scratch("gnu_scr/plotcalcul14b.sh"));
  sc.list("set xlabel \"Phi1\"");
  sc.list("set ylabel \"Phi\" ");
  sc.list("set size square ");
  sc.list("set palette gray ");
  sc.list("set xrange [0:90]");
  sc.list("set yrange [90:0] ");
  sc.list("set pm3d map");
  sc.list("set nokey");
  sc.write("('set title \"',A,' Phi2 = ',I3,'\"')", kTitle[static_cast<std::size_t>(l - 1)], a);
  auto plot = [&] {
    sc.line("splot \\");
    sc.line(data + " using 1:2:3 with points pt 7 palette title \"\"");
  };
  // No terminal is set before this first pass, so it goes to gnuplot's default one; the second
  // pass fills the jpeg.
  plot();
  sc.list("set term jpeg");
  sc.write("('set output \"./user/Vel_sing/',A,'_Phi2=',I3,'.jpeg\"')",
           kFile[static_cast<std::size_t>(l - 1)], a);
  plot();
  return written(sc);
}

int gnuconfig76(std::string_view fname) {
  const std::string data = qfile(fname);
  Script sc(rt::scratch("gnu_scr/plotcalcul76.sh"));
  // The delay is in hundredths of a second, so the 90 frames below take 7.2 seconds per loop.
  sc.line("set term gif animate delay 8 ");
  sc.line("set output \"./user/Vel_sing/vl.gif\"");
  sc.list("set xrange [0:90]");
  sc.list("set yrange [90:0] ");
  // The limits are fixed so that a colour means the same value in every frame; values beyond 4.8
  // and 6 take the end colours.
  sc.list("set cbrange [4.8:6] ");
  sc.list("set format cb \"%.1f\"");
  sc.list("set pm3d map");
  sc.list("set nokey");
  sc.list("set size square ");
  sc.list(kVelocityScale);
  sc.list("set grid front");
  sc.list(kColourBox);
  for (int i = 1; i <= 90; ++i) {
    // Frame i is titled with i and draws data set i of the file, from column 4. gnuplot counts
    // data sets from 0 and separates them by two blank lines, so the first set is not drawn and 90
    // more must follow it.
    sc.write("('set title \"Phi2 = ',I4,'\"')", i);
    sc.write("('splot \\',/,A,' using 1:2:4 index ',I5,' with points pt 7 ','ps 1 palette notitle')", data,
             i);
  }
  return run2(sc);
}

}  // namespace gnuplot
