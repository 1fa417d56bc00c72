// The README's promises about the source tree: every benchmark program is in
// its list, and the benchmark scripts it tells to run directly can be run.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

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

}  // namespace
