// The publication figure of the multi-file window: one gnuplot script beside
// the figure's data table, which draws up to ten curves of that table with
// fixed colours, point types and line types per curve number, and which the
// user can edit and run again by hand (its header tells how).
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "plots/gnuplot_script.h"

namespace gnuplot {

// The settings of one figure, in the window's order (texts used with
// trailing blanks removed):
//   multfil     paths of the loaded files (shown in the header only, each cut
//               to 200 characters); title1 the data table, curve k reading
//               columns 2k-1 (X) and 2k (Y);
//   i_format    1 eps, 2 png, 3 jpg; c_font a plain font name ("Times");
//               i_fsize font size in points; d_ratio aspect ratio;
//   c_xlabel, c_ylabel, d_xrangemin/max/tics, d_yrangemin/max/tics: axes;
//   c_key       one of "inside|outside top|bottom left|right";
//   c_leg1..10  legends of curves 1..10;
//   i_plotm     1 Line, 2 Scatter, 3 Bars, 4 Line-Grid, 5 Scatter-Grid,
//               6 Bars-Grid; psize, lwidth: point size and line width;
//   axtype      not used; gnuscript: script path below das_direc ("/...");
//   c_fititle   figure name; c_fotitle: second folder level of the image;
//   c_plotitle  plot title; multi_n number of loaded files (at most 10 and the
//               size of i_wfil0); cg_plotm the curves' style word ("lines",
//               "points"); c_linrang1, c_linrang2 first and last data line
//               (whole numbers, or blank for gnuplot's default);
//   i_autoticsx/y, i_autoscalex/y: 0 when the tics / range of that axis are
//               given; das_direc: work directory; multi_y Y columns of the
//               Multiple Y mode; nflow 1 Individual, 2 Continuous, 3 Multiple
//               Y; i_cursor2 not used; ope_system 1 Windows (" set encoding
//               utf8"), 2 Linux; kolva_direc not used;
//   figure_preview not used; c_fig_size2 "width,height" in pixels;
//   i_key2      1 colours, 2 black and white; i_wfil0 1 marks a selected
//               file; multi_exp number of selected files; jname path
//               components of the project.
struct DaskorFigure {
  Names multfil;
  std::string_view title1;
  int i_format = 0;
  std::string_view c_font;
  int i_fsize = 0;
  double d_ratio = 0.0;
  std::string_view c_xlabel, c_ylabel;
  double d_xrangemin = 0.0, d_xrangemax = 0.0, d_xrangetics = 0.0;
  double d_yrangemin = 0.0, d_yrangemax = 0.0, d_yrangetics = 0.0;
  std::string_view c_key;
  std::string_view c_leg1, c_leg2, c_leg3, c_leg4, c_leg5, c_leg6, c_leg7, c_leg8, c_leg9, c_leg10;
  int i_plotm = 0, psize = 0, lwidth = 0;
  int axtype = 0;
  std::string_view gnuscript, c_fititle, c_fotitle, c_plotitle;
  int multi_n = 0;
  std::string_view cg_plotm, c_linrang1, c_linrang2;
  int i_autoticsx = 0, i_autoticsy = 0, i_autoscalex = 0, i_autoscaley = 0;
  std::string_view das_direc;
  int multi_y = 0, nflow = 0;
  int i_cursor2 = 0;
  int ope_system = 0;
  std::string_view kolva_direc;
  int figure_preview = 0;
  std::string_view c_fig_size2;
  int i_key2 = 0;
  std::span<const int> i_wfil0;
  int multi_exp = 0;
  Names jname;
};

// Writes the script das_direc + gnuscript (at most 1000 characters), runs it
// with rungplot3 and closegplot, and returns the runner's status; the image
// then exists under title2:
//   title2      out: the image das_direc/jname(1)/c_fotitle/FIGURES/
//               c_fititle + ".eps", ".png" or ".jpeg" (at most 255
//               characters), set whenever a terminal line is written
//               (black and white, i_key2 = 2, always gives a png from
//               pngcairo); unchanged otherwise.
// The terminals take the font as "c_font,i_fsize" (eps as an encapsulated
// postscript page); the title, the axis labels and the legends are written
// with qq, so that gnuplot's escapes such as "{/Symbol \260}" work in them.
// Bar modes draw boxes (colour: the curve colours; black and white: line
// types k), Bars-Grid with the grid line of the grid modes.
// Refused with a ">> Error : ..." line, no script written and
// run_not_written: nflow outside 1..3; multi_n above 10 or above the size of
// i_wfil0; no file in the Multiple Y mode; line bounds that are not whole
// numbers; a key text not among the eight; a size not "w,h" in digits or a
// font that is not a plain name (when a terminal line uses them); a style
// word that is not a plain word or a point size or line width beyond 4
// columns (when curves are drawn); an image path over 255 or a script path
// over 1000 characters.
[[nodiscard]] int plot_daskor(const DaskorFigure& f, std::string& title2);

}  // namespace gnuplot
