// State of the console services: the file-name list of one measurement that
// the pickers and the echo-analysis naming fill, and the widgets of the
// progress demonstration window. Every variable starts empty or zero.
#pragma once

#include <string>

#include "core/array.h"

namespace state_variables {

// File names of one measurement and its analysis outputs: 30 texts of 255
// (slots as editbox::loadfile and editbox::loadfile2 fill them).
inline rt::Fixed1<std::string, 30> fname;

// Progress demonstration window: its scale and its time text field.
inline int i_prog_scale = 0;
inline int i_prog_time = 0;

}  // namespace state_variables
