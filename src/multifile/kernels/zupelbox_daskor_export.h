// zupelbox: the export of a graph's calculation in the multi-file window: for
// every loaded file a table of all its loaded columns followed by the graph's
// computed x and y, named after the calculation ("<base>_adav.txt", ...).
#pragma once

#include <string>
#include <string_view>

#include "core/array.h"

namespace zupelbox {

// Calculation numbers of a graph (position in its calculation list).
enum DaskorMethod : int {
  daskor_not_used = 1,
  daskor_plot_xy = 2,
  daskor_plot_xyz = 3,
  daskor_adj_aver = 4,
  daskor_fitting = 5,
  daskor_interpolate = 6,
  daskor_derivate = 7,
  daskor_integrate = 8,
  daskor_fft_filter = 9,
  daskor_functions = 10,
  daskor_operations = 11,
};

// Display mode 1: each graph on the loaded data (Individual).
inline constexpr int daskor_individual = 1;

// For every file i = 1 to multi_n writes "<jname>/<base><ext>" (base:
// daskor_base_name(fname2(i)); ext by method: 4 "_adav.txt", 5 "_fit.txt",
// 6 "_inter.txt", 7 "_deriv.txt", 8 "_integ.txt", 10 "_func.txt",
// 11 "_ope.txt") and sets extension to ext; any other method writes nothing
// and sets extension to "*.txt". The console shows " export file in <path>".
// Header line: the file's header (gethead of multfil(i)), two blanks, the x
// title "x_<kind>(<title of column xaxis>)", two blanks, the y title, "\r".
// Data lines k = 1 to nlinef(i): fmatrix(k, 1..nc_m3, i), then
// tflow_fmatrix(k, xaxis, i, inde) and tflow_fmatrix(k, yaxis, i, inde) as
// single-precision free-form values with " \r" at the end. For Interpolate in
// Individual mode (method 6, nflow 1) lines nlinef(i) + 1 to intfac follow,
// each the loaded values of line nlinef(i) beside the graph's x and y of line
// k. Lines that fmatrix or the graph matrix do not hold are not written. A
// file that cannot be written is reported on the console and skipped.
void export_daskor(std::string_view jname, const rt::Fixed1<std::string, 10>& fname2,
                   const rt::Array1<std::string>& multfil, const rt::Array3<double>& fmatrix, int multi_n,
                   const rt::Array1<int>& nlinef, int nc_m3, const rt::Array4<double>& tflow_fmatrix,
                   int xaxis, int yaxis, int method, int inde, std::string& extension, int intfac, int nflow);

}  // namespace zupelbox
