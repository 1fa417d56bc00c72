// The memory check of a DASKOR load: MemAvailable read from the text of
// /proc/meminfo, the load's estimate and its refusal, and a refused load on
// the panel leaving the tables loaded before whole.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "daskor_panel_fixture.h"
#include "multifile/files/daskor_load.h"
#include "multifile/files/daskor_memory.h"

namespace {

using namespace daskor_test;

TEST(DaskorMemory, MemAvailableOfTheMeminfoText) {
  const struct {
    const char* text;
    std::optional<std::uint64_t> bytes;
  } cases[] = {
      {"MemTotal:       24678068 kB\nMemFree:         4322520 kB\nMemAvailable:   22335496 kB\n",
       22335496ull * 1024},
      {"MemAvailable: 12 kB", 12ull * 1024},
      {"MemTotal:       24678068 kB\nMemFree:         4322520 kB\n", std::nullopt},
      {"MemAvailable:   lots kB\n", std::nullopt},
      {"MemAvailable:   12\n", std::nullopt},
      {"", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(daskor::mem_available(c.text), c.bytes) << c.text;
}

TEST(DaskorMemory, EstimateFiguresAndRefusal) {
  // 18 matrices of 1e6 lines x 3 columns x 10 files, and a 210 MB file.
  EXPECT_EQ(daskor::load_bytes(1000000, 3, 10, 18, 210000000), 18ull * 30000000 * 8 + 210000000);
  EXPECT_EQ(daskor::load_bytes(-1, 3, 10, 18, 7), 7u);
  EXPECT_EQ(daskor::memory_figure(4530000000ull), "4.5 GB");
  EXPECT_EQ(daskor::memory_figure(820400000ull), "820 MB");
  EXPECT_EQ(daskor::memory_figure(12288), "12 kB");
  EXPECT_EQ(daskor::memory_refusal(3500000000ull, 4000000000ull, 0), "");
  EXPECT_EQ(daskor::memory_refusal(3500000000ull, 3000000000ull, 600000000ull),
            "");                                                          // the old tables go first
  EXPECT_EQ(daskor::memory_refusal(3500000000ull, std::nullopt, 0), "");  // not known: not refused
  EXPECT_EQ(
      daskor::memory_refusal(3500000000ull, 1200000000ull, 0),
      "?? The tables need about 3.5 GB of memory to load and 1.2 GB is available (MemAvailable 1.2 GB): "
      "nothing loaded, the tables loaded before stay.");
  EXPECT_EQ(
      daskor::memory_refusal(3500000000ull, 1200000000ull, 300000000ull),
      "?? The tables need about 3.5 GB of memory to load and 1.5 GB is available (MemAvailable 1.2 GB, and "
      "300 MB the tables loaded now hold): nothing loaded, the tables loaded before stay.");
}

class DaskorMemoryLoadTest : public DaskorPanelTest {
 protected:
  void TearDown() override {
    daskor::meminfo_file = "/proc/meminfo";
    DaskorPanelTest::TearDown();
  }
};

// A load the memory cannot hold is refused before its matrices are made:
// the line names both figures, and the tables, names, folder and columns of
// the load before stay as they were.
TEST_F(DaskorMemoryLoadTest, ARefusedLoadLeavesTheTablesLoadedBefore) {
  load_tables(2, 5, 3, "before_");
  const std::string folder = sv::jname(4), names = sv::namefileloaded, cols = sv::colname;
  const double value = sv::fmatrix(5, 3, 2);
  const long serial = daskor::load_serial();

  tree.write("meminfo.txt", "MemTotal: 100 kB\nMemAvailable:      1 kB\n");
  daskor::meminfo_file = (tree.path() / "meminfo.txt").string();
  std::string text = "p q r s\n";
  for (int j = 1; j <= 200; ++j) text += "1 2 3 4\n";
  for (int f = 1; f <= 3; ++f) tree.write("big/b" + std::to_string(f) + ".txt", text);
  sv::jname(4) = (tree.path() / "big").string();
  sv::fname2.fill("Blank");
  for (int f = 1; f <= 3; ++f) sv::fname2(f) = "b" + std::to_string(f) + ".txt";
  sv::multi_n = 3;
  EXPECT_FALSE(daskor::load_slots(0));

  // 18 matrices of 200 x 4 x 3 doubles and one file's text, against 1 kB
  // and the 2 x 5 x 3 tables loaded before.
  const std::string why = daskor::memory_refusal(daskor::load_bytes(200, 4, 3, 18, text.size()), 1024,
                                                 18ull * 2 * 5 * 3 * sizeof(double));
  ASSERT_FALSE(why.empty());
  EXPECT_EQ(message(), " " + why);
  EXPECT_EQ(last_log(), "  " + why);  // the log's blank and the free-format one
  EXPECT_EQ(daskor::load_serial(), serial);
  EXPECT_EQ(sv::multi_n, 2);
  EXPECT_EQ(sv::nc_m3, 3);
  EXPECT_EQ(sv::colname, cols);
  EXPECT_EQ(sv::jname(4), folder);
  EXPECT_EQ(sv::fname2(1), "before_1.txt");
  EXPECT_EQ(sv::fname2(3), "Blank");
  EXPECT_NE(sv::multfil(2).find("before_2.txt"), std::string::npos);
  EXPECT_EQ(sv::nlinef(2), 5);
  EXPECT_EQ(sv::nline, 5);
  EXPECT_EQ(sv::namefileloaded, names);
  EXPECT_EQ(sv::fmatrix(5, 3, 2), value);

  // With the memory there, the same files load.
  daskor::meminfo_file = "/proc/meminfo";
  sv::jname(4) = (tree.path() / "big").string();
  for (int f = 1; f <= 3; ++f) sv::fname2(f) = "b" + std::to_string(f) + ".txt";
  sv::multi_n = 3;
  EXPECT_TRUE(daskor::load_slots(0));
  EXPECT_EQ(sv::nline, 200);
  EXPECT_EQ(sv::nc_m3, 4);
}

}  // namespace
