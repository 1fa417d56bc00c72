// The numpy versions of the steel routines (steel_numpy_reference.py, run
// with the Debian interpreter that has numpy): their output as rows of
// numbers.
#pragma once

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "core/process.h"

namespace steel_reference {

inline std::vector<std::vector<double>> run(const std::vector<std::string>& args) {
  std::vector<std::string> argv{"/usr/bin/python3", KOLVA_SOURCE_DIR "/tests/models/steel_numpy_reference.py"};
  argv.insert(argv.end(), args.begin(), args.end());
  int status = -1;
  const std::string out = rt::run_capture(argv, &status);
  EXPECT_EQ(status, 0) << out;
  std::vector<std::vector<double>> rows;
  std::istringstream in(out);
  std::string line;
  while (std::getline(in, line)) {
    std::istringstream l(line);
    std::string word;
    std::vector<double> row;
    while (l >> word)
      if (word.find_first_not_of("0123456789+-.eE") == std::string::npos) row.push_back(std::stod(word));
    if (!row.empty()) rows.push_back(row);
  }
  return rows;
}

// A number as the script reads it back exactly.
inline std::string exact(double v) {
  std::ostringstream o;
  o.precision(17);
  o << v;
  return o.str();
}

}  // namespace steel_reference
