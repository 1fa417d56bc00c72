// Velocity offsets onto the model velocity of iron: the example measurement
// with known shifts put on it and taken off again, the interactive
// correction that rewrites the 10-column input table, its refusals and
// dialogue, and the model velocity table.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "common/console_run.h"
#include "common/test_tree.h"
#include "core/format.h"
#include "heat_cool_measurement.h"
#include "measurement/zupelbox_fractions.h"
#include "measurement/zupelbox_velocity_offset.h"
#include "small_helpers.h"

namespace {

namespace fs = std::filesystem;
using zupelbox::FileTable;
using zupelbox::Four;

using measurement_test::array_of;

// Puts steps of known size on copies of both velocity columns and expects offsetvelo2 to bring
// them back to the measured values. The originals in m stay untouched, so they serve as the
// reference at the end.
TEST(VelocityOffset, KnownShiftsTakenOffTheExample) {
  const auto& m = heat_cool::measurement();
  ASSERT_TRUE(m.ok) << m.console;
  rt::Array1<double> ve = m.ve, hve = m.hve;
  double tmax = 0;
  for (int i = 1; i <= m.nwf; ++i) tmax = std::max(tmax, m.t(i));
  // Latches at the first row equal to the maximum and stays set, so the extra 80 m/s lands on the
  // peak row and all rows after it: 50 m/s while heating, 130 m/s from the peak on. The equality
  // is exact because tmax was taken from these same values.
  bool cooling = false;
  for (int i = 1; i <= m.nwf; ++i) {
    cooling = cooling || m.t(i) == tmax;
    ve(i) += 50.0 + (cooling ? 80.0 : 0.0);
    hve(i) += 50.0 + (cooling ? 80.0 : 0.0);
  }
  bool ok = false;
  const std::string out = kolva_test::run_fed("", [&] {
    ok = zupelbox::offsetvelo2(FileTable{}, m.wf, m.ti, m.t, ve, hve, m.nwf, 0, 100.0, 300.0, 1);
  });
  ASSERT_TRUE(ok) << out;
  EXPECT_EQ(out, "");
  for (int i = 1; i <= m.nwf; ++i) {
    // A ratio tolerance of 0.003 is about 15 m/s at 5000 m/s, well below either step, so a 50 or
    // 80 m/s shift left in place would fail here.
    ASSERT_NEAR(ve(i) / m.ve(i), 1.0, 0.003) << i;
    ASSERT_NEAR(hve(i) / m.hve(i), 1.0, 0.003) << i;
  }
}

// Six waveforms: heating 100 -> 400 C, peak at waveform 4, cooling.
struct Small {
  // Temperatures in Celsius; the constructor turns them into kelvin for t. Rows are 10 s apart,
  // and the velocities rise by 10 m/s per row from 5000 (ve) and 5100 (hve), so the expected value
  // at row i is the start plus 10 * (i - 1).
  std::vector<double> tc{100, 200, 300, 400, 250, 150};
  rt::Array1<double> t, ti, wf, ve, hve;
  Small() {
    std::vector<double> tk, time, w, v, h;
    for (std::size_t i = 0; i < tc.size(); ++i) {
      tk.push_back(tc[i] + 273.0);
      time.push_back(10.0 * static_cast<double>(i + 1));
      w.push_back(static_cast<double>(i + 1));
      v.push_back(5000.0 + 10.0 * static_cast<double>(i));
      h.push_back(5100.0 + 10.0 * static_cast<double>(i));
    }
    t = array_of(tk), ti = array_of(time), wf = array_of(w), ve = array_of(v), hve = array_of(h);
  }
};

TEST(VelocityOffset, RefusalsLeaveTheArrays) {
  // t1 and t2 are in Celsius. The limits are tested one degree outside the data: 99 against the
  // first row's 100, 149 against the last row's 150. T1 = 400 equals the peak, which shows that
  // the search wants a strictly hotter waveform.
  struct Case {
    const char* what;
    double t1, t2;
    int mat;
    const char* line;
  } cases[] = {
      {"both zero", 0, 0, 1, " No offset applied on velocity\n"},
      {"T1 below the first waveform", 99, 150, 1, " Offset Vel:Out of measurement range\n"},
      {"T2 below the last waveform", 150, 149, 1, " Offset Vel:Out of measurement range\n"},
      {"not iron", 150, 200, 2, " Material is not iron\n"},
      {"no waveform hotter than T1", 400, 200, 1,
       " Offset Vel:Out of measurement range: no waveform is hotter than   400.0 C\n"},
  };
  for (const auto& c : cases) {
    Small s;
    // Starts as true so that the false expected below has to come from the call.
    bool ok = true;
    const std::string out = kolva_test::run_fed("", [&] {
      ok = zupelbox::offsetvelo2(FileTable{}, s.wf, s.ti, s.t, s.ve, s.hve, 6, 0, c.t1, c.t2, c.mat);
    });
    EXPECT_FALSE(ok) << c.what;
    EXPECT_EQ(out, c.line) << c.what;
    for (int i = 1; i <= 6; ++i) {
      ASSERT_EQ(s.ve(i), 5000.0 + 10.0 * (i - 1)) << c.what;
      ASSERT_EQ(s.hve(i), 5100.0 + 10.0 * (i - 1)) << c.what;
    }
  }
}

TEST(VelocityOffset, OffsetsBySearchRule) {
  // T1 = 150 C: first waveform hotter is 2; T2 = 150 C (equal to the last
  // temperature, accepted): second reference at waveform 2, and no waveform
  // after the peak is colder, so the heating offsets are added again from
  // the peak (waveform 4) on.
  Small s;
  const double v0 = zupelbox::model_velocity(1, 150.0 + 273.0);
  // The heating offset takes the model velocity at T1 itself, not at the 200 C of waveform 2, and
  // subtracts the measured 5010 and 5110 m/s of that waveform. Each velocity column therefore has
  // its own offset.
  const double dv = v0 - 5010.0, dh = v0 - 5110.0;
  bool ok = zupelbox::offsetvelo2(FileTable{}, s.wf, s.ti, s.t, s.ve, s.hve, 6, 0, 150.0, 150.0, 1);
  ASSERT_TRUE(ok);
  for (int i = 1; i <= 6; ++i) {
    const double again = i >= 4 ? 1.0 : 0.0;
    EXPECT_NEAR(s.ve(i), 5000.0 + 10.0 * (i - 1) + dv * (1 + again), 1e-9) << i;
    EXPECT_NEAR(s.hve(i), 5100.0 + 10.0 * (i - 1) + dh * (1 + again), 1e-9) << i;
  }
  // T2 = 260 C: reference at waveform 3 (300 C), cooling offset at the
  // first waveform from the peak colder than 260 C (waveform 5).
  Small r;
  ok = zupelbox::offsetvelo2(FileTable{}, r.wf, r.ti, r.t, r.ve, r.hve, 6, 0, 150.0, 260.0, 1);
  ASSERT_TRUE(ok);
  // Before the cooling offset, waveform 5 is 20 m/s above waveform 3 in both columns (5040 against
  // 5020, 5140 against 5120). The offset of -20 makes them equal, and the heating offset common to
  // both rows cancels out.
  EXPECT_NEAR(r.ve(5), r.ve(3), 1e-9);
  EXPECT_NEAR(r.hve(5), r.hve(3), 1e-9);
  EXPECT_NEAR(r.ve(2), v0, 1e-9);
  // The peak row is 5030 and waveform 5 is 5040 beforehand. A difference still at 10 shows that
  // the cooling offset starts at the peak, not at the waveform where it was determined.
  EXPECT_NEAR(r.ve(5) - r.ve(4), 10.0, 1e-9) << "both cooling rows shifted alike";
}

// Twelve columns, two more than the ten the input table must lead with. Temperature is written in
// Celsius and the velocities, in columns 6 and 7, in mm/us, while the arrays hold kelvin and m/s.
std::string input_table(const Small& s, const char* header) {
  std::string text = std::string(header) + "\n";
  for (int i = 1; i <= 6; ++i)
    text += rt::list(s.ti(i), s.t(i) - 273.0, s.wf(i), 1.5 + i, 0.25 * i, s.ve(i) / 1000, s.hve(i) / 1000,
                     200.0 + i, 7.5, 0.5, 0.01 * i, 0.02 * i) +
            "\n";
  return text;
}

TEST(VelocityOffset, InteractiveRewritesTheTenColumnTable) {
  kolva_test::TempTree tree;
  heat_cool::Figures fig(tree.path() / "gp");
  Small s;
  const std::string header(zupelbox::offset_input_header);
  tree.write("IN_small.txt", input_table(s, header.c_str()));
  FileTable fil;
  fil(4) = "IN_small.txt";
  fil(8) = "VTH_small.txt";
  double t2 = 0;
  bool ok = false;
  // Unreadable, then out of range, then no waveform hotter than T1, then sound.
  const std::string out = kolva_test::run_fed("x y\n50 150\n450 150\n150 260\n", [&] {
    ok = zupelbox::offsetvelo(fil, s.wf, s.ti, s.t, s.ve, s.hve, 6, 2, t2);
  });
  ASSERT_TRUE(ok) << out;
  std::size_t prompts = 0;
  // Counts the prompts, one for each of the four answers fed; the increment of p steps past the
  // match just found, without which the loop would never end.
  for (std::size_t p = 0; (p = out.find("    T1   T2  ", p)) != std::string::npos; ++p) ++prompts;
  EXPECT_EQ(prompts, 4u);
  EXPECT_NE(out.find(" Out of measurement range\n"), std::string::npos);
  EXPECT_NE(out.find(" Out of measurement range: no waveform is hotter than   450.0 C"), std::string::npos);
  // The accepted T2 is typed in Celsius but handed back in kelvin.
  EXPECT_EQ(t2, 260.0 + 273.0);
  // ve: both offsets; hve: the heating offset only.
  Small raw;
  const double v0 = zupelbox::model_velocity(1, 150.0 + 273.0);
  // s was changed in place, so the expected value is built from the fresh raw: 5140 plus the
  // heating offset v0 - 5110.
  EXPECT_NEAR(s.hve(5), raw.hve(5) + v0 - raw.hve(2), 1e-9);
  EXPECT_NEAR(s.ve(5), s.ve(3), 1e-9);
  const auto lines = kolva_test::split_lines(tree.read("IN_small.txt"));
  ASSERT_EQ(lines.size(), 7u);
  EXPECT_EQ(lines[0], header);
  for (int i = 1; i <= 6; ++i) {
    const auto v = kolva_test::numbers(lines[static_cast<std::size_t>(i)]);
    ASSERT_EQ(v.size(), 12u) << i;
    // Compares to within a few units in the last place, so the rewritten table has to carry close
    // to full double precision; velocities rounded to eight digits would generally fail.
    EXPECT_DOUBLE_EQ(v[5], s.ve(i) / 1000) << i;
    EXPECT_DOUBLE_EQ(v[6], s.hve(i) / 1000) << i;
    // Columns beside the velocities must survive the rewrite, including the two after the tenth.
    const std::vector<double> kept{raw.ti(i), raw.t(i) - 273.0, raw.wf(i), 1.5 + i, 0.25 * i};
    for (std::size_t j = 0; j < kept.size(); ++j) EXPECT_DOUBLE_EQ(v[j], kept[j]) << i << " col " << j + 1;
    EXPECT_DOUBLE_EQ(v[7], 200.0 + i);
    EXPECT_DOUBLE_EQ(v[10], 0.01 * i);
    EXPECT_DOUBLE_EQ(v[11], 0.02 * i);
  }
}

TEST(VelocityOffset, InteractiveRefusals) {
  kolva_test::TempTree tree;
  heat_cool::Figures fig(tree.path() / "gp");
  struct Case {
    const char* what;
    std::string table;
    const char* input;
    const char* line;
  } cases[] = {
      {"a loader's IN_ table", "Temperature(C) Time Waveform# Delay(us)\n1 2 3 4\n", "150 260\n",
       "?? IN_small.txt: not an input table of 10 leading columns"},
      {"a short row", std::string(zupelbox::offset_input_header) + "\n1 2 3\n", "150 260\n",
       "?? IN_small.txt"},
      {"end of input", "", "", " End of input: no offset applied on velocity"},
  };
  for (const auto& c : cases) {
    Small s;
    // A case without a table of its own gets a sound one, so that its refusal comes from the input
    // running out and not from the file.
    const std::string table =
        c.table.empty() ? input_table(s, std::string(zupelbox::offset_input_header).c_str()) : c.table;
    tree.write("IN_small.txt", table);
    FileTable fil;
    fil(4) = "IN_small.txt";
    double t2 = -1;
    bool ok = true;
    const std::string out = kolva_test::run_fed(
        c.input, [&] { ok = zupelbox::offsetvelo(fil, s.wf, s.ti, s.t, s.ve, s.hve, 6, 2, t2); });
    EXPECT_FALSE(ok) << c.what;
    EXPECT_NE(out.find(c.line), std::string::npos) << c.what << out;
    // A refusal must leave no partial effect: the file is the same text, t2 keeps its starting
    // value of -1 and waveform 3 its 5020 m/s.
    EXPECT_EQ(tree.read("IN_small.txt"), table) << c.what;
    EXPECT_EQ(t2, -1.0) << c.what;
    EXPECT_EQ(s.ve(3), 5020.0) << c.what;
  }
}

TEST(VelocityOffset, ModelVelocityTable) {
  kolva_test::TempTree tree;
  Small s;
  FileTable fil;
  fil(8) = "VTH_small.txt";
  double v10 = -1;
  // Waveforms 2 to 4 (20 s and 40 s included) are austenitic.
  const Four tig{20.0, 40.0, 0, 0};
  ASSERT_TRUE(zupelbox::adjustvel(fil, 6, 0, s.ti, s.t, s.ve, v10, tig));
  EXPECT_EQ(v10, -1.0) << "no waveform above 1423 K";
  const auto lines = kolva_test::split_lines(tree.read("VTH_small.txt"));
  ASSERT_EQ(lines.size(), 7u);
  EXPECT_EQ(lines[0], " nwf, time, temperature, Vthe");
  for (int i = 1; i <= 6; ++i) {
    // Times run 10, 20, ... 60 s, so the closed interval from 20 to 40 s covers waveforms 2, 3 and
    // 4; the others take the iron model.
    const bool aust = i >= 2 && i <= 4;
    const double v = aust ? 5807.0 - 0.64794 * s.t(i) : zupelbox::model_velocity(1, s.t(i));
    EXPECT_EQ(
        lines[static_cast<std::size_t>(i)],
        rt::fmt("(1I4,',',E15.8,',',E15.8,',',E15.8)", i, s.ti(i), s.t(i) - 273.0, v * 0.001).substr(0, 52))
        << i;
  }
  // Worked by hand, independently of the loop: 200 C is 473 K, 5807 - 0.64794 * 473 = 5500.52438
  // m/s, which is 5.5005244 mm/us.
  EXPECT_EQ(lines[2], "   2, 0.20000000E+02, 0.20000000E+03, 0.55005244E+01");
  // A folder that is not there: named, nothing written.
  fil(8) = "missing/VTH_small.txt";
  std::string out =
      kolva_test::run_fed("", [&] { (void)zupelbox::adjustvel(fil, 6, 0, s.ti, s.t, s.ve, v10, tig); });
  EXPECT_EQ(out, "?? missing/VTH_small.txt: cannot be written\n");
}

}  // namespace
