// matprop: the shell-command buffer of the command prompt (255 characters,
// held without trailing blanks). Only the prompt reads and writes it.
#pragma once

#include <string>

namespace matprop {

inline std::string command;

}  // namespace matprop
