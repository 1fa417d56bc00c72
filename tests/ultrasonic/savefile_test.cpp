// Single-scan result table: the row and header bytes (expected values from
// gfortran), the dialog with its name rules, the layouts, the pitch-catch
// grades, and the accumulation of scan mode.
#include <gtest/gtest.h>

#include <unistd.h>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <limits>
#include <string>
#include <thread>
#include <vector>

#include "core/constants.h"
#include "brenok_fixture.h"
#include "common/x11_window.h"
#include "ultrasonic/brenok_savefile.h"
#include "ultrasonic/scan/brenok_gs_table.h"
#include "ultrasonic/scan/brenok_scan_names.h"

namespace {

namespace sv = state_variables;
namespace fs = std::filesystem;
using brenok_test::BrenokTest;
using rt::kNaN;

// gfortran: write(*,'(2F14.6,I6,24E14.6)') with every value but the
// thickness passed through real(.,4) (the values set by fill_waveform_7).
const char kRow7[] =
    "     12.500000     -3.250000     7  0.591235E+01  0.456780E+02  0.125000E+00  0.123000E-01  0.150000E-02"
    "  0.225000E+01 -0.500000E+00  0.314159E-03  0.366667E+01  0.987654E+00 -0.000000E+00  0.165000E+02"
    "  0.410000E+01  0.123457E+06  0.100000E-06  0.333000E+00  0.172500E+02  0.500000E+00  0.100000E+01"
    "  0.200000E+01  0.100000E-02  0.250000E-02  0.750000E+00  0.100000E+09";

// The header has 27 names for the 27 columns of a row. The four attenuation names are built from
// the frequencies in f_at_m5, so they change with the settings while the others are fixed. Double
// blanks belong to the expected bytes.
const char kHeader[] =
    "Time(sec) Temperature(C)  Waveform  Velocity(mm_us)  Grain_size(um) Fraction Att[2.5](dB_mm-1) "
    "Att[12.0](dB_mm-1) Att[0.2](dB_mm-1) Att[7.0](dB_mm-1) B_parameter(dB_mm_MHz3)  ErrB(%)  AmpXcorr  "
    "Delay  "
    "signal2noise  Thickness(mm) SpectrumArea RatioSpectrum MaxAmplitudeGate  TimeMaxAmplitudeGate GradeSN "
    "Time_decay_1 Time_decay_2 Time_decay_1_err Time_decay_2_err Delay_Dec(us) rmsLaserNoise(mV)";

// Pointers to the global result arrays that hold one value per waveform, so that fill_results can
// size them in one loop. An array left out here would keep the size an earlier test gave it.
std::vector<rt::Array1<double>*> per_waveform() {
  return {&sv::ti,
          &sv::t,
          &sv::vel,
          &sv::hvel,
          &sv::fve,
          &sv::fhve,
          &sv::rfrac_m2,
          &sv::gs_m1_c,
          &sv::bp_c,
          &sv::bp,
          &sv::bp_err,
          &sv::ampcor,
          &sv::delay,
          &sv::mean_noise,
          &sv::thick,
          &sv::ratio_freq_spec,
          &sv::ratio_freq_spec1,
          &sv::max_amplitude_echo,
          &sv::max_amplitude_echo_time,
          &sv::time_decay_1,
          &sv::time_decay_2,
          &sv::time_decay_1_e,
          &sv::time_decay_2_e,
          &sv::delay_dec,
          &sv::rms_laser_noise,
          &sv::deep_bp,
          &sv::deep_gs,
          &sv::deep_d_confidence};
}

// Eight analysed waveforms; waveform 7 holds the values of the gfortran row.
void fill_results() {
  const int n = 8;
  for (auto* a : per_waveform()) rt::renew(*a, n);
  rt::renew(sv::att1, n, 4);
  rt::renew(sv::ind_d_conf, n);
  for (auto* a : {&sv::dc_fl_cri_lnoi, &sv::d_confidence, &sv::d_bp_scan, &sv::d_gs_scan, &sv::d_conf_scan})
    rt::renew(*a, 1, n);
  for (int i = 1; i <= n; ++i) {
    sv::ti(i) = i, sv::t(i) = 10 * i, sv::vel(i) = 5 + i * 0.01, sv::hvel(i) = 6, sv::fve(i) = 0.1;
    sv::fhve(i) = 0.2, sv::rfrac_m2(i) = 0.3, sv::bp(i) = 1, sv::mean_noise(i) = 10;
  }
  sv::ti(7) = 12.5, sv::t(7) = -3.25, sv::vel(7) = 5.9123456789, sv::gs_m1_c(7) = 45.678, sv::fve(7) = 0.125;
  const double att[] = {0.0123, 1.5e-3, 2.25, -0.5};
  for (int k = 1; k <= 4; ++k) sv::att1(7, k) = att[k - 1];
  // The error column is 100 times bp_err over bp: 1.1e-5 / 3.0e-4 gives 3.66667 percent. The B
  // column prints bp_c instead, so the two differ on purpose in this row; dividing by bp_c would
  // give about 3.50.
  sv::bp_c(7) = 3.14159e-4, sv::bp(7) = 3.0e-4, sv::bp_err(7) = 1.1e-5, sv::ampcor(7) = 0.987654321;
  // The negative zero must keep its sign in the row. The thickness is held in metres and printed
  // in millimetres, 0.0041 as 4.1.
  sv::delay(7) = -0.0, sv::mean_noise(7) = 16.5, sv::thick(7) = 0.0041, sv::ratio_freq_spec(7) = 123456.789;
  sv::ratio_freq_spec1(7) = 1.0e-7, sv::max_amplitude_echo(7) = 0.333, sv::max_amplitude_echo_time(7) = 17.25;
  sv::dc_fl_cri_lnoi(1, 7) = 0.5, sv::time_decay_1(7) = 1, sv::time_decay_2(7) = 2,
                        sv::time_decay_1_e(7) = 1e-3;
  // The last value rounds up through all its digits to 0.100000E+09, which tests that the exponent
  // follows when the mantissa carries over.
  sv::time_decay_2_e(7) = 2.5e-3, sv::delay_dec(7) = 0.75, sv::rms_laser_noise(7) = 99999999.0;
  // The names show one decimal. 0.25 is an exact tie and goes to the even digit, 0.2; 7.05 is
  // stored slightly below its decimal value and gives 7.0.
  const double f[] = {2.5, 12.0, 0.25, 7.05};
  for (int k = 1; k <= 4; ++k) sv::f_at_m5(k) = f[k - 1];
  // The range ends at 9 for eight waveforms: the export takes wend as one past the last row,
  // although its log line prints 9.
  sv::mm_scan = 1, sv::nwf = n, sv::wf1 = 1, sv::wend = 9, sv::hfac = 0, sv::wstart = 1;
  sv::imet = 1, sv::ind_fracvelo = 0, sv::ofvt1 = 0, sv::i_pitch = 0, sv::d_th_sn = 3, sv::severity = 10;
  sv::i_deep_scan_running = 0, sv::i_deep_scan_running2 = 0;
}

// Splits the text and strips the line ends. The flag turns false for a line without a carriage
// return, for a last line without a line feed and for an empty text, which also gives no lines.
std::vector<std::string> crlf_lines(const std::string& text, bool* all_crlf) {
  std::vector<std::string> out;
  *all_crlf = !text.empty() && text.back() == '\n';
  std::size_t p = 0;
  while (p < text.size()) {
    std::size_t e = text.find('\n', p);
    if (e == std::string::npos) e = text.size(), *all_crlf = false;
    std::string l = text.substr(p, e - p);
    if (!l.empty() && l.back() == '\r') l.pop_back();
    else *all_crlf = false;
    out.push_back(l);
    p = e + 1;
  }
  return out;
}

// Column k (1-based) of a row: fields of 14, 14, 6, then 14 characters.
double column(const std::string& row, int k) {
  // The waveform number is the one narrow field, which shifts the later columns. Column 4 starts
  // at 34 and column 21 at 34 + 14 x 17 = 272; a whole row is 26 x 14 + 6 = 370 characters.
  const std::size_t start = k <= 2 ? 14 * (k - 1) : k == 3 ? 28 : 34 + 14 * (k - 4);
  return std::stod(row.substr(start, k == 3 ? 6 : 14));
}

TEST(SingleScanTable, RowAndHeaderBytes) {
  fill_results();
  // The header takes the attenuation names from name_att, so they have to be made first.
  brenok::make_attenuation_names();
  EXPECT_EQ(sv::name_att(1), "Att[2.5](dB_mm-1)");
  EXPECT_EQ(sv::name_att(3), "Att[0.2](dB_mm-1)");  // gfortran: F5.1 of 0.25
  EXPECT_EQ(brenok::single_scan_header(), kHeader);
  // Velocity and fraction are passed in because the caller picks their arrays by display mode; the
  // other columns are read from the state by waveform number.
  EXPECT_EQ(brenok::single_scan_row(7, sv::vel(7), sv::fve(7)), kRow7);

  // A b of 0 gives an error column that is no finite number; column 21 is
  // 0 where the grading record does not hold the row in force.
  sv::bp(2) = 0;
  // The grading record has one row, so row 3 does not exist in it. The row must keep its full
  // width and print 0 there instead of reading outside the array.
  sv::mm_scan = 3;
  const std::string row2 = brenok::single_scan_row(2, 1, 1);
  EXPECT_EQ(row2.size(), 14u * 26 + 6);
  EXPECT_FALSE(std::isfinite(column(row2, 12)));
  EXPECT_EQ(row2.substr(34 + 14 * 17, 14), "  0.000000E+00");
  // The same holds when there is no grading record at all.
  sv::dc_fl_cri_lnoi.release();
  sv::mm_scan = 1;
  EXPECT_EQ(brenok::single_scan_row(7, 1, 1).substr(34 + 14 * 17, 14), "  0.000000E+00");
}

class SaveDialog : public BrenokTest {
 protected:
  void SetUp() override {
    // The base set-up has to come first, because the dataset folder is built under bre_direc. The
    // folder name holds a blank, so each path in these tests goes through that case.
    BrenokTest::SetUp();
    fill_results();
    folder = fs::path(sv::bre_direc) / "day 1";
    fs::create_directories(folder / "sub");
    sv::fname(19) = folder.string();
    sv::outputfname = "s01_SE2_BW2.0_10.0.txt";
    sv::flag = 1, sv::dataset_complete = 1, sv::err_dtfile = 0;
  }
  // Runs the single-scan export (via_menu: through Save > Single Scan
  // Results) with `typed` in the name field (keep: the proposal) and OK.
  void save(const std::string& typed = "", bool keep = true, bool via_menu = false) {
    // The script is queued before the export starts, since the dialog runs its own loop inside
    // savefile. The geometry is taken in that loop, while the form still exists.
    kit::test::on_loop("Export single scan", [&](int form) {
      geometry = kit::test::geometry(form);
      if (!keep) {
        EXPECT_TRUE(kit::test::type_text(sv::id_i_get_ses_fname, typed));
      }
      EXPECT_TRUE(kit::test::press(sv::id_i_get_ses_ok));
    });
    // Without the main form's loop the dialog's loop is the outermost one and
    // its end closes every form: the menu entry is pressed once per test.
    if (via_menu) {
      EXPECT_TRUE(kit::test::press(sv::i_jop40));
    } else {
      brenok::savefile(0);
    }
    // Nothing left in the queue proves that the dialog really opened and was answered.
    EXPECT_EQ(kit::test::pending_scripts(), 0);
  }
  std::string read(const fs::path& p) { return rt::read_file(p).value_or(""); }
  fs::path folder;
  kit::test::Geometry geometry;
};

TEST_F(SaveDialog, ProposedNameGivesHyphensAndFilteredRows) {
  // The threshold d_th_sn is 3. Of eight waveforms two drop out, one below the threshold and one
  // that is not a number, which leaves the header and six rows.
  sv::mean_noise(1) = 3;     // equal to the threshold: written
  sv::mean_noise(2) = kNaN;  // left out
  sv::mean_noise(3) = 2.9;   // left out
  save("", true, true);
  EXPECT_EQ(geometry.x, sv::ixlen(1.0));
  EXPECT_EQ(geometry.y, 50);
  EXPECT_EQ(geometry.width, 810);
  // The underscores of the proposal turn into hyphens, while the dots in the numbers stay.
  const fs::path file = folder / "s01-SE2-BW2.0-10.0.txt";
  ASSERT_TRUE(fs::exists(file));
  bool crlf = false;
  const auto rows = crlf_lines(read(file), &crlf);
  EXPECT_TRUE(crlf);
  ASSERT_EQ(rows.size(), 7u);
  EXPECT_EQ(rows[0], kHeader);
  std::vector<int> numbers;
  for (std::size_t k = 1; k < rows.size(); ++k) numbers.push_back(static_cast<int>(column(rows[k], 3)));
  EXPECT_EQ(numbers, (std::vector<int>{1, 4, 5, 6, 7, 8}));
  // With waveforms 2 and 3 left out, the fifth row is waveform 7, whose bytes are known exactly.
  EXPECT_EQ(rows[5], kRow7);
  EXPECT_EQ(sv::fname(13), "s01-SE2-BW2.0-10.0.txt");
  EXPECT_EQ(sv::fname(5), file.string());
  const auto log = log_lines();
  ASSERT_GE(log.size(), 2u);
  EXPECT_EQ(log[log.size() - 2], ">> Output Name : s01-SE2-BW2.0-10.0.txt");
  // The log line names the bounds of the range, not the rows written, so waveforms that were
  // filtered out do not change it.
  EXPECT_EQ(log.back(), ">> Data saved between wfm#     1  and wf#     9");
}

TEST_F(SaveDialog, LayoutsOfVelocityAndFraction) {
  struct Case {
    // The mode picks the arrays. Mode 0 takes vel and fve, 5.01 and 0.1 for waveform 1. Modes 1
    // and 2 take hvel, and the fraction comes from rfrac_m2 in mode 2. In mode 1 it is fhve when
    // ofvt1 is 0 and fve when it is 20.
    int mode;
    double ofvt1, velocity, fraction;
  } cases[] = {{0, 0, 5.01, 0.1}, {1, 0, 6, 0.2}, {1, 20, 6, 0.1}, {2, 0, 6, 0.3}};
  for (const Case& c : cases) {
    sv::ind_fracvelo = c.mode, sv::ofvt1 = c.ofvt1;
    save();
    bool crlf = false;
    const auto rows = crlf_lines(read(folder / "s01-SE2-BW2.0-10.0.txt"), &crlf);
    ASSERT_EQ(rows.size(), 9u) << c.mode;
    EXPECT_NEAR(column(rows[1], 4), c.velocity, 1e-5) << c.mode;
    EXPECT_NEAR(column(rows[1], 6), c.fraction, 1e-6) << c.mode << " " << c.ofvt1;
  }
  // A mode outside 0 to 2 has no layout: the file then holds the header alone, and the closing log
  // line is still written.
  sv::ind_fracvelo = 3;
  save();
  bool crlf = false;
  EXPECT_EQ(crlf_lines(read(folder / "s01-SE2-BW2.0-10.0.txt"), &crlf).size(), 1u);
  EXPECT_EQ(log_lines().back(), ">> Data saved between wfm#     1  and wf#     9");
}

TEST_F(SaveDialog, PitchCatchRegradesSignalToNoise) {
  // All four ratios reach the threshold of 2, so no row is filtered out and the grades can be
  // compared one by one. mm_scan starts at 4 to show that the export sets it back to 1, the only
  // row of the new grading record.
  sv::i_pitch = 1, sv::d_th_sn = 2, sv::severity = 3, sv::wend = 5, sv::mm_scan = 4;
  const double sn[] = {2, 4, 6, 8};
  for (int i = 1; i <= 4; ++i) sv::mean_noise(i) = sn[i - 1];
  save();
  EXPECT_EQ(sv::mm_scan, 1);
  EXPECT_EQ(sv::dc_fl_cri_cal.extent(1), 1);
  bool crlf = false;
  const auto rows = crlf_lines(read(folder / "s01-SE2-BW2.0-10.0.txt"), &crlf);
  ASSERT_EQ(rows.size(), 5u);
  // The grade rises in a straight line from 0 at the threshold 2 to 1 at 6, which here is
  // threshold times severity. A ratio of 4 gives (4 - 2) / (6 - 2) = 0.5, and 8 is held at 1.
  const double want[] = {0, 0.5, 1, 1};
  for (int k = 0; k < 4; ++k) EXPECT_DOUBLE_EQ(column(rows[k + 1], 21), want[k]) << k;
}

TEST_F(SaveDialog, TypedNamesInsideTheFolderOnly) {
  // Leading blanks are dropped and an existing subfolder is accepted. In the file name the inner
  // blank stays and the underscore becomes a hyphen.
  save("  sub/my name_1.txt", false);
  EXPECT_TRUE(fs::exists(folder / "sub" / "my name-1.txt"));

  // Refused are a blank name, an absolute path, a path that climbs out directly or by way of an
  // existing subfolder, a folder that does not exist, and a name that ends at a folder. The
  // message shows the name as it was typed.
  struct Case {
    std::string typed, shown;
  } refused[] = {{"   ", ""},
                 {"/tmp/x.txt", "/tmp/x.txt"},
                 {"../x.txt", "../x.txt"},
                 {"sub/../../x.txt", "sub/../../x.txt"},
                 {"missing/x.txt", "missing/x.txt"},
                 {"sub/", "sub/"}};
  for (const Case& c : refused) {
    kit::test::clear_dialogs();
    // A folder's time changes when an entry is added or removed, so an equal time afterwards shows
    // that not even a temporary file was made in it.
    const auto before = fs::directory_entry(folder).last_write_time();
    save(c.typed, false);
    const auto dialogs = kit::test::dialogs();
    ASSERT_EQ(dialogs.size(), 1u) << c.typed;
    EXPECT_EQ(dialogs[0].title, "Message");
    EXPECT_NE(dialogs[0].text.find(c.shown), std::string::npos) << dialogs[0].text;
    EXPECT_EQ(log_lines().back().rfind("?? ", 0), 0u) << c.typed;
    EXPECT_EQ(fs::directory_entry(folder).last_write_time(), before) << c.typed;
  }
  EXPECT_FALSE(fs::exists(fs::path(sv::bre_direc) / "x.txt"));
  EXPECT_FALSE(fs::exists(folder / "missing"));

  // Without a dataset nothing is shown or written.
  sv::flag = 0;
  kit::test::clear_dialogs();
  brenok::savefile(0);
  EXPECT_TRUE(kit::test::dialogs().empty());
}

TEST(SaveDialogNames, MeasurementFileNames) {
  // The ending decides, in either case of letters: ascan, or d or dt with nothing but digits
  // behind it, which may be absent. Only the last ending counts, so Plate.dt01.txt is an ordinary
  // name, and a name without a dot is never a match.
  for (const char* name : {"Plate.dt01", "Plate.DT", "Plate.d01", "Plate.d", "a.b.ascan", "x.ASCAN", "p.dt7"})
    EXPECT_TRUE(brenok::measurement_file_name(name)) << name;
  for (const char* name : {"Plate.txt", "Plate.dat", "Plate.dt01.txt", "ascan", "Plate_d01", "p.d1x", "p.dtt"})
    EXPECT_FALSE(brenok::measurement_file_name(name)) << name;
}

// The table never replaces a measurement file of the dataset, and never
// goes through a symbolic link: the raw files and the file behind the link
// keep their bytes, the refusal is shown and logged with the name.
TEST_F(SaveDialog, MeasurementFilesAndLinksAreNeverReplaced) {
  const fs::path outside = fs::path(sv::bre_direc) / "elsewhere";
  fs::create_directories(outside);
  ASSERT_TRUE(rt::write_file(outside / "t.txt", "keep"));
  ASSERT_TRUE(rt::write_file(folder / "Plate.dt01", "trigger"));
  ASSERT_TRUE(rt::write_file(folder / "Plate", "raw"));
  fs::create_directory_symlink(outside, folder / "away");
  fs::create_symlink(outside / "t.txt", folder / "t.txt");
  // This name has no ending that marks it as a measurement, so it can be refused only by comparing
  // it with the loaded file.
  sv::ascanfile = "Plate";  // a loaded A-scan file of any name
  struct Case {
    std::string typed, shown;
  } refused[] = {{"Plate.dt01", "Plate.dt01"},
                 {"Plate.d03", "Plate.d03"},
                 {"new.ascan", "new.ascan"},
                 {"Plate", "Plate"},
                 {"away/t.txt", "away/t.txt"},
                 {"t.txt", "t.txt"}};
  for (const Case& c : refused) {
    kit::test::clear_dialogs();
    save(c.typed, false);
    const auto dialogs = kit::test::dialogs();
    ASSERT_EQ(dialogs.size(), 1u) << c.typed;
    EXPECT_NE(dialogs[0].text.find(c.shown), std::string::npos) << dialogs[0].text;
    EXPECT_TRUE(log_lines().back().starts_with("?? ")) << c.typed;
    EXPECT_EQ(log_lines().back().find("Data saved"), std::string::npos);
  }
  EXPECT_EQ(read(folder / "Plate.dt01"), "trigger");
  EXPECT_EQ(read(folder / "Plate"), "raw");
  EXPECT_FALSE(fs::exists(folder / "Plate.d03"));
  EXPECT_FALSE(fs::exists(folder / "new.ascan"));
  EXPECT_EQ(read(outside / "t.txt"), "keep");
  EXPECT_TRUE(fs::is_symlink(folder / "t.txt"));
  // The one entry is t.txt itself, so nothing was left beside it either.
  EXPECT_EQ(std::distance(fs::directory_iterator(outside), fs::directory_iterator()), 1);
  // A dataset folder reached through a link of its own is still inside.
  fs::create_directory_symlink(folder, fs::path(sv::bre_direc) / "day link");
  // Here the link is the dataset folder itself, not a part of the typed name, and the table must
  // arrive in the real folder behind it.
  sv::fname(19) = (fs::path(sv::bre_direc) / "day link").string();
  save("ok.txt", false);
  EXPECT_TRUE(fs::exists(folder / "ok.txt"));
}

TEST_F(SaveDialog, ScanModeAccumulatesAndWritesStepTable) {
  sv::i_deep_scan_running2 = 1;
  sv::wstart = 2, sv::wend = 5;
  sv::d_confidence(1, 3) = 0.5, sv::d_confidence(1, 4) = kNaN, sv::d_confidence(1, 5) = 1;
  // Waveform 3 carries the worked example. Its confidence is 0.5, so the grain size adds 40 x 0.5
  // to the 1 already in deep_gs, which makes 21, and b adds 2 x 0.5 to deep_bp, which makes 1.
  sv::bp_c(3) = 2, sv::gs_m1_c(3) = 40, sv::deep_gs(3) = 1, sv::max_amplitude_echo(2) = kNaN;
  brenok::savefile(0);  // single scan: no table, no log
  EXPECT_EQ(sv::good_waveform, 3);
  EXPECT_EQ(sv::d_gs_scan(1, 3), 40);
  EXPECT_EQ(sv::d_bp_scan(1, 3), 2);
  EXPECT_EQ(sv::d_conf_scan(1, 3), 0.5);
  EXPECT_EQ(sv::deep_gs(3), 21);
  EXPECT_EQ(sv::deep_bp(3), 1);
  EXPECT_EQ(sv::ind_d_conf(3), 1);
  EXPECT_EQ(sv::ind_d_conf(2), 0);
  // An amplitude that is not a number is set to 0 in the state itself, not just in the printed
  // table.
  EXPECT_EQ(sv::max_amplitude_echo(2), 0.0);
  EXPECT_FALSE(fs::exists(folder / "s01_SE2_BW2.0_10.0.txt"));

  // Complete scan: a row for every waveform of the range, under the
  // session's Misc folder of a dataset folder whose name holds a blank.
  sv::i_deep_scan_running = 1;
  sv::c_session_folder = "proj_17_12_2026_15_40";
  fs::create_directories(folder / sv::c_session_folder / "Misc");
  sv::max_amplitude_echo(2) = kNaN;
  brenok::savefile(0);
  // The good-waveform count is the same after the second call, so it starts afresh each time,
  // whereas ind_d_conf has gone from 1 to 2 because it adds up over the steps of a scan.
  EXPECT_EQ(sv::good_waveform, 3);
  EXPECT_EQ(sv::ind_d_conf(3), 2);
  const fs::path step = folder / sv::c_session_folder / "Misc" / "s01_SE2_BW2.0_10.0.txt";
  EXPECT_EQ(sv::scan_output_file, step.string());
  bool crlf = false;
  const auto rows = crlf_lines(read(step), &crlf);
  EXPECT_TRUE(crlf);
  // One header and waveforms 2 to 5: here the row at wend is included, unlike in the dialog
  // export. The file name also keeps its underscores.
  ASSERT_EQ(rows.size(), 5u);
  EXPECT_EQ(column(rows[1], 3), 2);
  EXPECT_EQ(column(rows[1], 19), 0.0);
  EXPECT_EQ(column(rows[4], 3), 5);
}

// Two files of one complete scan whose names give one stem (x.y_01,
// x_y_01): the second's step table gets the scan's suffix and leaves the
// first's as it was; the first's keeps its usual name.
TEST_F(SaveDialog, StepTablesOfACollidingPairInOneScan) {
  sv::i_deep_scan_running2 = 1;
  sv::i_deep_scan_running = 1;
  sv::wstart = 2, sv::wend = 3;
  sv::c_session_folder = "proj_17_12_2026_15_40";
  const fs::path misc = folder / sv::c_session_folder / "Misc";
  fs::create_directories(misc);
  std::vector<std::string> taken;
  for (const std::string ascan : {"x.y_01.ascan", "x_y_01.ascan"}) {
    // Both rounds start from the same ambiguous stem and output name, so any difference between
    // the two files must come from the stem chosen below.
    sv::fname(1) = ascan;
    sv::fname(18) = "x_y_01_";
    sv::outputfname = "x_y_01_SE2_BW6.0_15.0.txt";
    // The stem is checked against the tables already taken, and use_table_stem must run before
    // savefile so that the step table gets the new name. The path is added to the list only
    // afterwards; otherwise a file would collide with itself.
    const std::string S = brenok::distinct_table_stem(brenok::scan_names::table_stem(ascan), taken);
    brenok::use_table_stem(S);
    taken.push_back((folder / sv::c_session_folder / (S + "GS.txt")).string());
    // The list holds one path in the first round and two in the second, so the grain sizes 10 and
    // 20 show which round wrote which table.
    sv::gs_m1_c(2) = 10.0 * static_cast<double>(taken.size());
    brenok::savefile(0);
  }
  const fs::path first = misc / "x_y_01_SE2_BW6.0_15.0.txt", second = misc / "x_y_01_2_SE2_BW6.0_15.0.txt";
  EXPECT_EQ(sv::scan_output_file, second.string());
  bool crlf = false;
  const auto a = crlf_lines(read(first), &crlf), b = crlf_lines(read(second), &crlf);
  ASSERT_EQ(a.size(), 3u);
  ASSERT_EQ(b.size(), 3u);
  EXPECT_EQ(column(a[1], 5), 10);
  EXPECT_EQ(column(b[1], 5), 20);
  EXPECT_EQ(std::distance(fs::directory_iterator(misc), fs::directory_iterator()), 2);
}

// On a real display the dialog opens over the main window and shows
// something; OK then writes the table.
TEST(SaveDialogOnScreen, OpensOverTheMainWindow) {
  if (const char* why = brenok_test::use_real_display()) GTEST_SKIP() << why;
  kolva_test::TempTree tree;
  // The process number makes the title unique, so the window search cannot pick up the window of
  // another test run on the same display.
  const std::string title = "KOLVA brenok save dialog " + std::to_string(getpid());
  kolva_test::reset_state();
  rt::set_screen_size({1920, 1080});
  sv::version = "2.31.03 ";
  sv::ope_system = 2;
  sv::kolva_direc = tree.path().string();
  sv::bre_direc = (tree.path() / "work" / "TRASKEL").string();
  sv::i_nx = 1920, sv::i_ny = 1079;
  guibox::intipara();
  guibox::set_fonts(true);
  guibox::set_palette(240.0);
  brenok_test::build_main_window(title);
  fill_results();
  const fs::path folder = fs::path(sv::bre_direc) / "day1";
  fs::create_directories(folder);
  sv::fname(19) = folder.string();
  sv::outputfname = "s01_SE2_BW2.0_10.0.txt";
  sv::flag = 1, sv::dataset_complete = 1, sv::err_dtfile = 0;

  unsigned long main_window = 0, dialog = 0;
  int colours = 0;
  // The scripts are nested because the export must run while the main form's loop is active. The
  // inner one is queued just before savefile opens its dialog.
  kit::test::on_loop(title, [&](int) {
    main_window = kolva_test::wait_for_window(title, 20);
    kit::test::on_loop("Export single scan", [&](int) {
      dialog = kolva_test::wait_for_window("Export single scan", 20);
      if (dialog != 0 && kolva_test::wait_until_mapped(dialog, 20)) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        // A window can be mapped before it is painted. The loop therefore repeats the screenshot
        // until more than two colours appear, for 20 seconds at most, and polls the kit so that
        // drawing goes on while the script waits.
        while ((colours = kolva_test::screenshot_colours(tree.path() / "screen.png")) <= 2 &&
               std::chrono::steady_clock::now() < end) {
          kit::poll();
          std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
      }
      EXPECT_TRUE(kit::test::click(sv::id_i_get_ses_ok));
    });
    brenok::savefile(0);
  });
  // This runs the main form's loop, so the script above is carried out here and its results can be
  // checked after it returns.
  kit::wgfin();
  brenok_test::leave_real_display();
  EXPECT_NE(main_window, 0u);
  EXPECT_NE(dialog, 0u);
  EXPECT_GT(colours, 2);
  EXPECT_TRUE(fs::exists(folder / "s01-SE2-BW2.0-10.0.txt"));
}

}  // namespace
