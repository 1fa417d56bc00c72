// File > Open, the dataset switch and the loading of the example dataset,
// driven headless through the window's own widgets and dialogs.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "brenok_fixture.h"
#include "core/scratch.h"
#include "example_data/example_data.h"
#include "shell/guibox_config.h"
#include "ultrasonic/brenok_dataset.h"
#include "ultrasonic/brenok_listing.h"
#include "ultrasonic/brenok_open.h"

namespace {

using namespace brenok_test;
namespace kt = kit::test;

class FileOpen : public BrenokTest {
 protected:
  // The plate measurement and its reference in bre_direc/steel_plate.
  void plate() {
    copy_example(example_data::kPlateFolder, "steel_plate",
                 {"Plate_01.ascan", "Plate.dt01", "Plate.d01", "Ref_01.ascan", "Ref.dt01"});
  }
  // Empty A-scan files name1.ascan .. name<n>.ascan in bre_direc/<folder>.
  void names(const std::string& folder, int n) {
    for (int k = 1; k <= n; ++k)
      tree.write("work/TRASKEL/" + folder + "/name" + std::to_string(k) + ".ascan", "");
  }
  // Lines of the message log after the start line and the separators.
  std::vector<std::string> messages() {
    std::vector<std::string> r;
    for (const std::string& l : log_lines())
      if (l.find("%%%%%") == std::string::npos && !l.starts_with("Welcome")) r.push_back(l);
    return r;
  }
};

TEST_F(FileOpen, TheExampleLoadsWithItsInformationBlocks) {
  in_window([&] {
    plate();
    ASSERT_TRUE(open_through_menu({"steel_plate", {"Plate_01.ascan"}, "Ref_01.ascan"}));
    // 40 us of the factory settings at 100 MHz: 4000 samples; the time stamp
    // is the acquisition day number (1 January 2026, 10:30).
    // No last-used settings yet: the reader says so and takes the factory ones
    // (copied as the user's defaults); the view preparation reads them again
    // (still none stored) and computes the reference gain.
    const std::vector<std::string> expected = {
        ">> No last used parameters saved yet: the factory parameters are used.",
        ">> Parameter set to default factory values.",
        "   ZUPEL version number:      1 (the reader's code of header version 5)",
        "   Volt conversion offset (V):      0.00000000",
        "   Volt conversion factor (V):      0.00003052",
        "   Time stamp: 46023.43750000",
        "   Samplig rate (MS):    100",
        "   Sampling count:     4000",
        "   Number of waveforms:     59",
        "   File name: Plate_01.ascan",
        "-------CURRENT ASCAN FILE INFO ---------------",
        "   Temperature range [Min : Max] (C)         20.0000 :         20.0000",
        "   Time range [Min : Max] (s)          0.5000 :         30.0000",
        "-------CURRENT TRIGGER FILE INFO ---------------",
        "   Temperature range [Min : Max] (C)         20.0000 :         20.0000",
        "   Time range [Min : Max] (s)          0.0000 :         35.0000",
        "   Thermocouple channel used TC:    1",
        "   Number of lines:    351",
        "-------CURRENT GLEEBLE FILE INFO ---------------",
        "   ZUPEL version number:      1 (the reader's code of header version 5)",
        "   Volt conversion offset (V):      0.00000000",
        "   Volt conversion factor (V):      0.00003052",
        "   Time stamp: 46023.43750000",
        "   Samplig rate (MS):    100",
        "   Sampling count:     4000",
        "   Number of waveforms:      9",
        "   File name: Ref_01.ascan",
        "-------REFERENCE ASCAN FILE INFO ---------------",
        "   Temperature range [Min : Max] (C)         20.0000 :         20.0000",
        "   Time range [Min : Max] (s)          0.5000 :          5.0000",
        "-------REFERENCE TRIGGER FILE INFO ---------------",
        ">> No last used parameters saved yet: the factory parameters are used.",
        ">> Parameter set to default factory values.",
        ">> Reference gain =    1.088 x1e-4 dB/mm/MHz^3",
        ">>   added to every measured b: the calibration's b for   0.00 um at   20.0 C (  1.936) less the b "
        "of "
        "waveform 2 (  0.848)",
        ">> Sync Threshold: ",
        ">> Synchronizing zeroes for current file...",
        ">> Reference gain =   -3.516 x1e-4 dB/mm/MHz^3",
        ">>   added to every measured b: the calibration's b for   0.00 um at   20.0 C (  1.936) less the b "
        "of "
        "waveform 2 (  5.452)",
        ">> Reference grain size at T_0: 0.00 um, set for the reference chosen by hand; the datasets opened "
        "next keep it (to return to the factory 5.00 um: type it in the SETTINGS window and press UPDATE, "
        "which takes a typed value, or choose Menu > Reset default factory parameters there)",
        ">> File is now open.",  // the Setting window that the switch opens
        ">> File loaded. "};
    // The threshold and its rating depend on the analysis; only the line's
    // place and start are fixed here.
    auto got = messages();
    ASSERT_EQ(got.size(), expected.size()) << ::testing::PrintToString(
        std::vector<std::string>(got.end() - std::min<std::size_t>(got.size(), 8), got.end()));
    EXPECT_TRUE(got[got.size() - 7].starts_with(">> Sync Threshold: ")) << got[got.size() - 7];
    got[got.size() - 7] = ">> Sync Threshold: ";
    EXPECT_EQ(got, expected);
    // One separator line per switch: stamp, 53 "%", carriage return.
    const auto lines = log_lines();
    ASSERT_GE(lines.size(), 4u);
    EXPECT_EQ(lines[3].size(), 17u + 53u + 1u);
    EXPECT_EQ(lines[3].substr(17), std::string(53, '%') + "\r");
    EXPECT_EQ(kt::cell(sv::i_table1_log, 1, 1), ">> File loaded.");

    EXPECT_EQ(sv::nwf, 60);
    EXPECT_EQ(sv::sc, 4000);
    EXPECT_EQ(sv::sr, 100);
    EXPECT_EQ(sv::n2, 2001);
    EXPECT_EQ(sv::n3, 40);  // 100 MHz x 0.4 us
    EXPECT_EQ(sv::nwfr, 10);
    // The load ends with "R" of the end group: one below the last waveform.
    EXPECT_EQ(sv::wf, 59);
    EXPECT_EQ(sv::cewn, "   59");
    EXPECT_EQ(sv::out1.extent(1), 21);
    EXPECT_EQ(sv::fftwav.extent(2), 2001);
    EXPECT_EQ(sv::wave1r.extent(1) * 10000 + sv::wave1r.extent(2), 10 * 10000 + 4000);
    EXPECT_EQ(sv::fl_cri_fit(7), 2.0);
    EXPECT_EQ(sv::ref_null, sv::i_ref_select == 3 ? 0 : 1);  // by the stored reference mode
    EXPECT_EQ(sv::ref_file_not_selected, 0);
    EXPECT_EQ(sv::fname(3), sv::bre_direc + "/steel_plate/Plate_01.ascan");
    EXPECT_EQ(sv::gname(4), sv::bre_direc + "/steel_plate/Ref.dt01");
    EXPECT_EQ(sv::dilfile1, sv::bre_direc + "/steel_plate/Plate.d01");
    // The synchronisation threshold: one of the trials (automatic) or the typed one.
    if (sv::sync_auto == 1) {
      EXPECT_GE(sv::nlevel, 0.0199);
      EXPECT_LE(sv::nlevel, 0.2101);
    } else {
      EXPECT_EQ(sv::nlevel, sv::d_sync_auto_val);
    }
    EXPECT_EQ(sv::optim_test, 1);
    // The A-scan list, the remembered choices and the shot temperatures.
    EXPECT_EQ(kt::items(sv::imes), (std::vector<std::string>{"1-Plate_01.ascan"}));
    EXPECT_EQ(kt::selected(sv::imes), 1);
    EXPECT_EQ(sv::ascan_batch(1), "Plate_01.ascan");
    EXPECT_EQ(sv::ascanr_batch(1), "Ref_01.ascan");
    const auto wizard = kolva_test::split_lines(tree.read("bin/initfilewizard.txt"));
    ASSERT_EQ(wizard.size(), 2u);
    int v[6] = {};
    ASSERT_EQ(rt::readl_str(wizard[0], v[0], v[1], v[2], v[3], v[4], v[5]), 0);
    EXPECT_EQ(v[1], 2);  // Plate_01.ascan: the item after "Blank"
    EXPECT_EQ(v[4], 3);  // Ref_01.ascan
    const auto dt = kolva_test::split_lines(tree.read(rt::scratch("tmp/dtfile.txt")));
    ASSERT_EQ(dt.size(), 61u);
    EXPECT_EQ(dt[0], " Time(sec)   TC1(C)");
    double a = 0, b = 0;
    ASSERT_EQ(rt::readl_str(dt[60], a, b), 0);
    EXPECT_DOUBLE_EQ(a, 30.0);
    EXPECT_NEAR(b, 20.0, 1e-9);
    EXPECT_TRUE(brenok::dataset_usable());
    EXPECT_EQ(kt::value(sv::id_progress), 100.0);
  });
}

TEST_F(FileOpen, ListingsTicksAndTheFileList) {
  in_window([&] {
    for (const char* f : {"run1", "run2", "run3"}) fs::create_directories(fs::path(sv::bre_direc) / f);
    names("run2", 12);
    std::vector<std::string> folder_items;
    kt::on_loop("Load Zupel File", [&](int form) {
      folder_items = kt::items(first_of_kind(form, "LIST"));
      EXPECT_TRUE(kt::choose(first_of_kind(form, "LIST"), 3));
      EXPECT_TRUE(kt::press(kt::find("OK", form)));
    });
    int gauge = 0;
    std::vector<std::string> reference_items;
    kt::on_loop("Select files for analysis", [&](int form) {
      reference_items = kt::items(first_of_kind(form, "LIST"));
      // Check buttons in listing order: name1, name10, name11, name12, name2, ...
      for (int k : {3, 5, 8}) EXPECT_TRUE(kt::press(sv::id_mult_fil(k)));
      gauge = static_cast<int>(kt::value(sv::id_file_count));
      EXPECT_TRUE(kt::press(kt::find("OK", form)));
    });
    EXPECT_TRUE(kt::press(sv::i_open));
    ASSERT_EQ(folder_items.size(), 4u);
    EXPECT_EQ(folder_items[0], "Blank");
    EXPECT_EQ(folder_items[2].substr(18), "---->run2");
    EXPECT_EQ(folder_items[2].size(), 18u + 9u);
    EXPECT_EQ(reference_items.size(), 13u);
    EXPECT_EQ(gauge, 30);
    EXPECT_EQ(sv::mm_scan_only, 3);
    EXPECT_EQ(sv::list_of_ascan, "1-" + sv::lis1(3) + "|2-" + sv::lis1(5) + "|3-" + sv::lis1(8));
    EXPECT_EQ(sv::list_of_ascan, "1-name10.ascan|2-name12.ascan|3-name4.ascan");
    // No reference: each file is its own.
    for (int m = 1; m <= 3; ++m) {
      EXPECT_EQ(sv::i_mul_ascr(m), sv::i_mul_asc(m));
      EXPECT_EQ(sv::ascanr_batch(m), sv::ascan_batch(m));
    }
    EXPECT_EQ(sv::ref_null, 1);
    // The empty files have no trigger files: the load stops, naming it.
    EXPECT_FALSE(brenok::dataset_usable());
    EXPECT_EQ(messages().back(), "?? The trigger file " + sv::fname(4) + " is missing.");
    EXPECT_EQ(sv::err_dtfile, 1);
  });
}

TEST_F(FileOpen, AnEleventhTickIsClearedAtOnce) {
  in_window([&] {
    fs::create_directories(fs::path(sv::bre_direc) / "many");
    names("many", 12);
    kt::on_loop("Load Zupel File", [&](int form) {
      EXPECT_TRUE(kt::choose(first_of_kind(form, "LIST"), item_named(first_of_kind(form, "LIST"), "many")));
      EXPECT_TRUE(kt::press(kt::find("OK", form)));
    });
    kt::on_loop("Select files for analysis", [&](int form) {
      for (int k = 2; k <= 12; ++k) EXPECT_TRUE(kt::press(sv::id_mult_fil(k)));
      EXPECT_EQ(kt::selected(sv::id_mult_fil(12)), 0);
      EXPECT_EQ(kt::selected(sv::id_mult_fil(11)), 1);
      EXPECT_EQ(kt::value(sv::id_file_count), 100.0);
      // Untick one, tick the last: the first ten in list order stay.
      EXPECT_TRUE(kt::press(sv::id_mult_fil(2)));
      EXPECT_TRUE(kt::press(sv::id_mult_fil(13)));
      EXPECT_EQ(kt::selected(sv::id_mult_fil(13)), 1);
      EXPECT_TRUE(kt::press(kt::find("Cancel", form)));
    });
    EXPECT_TRUE(kt::press(sv::i_open));
    EXPECT_EQ(sv::flag, 0);
  });
}

TEST_F(FileOpen, EachCancelPathLoadsNothingAndRemembersTheChoices) {
  in_window([&] {
    plate();
    struct Case {
      const char* name;
      OpenChoice choice;
    };
    const Case cases[] = {
        {"folder cancelled", {"steel_plate", {}, "", true, false}},
        {"files cancelled", {"steel_plate", {"Plate_01.ascan"}, "", false, true}},
        {"nothing ticked", {"steel_plate", {}, "", false, false}},
    };
    for (const Case& c : cases) {
      SCOPED_TRACE(c.name);
      fs::remove("bin/initfilewizard.txt");
      sv::flag = 0;
      sv::submit_clicked = 1;
      script_open(c.choice);
      EXPECT_TRUE(kt::press(sv::i_jop10));
      EXPECT_EQ(kt::pending_scripts(), 0);
      EXPECT_EQ(sv::flag, 0);
      EXPECT_EQ(sv::submit_clicked, 0);
      EXPECT_EQ(sv::i_select_other_folder5, 0);
      EXPECT_EQ(sv::i_select_other_folder6, 1);
      EXPECT_EQ(kolva_test::split_lines(tree.read("bin/initfilewizard.txt")).size(), 2u);
    }
    // After the cancel, picking in the A-scan list with a dataset loaded runs
    // the first pass again (the dialogs reappear).
    sv::flag = 1;
    kt::on_loop("Select files for analysis", [](int form) {
      EXPECT_TRUE(kt::press(kt::find("Plate_01.ascan", form)));
      EXPECT_TRUE(kt::press(kt::find("OK", form)));
    });
    EXPECT_TRUE(kt::choose(sv::imes, 1));
    EXPECT_EQ(kt::pending_scripts(), 0);
    EXPECT_TRUE(brenok::dataset_usable());
  });
}

TEST_F(FileOpen, SwitchingBetweenSelectedFiles) {
  in_window([&] {
    plate();
    copy_example(example_data::kPlateFolder, "steel_plate",
                 {"PlateV4_01.ascan", "PlateV4.dt01", "PlateV4.d01"});
    ASSERT_TRUE(open_through_menu({"steel_plate", {"Plate_01.ascan", "PlateV4_01.ascan"}, ""}));
    // Listing order is byte order: "PlateV4_01" before "Plate_01".
    EXPECT_EQ(sv::list_of_ascan, "1-PlateV4_01.ascan|2-Plate_01.ascan");
    EXPECT_EQ(sv::nwf, 12);
    EXPECT_EQ(sv::zupel_ver, -1);
    EXPECT_EQ(sv::ascanfile, "PlateV4_01.ascan");
    const std::size_t before = log_lines().size();
    // The loaded item again: one separator line only.
    EXPECT_TRUE(kt::choose(sv::imes, 1));
    EXPECT_EQ(log_lines().size(), before + 1);
    // The other item loads it, with itself as reference.
    EXPECT_TRUE(kt::choose(sv::imes, 2));
    EXPECT_EQ(sv::ascanfile, "Plate_01.ascan");
    EXPECT_EQ(sv::ascanfiler, "Plate_01.ascan");
    EXPECT_EQ(sv::nwf, 60);
    EXPECT_EQ(sv::zupel_ver, 1);
    EXPECT_EQ(sv::mm_mult_proc, 2);
    EXPECT_EQ(messages().back(), ">> File loaded. ");
    // A time-window change reloads the same item.
    sv::new_twi_length = 1;
    const std::size_t n = log_lines().size();
    EXPECT_TRUE(kt::choose(sv::imes, 2));
    EXPECT_GT(log_lines().size(), n + 10);
    EXPECT_EQ(sv::new_twi_length, 0);
  });
}

TEST_F(FileOpen, AFailedLoadKeepsTheViewCallbacksAway) {
  in_window([&] {
    plate();
    fs::remove(fs::path(sv::bre_direc) / "steel_plate" / "Plate.d01");
    EXPECT_FALSE(open_through_menu({"steel_plate", {"Plate_01.ascan"}, ""}));
    EXPECT_EQ(sv::flag, 1);
    EXPECT_EQ(sv::err_dtfile, 1);
    const auto m = messages();
    ASSERT_GE(m.size(), 2u);
    EXPECT_EQ(m[m.size() - 2], "   The gleeble file is empty or format not recognized");
    EXPECT_EQ(m.back(), "-------CURRENT GLEEBLE FILE INFO ---------------");
    EXPECT_FALSE(brenok::dataset_usable());
    // File > Open still loads once the file is back.
    copy_example(example_data::kPlateFolder, "steel_plate", {"Plate.d01"});
    EXPECT_TRUE(open_through_menu({"steel_plate", {"Plate_01.ascan"}, ""}));
  });
}

// A refused file after a loaded one: the reason is in the window's message
// log (not only on the terminal), the status line and the draw areas no
// longer show the previous dataset, and a missing trigger file is named as
// missing instead of being read as an empty one.
TEST_F(FileOpen, ARefusedFileSaysWhyInTheWindow) {
  auto colours = [](int draw) {
    std::set<unsigned> seen;
    for (int y = 0; y < kt::image_height(draw); y += 3)
      for (int x = 0; x < kt::image_width(draw); x += 3) {
        const kt::Pixel p = kt::pixel(draw, x, y);
        seen.insert(p.r << 16 | p.g << 8 | p.b);
      }
    return seen.size();
  };
  in_window([&] {
    plate();
    ASSERT_TRUE(open_through_menu({"steel_plate", {"Plate_01.ascan"}, ""}));
    ASSERT_GT(colours(sv::iatt), 2u);
    const fs::path folder = fs::path(sv::bre_direc) / "steel_plate";
    // Header and half a waveform.
    const std::string whole = tree.read((folder / "Plate_01.ascan").string());
    tree.write((folder / "Plate_01.ascan").string(), whole.substr(0, 172 + 1000));
    EXPECT_FALSE(open_through_menu({"steel_plate", {"Plate_01.ascan"}, ""}));
    const std::string why = kt::cell(sv::i_table1_log, 1, 1);
    // The reason first, the path last: the panel cuts the line at its edge.
    EXPECT_TRUE(why.starts_with("?? The A-scan file is refused: no whole waveform")) << why;
    EXPECT_NE(why.find("offset 172"), std::string::npos) << why;
    EXPECT_TRUE(why.ends_with((folder / "Plate_01.ascan").string())) << why;
    EXPECT_EQ(sv::status_soft, "File not loaded: see the message log");
    EXPECT_EQ(kt::cell(sv::i_table1_log1, 1, 1), "File not loaded: see the message log");
    for (const int draw : {sv::icwa, sv::iatt}) EXPECT_LE(colours(draw), 1u) << "draw area " << draw;

    // The A-scan back, its trigger file gone.
    tree.write((folder / "Plate_01.ascan").string(), whole);
    fs::remove(folder / "Plate.dt01");
    const std::size_t before = log_lines().size();
    EXPECT_FALSE(open_through_menu({"steel_plate", {"Plate_01.ascan"}, ""}));
    const auto all = log_lines();
    const std::vector<std::string> now(all.begin() + static_cast<long>(before), all.end());
    EXPECT_EQ(count_with(now, "?? The trigger file " + (folder / "Plate.dt01").string() + " is missing."), 1);
    for (const std::string& l : now) {
      EXPECT_EQ(l.find("Number of waveforms:     -1"), std::string::npos) << l;
      EXPECT_EQ(l.find("empty or format not recognized"), std::string::npos) << l;
    }
    EXPECT_EQ(sv::status_soft, "File not loaded: see the message log");
    EXPECT_FALSE(brenok::dataset_usable());
  });
}

// What the readers find in a file reaches the window's log, once, rather
// than the terminal: an A-scan cut inside its last record, a trigger line
// without two numbers (passed over), a trigger value that is not a number
// (the file refused, with its reason before the refusal's lines).
TEST_F(FileOpen, ReadersNotesReachTheLogOnce) {
  in_window([&] {
    plate();
    const fs::path folder = fs::path(sv::bre_direc) / "steel_plate";
    const std::string ascan = (folder / "Plate_01.ascan").string(), trigger = (folder / "Plate.dt01").string();
    const std::string whole = tree.read(ascan), times = tree.read(trigger);
    auto now_lines = [&](std::size_t before) {
      const auto all = log_lines();
      return std::vector<std::string>(all.begin() + static_cast<long>(before), all.end());
    };
    // No reference file: the file is its own reference, read twice.
    tree.write(ascan, whole.substr(0, whole.size() - 100));
    std::string lines = times;
    const std::size_t third = lines.find('\n', lines.find('\n', lines.find('\n') + 1) + 1) + 1;
    lines.replace(third, lines.find('\n', third) - third, "  1.50000   abc");
    tree.write(trigger, lines);
    std::size_t before = log_lines().size();
    testing::internal::CaptureStdout();
    const bool loaded = open_through_menu({"steel_plate", {"Plate_01.ascan"}, ""});
    const std::string terminal = testing::internal::GetCapturedStdout();
    EXPECT_TRUE(loaded);
    auto now = now_lines(before);
    EXPECT_EQ(count_with(now, "?? " + ascan + ": offset "), 1) << ::testing::PrintToString(now);
    EXPECT_EQ(count_with(now, "?? " + trigger +
                                  ": line 4, field temperature: no number could be read; the line is skipped, "
                                  "waveform 3 has no shot time or temperature"),
              1)
        << ::testing::PrintToString(now);
    for (const std::string& l : now)
      if (l.starts_with("?? " + ascan + ": offset ")) {
        EXPECT_NE(l.find("the 59 whole records are loaded"), std::string::npos) << l;
      }
    // The records left whole fall one short of the trigger file's lines.
    EXPECT_EQ(count_with(now, "?? " + ascan + ": 59 records of 4096 samples where its trigger file " + trigger +
                                  " has 60 lines; 59 waveforms are loaded"),
              1)
        << ::testing::PrintToString(now);
    EXPECT_EQ(count_with(now, "   Number of waveforms:     58"), 2);  // current and reference
    EXPECT_EQ(terminal.find("whole records"), std::string::npos) << terminal;
    EXPECT_EQ(terminal.find("is skipped"), std::string::npos) << terminal;
    EXPECT_EQ(sv::nwf, 59);
    EXPECT_TRUE(std::isnan(sv::ti(3)) && std::isnan(sv::t(3)));
    EXPECT_EQ(sv::ti(4), 2.0);

    // A shot time that reads as not a number: refused, the reason first.
    tree.write(ascan, whole);
    lines = times;
    const std::size_t second = lines.find('\n') + 1;
    lines.replace(second, lines.find('\n', second) - second, "  NaN   20.000");
    tree.write(trigger, lines);
    before = log_lines().size();
    testing::internal::CaptureStdout();
    EXPECT_FALSE(open_through_menu({"steel_plate", {"Plate_01.ascan"}, ""}));
    EXPECT_EQ(testing::internal::GetCapturedStdout().find("NaN is not"), std::string::npos);
    now = now_lines(before);
    const std::string why = "?? " + trigger + ": line 2, field shot time: NaN is not a finite number";
    ASSERT_EQ(count_with(now, why), 1) << ::testing::PrintToString(now);
    const auto at = std::find(now.begin(), now.end(), why);
    ASSERT_LT(at + 1, now.end());
    EXPECT_EQ(*(at + 1), "   The trigger file is empty or format not recognized");
  });
}

// Tables written with decimal commas ("0,50000  20,000" is read as 0 | 50000)
// are said in the log, each file once (the trigger file is read again as its
// own reference), and not on the terminal.
TEST_F(FileOpen, DecimalCommasOfTheTablesAreSaidOncePerFile) {
  in_window([&] {
    plate();
    const fs::path folder = fs::path(sv::bre_direc) / "steel_plate";
    const std::string trigger = (folder / "Plate.dt01").string(), simulator = (folder / "Plate.d01").string();
    // Every point after the header lines becomes a comma.
    auto commas = [&](const std::string& path, int header_lines) {
      std::string text = tree.read(path);
      std::size_t from = 0;
      for (int k = 0; k < header_lines; ++k) from = text.find('\n', from) + 1;
      std::replace(text.begin() + static_cast<long>(from), text.end(), '.', ',');
      tree.write(path, text);
    };
    commas(trigger, 1);
    commas(simulator, 2);
    const std::size_t before = log_lines().size();
    testing::internal::CaptureStdout();
    open_through_menu({"steel_plate", {"Plate_01.ascan"}, ""});
    const std::string terminal = testing::internal::GetCapturedStdout();
    const auto all = log_lines();
    const std::vector<std::string> now(all.begin() + static_cast<long>(before), all.end());
    EXPECT_EQ(count_with(now, "?? " + trigger + ": line 2: \"  0,50000     20,000\" is read as 0 | 50000 (a "
                                  "decimal comma?)"),
              1)
        << ::testing::PrintToString(now);
    EXPECT_EQ(count_with(now, "?? " + simulator +
                                  ": line 3: \"    0,00     20,000     0,0000000\" is read as 0 | 0 | 20 (a "
                                  "decimal comma?)"),
              1)
        << ::testing::PrintToString(now);
    EXPECT_EQ(count_with(now, "?? " + trigger + ": line"), 1) << ::testing::PrintToString(now);
    EXPECT_EQ(count_with(now, "?? " + simulator + ": line"), 1) << ::testing::PrintToString(now);
    EXPECT_EQ(terminal.find("decimal comma"), std::string::npos) << terminal;
  });
}

// Every open says which reference grain size is in force and where it came
// from: the factory value; 0 for a dataset opened with a reference file;
// that 0 kept by the next dataset opened without one.
TEST_F(FileOpen, EachOpenNamesTheReferenceGrainSizeAndItsSource) {
  plate();
  copy_example(example_data::kHeatCoolFolder, "steel_heat_cool",
               {example_data::kHeatCoolAscan, "HeatCool.dt01", "HeatCool.d01"});
  const std::string back =
      " (to return to the factory 5.00 um: type it in the SETTINGS window and press UPDATE, which takes a "
      "typed "
      "value, or choose Menu > Reset default factory parameters there)";
  in_window([&] {
    auto opened = [&](const OpenChoice& c) {
      EXPECT_TRUE(open_through_menu(c));
      // The line, then the SETTINGS window's own line when it opens, then "File loaded.".
      const auto l = log_lines();
      const std::vector<std::string> tail(l.end() - 3, l.end());
      EXPECT_EQ(count_with(tail, ">> Reference grain size"), 1);
      const auto at = std::find_if(tail.begin(), tail.end(),
                                   [](const std::string& x) { return x.starts_with(">> Reference grain size"); });
      return at == tail.end() ? std::string() : *at;
    };
    EXPECT_EQ(opened({"steel_heat_cool", {example_data::kHeatCoolAscan}, ""}),
              ">> Reference grain size at T_0: 5.00 um, the factory value");
    EXPECT_EQ(opened({"steel_plate", {"Plate_01.ascan"}, "Ref_01.ascan"}),
              ">> Reference grain size at T_0: 0.00 um, set for the reference chosen by hand; the datasets "
              "opened next keep it" + back);
    EXPECT_EQ(opened({"steel_heat_cool", {example_data::kHeatCoolAscan}, ""}),
              ">> Reference grain size at T_0: 0.00 um, kept from Plate_01.ascan, opened with a reference chosen "
              "by hand" + back);
    EXPECT_EQ(sv::dspec0, 0.0);
  });
}

// As a user meets it: the first open leaves the SETTINGS window open (its own
// loop), and the next dataset is opened while it stays. Each open's line is
// in the log by then, and the next one says the 0 is kept.
TEST_F(FileOpen, TheReferenceGrainSizeIsNamedWhileTheSettingsWindowStaysOpen) {
  plate();
  copy_example(example_data::kHeatCoolFolder, "steel_heat_cool",
               {example_data::kHeatCoolAscan, "HeatCool.dt01", "HeatCool.d01"});
  in_window([&] {
    auto last_reference_line = [&] {
      const auto l = log_lines();
      const auto at = std::find_if(l.rbegin(), l.rend(),
                                   [](const std::string& x) { return x.starts_with(">> Reference grain size"); });
      return at == l.rend() ? std::string() : *at;
    };
    bool ran = false;
    kt::on_loop("SETTINGS", [&](int) {
      ran = true;
      EXPECT_TRUE(last_reference_line().starts_with(
          ">> Reference grain size at T_0: 0.00 um, set for the reference chosen by hand"))
          << last_reference_line();
      // An UPDATE in between zeroes it again for the plate's reference.
      EXPECT_TRUE(kt::press(kt::find("UPDATE", sv::i_opt_win)));
      EXPECT_TRUE(open_through_menu({"steel_heat_cool", {example_data::kHeatCoolAscan}, ""}));
      EXPECT_TRUE(last_reference_line().starts_with(
          ">> Reference grain size at T_0: 0.00 um, kept from Plate_01.ascan, opened with a reference chosen by hand"))
          << last_reference_line();
    });
    EXPECT_TRUE(open_through_menu({"steel_plate", {"Plate_01.ascan"}, "Ref_01.ascan"}));
    EXPECT_TRUE(ran);
  });
}

// The rule as it stands: a reference file sets 0 only when the SETTINGS
// window is not open at that open (a session's first open); opened while the
// window a first open left stays, the plate with its reference keeps the
// value in force, and the line says so.
TEST_F(FileOpen, AReferenceFileOpenedWhileTheSettingsWindowStaysKeepsTheValue) {
  plate();
  in_window([&] {
    std::string line;
    bool ran = false;
    kt::on_loop("SETTINGS", [&](int) {
      ran = true;
      EXPECT_TRUE(open_through_menu({"steel_plate", {"Plate_01.ascan"}, "Ref_01.ascan"}));
      const auto l = log_lines();
      const auto at = std::find_if(l.rbegin(), l.rend(), [](const std::string& x) {
        return x.starts_with(">> Reference grain size");
      });
      if (at != l.rend()) line = *at;
    });
    EXPECT_TRUE(open_through_menu({"steel_plate", {"Plate_01.ascan"}, ""}));
    EXPECT_TRUE(ran);
    EXPECT_EQ(line, ">> Reference grain size at T_0: 5.00 um, the factory value");
    EXPECT_EQ(sv::dspec0, 5.0);
  });
}

TEST_F(FileOpen, UnsafeAndBlankNamesRunNothing) {
  in_window([&] {
    const std::string evil = "a b;$(touch x)\"'";
    fs::create_directories(fs::path(sv::bre_direc) / evil);
    fs::create_directories(fs::path(sv::bre_direc) / "ok");
    tree.write("work/TRASKEL/ok/my file_01.ascan", "");
    kt::clear_dialogs();
    std::vector<std::string> items;
    kt::on_loop("Load Zupel File", [&](int form) {
      items = kt::items(first_of_kind(form, "LIST"));
      EXPECT_TRUE(kt::press(kt::find("Cancel", form)));
    });
    kt::answer_yes_no(0);  // "no" to the blank check: nothing is renamed
    EXPECT_TRUE(kt::press(sv::i_open));
    ASSERT_EQ(items.size(), 3u);
    // The whole name is listed (the list text drops its blanks).
    EXPECT_TRUE(items[1].ends_with("---->ab;$(touchx)\"'")) << items[1];
    EXPECT_TRUE(items[2].ends_with("---->ok"));
    ASSERT_FALSE(kt::dialogs().empty());
    EXPECT_EQ(kt::dialogs()[0].kind, "YESNO");
    EXPECT_EQ(kt::dialogs()[0].text,
              "Some folder names in the directory contains spaces. Correct file name and start again. ");
    EXPECT_TRUE(fs::is_directory(fs::path(sv::bre_direc) / evil));
    EXPECT_TRUE(fs::exists(fs::path(sv::bre_direc) / "ok" / "my file_01.ascan"));
    EXPECT_FALSE(fs::exists("x"));
    EXPECT_FALSE(fs::exists(fs::path(sv::bre_direc) / "x"));
    EXPECT_FALSE(fs::exists(fs::path(sv::bre_direc) / evil / "x"));
  });
}

// Names a free-format read would change: a repeat count, a comma, a leading
// quote, a tab, a "|" and a name past 100 characters are listed as the file
// system gives them, and "2*Plate_01.ascan" loads itself, not Plate_01.ascan.
TEST_F(FileOpen, ListedNamesAreTheFileSystemNames) {
  in_window([&] {
    const std::string long_name = std::string(120, 'L') + "_01.ascan";
    const std::vector<std::string> odd = {"2*Plate_01.ascan", "a,b_01.ascan", "'q_01.ascan", "t\tab_01.ascan",
                                          "p|q_01.ascan", "my file_01.ascan", long_name};
    for (const std::string& f : odd) tree.write("work/TRASKEL/odd/" + f, "");
    std::string cl1;
    int flag2 = 0, nofile = 0, n = 0;
    brenok::feed_filname(fs::path(sv::bre_direc) / "odd", brenok::ListingKind::AscanFiles, cl1, sv::lis1,
                         sv::lis2, flag2, sv::kolva_direc, nofile, n);
    ASSERT_EQ(n, static_cast<int>(odd.size()));
    std::vector<std::string> listed;
    for (int k = 2; k <= n + 1; ++k) listed.push_back(sv::lis1(k));
    std::vector<std::string> expected = odd;
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(listed, expected);
    // One list item per file: the "|" of a name does not split its item.
    EXPECT_EQ(std::count(cl1.begin(), cl1.end(), '|'), n);
    EXPECT_NE(cl1.find("---->p?q_01.ascan"), std::string::npos) << cl1;

    // Only the odd name's own files exist: the load reads them.
    const fs::path from = example_folder(example_data::kPlateFolder), to = fs::path(sv::bre_direc) / "odd2";
    fs::create_directories(to);
    fs::copy_file(from / "Plate_01.ascan", to / "2*Plate_01.ascan");
    fs::copy_file(from / "Plate.dt01", to / "2*Plate.dt01");
    fs::copy_file(from / "Plate.d01", to / "2*Plate.d01");
    ASSERT_TRUE(open_through_menu({"odd2", {"2*Plate_01.ascan"}, ""})) << tree.read(sv::c_logfile3);
    EXPECT_EQ(rt::trim(sv::ascanfile), "2*Plate_01.ascan");
    EXPECT_EQ(sv::dtfile, "2*Plate.dt01");
  });
}

TEST_F(FileOpen, AStemTooShortToPairLoadsNothing) {
  in_window([&] {
    fs::create_directories(fs::path(sv::bre_direc) / "short");
    tree.write("work/TRASKEL/short/ab.ascan", "");
    EXPECT_FALSE(open_through_menu({"short", {"ab.ascan"}, ""}));
    EXPECT_EQ(
        messages().back(),
        "?? ab.ascan: the name is too short to find its trigger and simulator files; nothing is loaded.");
    EXPECT_EQ(sv::err_dtfile, 0);  // nothing was read
    const auto all = log_lines();
    EXPECT_TRUE(
        std::none_of(all.begin(), all.end(), [](const std::string& l) { return l == ">> File loaded. "; }));
  });
}

TEST_F(FileOpen, AFolderWithoutAscanFiles) {
  in_window([&] {
    fs::create_directories(fs::path(sv::bre_direc) / "empty");
    kt::clear_dialogs();
    kt::on_loop("Load Zupel File", [&](int form) {
      EXPECT_TRUE(kt::choose(first_of_kind(form, "LIST"), 2));
      EXPECT_TRUE(kt::press(kt::find("OK", form)));
    });
    EXPECT_TRUE(kt::press(sv::i_open));
    ASSERT_EQ(kt::dialogs().size(), 1u);
    EXPECT_EQ(kt::dialogs()[0].title, "Message");
    EXPECT_EQ(kt::dialogs()[0].text, "No file found in this directory");
    EXPECT_EQ(sv::flag, 0);
  });
}

// A work directory without a dataset folder (as a first start leaves it):
// File > Open says where it looked and where the examples are, in a box and
// the log, and shows no folder list of "Blank" alone.
TEST_F(FileOpen, AWorkDirectoryWithoutDatasetsSaysWhereTheExamplesAre) {
  in_window([&] {
    fs::create_directories(tree.path() / "examples" / "TRASKEL" / "steel_plate");
    bool listed = false;
    kt::on_loop("Load Zupel File", [&](int form) {
      listed = true;
      EXPECT_TRUE(kt::press(kt::find("Cancel", form)));
    });
    kt::clear_dialogs();
    EXPECT_TRUE(kt::press(sv::i_open));
    EXPECT_FALSE(listed);
    const std::string hint =
        guibox::no_dataset_hint("File > Open lists the dataset folders", sv::bre_direc, sv::kolva_direc);
    EXPECT_NE(
        hint.find("|The examples: the ultrasonic dataset in " + tree.path().string() + "/examples/TRASKEL"),
        std::string::npos)
        << hint;
    ASSERT_EQ(kt::dialogs().size(), 1u);
    EXPECT_EQ(kt::dialogs()[0].title, "Message");
    EXPECT_EQ(kt::dialogs()[0].text, hint);
    EXPECT_EQ(count_with(log_lines(), ">> File > Open lists the dataset folders of " + sv::bre_direc +
                                          ", and it holds none. The examples: "),
              1);
    EXPECT_EQ(sv::flag, 0);
  });
}

TEST(Pairing, TheRuleTakesTheLastThreeCharactersOff) {
  struct Case {
    const char* name;
    const char* dt;
    const char* d;
  };
  const Case cases[] = {{"Sample_12", "Sample.dt12", "Sample.d12"},
                        {"a_b_cde", "a_b_.dtde", "a_b_.dde"},
                        {"Steel_01", "Steel.dt01", "Steel.d01"},
                        {"X01", ".dt01", ".d01"}};
  for (const Case& c : cases) {
    const int n = static_cast<int>(std::string_view(c.name).size());
    ASSERT_TRUE(brenok::create_dt_name(c.name, "Ref_07", n, 6)) << c.name;
    EXPECT_EQ(sv::dtfile, c.dt);
    EXPECT_EQ(sv::dilfile, c.d);
    EXPECT_EQ(sv::dtfiler, "Ref.dt07");
  }
  sv::dtfile = "kept";
  EXPECT_FALSE(brenok::create_dt_name("ab", "Ref_07", 2, 6));
  EXPECT_FALSE(brenok::create_dt_name("Ref_07", "", 6, 0));
  EXPECT_EQ(sv::dtfile, "kept");
}

TEST(TimeAndDate5, FieldsWithoutBlanks) {
  rt::set_clock([] { return rt::LocalTime{2018, 8, 6, 9, 5, 3, 0.0}; });
  brenok::time_and_date5(0);
  rt::set_clock({});
  EXPECT_EQ(sv::out_date, "2018-8-6-9h5mn3s");
}

TEST(ListText, BlanksGoAndTheTextIsCutAt10000) {
  EXPECT_EQ(brenok::list_text({}), "Blank");
  EXPECT_EQ(brenok::list_text({"16-Dec-26_05:57:58   ---->   run1", "16-Dec-26_06:01:12   ---->   run2"}),
            "Blank|16-Dec-26_05:57:58---->run1|16-Dec-26_06:01:12---->run2");
  std::vector<std::string> many(600, "16-Dec-26_05:57:58   ---->   name");
  const std::string t = brenok::list_text(many);
  EXPECT_EQ(t.size(), 10000u);
  EXPECT_TRUE(t.starts_with("Blank|16-Dec-26_05:57:58---->name|"));
}

}  // namespace

namespace {

using namespace brenok_test;

// What the analysis of a loaded dataset gave, for comparing two loads of it.
struct Analysed {
  int nwf, sc, wf;
  double thick, del, gain_b, nlevel;
};
Analysed analysed() { return {sv::nwf, sv::sc, sv::wf, sv::thick(sv::wf), sv::del, sv::gain_b, sv::nlevel}; }
void expect_same(const Analysed& a, const Analysed& b, const char* what) {
  EXPECT_EQ(a.nwf, b.nwf) << what;
  EXPECT_EQ(a.sc, b.sc) << what;
  EXPECT_EQ(a.wf, b.wf) << what;
  for (auto [x, y, name] :
       {std::tuple{a.thick, b.thick, "thick"}, std::tuple{a.del, b.del, "del"},
        std::tuple{a.gain_b, b.gain_b, "gain_b"}, std::tuple{a.nlevel, b.nlevel, "nlevel"}})
    EXPECT_NEAR(x, y, 1e-9 * std::max(1.0, std::abs(y))) << what << ": " << name;
}

// A refused A-scan leaves a half-replaced dataset behind. File > Open,
// run with the Setting window open (the user opens the next dataset while
// it stays on screen), reads the stored settings back before it loads: that
// read-back, its threshold search and its redraw must leave the
// half-replaced dataset alone. The loads after the refusal analyse as
// loads into a fresh window do.
TEST_F(FileOpen, LoadsAfterARefusedFileAnalyseAsFreshLoads) {
  copy_example(example_data::kPlateFolder, "steel_plate", {"Plate_01.ascan", "Plate.dt01", "Plate.d01"});
  copy_example(example_data::kHeatCoolFolder, "steel_heat_cool",
               {example_data::kHeatCoolAscan, "HeatCool.dt01", "HeatCool.d01"});
  copy_example(example_data::kPlateFolder, "steel_cut", {"Plate.dt01", "Plate.d01"});
  const std::string whole = tree.read("work/TRASKEL/steel_plate/Plate_01.ascan");
  ASSERT_GT(whole.size(), 1000u);
  tree.write("work/TRASKEL/steel_cut/Plate_01.ascan", whole.substr(0, 1000));
  const OpenChoice plate{"steel_plate", {"Plate_01.ascan"}, ""};
  const OpenChoice heat{"steel_heat_cool", {example_data::kHeatCoolAscan}, ""};
  const OpenChoice cut{"steel_cut", {"Plate_01.ascan"}, ""};

  in_window([&] {
    ASSERT_TRUE(open_through_menu(plate));
    const Analysed plate_fresh = analysed();
    bool ran = false;
    kt::on_loop("SETTINGS", [&](int) {  // the window the heat-and-cool load opens
      ran = true;
      const Analysed heat_first = analysed();
      EXPECT_EQ(sv::windows_option_criteria, 1);
      EXPECT_FALSE(open_through_menu(cut));
      EXPECT_EQ(sv::err_dtfile, 1);
      ASSERT_TRUE(open_through_menu(plate));
      expect_same(analysed(), plate_fresh, "the plate after the refused file");
      ASSERT_TRUE(open_through_menu(heat));
      expect_same(analysed(), heat_first, "the heat-and-cool test again");
    });
    ASSERT_TRUE(open_through_menu(heat));
    EXPECT_TRUE(ran);
  });
}

}  // namespace
