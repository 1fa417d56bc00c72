// Helpers of the LIBS kit tests: a fresh installation tree whose settings
// name a LIBS root inside it, the example root copied there with its file
// times, and small spectrum files of any shape.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>

#include "common/test_tree.h"
#include "core/state_common.h"
#include "core/state_libs.h"
#include "example_data/example_libs.h"

namespace libs_test {

namespace fs = std::filesystem;
namespace sv = state_variables;

// Sets the modification time of a file to t seconds after the epoch.
inline void set_time(const fs::path& file, long long t) {
  const auto when = std::chrono::sys_seconds(std::chrono::seconds(t));
  fs::last_write_time(file, fs::file_time_type::clock::from_sys(when));
}

// A spectrum text: a label and 2048 wavelengths, then `shots` lines of a
// time stamp and `fields` intensities (2048 for a sound file).
inline std::string spectrum_text(int shots, int fields = 2048, double base = 1.0) {
  std::string t = "Wavelength";
  for (int p = 1; p <= 2048; ++p) t += "," + std::to_string(250.0 + 0.03 * p);
  t += "\n";
  for (int s = 1; s <= shots; ++s) {
    t += std::to_string(45000.0 + s);
    for (int p = 1; p <= fields; ++p) t += "," + std::to_string(base + p + 0.5 * s);
    t += "\n";
  }
  return t;
}

// A tree whose lib/kolva_settings.txt names <tree>/LIBS as the root.
class LibsTree : public kolva_test::TempTree {
 public:
  LibsTree() {
    root = path() / "LIBS";
    fs::create_directories(root);
    write("lib/kolva_settings.txt", "# test\nlibs_calibration_root = " + root.string() + "\n");
    sv::kolva_direc = path().string();
  }
  // The example root of the build tree copied into LIBS/, with its times.
  void copy_example() {
    const fs::path from = fs::path(KOLVA_TREE_DIR) / "examples" / example_data::kLibsRoot;
    ASSERT_TRUE(fs::is_directory(from)) << from;
    fs::copy(from, root, fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    const fs::path folder = root / example_data::kLibsFolder;
    for (int m = 1, f = 0; m <= example_data::kLibsSamples; ++m)
      for (int t = 1; t <= example_data::kLibsSites; ++t) {
        char name[64];
        std::snprintf(name, sizeof name, example_data::kLibsNameFormat, m, t);
        set_time(folder / name, example_data::kLibsTime0 + 60LL * f++);
      }
  }
  fs::path root;
};

}  // namespace libs_test
