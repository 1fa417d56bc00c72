// Helper of the report-figure tests: what gnuplot said about a script, less
// the font notices of the png terminal. The figures write Greek letters with
// the Symbol font, which the machine does not have; gd then draws them with
// its default face and says so once per string. Everything else gnuplot says
// (warnings, errors naming a script line) is kept.
#pragma once

#include <sstream>
#include <string>

namespace report_figs_test {

// Where the report's images go, relative to the installation tree.
inline const std::string kImages = "reporting/source/content/images/";

inline std::string diagnostics(const std::string& said) {
  std::istringstream in(said);
  std::string line, kept;
  while (std::getline(in, line))
    if (line.rfind("gdImageStringFT: fontconfig: Didn't find expected font family", 0) != 0)
      kept += line + "\n";
  return kept;
}

}  // namespace report_figs_test
