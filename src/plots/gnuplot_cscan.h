// Maps of one C-scan: every measured quantity of the scan points drawn
// against the point's X and Y position (mm), as coloured points and, gridded
// onto a regular mesh, as filled maps, and the filled maps merged into one
// image with ImageMagick montage.
#pragma once

#include <string_view>

namespace gnuplot {

// Draws the maps of the C-scan table filename (X in column 28, Y in column
// 29, the quantities in the columns of the map table of gnuplot_cscan.cpp):
// the script `script` draws 17 point maps <raw_dir>/<name>_<suffix>.png, the
// script `script1` 16 filled maps <ctr_dir>/<name>_<suffix>_ctr.png (no map
// of the b-parameter), name being fname without any ".txt". Then every grid
// and contour table (*dgrid.dat, *contour.dat) of both folders is removed and
// the filled maps this call drew, in byte order of the names, are merged into
// <ctr_dir>/<name>_merge.png (an earlier merged image is removed first;
// other pngs of ctr_dir are left alone and never merged). When a step before
// the merge failed, no merged image is made; a map gnuplot could not write
// whole (a full disk) fails its run and leaves the earlier map as it was.
// Only plain files are removed as tables: a link there is left alone.
// code_name stands in square brackets in every title. All texts are used
// without their trailing blanks.
//
// Returns run_ok when every step ran; run_not_written (nothing done, a
// console line) when a folder is blank or a derived path or command is longer
// than the system's texts (255 characters, the merge command 500); otherwise the status of the
// first step that failed (a gnuplot run, a script that cannot be written,
// montage: 127 when it is not installed), every failure named on the
// console and the remaining steps still made.
int gnu_cscan(std::string_view filename, std::string_view script, std::string_view script1,
              std::string_view fname, std::string_view raw_dir, std::string_view ctr_dir,
              std::string_view code_name);

}  // namespace gnuplot
