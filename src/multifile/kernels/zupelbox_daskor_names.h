// zupelbox: the base name under which the multi-file window writes the tables
// it derives from a loaded file.
#pragma once

#include <string>
#include <string_view>

#include "core/array.h"

namespace zupelbox {

// The loaded file's name (an entry of fname2), left-adjusted, cut before its
// first ".txt", then every "." replaced by "_": "run1.txt" gives "run1",
// "a.b.txt" gives "a_b", "sample.dat" gives "sample_dat", "test.1.txt" gives
// "test_1". The result is trimmed.
std::string daskor_base_name(std::string_view fname);

// The base name of loaded file i (1 .. 10) made distinct from those of files
// 1 .. i-1: where two names give the same base ("a.b.txt" and "a_b.txt"), the
// later file's base gets "_2" (or the first of "_3", "_4", ... still free),
// so that neither file's tables replace the other's.
std::string daskor_base_name(const rt::Fixed1<std::string, 10>& fname2, int i);

}  // namespace zupelbox
