// zupelbox: the base name under which the multi-file window writes the tables
// it derives from a loaded file.
#pragma once

#include <string>
#include <string_view>

namespace zupelbox {

// The loaded file's name (an entry of fname2), left-adjusted, cut before its
// first ".txt", then every "." replaced by "_": "run1.txt" gives "run1",
// "a.b.txt" gives "a_b", "sample.dat" gives "sample_dat", "test.1.txt" gives
// "test_1". The result is trimmed.
std::string daskor_base_name(std::string_view fname);

}  // namespace zupelbox
