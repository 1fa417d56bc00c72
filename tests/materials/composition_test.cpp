// Steel composition models: atomic masses, the Curie temperature of the
// composition file, the mean-field magnetisation and the density report of
// the composition file, against closed forms and numpy.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <filesystem>
#include <string>

#include "common/test_tree.h"
#include "materials/matprop_composition.h"

namespace {

using matprop::Comp8;

TEST(AtomicMasses, ExactSymbols) {
  EXPECT_EQ(matprop::atwe1("FE"), 0.055847);
  EXPECT_EQ(matprop::atwe1("C "), 0.012011);
  EXPECT_EQ(matprop::atwe1("C"), 0.012011);  // a blank-padded two-character text
  EXPECT_EQ(matprop::atwe1("AL"), 0.02698154);
  EXPECT_EQ(matprop::atwe1("W "), 0.18385);
  EXPECT_TRUE(std::isnan(matprop::atwe1("Fe")));
  EXPECT_TRUE(std::isnan(matprop::atwe1("XX")));
}

TEST(AtomicMasses, WeightToAtomicPerCent) {
  Comp8 cwt{0, 0, 0, 0, 0, 0, 0, 100}, cat;
  matprop::wt_to_at_curie(cwt, cat);
  for (int i = 1; i <= 7; ++i) EXPECT_EQ(cat(i), 0.0);
  EXPECT_EQ(cat(8), 100.0);
  Comp8 co{0, 0, 0, 1, 0, 0, 0, 99};
  matprop::wt_to_at_curie(co, cat);
  EXPECT_NEAR(cat(4), 0.9481287483019775, 1e-14);
  EXPECT_NEAR(cat(4) + cat(8), 100.0, 1e-12);
}

TEST(CurieTemperature, DominantElementShiftsPureIron) {
  kolva_test::TempTree tree;
  struct Case {
    const char* file;
    double tc;
  };
  const Case cases[] = {
      // 1 wt% Co; the eight values may span several lines.
      {"Cobalt steel\n0 0 0\n1 0 0, 0 99\n", 1054.3775449796237},
      // Mn outweighs Ni: 1043 - 15 * at% Mn.
      {"'Mn Ni steel' ignored\n0 0 2 0 1 0 0 97\n", 1012.4989406233376},
      // No alloying element: Si (the last of equals) with 0 at%.
      {"pure\n0 0 0 0 0 0 0 100\n", 1043.0},
  };
  for (const auto& c : cases) {
    tree.write("Composition/Substitutional_Curie.txt", c.file);
    Comp8 cwt;
    double tc = 0;
    ASSERT_TRUE(matprop::curietemp(cwt, tc));
    EXPECT_NEAR(tc, c.tc, 1e-9) << c.file;
  }
  // The shipped file: pure iron.
  kolva_test::TempTree fresh;
  Comp8 cwt;
  double tc = 0;
  ASSERT_TRUE(matprop::curietemp(cwt, tc));
  EXPECT_EQ(tc, 1043.0);
  EXPECT_EQ(cwt(8), 100.0);
}

TEST(CurieTemperature, UnreadableFilesAreReportedAndChangeNothing) {
  kolva_test::TempTree tree;
  const char* files[] = {"title only\n", "t\n1 2 3 4 5 6 7\n", "t\n1 2 3 x 5 6 7 8\n"};
  for (const char* f : files) {
    tree.write("Composition/Substitutional_Curie.txt", f);
    Comp8 cwt{9, 9, 9, 9, 9, 9, 9, 9};
    double tc = -1;
    kolva_test::CaptureStdout cap;
    EXPECT_FALSE(matprop::curietemp(cwt, tc));
    const std::string out = cap.finish();
    EXPECT_NE(out.find("./Composition/Substitutional_Curie.txt"), std::string::npos) << out;
    EXPECT_EQ(tc, -1.0);
    EXPECT_EQ(cwt(4), 9.0);
  }
  // A missing file is reported, and not created.
  std::filesystem::remove(tree.path() / "Composition/Substitutional_Curie.txt");
  Comp8 cwt;
  double tc = -1;
  kolva_test::CaptureStdout cap;
  EXPECT_FALSE(matprop::curietemp(cwt, tc));
  cap.finish();
  EXPECT_FALSE(std::filesystem::exists(tree.path() / "Composition/Substitutional_Curie.txt"));
}

// A value the record leaves unread (a "/" ends it early) or one out of range
// is not replaced by the caller's older value: the file is refused, naming
// the file and the line, and nothing changes.
TEST(CompositionFiles, ValuesNotReadOrNotFiniteAreRefused) {
  for (const char* text : {"t\n1 2 3 /\n", "t\n1E400 0 0 0 0 0 0 0\n", "t\n0 0 0 0 0 0 0 -1.E+4005\n"}) {
    Comp8 cwt{9, 9, 9, 9, 9, 9, 9, 9};
    std::string message;
    EXPECT_NE(matprop::parse_curie(text, cwt, message), 0) << text;
    EXPECT_TRUE(message.starts_with("?? ./Composition/Substitutional_Curie.txt: line 2: ")) << message;
    for (int i = 1; i <= 8; ++i) EXPECT_EQ(cwt(i), 9.0) << text;
  }
  std::string compo = matprop::compo_template();
  compo.replace(compo.find("WMn = 00.00000"), 14, "WMn = 1E999999");
  std::array<double, 20> wt;
  wt.fill(7.0);
  std::string message;
  EXPECT_NE(matprop::parse_compo(compo, wt, message), 0);
  EXPECT_TRUE(message.starts_with("?? ./Composition/compo.dat: line 10 ")) << message;
  for (double v : wt) EXPECT_EQ(v, 7.0);
}

TEST(Magnetisation, MeanFieldOfPureIron) {
  kolva_test::TempTree tree;  // pure iron: tc = 1043 K
  struct Case {
    double t, sweep, root;
  };
  const Case cases[] = {{300.0, 0.9980653337840473, 0.9980651008483379},
                        {900.0, 0.6106768228653481, 0.6053130400468885},
                        {1000.0, 0.3539917052432351, 0.3458431093599904}};
  for (const auto& c : cases) {
    double tc = 0, mnorm = -1;
    ASSERT_TRUE(matprop::magnetmoment(c.t, tc, mnorm));
    EXPECT_EQ(tc, 1043.0);
    EXPECT_NEAR(mnorm, c.sweep, 1e-12) << c.t;
    // The sweep stops at the first step past the self-consistent m = tanh(m tc/t).
    EXPECT_GE(mnorm, c.root);
    EXPECT_NEAR(mnorm, c.root, 0.01);
  }
  // Above the Curie temperature the first step already holds.
  double tc = 0, mnorm = -1;
  matprop::magnetmoment(1200.0, tc, mnorm);
  EXPECT_NEAR(mnorm, std::tanh(static_cast<double>(0.01f)), 1e-12);  // the step is single precision
  // Far below it no step of the sweep meets the condition: mnorm is kept.
  mnorm = -1;
  matprop::magnetmoment(50.0, tc, mnorm);
  EXPECT_EQ(mnorm, -1.0);
  matprop::magnetela();  // the sweep over 1..1100 K runs through
}

std::string compo_file(const std::string& values) {
  // values: one "(6X,F8.5)" record per element after the template's header.
  const std::string tmpl = matprop::compo_template();
  std::size_t pos = 0;
  for (int i = 0; i < 8; ++i) pos = tmpl.find('\n', pos) + 1;
  return tmpl.substr(0, pos) + values;
}

TEST(SteelDensity, MissingFileGivesTheTemplateAndPureIron) {
  kolva_test::TempTree tree;
  std::filesystem::remove(tree.path() / "Composition/compo.dat");
  double dens = 0, bv = 0, vm = 0;
  kolva_test::CaptureStdout cap;
  ASSERT_TRUE(matprop::denstemp(800.0, 1, dens, bv, vm));
  const std::string out = cap.finish();
  EXPECT_EQ(tree.read("Composition/compo.dat"), matprop::compo_template());
  EXPECT_EQ(out,
            " The steel composition has to be enter in a preformatted file (if pure iron, press enter)\n"
            "\n"
            " Please adjust composition\n"
            ">> Properties of lattice structure for steel\n"
            "\n"
            " Temperature :   0.80000000E+03 C \n"
            " Phase :  1 (1:BCC, 0:FCC) \n"
            " Molar mass :  0.55847000E-01 g/m3 \n"
            " Lattice parameter :  0.28865000E-09 m \n"
            " Volume of unit cell :  0.12024989E-28 m3 \n"
            " Molar Volume :  0.72416189E-05 m \n"
            "\n");
  EXPECT_NEAR(dens / 7711.94958941731, 1.0, 1e-13);
  EXPECT_NEAR(bv / 2.499782328023782e-10, 1.0, 1e-13);
  EXPECT_NEAR(vm / 7.241618912633429e-06, 1.0, 1e-13);
  // The shipped file is the same template.
  kolva_test::TempTree fresh;
  EXPECT_EQ(fresh.read("Composition/compo.dat"), matprop::compo_template());
}

TEST(SteelDensity, AlloyedAusteniteAndFerrite) {
  kolva_test::TempTree tree;
  std::string values;
  for (std::string_view el : matprop::kCompoElements) {
    std::string v = "00.00000";
    if (el == "C") v = "00.20000";
    if (el == "Mn") v = "01.50000";
    if (el == "Si") v = "00.30000";
    if (el == "Cr") v = " 0.5";  // any F8.5 field reads
    if (el == "N") v = "00.01000";
    values += "W" + std::string(el) + std::string(5 - el.size(), ' ') + v + "\n";
  }
  tree.write("Composition/compo.dat", compo_file(values));
  struct Case {
    double t;
    int ph;
    double dens, bv, vm;
  };
  const Case cases[] = {{900.0, 0, 8012.290898393506, 2.529643317877054e-10, 6.893088390276337e-06},
                        {20.0, 1, 7939.50553670173, 2.4665088122752596e-10, 6.95628073006883e-06}};
  for (const auto& c : cases) {
    double dens = 0, bv = 0, vm = 0;
    kolva_test::CaptureStdout cap;
    ASSERT_TRUE(matprop::denstemp(c.t, c.ph, dens, bv, vm));
    cap.finish();
    EXPECT_NEAR(dens / c.dens, 1.0, 1e-13) << c.ph;
    EXPECT_NEAR(bv / c.bv, 1.0, 1e-13) << c.ph;
    EXPECT_NEAR(vm / c.vm, 1.0, 1e-13) << c.ph;
  }
}

TEST(SteelDensity, BadPhaseOrFileChangesNothing) {
  kolva_test::TempTree tree;
  double dens = 1, bv = 2, vm = 3;
  {
    kolva_test::CaptureStdout cap;
    EXPECT_FALSE(matprop::denstemp(800.0, 2, dens, bv, vm));
    EXPECT_NE(cap.finish().find("Phase"), std::string::npos);
  }
  tree.write("Composition/compo.dat", compo_file("WC  = 00.20000\nWMn = abcdefgh\n"));
  {
    kolva_test::CaptureStdout cap;
    EXPECT_FALSE(matprop::denstemp(800.0, 1, dens, bv, vm));
    EXPECT_NE(cap.finish().find("./Composition/compo.dat: line 10"), std::string::npos);
  }
  tree.write("Composition/compo.dat", "Alloy composition in (wt%)\n");
  {
    kolva_test::CaptureStdout cap;
    EXPECT_FALSE(matprop::denstemp(800.0, 0, dens, bv, vm));
    EXPECT_NE(cap.finish().find("line 2"), std::string::npos);
  }
  EXPECT_EQ(dens + bv + vm, 6.0);
}

}  // namespace
