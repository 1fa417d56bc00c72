#include "core/state_variables.h"

#include <filesystem>

#include "core/files.h"
#include "core/process.h"
#include "core/text.h"

namespace state_variables {

int ixlen(double xx) {
  long double v = static_cast<long double>(i_nx) * static_cast<long double>(xx) / 100.0L;
  return static_cast<int>(v);
}

int iylen(double yy) {
  long double v = static_cast<long double>(i_ny) * static_cast<long double>(yy) / 100.0L;
  return static_cast<int>(v);
}

void testfile1(std::string_view namefile, int& result) {
  std::error_code ec;
  result = std::filesystem::exists(std::string(rt::trim(namefile)), ec) ? 0 : 1;
}

void read_zupel_version(int& ver) {
  rt::LineReader r("./bin/zupel_version.txt");
  if (!r.ok()) return;
  std::string line;
  if (!r.next(line)) return;
  // The name line may be empty; the version on the next line is read all the same.
  (void)rt::readl_str(line, rt::txt(dum2, 200));
  if (!r.next(line)) return;
  int v = ver;
  if (rt::readl_str(line, v) == 0) ver = v;
}

// The command's status is not examined: results come back through the files it writes.
void msgshell1(std::string_view cmd) { (void)rt::shell(rt::trim(cmd)); }

}  // namespace state_variables
