// The README's promises about the source tree: every benchmark program is in
// its list, and the benchmark scripts it tells to run directly can be run.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "measurement/zupelbox_ascan.h"
#include "measurement/zupelbox_bytes.h"
#include "measurement/zupelbox_trigger.h"

namespace {

namespace fs = std::filesystem;

std::string read(const fs::path& p) {
  std::ifstream in(p);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

TEST(Readme, ListsEveryBenchmarkAndItsScriptsRun) {
  const fs::path source(KOLVA_SOURCE_DIR);
  const std::string readme = read(source / "README.md");
  ASSERT_FALSE(readme.empty());
  int programs = 0;
  for (const auto& e : fs::directory_iterator(source / "bench")) {
    const fs::path& p = e.path();
    if (p.extension() == ".cpp" && p.stem().string().ends_with("_bench")) {
      ++programs;
      EXPECT_NE(readme.find("build/bench/" + p.stem().string()), std::string::npos) << p.filename();
    }
    if (p.extension() == ".py") {
      EXPECT_NE(readme.find("bench/" + p.filename().string() + " "), std::string::npos) << p.filename();
      struct stat st {};
      ASSERT_EQ(stat(p.c_str(), &st), 0);
      EXPECT_NE(st.st_mode & S_IXUSR, 0u) << p.filename() << " lacks its run bit";
    }
  }
  EXPECT_GT(programs, 0);
}

// What the README says of the heat-cool example's size is what the files
// hold and the log shows: its records, one waveform less in the log's
// "Number of waveforms", and a trigger line per record.
TEST(Readme, HeatCoolExampleCountsAreTheFiles) {
  // The README's text with its line breaks and indents as single blanks.
  std::string readme;
  for (const char c : read(fs::path(KOLVA_SOURCE_DIR) / "README.md")) {
    const bool blank = c == ' ' || c == '\n';
    if (!blank || (!readme.empty() && readme.back() != ' ')) readme += blank ? ' ' : c;
  }
  const fs::path folder = fs::path(KOLVA_TREE_DIR) / "examples/TRASKEL/steel_heat_cool";
  const auto bytes = zupelbox::file_bytes(folder / "HeatCool_01.ascan");
  ASSERT_TRUE(bytes.has_value());
  zupelbox::AscanHeader h;
  ASSERT_TRUE(zupelbox::parse_ascan_header(zupelbox::as_bytes(*bytes), "heat-cool", h).ok);
  const auto trigger = zupelbox::file_bytes(folder / "HeatCool.dt01");
  ASSERT_TRUE(trigger.has_value());
  const zupelbox::TriggerTable t = zupelbox::parse_trigger(*trigger, "HeatCool.dt01", 100000);
  ASSERT_TRUE(t.ok()) << t.problem;
  for (const std::string& said : {std::to_string(h.nwf - 1) + " waveforms (the log's \"Number of waveforms\"",
                                  std::to_string(h.nwf) + " records and its trigger file " +
                                      std::to_string(t.ti.size()) + " lines"})
    EXPECT_NE(readme.find(said), std::string::npos) << said;
  // TEXTURE 5's angles of the shipped Goss matrix, as the README gives them.
  EXPECT_NE(readme.find("(180, 45, 180) here: the same orientation under cubic symmetry"), std::string::npos);
}

}  // namespace
