// Slowness surfaces, modulus plots and simulated spectra with real gnuplot.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "common/test_tree.h"
#include "core/files.h"
#include "core/format.h"
#include "core/scratch.h"
#include "figs_test_support.h"
#include "plots/gnuplot_elastic_figs.h"
#include "plots/gnuplot_runners.h"

namespace {

namespace fs = std::filesystem;
using figs_test::find_line;
using figs_test::image;
using figs_test::run_gnuplot;
using kolva_test::TempTree;

// Plane file: angle, three velocities (mm/us) and their inverses.
std::string plane(double vp) {
  // One header line, then 37 rows; 0 and 360 degrees are both written, so the curve closes. Vp
  // swings by 0.2 around vp four times per turn, while the shear velocities stay constant and plot
  // as circles.
  std::string t = " Theta  Vp  Vs1  Vs2 1/Vp  1/Vs1  1/Vs2\n";
  for (int a = 0; a <= 360; a += 10) {
    const double p = vp + 0.2 * std::cos(4 * a * 3.14159 / 180), s1 = 3.2, s2 = 3.0;
    t += rt::fmt("(F6.1,6F10.5)", 1.0 * a, p, s1, s2, 1 / p, 1 / s1, 1 / s2);
  }
  return t;
}

TEST(GnuplotElasticFigs, SlownessSurfacesOfThreePlanes) {
  TempTree tree;
  tree.write("user/Vel_sing/XZ.txt", plane(5.9));
  tree.write("user/Vel_sing/XY.txt", plane(6.0));
  tree.write("user/Vel_sing/YZ.txt", plane(6.1));
  figs_test::CaptureStderr err(tree.path() / "err.txt");
  EXPECT_EQ(gnuplot::gnuconfig113("./user/Vel_sing/XZ.txt", "./user/Vel_sing/XY.txt",
                                  "./user/Vel_sing/YZ.txt", "./user/Vel_sing/Slowness [1 0 0].png"),
            0);
  // gnuplot can print warnings and still exit with 0, so the empty error output is checked as
  // well. The blanks and brackets in the image name also test its quoting in the script.
  EXPECT_EQ(err.finish(), "");
  EXPECT_EQ(image("user/Vel_sing/Slowness [1 0 0].png"), "PNG 1500x600");
}

TEST(GnuplotElasticFigs, SpectraOfTheDistributionsInBothFigures) {
  TempTree tree;
  // Twelve files take the numbering into two digits, which the names in the script must follow
  // without padding.
  for (int p = 1; p <= 12; ++p) {
    tree.write("Data/SIMUL/Distrib_atte/spectra (" + std::to_string(p) + ").txt",
               "Freq Dist" + std::to_string(p) + "\n5 0.1\n10 0.3\n20 1.1\n");
    tree.write("Data/SIMUL/Distrib_atte/grainsi (" + std::to_string(p) + ").txt",
               "Freq D" + std::to_string(p) + "\n5 30\n10 32\n20 35\n");
  }
  // With 1 the sole curve is also the last; with 12 the last is at first + 11. The last line must
  // end without ",\", while curve 11 before it must carry the continuation.
  for (int i : {1, 12}) {
    ASSERT_EQ(gnuplot::gnuconfig13(i), gnuplot::run_ok);
    auto l = kolva_test::lines_of(rt::scratch("gnu_scr/plotcalcul13.sh"));
    const int first = find_line(l, " plot \\") + 1;
    EXPECT_EQ(l[first + i - 1], "'./Data/SIMUL/Distrib_atte/spectra (" + std::to_string(i) + ").txt' lw 2 ");
    if (i == 12) {
      EXPECT_EQ(l[first + 10], "'./Data/SIMUL/Distrib_atte/spectra (11).txt' lw 2 ,\\");
    }
    // The unknown terminal draws nothing, so no display is needed and the image has to come from a
    // terminal that the script sets itself.
    auto r = run_gnuplot(rt::scratch("gnu_scr/plotcalcul13.sh"), "unknown");
    EXPECT_TRUE(r.clean(rt::scratch("gnu_scr/plotcalcul13.sh"))) << r.output;
    EXPECT_EQ(image("Data/SIMUL/Distrib_atte/grainsize_spectrum.jpeg"), "JPEG 640x480");
  }
  kolva_test::CaptureStdout out;
  // 0 and 1000 are the nearest counts outside the accepted range of 1 to 999.
  EXPECT_EQ(gnuplot::gnuconfig13(0), gnuplot::run_not_written);
  EXPECT_EQ(gnuplot::gnuconfig13(1000), gnuplot::run_not_written);
  EXPECT_EQ(out.finish(),
            ">> Error : 0 spectra: between 1 and 999 can be drawn; no script written\n"
            ">> Error : 1000 spectra: between 1 and 999 can be drawn; no script written\n");
}

TEST(GnuplotElasticFigs, ModulusLinePlot) {
  TempTree tree;
  std::vector<std::string> nf;
  for (const char* n : {"E", "G", "A"}) {
    std::string t = "x y v\n";
    for (int k = 0; k <= 10; ++k) t += rt::fmt("(3F8.2)", 1.0 * k, 0.0, 100.0 + k);
    // The order of nf is the order of the names in the loop: E, G, A.
    nf.push_back(tree.write(std::string("user/Vel_sing/") + n + ".txt", t).string());
  }
  ASSERT_EQ(gnuplot::gnuconfig14(nf), gnuplot::run_ok);
  auto r = run_gnuplot(rt::scratch("gnu_scr/plotcalcul14.sh"), "unknown");
  EXPECT_TRUE(r.clean(rt::scratch("gnu_scr/plotcalcul14.sh"))) << r.output;
  EXPECT_EQ(image("user/Vel_sing/Modulus.jpeg"), "JPEG 640x480");
}

TEST(GnuplotElasticFigs, PolarModulusWindow) {
  KOLVA_NEED_DISPLAY();
  TempTree tree;
  figs_test::PersistentWindows windows(tree.path());
  std::string t = "angle E G\n";
  // 0.0349 is about 2 pi / 180, so the second column makes two full swings per turn between about
  // 100 and 120; the third stays at 40.
  for (int a = 0; a <= 360; a += 10)
    t += rt::fmt("(3F8.2)", 1.0 * a, 110.0 + 10 * std::sin(a * 0.0349), 40.0);
  tree.write("user/Vel_sing/Vel_HCP.txt", t);
  figs_test::CaptureStderr err(tree.path() / "err.txt");
  EXPECT_EQ(gnuplot::gnuconfig99(), 0);
  // Looks just for gnuplot's script errors, which name the file and line. Other messages on the
  // error output, such as those of a window system, do not fail the test.
  EXPECT_EQ(err.finish().find("plotcalcul99.sh\" line"), std::string::npos);
}

}  // namespace
