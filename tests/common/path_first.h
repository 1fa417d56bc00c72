// Puts a folder first on PATH for the lifetime of the object (tests that
// stand in for outside programs such as make or xdg-open).
#pragma once

#include <cstdlib>
#include <filesystem>
#include <string>

namespace kolva_test {

class PathFirst {
 public:
  explicit PathFirst(const std::filesystem::path& dir)
      : old_(std::getenv("PATH") ? std::getenv("PATH") : "") {
    setenv("PATH", (dir.string() + ":" + old_).c_str(), 1);
  }
  ~PathFirst() { setenv("PATH", old_.c_str(), 1); }
  PathFirst(const PathFirst&) = delete;
  PathFirst& operator=(const PathFirst&) = delete;

 private:
  std::string old_;
};

}  // namespace kolva_test
