// Console prompts and tables of the material tools: answers read from
// standard input and converted, and the tables byte for byte against texts
// printed by gfortran with the same layouts (see gen_console.py).
#include <gtest/gtest.h>

#include <string>

#include "common/test_tree.h"
#include "core/units.h"
#include "materials/editbox_props.h"

namespace {

using kolva_test::fixture_text;

// Feeds scripted answers to standard input, captures what the editbox routines print, and compares
// the text with literals or a fixture file. The prompt tests also check the converted values
// handed back through references. Answers are queued before the body runs, and a rejected one is
// followed by its replacement in the same string. The report tables take two unit numbers, so they
// are tested once on files and once with the console as both units.
template <class F>
std::string console(const std::string& answers, F&& body) {
  kolva_test::feed_stdin(answers);
  kolva_test::CaptureStdout cap;
  body();
  return cap.finish();
}

TEST(ConsolePrompts, ConvertTheAnswersToSI) {
  double t = 0, dia = 0, f = 0;
  const std::string out = console("25\n40\n15\n", [&] {
    editbox::calltemp(t);
    editbox::calldia(dia);
    editbox::callfre(f);
  });
  // The offset is 273, not 273.15: 25 + 273 is exactly 298, which allows the exact comparison.
  EXPECT_EQ(t, 298.0);
  EXPECT_DOUBLE_EQ(dia, 4e-5);
  EXPECT_EQ(f, 1.5e7);
  EXPECT_EQ(out,
            "\n>> TEMPERATURE (degC) = "
            "\n>> Mean equivalent Volume Diameter (um) : "
            "\n>> Ultrasonic wave frequency (MHz) : ");
}

TEST(ConsolePrompts, ASizeThatScalesToZeroOrInfinityIsAskedAgain) {
  // 5e-324 um is 0 m once scaled (it was taken as a diameter of 0), 1e308
  // MHz an infinite frequency.
  double dia = 0, f = 0;
  // Both bad answers are valid positive numbers as typed and fail only after scaling: 5e-324 *
  // 1e-6 underflows to 0 and 1e308 * 1e6 overflows. A check on the typed number alone would let
  // them through.
  const std::string out = console("5e-324\n40\n1e308\n15\n", [&] {
    editbox::calldia(dia);
    editbox::callfre(f);
  });
  EXPECT_DOUBLE_EQ(dia, 4e-5);
  EXPECT_EQ(f, 1.5e7);
  EXPECT_NE(out.find("?? A grain diameter (um) of"), std::string::npos) << out;
  EXPECT_NE(out.find("?? A frequency (MHz) of"), std::string::npos) << out;
  EXPECT_NE(out.find("is out of range: type another."), std::string::npos) << out;
}

TEST(ConsolePrompts, GeometryMenuRepeatsUntilZeroOrOne) {
  int geo = -1;
  // The answers 2 and -1 lie just outside the range on either side, so the menu appears three
  // times with an error after the first two.
  const std::string out = console("2\n-1\n1\n", [&] { editbox::callgeo(geo); });
  EXPECT_EQ(geo, 1);
  const std::string menu =
      "\n>> Grain geometry \n\n 0 - Spherical grains \n\n 1 - Poisson distributed cord lengths\n\n Selection "
      ": ";
  EXPECT_EQ(out, menu + " >> Error : not available\n" + menu + " >> Error : not available\n" + menu);
}

TEST(ConsolePrompts, MaterialMenuAcceptsOneToTen) {
  int mat = 0;
  // The upper limit has two digits, so this also shows that the answer is read as a whole number
  // and not as 1.
  const std::string out = console("10\n", [&] { editbox::callmat(mat); });
  EXPECT_EQ(mat, 10);
  EXPECT_NE(out.find(" 10 - FCC Nickel (Inconel738) \n\n Selection :"), std::string::npos);
  EXPECT_EQ(out.find("Material not available"), std::string::npos);
}

TEST(ConsoleTables, LayoutsAsPrintedByTheRuntime) {
  matprop::Mat6 s = matprop::zero66(), h = matprop::zero66(), v = matprop::zero66(), comp = matprop::zero66();
  for (int i = 1; i <= 6; ++i) {
    for (int j = 1; j <= 6; ++j) {
      // Each entry encodes its own indices, such as s(2,3) = 23.25e9, so a transposed or shifted
      // cell changes the text. h is negative throughout to exercise the sign column.
      s(i, j) = (10.0 * i + j + 0.25) * 1e9;
      h(i, j) = -(i + 0.5 * j) * 1e9;
      v(i, j) = (100.0 + i * j) * 1e9;
      comp(i, j) = s(i, j) * 1e-21;
    }
  }
  rt::Array2<double> c;
  c.allocate(3, 3);
  for (int i = 1; i <= 3; ++i)
    for (int j = 1; j <= 3; ++j) c(i, j) = (i - 2 * j + 0.1234 * i * j) * 1e9;
  matprop::Avg3 ca{-136.1e9, 2.0, 3.0};

  const std::string out = console("", [&] {
    editbox::dispcris(c);
    editbox::dispangle(0, 12.25, 45.0, -7.05);
    editbox::dispangle(1, 12.25, 45.0, -7.05);
    editbox::dispangle(2, 1.0, 2.0, 3.0);  // prints nothing
    editbox::dispcomp(comp);
    editbox::dispstif(s);
    editbox::disp3stif(s, h, v, 0);
    editbox::disp3stif(s, h, v, 1);
    editbox::disp3stif(s, h, v, 5);  // prints nothing
    editbox::disp3inhomogeneity(ca, s, h, v, 0);
  });
  EXPECT_EQ(out, fixture_text("console_tables.txt"));
}

TEST(ReportTables, WrittenToBothUnits) {
  kolva_test::TempTree tree;
  ASSERT_TRUE(rt::open_unit(3, tree.path() / "a.txt"));
  ASSERT_TRUE(rt::open_unit(4, tree.path() / "b.txt"));
  editbox::dispmat(8, 3, 4);
  editbox::dispmat(0, 3, 4);  // heading only
  // Both units are closed before the files are read back, so that buffered output has reached
  // them.
  rt::close_unit(3);
  rt::close_unit(4);
  const std::string expected =
      "\n>> Materials Properties: \n\nBCC  Titanium (1273 K)\n"
      "\n>> Materials Properties: \n";
  EXPECT_EQ(tree.read("a.txt"), expected);
  EXPECT_EQ(tree.read("b.txt"), expected);
}

TEST(ReportTables, ConditionsPrintCelsiusAndBlankLatticeConstantC) {
  // Each uncertainty has the SI unit of its quantity and is scaled with it when printed: 1e-8
  // becomes 0.01000 for the CLE, 3e-14 m becomes 0.00030 A and 6e24 becomes 0.00600 per nm^3.
  matprop::Err6 err{1e-8, 2e-10, 3e-14, 4e-14, 5.0, 6e24};
  const std::string out = console("", [&] {
    // nullopt leaves the c value blank but keeps the field width, so the columns stay aligned.
    // Unit 6 is the console and is passed twice, hence the doubled block.
    editbox::dispcond(298.0, 7874.0, 0, 2.48e-10, 7.09e-6, 1.2e-5, 2.8665e-10, std::nullopt, 8.49e28, err, 6,
                      6);
  });
  const std::string block =
      "\n Temperature         =   25.0 C\n"
      " CLE (*1e-6)         =   12.00000 +/- 0.01000 K-1\n"
      " Density             =    7.87400 +/- 0.00500 g/cm^3\n"
      " Lattice constant, a =    2.86650 +/- 0.00030 A\n"
      " Lattice constant, c =            +/-         A\n"
      " Burgers Vector      =    2.48000 +/- 0.00040 A\n"
      " Molar Volume        =    7.09000 +/- 0.00020 cm^3\n"
      " Number atom         =   84.90000 +/- 0.00600 nm^-3\n";
  EXPECT_EQ(out, block + block);  // file1 = file2 = console
}

}  // namespace
