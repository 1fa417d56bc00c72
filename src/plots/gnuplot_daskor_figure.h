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

// Writes the script das_direc + gnuscript (at most 1000 characters), runs it
// with rungplot3 and closegplot, and returns the runner's status; the image
// then exists under title2. Arguments in the window's order (texts used with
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
//   title2      out: the image das_direc/jname(1)/c_fotitle/FIGURES/
//               c_fititle + ".eps", ".png" or ".jpeg" (at most 255
//               characters), set whenever a terminal line is written
//               (black and white, i_key2 = 2, always gives a png from
//               pngcairo); unchanged otherwise;
//   figure_preview not used; c_fig_size2 "width,height" in pixels;
//   i_key2      1 colours, 2 black and white; i_wfil0 1 marks a selected
//               file; multi_exp number of selected files; jname path
//               components of the project.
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
[[nodiscard]] int plot_daskor(
    Names multfil, std::string_view title1, int i_format, std::string_view c_font, int i_fsize,
    double d_ratio, std::string_view c_xlabel, std::string_view c_ylabel, double d_xrangemin,
    double d_xrangemax, double d_xrangetics, double d_yrangemin, double d_yrangemax, double d_yrangetics,
    std::string_view c_key, std::string_view c_leg1, std::string_view c_leg2, std::string_view c_leg3,
    std::string_view c_leg4, std::string_view c_leg5, std::string_view c_leg6, std::string_view c_leg7,
    std::string_view c_leg8, std::string_view c_leg9, std::string_view c_leg10, int i_plotm, int psize,
    int lwidth, int axtype, std::string_view gnuscript, std::string_view c_fititle,
    std::string_view c_fotitle, std::string_view c_plotitle, int multi_n, std::string_view cg_plotm,
    std::string_view c_linrang1, std::string_view c_linrang2, int i_autoticsx, int i_autoticsy,
    int i_autoscalex, int i_autoscaley, std::string_view das_direc, int multi_y, int nflow, int i_cursor2,
    int ope_system, std::string_view kolva_direc, std::string& title2, int figure_preview,
    std::string_view c_fig_size2, int i_key2, std::span<const int> i_wfil0, int multi_exp, Names jname);

}  // namespace gnuplot
