// zupelbox: the names of the files the console analyses derive from one
// measurement, held in the table fil (20 texts of 255 characters). The caller
// sets fil(1) (folder relative to the installation directory, without a
// leading "./"), fil(2) (file name), fil(11) (a second source name) and, for
// layout 1, fil(16) (a temporary sub-folder name).
#pragma once

#include <cstddef>

#include "measurement/zupelbox_simulator.h"

namespace zupelbox {

// The longest name an entry of the table holds.
inline constexpr std::size_t kNameLength = 255;

// Fills the table in layout s:
// 0: beside the data under ./<1>/analysis/ (entries 3 to 10 and 13);
// 1: under ./bin/tmp/gravet/<16>/, which is created (entries 3 to 10, 13 to
//    15, 17, 19, 20; entry 3 without "./"); pp is set to 0;
// 2: the fraction-from-dilatation results under
//    ./Zupel/analysis/DilationCurves/frac_trans/ (entries 17 to 19 from 11).
// Another s changes nothing. Returns false, with a "?? " console line and
// nothing changed, when a name would exceed 255 characters.
[[nodiscard]] bool subfilname(FileTable& fil, int s, int& pp);

}  // namespace zupelbox
