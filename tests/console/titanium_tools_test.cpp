// The tools beside the titanium models: the ODF rewritten for hexagonal
// symmetry (a grid of the full size, a short one refused), the normalised
// attenuation curves, and the calculations no menu reaches (material
// summary, illustration file, source statistics, Fourier round trip).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "common/console_run.h"
#include "common/test_tree.h"
#include "console/calcbox_menu.h"
#include "console/calcbox_titanium_tools.h"
#include "materials/matprop_single.h"

namespace fs = std::filesystem;
using kolva_test::lines_of;
using kolva_test::numbers;
using kolva_test::run_fed;

// A grid of the hexagonal ODF size is rewritten row for row in "(4F10.5)"
// under the MTEX header; a grid one row short is refused and nothing is
// written.
TEST(TitaniumTools, ModifyOdf) {
  kolva_test::TempTree tree;
  std::string grid = "a\nb\nc\nd\n";
  grid.reserve(static_cast<std::size_t>(calcbox::kHcpOdfRows) * 16);
  int rows = 0;
  for (int k = 0; k < 90 && rows < calcbox::kHcpOdfRows; ++k)
    for (int j = 0; j <= 90; ++j)
      for (int i = 0; i < 360; ++i, ++rows) {
        grid += std::to_string(i) + ' ' + std::to_string(j) + ' ' + std::to_string(k) + ' ';
        grid += (i == 7 && j == 3 && k == 0) ? "-12.345678\n" : (i == 8 && j == 3 && k == 0) ? "123456.7\n" : "0.5\n";
      }
  ASSERT_EQ(rows, calcbox::kHcpOdfRows);
  tree.write("user/Vel_sing/sample.txt", grid);
  const std::string out = run_fed("sample.txt\n", calcbox::modify_odf);
  // Every row is four fields of 10 columns: row k starts 41 k bytes after
  // the header.
  const std::string text = tree.read("user/Vel_sing/sample_modify.txt");
  const std::string header =
      "% MTEX ODF\n% crystal symmetry: \"6/mmm\"\n% specimen symmetry: \"1\"\n% phi1    Phi     phi2    value\n";
  ASSERT_EQ(text.size(), header.size() + 41u * calcbox::kHcpOdfRows) << out;
  EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 2948404);
  EXPECT_EQ(text.substr(0, header.size()), header);
  auto row = [&](std::size_t k) { return text.substr(header.size() + 41 * k, 41); };
  EXPECT_EQ(row(0), "   0.00000   0.00000   0.00000   0.50000\n");
  EXPECT_EQ(row(3 * 360 + 7), "   7.00000   3.00000   0.00000 -12.34568\n");
  EXPECT_EQ(row(3 * 360 + 8), "   8.00000   3.00000   0.00000**********\n");  // too wide for the field
  EXPECT_EQ(row(calcbox::kHcpOdfRows - 1), " 359.00000  90.00000  89.00000   0.50000\n");

  grid.erase(grid.rfind('\n', grid.size() - 2) + 1);
  tree.write("user/Vel_sing/short.txt", grid);
  const std::string refused = run_fed("short.txt\n", calcbox::modify_odf);
  EXPECT_NE(refused.find("./user/Vel_sing/short.txt holds 2948399 data rows"), std::string::npos) << refused;
  EXPECT_FALSE(fs::exists(tree.path() / "user/Vel_sing/short_modify.txt"));
}

// 86 frequencies for each grain size, 7 um first; the law in closed form.
TEST(TitaniumTools, HalvornNormalized) {
  kolva_test::TempTree tree;
  calcbox::halvorn_normalized();
  const auto lines = lines_of(tree.path() / "user/Miscellaneous/Scaterring/Halvorn_normalized.txt");
  ASSERT_EQ(lines.size(), 258u);
  const double sizes[] = {7.0, 200.0, 100.0};
  for (int b = 0; b < 3; ++b)
    for (int i : {15, 100}) {
      const double d = sizes[b], f = i / 5.0;
      const double alpha = std::pow(0.046 * std::pow(d, 0.6913), 2) / 1000.0 * f * f * f;
      const std::vector<double> v = numbers(lines[static_cast<std::size_t>(b * 86 + i - 15)]);
      EXPECT_NEAR(v[0], std::log10(2.0 * 3.14159 * f * d / 5213.0), 1e-14) << d << " " << f;
      EXPECT_NEAR(v[1], std::log10(alpha * 0.001 * d / 8.68 * 1.25), 1e-14) << d << " " << f;
    }
}

// Material 7 shows its second lattice parameter, c = c/a times a.
TEST(TitaniumTools, MaterialSummaryShowsTheHexagonalCell) {
  const std::string out = run_fed("7\n20\n", calcbox::calcul19);
  double cs11 = 0, cs44 = 0, cs12 = 0, cs13 = 0, cs33 = 0, dens = 0, bv = 0, vm = 0, cle = 0, lp = 0, n = 0,
         covera = 0;
  matprop::Err6 err;
  matprop::singel(7, 293.0, cs11, cs44, cs12, cs13, cs33, dens, bv, vm, cle, lp, n, err, covera);
  const std::size_t a = out.find("Lattice constant, a =");
  const std::size_t c = out.find("Lattice constant, c =");
  ASSERT_NE(a, std::string::npos) << out;
  ASSERT_NE(c, std::string::npos) << out;
  const double va = numbers(out.substr(a + 21, out.find('\n', a) - a - 21))[0];
  const double vc = numbers(out.substr(c + 21, out.find('\n', c) - c - 21))[0];
  EXPECT_NEAR(va, lp * 1e10, 1e-3);
  EXPECT_NEAR(vc, covera * lp * 1e10, 1e-3);
  EXPECT_GT(vc, 1.5 * va);
}

// The illustration file is made when missing and never truncated.
TEST(TitaniumTools, IllustrationFileIsKept) {
  kolva_test::TempTree tree;
  const fs::path file = tree.path() / "test/illust.txt";
  ASSERT_TRUE(fs::exists(file));
  const std::string shipped = tree.read("test/illust.txt");
  calcbox::calcul20();
  EXPECT_EQ(tree.read("test/illust.txt"), shipped);
  fs::remove(file);
  calcbox::calcul20();
  EXPECT_TRUE(fs::exists(file));
  EXPECT_EQ(fs::file_size(file), 0u);
}

// Headings with exactly six blanks before SUBROUTINE (any case) are listed,
// the last line of a file is not examined, and absent sources count 0.
TEST(TitaniumTools, SourceStatistics) {
  kolva_test::TempTree tree;
  const std::string folder = "Data/SIMUL/codeanalysis/";
  tree.write(folder + "calcbox.f90",
             "      subroutine lower(a)\n"
             "     SUBROUTINE five\n"
             "       SUBROUTINE seven\n"
             "      SubRoutine mixed\n"
             "x\n"
             "      SUBROUTINE last_line\n");
  tree.write(folder + "texture.f90", "      SUBROUTINE only_line\n");
  calcbox::calcul23();
  const auto subs = lines_of(tree.path() / (folder + "subroutine.txt"));
  std::vector<std::string> headings;
  for (const std::string& l : subs)
    if (l.find("SUBROUTINE") != std::string::npos || l.find("subroutine") != std::string::npos ||
        l.find("SubRoutine") != std::string::npos)
      headings.push_back(l.substr(0, l.find_last_not_of(' ') + 1));
  EXPECT_EQ(headings, (std::vector<std::string>{"       subroutine lower(a)", "       SubRoutine mixed"}));
  EXPECT_EQ(subs.size(), 31u * 2 + 2);

  const std::string stat = tree.read(folder + "Stat.txt");
  const auto lines = lines_of(tree.path() / (folder + "Stat.txt"));
  int missing = 0;
  for (const std::string& l : lines) missing += l == " missing" ? 1 : 0;
  EXPECT_EQ(missing, 29);
  EXPECT_NE(stat.find("calcbox.f90"), std::string::npos);
  EXPECT_EQ(numbers(lines.back().substr(lines.back().find(':') + 1))[0], 7.0);
  EXPECT_TRUE(fs::exists(tree.path() / (folder + "function.txt")));
  EXPECT_EQ(fs::file_size(tree.path() / (folder + "function.txt")), 0u);
}

// A constant signal: all of it in bin 1 (401 |c|), nothing elsewhere, and the
// inverse gives the signal back; fewer than 401 records write nothing.
TEST(TitaniumTools, FourierRoundTrip) {
  kolva_test::TempTree tree;
  std::string in;
  for (int i = 0; i < 401; ++i) in += std::to_string(i * 0.01) + " -2.5\n";
  tree.write("Data/SIMUL/test/in_fft.txt", in);
  calcbox::calcul24();
  const auto spectrum = lines_of(tree.path() / "Data/SIMUL/test/out_fft.txt");
  const auto back = lines_of(tree.path() / "Data/SIMUL/test/back_fft.txt");
  ASSERT_EQ(spectrum.size(), 201u);
  ASSERT_EQ(back.size(), 401u);
  EXPECT_EQ(numbers(spectrum[0])[0], 1.0);
  EXPECT_NEAR(numbers(spectrum[0])[1], 401 * 2.5, 1e-10);
  for (std::size_t k = 1; k < 201; ++k) EXPECT_NEAR(numbers(spectrum[k])[1], 0.0, 1e-10) << k;
  for (const std::string& l : back) {
    const std::vector<double> v = numbers(l);
    EXPECT_NEAR(v[2], v[1], 1e-13) << l;
  }

  kolva_test::TempTree short_tree;
  short_tree.write("Data/SIMUL/test/in_fft.txt", in.substr(0, in.rfind('\n', in.size() - 2) + 1));
  const std::string out = run_fed("", calcbox::calcul24);
  EXPECT_NE(out.find("holds 400 records"), std::string::npos) << out;
  EXPECT_FALSE(fs::exists(short_tree.path() / "Data/SIMUL/test/out_fft.txt"));
}

// MODELING items 5 and 6 come back to their menu.
TEST(TitaniumTools, ModelingItemsReturnToTheirMenu) {
  kolva_test::TempTree tree;
  const std::string out = run_fed("6\n5\nnone.txt\n", [] { calcbox::calcul0g(2, "/k"); });
  EXPECT_TRUE(fs::exists(tree.path() / "user/Miscellaneous/Scaterring/Halvorn_normalized.txt"));
  EXPECT_NE(out.find("MODELING"), std::string::npos);
}
