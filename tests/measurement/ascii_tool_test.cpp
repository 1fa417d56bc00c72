// The binary A-scan conversion tool: its python scripts and their dump, the
// gate and the aligned tables, and whole runs on the example plate (the
// runs start gnuplot and octave windows: they need a display).
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <limits>
#include <string>
#include <vector>

#include "common/closing_windows.h"
#include "common/console_run.h"
#include "common/path_first.h"
#include "common/test_tree.h"
#include "core/files.h"
#include "core/format.h"
#include "core/process.h"
#include "example_data/example_data.h"
#include "measurement/zupelbox_ascan.h"
#include "measurement/zupelbox_ascan_fft.h"
#include "measurement/zupelbox_binascii.h"
#include "example_folders.h"
#include "core/constants.h"

namespace {

namespace fs = std::filesystem;
using kolva_test::run_fed;
using rt::kNaN;
using example_folders::kPlate;
const std::string kFolder = zupelbox::kAsciiFolder;

// A version 5 A-scan of the given counts.
std::string small_ascan(const std::vector<std::int16_t>& counts, int n, double ts, double vc) {
  zupelbox::AscanWrite h;
  h.version = 5;
  h.ts = ts;
  h.n = n;
  h.sr = 100000000;
  h.vc = vc;
  return zupelbox::ascan_bytes(h, counts, static_cast<long>(counts.size()) / n);
}

// Runs the conversion script of the given kind on ascan, into us.
int run_script(const kolva_test::TempTree& tree, const std::string& ascan, const std::string& us, bool port) {
  const std::string script = port ? zupelbox::kBinScript3 : zupelbox::kBinScript;
  EXPECT_TRUE(rt::write_file(script, zupelbox::binio_script(ascan, us, port)));
  return rt::run({port ? std::string("python3") : zupelbox::python2_interpreter(), script});
}

TEST(AsciiTool, ScriptsWriteTheDumpAsPythonTwoDoes) {
  kolva_test::TempTree tree;
  const std::string a = kFolder + "tiny.ascan";
  tree.write(a, small_ascan({1, -2, 3, -32768}, 4, 0.1, 2.0));
  ASSERT_EQ(run_script(tree, a, kFolder + "US_3.txt", true), 0);
  // The time stamp with 12 digits, a whole volt factor with ".0".
  EXPECT_EQ(tree.read(kFolder + "US_3.txt"), "180\n0.1\n4\n100000000\n2.0\n(1, -2, 3, -32768)\n");
  const std::string py2 = zupelbox::python2_interpreter();
  if (py2.empty()) GTEST_SKIP() << "no Python 2.7: the port alone was checked";
  for (const fs::path& f : {fs::path(a), kPlate / "Plate_01.ascan"}) {
    const std::string name = kFolder + "x" + f.filename().string();
    fs::copy_file(f, name, fs::copy_options::overwrite_existing);
    ASSERT_EQ(run_script(tree, name, kFolder + "US_2.txt", false), 0);
    ASSERT_EQ(run_script(tree, name, kFolder + "US_3.txt", true), 0);
    const std::string two = tree.read(kFolder + "US_2.txt");
    EXPECT_FALSE(two.empty());
    EXPECT_EQ(two, tree.read(kFolder + "US_3.txt")) << f;
  }
}

TEST(AsciiTool, ScriptTextAndQuotedNames) {
  const std::string s = zupelbox::binio_script(kFolder + "P.ascan", kFolder + "US_P.ascan.txt", false);
  const auto lines = kolva_test::split_lines(s);
  ASSERT_EQ(lines.size(), 40u);
  EXPECT_EQ(lines[3], "f = open('Zupel/analysis/Waveform_fft/example/US_P.ascan.txt', 'w')");
  EXPECT_EQ(lines[4], "ascan_file = open('Zupel/analysis/Waveform_fft/example/P.ascan')");
  EXPECT_EQ(lines[25], "end = '\\n'");
  EXPECT_EQ(lines[26], "WAVE = struct.unpack(s,ascan_data[172:172+(ascan_len-172)]) ");
  EXPECT_EQ(lines[37], "f.writelines(str(WAVE))");
  EXPECT_EQ(lines[38], "f.writelines(end)");
  EXPECT_EQ(lines[39], "f.closed");
  // A name with a quote is one python literal in both scripts.
  for (bool port : {false, true}) {
    const std::string q = zupelbox::binio_script("it's.ascan", "US_it's.txt", port);
    EXPECT_NE(q.find("open(" + rt::python_quote("it's.ascan")), std::string::npos) << port;
  }
}

TEST(AsciiTool, DumpReadBack) {
  struct Case {
    const char* what;
    std::string text;
    std::string problem;  // part of the message, "" when read
  } cases[] = {
      {"all samples after the parenthesis", "180\n0.5\n2\n100\n0.25\n(1, -2, 3, 4)\n", ""},
      {"a short sample line", "180\n0.5\n2\n100\n0.25\n(1, -2, 3)\n", "3 samples, 4 expected"},
      {"no parenthesis", "180\n0.5\n2\n100\n0.25\n1, 2, 3, 4\n", "\"(\""},
      {"a missing line", "180\n0.5\n2\n100\n", "line 5 (volt factor)"},
      {"a word for the rate", "180\n0.5\n2\nfast\n0.25\n(1, 2, 3, 4)\n", "line 4 (sampling rate)"},
      {"a size below the header", "100\n0.5\n2\n100\n0.25\n()\n", "shorter than its 172-byte header"},
      {"a time stamp that is not a number", "180\nnan\n2\n100\n0.25\n(1, 2, 3, 4)\n", "line 2 (time stamp)"},
      {"an infinite volt factor", "180\n0.5\n2\n100\ninf\n(1, 2, 3, 4)\n", "line 5 (volt factor)"},
      // A size no line can hold is refused without reserving memory for it.
      {"a size beyond any line", "9000000000000000000\n0.5\n2\n100\n0.25\n(1, 2)\n", "2 samples"},
  };
  for (const auto& c : cases) {
    zupelbox::UsDump d;
    const std::string p = zupelbox::read_us_dump(c.text, "US_x", d);
    if (std::string(c.problem).empty()) {
      EXPECT_EQ(p, "") << c.what;
      EXPECT_EQ(d.sc, 2);
      EXPECT_EQ(d.sr, 100);
      EXPECT_EQ(d.vc, 0.25);
      EXPECT_EQ(d.val, (std::vector<std::int16_t>{1, -2, 3, 4}));
    } else {
      EXPECT_NE(p.find(c.problem), std::string::npos) << c.what << ": " << p;
      EXPECT_NE(p.find("US_x"), std::string::npos) << c.what;
    }
  }
}

TEST(AsciiTool, GateVoltsAndAlignedTables) {
  zupelbox::UsDump d;
  d.sc = 6;
  d.sr = 1000000;  // 1 us per sample: tti(i) = i
  d.vc = 0.1;
  const int nwf = 5;
  for (int j = 1; j <= nwf; ++j)
    for (int i = 1; i <= d.sc; ++i)
      d.val.push_back(static_cast<std::int16_t>(j == 1 && i == 2 ? -7 : 10 * j + i));
  rt::Array1<double> tti;
  zupelbox::time_axis(d.sc, d.sr, tti);
  EXPECT_EQ(tti(3), 3.0);
  rt::RowArray2<double> tabamp;
  zupelbox::gate_volts(d, nwf, tti, 2.0, tabamp);
  ASSERT_EQ(tabamp.extent(1), nwf - 1);
  // At up the gate halves: -7 / 2 truncates toward zero to -3.
  EXPECT_EQ(tabamp(1, 2), static_cast<double>(static_cast<float>(-3 * 0.1)));
  EXPECT_EQ(tabamp(2, 6),
            static_cast<double>(static_cast<float>(std::trunc(26 / (1 + std::exp(-240.0))) * 0.1)));
  EXPECT_NEAR(tabamp(3, 1), 0.0, 1e-20);
  // Triggers: below the first time (unshifted), between samples 2 and 3,
  // beyond sample sc/2 + 1 (all zero), not a number (unshifted).
  rt::Array1<double> trig;
  trig.allocate(nwf);
  trig(1) = 0.5;
  trig(2) = 2.0;
  trig(3) = 100.0;
  trig(4) = kNaN;
  trig(5) = kNaN;
  for (int j = 1; j <= 4; ++j)
    for (int i = 1; i <= d.sc; ++i) tabamp(j, i) = 10 * j + i;
  std::string filt, ascii;
  zupelbox::aligned_tables(tti, tabamp, trig, nwf, d.sc, filt, ascii);
  const auto rows = kolva_test::split_lines(ascii);
  ASSERT_EQ(rows.size(), 4u);
  const double expect[4][5] = {{1, 11, 23, 0, 41}, {2, 12, 24, 0, 42}, {3, 13, 0, 0, 43}, {4, 14, 0, 0, 44}};
  for (int i = 0; i < 4; ++i) {
    const auto v = kolva_test::numbers(rows[static_cast<std::size_t>(i)]);
    ASSERT_EQ(v.size(), 5u);
    for (int k = 0; k < 5; ++k) EXPECT_EQ(v[static_cast<std::size_t>(k)], expect[i][k]) << i << " " << k;
  }
  EXPECT_EQ(rows[0],
            rt::list(1.0, rt::Single{11.0f}, rt::Single{23.0f}, rt::Single{0.0f}, rt::Single{41.0f}));
  const auto blocks = kolva_test::split_lines(filt);
  ASSERT_EQ(blocks.size(), 4u * 6u);
  EXPECT_EQ(blocks[0], rt::list(1.0, rt::Single{11.0f}));
  EXPECT_EQ(blocks[4], "");
  EXPECT_EQ(blocks[5], "");
  EXPECT_EQ(blocks[6], rt::list(1.0, rt::Single{23.0f}));
}

TEST(AsciiTool, NamesAndFailuresSayWhatIsMissing) {
  kolva_test::TempTree tree;
  zupelbox::AsciiNames n;
  zupelbox::ascii_names("P_01.ascan", "P.dt01", n);
  EXPECT_EQ(n.fil(3), kFolder + "P_01.ascan");
  EXPECT_EQ(n.fil(4), kFolder + "US_P_01.ascan.txt");
  EXPECT_EQ(n.fil(8), kFolder + "P.dt01");
  EXPECT_EQ(n.fil(17), kFolder + "velocity_P_01.ascan.txt");
  EXPECT_EQ(n.fil1(2), kFolder + "Echo_2_P_01.ascan.txt");
  EXPECT_EQ(n.fil2(2), "SINGLEWF_P_01.ascan.txt");
  EXPECT_EQ(n.fil3(5), "./" + kFolder + "tempecho.txt");
  EXPECT_FALSE(n.fil3(9).empty());
  EXPECT_EQ(n.fil4(3), kFolder + "FFT_Echo3_P_01.ascan.txt");

  // The installation ships the example folder and the parameter sheet the
  // editor shows.
  EXPECT_TRUE(fs::is_directory(kFolder));
  const std::string sheet = tree.read("Zupel/analysis/Waveform_fft/Input_Parameters.txt");
  for (const char* w : {"EI ", "UP ", "WS ", " mm ", "0.4 suggested"})
    EXPECT_NE(sheet.find(w), std::string::npos) << w;

  // Nothing to list: the tool says so and returns.
  std::string out = run_fed("", [] { zupelbox::bintoascii(); });
  EXPECT_NE(out.find("?? " + kFolder + ": no *.ascan file"), std::string::npos) << out;
  // An A-scan shorter than its header: python writes no dump.
  tree.write(kFolder + "short.ascan", std::string(100, 'x'));
  tree.write(kFolder + "short.dt01", "Time(sec) TC1(C)\n0.5 20\n");
  out = run_fed("1\n1\n", [] { zupelbox::bintoascii(); });
  EXPECT_NE(out.find("wrote no dump of " + kFolder + "short.ascan"), std::string::npos) << out;
  // End of input at the picks leaves quietly.
  out = run_fed("", [] { zupelbox::bintoascii(); });
  EXPECT_EQ(out.find("Reading binary ascan file"), std::string::npos);
}

TEST(AsciiTool, TriggerLinesStopAtTheFirstLineThatIsNoFiniteTimeAndTemperature) {
  const struct {
    const char* text;
    int got;            // lines taken
    double ti3, t3;     // waveform 3 of 3
    const char* said;   // in the "?? " lines ("" none)
  } cases[] = {
      {"Time TC1\n0.5 20\n\n1.5 30\n2.5 40\n", 3, 2.5, 40, ""},
      {"Time TC1\n0.5 20\n1.5 30\n", 2, 1.5, 30, ""},
      {"Time TC1\n0.5 20\nNaN 900\n2.5 40\n", 1, 0.5, 20,
       "t.dt01: line 3 holds a time or temperature that is not a finite number"},
      {"Time TC1\n0.5 Inf\n", 0, 0, 0, "t.dt01: line 2 holds a time or temperature that is not a finite number"},
      {"Time TC1\n0.5 x\n", 0, 0, 0, "t.dt01: line 2 is not a time and a temperature"},
      {"Time TC1\n", 0, 0, 0, "t.dt01: no time and temperature after the header line"},
  };
  for (const auto& c : cases) {
    rt::Array1<double> ti, t;
    std::vector<std::string> said;
    EXPECT_EQ(zupelbox::trigger_lines(c.text, "t.dt01", 3, ti, t, said), c.got) << c.text;
    std::string all;
    for (const auto& l : said) all += l + "\n";
    if (*c.said) {
      EXPECT_NE(all.find(c.said), std::string::npos) << c.text << all;
    } else {
      EXPECT_TRUE(said.empty()) << c.text << all;
    }
    if (c.got > 0) {
      EXPECT_EQ(ti(3), c.ti3) << c.text;
      EXPECT_EQ(t(3), c.t3) << c.text;
    }
  }
}

// A display run: fresh tree, gnuplot windows that close with their gnuplot,
// an editor that returns at once.
struct DisplayRun {
  kolva_test::TempTree tree;
  figure_test::ClosingWindows guard{tree.path() / "gnuplot"};
  kolva_test::PathFirst path{tree.path() / "fakebin"};
  DisplayRun() {
    tree.write("fakebin/kate", "#!/bin/sh\nexit 0\n");
    fs::permissions(tree.path() / "fakebin/kate", fs::perms::owner_all);
  }
};

TEST(AsciiToolWindows, Plate01EchoesTriggersAndResonanceVelocity) {
  DisplayRun run;
  for (const char* f : {"Plate_01.ascan", "Plate.dt01"}) fs::copy_file(kPlate / f, kFolder + f);
  zupelbox::AsciiNames n;
  zupelbox::ascii_names("Plate_01.ascan", "Plate.dt01", n);
  int nwf = 0, sc = 0;
  rt::Array1<double> ti, t, trig;
  double up = 0, ei = 0, ws = 0;
  bool ok = false;
  const std::string out =
      run_fed("3.00 3.5 0.4\n", [&] { ok = zupelbox::binpython(n.fil, nwf, sc, ti, t, up, ei, ws, trig); });
  ASSERT_TRUE(ok) << out;
  const int shots = example_data::kPlateFiles[0].shots;
  EXPECT_EQ(nwf, shots);
  EXPECT_EQ(sc, example_data::kSamples);
  EXPECT_EQ(ei, 3.0 * 0.001);
  const auto us = kolva_test::lines_of(n.fil(4));
  ASSERT_EQ(us.size(), 6u);
  EXPECT_EQ(us[0], std::to_string(fs::file_size(n.fil(3))));
  EXPECT_EQ(us[2], "4096");
  EXPECT_EQ(us[3], "100000000");
  // Echo minima near the echoes of the generator, and triggers at its bang.
  const auto s = example_data::shot_state(example_data::kRoomC, example_data::Phase::Heating);
  const auto mins = kolva_test::lines_of(n.fil(10));
  ASSERT_EQ(mins.size(), static_cast<std::size_t>(nwf - 2) * 7);
  for (int b = 0; b < nwf - 2; ++b)
    for (int k = 1; k <= 5; ++k) {
      const auto v = kolva_test::numbers(mins[static_cast<std::size_t>(b * 7 + k - 1)]);
      ASSERT_EQ(v.size(), 2u);
      EXPECT_NEAR(v[0], example_data::echo_time(s, k), 0.06) << "waveform " << b + 2 << " echo " << k;
      EXPECT_LT(v[1], 0.0);
    }
  // The echoes are zero-phase wavelets with two nearly equal negative side
  // lobes about 0.05 us either side of their centre: noise decides which one
  // is an echo's minimum, so a single trigger may stray by up to 0.09 us,
  // while the triggers gather around the bang time.
  double mean = 0;
  for (int j = 1; j <= nwf - 1; ++j) {
    EXPECT_NEAR(trig(j), example_data::kBangTime, 0.1) << j;
    mean += trig(j) / (nwf - 1);
  }
  EXPECT_NEAR(mean, example_data::kBangTime, 0.06);
  EXPECT_TRUE(std::isnan(trig(nwf)));
  const auto ascii = kolva_test::lines_of(n.fil(5));
  ASSERT_EQ(ascii.size(), 2049u);
  for (const auto& l : ascii) ASSERT_EQ(kolva_test::numbers(l).size(), static_cast<std::size_t>(nwf)) << l;
  // The first column is the time axis of the record.
  const auto wf = kolva_test::numbers(ascii[100]);
  EXPECT_EQ(wf[0], 101 * 0.01);

  const std::string out3 = run_fed("", [&] {
    ok = zupelbox::dft_ascan(n.fil, nwf, sc, ti, t, ei,
                             gnuplot::Values(trig.data(), static_cast<std::size_t>(nwf)));
  });
  ASSERT_TRUE(ok) << out3;
  const auto vel = kolva_test::lines_of(n.fil(17));
  ASSERT_EQ(vel.size(), static_cast<std::size_t>(nwf - 3));
  double sum = 0;
  for (const auto& l : vel) {
    const auto v = kolva_test::numbers(l);
    ASSERT_EQ(v.size(), 4u);
    sum += v[3];
  }
  EXPECT_NEAR(sum / (nwf - 3) / 1000.0, s.velocity, 0.01 * s.velocity);
  EXPECT_EQ(kolva_test::lines_of(n.fil(14)).size(), static_cast<std::size_t>(nwf - 3) * 2049);
  EXPECT_NE(out3.find("Velocity "), std::string::npos);
}

TEST(AsciiToolWindows, MenuRunAndTheFilesTheExitKeeps) {
  DisplayRun run;
  auto& tree = run.tree;
  // The first eight shots of the plate.
  const auto bytes = rt::read_file(kPlate / "Plate_01.ascan");
  ASSERT_TRUE(bytes);
  tree.write(kFolder + "Plate_08.ascan", bytes->substr(0, 172 + 8 * 4096 * 2));
  fs::copy_file(kPlate / "Plate.dt01", kFolder + "Plate.dt08");
  zupelbox::AsciiNames n;
  zupelbox::ascii_names("Plate_08.ascan", "Plate.dt08", n);
  // A word and 7 show the menu again; 4 with reversed bounds asks twice;
  // 5 lists the waveforms; 3 analyses; -1 leaves like 0.
  const std::string out =
      run_fed("1\n1\nx\n3.00 3.5 0.4\nx\n7\n4\n20\n5\n5\n20\n5\n3\n-1\n", [] { zupelbox::bintoascii(); });
  EXPECT_NE(out.find("WAVEFORM 8"), std::string::npos);
  EXPECT_NE(out.find(">> High bound must be higher than low bound"), std::string::npos);
  EXPECT_NE(out.find(" >> Cleaning files ... "), std::string::npos);
  std::size_t menus = 0;
  for (std::size_t p = 0; (p = out.find(" 0 - Exit", p)) != std::string::npos; ++p) ++menus;
  EXPECT_EQ(menus, 6u);
  for (int k : {4, 14, 15, 16, 17}) EXPECT_TRUE(fs::exists(n.fil(k))) << n.fil(k);
  for (int k : {5, 6, 10, 11, 12, 13}) EXPECT_FALSE(fs::exists(n.fil(k))) << n.fil(k);
  EXPECT_EQ(kolva_test::lines_of(n.fil(17)).size(), 5u);
}

}  // namespace
