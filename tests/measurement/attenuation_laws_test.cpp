// The attenuation law of every waveform and the grain size it gives: the
// console regression under its four laws on the example measurement (its
// spectra follow a + b f^3 with b of ferrite at 20 C and of 50 um austenite
// during the 1000 C hold), the batch fit of a range, and the constant K(T)
// against a grain-size series; fit logs that fail give NaN, never another
// waveform's numbers.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <limits>
#include <string>
#include <vector>

#include "common/closing_windows.h"
#include "common/console_run.h"
#include "common/test_tree.h"
#include "core/files.h"
#include "core/format.h"
#include "core/scratch.h"
#include "core/state_variables.h"
#include "example_data/example_data.h"
#include "measurement/zupelbox_attlaw.h"
#include "measurement/zupelbox_result_table.h"
#include "example_folders.h"
#include "core/constants.h"

namespace {

namespace fs = std::filesystem;
namespace ex = example_data;
using kolva_test::split_lines;
using zupelbox::FileTable;
using zupelbox::Four;

using example_folders::kHeatCool;
using rt::kNaN;

// Shots of the example: 1..4 at 20 C, 112..121 during the 1000 C hold.
bool at_room(int shot) { return shot <= 4; }

// Chosen rows of the example result table, as the console loader reads them.
struct Measurement {
  FileTable fil;
  rt::Array2<double> f, att;
  rt::Array1<double> ti, t, wf, ve, a, b, ad, bd, gs;
  std::vector<int> shots;
  int nwf = 0, ndim = 0;
};

Measurement load_example(const kolva_test::TempTree& tree) {
  const std::string folder = "Zupel/analysis/heat/run";
  fs::create_directories(tree.path() / folder / "analysis/Zupel_init");
  fs::copy_file(kHeatCool / ex::kHeatCoolResult, tree.path() / folder / ex::kHeatCoolResult);
  FileTable fil;
  fil(1) = folder;
  rt::Array2<double> f, att, di;
  rt::Array1<double> ve, t, ti, hve, bandw;
  rt::Array1<int> bw;
  int nwf = 0, ndim = 0, tc = 0, geo = 0;
  double ei = 0;
  Four tg, tig{1e6, 2e6, 0, 0}, ph;
  bool ok = false;
  const std::string out = kolva_test::run_fed(std::string(ex::kHeatCoolResult) + "\n1\n3.00\n", [&] {
    ok = zupelbox::loadzupelfile(fil, f, att, ve, di, nwf, ndim, t, ti, tc, bw, bandw, tg, tig, ph, geo, 1, ei, hve);
  });
  EXPECT_TRUE(ok) << out;
  Measurement m;
  m.fil = fil;
  m.fil(16) = "run";
  for (int s = 1; s <= 4; ++s) m.shots.push_back(s);
  for (int s = 112; s <= 121; ++s) m.shots.push_back(s);
  m.nwf = static_cast<int>(m.shots.size());
  m.ndim = ndim;
  m.f.allocate(m.nwf, ndim);
  m.att.allocate(m.nwf, ndim);
  for (auto* v : {&m.ti, &m.t, &m.wf, &m.ve}) v->allocate(m.nwf);
  for (int i = 1; i <= m.nwf; ++i) {
    const int s = m.shots[static_cast<std::size_t>(i - 1)];
    m.ti(i) = ti(s);
    m.t(i) = t(s);
    m.wf(i) = s;
    m.ve(i) = ve(s);
    for (int j = 1; j <= ndim; ++j) {
      m.f(i, j) = f(s, j);
      m.att(i, j) = att(s, j);
    }
  }
  fs::create_directories(tree.path() / "Zupel/analysis/3D_spectrum/run");
  return m;
}

std::string regress(Measurement& m, const std::string& answers, int& rej, double& cri) {
  return kolva_test::run_fed(answers, [&] {
    zupelbox::regattspec(m.fil, m.ti, m.t, m.wf, m.f, m.att, m.ve, m.nwf, m.ndim, m.a, m.b, m.ad, m.bd, rej, cri,
                         m.gs);
  });
}

std::string spectrum_file(const Measurement& m, const std::string& prefix) {
  return "Zupel/analysis/3D_spectrum/run/" + prefix + std::string(ex::kHeatCoolResult);
  (void)m;
}

int count(const std::string& text, const std::string& what) {
  int n = 0;
  for (std::size_t p = text.find(what); p != std::string::npos; p = text.find(what, p + 1)) ++n;
  return n;
}

TEST(AttenuationLaw, HalvornLawOnTheExampleGradesAndTabulates) {
  kolva_test::TempTree tree;
  Measurement m = load_example(tree);
  ASSERT_EQ(m.ndim, 59);
  int rej = -1;
  double cri = 0;
  // An unreadable answer and a law outside 1..4 are asked again; the plot
  // question is declined (3), the gif too.
  const std::string out = regress(m, "x\n7\n2\n0.1 15\n3\n2\n", rej, cri);
  EXPECT_EQ(count(out, ">> Functional Dependence of Attenuation"), 3);
  EXPECT_DOUBLE_EQ(cri, 0.1);
  EXPECT_EQ(rej, 0);
  for (int i = 1; i <= m.nwf; ++i) {
    const int s = m.shots[static_cast<std::size_t>(i - 1)];
    const double b = at_room(s) ? ex::heat_cool_ferrite_att_b() : ex::kAttBAustenite;
    EXPECT_NEAR(m.b(i) / b, 1.0, 0.05) << s;
    EXPECT_NEAR(m.a(i), ex::kAttA, 0.005) << s;
    if (!at_room(s)) {
      EXPECT_NEAR(m.gs(i) / 50.0, 1.0, 0.05) << s;
    }
  }
  EXPECT_EQ(count(out, "\x1b[1;32m ACCEPTED\x1b[0m"), m.nwf);
  // The console line of the first waveform, byte for byte.
  const std::string first = zupelbox::halvorn_grain_size(m.b(1), 20.0) > 0
                                ? rt::fmt("(A,'[1;37m',' WF ',A,'[1;33m',F5.0,A,'[1;37m',' t(s) ',A,'[1;33m',F8.2,A,"
                                          "'[1;37m',' Temp(C)',A,'[1;33m',F8.2,A,'[1;37m',' a: ',A,'[1;33m',F6.3,"
                                          "' (',F5.1,'%) ',A,'[1;37m',' b: ',A,'[1;33m',F6.3,' (',F5.1,'%) ',A,"
                                          "'[1;37m',' GS(um): ',A,'[1;33m',F6.2,A,'[1;32m',' ACCEPTED',A,'[0m')",
                                          '\x1b', '\x1b', 1.0, '\x1b', '\x1b', 0.0, '\x1b', '\x1b', 20.0, '\x1b',
                                          '\x1b', m.a(1), std::abs(m.ad(1) / m.a(1)) * 100, '\x1b', '\x1b',
                                          1000 * m.b(1), std::abs(m.bd(1) / m.b(1)) * 100, '\x1b', '\x1b', m.gs(1),
                                          '\x1b', '\x1b')
                                : "";
  EXPECT_NE(out.find(first), std::string::npos) << out;
  EXPECT_NE(out.find(" Total number of rejected spectrum              0 /          14\n"
                     " Total number of rejected grain size            0 /          14\n"),
            std::string::npos)
      << out;

  const auto table = split_lines(tree.read(spectrum_file(m, "Halvorn_")));
  ASSERT_EQ(table.size(), static_cast<std::size_t>(m.nwf + 1));
  EXPECT_EQ(table[0], " Waveform time temp a b ad bd gs gsd");
  int w = 0;
  float ti = 0, tc = 0, a = 0, b = 0;
  ASSERT_EQ(rt::readl_str(table[6], w, ti, tc, a, b), 0);
  EXPECT_EQ(w, 113);
  EXPECT_FLOAT_EQ(tc, 1000.0f);
  EXPECT_FLOAT_EQ(b, static_cast<float>(m.b(6)));
  // One block per waveform, each ended by two lines of one blank; the
  // in-band points 1 < f < 15 MHz measured from bin 1 (15 MHz itself is in
  // the band: the 1e-6 that turns Hz into MHz is the single-precision one).
  const std::string datafit = tree.read(spectrum_file(m, "datafit_"));
  EXPECT_EQ(count(datafit, "\n \n \n"), m.nwf);
  EXPECT_EQ(datafit.substr(datafit.size() - 4), " \n \n");
  const auto lines = split_lines(datafit);
  float f0 = 0, d0 = 0, l0 = 0;
  ASSERT_EQ(rt::readl_str(lines[0], f0, d0, l0), 0);
  EXPECT_FLOAT_EQ(f0, 1.5f);
  EXPECT_FLOAT_EQ(d0, 0.0f);
  EXPECT_EQ(std::find(lines.begin(), lines.end(), " ") - lines.begin(), 28);
  // The spectrum file holds the last waveform's in-band points.
  const auto spectre = split_lines(tree.read(spectrum_file(m, "spectre_")));
  EXPECT_EQ(spectre.size(), 29u);
  EXPECT_EQ(spectre[0], " Frequency Attenuation");
}

TEST(AttenuationLaw, FreeExponentAndTheAisiLaw) {
  kolva_test::TempTree tree;
  Measurement m = load_example(tree);
  int rej = 0;
  double cri = 0;
  std::string out = regress(m, "4\n0.1 15\n3\n2\n", rej, cri);
  for (int i = 1; i <= m.nwf; ++i) {
    EXPECT_NEAR(m.gs(i), 3.0, 0.05) << i;
    EXPECT_GT(m.gs(i), 2.0);
    EXPECT_LT(m.gs(i), 4.0);
  }
  EXPECT_NE(out.find(" n: "), std::string::npos);
  EXPECT_EQ(out.find("Total number of rejected grain size"), std::string::npos);
  EXPECT_EQ(split_lines(tree.read(spectrum_file(m, "ABN_"))).size(), static_cast<std::size_t>(m.nwf + 1));

  // AISI: 13.9 att^1.64288 at the first point above 5.8 MHz (6 MHz here); no
  // fit, no console line, empty fit-data blocks.
  out = regress(m, "1\n3\n2\n", rej, cri);
  EXPECT_EQ(out.find("WF"), std::string::npos);
  const auto table = split_lines(tree.read(spectrum_file(m, "AISI_")));
  ASSERT_EQ(table.size(), static_cast<std::size_t>(m.nwf + 1));
  for (int i = 1; i <= m.nwf; ++i) {
    const double att6 = m.att(i, 10);
    ASSERT_DOUBLE_EQ(m.f(i, 10), 6.0e6);
    EXPECT_DOUBLE_EQ(m.gs(i), 13.9 * std::pow(att6, 1.64288)) << i;
    EXPECT_EQ(m.a(i), 0.0);
  }
  EXPECT_EQ(tree.read(spectrum_file(m, "datafit_")), [&] {
    std::string s;
    for (int i = 0; i < m.nwf; ++i) s += " \n \n";
    return s;
  }());
}

TEST(AttenuationLaw, NaNSpectraAndFewPoints) {
  kolva_test::TempTree tree;
  Measurement m = load_example(tree);
  // Waveform 3: bin 2 not a number. Waveform 1: four points in the band
  // only (no earlier waveform to copy). Waveform 5: four points, takes
  // waveform 4's law.
  m.att(3, 2) = kNaN;
  for (int j = 1; j <= m.ndim; ++j) {
    if (j > 4) m.att(1, j) = 0.0;
    if (j > 4) m.att(5, j) = 0.0;
  }
  int rej = 0;
  double cri = 0;
  const std::string out = regress(m, "2\n0.1 15\n3\n2\n", rej, cri);
  EXPECT_TRUE(std::isnan(m.a(1)) && std::isnan(m.b(1)) && std::isnan(m.bd(1)));
  EXPECT_TRUE(std::isnan(m.a(3)) && std::isnan(m.b(3)) && std::isnan(m.ad(3)));
  EXPECT_EQ(m.b(5), m.b(4));
  EXPECT_EQ(m.bd(5), m.bd(4));
  // NaN fails every comparison: neither accepted nor a rejected spectrum,
  // so a rejected grain size.
  EXPECT_EQ(rej, 2);
  EXPECT_EQ(count(out, "\x1b[1;36m NO GSIZE \x1b[0m"), 2);
  EXPECT_NE(out.find(" Total number of rejected grain size            2 /          14"), std::string::npos) << out;
  const auto table = split_lines(tree.read(spectrum_file(m, "Halvorn_")));
  ASSERT_EQ(table.size(), 15u);
  EXPECT_NE(table[3].find("NaN"), std::string::npos) << table[3];
  int w = 0;
  float ti = 0, tc = 0, a = 0, b = 0, ad = 0, bd = 0, gs = 0, gsd = 0;
  EXPECT_EQ(rt::readl_str(table[3], w, ti, tc, a, b, ad, bd, gs, gsd), 0) << table[3];
  EXPECT_TRUE(std::isnan(a) && std::isnan(b) && std::isnan(gs) && std::isnan(gsd));
}

TEST(AttenuationLaw, EmpiricalLawAndFailedFits) {
  kolva_test::TempTree tree;
  Measurement m = load_example(tree);
  int rej = 0;
  double cri = 0;
  // The empirical law with the typed exponent 3 finds the cubic law's b.
  std::string out = regress(m, "3\n0.1 15 1 3\n3\n2\n", rej, cri);
  for (int i = 1; i <= m.nwf; ++i) {
    const int s = m.shots[static_cast<std::size_t>(i - 1)];
    EXPECT_NEAR(m.b(i) / (at_room(s) ? ex::heat_cool_ferrite_att_b() : ex::kAttBAustenite), 1.0, 0.05) << s;
    EXPECT_NEAR(m.gs(i), std::sqrt(std::pow(m.ve(i) / 6.283, 3) * m.b(i) / 1000), 1e-9 * m.gs(i)) << s;
  }
  EXPECT_EQ(split_lines(tree.read(spectrum_file(m, "Empirical_"))).size(), static_cast<std::size_t>(m.nwf + 1));

  // No fit log at all (gnuplot cannot run): every fitted waveform gets NaN,
  // none another waveform's numbers, and each is a rejected grain size.
  const std::string saved = state_variables::gnu_direc;
  state_variables::gnu_direc = "false";
  out = regress(m, "2\n0.1 15\n3\n2\n", rej, cri);
  state_variables::gnu_direc = saved;
  for (int i = 1; i <= m.nwf; ++i) EXPECT_TRUE(std::isnan(m.a(i)) && std::isnan(m.b(i)) && std::isnan(m.bd(i))) << i;
  EXPECT_EQ(count(out, "is missing or unfinished"), m.nwf);
  EXPECT_EQ(rej, m.nwf);
}

TEST(AttenuationLaw, MissingFolderAndEndOfInput) {
  kolva_test::TempTree tree;
  Measurement m = load_example(tree);
  m.fil(16) = "elsewhere";
  int rej = 5;
  double cri = 0;
  std::string out = regress(m, "2\n0.1 15\n", rej, cri);
  EXPECT_NE(out.find("?? The folder ./Zupel/analysis/3D_spectrum/elsewhere does not exist"), std::string::npos);
  EXPECT_EQ(rej, 5);
  out = regress(m, "2\n", rej, cri);
  EXPECT_EQ(count(out, "Rejection Criteria"), 1);
  EXPECT_FALSE(m.a.allocated());
}

TEST(AttenuationLaw, BatchFitOfARange) {
  kolva_test::TempTree tree;
  Measurement m = load_example(tree);
  for (auto* v : {&m.a, &m.b, &m.ad, &m.bd, &m.gs}) {
    v->allocate(m.nwf);
    v->fill(-7.0);
  }
  // Waveform 8 (hold) keeps two points in the band only: out of the fit;
  // waveform 10 cannot be fitted (its attenuation is infinite in single
  // precision): NaN, and the rest is fitted.
  for (int j = 1; j <= m.ndim; ++j) {
    m.f(8, j) = j <= 2 ? m.f(8, j) : 40e6 + j * 1e6;
    m.att(10, j) = 1e300;
  }
  int wfnumb = 0;
  ASSERT_TRUE(rt::write_file(zupelbox::gravet_results, "stale\n"));
  const std::string out = kolva_test::run_fed("", [&] {
    zupelbox::regattspec2(m.fil, m.ti, m.t, m.wf, m.f, m.att, m.ve, m.nwf, m.ndim, m.a, m.b, m.ad, m.bd, 0, 0.1,
                          m.gs, 2, 15, 1, 3, wfnumb, 1.5, 14.5, 0, 0, 0, 0, 5, 14);
  });
  EXPECT_EQ(wfnumb, 1);
  EXPECT_EQ(m.a(4), -7.0);  // outside the range
  for (int i = 5; i <= 14; ++i) {
    EXPECT_EQ(m.ad(i), 0.0);
    if (i == 8) {
      EXPECT_EQ(m.b(i), -7.0);
      EXPECT_EQ(m.gs(i), 0.0);
    } else if (i == 10) {
      EXPECT_TRUE(std::isnan(m.b(i))) << m.b(i);
      EXPECT_EQ(m.gs(i), 0.0);
    } else {
      EXPECT_NEAR(m.b(i) / ex::kAttBAustenite, 1.0, 0.05) << i;
      EXPECT_NEAR(m.gs(i) / 50.0, 1.0, 0.05) << i;
    }
  }
  // The data file of the last run starts after the failed waveform.
  const std::string data = tree.read(zupelbox::gravet_spectra);
  EXPECT_EQ(count(data, "\n \n \n"), 4);
  // Laws other than 2 and 3: the work files go, wfnumb is clamped.
  wfnumb = 99;
  zupelbox::regattspec2(m.fil, m.ti, m.t, m.wf, m.f, m.att, m.ve, m.nwf, m.ndim, m.a, m.b, m.ad, m.bd, 0, 0.1, m.gs,
                        4, 15, 1, 3, wfnumb, 1.5, 14.5, 0, 0, 0, 0, 5, 14);
  EXPECT_EQ(wfnumb, m.nwf);
  EXPECT_FALSE(fs::exists(zupelbox::gravet_spectra));
  (void)out;
}

TEST(AttenuationLaw, HalvornLaw) {
  // The temperature term only above 900 C, the same law for every caller.
  const double b = 5.46e-4;
  EXPECT_NEAR(zupelbox::halvorn_grain_size(b, 1000.0), 50.0, 0.5);
  EXPECT_DOUBLE_EQ(zupelbox::halvorn_grain_size(b, 900.0), zupelbox::halvorn_grain_size(b, 20.0));
  EXPECT_DOUBLE_EQ(zupelbox::halvorn_grain_size(b, 900.0), std::pow(std::sqrt(0.546) / 0.0461, 1 / 0.6913));
  EXPECT_TRUE(std::isnan(zupelbox::halvorn_grain_size(-1e-4, 20.0)));
}

// Real gnuplot windows, closed when gnuplot ends and fed no input.
using Figures = figure_test::ClosingWindowsWithoutInput;

TEST(AttenuationLaw, FiguresAndAnimation) {
  kolva_test::TempTree tree;
  Figures figures(tree.path() / "figs");
  Measurement m = load_example(tree);
  int rej = 0;
  double cri = 0;
  const std::string out = regress(m, "2\n0.1 15\n2\n1\n", rej, cri);
  EXPECT_EQ(out.find("Gnuplot has encountered a problem"), std::string::npos) << out;
  bool gif = false;
  for (const auto& e : fs::directory_iterator(tree.path() / "Zupel/analysis/3D_spectrum/run"))
    gif = gif || e.path().extension() == ".gif";
  EXPECT_TRUE(gif);
  EXPECT_TRUE(fs::exists(tree.path() / rt::scratch("gnu_scr/plotcalcul69c.sh")));
}

TEST(AttenuationLaw, ConstantOfTheHalvornLaw) {
  kolva_test::TempTree tree;
  Figures figures(tree.path() / "figs");
  Measurement m = load_example(tree);
  // Ten columns: velocity in 6, a grain size of 50 um in 10.
  std::string gsfile = "WF time temp c4 c5 velo c7 c8 c9 gs\n";
  for (int i = 1; i <= m.nwf; ++i) gsfile += rt::list(i, 0.5 * i, 20, 0, 0, 5900.0 + i, 0, 0, 0, 50.0) + "\n";
  tree.write("Zupel/analysis/Grain_size/run/GS_50.txt", gsfile);
  tree.write("Zupel/analysis/Grain_size/run/GS_short.txt", gsfile.substr(0, gsfile.rfind(" 1 ")));
  const std::string table = "Zupel/analysis/3D_spectrum/run/K_T_" + std::string(ex::kHeatCoolResult);
  std::string out = kolva_test::run_fed("GS_short.txt\n15\n", [&] {
    zupelbox::k_t(m.fil, m.ti, m.t, m.wf, m.f, m.att, m.nwf, m.ndim);
  });
  EXPECT_NE(out.find("?? The grain-size file Zupel/analysis/Grain_size/run/GS_short.txt"), std::string::npos) << out;
  EXPECT_FALSE(fs::exists(tree.path() / table));

  out = kolva_test::run_fed("GS_50.txt\n15\n", [&] {
    zupelbox::k_t(m.fil, m.ti, m.t, m.wf, m.f, m.att, m.nwf, m.ndim);
  });
  EXPECT_NE(out.find("GS_50.txt"), std::string::npos);  // the folder's listing
  EXPECT_NE(
      out.find(
          "\x1b[1;37m WF \x1b[1;33m 112.\x1b[1;37m t(s) \x1b[1;33m 55.500\x1b[1;37m Temp(C)\x1b[1;33m 1000.00"
          "\x1b[1;37m a: \x1b[1;33m  0.020\x1b[1;37m b: \x1b[1;33m0.5461E-03\x1b[1;37m GS: \x1b[1;33m     "),
      std::string::npos)
      << out;
  const auto lines = split_lines(tree.read(table));
  ASSERT_EQ(lines.size(), static_cast<std::size_t>(m.nwf + 1));
  EXPECT_EQ(lines[0].rfind(" Waveform time temp a b K ", 0), 0u) << lines[0];
  for (int i = 1; i <= m.nwf; ++i) {
    int w = 0;
    double ti, tc, a, b, k, d, velo, gs;
    ASSERT_EQ(rt::readl_str(lines[static_cast<std::size_t>(i)], w, ti, tc, a, b, k, d, velo, gs), 0);
    EXPECT_EQ(w, m.shots[static_cast<std::size_t>(i - 1)]);
    EXPECT_NEAR(d, 50.0, 1e-4);
    EXPECT_DOUBLE_EQ(velo, 5900.0 + i);
    if (!at_room(w)) {
      EXPECT_NEAR(k / 200.0, 1.0, 0.05) << w;
    }
  }
}

}  // namespace
