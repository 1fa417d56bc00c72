// The global state record of a KOLVA program and its procedures. The
// variables are split over group headers (common, ultrasonic window,
// multi-file window, ...); this header brings in all groups.
#pragma once

#include <string>
#include <string_view>

#include "core/state_colours.h"
#include "core/state_common.h"
#include "core/state_console.h"
#include "core/state_libs.h"
#include "core/state_multifile.h"
#include "core/state_shell.h"
#include "core/state_ultrasonic.h"
#include "core/state_windows.h"

namespace state_variables {

// Widget width in pixels for xx percent of the usable width i_nx: the product
// is formed in extended precision and the fraction dropped.
int ixlen(double xx);
// Widget height in pixels for yy percent of the usable height i_ny.
int iylen(double yy);

// 0 when a file or folder of that name (trailing blanks ignored) exists, 1 when not.
void testfile1(std::string_view namefile, int& result);

// Reads the sensor header version: line 2 of ./bin/zupel_version.txt starts
// with it. A missing file or a missing/unreadable line 2 leaves ver unchanged.
void read_zupel_version(int& ver);

// Runs a fixed shell command and waits (see editbox::msgshell).
void msgshell1(std::string_view cmd);

}  // namespace state_variables
