// editbox: the names of the output files of one echo analysis, derived from
// the A-scan file name, the echo numbers and the band-pass limits.
#pragma once

#include <string>

#include "core/array.h"

namespace editbox {

// The file-name list of one measurement: 30 texts of 255 characters.
using NameList = rt::Fixed1<std::string, 30>;

// Reads fname(1) (the A-scan file name) and fname(19) (the output folder).
// Writes fname(18) = the base name (fname(1) cut before its first "ascan",
// every "." replaced by "_"); then, for imet = 2 (single echo, tag "SE") or
// imet = 1 (echo pair, tag "TE"), fname(5) and fname(13) (the .txt result
// name with echo numbers and band "_BW<lcut>_<hcut>", blanks removed; 5 in the
// folder, 13 without it), fname(12), 16, 17, 15, 21 (".eps", ".dat", ".wav",
// ".mp3", ".png" in the folder) and fname(20) ("Zupel/analysis/OutputFile/"
// and the base). Any other imet writes fname(18) only. Note the order of the
// band limits: hcut (upper, MHz) before lcut (lower, MHz).
void loadfile2(NameList& fname, int imet, int echo, double hcut, double lcut, int echo1);

}  // namespace editbox
